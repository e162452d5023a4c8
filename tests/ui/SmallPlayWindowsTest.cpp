// Small windows over play: the illustration window (78) with a picture found
// under "Illust" or else "cardbmp" and sized to it, its close button and
// plain style; the camera overlay (289); the note window (333) with its
// wrapped text and scroll box; the new-mail and roulette icons (262, 268);
// the mileage panel (267); the warp list (308) and the translucent menu
// (291); the account-limited sale tool (340).
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "harness/SceneWindows.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/notice/UIAccountLimitedToolWnd.h"
#include "ui/notice/UIIconWnds.h"
#include "ui/notice/UIIllustWnd.h"
#include "ui/notice/UIMileageWnd.h"
#include "ui/notice/UINoteWnd.h"
#include "ui/notice/UINoticeWnds.h"
#include "ui/notice/UIViewCameraInfoWnd.h"
#include "ui/notice/UIWarpWnds.h"
#include "ui/controls/UIListBox.h"
#include "fakes/ui/notice/UIMileageWndFakes.h"

namespace uitest {
namespace {

// Each picture is planted in one folder only, npc.bmp under Illust and card.bmp under cardbmp, so
// the size a window takes tells which folder answered. The sizes all differ for the same reason.
class IllustrationWindowTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterNoticeWindows(m.Registry());
    auto picture = [](int w, int h) {
      return std::make_shared<uiharness::SyntheticBitmap>(w, h, [](int, int) { return 0xFF806040u; });
    };
    h.Resources().bitmaps["유저인터페이스\\Illust\\npc.bmp"] = picture(120, 200);
    h.Resources().bitmaps["유저인터페이스\\cardbmp\\card.bmp"] = picture(300, 400);
    h.Resources().bitmaps["유저인터페이스\\basic_interface\\titlebar_left.bmp"] = picture(12, 17);
  }
  UIIllustWnd* Open() { return dynamic_cast<UIIllustWnd*>(m.MakeWindow(WindowId::Illustration)); }
  // The name travels as a pointer inside an integer, so it must stay alive through the call. The
  // callers pass string literals, which last for the whole run.
  void Show(UIIllustWnd& w, const char* name) {
    w.SendMsg(nullptr, WindowMsg::ShowPicture, reinterpret_cast<intptr_t>(name));
  }
};

TEST_F(IllustrationWindowTest, PicturesSizeTheWindowFromEitherFolder) {
  UIIllustWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Show(*w, "npc.bmp");
  EXPECT_EQ(w->GetWidth(), 120);
  EXPECT_EQ(w->GetHeight(), 200);
  // A card picture, below a title bar.
  w->SendMsg(nullptr, WindowMsg::SetupRecord, UIIllustWnd::kWithTitle);
  Show(*w, "card.bmp");
  EXPECT_EQ(w->PicturePath(), "유저인터페이스\\cardbmp\\card.bmp");
  EXPECT_EQ(w->GetWidth(), 300);
  // 400 pixels of picture plus 17 for the title bar, which is also the height of the planted
  // titlebar_left.bmp. The width stays the picture's own 300.
  EXPECT_EQ(w->GetHeight(), 417);
  EXPECT_TRUE(w->AcceptsMouse());
  // A name found nowhere keeps the size.
  Show(*w, "missing.bmp");
  EXPECT_EQ(w->GetWidth(), 300);
  h.Frame();
}

