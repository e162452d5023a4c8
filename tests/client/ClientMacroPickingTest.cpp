// The macro reporter's picking in the composed client: the play input asks
// the open reporter window (286) for its mode while its activation box is on,
// and a reported cell leaves as 0x0A6C with the window's range.
#include <gtest/gtest.h>

#include <memory>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/MacroReportPicking.h"
#include "ui/macro/UIMacroReporterWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

class ClientMacroPickingTest : public roottest::FieldClientTest {};

TEST_F(ClientMacroPickingTest, TheReporterWindowDecidesWhatThePlayInputPicks) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  MacroReportPicking* picking = client.GameContext().inputFacts->MacroReporter();
  ASSERT_NE(picking, nullptr);
  using Mode = MacroReportPicking::Mode;
  EXPECT_EQ(picking->PickMode(), Mode::kNone);  // no reporter open

  UIWindow* reporter = client.WindowManager().MakeWindow(UIMacroReporterWnd::kWindowId);
  ASSERT_NE(reporter, nullptr);
  EXPECT_EQ(picking->PickMode(), Mode::kNone);  // open, activation off
  reporter->SendMsg(nullptr, WindowMsg::Command, UIMacroReporterWnd::kActiveId, 1);
  EXPECT_EQ(picking->PickMode(), Mode::kCharacter);
  reporter->SendMsg(nullptr, WindowMsg::Command, UIMacroReporterWnd::kRadioId, 1);
  EXPECT_EQ(picking->PickMode(), Mode::kRange);
  EXPECT_EQ(picking->Range(), 1);
  picking->ReportCell(25, 22);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("6C 0A 19 00 16 00 01"))) << server.LastError();
  // An id the world does not hold is not listed.
  picking->TakeActor(77777777);
  EXPECT_TRUE(dynamic_cast<UIMacroReporterWnd*>(reporter)->Users().empty());

  reporter->SendMsg(nullptr, WindowMsg::Command, UIMacroReporterWnd::kActiveId, 0);
  EXPECT_EQ(picking->PickMode(), Mode::kNone);
}

}  // namespace
