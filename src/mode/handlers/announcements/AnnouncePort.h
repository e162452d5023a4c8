#pragma once
// What the announcements read and mark beyond the chat and the balloons: the
// name of the server the player chose, and the skill list's tab marker.
#include <string>

#include "mode/router/PortCalls.h"

class AnnouncePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual std::string ServerName() { return Ask<std::string>("server name"); }
  // The skill list window's seen marker becomes the current one.
  virtual void MarkSkillTabSeen() { Record("skill tab seen"); }
};