TEST_F(IllustrationWindowTest, TheCloseButtonAsksTheGameModeAndThePlainStyleDropsIt) {
  UIIllustWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Show(*w, "npc.bmp");
  // With no style set the window takes no mouse input, while the titled one in the test above
  // does.
  EXPECT_FALSE(w->AcceptsMouse());
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 4);
  EXPECT_TRUE(w->Movable());
  EXPECT_FALSE(w->GetChildren().empty());
  // The command is expected to post a message to the game mode. The same window is used again
  // below, so handling the command must not destroy it.
  w->SendMsg(nullptr, WindowMsg::Command, UIIllustWnd::kClose);
  // Fatal on purpose: back() on an empty list is undefined, so the test has to stop here when
  // nothing was sent.
  ASSERT_FALSE(h.Mode().messages.empty());
  const auto& sent = h.Mode().messages.back();
  EXPECT_EQ(sent.message, static_cast<int>(GameModeMsg::ShowIllustration));
  EXPECT_EQ(sent.b, -1);
  // Plain comes after a style that made the window movable and gave it children, so the checks
  // below prove that both are taken away again and were not just absent from the start.
  w->SendMsg(nullptr, WindowMsg::SetupRecord, UIIllustWnd::kPlain);
  EXPECT_FALSE(w->Movable());
  EXPECT_TRUE(w->GetChildren().empty());
  EXPECT_FALSE(w->AcceptsMouse());
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

class FakeCamera : public ui::CameraReadout {
 public:
  // While not playing it returns false and leaves *out untouched, so a caller may read the camera
  // only after a true result.
  bool CurrentCamera(Camera* out) override {
    if (playing) *out = camera;
    return playing;
  }
  bool playing = false;
  Camera camera;
};

// The camera overlay prints three decimals and lets every click through.
TEST(CameraInfoWindowTest, ThreeLinesWithThreeDecimalsAndClicksPassThrough) {
  // The three values are exact in binary floating point (-45.5, 0.25), so the printed decimals do
  // not depend on rounding.
  EXPECT_EQ(UIViewCameraInfoWnd::Lines({500.0f, -45.5f, 0.25f}),
            (std::vector<std::string>{"range : 500.000", "rotation : -45.500", "latitude : 0.250"}));
  FakeCamera camera;
  // The camera is declared before the window and so is destroyed after it, which keeps it alive
  // for as long as the window exists.
  UIViewCameraInfoWnd window(camera);
  EXPECT_TRUE(window.IsClickThrough());
}

}  // namespace
}  // namespace uitest


namespace uitest {
namespace {

class NoteWindowTest : public UiTest {
 protected:
  void SetUp() override { RegisterNoticeWindows(m.Registry()); }
};

// A wrapped text is as high as its lines; the note window made by the
// factory shows the stall-fee text; a click in the scroll box reaches the
// window shifted by (23, 27).
TEST_F(NoteWindowTest, TheTextIsAsHighAsItsLinesAndClicksReachTheFrame) {
  auto* note = dynamic_cast<UINoteWnd*>(m.MakeWindow(WindowId::Note));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetWidth(), 358);
  EXPECT_EQ(note->GetHeight(), 275);
  ASSERT_NE(note->Scroll(), nullptr);
  const UIStaticTextLF* text = note->Scroll()->TextControl();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), note->MsgText(3221));

  auto* lines = new UIStaticTextLF();
  m.Adopt(lines);
  lines->Create(200, 12);
  lines->SetText("one line");
  // With a line height of 12 one line gives 12 and three give 36. A gap of 4 lies only between
  // lines: 3 * 12 + 2 * 4 = 44, with nothing added below the last.
  EXPECT_EQ(lines->GetHeight(), 12);
  lines->SetText("first\nsecond\nthird");
  EXPECT_EQ(lines->GetHeight(), 36);
  lines->lineGap = 4;
  // The same text is set again because the height is expected to follow a new gap once SetText has
  // run; changing lineGap is a plain field write.
  lines->SetText("first\nsecond\nthird");
  EXPECT_EQ(lines->GetHeight(), 44);

  // A long text scrolls by 12 pixels a notch.
  std::string many;
  // Forty lines at 12 pixels each come to 480, well over the window's 275, so the box has to
  // scroll.
  for (int n = 0; n < 40; ++n) many += "line " + std::to_string(n) + "\n";
  note->Scroll()->SetNoteText(many);
  ASSERT_TRUE(note->Scroll()->VerticalNeeded());
  note->Scroll()->OnWheel(-1);
  EXPECT_EQ(note->Scroll()->ScrollY(), 12);
  note->Scroll()->OnWheel(1);
  EXPECT_EQ(note->Scroll()->ScrollY(), 0);

  note->SendMsg(nullptr, WindowMsg::Command, UINoteWnd::kClose);
  // The window is looked up only after a frame has run. From here on the note pointer must not be
  // used.
  h.Frame();
  EXPECT_EQ(m.GetWindow(WindowId::Note), nullptr);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

class IconWindowTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterNoticeWindows(m.Registry());
    // Probe windows stand in for the real ones, as these tests only ask whether a window exists.
    // The lambda copies the name pointer, since the loop variable is gone by the time a window is
    // made; the literals it points to remain.
    for (const char* name : {"UIQydexInboxWnd", "UIRefiningWnd", "UIRoulletteWnd"})
      m.Registry().RegisterClass(name, [this, name](int) -> UIWindow* { return new ProbeWindow(name, &log); });
  }
  // The result of MakeWindow is used without a null check, so id must be one of the windows
  // registered in SetUp.
  void Click(int id) { m.MakeWindow(id)->SendMsg(nullptr, WindowMsg::Command, 187); }
};

TEST_F(IconWindowTest, TheMailIconTogglesTheInboxUnlessAnItemWorkIsOpen) {
  ASSERT_NE(m.MakeWindow(WindowId::Refining), nullptr);
  Click(WindowId::OpenMailBox);
  EXPECT_EQ(m.GetWindow(WindowId::QydexInbox), nullptr);
  ASSERT_EQ(h.Chat().lines.size(), 1u);
  EXPECT_EQ(h.Chat().lines[0].second, 0x0000FFu);
  m.DeleteWindow(WindowId::Refining);
  // A frame runs after each deletion or closing before anything depends on the window being gone.
  // An opened inbox, by contrast, is expected to be found at once.
  h.Frame();
  Click(WindowId::OpenMailBox);
  EXPECT_NE(m.GetWindow(WindowId::QydexInbox), nullptr);
  Click(WindowId::OpenMailBox);
  h.Frame();
  EXPECT_EQ(m.GetWindow(WindowId::QydexInbox), nullptr);
}

TEST_F(IconWindowTest, TheRouletteIconAsksOnlyWhileTheRouletteIsClosed) {
  Click(WindowId::OpenRoulette);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0x19, 0x0A}));
  ASSERT_NE(m.MakeWindow(WindowId::Roulette), nullptr);
  Click(WindowId::OpenRoulette);
  // The packet list only grows during the test, so a count still at 1 shows that the second click
  // sent nothing.
  EXPECT_EQ(h.Commands().packets.size(), 1u);
}

}  // namespace
}  // namespace uitest


namespace uitest {
namespace {

// The mileage panel: its request bytes, a click refused on map type 20, the
// countdown keeping the leftover milliseconds, the full panel's time.
TEST(MileageWindowTest, RequestBytesAndTimeText) {
  const std::string request = UIMileageWnd::ExchangeRequest();
  ASSERT_EQ(request.size(), 26u);
  // The literal is split after \x0A because the A of the name is a hex digit and would otherwise
  // be read as part of the escape. The length is given explicitly, and 12 + 14 zero bytes make the
  // 26.
  EXPECT_EQ(request.substr(0, 12), std::string("\x16\x0A" "AMBERNOOKS", 12));
  EXPECT_EQ(request.substr(12), std::string(14, '\0'));
  FakeMileageRecordPort record;
  UIMileageWnd panel(record);
  panel.SetCountdown(10, 125);
  // 125 seconds are 2 * 60 + 5. The second call keeps the 125 and changes only the first argument,
  // so that argument alone turns the time into dashes.
  EXPECT_EQ(panel.TimeText(), "02 : 05");
  panel.SetCountdown(300, 125);
  EXPECT_EQ(panel.TimeText(), "-- : --");
}

// Writes the panel's record calls into a client state's mileage record.
class StateMileageRecord : public FakeMileageRecordPort {
 public:
  explicit StateMileageRecord(CClientState& state) : state_(state) {}
  // Only the active slot is cleared; the other values of the notice stay, which the background
  // check in the click test relies on.
  void EndNotice() override { state_.Mileage().notice[state::MileageRecord::kActive] = 0; }
  void SetProgress(int32_t secondsLeft) override { state_.Mileage().SetProgress(secondsLeft); }

