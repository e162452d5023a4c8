#pragma once
// What the service-result and content-window handlers ask beyond windows and
// texts: a yes/no question, the extra inventory size, the overweight
// warning's percentage, the reputation lists and the navigation.
#include <cstdint>
#include <string_view>

#include "mode/router/PortCalls.h"

class ServiceResultsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // A yes/no box captioned "메시지", 280 x 120; its answer (182 yes).
  virtual int AskYesNo(std::string_view text) {
    RecordLine("yes/no box", "yes/no box " + journal::Quoted(text));
    return Ask<int>("yes/no box", text);
  }
  virtual int ExtraInventorySize() { return Ask<int>("extra inventory size"); }
  virtual void SetExtraInventorySize(int size) { Record("extra inventory size set", size); }
  // The percentage of the weight limit from which the player is warned.
  virtual void SetOverweightPercent(int32_t percent) { Record("overweight percent", percent); }
  // The open modal message box ends with this answer (nothing when none is open).
  virtual void EndModalBox(int answer) { Record("modal box ended", answer); }
  // The private airship window (338): a notice text of the map server's
  // answer, and the free pass button's tool tip.
  virtual void AirshipNotice(std::string_view text) {
    RecordLine("airship notice", "airship notice " + journal::Quoted(text));
  }
  virtual void AirshipPassTip(std::string_view text) {
    RecordLine("airship pass tip", "airship pass tip " + journal::Quoted(text));
  }
  // A guidance to a target: its name, kind, flags, a further byte, x, y and
  // a last value.
  virtual void Navigate(std::string_view target, int kind, int flags, int extra, int x, int y, int last) {
    Record("navigate", target, journal::Field("kind", kind), journal::Field("flags", flags),
           journal::Field("extra", extra), journal::Field("x", x), journal::Field("y", y),
           journal::Field("last", last));
  }
};
