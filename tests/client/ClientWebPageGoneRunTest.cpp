// A hosted page's window taken away from outside while the game runs (its X
// window destroyed by another client, as a window manager's "destroy" does,
// or the page's web process killed), in the running client in the sample
// world on an X server of the test's own with a window manager: the game goes
// on drawing frames, the browser of that page is gone, and "/web" opens a page
// again afterwards.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "DesktopWindowManager.h"
#include "FakeWebService.h"
#include "LocalServerRun.h"
#include "VirtualDisplay.h"
#include "platform/input/WindowMessages.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using localrun::LocalServerRunEnv;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;
using namespace std::chrono_literals;

// The X windows shown for this process (its _NET_WM_PID) but the game's.
std::vector<uint64_t> PageWindows(uint64_t gameWindow) {
  std::vector<uint64_t> found;
  // The game and its pages carry the same process id, so the search finds both and the game's
  // window is left out by its id. The time limit keeps a hanging xdotool from holding up the test.
  FILE* out = popen(("timeout 10 xdotool search --onlyvisible --pid " + std::to_string(getpid()) + " 2>/dev/null").c_str(),
                    "r");
  // A search that could not start looks the same to the caller as one that found no window.
  if (!out) return found;
  unsigned long long id = 0;
  while (std::fscanf(out, "%llu", &id) == 1)
    if (id != gameWindow) found.push_back(id);
  pclose(out);
  return found;
}

// The processes below this one whose name begins so (the page's web process
// runs in WebKit's sandbox, a few generations down).
std::vector<pid_t> Descendants(const std::string& namePrefix) {
  struct Process {
    pid_t pid, parent;
    std::string name;
  };
  // The whole process table is read first, since the walk up from a process needs parents that may
  // be listed after it.
  std::vector<Process> all;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* entry = readdir(proc)) {
      const pid_t pid = std::atoi(entry->d_name);
      // Entries of /proc that are not processes, such as "self", come out of atoi as 0.
      if (pid <= 0) continue;
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      // A process may end between the listing and this read; it is then passed over.
      if (!std::getline(stat, line)) continue;
      // A process name may itself hold spaces and brackets, so it runs from the first opening
      // bracket to the last closing one.
      const size_t open = line.find('('), close = line.rfind(')');
      if (open == std::string::npos || close == std::string::npos || close + 4 >= line.size()) continue;
      // After the closing bracket come a space, a one-letter state and another space, so the
      // parent's id starts four characters on. In "42 (sh) S 7" the brackets are at 3 and 6: the
      // name is "sh" and the parent, read from 10, is 7.
      all.push_back({pid, static_cast<pid_t>(std::atoi(line.c_str() + close + 4)), line.substr(open + 1, close - open - 1)});
    }
    closedir(proc);
  }
  std::vector<pid_t> found;
  for (const Process& p : all) {
    if (p.name.rfind(namePrefix, 0) != 0) continue;
    // Climbs from parent to parent until it meets this process, which makes p a descendant, or
    // reaches process 1 or 0, which makes it someone else's.
    for (pid_t up = p.parent; up > 1;) {
      if (up == getpid()) {
        found.push_back(p.pid);
        break;
      }
      // Stays 0 when the parent is not in the table, which ends the climb.
      pid_t next = 0;
      for (const Process& q : all)
        if (q.pid == up) next = q.parent;
      up = next;
    }
  }
  return found;
}

// One way of losing a page, with the name its failures are reported under.
struct Taking {
  const char* name;
  // Takes the page away from outside; false when it found nothing to take.
  bool (*take)(uint64_t pageWindow);
};

bool DestroyTheWindow(uint64_t pageWindow) {
  // Succeeds only if xdotool itself reports success; when the time limit cuts it off, timeout's
  // own exit status is not 0 either.
  return std::system(("timeout 10 xdotool windowclose " + std::to_string(pageWindow) + " >/dev/null 2>&1").c_str()) == 0;
}

bool KillTheWebProcess(uint64_t) {
  // Linux keeps only 15 characters of a process name, so "WebKitWebProcess" shows up without its
  // last letter. The window's id plays no part: each such process below this one is killed.
  const std::vector<pid_t> pids = Descendants("WebKitWebProces");
  for (pid_t pid : pids) kill(pid, SIGKILL);
  return !pids.empty();
}

// What one round saw. The defaults are those of a failed round, so a step that was not reached
// fails its check.
struct Seen {
  std::string name;
  bool pageOpened = false;
  bool taken = false;
  bool browserGone = false;
  int framesAfter = -1;
};

