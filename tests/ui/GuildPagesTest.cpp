// The guild's reason dialogs, the guild helper group and the clan window:
// what each button hands the game mode, which windows open and close, and
// what the clan window shows of the clan record.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "script/ChampionMonster.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/guild/GuildExtraPorts.h"
#include "ui/guild/UIClanInfoWnd.h"
#include "ui/guild/UIGuildCastleList.h"
#include "ui/guild/UIGuildHelperWnds.h"
#include "ui/guild/UIGuildReasonWnds.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/guild/GuildExtraPortsFakes.h"

namespace {

using uitest::UiTest;

// A mode message with its text arguments read while the call runs.
struct Sent {
  // A mode message's text is copied out of its pointer argument. An expulsion fills target instead
  // of carrying a pointer, and a message of another kind leaves target at its default.
  int message;
  std::string text;
  ui::GuildExpelTarget target;
  // Lets a test compare a whole list of calls with EXPECT_EQ, so number, order and content of the
  // calls are checked together.
  bool operator==(const Sent& o) const {
    return message == o.message && text == o.text && target.guildId == o.target.guildId &&
           target.accountId == o.target.accountId && target.charId == o.target.charId;
  }
};

// Stands in for the game data the guild and clan windows ask for. A test sets the public fields
// and the overrides answer from them at call time, so a field changed after SetUp still takes
// effect.
class FakeGuildData : public ui::FakeGuildExtraData {
 public:
  CClanInfoMgr* Clan() override { return &clan; }
  std::vector<std::vector<std::string>> GuildTips() override { return tips; }
  // Looks before indexing, because operator[] on the map would insert an empty entry for an
  // unknown castle. A castle without an entry has the empty name.
  std::string CastleName(int32_t castleId) override { return castles.count(castleId) ? castles[castleId] : ""; }
  // The two prices differ by a factor of ten and depend on the castle: castle 3 costs 300 normally
  // and 3000 in a siege. The move box test looks for both numbers.
  int32_t CastleMoveCost(int32_t castleId, bool siege) override { return castleId * (siege ? 1000 : 100); }
  bool OnSiegeMap() override { return siege; }
  // An expulsion arrives through this call and not as a mode message. It is stored under the expel
  // message's number so that both routes end in one list and can be checked alike.
  void ExpelMember(const ui::GuildExpelTarget& target, const std::string& reason) override {
    if (sink) sink->push_back({static_cast<int>(GameModeMsg::ExpelFromGuild), reason, target});
  }
  // Not owned. While it is null, expulsions are dropped; SetUp points it at the fixture's list.
  std::vector<Sent>* sink = nullptr;
  CClanInfoMgr clan;
  std::vector<std::vector<std::string>> tips;
  std::map<int32_t, std::string> castles;
  bool siege = false;
};

constexpr int kLeave = static_cast<int>(GameModeMsg::LeaveGuild);
constexpr int kExpel = static_cast<int>(GameModeMsg::ExpelFromGuild);
constexpr int kMake = static_cast<int>(GameModeMsg::MakeGuild);
constexpr int kBreak = static_cast<int>(GameModeMsg::BreakGuild);

// Opens the real windows against the fake data and gathers what they ask of the game in one list.
// The usual course of a test is to open a window, send it a command, call Settle, then compare
// Take and Open.
class GuildPagesTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    data.sink = &sent;
    // The windows are registered by id with a pointer to the shared fake, so this has to come
    // before the first MakeWindow of a test.
    RegisterGuildReasonWindows(m.Registry(), &data);
    RegisterGuildHelperWindows(m.Registry(), &data);
    RegisterClanWindow(m.Registry(), &data);
    h.Mode().forward = [this](int message, intptr_t a, intptr_t b, intptr_t, intptr_t) -> intptr_t {
      auto text = [](intptr_t p) { return p ? std::string(reinterpret_cast<const char*>(p)) : std::string(); };
      (void)b;
      // The first argument is a text pointer for these three messages alone. Others may carry a
      // plain number there, such as castle id 3 for a move, and reading that as a string would
      // follow a bad address.
      const bool textual = message == kLeave || message == kMake || message == kBreak;
      sent.push_back({message, textual ? text(a) : std::string(), {}});
      return 0;
    };
  }
  // Swapping empties the list, so each check sees what was sent since the previous Take and
  // nothing older.
  std::vector<Sent> Take() {
    std::vector<Sent> out;
    out.swap(sent);
    return out;
  }
  // A window queued for deletion may still be found here, so tests call Settle before they expect
  // it to be gone.
  bool Open(int id) { return m.GetWindow(id) != nullptr; }
  // Ends the frame: windows queued for deletion go.
  void Settle() { h.Frame(); }

  FakeGuildData data;
  std::vector<Sent> sent;
};


}  // namespace

