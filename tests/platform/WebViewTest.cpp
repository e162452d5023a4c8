// Page windows on WebKitGTK, on an X server of the test's own against the
// local stand-in web service: a page loads and is placed and sized as asked,
// the address bar takes its height from the page, the game's own addresses
// are stopped before they load, a page's close reaches the owner; and what a
// page may not do is refused: addresses that are no web pages (local files
// among them, typed, linked, redirected to or framed) and downloads. The
// pages run in WebKit's sandbox: its web processes live in namespaces of
// their own, and a hostile page there still gets none of the refused things.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DesktopWindowManager.h"
#include "FakeWebService.h"
#include "VirtualDisplay.h"
#include "platform/web/WebView.h"

namespace {

using testsupport::FakeWebService;

// The processes that descend from this one and whose name begins so.
std::vector<pid_t> DescendantsNamed(const std::string& prefix) {
  std::map<pid_t, pid_t> parents;
  std::map<pid_t, std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string id = entry.path().filename();
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(entry.path() / "stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size()) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(id));
    names[pid] = stat.substr(open + 1, close - open - 1);
    parents[pid] = static_cast<pid_t>(std::stol(stat.substr(close + 4)));  // after ") S "
  }
  std::vector<pid_t> found;
  for (const auto& [pid, name] : names) {
    if (name.rfind(prefix, 0) != 0) continue;
    for (pid_t up = parents[pid]; up > 1; up = parents.count(up) ? parents[up] : 0)
      if (up == ::getpid()) {
        found.push_back(pid);
        break;
      }
  }
  return found;
}

// The namespace a process is in, of that kind ("" when it cannot be read).
std::string Namespace(const std::string& pid, const char* kind) {
  std::error_code error;
  const std::filesystem::path link = std::filesystem::read_symlink("/proc/" + pid + "/ns/" + kind, error);
  return error ? std::string() : link.string();
}

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    if (!display_.Ready()) GTEST_SKIP() << display_.Why();
    ASSERT_TRUE(web_.Ready());
    std::string why;
    host_ = platform::WebViewHost::Start(parent_, &why);
    ASSERT_NE(host_, nullptr) << why;
  }
  // Pumps GTK until the condition holds (bounded).
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 4000; ++i) {
      host_->Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  void Page(const std::string& path, const std::string& html) {
    web_.SetAnswer(path, {200, html, 0}, "text/html; charset=utf-8");
  }
  std::unique_ptr<platform::WebView> Loaded(const std::string& path) {
    std::unique_ptr<platform::WebView> view = host_->MakeView("pages", 400, 300);
    if (!view) return nullptr;
    view->Show(true);
    if (!view->Load(web_.Address() + path)) return nullptr;
    if (!PumpUntil([&] { return view->CurrentAddress() == web_.Address() + path && !view->IsLoading(); }))
      return nullptr;
    return view;
  }
  bool Requested(const std::string& path) const {
    for (const FakeWebService::Post& post : web_.Posts())
      if (post.path == path) return true;
    return false;
  }

  testsupport::VirtualDisplay& display_ = testsupport::VirtualDisplay::Shared();
  FakeWebService web_;
  platform::WebViewParent parent_{{100, 80, 900, 680}, 0};
  std::unique_ptr<platform::WebViewHost> host_;
};

