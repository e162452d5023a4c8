/*
 * Writes message boxes, airship texts and inventory values to the journal, and gets the user's
 * choice and the extra inventory size from the facts. No real box opens, so a caller gets its
 * answer at once.
 */
#pragma once
// ServiceResultsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/services/ServiceResultsPort.h"

class RecordingServiceResultsPort : public ServiceResultsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  int AskYesNo(std::string_view text) override {
    // The box is recorded before its answer is asked for, so its line precedes whatever the caller
    // does with the answer.
    RecordLine("yes/no box", "yes/no box " + journal::Quoted(text));
    return Ask<int>("yes/no box", text);
  }
  int ExtraInventorySize() override { return Ask<int>("extra inventory size"); }
  // The size is not stored here, so ExtraInventorySize has no local copy to return.
  void SetExtraInventorySize(int size) override { Record("extra inventory size set", size); }
  void SetOverweightPercent(int32_t percent) override { Record("overweight percent", percent); }
  void EndModalBox(int answer) override { Record("modal box ended", answer); }
  void AirshipNotice(std::string_view text) override {
    RecordLine("airship notice", "airship notice " + journal::Quoted(text));
  }
  void AirshipPassTip(std::string_view text) override {
    RecordLine("airship pass tip", "airship pass tip " + journal::Quoted(text));
  }
};