// ---- the reason dialogs ----

TEST_F(GuildPagesTest, ReasonDialogsHandTheReasonToTheGameModeAndClose) {
  const ui::GuildExpelTarget member{9, 3, 4};
  // For both dialogs 179 hands over the reason and closes, and 180 closes without sending. Another
  // command, here 272 or 196, does neither. The leave dialog sends a mode message with no target,
  // while the expel dialog names the member.
  const struct {
    int id;
    int button;
    std::vector<Sent> sent;
    bool stays;
  } cases[] = {
      {WindowId::GuildLeaveReasonDesc, 179, {{kLeave, "bye", {}}}, false},
      {WindowId::GuildLeaveReasonDesc, 180, {}, false},
      {WindowId::GuildLeaveReasonDesc, 272, {}, true},
      {WindowId::GuildBanReasonDesc, 179, {{kExpel, "bye", member}}, false},
      {WindowId::GuildBanReasonDesc, 180, {}, false},
      {WindowId::GuildBanReasonDesc, 196, {}, true},
  };
  for (const auto& c : cases) {
    // One cast serves both ids: the expel dialog is also a UIGuildLeaveReasonDescWnd.
    auto* dialog = dynamic_cast<UIGuildLeaveReasonDescWnd*>(m.MakeWindow(c.id));
    ASSERT_NE(dialog, nullptr) << c.id;
    // The expel dialog has to be told whom it is about before its button is pressed. The record
    // travels as a raw address, so it must be alive during the call.
    if (c.id == WindowId::GuildBanReasonDesc)
      dialog->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&member));
    ASSERT_NE(dialog->ReasonEdit(), nullptr);
    dialog->ReasonEdit()->SetText("bye");
    dialog->SendMsg(nullptr, WindowMsg::Command, c.button);
    Settle();
    EXPECT_EQ(Take(), c.sent) << c.id << " " << c.button;
    EXPECT_EQ(Open(c.id), c.stays) << c.id << " " << c.button;
    // Needed for the cases that leave the dialog open: MakeWindow hands back a window that is
    // already open, and the next case would start with the old one.
    m.DeleteWindow(c.id);
    Settle();
  }
}

TEST_F(GuildPagesTest, ReasonDialogsAskTheirQuestionAndTakeThirtyNineCharacters) {
  // Pairs each dialog's id with the number of the message it shows as its question.
  for (const auto& [id, prompt] : {std::pair{WindowId::GuildLeaveReasonDesc, 523}, {WindowId::GuildBanReasonDesc, 524}}) {
    auto* dialog = dynamic_cast<UIGuildLeaveReasonDescWnd*>(m.MakeWindow(id));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWidth(), 280);
    EXPECT_EQ(dialog->GetHeight(), 80);
    EXPECT_EQ(dialog->Prompt()->Text(), dialog->MsgText(prompt));
    // Fifty characters go in and the edit keeps the first 39, so the limit holds for text set by
    // code too.
    dialog->ReasonEdit()->SetText(std::string(50, 'r'));
    EXPECT_EQ(std::string(dialog->ReasonEdit()->GetText()).size(), 39u);
    // The frame's default command presses OK.
    dialog->SendMsg(nullptr, WindowMsg::DefaultCommand);
    Settle();
    // One entry is expected for either dialog, since the leave message and the expulsion land in
    // the same list.
    ASSERT_EQ(Take().size(), 1u);
    EXPECT_FALSE(Open(id));
  }
}

