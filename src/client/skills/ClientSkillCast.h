#pragma once
// Skill casts in the client: the cast routine run over the running game
// mode's world, its effect manager, the client state's casting views and the
// registered skill actions.
#include "client/map/ClientMapAccess.h"
#include "mode/game/SkillViewLookup.h"
#include "mode/handlers/skills/SkillCastPort.h"

class ClientSkillCast : public SkillCastPort {
 public:
  explicit ClientSkillCast(ClientMapAccess& access) : a_(access) {}
  void StartSkillCast(const SkillCast& cast) override;

 private:
  friend class WorldCastStage;
  ClientMapAccess& a_;
  SkillViewLookup views_;
};
