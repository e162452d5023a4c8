#pragma once
// CMercenaryAI: the AI of the player's homunculus (kind 0) or mercenary
// (kind 1). It runs the companion's Lua script (script/CompanionScript.h) at
// most every 140 ms, answers its questions about the world and turns its
// orders into the map-server packets 0x0232 (move), 0x0233 (attack) and
// 0x0234 (back to the owner) or the game mode's skill requests.
//
// A script that fails while running shows its error box and is closed; the
// companion's next frame loads it again, so a mended script runs without a
// new summons. A failing script shows one error box until it runs again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/CompanionScript.h"
#include "world/view/GameObject.h"

class CGameActor;

// The client-state values of the companions that the AI reads and writes.
class CompanionState {
 public:
  virtual ~CompanionState() = default;
  virtual uint32_t HomunculusId() const = 0;
  virtual uint32_t MercenaryId() const = 0;
  virtual int32_t AttackRange(int kind) const = 0;
  virtual uint32_t AttackInterval(int kind) const = 0;
  // The four gauge words of the player (kind -1) or a companion.
  virtual int32_t GaugeWord(int kind, int index) const = 0;
  // The special action value (29: eating) and its reset.
  virtual int32_t SpecialAction(int kind) const = 0;
  virtual void ClearSpecialAction(int kind) = 0;
  virtual bool TraceOn() const = 0;
  // Whether attacks of the homunculus are held (state-map entry 17).
  virtual bool AttacksHeld() const = 0;
  // Cells a companion may walk to, and the nearest one on the way.
  virtual bool IsReachableCell(int x, int y) const = 0;
  virtual bool FindReachableCell(int& x, int& y) const = 0;
  // Whether the companion's skill list holds a skill, and the range of its
  // skill record (cells).
  virtual bool CompanionSkillRange(int kind, int32_t skill, int32_t& range) const = 0;
  // The game mode's range of a skill at a level (cells).
  virtual int32_t SkillRange(int32_t skill, int32_t level) const = 0;
  // Whether a skill is aimed at the player's own kind of target (the answer
  // a script's skill-on-actor call hands back).
  virtual bool IsPlayerTargetSkill(int32_t skill) const = 0;
};

class CMercenaryAI : public script::CompanionHost {
 public:
  static constexpr uint32_t kTickInterval = 140;
  static constexpr int kMaxMoveCells = 24;

  CMercenaryAI(int kind, const ObjectContext& context);
  ~CMercenaryAI() override;

  bool HasState() const { return script_.HasState(); }
  // 1 no path, 2 no state, 3 load or run error (shown in a box unless one was
  // shown since the script last ran), 0 loaded.
  int LoadScript(const char* path);
  // 0, or 1 after a run-time error.
  int Tick(uint32_t companionId);
  void SetInstructionBudget(uint64_t n) { script_.SetInstructionBudget(n); }

  // Makes "AI\USER_AI" when missing and copies the default script there
  // unless the user's copy exists (never overwritten); the user path.
  static std::string PrepareUserScript(const char* file);

  // --- CompanionHost
  std::vector<uint32_t> ActorIds() override;
  uint32_t TickCount() override;
  void TraceAi(const std::string& text) override;
  void TraceValue(const std::string& text) override;
  int GetV(int kind, uint32_t id, int32_t a3, int32_t a4, double out[2]) override;
  int IsMonster(uint32_t id) override;
  bool TakeCommand(uint32_t id, bool reserved, int32_t words[6]) override;
  void Attack(uint32_t companion, uint32_t target) override;
  void Move(uint32_t companion, int32_t x, int32_t y) override;
  void MoveToOwner(uint32_t companion) override;
  bool SkillObject(uint32_t companion, int32_t level, int32_t skill, uint32_t target) override;
  void SkillGround(uint32_t companion, int32_t level, int32_t skill, int32_t x, int32_t y) override;

  uint32_t holdStart = 0;
  uint32_t holdDuration = 0;
  uint32_t lastTick = 0;
  uint32_t lastAttack = 0;
  int kind;
  std::string lastTrace;

 private:
  CGameActor* Actor(uint32_t id) const;
  CompanionState* State() const;
  bool IsCompanion(uint32_t id) const;
  // A homunculus or mercenary skill that its companion's skill list holds.
  bool IsCompanionSkill(int32_t skill) const;
  // A range widened to the radius of the companion's target when that is larger.
  int32_t EffectiveRange(uint32_t companion, int32_t range) const;
  // A target cell moved toward the companion by the skill's effective range.
  void AdjustCell(uint32_t companion, const CGameActor* actor, double& x, double& y, int32_t skill,
                  int32_t level) const;
  void ShowError(const std::string& text);
  void Send(const std::vector<uint8_t>& bytes);

  ObjectContext context_;
  script::CompanionScript script_;
  // An error box was shown and the script has not run without an error since.
  bool errorShown_ = false;
};