TEST_F(GuildPagesTest, TheExpelDialogOpenedAgainNamesTheNewMember) {
  const ui::GuildExpelTarget first{9, 3, 4}, second{9, 7, 8};
  UIWindow* dialog = m.MakeWindow(WindowId::GuildBanReasonDesc);
  ASSERT_NE(dialog, nullptr);
  dialog->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&first));
  // Asking for an id that is already open returns the same window, so the second SetupRecord has
  // to replace the first member. Otherwise the command below would expel the wrong one.
  UIWindow* again = m.MakeWindow(WindowId::GuildBanReasonDesc);
  EXPECT_EQ(again, dialog);
  again->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&second));
  again->SendMsg(nullptr, WindowMsg::Command, 179);
  // The reason was never filled in: an empty reason is still sent.
  EXPECT_EQ(Take(), (std::vector<Sent>{{kExpel, "", second}}));
}

// ---- the guild helper group ----

TEST_F(GuildPagesTest, TheHelperTogglesTheCreationWindowAtItsRightSideAndTheTips) {
  // Two tips of two lines and one line give the viewer 2 + 1 = 3 rows, with no blank row between
  // the tips.
  data.tips = {{"first line", "second line"}, {"another tip"}};
  UIWindow* helper = m.MakeWindow(WindowId::GuildHelper);
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetWidth(), 200);
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kCreate);
  UIWindow* create = m.GetWindow(WindowId::CreateGuild);
  ASSERT_NE(create, nullptr);
  // The helper is 200 wide and the creation window stands 2 to its right, hence 202.
  EXPECT_EQ(create->GetX(), helper->GetX() + 202);
  EXPECT_EQ(create->GetY(), helper->GetY());
  // The same command a second time closes the window again; the help command toggles the tips in
  // the same way.
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kCreate);
  Settle();
  EXPECT_FALSE(Open(WindowId::CreateGuild));

  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kHelp);
  auto* tips = dynamic_cast<UIGuildTipWnd*>(m.GetWindow(WindowId::GuildTip));
  ASSERT_NE(tips, nullptr);
  ASSERT_NE(tips->Viewer(), nullptr);
  EXPECT_EQ(tips->Viewer()->RowCount(), 3);
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kHelp);
  Settle();
  EXPECT_FALSE(Open(WindowId::GuildTip));

  // OK closes the whole group.
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kHelp);
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kCreate);
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kOk);
  Settle();
  for (int id : {WindowId::GuildHelper, WindowId::CreateGuild, WindowId::GuildTip}) EXPECT_FALSE(Open(id)) << id;
}

TEST_F(GuildPagesTest, DraggingTheHelperByItsTitleDragsTheCreationWindowHalfTransparent) {
  UIWindow* helper = m.MakeWindow(WindowId::GuildHelper);
  ASSERT_NE(helper, nullptr);
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kCreate);
  UIWindow* create = m.GetWindow(WindowId::CreateGuild);
  ASSERT_NE(create, nullptr);
  // The starting place is kept because the pointer positions below are relative to it, and because
  // the end of the test checks that the helper has left it.
  const int x0 = helper->GetX(), y0 = helper->GetY();
  // A press below the title bar does not drag.
  h.MoveTo(x0 + 100, y0 + 40);
  h.PressLeft();
  h.Frame();
  // 40 below the top is outside the title bar, so the press leaves the creation window opaque at
  // 255.
  EXPECT_EQ(create->GetTargetAlpha(), 255u);
  h.ReleaseLeft();
  h.Frame();

  h.MoveTo(x0 + 100, y0 + 8);
  h.PressLeft();
  h.Frame();
  // The press on the title alone makes the creation window translucent, before the pointer has
  // moved.
  EXPECT_EQ(create->GetTargetAlpha(), UIGuildHelperWnd::kDragAlpha);
  h.MoveTo(x0 + 130, y0 + 58);
  h.Frame();
  h.Frame();
  // The distance moved is left open. What must hold is that the helper moved and that the creation
  // window kept its 2 pixel gap and its height beside it.
  EXPECT_NE(helper->GetX(), x0);
  EXPECT_EQ(create->GetX(), helper->GetX() + helper->GetWidth() + 2);
  EXPECT_EQ(create->GetY(), helper->GetY());
  h.ReleaseLeft();
  h.Frame();
  // Letting go ends the drag and restores full opacity.
  EXPECT_EQ(create->GetTargetAlpha(), 255u);
}

