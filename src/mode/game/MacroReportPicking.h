#pragma once
// The macro reporter's picking in the world (window 286 while its activation
// box is on): in the character mode a left press on an actor hands that actor
// to the reporter; in the range mode the square of cells around the mouse cell
// is marked every frame and a right press reports that cell. The play input
// asks this port; the composed client answers from the reporter window.
#include <cstdint>

class MacroReportPicking {
 public:
  enum class Mode { kNone, kCharacter, kRange };
  // The colour of the marked cells of the range mode.
  static constexpr uint32_t kRangeColour = 0x660000FFu;

  virtual ~MacroReportPicking() = default;
  // kNone while the reporter is closed or its activation is off.
  virtual Mode PickMode() const = 0;
  // The half size of the range square, in cells.
  virtual int Range() const = 0;
  // A left press on an actor in the character mode.
  virtual void TakeActor(uint32_t accountId) = 0;
  // A right press on a cell in the range mode.
  virtual void ReportCell(int x, int y) = 0;
};
