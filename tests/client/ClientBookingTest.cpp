// Party booking in the composed client: the list window's search sends
// 0x0804 (once per changed filter), the result fills its rows and the "more"
// row asks for the next page from the last index; the registration form
// sends 0x0802 with the checked jobs, the server's acceptance opens the own
// advertisement's window with those jobs (and the job list window shows
// them), its cancel sends 0x0806 and the answer closes it; new advertisements
// sound the alarm by the last search and join the rows or wait for the last
// page; the help text carries the charset tag while several charsets are shown;
// the own advertisement's window comes back on the next map, but not for the
// next character after the character server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "3dlib/text/DC.h"
#include "client/Client.h"
#include "mode/login/LoginMode.h"
#include "mode/login/LoginValues.h"
#include "script/LuaBridge.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "ui/booking/UISeekPartyListWnd.h"
#include "ui/booking/UISeekPartyWnds.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/gameoptions/UIGameOptionWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A 48-byte record of region byte 1 (the scripts' region 2), map 0.
void PutRecord(Bytes& p, uint32_t index, const std::string& name, int16_t level) {
  for (int i = 0; i < 4; ++i) p.push_back(uint8_t(index >> (8 * i)));
  for (size_t i = 0; i < 24; ++i) p.push_back(i < name.size() ? uint8_t(name[i]) : 0);
  for (uint8_t b : {0x00, 0xF1, 0x53, 0x65}) p.push_back(b);
  p.push_back(uint8_t(level)), p.push_back(uint8_t(level >> 8));
  p.push_back(0), p.push_back(1);
  for (int job : {5, 11, -1, -1, -1, -1}) p.push_back(uint8_t(job)), p.push_back(uint8_t(job >> 8));
}

Bytes SearchResult(bool more, const std::vector<uint32_t>& indexes) {
  Bytes p = {0x05, 0x08, 0, 0, uint8_t(more ? 1 : 0)};
  for (uint32_t index : indexes) PutRecord(p, index, "Ann" + std::to_string(index), 40);
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}

class ClientBookingTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    client.State().m_jobEffects.levelLimits[0] = 99;
    if (!client.State().m_luaBridge) {
      client.State().m_luaBridge =
          std::make_unique<script::CLuaBridge>(nullptr, &client.State().Services().Scripts());
      client.State().m_luaBridge->Open();
    }
    std::string error;
    ASSERT_TRUE(client.State().m_luaBridge->RunChunk(R"(
      local regions = { "All", "Rune", "Schwarz" }
      local maps = { {}, { "prontera", "geffen" }, { "juno" } }
      function queryRegionInfo(r) return r, regions[r] end
      function queryMapInfo(r, m)
        local list = maps[r]
        if list == nil or list[m] == nil then return 0, 0, nil, 0, 0, 0 end
        return r, m, list[m], 1, 2, 3
      end)",
                                                     "booking", &error))
        << error;
    client.State().Booking().LoadMapList(state::BookingScriptsOf(client.State().m_luaBridge.get()));
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(mode_, nullptr);
    ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server_));
  }
  UIWindowMgr& Windows() { return client.WindowManager(); }
  // The window manager's frame: deleted windows go.
  void Frame() { Windows().ProcessInput(client.GetShell().modeContext.mouse); }

  std::unique_ptr<CMode> mode_;
  testsupport::FakeServer server_;
};

}  // namespace

