/*
 * Keeps the list of running skill delays and gives them clock-wipe overlays for the bar and quick
 * slots that show the skill. StartSkillDelay handles a delay that begins now, while the report
 * functions take delays already partly run and differ in how they treat entries already listed.
 * The clock value is passed in by the caller, and end times are that value plus the time left.
 */
#include "state/skills/SkillDelays.h"

#include <algorithm>

#include "state/queries/IdPredicates.h"

namespace state {

namespace {

// The last argument, mode 0, makes the dark square that uncovers as the delay runs out.
CCooltimer OverlayFor(const ShortcutIconPos& slot, uint32_t total, uint32_t start, uint32_t elapsed) {
  return CCooltimer(slot.position, slot.x, slot.y, total, start, elapsed, 0);
}

SkillDelay* FirstOf(SkillsRecord& skills, int32_t skillId) {
  for (SkillDelay& entry : skills.skillDelays)
    if (entry.skillId == skillId) return &entry;
  return nullptr;
}

bool HasOverlayAt(const std::vector<CCooltimer>& overlays, int32_t position) {
  return std::any_of(overlays.begin(), overlays.end(), [&](const CCooltimer& o) { return o.Position() == position; });
}

// An entry of a running delay with overlays on every slot showing the skill.
SkillDelay RunningEntry(SkillsRecord& skills, const SkillDelayReport& r, uint32_t now) {
  SkillDelay entry{r.skillId, now + r.remaining, int32_t(r.total), now, {}, {}};
  // The wipe starts where the whole delay would have started.
  const uint32_t elapsed = r.total > r.remaining ? r.total - r.remaining : 0;
  // With a total of 10000 and 4000 remaining, elapsed is 6000 and the wipe opens at 216 degrees.
  // The overlays get now together with elapsed, because CCooltimer adds the two; giving them this
  // earlier start as well would count the 6000 twice. A remaining time above the total counts as 0
  // elapsed instead of wrapping around.
  entry.startTime = now - elapsed;
  for (const ShortcutIconPos& slot : skills.shortcutIconPositions)
    if (slot.skillId == r.skillId) entry.shortcutOverlays.push_back(OverlayFor(slot, r.total, now, elapsed));
  for (const ShortcutIconPos& slot : skills.quickSlotIconPositions)
    if (slot.skillId == r.skillId) entry.quickSlotOverlays.push_back(OverlayFor(slot, r.total, now, elapsed));
  return entry;
}

}  // namespace

bool DelayCoversSkill(int32_t delayId, int32_t skillId) {
  const bool companion = IsHomunSkill(skillId) || IsMercSkill(skillId);
  if (delayId == skillId) return true;
  // This delay leaves out homun skills but does cover merc skills, so it is not the exact opposite
  // of the companion delay below.
  if (delayId == kAllSkillsDelay) return !IsHomunSkill(skillId);
  if (delayId == kCompanionSkillsDelay) return companion;
  return false;
}

SkillDelay* FindSkillDelay(SkillsRecord& skills, int32_t skillId) {
  const bool companion = IsHomunSkill(skillId) || IsMercSkill(skillId);
  // Homun and merc skills share one entry under kCompanionSkillsDelay, so an entry stored under
  // such a skill's own id is not found here. The answer points at the listed entry itself, not at
  // a copy.
  return FirstOf(skills, companion ? kCompanionSkillsDelay : skillId);
}

void StartSkillDelay(SkillsRecord& skills, int32_t skillId, uint32_t delay, uint32_t now) {
  const SkillDelay fresh{skillId, now + delay, int32_t(delay), now, {}, {}};
  SkillDelay next = fresh;
  auto& list = skills.skillDelays;
  for (const ShortcutIconPos& slot : skills.shortcutIconPositions) {
    if (slot.skillId != skillId) continue;
    auto running = std::find_if(list.begin(), list.end(), [&](const SkillDelay& e) { return e.skillId == skillId; });
    if (running == list.end()) {
      next.shortcutOverlays.push_back(OverlayFor(slot, delay, now, 0));
      list.push_back(next);
    } else if (!HasOverlayAt(running->shortcutOverlays, slot.position)) {
      // Two bar slots with the same skill share one entry: when none was running, the first slot
      // creates it and the second only adds its overlay.
      running->shortcutOverlays.push_back(OverlayFor(slot, delay, now, 0));
    } else {
      // The slot was still cooling down: the new delay replaces the old one.
      list.erase(running);
      next.shortcutOverlays.push_back(OverlayFor(slot, delay, now, 0));
      list.push_back(next);
    }
  }
  for (const ShortcutIconPos& slot : skills.quickSlotIconPositions) {
    if (slot.skillId != skillId || FirstOf(skills, skillId)) continue;
    next.quickSlotOverlays.push_back(OverlayFor(slot, delay, now, 0));
    list.push_back(next);
  }
}

void ResumeSkillDelay(SkillsRecord& skills, const SkillDelayReport& report, uint32_t now) {
  SkillDelay entry = RunningEntry(skills, report, now);
  // An entry already listed for the skill wins and keeps its own end time; the one just built is
  // then dropped.
  if (!FirstOf(skills, report.skillId)) skills.skillDelays.push_back(std::move(entry));
}

void ListSkillDelay(SkillsRecord& skills, const SkillDelayReport& report, uint32_t now) {
  // Nothing checks for an earlier entry of the same skill. If there is one, both stay listed and
  // FirstOf keeps answering the earlier.
  skills.skillDelays.push_back(RunningEntry(skills, report, now));
}

void ReplaceSkillDelays(SkillsRecord& skills, std::span<const SkillDelayReport> reports, uint32_t now) {
  // Clearing first means an empty report list leaves no delays at all.
  skills.skillDelays.clear();
  for (const SkillDelayReport& r : reports) skills.skillDelays.push_back(RunningEntry(skills, r, now));
}

void AppendSkillDelays(SkillsRecord& skills, std::span<const SkillDelayReport> reports, uint32_t now) {
  // These entries carry only the end time: the total is 0 and no overlays are made, even for slots
  // that show the skill.
  for (const SkillDelayReport& r : reports) skills.skillDelays.push_back(SkillDelay{r.skillId, now + r.remaining, 0, now, {}, {}});
}

}  // namespace state
