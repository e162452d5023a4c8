// The quest window (321) with eleven active quests (a scroll bar, the
// selected quest's deadline and its detail pane with two hunting lines and
// rewards and the quest NPC's picture), and the detail window (322) beside it
// showing the same quest with the NPC's portrait. The
// window's backgrounds, tab strip, rows, buttons and icons are made here.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/MsgStringTable.h"
#include "state/quests/QuestBook.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/quests/UIRenewDetailQuestInfoWnd.h"
#include "ui/quests/UIRenewQuestWnd.h"
#include "scenes/ItemArt.h"
#include "fakes/ui/quests/QuestWindowPortsFakes.h"

namespace uiharness {

// Shows the quest window and its detail panes with hand-made data, without a server or the real
// art. Each scene sets the message strings, paints bitmaps under the keys the windows look up,
// fills the QuestBook inside a static SceneQuestData, then lays a field and opens the windows over
// it. The windows read quests, texts and item names back through that object, so it has to outlive
// the scene function. Art and quests come first, and two frames are run at the end.
void AddFrameArt(HarnessResources& r);
void AddNavigationFigureArt(HarnessResources& r);

namespace {

using namespace item_art;

class Field : public UIWindow {
 public:
  // Layer 0 keeps the field beneath the quest windows.
  Field() { SetWindowClass(0); }
  void OnDraw() override {
    ClearDC(0x5A6A4A);
    for (int x = 0; x < width_; x += 31) FillRect(x, 0, 2, height_, 0xFF667656);
  }
};

// Answers the windows' questions from a book that the scene fills directly. Book() hands out a
// pointer to the member itself, so a quest stored or edited later is seen without passing the book
// again.
class SceneQuestData : public ui::FakeQuestData {
 public:
  explicit SceneQuestData(CClientState& state) : state_(state) {}
  const state::QuestBook* Book() override { return &book; }
  std::string Msg(int number) override { return state_.MsgStrings().Text(number); }
  // Nothing is sent, so switching a quest on or off in the window leaves the book as it was.
  void SendQuestActive(uint32_t, bool) override {}
  // Just 501 is told apart; any other id, such as the 909 among the rewards, is named Jellopy.
  std::string ItemName(int32_t itemId) override { return itemId == 501 ? "Red Potion" : "Jellopy"; }
  state::QuestBook book;

