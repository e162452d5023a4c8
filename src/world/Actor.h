#pragma once
// The kinds of world objects that the world keeps typed indexes of: actors
// (other characters, monsters, NPCs), the local player, items on the ground
// and ground skill units. Their behaviour (state machines, appearance, message
// handling, drawing) comes with the actor subsystems; here they carry what the
// world's lists and lookups read: ids, the object type and the ground skill's
// keep-alive flag.
#include <cstdint>

#include "world/GameObject.h"

class CGameActor : public CRenderObject {
 public:
  explicit CGameActor(const ObjectContext& context) : CRenderObject(context) {
    gid = -1;
    drawShadow = 1;
    isPickable = 1;
  }
  // An actor stays until the world removes it.
  bool OnProcess() override { return true; }
  // The character id of a player character (0 for every other actor).
  virtual uint32_t GetCharId() const { return 0; }

  // 0 player characters; 1, 6 and 12 NPC-like actors.
  int32_t objectType = 0;
};

// The local player's actor; the world makes it and keeps it in its object
// list, never in its actor index.
class CPlayer : public CGameActor {
 public:
  explicit CPlayer(const ObjectContext& context) : CGameActor(context) { isPlayerCharacter = 1; }
};

// An item lying on the ground; gid is its object id.
class CItem : public CRenderObject {
 public:
  explicit CItem(const ObjectContext& context) : CRenderObject(context) {}
  bool OnProcess() override { return true; }
};

// A ground skill unit; gid is its unit id. Object message 53 asks it to end;
// while keepAlive is set it lingers (the world deletes it once it clears).
class CSkill : public CRenderObject {
 public:
  explicit CSkill(const ObjectContext& context) : CRenderObject(context) {}
  bool OnProcess() override { return true; }
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override {
    (void)sender;
    (void)par1;
    (void)par2;
    (void)par3;
    (void)par4;
    if (msg == 53) endRequested = 1;
  }

  uint8_t keepAlive = 0;
  uint8_t endRequested = 0;
};