TEST_F(ClientBookingTest, SearchResultsAndTheMoreRow) {
  ASSERT_EQ(client.State().Booking().regionNames, (std::vector<std::string>{"Rune", "Schwarz"}));
  auto* list = dynamic_cast<UISeekPartyListWnd*>(Windows().MakeWindow(WindowId::SeekPartyList));
  ASSERT_NE(list, nullptr);
  list->LevelEdit()->SetText("30");
  list->RegionBox()->SetCurSel(1);
  list->SendMsg(list->RegionBox(), WindowMsg::ChooseListRow, 1);    // Rune: its first map
  list->SendMsg(list->JobGroupBox(), WindowMsg::ChooseListRow, 3);  // second jobs, the first of them
  list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kFind);
  // struct.pack('<HhHhIH', 0x0804, 30, 0x0100, 11, 0, 10)
  ASSERT_TRUE(server_.Expect(testsupport::HexBytes("04 08 1E 00 00 01 0B 00 00 00 00 00 0A 00"))) << server_.LastError();
  EXPECT_NE(list->Title().find(" Level: 30 Map: Rune prontera"), std::string::npos) << list->Title();
  // The same filters again send nothing (the next request is the only one).
  list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kFind);

  Deliver(SearchResult(true, {7, 9, 12}));
  const state::PartyBookingList& booking = client.State().Booking();
  ASSERT_EQ(booking.rows.size(), 4u);
  EXPECT_EQ(booking.rows.at(7).map, "Rune prontera");
  EXPECT_EQ(booking.rows.at(13).more, 1);
  // The fourth row is the "more" row: choosing it asks for the page after 12.
  list->OnLBtnDown(100, 120 + 3 * 40 + 5);
  ASSERT_EQ(list->Selected(), 3);
  list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kWhisper);
  // struct.pack('<HhHhIH', 0x0804, 30, 0x0100, 11, 12, 10)
  ASSERT_TRUE(server_.Expect(testsupport::HexBytes("04 08 1E 00 00 01 0B 00 0C 00 00 00 0A 00"))) << server_.LastError();
  EXPECT_EQ(booking.rows.count(13), 0u);
  // The last page: nothing more, the scroll bar takes over past five rows.
  Deliver(SearchResult(false, {20, 21, 22}));
  EXPECT_EQ(booking.rows.size(), 6u);
  EXPECT_EQ(booking.hasMore, 0);
  // Five of the six rows shown: the fifth keeps its white box 39 high, only
  // the list's last entry has one of 38.
  list->OnDraw();
  ASSERT_NE(list->GetSurface(), nullptr);
  {
    const CDCBitmap& surface = *list->GetSurface();
    const uint32_t* pixels = surface.GetPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[size_t(125 + 4 * 40 + 38) * surface.GetWidth() + 25] & 0xFFFFFF, 0xFFFFFFu);
  }
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollDown), 1);
  EXPECT_EQ(list->TopRow(), 1);
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollUp), -1);
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollUp), 0);
  // The direct chat whispers the selected advertiser while its row is shown;
  // a selection scrolled above the first shown row is not acted on.
  list->OnLBtnDown(100, 120 + 5);
  ASSERT_EQ(list->Selected(), 0);
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollDown), 1);
  list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kWhisper);
  EXPECT_EQ(Windows().FindWhisperWnd("Ann7"), nullptr);
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollUp), -1);
  list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kWhisper);
  EXPECT_NE(Windows().FindWhisperWnd("Ann7"), nullptr);
  // A click outside the rows selects nothing; a removed advertisement leaves.
  list->OnLBtnDown(5, 150);
  EXPECT_EQ(list->Selected(), -1);
  Deliver({0x0B, 0x08, 20, 0, 0, 0});
  EXPECT_EQ(booking.rows.count(20), 0u);
  // OK keeps the alarm box in the list and closes the window.
  list->AlarmBox()->SetCheck(1);
  list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kOk);
  EXPECT_EQ(booking.alarmOn, 1);
}

