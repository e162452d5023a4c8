#pragma once
// What the service-result handlers ask beyond windows and texts: a yes/no
// question and the client state's extra inventory size.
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
};