TEST_F(GuildPagesTest, TheCreationWindowChecksTheNameBeforeItAsks) {
  // The same class serves two ids. CreateGuild sends kMake and stays open, while CreateGuild2
  // sends kBreak with the typed name and closes. Both refuse an empty name with message 2080 and a
  // name holding an opening or closing ITEML tag with 2812; a refusal sends nothing and keeps the
  // window open.
  const struct {
    int id;
    const char* name;
    std::vector<Sent> sent;
    int refusal;  // the chat line's message, 0 for none
    bool stays;
  } cases[] = {
      {WindowId::CreateGuild, "Knights", {{kMake, "Knights", {}}}, 0, true},
      {WindowId::CreateGuild2, "Knights", {{kBreak, "Knights", {}}}, 0, false},
      {WindowId::CreateGuild, "", {}, 2080, true},
      {WindowId::CreateGuild2, "", {}, 2080, true},
      {WindowId::CreateGuild, "a<ITEML>x", {}, 2812, true},
      {WindowId::CreateGuild2, "a</ITEML>", {}, 2812, true},
  };
  for (const auto& c : cases) {
    auto* window = dynamic_cast<UICreateGuildWnd*>(m.MakeWindow(c.id));
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_EQ(window->GetMode(), c.id == WindowId::CreateGuild2 ? 1 : 0);
    window->NameEdit()->SetText(c.name);
    // Counted before the command, so that a refusal shows as exactly one new chat line and a
    // success as none.
    const size_t lines = m.RecentChatLines().size();
    window->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kOk);
    EXPECT_EQ(Take(), c.sent) << c.name;
    if (c.refusal) {
      ASSERT_EQ(m.RecentChatLines().size(), lines + 1) << c.name;
      EXPECT_EQ(m.RecentChatLines().back().text, window->MsgText(c.refusal));
      EXPECT_EQ(m.RecentChatLines().back().colour, 255u);
    } else {
      EXPECT_EQ(m.RecentChatLines().size(), lines);
    }
    // From here on a window that closed itself is deleted and its pointer is dead. That is why
    // Cancel below is sent just for the cases that stay.
    Settle();
    EXPECT_EQ(Open(c.id), c.stays) << c.name;
    // Cancel closes the window of its own id.
    if (c.stays) window->SendMsg(nullptr, WindowMsg::Command, UICreateGuildWnd::kCancel);
    Settle();
    EXPECT_FALSE(Open(c.id));
  }
}

TEST_F(GuildPagesTest, TheNameTakesTwentyThreeCharacters) {
  auto* window = dynamic_cast<UICreateGuildWnd*>(m.MakeWindow(WindowId::CreateGuild));
  ASSERT_NE(window, nullptr);
  // Of the 30 characters 23 are kept, and the message carries the shortened name.
  window->NameEdit()->SetText(std::string(30, 'n'));
  window->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kOk);
  EXPECT_EQ(Take(), (std::vector<Sent>{{kMake, std::string(23, 'n'), {}}}));
}

// ---- the clan window ----

