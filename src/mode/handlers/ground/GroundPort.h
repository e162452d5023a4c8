#pragma once
// Ground items and ground units (skill units, graffiti, the copies of the
// player) as the map-server handlers reach them.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"
#include "world/ground/GroundItem.h"

class GroundPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  struct GroundUnitInfo {
    int32_t unitId = 0, owner = 0, kind = 0, x = 0, y = 0, visible = 0, range = 0, level = 0;
  };

  // A ground item coming into sight or dropped: the item of the object id
  // (made and added to the world when missing) gets the record (message 4).
  virtual void ShowGroundItem(const ItemAppearInfo& i) {
    const bool made = Ask<bool>("new ground item", i.objectId);
    RecordLine("ground item",
               "ground item " + std::to_string(i.objectId) + (made ? " made" : "") + ": item \"" +
                   std::string(i.itemIdText, strnlen(i.itemIdText, sizeof i.itemIdText)) + "\" at (" +
                   std::to_string(i.cellX) + "," + std::to_string(i.cellY) + ") sub " + std::to_string(i.subX) +
                   "," + std::to_string(i.subY) + (i.falling ? " falling" : "") + " count " +
                   std::to_string(i.count) + (i.identified ? " identified" : "") + " type " +
                   std::to_string(i.itemType) + " drop " + std::to_string(i.dropEffect) + "/" +
                   std::to_string(i.dropKind) + BeamOf(i));
  }
  // The drop beam an item shown with the drop effect launches, named.
  static std::string BeamOf(const ItemAppearInfo& i) {
    const int32_t beam = i.dropEffect == 1 ? DropBeamEffectId(i.dropKind) : -1;
    return beam < 0 ? std::string() : ", beam effect " + std::to_string(beam);
  }
  // A ground unit's record (message 45): a missing unit is made only when
  // make is set; setOwner stores the owner on the unit.
  virtual void ShowGroundUnit(const GroundUnitInfo& u, bool make, bool setOwner) {
    const uint32_t id = static_cast<uint32_t>(u.unitId);
    const bool known = Ask<bool>("ground unit", id);
    if (!known && !make) return;
    if (!known) Effect("make ground unit", id);
    RecordLine("ground unit", "ground unit " + std::to_string(id) + (known ? "" : " made") + ": kind " +
                                  std::to_string(u.kind) + " by " + std::to_string(static_cast<uint32_t>(u.owner)) +
                                  " at (" + std::to_string(u.x) + "," + std::to_string(u.y) + ") visible " +
                                  std::to_string(u.visible) + " range " + std::to_string(u.range) + " level " +
                                  std::to_string(u.level) + (setOwner ? " owner set" : ""));
  }
  // A graffiti unit with its text (messages 22 and 117).
  virtual void ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) {
    Effect("graffiti", unitId);
    RecordLine("graffiti", "graffiti " + std::to_string(unitId) + " " + journal::Quoted(text) + " at (" +
                               std::to_string(x) + "," + std::to_string(y) + ")");
  }
  virtual bool RemoveItem(uint32_t objectId) {
    if (!Ask<bool>("remove ground item", objectId)) return false;
    RecordLine("remove ground item", "ground item " + std::to_string(objectId) + " removed");
    return true;
  }
  virtual bool RemoveSkill(uint32_t unitId) {
    if (!Ask<bool>("remove ground unit", unitId)) return false;
    RecordLine("remove ground unit", "ground unit " + std::to_string(unitId) + " removed");
    return true;
  }
  // The display job of the ground skill unit of the id; nothing when none.
  virtual std::optional<int> GroundUnitJob(uint32_t unitId) {
    return Ask<std::optional<int>>("ground unit job", unitId);
  }
  virtual void GroundUnitMsg(uint32_t unitId, int message, int64_t value) {
    RecordLine("ground unit message", "ground unit " + std::to_string(unitId) + " message " +
                                          std::to_string(message) + " " + std::to_string(value));
  }
  // An item left the ground: its pick-up request goes.
  virtual void RemovePickupRequest(uint32_t itemId) {
    RecordLine("pick-up request", "pick-up request " + std::to_string(itemId) + " dropped");
  }
  // A copy of the player's own look standing on a cell (kind byte 7, effect
  // 963 on it); false when none could be made.
  virtual bool MakePlayerClone(uint32_t id, int x, int y) {
    Effect("player clone", id);
    RecordLine("player clone", "copy " + std::to_string(id) + " of the player made at (" + std::to_string(x) + "," +
                                   std::to_string(y) + ")");
    return true;
  }
};
