// The macro check's failed ending in the composed client: a time-out or a
// wrong answer (0x0A5D results 0 and 1) drops the map link, waits until the
// player has answered the box that says why, and only then ends the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "shell/Shell.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

class ClientMacroCheckTest : public roottest::OnFieldMapTest {};

TEST_F(ClientMacroCheckTest, AFailedCheckIsReadAndAnsweredBeforeTheClientEnds) {
  EnterField();
  roottest::LoadMessageTexts(client, {{2869, "time is up"}, {2870, "wrong answer"}});
  UIWindowMgr& windows = client.WindowManager();
  CModeRunner& runner = client.GetShell().modes;
  const struct {
    uint8_t result;
    const char* text;
  } cases[] = {{0, "time is up"}, {1, "wrong answer"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.result));
    testsupport::FakeServer server;
    ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
    runner.running = 1;
    // What stands while the box waits, seen in its first frame; then OK.
    struct {
      std::string text = "(no box waited)";
      bool linkOpen = true, running = false;
    } seen;
    client.GetShell().mainThread.Post([&] {
      auto* box = dynamic_cast<UIMessageBox*>(windows.GetModalWindow());
      if (!box) return;
      seen.text = box->DisplayText();
      seen.linkOpen = client.GameContext().link.IsOpen();
      seen.running = runner.running != 0;
      windows.SetModalResult(kAnswerOk);
    });
    Deliver({0x5D, 0x0A, c.result, 0, 0, 0});
    EXPECT_EQ(seen.text, c.text);
    EXPECT_FALSE(seen.linkOpen) << "nothing more is read while the box waits";
    EXPECT_TRUE(seen.running) << "the client still runs while the box is up";
    EXPECT_EQ(windows.GetModalWindow(), nullptr);
    EXPECT_FALSE(client.GameContext().link.IsOpen());
    EXPECT_EQ(runner.running, 0) << "the client ends once the box is answered";
    client.GetShell().mainThread.Drain();
  }
  runner.running = 1;
}

}  // namespace
