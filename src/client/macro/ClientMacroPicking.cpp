/*
 * Answers the play input's questions about macro reporting by looking the reporter window up
 * afresh on each call, so no pointer to a closed window is ever kept.
 */
#include "client/macro/ClientMacroPicking.h"

#include "ui/macro/UIMacroReporterWnd.h"
#include "ui/manager/UIWindowMgr.h"

UIMacroReporterWnd* ClientMacroPicking::Reporter() const {
  return dynamic_cast<UIMacroReporterWnd*>(windows_.GetWindow(UIMacroReporterWnd::kWindowId));
}

MacroReportPicking::Mode ClientMacroPicking::PickMode() const {
  const UIMacroReporterWnd* reporter = Reporter();
  if (!reporter || !reporter->Active()) return Mode::kNone;
  // Window mode 1 picks a range; any other value counts as picking a character.
  return reporter->Mode() == 1 ? Mode::kRange : Mode::kCharacter;
}

int ClientMacroPicking::Range() const {
  const UIMacroReporterWnd* reporter = Reporter();
  return reporter ? reporter->Range() : 0;
}

void ClientMacroPicking::TakeActor(uint32_t accountId) {
  if (UIMacroReporterWnd* reporter = Reporter()) reporter->AddUser(accountId);
}

void ClientMacroPicking::ReportCell(int x, int y) {
  if (UIMacroReporterWnd* reporter = Reporter()) reporter->SendRangeReport(x, y);
}