 private:
  CClientState& state_;
};

// A panel: a rim, a title band and a light body.
std::shared_ptr<CBitmapRes> Panel(int width, int height, uint32_t band, int bandHeight) {
  return Art(width, height, [=](int x, int y) -> uint32_t {
    // The rim is tested before the band so that it also runs along the top. With height 435 and
    // bandHeight 24, row 0 is rim, rows 1 to 23 are band, 24 to 433 body and 434 rim again.
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return 0xFF5A6E8C;
    if (y < bandHeight) return band;
    return 0xFFF6F3EC;
  });
}

std::shared_ptr<CBitmapRes> Solid(int width, int height, uint32_t fill, uint32_t rim) {
  return Art(width, height, [=](int x, int y) -> uint32_t {
    // A bitmap two pixels high or less is all rim and its fill never shows, which is why the 250 x
    // 2 and 320 x 2 lines pass the same colour twice.
    return x == 0 || y == 0 || x == width - 1 || y == height - 1 ? rim : fill;
  });
}

void AddQuestArt(HarnessResources& r) {
  AddFrameArt(r);
  auto& b = r.bitmaps;
  const std::string q = kUi + "UIRenewal\\questui\\";
  b[q + "img_quest_bg.bmp"] = Panel(592, 435, 0xFF7890B8, 24);
  b[q + "img_quest_bg_small.bmp"] = Panel(312, 459, 0xFF7890B8, 24);
  const char* tabs[] = {"tap_quest_active.bmp", "tap_quest_news.bmp", "tap_quest_inactive.bmp"};
  // Each bitmap holds the whole strip of three tabs and differs in which one is light. Row 200
  // belongs to tab 1, so it is light in tap_quest_news.bmp and dull in the other two.
  for (int t = 0; t < 3; ++t)
    b[q + tabs[t]] = Art(29, 358, [t](int, int y) -> uint32_t {
      const int tab = y <= 120 ? 0 : y <= 240 ? 1 : 2;
      // Tested before the tab colour, so rows 0, 120 and 240 become dividing lines. The strip ends
      // at row 357, so there is no line at the bottom.
      if (y % 120 == 0) return 0xFF5A6E8C;
      return tab == t ? 0xFFF6F3EC : 0xFFB8C4D8;
    });
  b[q + "img_quest_bg_selected.bmp"] = Solid(271, 36, 0xFFDDE8FA, 0xFF9AB0D8);
  b[q + "img_quest_bg_unselected.bmp"] = Solid(271, 36, 0xFFF6F3EC, 0xFFE0DCD2);
  b[q + "Info_title.bmp"] = Solid(271, 35, 0xFFE8E0CC, 0xFFB8A888);
  b[q + "Info_scrooll.bmp"] = Solid(9, 373, 0xFFD8D4CC, 0xFFB0ACA4);
  b[q + "img_quest_line.bmp"] = Solid(250, 2, 0xFFC8B890, 0xFFC8B890);
  // A disc on magenta, the see-through colour. The limit 20 is a squared radius: an offset of (2,
  // 4) gives 4 + 16 = 20 and is inside, (3, 4) gives 25 and is outside.
  b[q + "img_duruzu.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    return (x - 6) * (x - 6) + (y - 6) * (y - 6) <= 20 ? 0xFF3A6AB0 : 0xFFFF00FF;
  });
  const struct {
    const char* key;
    int width, height;
    uint32_t fill;
  } buttons[] = {{"mini", 16, 16, 0xFF90A8D0}, {"maxi", 16, 16, 0xFF90A8D0},   {"help", 16, 16, 0xFFE0C060},
                 {"active", 80, 22, 0xFF60A060}, {"inactive", 80, 22, 0xFFC07060}, {"close", 16, 16, 0xFFC06060}};
  // Six buttons in four looks make 24 bitmaps, with keys such as btn_mini_normal.bmp. The looks of
  // one button are identical, so hovering or pressing changes nothing in the picture.
  for (const auto& s : buttons)
    for (const char* look : {"_normal", "_mouseon", "_pressed", "_disabled"})
      b[q + "btn_" + s.key + look + ".bmp"] = Solid(s.width, s.height, s.fill, 0xFF404040);
  b[q + "btn_checka_on.bmp"] = Art(13, 13, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 12 || y == 12) return 0xFF404040;
    // The tick is a diagonal two pixels thick: for x from 3 to 9 it takes y = x and y = x + 1,
    // which stays clear of the rim at 12.
    return (x == y || x + 1 == y) && x > 2 && x < 10 ? 0xFF206020 : 0xFFFFFFFF;
  });
  b[q + "btn_checka_off.bmp"] = Solid(13, 13, 0xFFFFFFFF, 0xFF404040);
  b[q + "btn_toggle_on.bmp"] = Solid(20, 19, 0xFF60B060, 0xFF305030);
  b[q + "btn_toggle_off.bmp"] = Solid(20, 19, 0xFFB0B0B0, 0xFF505050);
  b[q + "searchbar_bg.bmp"] = Solid(121, 18, 0xFFFFFFFF, 0xFF8090A0);
  // The underscore before mouseon is part of the key here, giving btn_searchbar__mouseon.bmp with
  // two of them, unlike the combobox keys below.
  for (const char* look : {"normal", "_mouseon", "pressed", "disabled"})
    b[q + "btn_searchbar_" + look + ".bmp"] = Solid(26, 18, 0xFFB8C8E0, 0xFF405070);
  for (const char* look : {"normal", "mouseon", "pressed", "disabled"})
    b[q + "combobox_btn_" + look + ".bmp"] = Solid(18, 18, 0xFFB8C8E0, 0xFF405070);
  b[q + "combobox_btn_bg.bmp"] = Solid(96, 18, 0xFFFFFFFF, 0xFF8090A0);
  const struct {
    const char* name;
    uint32_t colour;
  } icons[] = {{"ico_nq", 0xFF8090A0}, {"ico_mq", 0xFFD06040}, {"ico_dq", 0xFF40A0D0}, {"ico_ep", 0xFFA060C0}};
  // The quests' iconName values, such as ico_mq.bmp, match these file names including the
  // extension. Each disc has radius 12 (144 squared), and its lambda keeps its own copy of the
  // colour.
  for (const auto& i : icons)
    b[q + "icon_quest\\" + i.name + ".bmp"] = Art(26, 26, [c = i.colour](int x, int y) -> uint32_t {
      return (x - 13) * (x - 13) + (y - 13) * (y - 13) <= 144 ? c : 0xFFFF00FF;
    });
  const std::string d = kUi + "renew_questui\\";
  b[d + "bg_questSub.bmp"] = Panel(342, 412, 0xFF7890B8, 17);
  b[d + "img_line.bmp"] = Solid(320, 2, 0xFFC8B890, 0xFFC8B890);
  // Reuses the disc painted above, so that entry has to be filled first.
  b[d + "img_duruzu.bmp"] = b[q + "img_duruzu.bmp"];
  b[d + "img_questIocn.bmp"] = Solid(238, 38, 0xFFF0E8D8, 0xFFC8B890);
  b[kUi + "item\\사과.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    const int d = (x - 12) * (x - 12) + (y - 13) * (y - 13);
    // The stem goes before the disc test because they overlap: at (12, 4) the squared distance is
    // 81, within 90, and would otherwise be red.
    if (x == 12 && y < 5) return 0xFF6A4A20;
    return d <= 90 ? 0xFFD03030 : 0xFFFF00FF;
  });
}

