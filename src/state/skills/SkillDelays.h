#pragma once
// The running skill delays as the server reports them, and the cooldown
// overlays they give the shortcut-bar and quick slots that show the skill at
// that moment (the slots the windows drew last).
#include <cstdint>
#include <span>

#include "state/skills/SkillsRecord.h"

namespace state {

// Delay group ids: 577 covers every skill but the homunculus's, 9999 the
// homunculus's and the mercenary's.
constexpr int32_t kAllSkillsDelay = 577;
constexpr int32_t kCompanionSkillsDelay = 9999;

struct SkillDelayReport {
  int32_t skillId = 0;
  uint32_t remaining = 0;  // ms
  uint32_t total = 0;      // ms; 0 when not sent
};

// The skill was used and cannot be used again for 'delay' ms. Only a skill
// that some slot shows gets an entry: one per skill, with an overlay per slot;
// a slot still cooling down replaces the running entry.
void StartSkillDelay(SkillsRecord& skills, int32_t skillId, uint32_t delay, uint32_t now);
// A delay that is already running (remaining of total): kept when the skill
// has a running entry, else added with overlays for the slots showing it.
void ResumeSkillDelay(SkillsRecord& skills, const SkillDelayReport& report, uint32_t now);
// A listed delay appended with its overlays, whatever the list holds.
void ListSkillDelay(SkillsRecord& skills, const SkillDelayReport& report, uint32_t now);
// The whole list replaced by these delays (with their overlays).
void ReplaceSkillDelays(SkillsRecord& skills, std::span<const SkillDelayReport> reports, uint32_t now);
// Remaining delays appended without a total and without overlays.
void AppendSkillDelays(SkillsRecord& skills, std::span<const SkillDelayReport> reports, uint32_t now);

// The entry that covers a skill's slots (9999 for companion skills, else the
// skill's own); null when none.
SkillDelay* FindSkillDelay(SkillsRecord& skills, int32_t skillId);
// Whether a delay entry's overlays belong on a slot of the skill.
bool DelayCoversSkill(int32_t delayId, int32_t skillId);

}  // namespace state
