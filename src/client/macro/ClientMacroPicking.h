#pragma once
// The macro reporter's picking as the play input asks for it: the mode and
// range of the open reporter window (286) while its activation box is on,
// and the hand-over of a pressed actor or a right-clicked cell to it.
#include "mode/game/MacroReportPicking.h"

class UIMacroReporterWnd;
class UIWindowMgr;

class ClientMacroPicking : public MacroReportPicking {
 public:
  explicit ClientMacroPicking(UIWindowMgr& windows) : windows_(windows) {}
  Mode PickMode() const override;
  int Range() const override;
  void TakeActor(uint32_t accountId) override;
  void ReportCell(int x, int y) override;

 private:
  // The reporter window while it is open (null otherwise).
  UIMacroReporterWnd* Reporter() const;

  UIWindowMgr& windows_;
};