TEST_F(ClientBookingTest, RegistrationAcceptedAndCancelled) {
  auto* list = dynamic_cast<UISeekPartyListWnd*>(Windows().MakeWindow(WindowId::SeekPartyList));
  ASSERT_NE(list, nullptr);
  list->SendMsg(nullptr, WindowMsg::LinkClicked, UISeekPartyListWnd::kRecruit);
  auto* form = dynamic_cast<UISeekPartyMBWnd*>(Windows().GetWindow(WindowId::SeekPartyMessageBox));
  ASSERT_NE(form, nullptr);
  form->LevelEdit()->SetText("40");
  form->SendMsg(form->RegionBox(), WindowMsg::ChooseListRow, 1);  // Schwarz
  // Six checked jobs over three groups are sent (a seventh is refused with a
  // modal box, which the checks of the job collection cover). Only the shown
  // group's boxes take a tick; ticks stay when another group shows.
  const struct {
    int group;
    std::vector<int16_t> jobs;
  } ticks[] = {{0, {1, 2}}, {1, {5, 6}}, {2, {11, 12}}};
  for (const auto& t : ticks) {
    form->SendMsg(form->JobGroupBox(), WindowMsg::ChooseListRow, t.group);
    for (int16_t job : t.jobs) {
      ASSERT_NE(form->JobBox(job), nullptr) << job;
      form->JobBox(job)->SetCheck(1);
    }
  }
  form->SendMsg(nullptr, WindowMsg::Command, UISeekPartyMBWnd::kOk);
  // struct.pack('<HhH6h', 0x0802, 40, 0x0200, 1, 2, 5, 6, 11, 12)
  ASSERT_TRUE(server_.Expect(testsupport::HexBytes("02 08 28 00 00 02 01 00 02 00 05 00 06 00 0B 00 0C 00")))
      << server_.LastError();
  EXPECT_EQ(client.State().Booking().registeredLevel, 40);

  clock_.Advance(5000);
  Deliver({0x03, 0x08, 0x00, 0x00});
  Frame();
  auto* own = dynamic_cast<UISeekPartyWnd*>(Windows().GetWindow(WindowId::SeekParty));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(Windows().GetWindow(WindowId::SeekPartyMessageBox), nullptr);
  EXPECT_NE(own->Title().find(" - 40~55"), std::string::npos) << own->Title();
  EXPECT_EQ(own->ElapsedText(), "00:00:00");
  clock_.Advance(1001);
  own->OnProcess();
  EXPECT_EQ(own->ElapsedText(), "00:00:01");
  const auto& jobs = client.State().Booking().ownJobs;
  ASSERT_EQ(jobs.size(), 6u);
  EXPECT_EQ(jobs.begin()->first, 1);
  // While the own advertisement is up the form stays shut.
  list->SendMsg(nullptr, WindowMsg::LinkClicked, UISeekPartyListWnd::kRecruit);
  EXPECT_EQ(Windows().GetWindow(WindowId::SeekPartyMessageBox), nullptr);
  // The rewrite button shows the advertised jobs.
  own->SendMsg(nullptr, WindowMsg::Command, UISeekPartyWnd::kRewrite);
  auto* jobList = dynamic_cast<UIJobListWnd*>(Windows().GetWindow(WindowId::JobList));
  ASSERT_NE(jobList, nullptr);
  // Its boxes are checked as the list says; what the player leaves checked
  // goes back into the list and out as 0x0808.
  EXPECT_EQ(jobList->JobBoxes()[0]->GetState(), 1);
  EXPECT_EQ(jobList->JobBoxes()[5]->GetState(), 1);
  // Pressed again while the list is open, the rewrite button shows the
  // advertised jobs afresh: an untick not yet sent is undone.
  jobList->JobBoxes()[0]->SetCheckQuiet(0);
  own->SendMsg(nullptr, WindowMsg::Command, UISeekPartyWnd::kRewrite);
  ASSERT_EQ(Windows().GetWindow(WindowId::JobList), jobList);
  EXPECT_EQ(jobList->JobBoxes()[0]->GetState(), 1);
  jobList->JobBoxes()[0]->SetCheckQuiet(0);
  jobList->SendMsg(nullptr, WindowMsg::Command, 179);
  // struct.pack('<H6h', 0x0808, -1, 2, 5, 6, 11, 12)
  ASSERT_TRUE(server_.Expect(testsupport::HexBytes("08 08 FF FF 02 00 05 00 06 00 0B 00 0C 00")))
      << server_.LastError();
  EXPECT_EQ(jobs.at(1), 0);
  EXPECT_EQ(jobs.at(2), 1);

  // Cancelling sends 0x0806; the window stays until the answer, and a failed
  // cancellation keeps it.
  own->SendMsg(nullptr, WindowMsg::Command, UISeekPartyWnd::kCancel);
  ASSERT_TRUE(server_.Expect(testsupport::HexBytes("06 08"))) << server_.LastError();
  Frame();
  ASSERT_NE(Windows().GetWindow(WindowId::SeekParty), nullptr);
  {
    // The failure's message box is modal: with no mode running it is
    // answered at once instead of waiting for the player.
    CModeRunner& modes = client.GetShell().modes;
    CMode* running = std::exchange(modes.currentMode, nullptr);
    Deliver({0x07, 0x08, 0x02, 0x00});
    modes.currentMode = running;
  }
  Frame();
  ASSERT_NE(Windows().GetWindow(WindowId::SeekParty), nullptr);
  Deliver({0x07, 0x08, 0x00, 0x00});
  Frame();
  EXPECT_EQ(Windows().GetWindow(WindowId::SeekParty), nullptr);
}

