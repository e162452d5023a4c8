#pragma once
// The neutral answers of the ports of world/actors/Npc.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/actors/Npc.h"

class FakeCompanionInfo : public CompanionInfo {
 public:
  bool IsMyHomunculusId(uint32_t id) const override { (void)id; return false; }
  bool IsMyMercenaryId(uint32_t id) const override { (void)id; return false; }
  bool UserScript(int kind) const override { (void)kind; return false; }
  bool CompanionTarget(int kind, uint32_t& target) const override { (void)kind, (void)target; return false; }
};

class FakeNpcMarks : public NpcMarks {
 public:
  bool FindQuestMark(uint32_t npcId, int16_t& kind, uint16_t& icon) const override {
    (void)npcId, (void)kind, (void)icon;
    return false;
  }
  CMsgEffect* MakeMsgEffect(int kind, const C3dVector& at, uint32_t ownerId, bool displayed) override {
    (void)kind, (void)at, (void)ownerId, (void)displayed;
    return nullptr;
  }
};
