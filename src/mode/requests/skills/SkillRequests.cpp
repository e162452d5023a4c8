/*
 * Builds the second-step request, its packet id followed by the skill id in 16 bits, and lists the
 * builder.
 */
#include "mode/requests/skills/SkillRequests.h"

namespace requests {

Packet RequestSkillSecondStep(uint16_t skillId) { return PacketBuilder(0x0B11).U16(skillId).Fixed(); }

std::span<const RequestEntry> SkillRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestSkillSecondStep>(0x0B11, "RequestSkillSecondStep"),
  };
  return kList;
}

}  // namespace requests
