// The scenes of the window system core. Later window issues add theirs to
// the list at the end of this file.
#include <memory>
#include <string>

#include "harness/Scenario.h"
#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/ItemTables.h"
#include "script/MsgStringTable.h"
#include "ui/controls/UIRoundBoxTooltipWnd.h"

namespace uiharness {

namespace {

// Sets up the basic situations of the window manager (nesting, overlap, dragging, a modal loop, a
// map change, text drawing) and keeps the table by which every listed scene is found. A scene is a
// plain function that gets the harness, creates windows through its manager, moves pointer and
// frames on, and leaves the result standing. Scenarios builds the table once, and FindScenario
// returns a pointer into it. The constant is the opaque magenta that stands for transparent in a
// picture.
constexpr uint32_t kKey = 0xFFFF00FF;

// A small window tree: a plain panel with a button, a hidden child and a
// picture with transparent (key-coloured) holes; a render-primitive panel
// over it composing a plain child with a child of its own; a panel faded to
// half alpha.
void WindowTree(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  // The panels of this file all go through the same steps: new, Adopt, Create, Move, then children
  // if there are any, and AddWindow at the end. Keep to that order for a new panel, so that it
  // enters the manager's list with its size, place and children complete.
  auto* alpha = new PanelWindow("Alpha", 0x00904020);
  m.Adopt(alpha);
  alpha->Create(140, 100);
  alpha->Move(10, 10);
  // NewChild makes the child and AddChild attaches it; a child that is made but not added is not
  // part of the panel's tree. Its Move counts from the parent's corner: this button at (10, 26) in
  // a panel at (10, 10) appears at (20, 36) on the screen.
  auto* button = alpha->NewChild<ProbeWindow>("button", nullptr);
  button->body = 0x0030B030;
  button->Create(50, 20);
  button->Move(10, 26);
  alpha->AddChild(button);
  auto* hidden = alpha->NewChild<ProbeWindow>("hidden", nullptr);
  // A body colour of its own and a place beside the visible button make the child easy to notice
  // if it were drawn in spite of being hidden.
  hidden->body = 0x000000FF;
  hidden->Create(50, 20);
  hidden->Move(70, 26);
  // The child is hidden but still added below, so the tree really holds a hidden window and the
  // drawing has to skip it.
  hidden->SetShow(false);
  alpha->AddChild(hidden);
  // The bitmap is held by a shared pointer, so the picture window can keep it after this
  // function's own pointer is gone.
  auto checker = std::make_shared<SyntheticBitmap>(32, 32, [](int x, int y) -> uint32_t {
    // This test comes before the checker pattern so that the hole wins. It is 8 by 8 pixels around
    // the middle, where four squares meet, and so takes a corner out of each of them.
    if (x >= 12 && x < 20 && y >= 12 && y < 20) return kKey;
    // Integer division gives squares of 8 pixels. At (9, 3) the sum is 1 + 0, odd, so the pixel is
    // white; at (9, 9) it is 1 + 1, even, so it is dark blue.
    return ((x / 8 + y / 8) % 2) ? 0xFFFFFFFFu : 0xFF202080u;
  });
  auto* picture = alpha->NewChild<PictureWindow>(checker);
  picture->Create(32, 32);
  picture->Move(10, 56);
  alpha->AddChild(picture);
  // Added first and therefore lowest: beta and gamma are added later and lie over it wherever they
  // overlap.
  m.AddWindow(alpha);

  // The last argument makes this the render-primitive panel; the other panels leave it out.
  auto* beta = new PanelWindow("Beta", 0x00306080, true);
  m.Adopt(beta);
  beta->Create(150, 110);
  // The panel covers x 100 to 249 and y 60 to 169, so its upper left corner lies over alpha's
  // lower right one, from (100, 60) to (149, 109). Without that overlap the picture would not show
  // which of the two ways of drawing ends up on top.
  beta->Move(100, 60);
  auto* box = beta->NewChild<ProbeWindow>("box", nullptr);
  box->body = 0x0000C0E0;
  box->Create(70, 40);
  box->Move(10, 20);
  // A grandchild of the panel, which makes the offsets add up over two levels: 100 + 10 + 40
  // across and 60 + 20 + 20 down place it at (150, 100) on the screen. A level left out while
  // composing would show as a shift.
  auto* inner = box->NewChild<ProbeWindow>("inner", nullptr);
  inner->body = 0x00E00080;
  inner->Create(20, 14);
  inner->Move(40, 20);
  // The tree is joined from the inside out, inner to box and box to beta, before beta is shown.
  box->AddChild(inner);
  beta->AddChild(box);
  m.AddWindow(beta);

  auto* gamma = new PanelWindow("Gamma", 0x00208040);
  m.Adopt(gamma);
  gamma->Create(120, 80);
  // From x 180 to 299 and y 20 to 99, so the lower part lies over beta and the rest over the empty
  // background; the half alpha can be seen against both.
  gamma->Move(180, 20);
  m.AddWindow(gamma);
  // This sets the alpha to reach, 128 of 255, and not the alpha of the moment; the panel gets
  // there while frames run. The twenty frames below give the fade time to finish, where a single
  // one could catch the panel on its way.
  gamma->SetTargetAlpha(128);
  h.Frames(20);
}

// Two panels: a click on the lower one raises it, its title bar drags it
// (half alpha while dragged).
void DragAndRaise(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  // The two panels overlap from (140, 100) to (239, 189). That shared area is what changes hands
  // when the lower panel is raised.
  auto* back = new PanelWindow("Back", 0x00804040);
  m.Adopt(back);
  back->Create(200, 150);
  back->Move(40, 40);
  m.AddWindow(back);
  auto* front = new PanelWindow("Front", 0x00408040);
  m.Adopt(front);
  front->Create(200, 150);
  front->Move(140, 100);
  m.AddWindow(front);
  // One frame runs before any input, so the click meets windows that have already been through a
  // frame in their starting order.
  h.Frame();
  // At x 60 the point is left of the front panel, which begins at x 140, so it can only hit the
  // back one. A point in the shared area would go to the front panel and raise nothing.
  h.Click(60, 120);  // the body of the back panel: raised
  // The panel's top edge is at y 40, so y 45 is five pixels into it; the click before, at y 120,
  // was far below the title bar and could not start a drag.
  h.MoveTo(60, 45);  // its title bar
  // The button is pressed and not released anywhere in the scene. The drag is therefore still
  // going on when the scene ends, which is what keeps the panel at its half alpha.
  h.PressLeft();
  h.Frame();
  // Five moves with a frame after each, so the panel is dragged along in steps as with a real
  // hand. The pointer ends at (210, 145), which is (150, 100) from where it took hold; a panel
  // that keeps up goes from (40, 40) to (190, 140).
  for (int i = 1; i <= 5; ++i) {
    h.MoveTo(60 + 30 * i, 45 + 20 * i);
    h.Frame();
  }
}

// A yes/no message box over a panel while its modal loop runs frames.
void ModalBox(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  // Needed in the scenes where the manager makes windows itself, as for the message box here.
  // Scenes that only create their panels with new do without it.
  RegisterHarnessWindows(m);
  auto* panel = new PanelWindow("Panel", 0x00606060);
  m.Adopt(panel);
  panel->Create(300, 200);
  panel->Move(120, 100);
  m.AddWindow(panel);
  // Draws the panel once on its own before the box opens over it.
  h.Frame();
  // The scene ends inside the loop, at its third frame.
  h.Script([](UiHarness&) {});
  // Each script step is used up by one frame of the modal loop, and the empty ones do nothing but
  // let a frame pass. The steps have to be queued before ShowMessageBox, since that call does not
  // come back until its loop ends.
  h.Script([](UiHarness&) {});
  // Nobody answers the question in this scene, so setting closing is what ends the loop. Without
  // this step the call below would go on running frames with no one to stop it.
  h.Script([](UiHarness& harness) { harness.Mode().closing = true; });
  // Blocks until the loop is left, and the scene has nothing more to do afterwards. The return
  // value is dropped because no button was chosen.
  m.ShowMessageBox("Quit?", 2, false, false, 0, "Message", 280, 120, 0);
}

// Three whisper windows open staggered from the saved place.
void Whispers(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  RegisterHarnessWindows(m);
  // Has to be set before the first whisper opens, as each window takes its place from here when it
  // is opened.
  m.whisperPlace = {300, 200, 280, 120};
  // Three different names, so that each call opens a window of its own. They are opened in one go
  // without frames between them, and the stagger comes from the manager and not from this loop.
  for (const char* name : {"Ann", "Bo", "Cy"}) m.OpenWhisper(name);
  h.Frame();
}

// A map change: the chat window, a whisper window and the macro detector
// stay; the other windows go (the panels drawn before it are gone after it).
void MapChange(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  RegisterHarnessWindows(m);
  // Another place than in the Whispers scene, to the right of the first panels, so that the
  // whisper window can be seen both before and after the change.
  m.whisperPlace = {330, 40, 280, 120};
  // The chat window is made before the first ChatLine, so there is a window to take the line.
  m.MakeWindow(1);
  m.ChatLine("Welcome", 0x00FFFF);
  m.OpenWhisper("Ann");
  // One line is written before the change and one after it. Seen together in the same chat window
  // they show that it was kept with its contents and still takes new lines, and not just made
  // again.
  m.ChatLine("before the map change", 0);
  for (int i = 0; i < 3; ++i) {
    // The factor raises two colour bytes by 0x20 for each panel and leaves the lowest one alone:
    // 0x606060, 0x808060 and 0xA0A060. The three can be told apart if one of them were to stay.
    auto* panel = new PanelWindow("Panel" + std::to_string(i), 0x00606060 + 0x202000 * uint32_t(i));
    m.Adopt(panel);
    panel->Create(160, 100);
    // A cascade with corners at (20, 40), (70, 80) and (120, 120); each panel overlaps the one
    // before it.
    panel->Move(20 + 50 * i, 40 + 40 * i);
    m.AddWindow(panel);
  }
  // The panels have to be drawn once before they are removed. Only then does the last frame show
  // that the places where they stood are painted over.
  h.Frame();
  // The loop's pointers to the panels have gone out of scope by now. Keep it that way, as a panel
  // taken away here must not be used again.
  m.RemoveWindowsOnMapChange();
  m.ChatLine("after the map change", 0);
  h.Frame();
}

// A panel of text drawn every way a window draws it.
class TextSampleWindow : public UIWindow {
 public:
  // Draws from top to bottom with y as the running position. The first block decides where
  // everything under it goes, while the vertical text has a fixed place at the right edge.
  void OnDraw() override {
    // Clears the whole surface first, so no text of an earlier drawing is left under the new one.
    ClearDC(0x00F0F0F0);
    const std::string wrapped = "^ff0000Red words wrap ^008000and the green ones carry on to the next line";
    // The wrapped text's return value is used as its height, so y becomes the lower edge of the
    // block. Were the height 28, y would be 32 and the next rows would start at 36, 54, 72 and 90.
    // A change in the wrapping moves all of them along.
    int y = 4 + DrawWrappedText(4, 4, wrapped, 150, 2, 0, 0, 12, 0x000000, false);
    // The text is cut to the width first and then drawn as an ordinary line. The limit of 150 is
    // the same as for the wrapped block, so both should end at about the same edge.
    DrawText(4, y + 4, GetEllipsisText("A long line shortened to the width", 150, 0, 12, false), 0, 0, 12, 0x000000,
             false, false);
    // Outlined and shadowed text share one row, at x 5 and x 70, which makes the two effects easy
    // to compare.
    DrawTextOutlined(5, y + 22, "Outlined", 0, 0xFFFFFF, 0x000000, 0, 12, false, false);
    DrawTextShadowed(70, y + 22, "Shadow", 0, 0x00C0FF, 0x404040, 0, 12, false);
    // The drawing call takes the address of this variable, so it needs a real variable and not a
    // constant. It starts as black, the colour for text ahead of the first code.
    uint32_t colour = 0x000000;
    // A hex escape runs on for as long as hex digits follow. Here the ^ ends the last one; a
    // letter from a to f or a digit in its place would be swallowed by the escape and change the
    // byte.
    DrawColorCodedText(4, y + 40, "^ff0000\xC7\xD1^000000 and ^0000ffcodes", 0, &colour, 0, 12, false);
    DrawMarkupLine(150, y + 58, "^bBold^/b right", 0, 2, 0, 12, 0x800000, false);
    // Starts at x 160, to the right of the wrapped block, which ends at 4 + 150. The V after the
    // last escape is no hex digit, so it stays a character of its own: the one Latin letter in the
    // column.
    DrawVerticalText(160, 4, "\xB0\xA1\xB3\xAAV", 0, 0, 12, 0x008000);
  }
};

// The text drawing of windows, a colour-coded text viewer with wrapped and
// shortened rows, and the round-box tooltip of an item with three move
// restrictions beside the pointer.
void Texts(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  // Loads the message table that the tooltip's texts come from, and is undone by the Reset at the
  // end of this scene. The two belong together; a return added between them would leave the
  // messages behind for whatever runs next.
  h.BuiltInMessages();
  // A row with tabs between its fields: the item id and then eight flags, of which the first,
  // third and fourth are 1. These are the three restrictions the tooltip lists, so changing a flag
  // changes its text.
  h.State().m_itemTables.ReadMoveInfo("7001\t1\t0\t1\t1\t0\t0\t0\t0\t\n");
  // The tooltip's kind has to be registered before MakeWindow(276) below can make one.
  RegisterRoundBoxTooltip(m.Registry());

  // The sample takes y 10 to 139 and the viewer's panel starts at y 150, so the two stand under
  // each other without touching.
  auto* sample = new TextSampleWindow();
  m.Adopt(sample);
  sample->Create(180, 130);
  sample->Move(10, 10);
  m.AddWindow(sample);

  auto* panel = new PanelWindow("Viewer", 0x00E0E0E0);
  m.Adopt(panel);
  panel->Create(150, 100);
  panel->Move(10, 150);
  auto* viewer = panel->NewChild<UIColoringTextViewer>();
  // In a panel of 150 by 100, with its corner at (5, 20), this leaves 5 pixels at either side, 4
  // below and 20 above for the title bar.
  viewer->Create(140, 76);
  viewer->Move(5, 20);
  viewer->backgroundColour = 0x00FFFFFF;
  panel->AddChild(viewer);
  std::vector<std::string> rows;
  // Wrapping only fills rows; nothing is shown until each row is added. The width of 130 is ten
  // less than the viewer's 140, which keeps the text off its right edge. The bracketed part is
  // there to show how the wrapping treats brackets.
  viewer->WrapColorTextToLines("^0000c0Blue text wraps in the viewer [kept whole]", rows, 130);
  for (const std::string& row : rows) viewer->AddItem(row);
  // The shortening is done before the row is added, with the same 130 as the wrapping, so this row
  // ends at the same edge as the wrapped ones.
  viewer->AddItem(viewer->MakeEllipsisString("^008000Shortened row with an ending", 130));
  m.AddWindow(panel);

  // The pointer is moved before the tooltip is made, since the tooltip takes its place from it. x
  // 200 is just right of the sample window, which ends at x 189, so the tip does not have to cover
  // the text.
  h.MoveTo(200, 60);
  h.Frame();
  // MakeWindow can give null, and the scene then goes on without the tooltip. The id sent is the
  // one from the row read above; an item without such a row has no restrictions to list.
  if (UIWindow* tip = m.MakeWindow(276)) tip->SendMsg(nullptr, WindowMsg::ShowMoveRestrictions, 7001);
  // The tooltip has to be drawn before the messages are reset, or its texts could be gone by the
  // time it needs them.
  h.Frame();
  // Puts the message table back, so that a scene run later in the same process does not find this
  // one's texts.
  h.State().MsgStrings().Reset();
}

}  // namespace

// Scenes of other files.
void Controls(UiHarness& h);
// These declarations stand outside the unnamed namespace on purpose. Inside it each would declare
// a separate function private to this file, and the table would refer to that one and not to the
// scene. Their order does not matter; the order of the scenes is that of the table.
void Lists(UiHarness& h);
void SpriteButtons(UiHarness& h);
void FrameArt(UiHarness& h);
void NpcTalkWindows(UiHarness& h);
void SystemWindows(UiHarness& h);
void PlayerMenu(UiHarness& h);
void NpcTalkScrolled(UiHarness& h);
void IdentifyList(UiHarness& h);
void HotKeySettings(UiHarness& h);
void HotKeyGuide(UiHarness& h);
void OptionWindows(UiHarness& h);
void ShortcutBar(UiHarness& h);
void ChatLinks(UiHarness& h);
void InfoWindows(UiHarness& h);
void ChatRoom(UiHarness& h);
void MessengerScene(UiHarness& h);
void MiniPartyScene(UiHarness& h);
void PartySettingsScene(UiHarness& h);
void WhisperScene(UiHarness& h);
void QuestTrackerScene(UiHarness& h);
void QuestDialogScene(UiHarness& h);
void QuestDetailScene(UiHarness& h);
void QuestWindowScene(UiHarness& h);
void QuestDialogMenuScene(UiHarness& h);
void ChatWindow(UiHarness& h);
void ChatWindowKorean(UiHarness& h);
void CompanionWindows(UiHarness& h);
void LoginControls(UiHarness& h);
void LoginWindow(UiHarness& h);
// Listed as "message-box". The table's name and not the function's is what FindScenario compares,
// and the two often differ, so look a scene up in the table before searching for its function.
void MessageBoxes(UiHarness& h);
void EditionBoxes(UiHarness& h);
void MarkupViewer(UiHarness& h);
void ItemRows(UiHarness& h);
void Inventory(UiHarness& h);
void InventoryRenewal(UiHarness& h);
void EquipmentWindows(UiHarness& h);
void SwapWindows(UiHarness& h);
void StylingWindows(UiHarness& h);
void StylingFavourites(UiHarness& h);
void DressRoomScene(UiHarness& h);
void CharacterWindows(UiHarness& h);
void StorageAndCart(UiHarness& h);
void StorageLoading(UiHarness& h);
void StatusWindows(UiHarness& h);
void StatusEdition(UiHarness& h);
void Minimap(UiHarness& h);
// Shares its size of 540 by 580 with Minimap in the table. The two pictures show the same map in
// two looks and are meant to be compared, so change both sizes together.
void MinimapEdition(UiHarness& h);
void NpcTrade(UiHarness& h);
void ItemConversion(UiHarness& h);
void NpcCashTrade(UiHarness& h);
void ImeWindows(UiHarness& h);
void ExchangeWindows(UiHarness& h);
void StoreSearchScene(UiHarness& h);
void ItemDescriptionScene(UiHarness& h);
void ChatRoomForms(UiHarness& h);
void NoticeScene(UiHarness& h);
void SmallWindowsScene(UiHarness& h);
void PetWindowsScene(UiHarness& h);
void BookWindowScene(UiHarness& h);
// Listed as "graphic-settings", a name that does not follow from the function's.
void SettingsScene(UiHarness& h);
void LoginPromptsScene(UiHarness& h);
void SmallPanelsScene(UiHarness& h);
void TipsScene(UiHarness& h);
void EntryQueueScene(UiHarness& h);
void ReputationScene(UiHarness& h);
void BannerAndBansScene(UiHarness& h);
void AcceptDialogs(UiHarness& h);
void ServerChoice(UiHarness& h);
void CharacterChoice(UiHarness& h);
void Invitations(UiHarness& h);
void MailWindows(UiHarness& h);
void AgencyWindows(UiHarness& h);
void MailSearchWindow(UiHarness& h);
void BookingWindows(UiHarness& h);
void WorldMapScene(UiHarness& h);
void MinimapZoomScene(UiHarness& h);
void NavigationHelpScene(UiHarness& h);
void PrivateAirshipScene(UiHarness& h);
void RouteListScene(UiHarness& h);
void NavigationWindowScene(UiHarness& h);
void NavigationFigureScene(UiHarness& h);
void MonsterPictureScene(UiHarness& h);
void CashShopScene(UiHarness& h);
void OldCashShopScene(UiHarness& h);
void MacroCheckScene(UiHarness& h);
void ParaShopScene(UiHarness& h);
void ChoiceBoxScene(UiHarness& h);
void CaptchaScene(UiHarness& h);
void SignBoardScene(UiHarness& h);
void ActorSignsScene(UiHarness& h);
void MacroReporterScene(UiHarness& h);
// Listed with 570 by 370. The second window begins at x 290 and is 264 wide, so it ends at 554,
// and both end at 356 from the top. Moving or widening a window in the scene means checking the
// size in the table as well.
void RefiningWindows(UiHarness& h);
void EnchantWindowScene(UiHarness& h);
void EnchantPerfectScene(UiHarness& h);
// Listed with 460 by 280: the window of 440 by 260 at (10, 10) leaves a margin of 10 on all sides.
void ItemReformScene(UiHarness& h);
// Listed with 420 by 350, again the window's 400 by 330 with a margin of 10 around it.
void GradeEnchantWindow(UiHarness& h);
// Listed with 420 by 270 for a box of 400 by 250. The parameter list has to match the definition
// exactly; with another one this would declare an overload, which compiles here and fails only
// when the program is linked.
void SynthesisBox(UiHarness& h);
void BarterWindows(UiHarness& h);
void ExpandedBarterWindows(UiHarness& h);
void RouletteWindow(UiHarness& h);
void AchievementWindows(UiHarness& h);
void AchievementTabs(UiHarness& h);
void AttendanceWindow(UiHarness& h);
void VendingWindows(UiHarness& h);
void BuyingStoreWindows(UiHarness& h);
void SkillTreeScene(UiHarness& h);
void SkillListScene(UiHarness& h);
void SkillWindowsScene(UiHarness& h);
void GuildWindows(UiHarness& h);
void GuildPagesScene(UiHarness& h);
void GuildStorageLogScene(UiHarness& h);
void ClanScene(UiHarness& h);
void SnsSharingScene(UiHarness& h);
void SnsEmptyScene(UiHarness& h);
void SnsCaptureScene(UiHarness& h);

// A row holds the name, a description, the function and, where the scene needs it, a width and a
// height; a row that leaves out the size takes the defaults of Scenario. A new scene needs both a
// declaration above and a row here: without the row it builds but cannot be found.
const std::vector<Scenario>& Scenarios() {
  // Built on the first call and kept until the program ends, so references and pointers into it
  // stay valid. Long descriptions are written as neighbouring literals, which the compiler joins
  // without a space, so a piece has to end with its own. A comma forgotten between a name and its
  // description would join those two in the same way.
  static const std::vector<Scenario> kScenarios = {
      {"window-tree", "panels, children, a hidden child, a keyed picture, a render-primitive panel, a faded panel",
       WindowTree},
      {"drag-and-raise", "a click raises the lower panel, its title bar drags it", DragAndRaise},
      {"modal-box", "a yes/no message box while its modal loop runs", ModalBox},
      {"whispers", "three whisper windows staggered from the saved place", Whispers},
      {"map-change", "after a map change only the chat window and a whisper window are left", MapChange},
      {"texts", "text drawing, a colour-coded viewer with wrapped and shortened rows, a move-restriction tooltip",
       Texts},
      {"controls", "a frame window with buttons, check boxes, radio buttons, tabs, a label and edit controls", Controls},
      {"lists", "a scrolled list box, an open drop-down combo, rows and columns of tabs and a link button", Lists},
      {"sprite-buttons", "sprite buttons, a head-sprite button, skip buttons and a viewer naming an item",
       SpriteButtons},
      {"frame-art", "factory-made frame windows with title bars, a scrolling list and a multi-line edit", FrameArt},
      {"chat-links", "a chat history box with item and map links under a yes/no message box", ChatLinks},
      {"info-windows", "the bank window, the replay playback and recording bars, a tree view and an extended text viewer",
       InfoWindows},
      {"chat-room", "a chat room window at a saved size: title with counts, chat with speakers, members by role",
       ChatRoom},
      {"chat-window", "the chat window at size step 4: two tabs, lines of several kinds, the open input line with a "
                      "whisper name; a split-off tab in its own window", ChatWindow},
      {"chat-korean", "the chat window in Korean: lines of every kind in their colours, a long mixed line that wraps, "
                      "colour codes (taken out by the chat window, shown as typed in the split-off tab), Korean in "
                      "both input fields", ChatWindowKorean},
      {"companion-windows", "the pet, homunculus and mercenary windows with their value bars", CompanionWindows},
      {"login-controls", "the character creation window over its backdrop, with an amount field, time input, radio "
                         "button and picture menu", LoginControls, 820, 600},
      {"login-window", "the login window over its picture: the account typed, the password placeholder, the save "
                       "check box ticked, the captioned buttons", LoginWindow},
      {"message-box", "an OK box with a long Korean text in rows and a yes/no box with numbers", MessageBoxes, 340,
       320},
      {"edition-boxes", "the general box of an English edition: the server list's time-out, a lost session, Apply "
                        "of settings that need a restart, a cash purchase", EditionBoxes, 590, 270},
      {"markup-viewer", "a tag-text viewer: a bold heading in a larger font, coloured and italic runs, a colour code, "
                        "a web link and a map link, Korean text broken at the width", MarkupViewer, 320, 240},
      {"item-rows", "item rows in a narrow window: long Korean and Latin names cut with \"...\", a refined item "
                    "with its slots", ItemRows, 220, 140},
      {"inventory", "the inventory on its consumables tab with counts and a new mark, and one resized by its grip on "
                    "the equipment tab", Inventory, 630, 300},
      {"inventory-renewal", "the inventory in its renewal layout: the Reze and the weight (past the overweight mark) "
                            "under the grid, a sword of the swap set marked", InventoryRenewal, 630,
       360},
      {"storage", "the storage loaded on its consumables tab with the capacity, the consumables category window "
                  "resized, the search window for a Korean word, and the cart with its count and full weight",
       StorageAndCart, 820, 480},
      {"storage-loading", "the storage with its capacity come but its list still coming: the loading notice alone",
       StorageLoading, 300, 480},
      {"status-windows", "the status window expanded, two parameter strips, the basic information window full and "
                         "compact with the classic menu bar open and folded, the player's gauge and the experience bar",
       StatusWindows, 1024, 600},
      {"equipment", "the equipment window on its four tabs (worn items with arrows, a refined weapon and a graded "
                    "ring; costumes; titles; damage skins with one applied and one picked) and another character's "
                    "equipment", EquipmentWindows, 880, 400},
      {"swap-set", "the equipment swap panel: the normal set (set items, worn items greyed where the set leaves "
                   "them, the set's arrows) and the costume set while the swap button cools down",
       SwapWindows, 590, 200},
      {"styling-shop", "the styling shop twice: the hair tab with a tried hair style and dye (the change list with "
                       "its prices, one row not payable) and the headgear tab with its showcase and a hat tried on",
       StylingWindows, 840, 270},
      {"styling-favourites", "the styling shop's favourites tab: two looks read from the favourites file, a third "
                             "kept from the hair tab, the middle column selected",
       StylingFavourites, 420, 270},
      {"dress-room", "the dress room on its hair styles: the category box, the list of fourteen styles with the "
                     "player's row chosen and a scroll bar, the figure turned once", DressRoomScene, 415, 225},
      {"character-windows", "the render-target window's sample character over black and the equipment preview "
                            "with a hat tried on, turned once", CharacterWindows, 520, 280},
      {"status-edition", "the edition look: the basic information panel with its gauge, the menu bar open with a "
                         "badge, a folded bar's button with its badge, the experience bar", StatusEdition, 1024, 480},
      {"minimap", "the minimap of a 400 x 300 map: warps, a facility, party and guild marks, the boss, two memos",
       Minimap, 540, 580},
      {"minimap-edition", "the same minimap in the edition look: its memo points, party and guild marks",
       MinimapEdition, 540, 580},
      {"npc-talk", "the NPC say window with its next button, the menu with an item answer, the number and text "
       "prompts and the warp choice", NpcTalkWindows, 640, 330},
      {"npc-trade", "the NPC trade: the buy-or-sell choice, the goods with equal and lowered prices beside the "
                    "purchase list and its total, the count window, the sellable items (a graded sword) beside the "
                    "sell list",
       NpcTrade, 640, 520},
      {"item-conversion", "the item conversion pair: the convertible stones (one partly chosen, one selected) beside "
                          "the choice with its exchange and cancel buttons", ItemConversion, 600, 180},
      {"npc-cash-trade", "a cash-point NPC shop: the goods priced in cash with the player's balance lines beside the "
                         "purchase list with its cash total and the free-cash line", NpcCashTrade, 640, 240},
      {"ime-windows", "the input method's windows: a candidate row on its second page (both arrows lit) in the "
                      "screen's corner and the composition window at the top left", ImeWindows, 640, 480},
      {"hotkey-settings", "the hot-key settings window on its interface tab: page 1 of 2, a binding made with Alt, "
                          "the chat-input row refusing Space alone in a yellow prompt", HotKeySettings, 640, 480},
      {"hotkey-guide", "the hot-key guide: the labelled keyboard, 18 actions with their keys (one unbound), the "
                       "skill-list action held with its two caps highlighted", HotKeyGuide, 940, 504},
      {"option-windows", "the chat filter bound to a tab and scrolled with a hovered row, the game option window of "
                         "a living player and the rebirth window", OptionWindows, 620, 360},
      {"exchange", "the trade window with both offers (the own side locked and shaded, a refined and graded sword, "
                   "a hidden damaged egg, money on both sides) and the trade request box with its code line",
       ExchangeWindows, 600, 530},
      {"store-search", "the store search window on page 1 of 13 offers: a hovered row, a store name whose second "
                       "line is hidden, a graded item, prices with commas ending at one edge", StoreSearchScene, 465,
       400},
      {"item-description", "the item description of a refined knife with a card, two option boxes, its card strip, "
                           "its move-restriction button and the resize grip, the worn sword docked at its left for comparison", ItemDescriptionScene, 600, 330},
      {"vending", "the vending set-up with two priced goods (one past the commission line) beside its cart source, "
                  "the own shop in its last minute beside the log of two sales, another player's shop, the picks "
                  "and the purchase confirmation", VendingWindows, 900, 640},
      {"buying-store", "another player's buying store titled with its kind and owner, its two wanted goods with "
                       "their counts and prices and its limit, the picks to sell it and what the player carries of "
                       "its goods", BuyingStoreWindows, 660, 330},
      {"system-windows", "the quit and restart windows, the button panel and a pop-up menu with a separator, two "
                         "equal items and a hovered row", SystemWindows, 560, 290},
      {"npc-talk-scrolled", "the say window of a talk taller than it, shown from its top and scrolled down by five "
                            "presses of the bar's down arrow and a turn of the wheel over the text: whole lines, none "
                            "over another",
       NpcTalkScrolled, 320, 220},
      {"player-menu", "the menu of a right click on another player of the guild: trade, party, chat, friend, "
                      "mail and block lines between separators, her C-Code last, the second row hovered",
       PlayerMenu, 320, 300},
      {"identify-list", "the identify list under its title: three carried items, the second one chosen",
       IdentifyList, 300, 220},
      {"skill-tree", "the skill tree in its tree layout: tabs by job page, a hovered skill with its required skill "
                     "marked, a planned level, the points counting down and the player's picture", SkillTreeScene},
      {"skill-list", "the skill tree in its list layout: icons, levels, costs, a chosen use level with its arrows, "
                     "raise buttons and a planned raise", SkillListScene},
      {"skill-windows", "the homunculus's skill list with raise buttons and a chosen use level, a skill's description "
                        "sized to its text, the spell choice with a selected row", SkillWindowsScene},
      {"shortcut-bar", "the shortcut bar at two rows with potions and skills, two skills under their clock wipes and "
                       "a hovered slot; the quick slots with an item and a cooling skill", ShortcutBar, 320, 140},
      {"chat-room-forms", "the chat-room make window with a Korean title, private chosen and a starred password, the "
                          "change window of a public room of ten, and the waiting box", ChatRoomForms, 590, 270},
      {"notices", "an item notice sized to its text, a zeny notice with a grouped amount, and the level-up, "
                  "job level-up and quest notice buttons", NoticeScene, 320, 200},
      {"small-windows", "the memorial dungeon window of a dungeon ready to enter with the leader's destroy button, "
                        "the mileage panel, the warp list, the note window and the account-limited sale tool",
       SmallWindowsScene, 780, 580},
      {"pet-evolution", "the pet evolution window of one egg into another for three materials, with both pets' "
                        "pictures and names, the arrow, the counts and the OK and Cancel buttons",
       PetWindowsScene, 310, 420},
      {"book", "the book window on its second page (from the bookmark): the page colour of the book's colour line, "
               "a coloured word, wrapped Korean lines and the page count in the caption", BookWindowScene, 620, 440},
      {"graphic-settings", "the game settings window on its basic tab (the skin box, switches, volumes, zoom-out, mail) and on its "
                           "advanced tab (OpenGL, a display, a mode, quality sliders, Apply after a texture change)",
       SettingsScene, 830, 390},
      {"entry-queue", "the battlefield list with two battlegrounds, a level range and rewards, the stand-by window's "
                      "three lines and the entry request with its countdown", EntryQueueScene, 690, 400},
      {"reputation", "the reputation window: a highlighted reputation, blue and red lights, bars and the page "
                     "indicator", ReputationScene, 660, 470},
      {"banner-and-bans", "two map name banners (a name that fits, a long one cut with \"...\") and the chat-ban list "
                          "of one player with three bans", BannerAndBansScene, 660, 420},
      {"accept-dialogs", "the request boxes: a guild invitation, a friend request with its name filled in, the "
                         "adoption's two-line warning, the gemstone star place, the bound-on-equip warning and a guild's "
                         "alliance request",
       AcceptDialogs, 590, 400},
      {"server-choice", "the server choice after the login: three servers, one picked, the exit button in place",
       ServerChoice, 640, 480},
      {"character-choice", "the character choice of an account with two characters on the first page, the first "
                           "selected with its details beside the grid", CharacterChoice, 1024, 768},
      {"invitations", "another player's party invitation and trade request (with the requester's code and level)",
       Invitations, 300, 270},
      {"mail", "the inbox's general tab (an unread mail from a stranger with zeny and an item and a tag in its "
               "title shown as written, a friend's read mail, a deleted one, a notice from the game), the compose "
               "window with a confirmed receiver and an item link, and the stranger's mail opened", MailWindows,
       950, 430},
      {"agency", "the recruitment board on page 2 of 5 with four parties and the player's own entry, the register "
                 "window filled from that entry and the apply window of another party", AgencyWindows, 730, 440},
      {"mail-search", "the inbox's search tab: a friend's mails from the general and the returned mailboxes, found "
                      "by sender", MailSearchWindow, 330, 436},
      {"party-booking", "the party booking list after a search (four advertisements and the \"more\" row, the "
                        "second selected), the registration form with three jobs ticked over two groups, the own "
                        "advertisement's window and the help window", BookingWindows, 1270, 430},
      {"world-map", "the world map of a fixture world: field regions with their monsters, a dungeon's label and "
                    "entrance, a search result, a guidance route to izlude, party faces, and yuno hovered with its "
                    "popup, airship routes and move-map arrows", WorldMapScene, 800, 600},
      {"minimap-zoom", "the minimap zoom window's five buttons, two facility marks and the player's cell",
       MinimapZoomScene, 170, 180},
      {"navigation-help", "the navigation help: the commands, the search keywords and how the navigation window is "
                          "used, in its text viewer with a scroll bar", NavigationHelpScene, 330, 220},
      {"private-airship", "the private airship window with a flight to izlude offered (two items and the free pass) "
                          "and refused for a map no flight ends on (the notice, the payments greyed), and below "
                          "the map server's answer to a flight paid with too few items as the notice",
       PrivateAirshipScene, 450, 250},
      {"route-list", "the route list: the start link, two route links and the target with their icons",
       RouteListScene, 170, 360},
      {"navigation", "the navigation window: the search page with \"Kafra\" found on two maps and the izlude one "
                     "chosen, the route page of a guidance to it over two links, and the compact view of the same "
                     "guidance", NavigationWindowScene, 860, 360},
      {"navigation-figures", "the navigation window's search page with a selected NPC as a figure, plain and in its "
                             "body and hair palettes with a hat, an NPC of job 0 and a monster in their own sprites",
       NavigationFigureScene, 1140, 360},
      {"monster-picture", "the monster picture window of a text link: a figure centred in the picture's box and one "
                          "larger than the box cut to it from the window's top left corner",
       MonsterPictureScene, 230, 170},
      {"cash-shop", "the cash shop (window 318) on its first tab with seven goods over a page, two disabled tabs, a "
                    "banner strip with two dots, and a cart of seven goods, one of them twice, scrolled to its end by its bar", CashShopScene, 723,
       540},
      {"old-cash-shop", "the older cash shop (window 184) on its first tab with six goods, the balances and a cart "
                        "of two goods, one of them twice", OldCashShopScene, 640, 540},
      {"macro-check", "the macro check (window 285) with its picture received in pieces, the notice of a wrong "
                      "answer, two chances left and the countdown bar", MacroCheckScene, 360, 332},
      {"para-shop", "the para shop: goods with their stock and a sold-out potion (254), two picks with their total "
                    "(255), and the result list of three bought items (256)", ParaShopScene, 600, 350},
      {"choice-box", "the choice box (357) with eight packages, the second chosen, and its items with time-limit and "
                     "random-option marks", ChoiceBoxScene, 410, 300},
      {"captcha", "the captcha registration (284) with a chosen 220 x 90 picture and an answer typed, and the "
                  "preview (288) of a picture received in pieces", CaptchaScene, 560, 235},
      {"sign-boards", "a bitmap board sized to its bitmap and two text boards with their icons, one text cut to "
                      "the label", SignBoardScene, 320, 130},
      {"actor-signs", "the signs over players: an open chat room's, a vending shop's and a buying store's, each "
                      "with its mark", ActorSignsScene, 160, 130},
      {"macro-reporter", "the macro reporter (286) in range mode with four suspects, one name cut short, and the "
                         "pop-up (287) of one of them", MacroReporterScene, 240, 330},
      {"refining", "the refining window ready with three materials, the first chosen and the blessing on, and "
                   "the same window after a successful attempt with Return and Again", RefiningWindows, 570, 370},
      {"grade-enchant", "the grade-enchant window with two materials, the breakable one chosen, one booster step "
                        "added and its warnings", GradeEnchantWindow, 420, 350},
      {"enchant", "the enchant window (347) with three candidates, the sword chosen: the normal pane with its two "
                  "possible enchants, one material short, the cost and the caution", EnchantWindowScene, 700, 480},
      {"enchant-perfect", "the enchant window on the perfect pane: one affordable row chosen with its material and "
                          "cost, one row too dear in grey", EnchantPerfectScene, 700, 480},
      {"item-reform", "the item-reform window (348) with three candidates, the first chosen: the result at refine "
                      "5, one material short and the notice of the reform's details", ItemReformScene, 460, 280},
      {"synthesis-box", "the synthesis box with six of its eight ingredients chosen and a notice", SynthesisBox, 420,
       270},
      {"barter", "the barter market with an unlimited good, an equipment in stock, a free good and a good of "
                 "another currency, beside its purchase list of two goods", BarterWindows, 590, 236},
      {"expanded-barter", "the expanded market with materials (a minimum refine, a sold-out good, a good without "
                          "materials) beside its purchase list", ExpandedBarterWindows, 762, 340},
      {"roulette", "the roulette board on its third stage with a won prize, the bonus item, the balances and the "
                   "highlight box on the won cell", RouletteWindow, 640, 497},
      {"achievements", "the achievement window on the general tab (a completed achievement with an unclaimed "
                       "title reward selected, a counted one half done) and the tracking overlay with an "
                       "expanded and a folded entry", AchievementWindows, 1080, 490},
      {"achievement-tabs", "the achievement overview with its two recent achievements beside the adventure tab "
                           "with its six sub-tabs scrolled by two", AchievementTabs, 1530, 490},
      {"attendance", "the attendance window on the fourth day: three days stamped, today claimable, the "
                     "period and the days left", AttendanceWindow, 510, 430},
      {"guild", "the guild window's information tab of the master (buttons, allies and a hostile guild, the online "
                "count), the member tab by level with a selected member, online rows and an unknown name, and the "
                "master's position tab with its edit fields and right boxes", GuildWindows, 830, 664},
      {"guild-pages", "the guild window's skill page (a passive, a learnable grey skill, level-up buttons for the "
                      "master), its notice page with the counter, and its expelled members with a nameless one",
       GuildPagesScene, 1210, 320},
      {"guild-storage-log", "the guild storage log's first page: items put in and taken out with their pictures, "
                            "a highlighted line in red and a long item name cut short", GuildStorageLogScene, 420,
       270},
      {"clan", "the clan window with three of four allies and a hostile clan, the guild helper with its creation "
               "window docked at its right side, and the expel reason dialog", ClanScene, 770, 320},
      {"messenger", "the messenger on its party tab (a led party, an off-line member, gauges, a selected row) and "
                    "on its friends tab (on-line marks, a selected friend), and the friend options", MessengerScene,
       580, 450},
      {"whisper", "a whisper window over a meadow: a friend's tag and C-code in the title, the partner's lines and "
                  "the player's own in their colours", WhisperScene, 400, 200},
      {"mini-party", "three mini party windows docked on an 800 x 600 screen: the player's own with its gauge, an "
                     "off-line member dragged onto a held cell so that the two swapped, a member on another map",
       MiniPartyScene, 800, 600},
      {"party-settings", "the party settings of a led party, the party-forming window, the invitation window and a "
                         "join request with its block box", PartySettingsScene, 520, 290},
      {"quest-tracker", "the quest tracker over a field: five followed quests with a cut long title, summaries, "
                        "hunting counts, a finished target and a condition target, one without a title",
       QuestTrackerScene, 320, 420},
      {"quest-window",
       "the quest window with eleven active quests, the selected one's deadline and detail pane (two hunting lines, "
       "rewards, the NPC's picture), and the detail window beside it with the NPC's portrait",
       QuestWindowScene, 960, 460},
      {"quest-detail", "two quest detail windows: an ongoing quest whose rewards overflow the pane, scrolled by 60 "
                       "pixels, and a recommended quest over its banner with its half-transparent story "
                       "backgrounds", QuestDetailScene, 714, 432},
      {"quest-dialog", "the edition's NPC dialog as a strip across the bottom of a 1024 x 768 field: a name line, a "
                       "long wrapped line and the next button", QuestDialogScene, 1024, 768},
      {"quest-dialog-menu", "the NPC dialog's menu with the third choice picked over OK and close, and the quest "
                            "help page above it", QuestDialogMenuScene, 1024, 768},
      {"login-prompts", "the PIN keypad (199) changing the PIN with the new PIN half typed, the rename window "
                        "(128) and the unified-server choice (127) of thirteen characters with four ticked and the "
                        "balloon over the third", LoginPromptsScene, 800, 800},
      {"small-panels", "the command list (112) with a hot entry, the emotion list (87) on its first page, the "
                       "chat macros (86) and the collection slot machine (196)", SmallPanelsScene, 740, 620},
      {"tips", "the tip box (315) on a tip with a two-line title, a picture, a dotted path half drawn and a "
               "blinking mark, and the tip of the day (38)", TipsScene, 790, 385},
      {"sns-sharing", "the screenshot-sharing window (282) with the preview of a whole-screen capture of "
                      "1024 x 768 (581 x 436) above the comment and its characters left", SnsSharingScene, 1024, 768},
      {"sns-empty", "the screenshot-sharing window (282) before any capture: the empty panel, a comment longer "
                    "than the editor with its bar, the caution lines and the connect box", SnsEmptyScene, 420, 480},
      {"sns-capture", "the capture layer (283) over a game picture while an area is dragged: the area shows "
                      "through the dark layer", SnsCaptureScene, 640, 480},
  };
  // Handed out as a const reference: callers share the one table, cannot change it and do not copy
  // it.
  return kScenarios;
}

// Compares the whole name with upper and lower case kept apart, so "Refining" does not find
// "refining". If two rows had the same name the first would win and the second could not be
// reached by name.
const Scenario* FindScenario(const std::string& name) {
  // The loop variable has to be a reference. With a copy, the address returned below would belong
  // to a variable that ends with the loop and not to the table's row.
  for (const Scenario& s : Scenarios())
    if (s.name == name) return &s;
  // An unknown name, the empty one included, ends here, so the caller has to test the result
  // before using it.
  return nullptr;
}

}  // namespace uiharness
