#pragma once
// SkillCastPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/skills/SkillCastPort.h"

class RecordingSkillCastPort : public SkillCastPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The cast as one line, then each step of the cast routine as the
  // journal's facts let it run.
  void StartSkillCast(const SkillCast& c) override;
};
