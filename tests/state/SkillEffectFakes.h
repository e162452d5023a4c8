/*
 * Code under test receives FakeActor records as CGameActor pointers through AsActor and calls back
 * into LoggingEffectPort, whose overrides turn the pointers back with Fake. Queries answer from
 * the records and the port's public fields, which a test sets beforehand; launches and messages
 * append text through Add, and Joined returns it for comparison. Launched actor effects are
 * remembered in the record's carried set, so one launch can alter the answers a later one gets.
 * Log, carried effects and the random counter persist until the test resets them.
 */
#pragma once
// A skill-effect port that writes every launch as a line of a log. Actors and
// effects are stand-in records handed out as opaque pointers (the code under
// test never looks inside them). The log's form is the one the golden launch
// logs of tools/skilluse/ are written in.
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "state/skills/SkillUseEffects.h"

namespace statetest {

// Tests fill this by position, as in {7, pos, 30, 1.5f, {}}, so reordering the fields changes what
// those lists mean.
struct FakeActor {
  uint32_t id = 0;
  C3dVector pos;
  float facing = 0;
  float motion = 1;
  // LaunchActorEffect adds ids and nothing here removes them, so playing a skill twice on one
  // record shows the already-running case.
  std::multiset<int32_t> carried;
};

// The pointer is the record's own address: the record must outlive its use, and Fake may only be
// given actors that came from here.
inline CGameActor* AsActor(FakeActor& actor) { return reinterpret_cast<CGameActor*>(&actor); }
inline const FakeActor& Fake(const CGameActor& actor) { return *reinterpret_cast<const FakeActor*>(&actor); }
inline FakeActor& Fake(CGameActor& actor) { return *reinterpret_cast<FakeActor*>(&actor); }

inline std::string Vec(const C3dVector& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

class LoggingEffectPort : public state::SkillUseEffectPort {
 public:
  std::vector<std::string> log;
  std::set<int32_t> registered;          // effect-manager types
  std::set<int32_t> refusedActorEffects;  // actor effect ids that make nothing
  // Set by tests alone: LaunchManagerEffect does not add to it, so a launched manager effect is
  // not found running afterwards.
  std::set<std::pair<uint32_t, int32_t>> running;  // (owner, type) found running
  FakeActor* player = nullptr;
  float camera = 0;
  int32_t variant = 0;
  // Clearing the log leaves this alone, so a second play on the same port continues the sequence
  // instead of starting again at 11.
  int32_t randCount = 0;
  bool cells = true;

  uint32_t ActorId(const CGameActor& actor) const override { return Fake(actor).id; }
  C3dVector ActorPosition(const CGameActor& actor) const override { return Fake(actor).pos; }
  void PlayWave(std::string_view name) override { Add("wave " + std::string(name)); }
  bool IsEffectTypeRegistered(int32_t type) const override { return registered.count(type) != 0; }
  ManagedEffect* LaunchManagerEffect(uint32_t owner, int32_t type, const C3dVector& at, uint32_t target,
                               int32_t extra) override {
    Add("manager owner " + N(owner) + " type " + N(type) + " at " + Vec(at) + " target " + N(target) + " extra " +
        N(extra));
    return Handle<ManagedEffect>();
  }
  AttachedEffect* LaunchActorEffect(CGameActor& actor, int32_t id) override {
    // Logged before the refusal check, so a refused launch still leaves its line but returns null
    // and is not carried.
    Add("actor " + N(Fake(actor).id) + " effect " + N(id));
    if (refusedActorEffects.count(id)) return nullptr;
    Fake(actor).carried.insert(id);
    return Handle<AttachedEffect>();
  }
  // The handle is ignored; the two-space indent and the position after a launch line are what tie
  // a message to its effect.
  void AimEffectAt(AttachedEffect&, const C3dVector& at) override { Add("  msg 14 " + Vec(at)); }
  void LaunchEffectAt(const C3dVector& at, int32_t id, int32_t param) override {
    Add("point " + N(id) + " at " + Vec(at) + " param " + N(param));
  }
  // Evaluated left to right: id 30 gives 30 % 7 = 2, then 20.
  int32_t EffectDuration(int32_t id) const override { return id % 7 * 10; }

  float ActorFacing(const CGameActor& actor) const override { return Fake(actor).facing; }
  float ActorMotionFactor(const CGameActor& actor) const override { return Fake(actor).motion; }
  bool ActorHasEffect(const CGameActor& actor, int32_t id) const override { return Fake(actor).carried.count(id); }
  CGameActor* Player() override { return player ? AsActor(*player) : nullptr; }
  void SendEffectValue(AttachedEffect&, EffectMsg msg, int32_t value) override {
    Add("  msg " + N(MsgNumber(msg)) + " " + N(value));
  }
  void PlayWaveAt(std::string_view name, const C3dVector& at) override {
    Add("wave " + std::string(name) + " at " + Vec(at));
  }
  void SetEffectDelay(ManagedEffect&, int32_t delay) override { Add("  delay " + N(delay)); }
  void SetEffectAngle(ManagedEffect&, float degrees) override {
    char text[32];
    std::snprintf(text, sizeof text, "  angle %.2f", degrees);
    Add(text);
  }
  bool OwnsManagerEffect(uint32_t owner, int32_t type) const override { return running.count({owner, type}); }
  void FireMachine(uint32_t owner) override {
    if (running.count({owner, 1839})) Add("fire machine " + N(owner));
  }
  void LaunchEffectBetween(int32_t id, CGameActor& from, CGameActor& to) override {
    Add("between " + N(id) + " from " + N(Fake(from).id) + " to " + N(Fake(to).id));
  }
  void Shake() override { Add("shake"); }
  float CameraAngle() const override { return camera; }
  void LaunchArrow(const C3dVector& from, const C3dVector& to, int32_t speed) override {
    Add("arrow " + Vec(from) + " to " + Vec(to) + " speed " + N(speed));
  }
  // Cells of 5 world units: cell (x / 5, z / 5), centres at the cell's middle,
  // height the cell's column.
  bool WorldToCell(const C3dVector& at, int32_t& cx, int32_t& cy) const override {
    if (!cells) return false;
    // Floor matters below zero: x = -1 belongs to cell -1, while a bare cast would put it in cell
    // 0.
    cx = static_cast<int32_t>(std::floor(at.x / 5));
    cy = static_cast<int32_t>(std::floor(at.z / 5));
    return true;
  }
  C3dVector CellCentre(int32_t cx, int32_t cy) const override {
    // Position (10, 0, 20) falls in cell (2, 4), whose centre is (12.5, -2, 22.5).
    return C3dVector(cx * 5.0f + 2.5f, static_cast<float>(-cx), cy * 5.0f + 2.5f);
  }
  int32_t EffectVariantFlag() const override { return variant; }
  // 11, 48, 85, ... : a fixed sequence the golden logs repeat.
  int32_t Rand() override { return (randCount++ * 37 + 11) % 32768; }

  std::string Joined() const {
    std::string all;
    for (const std::string& line : log) all += line + "\n";
    return all;
  }

 private:
  // The 64-bit parameter holds both uint32_t owners and negative int32_t values without changing
  // them.
  static std::string N(int64_t value) { return std::to_string(value); }
  void Add(std::string line) { log.push_back(std::move(line)); }
  // Distinct non-null handles that are never looked into.
  template <class T>
  T* Handle() {
    // A deque keeps existing elements in place when it grows at the end, so earlier handles stay
    // distinct and valid for the port's lifetime; a growing vector could move them.
    handles_.emplace_back();
    return reinterpret_cast<T*>(&handles_.back());
  }
  std::deque<long long> handles_;
};

}  // namespace statetest
