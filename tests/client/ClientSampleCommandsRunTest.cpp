// Every chat command the README offers a newcomer in the sample world, and
// those that open the local server's other windows, said one after the other
// in the whole client against the local server: none may stop play with a
// message box (a file of the sample that cannot be found is reported with
// one, and the window draws blank where its art should be).
#include <gtest/gtest.h>

#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LocalServerRun.h"
#include "platform/MessageBox.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "mode/game/GameMode.h"
#include "ui/chat/UINewChatWnd.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;

// The chat commands the README lists, in its order but for the map change,
// which comes last.
constexpr const char* kReadmeCommands[] = {
    "!trade",  "!search",   "!guest",   "!asks",     "!vend",   "!buystore", "!cellvend", "!cellstore",
    "!merchantlist", "!sold", "!levelup", "!joblevel", "!identify", "!eggs",   "!make",     "!carts",
    "!cast",   "!skills",   "!orbs",    "!whisper",  "!notices", "!cash",    "!orcface", "!helm",
    "!mail",   "!party",    "!norooms", "!buffs",    "!speed",  "!master", "!plainlook", "!weather",
};

// The commands that open the server's windows: the renewed NPC dialog, the
// roulette, the styling shop, refining, attendance, the battleground queue,
// quests, party booking, a book, the guild, the macro checks and reports,
// achievements, the equipment swap, barter, enchanting, reforming,
// navigation, the pet, the cash shop and the memorial dungeon.
constexpr const char* kWindowCommands[] = {
    "!dialog",  "!roulette", "!style",   "!refine",       "!attendance", "!queue",  "!quest",
    "!booking", "!book",     "!guild",   "!captcha",      "!macro",      "!report", "!achievements",
    "!swap",    "!barter",   "!enchant", "!reform",       "!navi",       "!pet",    "!cashshop",
    "!memorial", "!marks",   "!slot",    "!para",
};

// Logs in to the sample map, says each command as a person would (Enter,
// the line, Enter) and lets what it starts play; the boxes raised on the
// way, each with the command it came under. After every command the player
// can go on: the figure is neither held still nor hidden.
void SayEachWithoutABox(const char* const* commands, size_t count) {
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  std::mutex boxesMutex;
  std::vector<std::string> boxes;
  std::string command = "(logging in)";
  const platform::MessageBoxSink previousSink = platform::SetMessageBoxSink([&](const platform::MessageBoxRequest& box) {
    std::lock_guard<std::mutex> lock(boxesMutex);
    boxes.push_back(command + ": " + box.caption + ": " + box.text);
    return platform::DefaultAnswer(box.flags);
  });
  Client client;
  LocalServerRunPerson person(client);
  std::string note;
  std::vector<std::string> heldAfter;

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
    for (size_t i = 0; i < count; ++i) {
      const char* said = commands[i];
      {
        std::lock_guard<std::mutex> lock(boxesMutex);
        command = said;
      }
      if (!person.OnMain([&] { return windows.chatInput == 1; }).value_or(false)) person.Press(platform::VK_RETURN);
      person.OnMain([&] {
        if (UINewChatWnd* wnd = chat()) windows.SetFocusEdit(wnd->ChatEdit());
        return 0;
      });
      person.Type(said);
      person.Press(platform::VK_RETURN);
      // What the command starts plays for a while (casts, skills, notices).
      person.Frames(150);
      const bool held = person.OnMain([&] {
        CGameMode* game = person.Game();
        CPlayer* player = game && game->World() ? game->World()->player : nullptr;
        return !player || player->stateLocked != 0 || player->holdMotion != 0 || player->isVisible == 0;
      }).value_or(true);
      if (held) heldAfter.push_back(said);
    }
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  platform::SetMessageBoxSink(previousSink);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(note, "");
  EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
  EXPECT_TRUE(heldAfter.empty()) << "the player cannot go on after " << testing::PrintToString(heldAfter);
}

TEST(ClientSampleCommandsRunTest, EveryReadmeCommandPlaysWithoutABox) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  SayEachWithoutABox(kReadmeCommands, std::size(kReadmeCommands));
}

TEST(ClientSampleCommandsRunTest, TheServersWindowsOpenWithoutABox) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  SayEachWithoutABox(kWindowCommands, std::size(kWindowCommands));
}

}  // namespace