// A new advertisement (0x0809) with the list window closed sounds the alarm
// (message 1753 in yellow) when the alarm is on and the advertisement fits
// the last search (its level from the searched level to 15 above it); until
// the first search result every advertisement fits. With the window open it
// waits among the held-back rows while the server has more pages, else it
// joins the rows; a jobs notice (0x080A) renames the row's jobs.
TEST_F(ClientBookingTest, NewAdvertisementsSoundTheAlarmAndJoinTheRows) {
  roottest::LoadMessageTexts(client, {{1753, "advertisement added"}, {1629, "Swordman"}, {1635, "Knight"},
                                      {1712, "Attack"}});
  state::PartyBookingList& booking = client.State().Booking();
  uint32_t index = 100;
  auto advertise = [&](int16_t level) {
    Bytes p = {0x09, 0x08};
    PutRecord(p, index++, "Bo", level);
    Deliver(p);
  };
  auto alarms = [&](size_t mark) {
    int n = 0;
    const auto& lines = Windows().RecentChatLines();
    for (size_t i = mark; i < lines.size(); ++i)
      n += lines[i].text == "advertisement added" && lines[i].colour == 0xFFFF00;
    return n;
  };
  struct Case {
    const char* what;
    bool alarm;
    int searched;  // the level searched before, -1 for no search
    int16_t level;
    int alarms;
  };
  const Case cases[] = {
      {"alarm off", false, -1, 40, 0},
      {"no search result yet", true, -1, 40, 1},
      {"below the searched level", true, 50, 40, 0},
      {"within 15 above it", true, 50, 65, 1},
      {"past that", true, 50, 66, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.searched >= 0) {
      auto* list = dynamic_cast<UISeekPartyListWnd*>(Windows().MakeWindow(WindowId::SeekPartyList));
      ASSERT_NE(list, nullptr);
      list->LevelEdit()->SetText(std::to_string(c.searched));
      list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kFind);
      (void)server_.ReadAvailable();
      list->AlarmBox()->SetCheckQuiet(c.alarm ? 1 : 0);
      list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kOk);
      Frame();
      ASSERT_EQ(Windows().GetWindow(WindowId::SeekPartyList), nullptr);
      Deliver(SearchResult(false, {}));  // the window is shut: it only counts as searched
    } else {
      booking.alarmOn = c.alarm ? 1 : 0;
    }
    const size_t mark = Windows().RecentChatLines().size();
    advertise(c.level);
    EXPECT_EQ(alarms(mark), c.alarms);
    EXPECT_TRUE(booking.rows.empty());
  }

  auto* list = dynamic_cast<UISeekPartyListWnd*>(Windows().MakeWindow(WindowId::SeekPartyList));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(booking.hasMore, 1);
  size_t mark = Windows().RecentChatLines().size();
  const uint32_t held = index;
  advertise(40);
  EXPECT_EQ(booking.pending.count(held), 1u);
  EXPECT_EQ(booking.rows.count(held), 0u);
  EXPECT_EQ(alarms(mark), 1) << "the window's alarm box starts from the kept alarm";
  // The last page moves the held-back row in; later ones join at once.
  Deliver(SearchResult(false, {30}));
  EXPECT_EQ(booking.hasMore, 0);
  EXPECT_EQ(booking.rows.count(held), 1u);
  EXPECT_TRUE(booking.pending.empty());
  const uint32_t joined = index;
  list->AlarmBox()->SetCheckQuiet(0);
  mark = Windows().RecentChatLines().size();
  advertise(40);
  ASSERT_EQ(booking.rows.count(joined), 1u);
  EXPECT_EQ(booking.rows.at(joined).jobs, "Swordman,Knight");
  EXPECT_EQ(alarms(mark), 0);
  Bytes jobs = {0x0A, 0x08};
  for (int i = 0; i < 4; ++i) jobs.push_back(uint8_t(joined >> (8 * i)));
  for (int job : {1, -1, -1, -1, -1, -1}) jobs.push_back(uint8_t(job)), jobs.push_back(uint8_t(job >> 8));
  Deliver(jobs);
  EXPECT_EQ(booking.rows.at(joined).jobs, "Attack");
}