// Fills in just the heading data. Targets, rewards, deadline and state keep QuestInfo's defaults
// unless the caller sets them.
state::QuestInfo Quest(const char* title, const char* summary, const char* icon) {
  state::QuestInfo q;
  q.title = title;
  q.summary = summary;
  q.iconName = icon;
  return q;
}

}  // namespace

void QuestWindowScene(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{182, " %d 개"},     {2030, "완료"},     {2195, "기한"},
                   {3400, "퀘스트 정보"}, {3401, "내용"},     {3402, "몬스터"},
                   {3403, "보상"},        {3404, "EXP"},      {3405, "JEXP"},
                   {3406, "아이템"},      {3913, "전체 선택"}, {3914, "간략 보기"}});
  AddQuestArt(h.Resources());
  // Static because the registry is given its address and the windows use it after this function
  // has returned.
  static SceneQuestData data(state);
  state::QuestBook& book = data.book;
  const char* titles[] = {"Poring Problem", "Wolf Pack",     "The Lost Letter", "Herbs for the Healer",
                          "Night Watch",    "Old Mine",      "Guide's Errand",  "Fishing Trip",
                          "Sea Breeze",     "Bridge Repair", "Stolen Bell"};
  const char* icons[] = {"ico_mq.bmp", "ico_dq.bmp", "", "ico_ep.bmp"};
  // Ids run from 7000 to 7010. The icons repeat every four, so 7002, 7006 and 7010 have an empty
  // icon name. The bound 11 has to match the number of titles.
  for (uint32_t i = 0; i < 11; ++i)
    book.Store(7000 + i, Quest(titles[i], "Talk to the guard at the east gate", icons[i % 4]));
  // A reference to the stored quest, so the lines below change the book directly. Find is
  // dereferenced at once and relies on the loop having stored 7000. The reference is last used
  // before the next Store, so it does not matter if storing moves entries.
  state::QuestInfo& hunt = *book.Find(7000);
  hunt.descriptionLines = {"Porings are eating the harvest.", "Thin them out near the town walls."};
  // Has to agree with the number of target slots filled below. Poring stands at 3 of 10 and is
  // still running, Drops at 5 of 5 is complete.
  hunt.huntCount = 2;
  hunt.targets[0].name = "Poring", hunt.targets[0].mobId = 1002, hunt.targets[0].current = 3, hunt.targets[0].goal = 10;
  hunt.targets[0].minLevel = 0, hunt.targets[0].maxLevel = 0;
  hunt.targets[1].name = "Drops", hunt.targets[1].mobId = 1113, hunt.targets[1].current = 5, hunt.targets[1].goal = 5;
  hunt.targets[1].minLevel = 0, hunt.targets[1].maxLevel = 20;
  // The experience rewards are ready-made texts, so the thousands separator is written here.
  hunt.expRewardText = "1,200";
  hunt.jobExpRewardText = "800";
  hunt.rewards = {{501, 5}, {909, 10}};
  hunt.endYear = 2026, hunt.endMonth = 12, hunt.endDay = 31, hunt.endHour = 23, hunt.endMinute = 59;
  // The quest's NPC: the guide's picture in both detail panes.
  AddNavigationFigureArt(h.Resources());
  // These names follow from npcSpriteName below: guide becomes npc\guide.act and npc\guide.spr.
  // They are entered before the windows open.
  h.Resources().existing.insert({"npc\\guide.act", "npc\\guide.spr"});
  hunt.npcSpriteName = "guide";
  hunt.naviTargetText = "prontera";
  state::QuestInfo resting = Quest("Resting Quest", "Paused for now", "ico_dq.bmp");
  // State 0 makes the quest inactive, so the book holds twelve quests of which eleven are active.
  resting.state = 0;
  book.Store(7100, resting);

  UIWindowMgr& m = h.Mgr();
  Place(m, new Field(), 0, 0, m.ScreenWidth(), m.ScreenHeight());
  // Both registrations have to come before MakeWindow, which creates 321 and 322 by their number.
  RegisterRenewQuestWindow(m.Registry(), &data);
  RegisterQuestDetailWindow(m.Registry(), &data);
  UIWindow* quests = m.MakeWindow(321);
  quests->Move(10, 10);
  quests->SendMsg(nullptr, WindowMsg::SelectQuest, 7000);
  if (UIWindow* detail = m.MakeWindow(322)) {
    // The quest window's background is 592 wide and starts at 10, so it ends at 602 and leaves a
    // gap of 8.
    detail->Move(610, 10);
    detail->SendMsg(nullptr, WindowMsg::ShowItem, 7000, 0);
  }
  h.Frame();
  h.Frame();
}

