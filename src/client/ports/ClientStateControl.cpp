/*
 * Passes the shell's requests on to the run's client state and builds the main window's settings
 * from the display options. With no state set, the forwarding calls do nothing, while option reads
 * and window settings still return a usable result.
 */
#include "client/ports/ClientStateControl.h"

#include "3dlib/DisplaySettings.h"
#include "client/contents/ClientContents.h"
#include "shell/ErrorBox.h"
#include "state/ClientState.h"

void ClientStateControl::SetInstantVar(int number, int64_t value) {
  if (state_) state_->SetInstantVar(number, value);
}

void ClientStateControl::ResetRunState() {
  if (state_) state_->ResetPlayState();
}

void ClientStateControl::InitClientState() {
  if (!state_) return;
  // The content tables a folder lacked when the client was made come now,
  // with their boxes, before the client state's own start.
  if (ClientContents* contents = ContentsOf(*state_)) {
    const ErrorBoxRoute& boxes = state_->Services().ErrorBoxes();
    contents->LoadSkippedTables([&boxes](const char* text) { boxes.Show(text); });
  }
  state_->Init();
}

void ClientStateControl::InitAfterFirstFrame() {
  if (state_) state_->InitAfterFirstFrame();
}

void ClientStateControl::SaveOptions() {
  if (state_) state_->SaveOptions();
}

void ClientStateControl::SendPendingRequest() {
  if (state_) state_->SendPendingRequest();
}

int ClientStateControl::GetOptionValue(const std::string& name, int defaultValue) {
  return state_ ? state_->GetOptionValue(name, defaultValue) : defaultValue;
}

WindowSettings ClientStateControl::GetWindowSettings() {
  const DisplaySettings& display = display_;
  WindowSettings settings;
  settings.fullScreen = display.fullScreen != 0;
  // Both sizes must be positive, or neither is taken: 1024 by 0 leaves width and height as
  // WindowSettings initialises them.
  if (display.width > 0 && display.height > 0) {  // the options are read
    settings.width = display.width;
    settings.height = display.height;
  }
  settings.savedWidth = display.oldWidth;
  settings.savedHeight = display.oldHeight;
  // Only the low byte counts: 0x0100 gives false, 0x0101 true. Without a state the cursor stays
  // unconfined.
  settings.confineCursor = state_ && (state_->Options().saved.graphicOption & 0xFF) != 0;  // "MouseExclusive"
  return settings;
}
