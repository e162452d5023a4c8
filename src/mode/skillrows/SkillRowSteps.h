#pragma once
// The built-in effects of the no-damage skill notification, one row of steps
// per set of skill ids, written as text in slices (SkillRows1.cpp, ...):
//
//   row      := ids "|" stops "|" steps          one row per line; blank lines
//   ids      := id ("," id)*                      and lines starting with "//"
//   id       := N | N "-" M                       are ignored
//   stops    := "-" | obj ("," obj)*              obj := S | T | U | P | O
//   steps    := step (";" step)*
//   step     := [guard ":"] action
//   guard    := normal | minimum | S is P | S is not P | service 0
//             | [not] X carries E | [not] X runs E
//   effect   := N | N "/" M                       (normal / minimum effects)
//   value    := integer | amount | level | srcid | tgtid
//   point    := X.pos ["+(" a "," b "," c ")"] | "(" a "," b "," c ")" | id(X)
//             | cell                              (a ground skill's cell)
//   action   := attach E to X [aimed point] | restart E on X | clear E from X
//             | stop E on X
//             | start E (on X | unowned | bytarget) [at point] [toward X]
//                 [extra= value] [d= N | d= M] [scale= F] [cue= "file" @ n]
//                 (d=M: the user's frame delay x 100 + 100 ms)
//             | sound "file" [at X-Y | at point] | shake | state k on X
//             | play a,b,c,d,e,f,g,h on X | interval n on X
//             | number value colour 0xRRGGBBAA on X | msg m [value...] on X
//             | toward E [level= value] | rolling | call name
//
// The objects: S the user, T the target, U the ground skill unit named by the
// target id, P the player's own actor, O the owner of T. The stops name the
// objects whose absence ends the row before its first step; a step that names
// an absent object is skipped. "call" runs a custom step that the slice
// exports (SkillRowCall), for anything the steps do not say.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "math/Math3d.h"
#include "shell/ActorMsg.h"
#include "shell/EffectMsg.h"

namespace skillrows {

enum class Obj : uint8_t { S, T, U, P, O };
inline constexpr int kObjCount = 5;
char ObjLetter(Obj who);
constexpr uint8_t ObjBit(Obj who) { return static_cast<uint8_t>(1u << static_cast<int>(who)); }

// One object of a row: whether it exists, and its id (an account id; the
// unit's id for U).
struct RowObject {
  Obj who = Obj::S;
  bool present = false;
  uint32_t id = 0;
};

// An effect launched by the effect manager and what follows it when it was made.
struct RowStart {
  int effect = 0;
  uint32_t owner = 0;
  C3dVector position;
  uint32_t target = 0;
  int64_t extra = -1;
  std::optional<int> delayMs;
  std::optional<float> scale;
  std::optional<std::pair<std::string, int>> cue;  // wave file, frame
  std::optional<float> angle;                      // CEffect::SetAngle
};

// The operations the rows run, as the client's adapter gives them. Objects
// reach it only when present.
class SkillRowOps {
 public:
  virtual ~SkillRowOps() = default;
  // CAbleToMakeEffect::LaunchEffect on x (offset 0, value 0); when the effect
  // was made and an aim is given, it gets effect message 14 with that point.
  // Answers whether the effect was made.
  virtual bool Attach(const RowObject& x, int effect, const std::optional<C3dVector>& aim) = 0;
  virtual bool Carries(const RowObject& x, int effect) = 0;
  // CEffectMgr::FindEffect with x's account id.
  virtual bool Runs(const RowObject& x, int effect) = 0;
  // An actor message with a null sender.
  virtual void MessageActor(const RowObject& x, ActorMsg msg, int64_t a, int64_t b, int64_t c) = 0;
  // CEffectMgr::LaunchEffect, then the start's delay, scale and cue when made.
  virtual void Start(const RowStart& start) = 0;
  // CSoundMgr::PlayWave (distances 250/40, volume 1); the file's bytes as written.
  virtual void Sound(std::string_view file, const C3dVector& position) = 0;
  // The running game mode's message 122 with 0.
  virtual void Shake() = 0;
  virtual void ChangeState(const RowObject& x, int state) = 0;
  virtual void ActionPlay(const RowObject& x, const std::array<int, 8>& values) = 0;
  virtual void ActionInterval(const RowObject& x, int interval) = 0;
  // CGameMode::LaunchEffectToward.
  virtual void Toward(int effect, const RowObject& s, const RowObject& t, int64_t level) = 0;
  virtual void RollingCutter(const RowObject& s) = 0;
  // The object's world position.
  virtual C3dVector Position(const RowObject& x) = 0;
  // The C runtime's pseudo-random value (0 to 32767).
  virtual int Rand() = 0;

  // ---- what custom steps reach besides the steps' operations ----
  // Whether x's displayed job is a player job.
  virtual bool IsPlayerJob(const RowObject& x) = 0;
  // The name the game mode shows for x.
  virtual std::string ActorName(const RowObject& x) = 0;
  // A line of the message table.
  virtual std::string MsgText(int number) = 0;
  // A line in the chat window's main list.
  virtual void ChatLine(std::string_view text, uint32_t colour, int kind) = 0;
  // Sends s's companion sprite flying to a point (its message 29), when s has one.
  virtual void CompanionFly(const RowObject& s, const C3dVector& to) = 0;
  // x's current action frame delay (ms per frame).
  virtual float FrameDelay(const RowObject& x) = 0;
  // x's rotation about the vertical axis and the camera's angle, in degrees.
  virtual float Rotation(const RowObject& x) = 0;
  virtual float CameraAngle() = 0;
  // CGameMode::LaunchEffectAt: an effect at a point through a launcher.
  virtual void LaunchEffectAt(int effect, const C3dVector& at, int parameter) = 0;
  // CGameMode::LaunchArrow.
  virtual void LaunchArrow(const C3dVector& from, const C3dVector& to, float speed) = 0;
  // The centre of a cell at its ground height.
  virtual C3dVector CellPosition(int x, int y) = 0;
  // GetEffectDuration.
  virtual int EffectDuration(int effect) = 0;

