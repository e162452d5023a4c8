#pragma once
// The neutral answers of the ports of world/actors/MercenaryAI.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/actors/MercenaryAI.h"

class FakeCompanionState : public CompanionState {
 public:
  uint32_t HomunculusId() const override { return 0; }
  uint32_t MercenaryId() const override { return 0; }
  int32_t AttackRange(int kind) const override { (void)kind; return 0; }
  uint32_t AttackInterval(int kind) const override { (void)kind; return 0; }
  int32_t GaugeWord(int kind, int index) const override { (void)kind, (void)index; return 0; }
  int32_t SpecialAction(int kind) const override { (void)kind; return 0; }
  void ClearSpecialAction(int kind) override { (void)kind; }
  bool TraceOn() const override { return false; }
  bool AttacksHeld() const override { return false; }
  bool IsReachableCell(int x, int y) const override { (void)x, (void)y; return true; }
  bool FindReachableCell(int& x, int& y) const override { (void)x, (void)y; return false; }
  bool CompanionSkillRange(int kind, int32_t skill, int32_t& range) const override {
    (void)kind, (void)skill, (void)range;
    return false;
  }
  int32_t SkillRange(int32_t skill, int32_t level) const override { (void)skill, (void)level; return 1; }
  bool IsPlayerTargetSkill(int32_t skill) const override { (void)skill; return false; }
};
