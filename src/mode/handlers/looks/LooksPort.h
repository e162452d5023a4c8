#pragma once
// The looks of actors in sight (the player's actor for the player's own
// account id) and the player's own look as the client state keeps it.
#include <cstdint>
#include <string>

class LooksPort {
 public:
  virtual ~LooksPort() = default;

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

  virtual void ActorLookOp(uint32_t id, LookOp op, int64_t value = 0, int flag = 0) = 0;
  virtual PlayerLook OwnLook() = 0;
  // Stores the look but its job, which changes through SetOwnJob.
  virtual void SetOwnLook(const PlayerLook& l) = 0;
  // The player's job: the game mode hears of a step into or out of the
  // fourth jobs and the windows that show the job refresh.
  virtual void SetOwnJob(int32_t job) = 0;
  // The view number of an item, -1 for items drawn without one.
  virtual int32_t ItemViewId(int32_t itemId) = 0;
};
