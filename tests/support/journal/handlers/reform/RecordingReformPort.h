#pragma once
// ReformPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/reform/ReformPort.h"

class RecordingReformPort : public ReformPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool IsReformItem(uint32_t itemId) override { return Ask<bool>("reform item", itemId); }
  void FillReform(uint32_t itemId) override { Record("fill reform", journal::Field("item", itemId)); }
  void ShowReformNotice(std::string_view text) override { Record("reform notice", text); }
  void ShowMadeItem(uint16_t index) override { Record("show made item", journal::Field("index", index)); }
};
