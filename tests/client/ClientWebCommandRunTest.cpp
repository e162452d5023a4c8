// "/web ADDRESS" typed into the running client's chat in the sample world: the
// address is taken as typed ("http://" and all) and the hosted page opens on
// it (the stand-in web service gets its request); a "/web" without an address
// is a command the client does not know, and the chat says so.
#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>
#include <string>
#include <thread>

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

// The client runs inside RunUntilThePersonEnds while a second thread plays the person at the
// keyboard. That thread only fills the locals declared here, and the checks on them come after the
// run has returned.
TEST(ClientWebCommandRunTest, AnHttpAddressTypedAfterWebOpensTheHostedPageAndABareWebIsSaidUnknown) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  ASSERT_TRUE(display.Ready()) << display.Why();
  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready()) << "the stand-in web service did not start";
  web.SetAnswer("/x", {200, "<html><body>the hosted page</body></html>", 0}, "text/html");
  testsupport::TempDir dir;
  // Held in a local made before the client, so the setting is in place while the client is built
  // and is undone only after the client has been destroyed.
  LocalServerRunEnv hosted("TIRNAVEL_BROWSER", "hosted");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  std::string note, unknownText;
  bool pageAsked = false, saidUnknown = false;
  // Optional, so that a call on the main thread that gave no answer fails the comparisons at the
  // end instead of passing for true or false.
  std::optional<bool> pageShown, heldWithPage;

  std::thread personThread([&] {
    // Each way out of the thread goes through here: the note says why it stopped, empty for a full
    // run, and the termination request lets the client's run end.
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    if (const char* failed = person.LogInToTheMap()) return done(failed);
    UIWindowMgr& windows = client.WindowManager();
    // Looked up anew at each use; null while there is no chat window or when the window is of
    // another type.
    auto chat = [&] { return dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat)); };
    if (!person.WaitFor([&] { return chat() != nullptr && person.Game() && person.Game()->World(); }))
      return done("no chat window");
    person.Frames(10);
    auto say = [&](const std::string& line) {
      // Return is pressed first only if chatInput is not 1; no answer from the main thread counts
      // as not open.
      if (!person.OnMain([&] { return windows.chatInput == 1; }).value_or(false)) person.Press(platform::VK_RETURN);
      person.OnMain([&] {
        if (UINewChatWnd* wnd = chat()) windows.SetFocusEdit(wnd->ChatEdit());
        return 0;
      });
      person.Type(line);
      person.Press(platform::VK_RETURN);
    };
    say("/web " + web.Address() + "/x");
    // Running out of time does not end the run: pageAsked stays false, the later steps still
    // happen, and the check at the end reports it.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!pageAsked && std::chrono::steady_clock::now() < deadline) {
      pageAsked = !web.PostsTo("/x").empty();
      person.Frames(5);
    }
    // The page's window of its own takes the pointer: the main window lets it go.
    person.Frames(5);
    pageShown = person.OnMain([&] { return client.GetShell().env.windows.AnyWebBrowserShown(); });
    heldWithPage = person.OnMain([&] { return client.GetShell().mainWindow.PointerHeld(); });
    unknownText = person.OnMain([&] {
                    const char* text = windows.MsgText(95);
                    return std::string(text ? text : "");
                  }).value_or("");
    say("/web");
    saidUnknown = person.WaitFor([&] {
      const auto& lines = windows.RecentChatLines();
      // Only the newest line counts, and an empty message text can never match, so a missing
      // message 95 is not taken for the answer.
      return !lines.empty() && !unknownText.empty() && lines.back().text == unknownText;
    });
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  EXPECT_EQ(code, 0);
  // A note means the person stopped early and the values below were never filled, so the test ends
  // here with the reason.
  ASSERT_EQ(note, "");
  EXPECT_TRUE(pageAsked) << "the hosted page did not ask for " << web.Address() << "/x";
  EXPECT_EQ(pageShown, std::optional<bool>(true)) << "no page window of its own is shown";
  EXPECT_EQ(heldWithPage, std::optional<bool>(false));
  EXPECT_FALSE(unknownText.empty()) << "the sample world says nothing of an unknown command";
  EXPECT_TRUE(saidUnknown) << "a bare /web was not said to be unknown";
}

}  // namespace
