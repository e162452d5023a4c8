#pragma once
// The neutral answers of the ports of world/actors/Player.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/actors/Player.h"

class FakePlayerRules : public PlayerRules {
 public:
  uint32_t AveragePing() const override { return 0; }
  int32_t AttackRange() const override { return 1; }
  int32_t SkillRange(int32_t skill, int32_t level) const override { (void)skill, (void)level; return 1; }
  int32_t ClickActionKind() const override { return 0; }
  bool PickRequested(uint32_t itemId) const override { (void)itemId; return false; }
  void AddPickRequest(uint32_t itemId) override { (void)itemId; }
  void PlayBgm(const char* name) override { (void)name; }
  void LaunchEffectAt(int32_t effect, const C3dVector& position, int32_t value) override {
    (void)effect, (void)position, (void)value;
  }
  int32_t MoveSpeed() const override { return 150; }
  int32_t SkillLevel(int32_t skill) const override { (void)skill; return 0; }
  bool OwnLook(PcLookRecord& out) const override { (void)out; return false; }
  bool EffectsShown() const override { return true; }
  void SkillCellWindow(int32_t windowId, const int32_t* words) override { (void)windowId, (void)words; }
  void PlayerDestination(int x, int y) override { (void)x, (void)y; }
  void RefreshCameraInfo() override {}
};