 private:
  CClientState& state_;
};

class MileageWindowClickTest : public UiTest {
 protected:
  void SetUp() override { RegisterNoticeWindows(m.Registry(), &record); }
  // Built from the state held by the base fixture, which is constructed before this member.
  StateMileageRecord record{h.State()};
};

TEST_F(MileageWindowClickTest, AClickAsksUnlessTheMapTypeForbidsAndTheCountdownKeepsFractions) {
  auto* panel = dynamic_cast<UIMileageWnd*>(m.MakeWindow(WindowId::Mileage));
  ASSERT_NE(panel, nullptr);
  panel->OnLBtnUp(5, 5);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0].size(), 26u);
  h.State().Map().key = UIMileageWnd::kNoMileageMapType;
  panel->OnLBtnUp(5, 5);
  EXPECT_EQ(h.Commands().packets.size(), 1u);

  panel->SetShow(true);
  panel->SetCountdown(0, 100);
  // 2500 ms take two whole seconds off 100 and leave 500 ms over. The next 500 ms complete a third
  // second, giving 97; if the rest were dropped at each step, it would still read 98.
  h.Clock().Advance(2500);
  panel->OnProcess();
  EXPECT_EQ(panel->Seconds(), 98);
  h.Clock().Advance(500);
  panel->OnProcess();
  EXPECT_EQ(panel->Seconds(), 97);
  EXPECT_EQ(h.State().Mileage().notice[state::MileageRecord::kProgress], 3600 - 97) << "the progress is kept";

  // The service's notice hides the panel and ends the notice kept for the next map.
  h.State().Mileage().notice = {1, 5, 700, 2};
  panel->SendMsg(nullptr, WindowMsg::SetupRecord, 1, 5, 700, 2);
  // This says something only because SetShow(true) was called above.
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FALSE(h.State().Mileage().Active());
  EXPECT_EQ(h.State().Mileage().notice[state::MileageRecord::kBackground], 2);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

class WarpWindowsTest : public UiTest {
 protected:
  void SetUp() override { RegisterNoticeWindows(m.Registry()); }
};

TEST_F(WarpWindowsTest, DestinationsShowByTheirNamesAndTheMenuHoversOnlyItsRows) {
  auto* warp = dynamic_cast<UIShowWarpWnd*>(m.MakeWindow(WindowId::ShowWarp));
  ASSERT_NE(warp, nullptr);
  for (const char* name : {"Random", "cancel", "prt_fild08.gat"})
    warp->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(name));
  const UIListBox* list = warp->List();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->RowCount(), 3);
  EXPECT_EQ(list->RowText(0), warp->MsgText(212));
  EXPECT_EQ(list->RowText(1), warp->MsgText(218));
  // The list gets a .gat name, but the display name is looked up under .rsw. When the table has no
  // entry, the name as received is shown.
  EXPECT_EQ(list->RowText(2), h.State().GetMapDisplayName("prt_fild08.rsw").empty()
                                  ? std::string("prt_fild08.gat")
                                  : h.State().GetMapDisplayName("prt_fild08.rsw"));

  auto* menu = dynamic_cast<UITransMenuWnd*>(m.MakeWindow(WindowId::TransMenu));
  ASSERT_NE(menu, nullptr);
  // Row 2 gets false as its last argument and still counts as an entry. The overlong text added
  // next is refused, so five remain.
  for (int n = 0; n < 5; ++n) menu->AddEntry("Row " + std::to_string(n), 100 + n, n != 2);
  menu->AddEntry("a text longer than twenty-three bytes", 99, true);
  ASSERT_EQ(menu->Entries().size(), 5u);
  // Five rows of 14 plus 10 make 80. Rows start 5 pixels down, so y 4 hits nothing, y 5 is row 0,
  // and y 76 lies past the rows, which end at 5 + 70 = 75.
  EXPECT_EQ(menu->GetHeight(), 5 * (2 + 12) + 10);
  EXPECT_EQ(menu->RowAt(4), -1);
  EXPECT_EQ(menu->RowAt(5), 0);
  EXPECT_EQ(menu->RowAt(5 + 5 * 14 + 1), -1);
  WindowFillRect fill;
  ASSERT_TRUE(menu->GetFillRect(&fill));
  EXPECT_EQ(fill.argb, 0x66000000u);
  EXPECT_EQ(fill.height, menu->GetHeight());
  menu->Move(40, 50);
  // The rectangle is fetched again after the move, as it must follow the window's position.
  ASSERT_TRUE(menu->GetFillRect(&fill));
  EXPECT_EQ(fill.x, 40);
  // The warp list's close command goes into a running replay recording.
  h.Replay().recording = true;
  warp->SendMsg(warp, WindowMsg::Command, UIShowWarpWnd::kClose);
  EXPECT_EQ(h.Replay().events.size(), 1u);
  h.Replay().recording = false;
}

}  // namespace
}  // namespace uitest


