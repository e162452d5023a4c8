#pragma once
// The shell's way to the client state of the run.
#include "shell/Ports.h"

class CClientState;
struct DisplaySettings;

// The client state.
class ClientStateControl : public ClientStateAccess {
 public:
  // The main window's settings come from the display options.
  ClientStateControl(const DisplaySettings& display, CClientState& state) : display_(display), state_(&state) {}
  void SetInstantVar(int number, int64_t value) override;
  void ResetRunState() override;
  void InitClientState() override;
  void InitAfterFirstFrame() override;
  void SaveOptions() override;
  void SendPendingRequest() override;
  int GetOptionValue(const std::string& name, int defaultValue) override;
  WindowSettings GetWindowSettings() override;

 private:
  const DisplaySettings& display_;
  CClientState* state_;
};