// With several charsets shown the help text carries the language's charset tag.
TEST_F(ClientBookingTest, TheHelpTextCarriesTheCharsetTag) {
  std::string error;
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk("function GetPartyBookingHelp(n) return 'Recruit with /booking' end",
                                                   "help", &error))
      << error;
  for (bool multi : {false, true}) {
    client.ClientInfo().multiCharset = multi;
    Windows().DeleteWindow(WindowId::PartyBookingHelp);
    Frame();
    auto* help = dynamic_cast<UIPartyBookingHelpWnd*>(Windows().MakeWindow(WindowId::PartyBookingHelp));
    ASSERT_NE(help, nullptr);
    ASSERT_GT(help->Viewer()->RowCount(), 0);
    const std::string& first = help->Viewer()->RowText(0);
    EXPECT_EQ(first.rfind('|', 0) == 0, multi) << first;
    EXPECT_NE(first.find("Recruit"), std::string::npos) << first;
  }
}

// The own advertisement's window comes back on the next map while it is open,
// but not after the player went back through the character server: the next
// character starts without it.
TEST_F(ClientBookingTest, TheOwnAdvertisementComesBackOnTheNextMapButNotAfterTheCharacterServer) {
  Shell& shell = client.GetShell();
  auto leaveMap = [&] {
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    mode_->OnExit();
    mode_.reset();
  };
  const struct {
    const char* what;
    std::function<void()> leave;
    bool reopened;
  } cases[] = {
      {"through the character server",
       [&] {
         leaveMap();
         testsupport::FakeServer characters;
         ASSERT_TRUE(characters.IsListening()) << characters.LastError();
         ModeFactory factory = shell.modes.SetModeFactory(nullptr);
         std::unique_ptr<CMode> mode = factory(0, shell.modeContext);
         shell.modes.SetModeFactory(std::move(factory));
         auto* login = dynamic_cast<CLoginMode*>(mode.get());
         ASSERT_NE(login, nullptr);
         login->OnInit("login.rsw");
         ServerAddress address;
         address.SetAddress("127.0.0.1");
         address.port = characters.Port();
         client.Login().charServer = address;
         login->OnChangeSubMode(5);
         ASSERT_TRUE(characters.Accept()) << characters.LastError();
         login->OnExit();
       },
       false},
      {"a plain map change",
       [&] {
         Bytes move = {0x91, 0x00};
         const std::string map = "field.gat";
         for (size_t i = 0; i < 16; ++i) move.push_back(i < map.size() ? uint8_t(map[i]) : 0);
         for (uint8_t b : {10, 0, 12, 0}) move.push_back(b);
         Deliver(move);
         ASSERT_EQ(shell.modes.nextModeType, 1);
         leaveMap();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver({0x03, 0x08, 0x00, 0x00});  // the registration is accepted
    ASSERT_NE(Windows().GetWindow(WindowId::SeekParty), nullptr);
    c.leave();
    if (HasFatalFailure()) return;
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(mode_, nullptr);
    EXPECT_EQ(Windows().GetWindow(WindowId::SeekParty) != nullptr, c.reopened);
  }
}