TEST_F(GuildPagesTest, TheClanWindowShowsTheRecordAtClanLevelOne) {
  // The record is filled before the window is made, because opening it already reads the record
  // and changes it.
  data.clan.inClan = 1;
  data.clan.clanId = 3;
  data.clan.name = "Sword";
  data.clan.masterName = "Ann";
  data.clan.clanLevel = 5;
  data.clan.memberCount = 42;
  data.clan.territory = "unknown_map.gat";
  // One ally more than the window lists: A4 is missing from the expected lines. Relations of kind
  // 0 are listed from y 157 in steps of 16, and kind 1 starts its own list at 231.
  for (const char* ally : {"A1", "A2", "A3", "A4"}) data.clan.relations.push_back({0, ally});
  data.clan.relations.push_back({1, "H1"});
  auto* clan = dynamic_cast<UIClanInfoManageWnd*>(m.MakeWindow(WindowId::ClanInfoManage));
  ASSERT_NE(clan, nullptr);
  // The level 5 set above is overwritten in the record itself, not merely shown differently.
  EXPECT_EQ(data.clan.clanLevel, 1);  // a player in a clan is shown level 1
  auto text = [clan](int msg, const std::string& value) { return std::string(clan->MsgText(msg)) + " : " + value; };
  const std::vector<UIClanInfoManageWnd::Line> expected = {
      {8, 49, text(2357, "Sword")},
      {8, 65, text(2356, "1")},
      {8, 81, text(2362, "Ann")},
      {8, 97, text(2363, "")},
      {138, 97, "   42"},
      {8, 113, text(2364, h.State().GetMapDisplayName("unknown_map.rsw"))},
      {200, 65, clan->MsgText(2358)},
      {200, 139, clan->MsgText(2359)},
      {200, 213, clan->MsgText(2360)},
      {204, 157, "A1"},
      {204, 173, "A2"},
      {204, 189, "A3"},
      {204, 231, "H1"},
  };
  EXPECT_EQ(clan->Lines(), expected);
  // The emblem of the clan's number is missing: the first clan's stands in.
  EXPECT_EQ(clan->EmblemName(), "유저인터페이스\\clan_system\\clan_emblem01.bmp");
  // IllustrationName returns the picture's name and writes its x position through the pointer.
  int x = 0;
  EXPECT_EQ(clan->IllustrationName(&x), "유저인터페이스\\illust\\펫_포포링.bmp");
  EXPECT_EQ(x, 8);
  h.Frame();  // draws without a fault
}

TEST_F(GuildPagesTest, WithoutAClanTheWindowShowsTheEmptyRecordAndNoEmblem) {
  // The clan record is left as constructed here, so the window has to cope with a player who is in
  // no clan.
  auto* clan = dynamic_cast<UIClanInfoManageWnd*>(m.MakeWindow(WindowId::ClanInfoManage));
  ASSERT_NE(clan, nullptr);
  EXPECT_EQ(clan->EmblemName(), "");
  int x = 0;
  clan->IllustrationName(&x);
  // Without a clan the illustration stands at 50; with one it stands at 8.
  EXPECT_EQ(x, 50);
  EXPECT_EQ(clan->Lines()[1].text, std::string(clan->MsgText(2356)) + " : 0");
  // An emblem that exists is taken by its number, the illustration too.
  for (const char* name : {"clan_emblem04.bmp", "clan_illust04.bmp"})
    h.Resources().bitmaps[std::string("유저인터페이스\\clan_system\\") + name] =
        std::make_shared<uiharness::SyntheticBitmap>(4, 4, [](int, int) { return 0xFF00FF00u; });
  data.clan.inClan = 1;
  data.clan.clanId = 4;
  // The window was opened before the record changed, so it is told to refresh before the names are
  // read.
  clan->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_EQ(clan->EmblemName(), "유저인터페이스\\clan_system\\clan_emblem04.bmp");
  EXPECT_EQ(clan->IllustrationName(&x), "유저인터페이스\\clan_system\\clan_illust04.bmp");
  EXPECT_EQ(x, 8);
}