// Each round opens a page through the chat, takes it away, waits for the browser to go and then
// counts frames. The person's thread gathers the results, and they are checked once the client has
// stopped.
TEST(ClientWebPageGoneRunTest, APageWindowTakenAwayFromOutsideLeavesTheGameRunning) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  ASSERT_TRUE(display.Ready()) << display.Why();
  testsupport::DesktopWindowManager windowManager;
  if (!windowManager.Ready()) GTEST_SKIP() << windowManager.Why();
  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready()) << "the stand-in web service did not start";
  web.SetAnswer("/x", {200, "<html><body>a hosted page</body></html>", 0}, "text/html");
  testsupport::TempDir dir;
  LocalServerRunEnv hosted("TIRNAVEL_BROWSER", "hosted");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  // The game needs a real X window here, because its id is what tells it apart from the pages'
  // windows. Set before the client is made.
  LocalServerRunEnv x11("SDL_VIDEODRIVER", "x11");
  Client client;
  LocalServerRunPerson person(client);
  // The first way comes again after the kill, to show that a page opened after a lost web process
  // can be opened and lost like the first.
  const Taking takings[] = {
      {"its X window destroyed by another client", &DestroyTheWindow},
      {"its web process killed", &KillTheWebProcess},
      {"its X window destroyed again", &DestroyTheWindow},
  };
  std::vector<Seen> seen;
  std::string note;
  bool reopened = false;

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
    person.Frames(10);
    const uint64_t gameWindow =
        person.OnMain([&] { return client.GetShell().mainWindow.Window()->X11Handle(); }).value_or(0);
    auto say = [&](const std::string& line) {
      if (!person.OnMain([&] { return windows.chatInput == 1; }).value_or(false)) person.Press(platform::VK_RETURN);
      person.OnMain([&] {
        if (UINewChatWnd* wnd = chat()) windows.SetFocusEdit(wnd->ChatEdit());
        return 0;
      });
      person.Type(line);
      person.Press(platform::VK_RETURN);
    };
    auto shown = [&] { return client.GetShell().env.windows.AnyWebBrowserShown(); };
    // The renderer's frame count, read on the main thread; -1 when there is no renderer or no
    // answer.
    auto frames = [&] {
      return person.OnMain([&] {
               CRenderer* r = client.Render().Renderer();
               return r ? r->FrameCount() : -1;
             })
          .value_or(-1);
    };
    // Opens a page; its X window, 0 when none came.
    auto open = [&]() -> uint64_t {
      say("/web " + web.Address() + "/x");
      const auto deadline = std::chrono::steady_clock::now() + 30s;
      while (std::chrono::steady_clock::now() < deadline) {
        // Stands at the top so that the continue below also lets frames pass before the next look.
        person.Frames(5);
        if (!person.OnMain(shown).value_or(false)) continue;
        const std::vector<uint64_t> pages = PageWindows(gameWindow);
        if (!pages.empty() && !web.PostsTo("/x").empty()) return pages.front();
      }
      return 0;
    };
    for (const Taking& t : takings) {
      Seen s;
      s.name = t.name;
      const uint64_t page = open();
      s.pageOpened = page != 0;
      if (s.pageOpened) {
        // The page has drawn before it is taken.
        person.Frames(20);
        s.taken = t.take(page);
        // The client has to notice the loss by itself; nothing here tells it to close the browser.
        s.browserGone = person.WaitFor([&] { return !shown(); }, 15s);
        // Counting starts only after the wait, so the difference shows frames drawn from then on:
        // 500 before and 520 after gives 20.
        const int before = frames();
        person.Frames(20);
        const int after = frames();
        s.framesAfter = before >= 0 && after >= 0 ? after - before : -1;
      }
      seen.push_back(s);
      // A page that never came or never went would spoil the next round, so the rounds stop and
      // the list may stay short.
      if (!s.pageOpened || !s.browserGone) break;
    }
    reopened = open() != 0;
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(note, "");
  // A list shorter than the table means that a round before the last one failed.
  ASSERT_EQ(seen.size(), std::size(takings));
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(s.pageOpened);
    EXPECT_TRUE(s.taken) << "nothing was there to take";
    EXPECT_TRUE(s.browserGone) << "the browser of the page stayed";
    EXPECT_GT(s.framesAfter, 10);
  }
  EXPECT_TRUE(reopened) << "no page opened after the last was taken away";
}

}  // namespace
