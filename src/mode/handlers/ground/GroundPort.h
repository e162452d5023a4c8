#pragma once
// Ground items and ground units (skill units, graffiti, the copies of the
// player) as the map-server handlers reach them.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "world/ground/GroundItem.h"

class GroundPort {
 public:
  virtual ~GroundPort() = default;

  struct GroundUnitInfo {
    int32_t unitId = 0, owner = 0, kind = 0, x = 0, y = 0, visible = 0, range = 0, level = 0;
  };

  // A ground item coming into sight or dropped: the item of the object id
  // (made and added to the world when missing) gets the record (message 4).
  virtual void ShowGroundItem(const ItemAppearInfo& i) = 0;
  // A ground unit's record (message 45): a missing unit is made only when
  // make is set; setOwner stores the owner on the unit.
  virtual void ShowGroundUnit(const GroundUnitInfo& u, bool make, bool setOwner) = 0;
  // A graffiti unit with its text (messages 22 and 117).
  virtual void ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) = 0;
  virtual bool RemoveItem(uint32_t objectId) = 0;
  virtual bool RemoveSkill(uint32_t unitId) = 0;
  // The display job of the ground skill unit of the id; nothing when none.
  virtual std::optional<int> GroundUnitJob(uint32_t unitId) = 0;
  virtual void GroundUnitMsg(uint32_t unitId, int message, int64_t value) = 0;
  // An item left the ground: its pick-up request goes.
  virtual void RemovePickupRequest(uint32_t itemId) = 0;
  // A copy of the player's own look standing on a cell (kind byte 7, effect
  // 963 on it); false when none could be made.
  virtual bool MakePlayerClone(uint32_t id, int x, int y) = 0;
};