TEST_F(GuildPagesTest, TheManagedMapIsNamedByItsWorldFile) {
  // The first ".gat" becomes ".rsw" and a later one stays, as "a.gat.gat" shows. The name must be
  // longer than the extension itself, and a name without it comes back unchanged.
  const struct {
    const char* file;
    const char* shown;
  } cases[] = {
      {"prontera.gat", "prontera.rsw"},
      {"a.gat.gat", "a.rsw.gat"},
      {".gat", ".gat"},  // four characters: left alone
      {"izlude", "izlude"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UIClanInfoManageWnd::ManagedMapFile(c.file), c.shown) << c.file;
}

TEST_F(GuildPagesTest, TheClanWindowReopensWhereItWasClosed) {
  // The window's place is kept in the layout record of this name, which outlives the window.
  LayoutRecord* record = m.GetLayoutRecord("CLANWNDINFO");
  record->SetRect(5000, 5000, 400, 317);  // off the screen: the default stands in
  UIWindow* clan = m.MakeWindow(WindowId::ClanInfoManage);
  ASSERT_NE(clan, nullptr);
  EXPECT_EQ(clan->GetX(), 0);
  EXPECT_EQ(clan->GetY(), 34);
  // Closing has to store this position; the window made afterwards is expected at 120, 90 and not
  // at the default 0, 34.
  clan->Move(120, 90);
  clan->SendMsg(nullptr, WindowMsg::Command, UIClanInfoManageWnd::kClose);
  Settle();
  EXPECT_FALSE(Open(WindowId::ClanInfoManage));
  clan = m.MakeWindow(WindowId::ClanInfoManage);
  ASSERT_NE(clan, nullptr);
  EXPECT_EQ(clan->GetX(), 120);
  EXPECT_EQ(clan->GetY(), 90);
}

// ---- the castle list of the information page ----

namespace {

// Puts the castle list, its menu and the move box on a plain probe window in place of the
// information page. Right clicks go through the real pointer input, and ModeCalls then tells what
// the game was asked.
class GuildCastleTest : public GuildPagesTest {
 protected:
  void SetUp() override {
    GuildPagesTest::SetUp();
    data.castles = {{1, "North"}, {3, "South"}, {4, "West"}};
    page = Top("page", 0, 147, 400, 317);
    // The parts are not a window and receive nothing by themselves, so the page that hosts them
    // has to pass its messages on.
    page->onMessage = [this](uiharness::ProbeWindow& w, WindowMsg message, intptr_t a1, intptr_t a2) -> intptr_t {
      parts.OnMessage(w, message, a1, a2);
      return 0;
    };
    parts.Create(*page, 60, &data);
    // Castle 2 has no name: it is no row, and the rows after it keep their castles.
    parts.Update({1, 2, 3, 4}, &data);
  }
  // A right-click on the list at a point of the list.
  void RightClick(int x, int y) {
    // The list's position is relative to the page, so both offsets are added to reach the screen
    // point.
    h.MoveTo(page->GetX() + parts.list->GetX() + x, page->GetY() + parts.list->GetY() + y);
    h.PressRight();
    // Press and release each get a frame of their own, so that they are handled as two separate
    // inputs.
    h.Frame();
    h.ReleaseRight();
    h.Frame();
  }
  std::vector<std::pair<int, intptr_t>> ModeCalls() {
    std::vector<std::pair<int, intptr_t>> out;
    for (const auto& message : h.Mode().messages) out.push_back({message.message, message.a});
    h.Mode().messages.clear();
    // The forward hook has noted the same messages in sent, so both lists are emptied together.
    sent.clear();
    return out;
  }
  // Finds the box by its type among the open windows and returns null when there is none. Look it
  // up again after each Settle, as a closed box is deleted.
  UIAgitMessageBox* OpenBox() {
    for (UIWindow* w : m.Windows())
      if (auto* box = dynamic_cast<UIAgitMessageBox*>(w)) return box;
    return nullptr;
  }
  uiharness::ProbeWindow* page = nullptr;
  ui::guild::GuildCastleParts parts;
};

constexpr int kMove = static_cast<int>(GameModeMsg::MoveToCastle);
constexpr int kValues = static_cast<int>(GameModeMsg::RequestCastleInfo);

}  // namespace

TEST_F(GuildCastleTest, EachRowKeepsItsCastleWhenUnnamedCastlesAreLeftOut) {
  EXPECT_EQ(parts.list->Rows(), (std::vector<std::string>{"North", "South", "West"}));
  // Rows are 13 high: y 15 falls in row 15 / 13 = 1, which is castle 3 and not 2, because the
  // unnamed castle has no row. y 60 would be row 4, below the three rows, so no menu opens and its
  // castle is 0.
  const struct {
    int y;
    int32_t castle;  // 0: no menu
  } cases[] = {{2, 1}, {15, 3}, {28, 4}, {60, 0}};
  for (const auto& c : cases) {
    RightClick(10, c.y);
    EXPECT_EQ(parts.menu->IsShown(), c.castle != 0) << c.y;
    EXPECT_EQ(parts.menu->CastleId(), c.castle) << c.y;
    if (c.castle) {
      // Just right of the list, at the top of the clicked row plus 2.
      EXPECT_EQ(parts.menu->GetX(), parts.list->GetX() + UIListBoxAgit::kWidth - 3);
      // Subtracting the remainder gives the row's top: for y 28 that is 28 - 2 = 26, and the menu
      // stands at 28.
      EXPECT_EQ(parts.menu->GetY(), parts.list->GetY() + c.y - c.y % 13 + 2);
      parts.menu->SendMsg(nullptr, WindowMsg::MenuCommand, UIListBoxAgitMenu::kValues);
      EXPECT_EQ(ModeCalls(), (std::vector<std::pair<int, intptr_t>>{{kValues, c.castle}})) << c.y;
    }
  }
}

TEST_F(GuildCastleTest, MovingAsksFirstAndOnlyOkSends) {
  RightClick(10, 15);  // South, castle 3
  // Cancel comes first and must send nothing. The list is not clicked again for the second round,
  // so the menu has to remember castle 3 after a cancelled move.
  for (int button : {UIAgitMessageBox::kCancel, UIAgitMessageBox::kOk}) {
    parts.menu->SendMsg(nullptr, WindowMsg::MenuCommand, UIListBoxAgitMenu::kMove);
    UIAgitMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CastleId(), 3);
    EXPECT_EQ(box->GetWidth(), 310);
    EXPECT_NE(box->Text().find("South"), std::string::npos);
    // The box names both prices for castle 3: 3 * 100 = 300 and 3 * 1000 = 3000.
    EXPECT_NE(box->Text().find("300"), std::string::npos);
    EXPECT_NE(box->Text().find("3000"), std::string::npos);
    box->SendMsg(nullptr, WindowMsg::Command, button);
    Settle();
    const auto expected = button == UIAgitMessageBox::kOk ? std::vector<std::pair<int, intptr_t>>{{kMove, 3}}
                                                          : std::vector<std::pair<int, intptr_t>>{};
    EXPECT_EQ(ModeCalls(), expected);
    EXPECT_EQ(OpenBox(), nullptr);
  }
}

