/*
 * Records items, skill units and graffiti on the ground. Whether an object is new or already known
 * is asked from the journal, and that answer decides what the line says or whether there is one.
 * Removals follow one pattern: ask, return false without a line on no, or write the line and
 * return true on yes. Some calls that make an object also report an Effect.
 */
#pragma once
// GroundPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/ground/GroundPort.h"

class RecordingGroundPort : public GroundPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void ShowGroundItem(const ItemAppearInfo& i) override {
    // The answer only adds " made" to the line; an item that is already there is written again
    // with its current values.
    const bool made = Ask<bool>("new ground item", i.objectId);
    RecordLine("ground item",
               "ground item " + std::to_string(i.objectId) + (made ? " made" : "") + ": item \"" +
                   std::string(i.itemIdText, strnlen(i.itemIdText, sizeof i.itemIdText)) + "\" at (" +
                   std::to_string(i.cellX) + "," + std::to_string(i.cellY) + ") sub " + std::to_string(i.subX) + "," +
                   std::to_string(i.subY) + (i.falling ? " falling" : "") + " count " + std::to_string(i.count) +
                   (i.identified ? " identified" : "") + " type " + std::to_string(i.itemType) + " drop " +
                   std::to_string(i.dropEffect) + "/" + std::to_string(i.dropKind) + BeamOf(i));
  }
  void ShowGroundUnit(const GroundUnitInfo& u, bool make, bool setOwner) override {
    // Ids are written unsigned, as the owner is below: a field holding -1 reads 4294967295.
    const uint32_t id = static_cast<uint32_t>(u.unitId);
    const bool known = Ask<bool>("ground unit", id);
    // A known unit is updated whatever make says. An unknown one is made only when make is set;
    // otherwise the call leaves neither effect nor line.
    if (!known && !make) return;
    // Reported only for a new unit, so an update doesn't count as making it twice.
    if (!known) Effect("make ground unit", id);
    RecordLine("ground unit", "ground unit " + std::to_string(id) + (known ? "" : " made") + ": kind " +
                                  std::to_string(u.kind) + " by " + std::to_string(static_cast<uint32_t>(u.owner)) +
                                  " at (" + std::to_string(u.x) + "," + std::to_string(u.y) + ") visible " +
                                  std::to_string(u.visible) + " range " + std::to_string(u.range) + " level " +
                                  std::to_string(u.level) + (setOwner ? " owner set" : ""));
  }
  void ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) override {
    Effect("graffiti", unitId);
    RecordLine("graffiti", "graffiti " + std::to_string(unitId) + " " + journal::Quoted(text) + " at (" +
                               std::to_string(x) + "," + std::to_string(y) + ")");
  }
  bool RemoveItem(uint32_t objectId) override {
    if (!Ask<bool>("remove ground item", objectId)) return false;
    RecordLine("remove ground item", "ground item " + std::to_string(objectId) + " removed");
    return true;
  }
  bool RemoveSkill(uint32_t unitId) override {
    if (!Ask<bool>("remove ground unit", unitId)) return false;
    RecordLine("remove ground unit", "ground unit " + std::to_string(unitId) + " removed");
    return true;
  }
  std::optional<int> GroundUnitJob(uint32_t unitId) override {
    // An empty optional means there is no job to tell, which leaves 0 free as a real one.
    return Ask<std::optional<int>>("ground unit job", unitId);
  }
  void GroundUnitMsg(uint32_t unitId, int message, int64_t value) override {
    RecordLine("ground unit message", "ground unit " + std::to_string(unitId) + " message " + std::to_string(message) +
                                          " " + std::to_string(value));
  }
  void RemovePickupRequest(uint32_t itemId) override {
    RecordLine("pick-up request", "pick-up request " + std::to_string(itemId) + " dropped");
  }
  bool MakePlayerClone(uint32_t id, int x, int y) override {
    // The effect carries only the copy's id; its cell is in the line alone.
    Effect("player clone", id);
    RecordLine("player clone", "copy " + std::to_string(id) + " of the player made at (" + std::to_string(x) + "," +
                                   std::to_string(y) + ")");
    return true;
  }

 private:
  // The drop beam an item shown with the drop effect launches, named.
  static std::string BeamOf(const ItemAppearInfo& i) {
    // The beam is looked up only for a drop effect of 1. Other values get -1, and any negative
    // result adds nothing, while an id of 0 would still be written.
    const int32_t beam = i.dropEffect == 1 ? DropBeamEffectId(i.dropKind) : -1;
    return beam < 0 ? std::string() : ", beam effect " + std::to_string(beam);
  }
};
