// What a newcomer meets first in the sample world, in the whole client run
// against the local server: the character list (it fits the window of a
// first start, marks the chosen slot and shows the chosen character's
// values), the map's first windows (the menu beside the chat window, no
// loading bar left), a yes/no box in play (Escape cancels it, Enter answers
// it), the name of an NPC under the mouse, and a friend's whisper, which
// comes into the chat window and leaves it the keyboard.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LocalServerRun.h"
#include "mode/game/GameMode.h"
#include "platform/MessageBox.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "ui/controls/UIButton.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIStatics.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/overlay/UIBalloons.h"
#include "world/view/World.h"

namespace {

using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;
using namespace std::chrono_literals;

// A window's place on the screen.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Inside(int width, int height) const { return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
};

Rect ScreenRect(const UIWindow* w) {
  Rect r;
  if (!w) return r;
  w->GetAbsolutePos(&r.x, &r.y);
  r.w = w->GetWidth(), r.h = w->GetHeight();
  return r;
}

std::string Print(const Rect& r) {
  return std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.x) + "," + std::to_string(r.y);
}

struct CharacterListSeen {
  int screenWidth = 0, screenHeight = 0;
  Rect window, start, pageLabel;
  int currentSlot = -1;
  bool chosenMarked = false, othersUnmarked = true;
  std::vector<std::string> info;
};

struct MapSeen {
  Rect chat, menu;
  bool loadingLeft = true;
};

struct BoxSeen {
  std::atomic<int> escapeAnswer{0}, enterAnswer{0};
  bool menuAfterEscape = true;
};