TEST_F(WebViewTest, APageIsPlacedAndSizedAndTheGamesOwnAddressesAreStoppedBeforeTheyLoad) {
  Page("/hello", "<html><body>hello</body></html>");
  std::unique_ptr<platform::WebView> view = host_->MakeView("pages", 400, 300);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsShown());
  view->Place(150, 120);
  view->Show(true);
  ASSERT_TRUE(view->Load(web_.Address() + "/hello"));
  ASSERT_TRUE(PumpUntil([&] { return view->CurrentAddress() == web_.Address() + "/hello" && !view->IsLoading(); }));
  EXPECT_TRUE(view->IsShown());
  ASSERT_TRUE(PumpUntil([&] { return view->WindowRect().left == 150 && view->WindowRect().top == 120; }))
      << view->WindowRect().left << "," << view->WindowRect().top;
  EXPECT_EQ(view->PageWidth(), 400);
  EXPECT_EQ(view->PageHeight(), 300);

  // A new size; the address bar adds its height to the window, not the page.
  view->SetPageSize(500, 250);
  ASSERT_TRUE(PumpUntil([&] { return view->PageWidth() == 500 && view->PageHeight() == 250; }))
      << view->PageWidth() << "x" << view->PageHeight();
  EXPECT_EQ(view->AddressBarHeight(), 0);
  view->ShowAddressBar(true);
  const int bar = view->AddressBarHeight();
  EXPECT_GT(bar, 4);
  ASSERT_TRUE(PumpUntil([&] { return view->WindowRect().Height() == 250 + bar && view->PageHeight() == 250; }))
      << view->WindowRect().Height() << " " << view->PageHeight();
  view->SetAddressText("https://example.org/typed");
  EXPECT_EQ(view->AddressText(), "https://example.org/typed");
  EXPECT_FALSE(view->TakeUserResize());

  // A page that goes on to the game's own address: stopped, it becomes the
  // current address and the service never sees it.
  view->SetAnswerFilter([](const std::string& to) { return to.find(":3000/success") != std::string::npos; });
  const std::string answer = "http://127.0.0.1:3000/success?who=1";
  Page("/redirect", "<html><head><meta http-equiv='refresh' content='0; url=" + answer + "'></head></html>");
  ASSERT_TRUE(view->Load(web_.Address() + "/redirect"));
  ASSERT_TRUE(PumpUntil([&] { return view->CurrentAddress() == answer; })) << view->CurrentAddress();
  // A page's own close reaches the owner, once.
  Page("/closing", "<html><body onload='window.close()'>bye</body></html>");
  std::unique_ptr<platform::WebView> closing = Loaded("/closing");
  ASSERT_NE(closing, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return closing->TakeCloseRequest(); }));
  EXPECT_FALSE(closing->TakeCloseRequest());
  EXPECT_TRUE(view->Refused().empty());
}

// Under a window manager that frames it, a page window's own area stands
// where it was placed (the game's client area), its frame around it: the
// title bar pushed it lower, past the game window's bottom edge.
TEST_F(WebViewTest, UnderAWindowManagerAPageStandsWhereItWasPlaced) {
  testsupport::DesktopWindowManager manager;
  if (!manager.Ready()) GTEST_SKIP() << manager.Why();
  Page("/framed", "<html><body>framed</body></html>");
  std::unique_ptr<platform::WebView> view = host_->MakeView("pages", 400, 300);
  ASSERT_NE(view, nullptr);
  view->Place(150, 120);
  view->Show(true);
  ASSERT_TRUE(view->Load(web_.Address() + "/framed"));
  ASSERT_TRUE(PumpUntil([&] { return view->WindowRect().Width() > 0; }));
  // The window manager takes its time to frame and place the window (and
  // unmaps it a moment while it puts its frame around it).
  for (int i = 0; i < 200; ++i) {
    host_->Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto placed = [&] { return view->WindowRect().left == 150 && view->WindowRect().top == 120; };
  EXPECT_TRUE(PumpUntil(placed)) << view->WindowRect().left << "," << view->WindowRect().top;
}

TEST_F(WebViewTest, LocalFilesOtherSchemesAndDownloadsAreRefused) {
  std::unique_ptr<platform::WebView> view = host_->MakeView("pages", 400, 300);
  ASSERT_NE(view, nullptr);
  view->Show(true);
  // Asked for directly.
  for (const char* address : {"file:///etc/hostname", "javascript:alert(1)", "data:text/html,hi", "ftp://example.org/",
                              "http://example.org/\nx", ""})
    EXPECT_FALSE(view->Load(address)) << address;
  EXPECT_TRUE(view->CurrentAddress().empty());

  // A page that frames a local file and an address of another scheme, and
  // then sends the window on to a local file: WebKit keeps a web page from
  // local files by itself, the rest is refused before it loads. The page's
  // own timer, which a loaded file would have ended, goes on to "/done".
  Page("/to-file",
       "<html><body><iframe src='file:///etc/hostname'></iframe><iframe src='ftp://example.org/x'></iframe>"
       "<script>onload = function() { location.href = 'file:///etc/hostname';"
       " setTimeout(function() { location.href = '/done'; }, 300); };</script></body></html>");
  Page("/done", "<html><body>done</body></html>");
  std::unique_ptr<platform::WebView> sent = Loaded("/to-file");
  ASSERT_NE(sent, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return sent->CurrentAddress() == web_.Address() + "/done"; })) << sent->CurrentAddress();
  EXPECT_NE(std::find(sent->Refused().begin(), sent->Refused().end(), "ftp://example.org/x"), sent->Refused().end());

  // Something no page shows: no download is made.
  web_.SetAnswer("/setup.exe", {200, std::string(4096, 'x'), 0}, "application/octet-stream");
  ASSERT_TRUE(view->Load(web_.Address() + "/setup.exe"));
  ASSERT_TRUE(PumpUntil([&] { return !view->Refused().empty() && !view->IsLoading(); }));
  EXPECT_EQ(view->Refused().back(), web_.Address() + "/setup.exe");
  EXPECT_TRUE(Requested("/setup.exe"));
  EXPECT_NE(view->CurrentAddress(), web_.Address() + "/setup.exe");
}

