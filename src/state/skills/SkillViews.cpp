#include "state/skills/SkillViews.h"

#include <span>

namespace state {

namespace {

// One row of a view table: the skills first..last show effect with motion
// (and the start view plays wave once).
struct ViewRow {
  int32_t first;
  int32_t last;
  int32_t effect;
  int32_t motion;
  const char* wave = nullptr;
};

constexpr const char* kBeginSpell = "effect\\EF_BeginSpell.wav";
constexpr int32_t kSimplifiedRow = 1260;  // shown as 1430 with the simplified effects

// The start view's rows. Skills without a row keep the defaults (effect 16,
// the motion of their group) and the motion of their registered action.
constexpr ViewRow kStartRows[] = {
    // Casting sounds.
    {5321, 5321, -1, -1, kBeginSpell},
    {5294, 5294, -1, 8, kBeginSpell},
    {2032, 2032, 16, 8, kBeginSpell},
    {2234, 2234, 16, 8, kBeginSpell},
    {5002, 5002, 16, 8, kBeginSpell},
    {5256, 5256, 58, 8, kBeginSpell},
    {5261, 5261, 58, 8, kBeginSpell},
    {2222, 2224, kSimplifiedRow, 7, kBeginSpell},
    {2229, 2229, kSimplifiedRow, 7, kBeginSpell},
    {2419, 2419, 840, 16, "effect\\나락의노래.wav"},
    {2352, 2352, 840, 16, "effect\\달빛세레나데.wav"},
    {2431, 2431, 843, 16, "effect\\레라드의이슬.wav"},
    // The generic casting circle (an element circle for casts of an element).
    {9, 28, 12, 8},
    {30, 33, 12, 8},
    {35, 35, 12, 8},
    {54, 54, 12, 8},
    {66, 70, 12, 8},
    {72, 92, 12, 8},
    // The plain casting light.
    {1, 4, 16, 8},
    {6, 6, 16, 8},
    {8, 8, 16, 8},
    {36, 41, 16, 8},
    {43, 44, 16, 8},
    {48, 50, 16, 8},
    {52, 53, 16, 8},
    // No effect.
    {51, 51, -1, 8},
    {55, 55, -1, 8},
    {60, 60, -1, 8},
    {63, 64, -1, 8},
    {93, 93, -1, 8},
    {158, 192, -1, 8},
    {196, 196, -1, 0},
    {209, 209, -1, 0},
    {249, 249, -1, 0},
    {270, 270, -1, 0},
    {349, 349, -1, 0},
    {8220, 8220, -1, 0},
    // Summoning circles.
    {503, 505, 441, 41},
    {512, 515, 441, 41},
    {517, 517, 441, 41},
    {518, 521, 441, 42},
    // Element circles chosen directly.
    {537, 539, 54, 37},
    {534, 536, 55, 37},
    {540, 542, 57, 37},
    {475, 475, 59, 0},
};

// The cast view's rows (no sounds).
constexpr ViewRow kCastRows[] = {
    {9, 27, 12, 7},       {30, 33, 12, 7},      {35, 35, 12, 7},     {54, 54, 12, 7},     {65, 92, 12, 7},
    {1, 4, 16, 7},        {6, 6, 16, 7},        {8, 8, 16, 7},       {36, 41, 16, 7},     {43, 44, 16, 7},
    {48, 50, 16, 7},      {52, 53, 16, 7},      {416, 416, -1, 23},  {445, 445, -1, 23},  {447, 458, -1, 23},
    {460, 461, -1, 23},   {494, 494, -1, 23},   {572, 575, -1, 23},  {2333, 2333, -1, 23}, {2340, 2340, -1, 23},
    {2596, 2599, -1, 23}, {2494, 2497, 911, 7}, {8407, 8407, 911, 7}, {8409, 8409, 911, 7},
};

const ViewRow* FindRow(std::span<const ViewRow> rows, int32_t skill) {
  for (const ViewRow& row : rows)
    if (skill >= row.first && skill <= row.last) return &row;
  return nullptr;
}

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The caster motion of the 3000-range skills that pose on their own.
int32_t GroupMotion(int32_t skill, int32_t otherwise) {
  if (skill == 3011 || In(skill, 3013, 3018) || skill == 3021 || skill == 3026 || skill == 3027 || skill == 3029)
    return 37;
  return otherwise;
}

// A skill without a row: the defaults, no effect for 5401-5498, and the
// registered action's motion.
SkillView Unlisted(int32_t skill, SkillView view, const SkillViewSources& sources) {
  if (In(skill, 5401, 5498)) view.effect = -1;
  if (sources.registered) view.motion = sources.registeredMotion;
  return view;
}

}  // namespace

int32_t ElementCircle(int32_t element) {
  static constexpr int32_t kCircles[] = {54, 56, 55, 57, 59, 58};
  return In(element, 1, 6) ? kCircles[element - 1] : 12;
}

SkillView GetSkillStartView(int32_t skill, int32_t element, int32_t casterJob, bool simplified,
                            const SkillViewSources& sources) {
  SkillView view{16, 8, nullptr};
  if (skill == 3006 || skill == 3009) view.motion = 36;
  view.motion = GroupMotion(skill, view.motion);
  if (sources.beginEffect != -1) {
    view.effect = sources.beginEffect;
    return view;
  }
  if (skill == 271) {
    view = {casterJob < 4016 ? 328 : 510, 8, nullptr};
  } else if (const ViewRow* row = FindRow(kStartRows, skill)) {
    view = {row->effect, row->motion, row->wave};
    if (view.effect == kSimplifiedRow && simplified) view.effect = 1430;
  } else {
    view = Unlisted(skill, view, sources);
  }
  if (view.effect == 12) view.effect = ElementCircle(element);
  return view;
}

SkillView GetSkillCastView(int32_t skill, const SkillViewSources& sources) {
  SkillView view{16, 7, nullptr};
  if (skill == 3004) view.motion = 9;
  if (In(skill, 3005, 3007) || skill == 3009 || skill == 3020 || skill == 3022 || skill == 3023) view.motion = 36;
  view.motion = GroupMotion(skill, view.motion);
  if (sources.beginEffect != -1) {
    view.effect = sources.beginEffect;
    return view;
  }
  if (const ViewRow* row = FindRow(kCastRows, skill)) return {row->effect, row->motion, nullptr};
  return Unlisted(skill, view, sources);
}

void InitSkillEffectTables(std::map<int32_t, int32_t>& attackEffects, std::map<int32_t, int32_t>& hitEffects) {
  struct Entry {
    int32_t first, last, effect;
  };
  static constexpr Entry kAttack[] = {{0, 6, -1}, {7, 7, 16}, {50, 53, 16}, {13, 13, 15}, {5220, 5220, 15}, {340, 340, 451}};
  static constexpr Entry kHit[] = {{0, 0, 0}, {1, 6, 1}, {8, 11, 1}, {7, 7, 17}};
  auto fill = [](std::map<int32_t, int32_t>& map, std::span<const Entry> entries) {
    map.clear();
    for (const Entry& e : entries)
      for (int32_t id = e.first; id <= e.last; ++id) map[id] = e.effect;
  };
  fill(attackEffects, kAttack);
  fill(hitEffects, kHit);
}

}  // namespace state