TEST(SampleWorldNewcomerRunTest, TheCharacterListBoxesAndNamesOfAFirstRun) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  const platform::MessageBoxSink previousSink =
      platform::SetMessageBoxSink([](const platform::MessageBoxRequest& box) { return platform::DefaultAnswer(box.flags); });
  Client client;
  LocalServerRunPerson person(client);
  UIWindowMgr& windows = client.WindowManager();
  std::string note;
  CharacterListSeen list;
  MapSeen map;
  BoxSeen boxes;
  bool guideNamed = false;
  struct {
    bool inChat = false, focusInChat = false;
  } whisper;

  std::thread personThread([&] {
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    if (!person.ReachTheLoginWindow()) return done("no login window");
    person.Type("alice");
    person.Press(platform::VK_TAB);
    person.Type("secret1");
    person.Press(platform::VK_RETURN);
    if (!person.HasWindow(UISelectServerWnd::kWindowId)) return done("no server list");
    person.Press(platform::VK_RETURN);
    if (!person.HasWindow(UINewSelectCharWnd::kWindowId)) return done("no character list");
    person.Frames(10);
    // The character list as the newcomer first sees it.
    person.OnMain([&] {
      auto* wnd = dynamic_cast<UINewSelectCharWnd*>(windows.GetWindow(UINewSelectCharWnd::kWindowId));
      if (!wnd) return 0;
      list.screenWidth = windows.ScreenWidth(), list.screenHeight = windows.ScreenHeight();
      list.window = ScreenRect(wnd);
      list.start = ScreenRect(wnd->Button(179));
      list.currentSlot = wnd->CurrentSlot();
      for (int i = 0; i < UINewSelectCharWnd::kSlotsPerPage; ++i)
        if (UISlotBmpButton* slot = wnd->SlotButton(i)) {
          if (i == wnd->CurrentSlot()) list.chosenMarked = slot->Selected();
          else if (slot->Selected()) list.othersUnmarked = false;
        }
      for (int i = 0; i < 12; ++i)
        list.info.push_back(wnd->InfoLabel(i) ? wnd->InfoLabel(i)->Text() : std::string("(none)"));
      return 0;
    });
    person.Press(platform::VK_RETURN);
    if (!person.WaitFor([&] {
          CGameMode* game = person.Game();
          return game && game->World() && game->World()->player && game->World()->GetActor(110001);
        }))
      return done("the map was not entered");
    // The tips window greets the first entry; the newcomer closes it.
    if (!person.CloseTheTipsWindow()) return done("the tips window did not come or did not close");
    person.Frames(30);
    // The map's windows as they open at entry: the menu beside the chat
    // window, not over it, and no loading bar left over the map.
    person.OnMain([&] {
      map.chat = ScreenRect(windows.GetWindow(WindowId::Chat));
      map.menu = ScreenRect(windows.GetWindow(WindowId::MenuIcon));
      map.loadingLeft = windows.GetWindow(WindowId::Loading) != nullptr;
      return 0;
    });

    // A yes/no box in play: Escape cancels it (no game menu opens) ... The
    // box's loop runs the frames but not the person's errands, so the keys
    // go in by themselves and the answers come back through the atomics.
    const platform::Window* mainWindow = person.MainWindow();
    // (The box's Enter-is-yes flag set: Enter answers yes, Escape no.)
    auto answerWith = [&](std::atomic<int>& answer, uint32_t key) {
      std::atomic<bool> asked{false};
      client.GetShell().mainThread.Post([&windows, &answer, &asked] {
        asked = true;
        answer = windows.ShowMessageBox("Go on?", 2, true, false, 0, "Message", 280, 120, 0);
      });
      for (int i = 0; i < 500 && !asked; ++i) std::this_thread::sleep_for(10ms);
      std::this_thread::sleep_for(300ms);
      platform::PushScriptedKey(*mainWindow, key, true);
      std::this_thread::sleep_for(150ms);
      platform::PushScriptedKey(*mainWindow, key, false);
      for (int i = 0; i < 500 && answer == 0; ++i) std::this_thread::sleep_for(10ms);
      if (answer == 0) {
        // Let the loop end so that the run can close.
        platform::PushScriptedKey(*mainWindow, platform::VK_ESCAPE, true);
        platform::PushScriptedKey(*mainWindow, platform::VK_ESCAPE, false);
        for (int i = 0; i < 300 && answer == 0; ++i) std::this_thread::sleep_for(10ms);
      }
      person.Frames(5);
    };
    if (!mainWindow) return done("no main window");
    answerWith(boxes.escapeAnswer, platform::VK_ESCAPE);
    boxes.menuAfterEscape = person.OnMain([&] { return windows.GetWindow(WindowId::EscOption) != nullptr; }).value_or(true);
    // ... and Enter answers it.
    answerWith(boxes.enterAnswer, platform::VK_RETURN);

    // The mouse resting on the Guide: its name card comes and its balloon is filled.
    const auto guide = person.OnMain([&] { return person.ScreenPointOfCell(27, 26); });
    if (guide) {
      for (int dy = -40; dy <= 0 && !guideNamed; dy += 10) {
        platform::PushScriptedMouse(*person.MainWindow(), guide->first, guide->second + dy, 0, false);
        guideNamed = person.WaitFor([&] {
          CGameMode* game = person.Game();
          if (!game || !game->nameCards.Complete(110001) || game->overlays.balloons.objectId[0] != 110001) return false;
          for (UIWindow* w : windows.Windows())
            if (auto* plate = dynamic_cast<UINameBalloonText*>(w))
              for (const std::string& line : plate->Lines())
                if (line == "Guide") return true;
          return false;
        }, 2s);
      }
    }
    // A friend's whisper ("!whisper") comes into the chat window; the line
    // typed next is the player's own chat line, not a whisper back.
    auto say = [&](const char* line) {
      if (!person.OnMain([&] { return windows.chatInput == 1; }).value_or(false)) person.Press(platform::VK_RETURN);
      person.OnMain([&] {
        if (auto* chat = dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat))) windows.SetFocusEdit(chat->ChatEdit());
        return 0;
      });
      person.Type(line);
      person.Press(platform::VK_RETURN);
    };
    say("!whisper");
    auto heard = [&](const char* part) {
      return person.WaitFor([&] {
        for (const UIWindowMgr::RecentChatLine& line : windows.RecentChatLines())
          if (line.text.find(part) != std::string::npos) return true;
        return false;
      }, 5s);
    };
    whisper.inChat = heard("Psst");
    person.Frames(10);
    whisper.focusInChat = person.OnMain([&] {
      auto* chat = dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat));
      return chat && windows.GetFocusEdit() == chat->ChatEdit();
    }).value_or(false);
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  platform::SetMessageBoxSink(previousSink);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(note, "");

  // The list fits the first start's window whole, Start within it.
  EXPECT_TRUE(list.window.Inside(list.screenWidth, list.screenHeight))
      << Print(list.window) << " on " << list.screenWidth << "x" << list.screenHeight;
  EXPECT_TRUE(list.start.Inside(list.screenWidth, list.screenHeight)) << Print(list.start);
  // The first character is chosen and marked, and its panel shows its values.
  EXPECT_EQ(list.currentSlot, 0);
  EXPECT_TRUE(list.chosenMarked);
  EXPECT_TRUE(list.othersUnmarked);
  ASSERT_EQ(list.info.size(), 12u);
  const std::vector<std::string> values(list.info.begin() + 1, list.info.begin() + 11);
  EXPECT_EQ(values, (std::vector<std::string>{"42", "340", "420", "80", "9", "7", "5", "3", "8", "1"}));

  EXPECT_GT(map.chat.w, 0);
  EXPECT_GT(map.menu.w, 0);
  const bool apart = map.menu.x >= map.chat.x + map.chat.w || map.chat.x >= map.menu.x + map.menu.w ||
                     map.menu.y >= map.chat.y + map.chat.h || map.chat.y >= map.menu.y + map.menu.h;
  EXPECT_TRUE(apart) << "the menu " << Print(map.menu) << " covers the chat window " << Print(map.chat);
  EXPECT_FALSE(map.loadingLeft) << "the loading bar stays over the map";

  EXPECT_EQ(boxes.escapeAnswer, 183) << "Escape over a yes/no box";
  EXPECT_FALSE(boxes.menuAfterEscape) << "Escape over a box opened the game menu";
  EXPECT_EQ(boxes.enterAnswer, 182) << "Enter over a yes/no box";
  EXPECT_TRUE(guideNamed) << "no name over the Guide under the mouse";
  EXPECT_TRUE(whisper.inChat) << "Mira's whisper is not in the chat window";
  EXPECT_TRUE(whisper.focusInChat) << "the chat line lost the keyboard to a whisper window";
}

}  // namespace