namespace uitest {
namespace {

class LimitedToolTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterNoticeWindows(m.Registry());
    tool = dynamic_cast<UIAccountLimitedToolWnd*>(m.MakeWindow(WindowId::AccountLimitedTool));
    // A fatal failure in SetUp keeps the test body from running, so the tests use tool without
    // checking it.
    ASSERT_NE(tool, nullptr);
  }
  void Type(int edit, const std::string& text) { tool->EditAt(edit)->SetText(text); }
  void Press(int id) { tool->SendMsg(nullptr, WindowMsg::Command, id); }
  UIAccountLimitedToolWnd* tool = nullptr;
};

// The log view is grey and takes each line as a plain text of rows of 35
// bytes, drawn without an outline.
TEST_F(LimitedToolTest, TheLogViewIsGreyWithRowsOfThirtyFiveBytes) {
  UITextViewer* log = nullptr;
  for (UIWindow* child : tool->GetChildren())
    if (auto* viewer = dynamic_cast<UITextViewer*>(child)) log = viewer;
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->background, 0xFF969696u);
  tool->SendMsg(nullptr, WindowMsg::Command, UIAccountLimitedToolWnd::kSearch);  // no name: 2512
  ASSERT_FALSE(log->Rows().empty());
  std::string joined;
  for (const std::string& row : log->Rows()) {
    EXPECT_LE(row.size(), 35u) << row;
    joined += row;
  }
  // The joined rows must equal the message exactly, so wrapping may neither drop nor add a byte at
  // a break.
  EXPECT_EQ(joined, tool->MsgText(2512));
  EXPECT_EQ(log->outlinedBlack, 0);
}

