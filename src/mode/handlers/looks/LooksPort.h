#pragma once
// The looks of actors in sight (the player's actor for the player's own
// account id) and the player's own look as the client state keeps it.
#include <cstdint>
#include <string>

#include "mode/router/PortCalls.h"

class LooksPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  enum class LookOp {
    Job, ChangeClass, Head, Weapon, WeaponPair, Accessory1, Accessory2, Accessory3, Shield, LookType9,
    UpdateImfPath, UpdateHeadPalette, UpdateBodyPalette, BodyPalette, HeadPalette, Manner, Robe, BodyStyle,
    RefreshAccessory3
  };
  // The player's own look (for the windows that draw the player).
  struct PlayerLook {
    int32_t job = 0, head = 0;
    int64_t weapon = 0;  // low half the weapon, high half the second weapon
    int32_t shield = 0, accessory1 = 0, accessory2 = 0, accessory3 = 0;
    int32_t headPalette = 0, bodyPalette = 0, robe = 0, bodyStyle = 0;
  };

  virtual void ActorLookOp(uint32_t id, LookOp op, int64_t value = 0, int flag = 0) {
    std::string line = "actor " + std::to_string(id) + " " + OpName(op);
    if (op != LookOp::UpdateImfPath && op != LookOp::UpdateHeadPalette && op != LookOp::UpdateBodyPalette &&
        op != LookOp::RefreshAccessory3)
      line += " " + std::to_string(value);
    if (op == LookOp::Robe || op == LookOp::BodyStyle) line += " flag " + std::to_string(flag);
    RecordLine("look", line);
  }
  virtual PlayerLook OwnLook() { return Ask<PlayerLook>("own look"); }
  virtual void SetOwnLook(const PlayerLook& l) {
    Effect("set own look", l);
    RecordLine("set own look",
               "own look: job " + std::to_string(l.job) + " head " + std::to_string(l.head) + " weapon " +
                   std::to_string(l.weapon) + " shield " + std::to_string(l.shield) + " accessories " +
                   std::to_string(l.accessory1) + "," + std::to_string(l.accessory2) + "," +
                   std::to_string(l.accessory3) + " palettes " + std::to_string(l.headPalette) + "," +
                   std::to_string(l.bodyPalette) + " robe " + std::to_string(l.robe) + " body style " +
                   std::to_string(l.bodyStyle));
  }
  // The view number of an item, -1 for items drawn without one.
  virtual int32_t ItemViewId(int32_t itemId) { return AskOr<int32_t>(itemId, "item view", itemId); }

  static const char* OpName(LookOp op) {
    switch (op) {
      case LookOp::Job: return "job";
      case LookOp::ChangeClass: return "class";
      case LookOp::Head: return "head";
      case LookOp::Weapon: return "weapon";
      case LookOp::WeaponPair: return "weapon pair";
      case LookOp::Accessory1: return "accessory 1";
      case LookOp::Accessory2: return "accessory 2";
      case LookOp::Accessory3: return "accessory 3";
      case LookOp::Shield: return "shield";
      case LookOp::LookType9: return "look type 9";
      case LookOp::UpdateImfPath: return "layer order refreshed";
      case LookOp::UpdateHeadPalette: return "head palette refreshed";
      case LookOp::UpdateBodyPalette: return "body palette refreshed";
      case LookOp::BodyPalette: return "body palette";
      case LookOp::HeadPalette: return "head palette";
      case LookOp::Manner: return "manner";
      case LookOp::Robe: return "robe";
      case LookOp::BodyStyle: return "body style";
      case LookOp::RefreshAccessory3: return "accessory 3 refreshed";
    }
    return "?";
  }
};
