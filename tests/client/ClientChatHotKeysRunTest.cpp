// The window hot keys while the chat line has the focus, in the whole client
// on the sample world against the local server: a person types a line, then
// an Alt window key (the desktop giving the letter as text too, as some do);
// the window opens, the letter is not typed, and the line that Enter sends is
// the typed one alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LocalServerRun.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;

// The texts of the chat lines the client sent (0x00F3), in order.
std::vector<std::string> SentChatLines(const std::string& record) {
  std::ifstream in(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("map 00F3 ", 0) != 0) continue;
    const std::string hex = line.substr(9);
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    if (bytes.size() < 4) continue;
    lines.push_back(bytes.substr(4, bytes.find('\0', 4) == std::string::npos ? std::string::npos
                                                                               : bytes.find('\0', 4) - 4));
  }
  return lines;
}

// The Alt keys of the default hot-key table's interface keys and the window
// each opens. Alt+V switches the basic information window between its sizes
// and Alt+P opens the party settings only in a party: they open none here,
// and type nothing either.
constexpr int kNoWindow = -1;
struct AltWindowKey {
  char letter;
  int window;
};
constexpr AltWindowKey kAltWindowKeys[] = {
    {'V', kNoWindow},
    {'Q', WindowId::Equipment},
    {'S', WindowId::NewSkillList},
    {'U', WindowId::RenewQuest},
    {'H', WindowId::MessengerGroup},
    {'Z', WindowId::MessengerGroup},
    {'C', WindowId::ChatRoomMake},
    {'E', WindowId::Item},
    {'G', WindowId::Guild},
    {'L', WindowId::EmotionList},
    {'M', WindowId::Emotion},
    {'Y', WindowId::CommandList},
    {'J', WindowId::PetInfo},
    {'I', WindowId::FriendOption},
    {'P', kNoWindow},
    {'N', WindowId::Navigation},
    {'A', WindowId::Status},
};

TEST(ClientChatHotKeysRunTest, AltWindowKeysOpenTheirWindowsAndTypeNothing) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const std::string record = dir.Join("record.txt");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT, {"--record", record});
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  std::string note;
  // What each key did: the windows it opened, the chat line after it and
  // the lines the client sent after it.
  struct Seen {
    std::vector<int> opened;
    std::string lineAfter;
    std::vector<std::string> sent;
  };
  std::vector<Seen> seen(std::size(kAltWindowKeys));

  std::thread personThread([&] {
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    if (const char* failed = person.LogInToTheMap()) return done(failed);
    UIWindowMgr& windows = client.WindowManager();
    auto chat = [&] { return dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat)); };
    if (!person.WaitFor([&] { return chat() != nullptr && person.Game() && person.Game()->World(); }))
      return done("no chat window");
    person.Frames(20);
    auto openWindows = [&] {
      return person.OnMain([&] {
        std::vector<int> open;
        for (int id = 0; id < 1000; ++id)
          if (windows.GetWindow(id)) open.push_back(id);
        return open;
      }).value_or(std::vector<int>{});
    };
    for (size_t i = 0; i < std::size(kAltWindowKeys); ++i) {
      const AltWindowKey& key = kAltWindowKeys[i];
      Seen& s = seen[i];
      // The chat line has the focus, a line typed in it.
      if (!person.OnMain([&] { return windows.chatInput == 1; }).value_or(false)) person.Press(platform::VK_RETURN);
      person.OnMain([&] {
        windows.SetFocusEdit(chat()->ChatEdit());
        return 0;
      });
      const std::string line = std::to_string(40 + i);
      person.Type(line);
      const std::vector<int> before = openWindows();
      const size_t sentBefore = SentChatLines(record).size();
      // Alt, the letter (with its text, as some desktops give it), released.
      const platform::Window& main = *person.MainWindow();
      platform::PushScriptedKey(main, platform::VK_MENU, true);
      person.Frames(2);
      platform::PushScriptedKey(main, uint32_t(key.letter), true);
      platform::PushScriptedText(main, std::string(1, char(key.letter - 'A' + 'a')));
      person.Frames(2);
      platform::PushScriptedKey(main, uint32_t(key.letter), false);
      platform::PushScriptedKey(main, platform::VK_MENU, false);
      if (key.window == kNoWindow)
        person.Frames(10);
      else
        person.WaitFor([&] { return windows.GetWindow(key.window) != nullptr; }, 3s);
      for (int id : openWindows())
        if (std::find(before.begin(), before.end(), id) == before.end()) s.opened.push_back(id);
      // The opened windows closed again, the line sent from the chat line.
      person.OnMain([&] {
        for (int id : s.opened) windows.DeleteWindow(id);
        return 0;
      });
      person.Frames(4);
      s.lineAfter = person.OnMain([&] {
        UINewChatWnd* wnd = chat();
        if (!wnd || !wnd->ChatEdit()) return std::string("(no chat line)");
        windows.SetFocusEdit(wnd->ChatEdit());
        return std::string(wnd->ChatEdit()->GetText());
      }).value_or("(no answer)");
      person.Press(platform::VK_RETURN);
      const auto deadline = std::chrono::steady_clock::now() + 5s;
      while (SentChatLines(record).size() == sentBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
      person.Frames(4);
      const std::vector<std::string> sent = SentChatLines(record);
      s.sent.assign(sent.begin() + std::ptrdiff_t(sentBefore), sent.end());
    }
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(note, "");
  for (size_t i = 0; i < std::size(kAltWindowKeys); ++i) {
    const Seen& s = seen[i];
    const std::string line = std::to_string(40 + i);
    SCOPED_TRACE(std::string("Alt+") + kAltWindowKeys[i].letter);
    if (kAltWindowKeys[i].window == kNoWindow)
      EXPECT_TRUE(s.opened.empty()) << testing::PrintToString(s.opened);
    else
      EXPECT_NE(std::find(s.opened.begin(), s.opened.end(), kAltWindowKeys[i].window), s.opened.end())
          << "opened: " << testing::PrintToString(s.opened);
    EXPECT_EQ(s.lineAfter, line);
    EXPECT_EQ(s.sent, std::vector<std::string>{"Aster : " + line});
  }
}

}  // namespace