// Two detail windows: an ongoing quest whose rewards overflow the pane,
// scrolled by 60 pixels, and a recommended quest over its banner with the two
// half-transparent story backgrounds.
void QuestDetailScene(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{182, " %d 개"}, {2195, "기한"}, {3400, "퀘스트 정보"}, {3401, "내용"},
                   {3402, "몬스터"}, {3403, "보상"}, {3404, "EXP"}, {3405, "JEXP"},
                   {3406, "아이템"}});
  AddQuestArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  const std::string d = kUi + "renew_questui\\";
  // AddQuestArt paints the background for ongoing quests only; the recommended quest's background,
  // banner and story pictures are added here.
  b[d + "bg_questSub2.bmp"] = Panel(342, 412, 0xFF7890B8, 17);
  b[d + "banner.bmp"] = Art(336, 60, [](int x, int y) -> uint32_t { return (x / 12 + y / 12) % 2 ? 0xFF4878A8 : 0xFF88B0D8; });
  // Both story tiles are painted fully opaque, so their half-transparency has to come from the
  // drawing, not from this art.
  b[d + "bg_quest01.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t { return (x / 8 + y / 8) % 2 ? 0xFFC08040 : 0xFFF0D8A0; });
  b[d + "bg_quest02.bmp"] = Art(32, 32, [](int x, int) -> uint32_t { return x % 16 < 8 ? 0xFF60A060 : 0xFFB0E0B0; });
  // Separate from the static in QuestWindowScene, so the two scenes do not share a book.
  static SceneQuestData data(state);
  state::QuestBook& book = data.book;
  state::QuestInfo q = Quest("Supply Run", "Bring the goods to the camp", "ico_mq.bmp");
  q.descriptionLines = {"The camp is short of everything.", "Bring what the quartermaster asks for."};
  q.expRewardText = "5,000";
  q.jobExpRewardText = "2,500";
  q.rewards = {{501, 5}, {909, 10}, {501, 2}, {909, 3}, {501, 1}};
  book.Store(8000, q);
  // Returns a reference to the entry, which is filled in place and needs no Store. Recommended
  // quests are reached separately from the ordinary ones.
  state::RecommendedQuest& news = book.RecommendedEntry(900);
  news.title = "Festival";
  news.imageName = "banner.bmp";
  news.descriptionLines[0] = {"The harvest festival starts in town.", "Visit the square for games and prizes."};
  news.descriptionLines[1] = {"Ask the herald for the events."};
  news.descriptionLines[2] = {"Open to every adventurer."};

  UIWindowMgr& m = h.Mgr();
  Place(m, new Field(), 0, 0, m.ScreenWidth(), m.ScreenHeight());
  // Built directly on the data instead of by window number, so no registration is needed and two
  // detail windows can stand side by side.
  auto* ongoing = Place(m, new UIRenewDetailQuestInfoWnd(data), 10, 10, 342, 412);
  ongoing->SetQuest(8000, false);
  // Sent after SetQuest, which gives the pane its content. The pane's own vertical bar is named as
  // the sender, as if the user had moved it.
  ongoing->Ongoing()->SendMsg(ongoing->Ongoing()->VerticalBar(), WindowMsg::ScrollBy, 60);
  auto* recommended = Place(m, new UIRenewDetailQuestInfoWnd(data), 362, 10, 342, 412);
  // True makes 900 the id of a recommended quest; the false above looks 8000 up among the ordinary
  // ones.
  recommended->SetQuest(900, true);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
