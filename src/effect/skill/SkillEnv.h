#pragma once
// What the skill effects (CTovEffect) and their primitives (CEffectPrim) reach
// beyond their object context: the effect ports of the effect subsystem
// (renderer and camera, sounds, options, textures and sprites, rand), the
// registry of the per-frame routines, a note book that says a thing once,
// the player's status icons that one primitive variant counts down, and the
// route of the error boxes.
// Whoever makes the skill effects owns one and hands it to each effect, which
// hands it to its primitives; it outlives every world object.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CCooltimer;
class ErrorBoxRoute;
struct EffectContext;
class SkillRoutines;

// Says each text once per key: on standard error, or to the sink when set.
class SkillNotes {
 public:
  // True the first time the key comes (the text was said then).
  bool Once(const std::string& key, const std::string& text);

  std::function<void(const std::string&)> sink;

 private:
  std::set<std::string> said_;
};

// The player's status icons as the status-icon row draws them.
// One icon entry of a status: its end time, or endless without one.
struct StatusIconEnd {
  uint32_t endMs = 0;
  bool endless = false;
};

class SkillStatusIcons {
 public:
  virtual ~SkillStatusIcons() = default;
  // The end time of a status's first icon (on the clock of ClockMs), or
  // endless for a status without end; false when the status has no icon.
  virtual bool FindStatusEnd(int32_t statusId, uint32_t& endMs, bool& endless) const = 0;
  // Every icon entry of a status in the list's order (status 895 keeps one
  // per value).
  virtual std::vector<StatusIconEnd> StatusEnds(int32_t statusId) const = 0;
  // The replay's clock (ms) while a replay plays back: the icons' end times
  // are on it then; none otherwise (they are on the system clock).
  virtual std::optional<uint32_t> ReplayClockMs() const = 0;
  // The countdown wipe a timed status started (filling mode); null without.
  virtual CCooltimer* StatusCountdown(int32_t statusId) const = 0;
  // The player's active statuses, in the order the client keeps them.
  virtual std::vector<int32_t> ActiveStatuses() const = 0;
  // The icon image of a status for an image kind 0..5; empty: none.
  virtual std::string IconImage(int32_t statusId, int kind) const = 0;
  // The status-icon layout of the graphics settings: 1 a row along the
  // top, 0 a column down the right side.
  virtual int IconLayout() const = 0;
  // The statuses the row shows, in its drawing order (the icon order table
  // the state-icon descriptions read), each time the row is built.
  virtual void SetShownIcons(const std::vector<int32_t>& statuses) const = 0;
};

// What the skill effects of one world share: the bird rings every falcon
// strike has launched since the last one began (strikes running together
// count as one), and how many skill effects and primitives are alive.
// Those two are held to a cap: a server that starts effects faster than they
// end (while a crowded world steps slower than the clock, its effects age
// slower too) does not fill the memory with them; past a cap no new effect
// or primitive is made until some end.
struct SkillShared {
  static constexpr int kMaxEffects = 512;
  static constexpr int kMaxPrimitives = 2048;
  int blitzRings = 0;
  int effects = 0;
  int primitives = 0;
};

struct SkillEnv {
  EffectContext* effects = nullptr;
  const SkillRoutines* routines = nullptr;
  SkillNotes* notes = nullptr;
  const SkillStatusIcons* statusIcons = nullptr;
  SkillShared* shared = nullptr;
  // The id name of a skill ("" when unknown); empty when no names can be asked.
  std::function<std::string(int32_t)> skillIdName;
  // Where the skill effects' error boxes go (null: plain boxes).
  const ErrorBoxRoute* errorBoxes = nullptr;
};