TEST_F(LimitedToolTest, LookUpRegisterAndTheirRefusals) {
  using W = UIAccountLimitedToolWnd;
  Press(W::kSearch);  // no name
  ASSERT_EQ(tool->LogLines().size(), 1u);
  EXPECT_EQ(tool->LogLines()[0], tool->MsgText(2512));
  // The name field holds at most 24 bytes.
  Type(W::kName, std::string(50, 'A'));
  EXPECT_EQ(std::string(tool->EditAt(W::kName)->GetText()).size(), 24u);
  Type(W::kName, "Red_Potion");
  Press(W::kSearch);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  const auto& search = h.Commands().packets[0];
  ASSERT_EQ(search.size(), 52u);
  // The ten letters fill bytes 2 to 11, after the two leading bytes; byte 12 is zero and ends the
  // name.
  EXPECT_EQ(std::string(search.begin() + 2, search.begin() + 12), "Red_Potion");
  EXPECT_EQ(search[12], 0);

  // Nothing can be added before the server knows the item.
  EXPECT_FALSE(tool->AddEnabled());
  tool->SendMsg(nullptr, WindowMsg::Answer, 0, 501);
  EXPECT_TRUE(tool->AddEnabled());
  EXPECT_FALSE(tool->Locked());
  EXPECT_EQ(tool->ItemNumber()->Text(), "501");

  const char* fields[] = {"3", "12", "1", "9", "30", "12", "31", "23", "59", "0", "6", "15"};
  // Relies on the twelve edit ids being consecutive from kCount: count 3, start 12, 1, 9, 30, then
  // 12, 31, 23, 59, and 0, 6, 15 for the rental.
  for (int i = 0; i < 12; ++i) Type(W::kCount + i, fields[i]);
  // One field is spoiled at a time and put back before the next, so each refusal has a single
  // cause. Hour 24 is just past the last valid hour, 23.
  Type(W::kStartHour, "24");
  Press(W::kAdd);
  EXPECT_EQ(tool->LogLines().back(), tool->MsgText(2510));
  Type(W::kStartHour, "9");
  Type(W::kRentalDays, "15");
  Press(W::kAdd);
  EXPECT_EQ(tool->LogLines().back(), tool->MsgText(3917));
  // Still only the search packet: neither refused attempt reached the server.
  EXPECT_EQ(h.Commands().packets.size(), 1u);
  Type(W::kRentalDays, "0");
  Press(W::kAdd);
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  const auto& add = h.Commands().packets[1];
  ASSERT_EQ(add.size(), 22u);
  // Reads four bytes, lowest first. Each is widened to unsigned before shifting, since a byte
  // shifted by 24 as a plain int could run into the sign bit.
  auto u32 = [&](size_t at) {
    return uint32_t(add[at]) | uint32_t(add[at + 1]) << 8 | uint32_t(add[at + 2]) << 16 | uint32_t(add[at + 3]) << 24;
  };
  EXPECT_EQ(add[0], 0xAC);
  EXPECT_EQ(add[1], 0x0B);
  EXPECT_EQ(u32(2), 501u);
  EXPECT_EQ(u32(6), 3u);
  std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  std::tm start = today;
  // tm_mon counts from 0, so the typed 12 becomes 11. The year comes from today, and tm_isdst -1
  // lets mktime work out summer time for the start day instead of reusing today's flag.
  start.tm_mon = 11, start.tm_mday = 1, start.tm_hour = 9, start.tm_min = 30, start.tm_sec = 0, start.tm_isdst = -1;
  EXPECT_EQ(u32(10), uint32_t(std::mktime(&start)));
  std::tm rental = today;
  rental.tm_mday = 15, rental.tm_hour = 6, rental.tm_min = 15, rental.tm_sec = 0, rental.tm_isdst = -1;
  EXPECT_EQ(u32(18), uint32_t(std::mktime(&rental)));

  // A failed deletion changes nothing; a done one empties the tool.
  tool->SendMsg(nullptr, WindowMsg::Answer, 2, 1);
  EXPECT_EQ(tool->ItemNumber()->Text(), "501");
  tool->SendMsg(nullptr, WindowMsg::Answer, 2, 0);
  EXPECT_EQ(tool->ItemNumber()->Text(), "");
  // The tool is back where it was before the look-up: no item, adding disabled and the fields
  // locked.
  EXPECT_FALSE(tool->AddEnabled());
  EXPECT_TRUE(tool->Locked());
}

}  // namespace
}  // namespace uitest