// The pages run in WebKit's sandbox: the flag is on, every web process of the
// host lives in mount and process namespaces other than the program's (and a
// user namespace of its own when the program is not run by root, for whom
// bubblewrap makes none), and the player's files are not in its view: not
// the folder the program runs in, nor the files of the home folder (WebKit
// lends the sandbox the cache folder under it, nothing more).
TEST_F(WebViewTest, ThePagesWebProcessesRunInWebKitsSandbox) {
  EXPECT_TRUE(host_->Sandboxed());
  Page("/hello", "<html><body>hello</body></html>");
  std::unique_ptr<platform::WebView> view = Loaded("/hello");
  ASSERT_NE(view, nullptr);
  std::vector<pid_t> pages;
  ASSERT_TRUE(PumpUntil([&] { return !(pages = DescendantsNamed("WebKitWebProces")).empty(); }))
      << "no web process of this program was found";
  std::vector<const char*> kinds = {"mnt", "pid"};
  if (::getuid() != 0) kinds.push_back("user");
  const std::string here = std::filesystem::current_path().string();
  std::vector<std::string> homeFiles;
  if (const char* home = std::getenv("HOME"); home && *home && std::string(home) != "/") {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(home, error))
      if (entry.is_regular_file()) homeFiles.push_back(entry.path().string());
  }
  for (pid_t pid : pages) {
    const std::string id = std::to_string(pid);
    for (const char* kind : kinds) {
      const std::string theirs = Namespace(id, kind), ours = Namespace("self", kind);
      ASSERT_FALSE(theirs.empty()) << "the " << kind << " namespace of process " << id << " cannot be read";
      EXPECT_NE(theirs, ours) << "process " << id << " shares the program's " << kind << " namespace";
    }
    const std::string root = "/proc/" + id + "/root";
    ASSERT_TRUE(std::filesystem::exists(root + "/usr")) << "the sandbox's files cannot be looked at";
    EXPECT_FALSE(std::filesystem::exists(root + here)) << "the web process sees " << here;
    for (const std::string& file : homeFiles) EXPECT_FALSE(std::filesystem::exists(root + file)) << file;
  }
}

