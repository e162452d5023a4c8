// The manager's messages: chat and system lines reach the chat window,
// whisper windows open staggered and take incoming whispers, the whisper-name
// list; and the behaviour flags and small services around them.
#include <gtest/gtest.h>

#include "TagFixtures.h"
#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/ime/UIImeWnds.h"

namespace uitest {
namespace {

using uiharness::HarnessChatWindow;
using uiharness::HarnessWhisperWindow;

// Drives the window manager through its numbered messages and checks what arrives at the harness
// windows, which record it in logs, name lists and titles. Chat() makes the window with id 1, so a
// test that skips it runs without a chat window; several tests use that to see what the manager
// does alone. Whisper tests go either through the OpenWhisper message or through RouteWhisper,
// which consults the saved options first. Playback state, options, sounds and message texts come
// from the harness, and a test sets them before the call they should influence.
class MessagesTest : public UiTest {
 protected:
  // Registration has to come before any MakeWindow call, because Chat() casts the window made for
  // id 1 to the harness type and yields null for any other.
  void SetUp() override { uiharness::RegisterHarnessWindows(m); }
  HarnessChatWindow* Chat() { return dynamic_cast<HarnessChatWindow*>(m.MakeWindow(1)); }
};

// Each log entry reads as message number, text, colour in hex. A ChatLine sent with colour 0, or
// with none, arrives as FFFFFF, while ChatText passes its 0 through as 000000.
TEST_F(MessagesTest, ChatLinesReachTheChatWindow) {
  EXPECT_EQ(m.SendMsg(WindowMgrMsg::ChatLine, "lost"), 0);  // no chat window: the line does not reach one
  // Made only after the first line was sent; "lost" is absent from the expected log, so earlier
  // lines are not replayed into a new chat window.
  HarnessChatWindow* chat = Chat();
  ASSERT_NE(chat, nullptr);
  m.SendMsg(WindowMgrMsg::ChatLine, "hello", 0);
  m.SendMsg(WindowMgrMsg::ChatLine, "notice", 0x00FFFF);
  m.SendMsg(WindowMgrMsg::SecondChatLine, "second kind", 0x0000FF);
  // The filter matches exact spellings: "No Msg" and "NO MSG" vanish, yet the lower-case "no msg"
  // below is shown.
  m.SendMsg(WindowMgrMsg::ChatLine, "No Msg");
  m.SendMsg(WindowMgrMsg::ChatLine, "NO MSG");
  m.SendMsg(WindowMgrMsg::ChatLine, "no msg");
  m.SendMsg(WindowMgrMsg::ChatText, "text");
  EXPECT_EQ(chat->log, (std::vector<std::string>{"37 hello FFFFFF", "37 notice 00FFFF", "115 second kind 0000FF",
                                                 "37 no msg FFFFFF", "15 text 000000"}));
}

// The manager keeps the last lines shown, with or without a chat window; the
// filtered ones and those of a playback without chat are not kept.
TEST_F(MessagesTest, RecentChatLinesAreKeptUpToTheirLimit) {
  m.SendMsg(WindowMgrMsg::ChatLine, "before the window", 0x00FF00);
  m.SendMsg(WindowMgrMsg::ChatLine, "No Msg");
  ASSERT_EQ(m.RecentChatLines().size(), 1u);
  EXPECT_EQ(m.RecentChatLines().back().text, "before the window");
  EXPECT_EQ(m.RecentChatLines().back().colour, 0x00FF00u);
  ASSERT_NE(Chat(), nullptr);
  // One line is already kept, so this loop sends the list one past its limit. The oldest, "before
  // the window", falls out and "0" becomes the front.
  for (size_t i = 0; i < UIWindowMgr::kRecentChatLines; ++i) m.SendMsg(WindowMgrMsg::SecondChatLine, std::to_string(i).c_str());
  ASSERT_EQ(m.RecentChatLines().size(), UIWindowMgr::kRecentChatLines);
  EXPECT_EQ(m.RecentChatLines().front().text, "0");
  EXPECT_EQ(m.RecentChatLines().back().colour, 0xFFFFFFu);
  // The playback option for chat is not set here, so the next line must leave the list's back
  // unchanged: still the loop's last number, the limit minus 1.
  h.Replay().playing = true;
  m.SendMsg(WindowMgrMsg::ChatLine, "during playback");
  EXPECT_EQ(m.RecentChatLines().back().text, std::to_string(UIWindowMgr::kRecentChatLines - 1));
}

TEST_F(MessagesTest, DuringPlaybackWithoutTheChatOptionLinesAreDropped) {
  HarnessChatWindow* chat = Chat();
  ASSERT_NE(chat, nullptr);
  chat->SetShow(false);
  h.Replay().playing = true;
  m.SendMsg(WindowMgrMsg::ChatLine, "dropped");
  // The chat window does receive this message, logged as "16 0", but stays hidden; only the line
  // before it is dropped entirely.
  m.SendMsg(WindowMgrMsg::RaiseChat);
  EXPECT_FALSE(chat->IsShown());
  EXPECT_EQ(chat->log, (std::vector<std::string>{"16 0"}));
  // Entry 6 of the playback options lets chat through: the same two messages now show the window
  // and deliver the line.
  h.Replay().options[6] = 1;
  m.SendMsg(WindowMgrMsg::RaiseChat);
  EXPECT_TRUE(chat->IsShown());
  m.SendMsg(WindowMgrMsg::ChatLine, "kept");
  EXPECT_EQ(chat->log.back(), "37 kept FFFFFF");
}

TEST_F(MessagesTest, ShowingTheChatMakesItWhenMissing) {
  m.chatShown = 0;
  m.SendMsg(WindowMgrMsg::RaiseChat);
  HarnessChatWindow* chat = dynamic_cast<HarnessChatWindow*>(m.GetWindow(1));
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(m.chatShown, 1);
  EXPECT_EQ(chat->log, (std::vector<std::string>{"16 0"}));
  // The back of the window list is the topmost place, so the newly made chat is also raised.
  EXPECT_EQ(m.Windows().back(), chat);
}

// Each new window is shifted by 17 pixels times the number already open: from 300, 200 the second
// lands at x 317 and the third at 334, 234. Opening a name again answers 0 and makes no window.
TEST_F(MessagesTest, WhisperWindowsOpenStaggeredAndOnceAName) {
  m.whisperPlace = {300, 200, 280, 120};
  HarnessChatWindow* chat = Chat();
  EXPECT_EQ(m.SendMsg(WindowMgrMsg::OpenWhisper, "Ann"), 1);
  // The first extra argument becomes the label in parentheses in the title, the second is handed
  // to the window separately.
  EXPECT_EQ(m.SendMsg(WindowMgrMsg::OpenWhisper, "Bo", reinterpret_cast<intptr_t>("Friend"), reinterpret_cast<intptr_t>("C-1")), 1);
  EXPECT_EQ(m.SendMsg(WindowMgrMsg::OpenWhisper, "Cy"), 1);
  EXPECT_EQ(m.SendMsg(WindowMgrMsg::OpenWhisper, "Ann"), 0);
  auto* third = dynamic_cast<HarnessWhisperWindow*>(m.FindWhisperWnd("Cy"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetX(), 334);
  EXPECT_EQ(third->GetY(), 234);
  EXPECT_EQ(third->GetId(), 67);
  auto* second = dynamic_cast<HarnessWhisperWindow*>(m.FindWhisperWnd("Bo"));
  EXPECT_EQ(second->title, "Bo  (Friend)  *^_^*");
  EXPECT_EQ(second->second, "C-1");
  EXPECT_EQ(second->GetX(), 317);
  EXPECT_EQ(chat->names, (std::vector<std::string>{"Ann", "Bo", "Cy"}));
  // A place that would leave the screen falls back to (step, step).
  m.whisperPlace = {500, 400, 280, 120};
  // Three windows are open, so the step is 3 * 17 = 51. The right edge would be 500 + 51 + 280 =
  // 831, and both coordinates fall back together, not just x.
  m.SendMsg(WindowMgrMsg::OpenWhisper, "Di");
  UIWindow* fourth = m.FindWhisperWnd("Di");
  EXPECT_EQ(fourth->GetX(), 51);
  EXPECT_EQ(fourth->GetY(), 51);
  // Message 154 goes to every whisper window; a closed one leaves the map.
  m.SendMsg(WindowMgrMsg::WhisperNotice, "all");
  // Four windows were opened, so three remain in the count.
  m.RemoveWhisperWnd("Ann");
  EXPECT_EQ(m.WhisperCount(), 3u);
}

TEST_F(MessagesTest, IncomingWhispersReachOnlyAnOpenWindowWithTheOptionsOff) {
  CClientState& state = h.State();
  state.Options().saved.isShowWhisperWnd = 0;
  state.Options().saved.isShowWhisperWnd_Friend = 0;
  EXPECT_EQ(m.RouteWhisper("Stranger", "hi", 0xFFFFFF, 7), 0);
  EXPECT_EQ(m.WhisperCount(), 0u);
  m.SendMsg(WindowMgrMsg::OpenWhisper, "Stranger");
  // Covers the whisper window in the list first; without it the whisper window would already be
  // last and the check for raising would prove nothing.
  Top("above", 0, 0, 10, 10);
  EXPECT_EQ(m.RouteWhisper("Stranger", "hi", 0xFFFFFF, 7), 1);
  auto* window = dynamic_cast<HarnessWhisperWindow*>(m.FindWhisperWnd("Stranger"));
  EXPECT_EQ(window->lines, (std::vector<std::string>{"hi"}));
  EXPECT_EQ(m.Windows().back(), window);  // raised
  EXPECT_TRUE(h.Sound().waves.empty());
}

TEST_F(MessagesTest, AnIncomingWhisperOpensAWindowWithTheOptionOn) {
  CClientState& state = h.State();
  state.Options().saved.isShowWhisperWnd = 1;
  state.Options().saved.isPlayWhisperOpenSound = 1;
  EXPECT_EQ(m.RouteWhisper("Stranger", "hello", 0xFFFFFF, 7), 1);
  EXPECT_NE(m.FindWhisperWnd("Stranger"), nullptr);
  EXPECT_EQ(h.Sound().waves, (std::vector<std::string>{"버튼소리.wav"}));
  // Once this file exists it replaces the default sound. It is set after the first whisper so that
  // both choices are heard.
  h.Resources().existing = {"..\\..\\BGM\\Msg_NewMsg.wav"};
  m.RouteWhisper("Other", "hello", 0xFFFFFF, 8);
  EXPECT_EQ(h.Sound().waves.back(), "..\\..\\BGM\\Msg_NewMsg.wav");
  state.Options().saved.isShowWhisperWnd = 0;
  state.Options().saved.isPlayWhisperOpenSound = 0;
}

TEST_F(MessagesTest, ALookAlikeOfAFriendOrGuildMemberIsPointedOutBeforeItsWindowOpens) {
  CClientState& state = h.State();
  state.Options().saved.isShowWhisperWnd = 1;
  state.Options().saved.isShowWhisperWnd_Friend = 1;
  state.Party().friends.push_back(MemberInfo{});
  state.Party().friends.back().charName = "Mallory";
  // Supplies the label (102) and the warning texts that the expected title and log lines below are
  // compared with.
  ScopedMessages messages(h.State().MsgStrings(), {{102, "friend"}, {917, "looks like a friend"}, {919, "looks like a guild member"}});
  HarnessChatWindow* chat = Chat();
  ASSERT_NE(chat, nullptr);
  const std::string warning = "37 looks like a friend 00FFFF";
  // Differs from "Mallory" in the last letter only. The warning does not block the whisper: its
  // window still opens.
  m.RouteWhisper("Mallorz", "hi", 0xFFFFFF, 7);   // looks like the friend
  m.RouteWhisper("Stranger", "hi", 0xFFFFFF, 8);  // looks like nobody
  m.RouteWhisper("Mallory", "hi", 0xFFFFFF, 9);   // the friend: a label, no warning
  EXPECT_EQ(chat->log, (std::vector<std::string>{warning}));
  auto* friendWindow = dynamic_cast<HarnessWhisperWindow*>(m.FindWhisperWnd("Mallory"));
  ASSERT_NE(friendWindow, nullptr);
  EXPECT_EQ(friendWindow->title, "Mallory  (friend)  *^_^*");
  EXPECT_NE(m.FindWhisperWnd("Mallorz"), nullptr);
  state.Party().friends.clear();
  state.Options().saved.isShowWhisperWnd = 0;
  state.Options().saved.isShowWhisperWnd_Friend = 0;
}

TEST_F(MessagesTest, WhisperNameList) {
  HarnessChatWindow* chat = Chat();
  // The first name moves the position from the start to 1; adding the same name again leaves the
  // list at one entry.
  m.AddChatListText("a");
  EXPECT_EQ(chat->namePos, 1);
  m.AddChatListText("a");
  EXPECT_EQ(chat->names.size(), 1u);
  chat->namePos = 0;
  m.AddChatListText("b");
  EXPECT_EQ(chat->namePos, 0);  // below the new count minus 1: kept
  chat->log.clear();
  // Selecting an unlisted name appends it, puts the position on its index, 2, and tells the chat
  // window. A null name sends nothing.
  m.SelectChatListText("c");
  EXPECT_EQ(chat->names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(chat->namePos, 2);
  EXPECT_EQ(chat->log, (std::vector<std::string>{"39 from list 2"}));
  m.SelectChatListText(nullptr);
  EXPECT_EQ(chat->log.size(), 1u);
}

TEST_F(MessagesTest, OtherTargetsAndTheCandidateWindow) {
  std::vector<std::string> got;
  // Reads the first argument as a C string, so it suits only messages carrying text. The candidate
  // window's handler compares the address instead, since its argument is a page block.
  auto capture = [&](ProbeWindow& w, WindowMsg message, intptr_t a1, intptr_t a2) -> intptr_t {
    got.push_back(w.Name() + " " + std::to_string(MsgNumber(message)) + " " + reinterpret_cast<const char*>(a1) + " " +
                  std::to_string(a2));
    return 0;
  };
  Open(7)->onMessage = capture;
  Open(28)->onMessage = capture;
  // The candidate window gets the page block the message carries, as its message 65.
  ui::CandidateMsg page;
  Open(51)->onMessage = [&](ProbeWindow& w, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    got.push_back(w.Name() + " " + std::to_string(MsgNumber(message)) +
                  (a1 == reinterpret_cast<intptr_t>(&page) ? " the page" : " something else"));
    return 0;
  };
  m.SendMsg(WindowMgrMsg::LoadingProgress, "loading");
  // The colour is logged in decimal: 0x123456 is 1193046.
  m.SendMsg(WindowMgrMsg::ChatRoomLine, "room", 0x123456);
  m.SendMsg(WindowMgrMsg::CandidateText, nullptr, reinterpret_cast<intptr_t>(&page));
  EXPECT_EQ(got, (std::vector<std::string>{"w7 17 loading 0", "w28 37 room 1193046", "w51 65 the page"}));
  m.SendMsg(WindowMgrMsg::CloseCandidates);
  EXPECT_EQ(m.GetWindow(51), nullptr);
  EXPECT_EQ(m.SendMsg(static_cast<WindowMgrMsg>(99), "nothing"), 0);
}

TEST_F(MessagesTest, BehaviourFlagsAndSubChatWindows) {
  EXPECT_EQ(m.GetBehaviorFlag(3, 99999), 1);
  EXPECT_EQ(m.GetBehaviorFlag(3, 22), 1);
  // Playback turns off flags 99999 and 22 of group 3 but not flag 8. The answer depends on both
  // numbers: 351 is on in group 7 and off in group 8.
  h.Replay().playing = true;
  EXPECT_EQ(m.GetBehaviorFlag(3, 99999), 0);
  EXPECT_EQ(m.GetBehaviorFlag(3, 22), 0);
  EXPECT_EQ(m.GetBehaviorFlag(3, 8), 1);
  EXPECT_EQ(m.GetBehaviorFlag(5, 36), 1);
  EXPECT_EQ(m.GetBehaviorFlag(6, 203), 1);
  EXPECT_EQ(m.GetBehaviorFlag(7, 351), 1);
  EXPECT_EQ(m.GetBehaviorFlag(8, 351), 0);
  EXPECT_EQ(m.GetBehaviorFlag(7, -1), 0);
  // Resizing the screen also places the chat again: 600 - 98 - 10 gives 492.
  m.SetScreenSize(800, 600);
  EXPECT_EQ(m.chatY, 600 - 98 - 10);
}

TEST_F(MessagesTest, RefreshPassRunsOncePerFrame) {
  struct Refreshing : ProbeWindow {
    using ProbeWindow::ProbeWindow;
    // Always asks for a refresh, so the count is limited by the manager alone and not by the
    // window.
    bool WantsRefresh() override { return true; }
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
  };
  auto* w = new Refreshing("r", &log);
  m.Adopt(w);
  w->Create(10, 10);
  m.AddWindow(w);
  m.RefreshCharacterWnds();
  m.RefreshCharacterWnds();
  EXPECT_EQ(w->refreshes, 1);
  // A new frame allows the next pass; without it the third call would be ignored like the second.
  h.Frame();
  m.RefreshCharacterWnds();
  EXPECT_EQ(w->refreshes, 2);
}

}  // namespace
}  // namespace uitest