TEST_F(GuildCastleTest, OnASiegeMapTheMoveIsRefusedButTheValuesAreAsked) {
  // Set after the parts were created: the check is made when the move is chosen, not when the list
  // is built.
  data.siege = true;
  RightClick(10, 2);
  parts.menu->SendMsg(nullptr, WindowMsg::MenuCommand, UIListBoxAgitMenu::kMove);
  ASSERT_FALSE(m.RecentChatLines().empty());
  EXPECT_EQ(m.RecentChatLines().back().text, page->MsgText(3633));
  EXPECT_EQ(m.RecentChatLines().back().colour, 255u);
  EXPECT_EQ(OpenBox(), nullptr);
  parts.menu->SendMsg(nullptr, WindowMsg::MenuCommand, UIListBoxAgitMenu::kValues);
  // The single entry also proves that the refused move sent nothing.
  EXPECT_EQ(ModeCalls(), (std::vector<std::pair<int, intptr_t>>{{kValues, 1}}));
}

TEST_F(GuildCastleTest, TheMenuHighlightsTheRowUnderThePointer) {
  RightClick(10, 2);
  // The points lie on both sides of each border: y 0 to 15 is the first row, 16 to 34 the second,
  // and above or below them the result is -1. The y is relative to the menu.
  const struct {
    int y;
    int row;
  } cases[] = {{0, 0}, {15, 0}, {16, 1}, {34, 1}, {35, -1}, {-1, -1}};
  for (const auto& c : cases) {
    parts.menu->OnMouseHover(10, c.y);
    EXPECT_EQ(parts.menu->Hovered(), c.row) << c.y;
  }
  // A left click on the list closes the menu.
  h.MoveTo(page->GetX() + parts.list->GetX() + 5, page->GetY() + parts.list->GetY() + 2);
  h.PressLeft();
  h.Frame();
  h.ReleaseLeft();
  h.Frame();
  EXPECT_FALSE(parts.menu->IsShown());
  // Closing also forgets the castle, which tells a closed menu from one that is merely hidden with
  // a castle still chosen.
  EXPECT_EQ(parts.menu->CastleId(), 0);
}
