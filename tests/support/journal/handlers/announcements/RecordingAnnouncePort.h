#pragma once
// AnnouncePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/announcements/AnnouncePort.h"

class RecordingAnnouncePort : public AnnouncePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  std::string ServerName() override { return Ask<std::string>("server name"); }
  void MarkSkillTabSeen() override { Record("skill tab seen"); }
};