  // ---- further operations of the custom steps of skill ids 500 and above ----
  // The cell size of the world's cell-attribute map.
  virtual float CellSize() = 0;
  // CEffectMgr::IsEffectTypeRegistered.
  virtual bool EffectTypeRegistered(int type) = 0;
  // Attaches an effect to x; when it was made, it gets effect message msg with
  // the two values and a copy of the point.
  virtual void AttachWithMsg(const RowObject& x, int effect, EffectMsg msg, int a, int b, const C3dVector& point) = 0;
  // CountEffectOrbs of the effect x runs (CEffectMgr::FindEffect with x's
  // account id), or -1 when x runs none.
  virtual int OrbCount(const RowObject& x, int effect) = 0;
  // ConsumeEffectOrb on the effect x runs, for a skill.
  virtual void ConsumeOrb(const RowObject& x, int effect, int skill) = 0;
  // x's direction (0 to 7): its current action index less its base action index.
  virtual int Direction(const RowObject& x) = 0;
};

// What a row runs with.
struct SkillRowContext {
  int skillId = 0;
  int32_t amount = 0;
  int level = 1;  // the amount clamped for the row
  bool minimum = false;
  int serviceType = 0;
  uint32_t sourceId = 0;
  uint32_t targetId = 0;
  uint32_t playerId = 0;
  std::array<RowObject, kObjCount> objects{};
  C3dVector cell;  // a ground skill's cell position (point "cell")
  int cellX = 0, cellY = 0;
  SkillRowOps* ops = nullptr;

  const RowObject& operator[](Obj who) const { return objects[static_cast<int>(who)]; }
  RowObject& operator[](Obj who) { return objects[static_cast<int>(who)]; }
  bool Has(Obj who) const { return (*this)[who].present; }
  bool SourceIsPlayer() const { return sourceId == playerId; }
};

// A custom step a slice exports under a unique name ("s2204_ring").
using SkillRowFn = void (*)(SkillRowContext&);
struct SkillRowCall {
  const char* name;
  SkillRowFn run;
};

// ---- the parsed form ----

struct EffectPick {
  int normal = 0;
  int minimum = 0;
};

enum class ValueKind : uint8_t { Number, Amount, Level, SourceId, TargetId };
struct Value {
  ValueKind kind = ValueKind::Number;
  int64_t number = 0;
};

enum class PointKind : uint8_t { None, Position, Fixed, AccountId, Cell };
struct Point {
  PointKind kind = PointKind::None;
  Obj of = Obj::S;
  C3dVector offset;  // added to the position, or the fixed point
};

enum class GuardKind : uint8_t { None, Normal, Minimum, SourceIsPlayer, SourceIsNotPlayer, Service0, Carries, Runs };
struct Guard {
  GuardKind kind = GuardKind::None;
  bool negated = false;
  Obj who = Obj::S;
  EffectPick effect;
};

enum class ActionKind : uint8_t {
  Attach, Restart, Clear, Stop, Start, Sound, Shake, State, Play, Interval, Number, Msg, Toward, Rolling, Call
};
enum class StartOwner : uint8_t { Actor, Unowned, ByTarget };

struct Step {
  Guard guard;
  ActionKind action = ActionKind::Shake;
  EffectPick effect;
  Obj who = Obj::S;
  Point point;  // attach's aim, start's position, sound's fixed point
  StartOwner owner = StartOwner::Actor;
  std::optional<Obj> toward;
  std::optional<Value> extra;
  std::optional<int> delayMs;
  bool delayByFrame = false;  // d=M: the user's frame delay x 100 + 100
  std::optional<float> scale;
  std::optional<std::pair<std::string, int>> cue;
  std::string text;                            // the sound's file, the call's name
  std::optional<std::pair<Obj, Obj>> soundAt;  // sound at X - Y
  std::array<int, 8> numbers{};                // play values; state; interval; msg number
  std::vector<Value> values;                   // number's value, msg's values, toward's level
  uint32_t colour = 0;
  SkillRowFn call = nullptr;
  uint8_t names = 0;  // the objects the step names (ObjBit)
};

struct SkillRow {
  std::vector<std::pair<int, int>> ids;  // inclusive ranges
  uint8_t stops = 0;
  std::vector<Step> steps;
};

// A row parsed, or why not: the message names the row (slice, line, ids) and
// the step (its number from 1 and its text).
struct RowParse {
  std::optional<SkillRow> row;
  std::string error;
};
RowParse ParseSkillRow(std::string_view text, std::span<const SkillRowCall> calls, int slice = 0, int line = 0);

// Runs a row's steps in order (nothing when a stop object is absent).
void RunSkillRow(const SkillRow& row, SkillRowContext& context);
// The value a row's value names in the context.
int64_t RowValue(const Value& value, const SkillRowContext& context);

// The most times "clear" removes an effect (an object that says it keeps
// carrying the effect must not hold the row forever).
inline constexpr int kClearRounds = 64;
// Message 109 to x while it carries the effect (at most kClearRounds times).
void ClearEffect(SkillRowOps& ops, const RowObject& x, int effect);

}  // namespace skillrows

// The slices' files name these without the namespace.
using skillrows::SkillRowCall;
using skillrows::SkillRowContext;