// A hostile page inside the sandbox: a window opened without a gesture, a data
// address framed and gone to, a local file read, framed and gone to, another
// scheme and a download: none is had, and the page's own report says so.
TEST_F(WebViewTest, AHostilePageGetsNoneOfTheRefusedThings) {
  Page("/hostile",
       "<html><body><iframe src='data:text/html,framed'></iframe><iframe src='file:///etc/hostname'></iframe>"
       "<iframe src='ftp://example.org/f'></iframe><script>"
       "var had = [];"
       "if (window.open('/popup')) had.push('window');"
       "fetch('file:///etc/hostname').then(function() { had.push('file'); }, function() {});"
       "onload = function() {"
       "  location.href = 'data:text/html,gone';"
       "  setTimeout(function() { location.href = 'file:///etc/hostname'; }, 100);"
       "  setTimeout(function() { location.href = '/setup.bin'; }, 200);"
       "  setTimeout(function() { location.href = '/report?' + (had.join(',') || 'none'); }, 600);"
       "};</script></body></html>");
  Page("/report", "<html><body>report</body></html>");
  web_.SetAnswer("/setup.bin", {200, std::string(4096, 'x'), 0}, "application/octet-stream");
  std::unique_ptr<platform::WebView> view = host_->MakeView("pages", 400, 300);
  ASSERT_NE(view, nullptr);
  view->Show(true);
  ASSERT_TRUE(view->Load(web_.Address() + "/hostile"));
  ASSERT_TRUE(PumpUntil([&] { return !web_.PostsTo("/report").empty(); })) << view->CurrentAddress();
  EXPECT_EQ(web_.PostsTo("/report")[0].query, "none");
  EXPECT_TRUE(view->TakeNewWindowRequests().empty()) << "a window was opened without a gesture";
  EXPECT_FALSE(Requested("/popup"));
  const std::vector<std::string>& refused = view->Refused();
  auto wasRefused = [&](const std::string& address) {
    return std::find(refused.begin(), refused.end(), address) != refused.end();
  };
  EXPECT_TRUE(wasRefused("data:text/html,gone")) << testing::PrintToString(refused);
  EXPECT_TRUE(wasRefused("ftp://example.org/f")) << testing::PrintToString(refused);
  EXPECT_TRUE(wasRefused(web_.Address() + "/setup.bin")) << testing::PrintToString(refused);
  EXPECT_TRUE(host_->RefusedDownloads().empty()) << "a download was started";
  EXPECT_NE(view->CurrentAddress().rfind("data:", 0), 0u);
  EXPECT_NE(view->CurrentAddress().rfind("file:", 0), 0u);
}

// The page window taken away from outside while the program runs: its X
// window destroyed by another client (GTK then destroys the widgets), or the
// page's web process killed. The owner hears of it as of a close, and the view
// goes on answering (from what it was asked) until the owner lets it go.
TEST_F(WebViewTest, APageTakenAwayFromOutsideReachesTheOwnerAsAClose) {
  if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  struct Case {
    const char* name;
    bool windowGone;  // the window itself is no more
    bool (*take)(const std::string& title);
  };
  const Case cases[] = {
      {"its X window destroyed by another client", true,
       [](const std::string& title) {
         return system(("timeout 10 xdotool search --name '^" + title + "$' windowclose >/dev/null 2>&1").c_str()) == 0;
       }},
      {"its web process killed", false,
       [](const std::string&) {
         const std::vector<pid_t> pids = DescendantsNamed("WebKitWebProces");
         for (pid_t pid : pids) kill(pid, SIGKILL);
         return !pids.empty();
       }},
  };
  Page("/hello", "<html><body>hello</body></html>");
  int serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string title = "page-to-take-" + std::to_string(++serial);
    std::unique_ptr<platform::WebView> view = host_->MakeView(title, 320, 200);
    ASSERT_NE(view, nullptr);
    view->Show(true);
    ASSERT_TRUE(view->Load(web_.Address() + "/hello"));
    ASSERT_TRUE(PumpUntil([&] { return view->CurrentAddress() == web_.Address() + "/hello" && !view->IsLoading(); }));
    ASSERT_TRUE(PumpUntil([&] { return view->WindowRect().Width() > 0; }));
    ASSERT_TRUE(c.take(title)) << "nothing was there to take";
    ASSERT_TRUE(PumpUntil([&] { return view->TakeCloseRequest(); })) << "the owner heard nothing";
    EXPECT_FALSE(view->TakeCloseRequest());
    // What the owner asks of it in the frames before it lets the view go.
    view->SetPageSize(300, 180);
    if (c.windowGone) {
      EXPECT_FALSE(view->IsShown());
      EXPECT_EQ(view->PageWidth(), 300);
      EXPECT_EQ(view->PageHeight(), 180);
      EXPECT_EQ(view->WindowRect().Width(), 0);
      EXPECT_FALSE(view->IsLoading());
      EXPECT_FALSE(view->Load(web_.Address() + "/hello"));
      view->ShowAddressBar(true);
      EXPECT_EQ(view->AddressBarHeight(), 0);
      view->SetAddressText("http://127.0.0.1/typed");
      EXPECT_EQ(view->AddressText(), "");
    }
    view->Show(false);
    view->Place(10, 10);
    host_->Pump();
    view.reset();
    host_->Pump();
  }
  // Pages open as before.
  EXPECT_NE(Loaded("/hello"), nullptr);
}

}  // namespace
