// The ground group: ground items and units, their removal, traps.
#include "mode/handlers/ground/GroundHandlers.h"

#include <algorithm>
#include <cstdio>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/actors/MapActorRecords.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/PlayerClones.h"
#include "mode/handlers/ground/GroundPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "shell/GameModeMsg.h"

namespace {

using Ctx = GroundContext;

// Shares its list of copies with PlaceUnit294, which adds an id there once a copy has been made.
// That list alone decides whether the packet removes an actor or a ground unit.
void OnGroundUnitRemove(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  // A copy of the player is an actor; any other id names a ground unit, even
  // when an actor shares it. A copy leaves the list only once its actor has
  // gone with this packet.
  std::vector<uint32_t>& copies = c.clones.ids;
  if (std::find(copies.begin(), copies.end(), id) == copies.end()) {
    c.ground.RemoveSkill(id);
    return;
  }
  // When the actor is not removed, the id stays listed, so a later packet for it still takes the
  // actor path.
  if (!c.actors.RemoveActor(id)) return;
  c.game.ModeMsg(GameModeMsg::ForgetActorCell, id);
  // Frees a place under the PlayerClones::kMax limit that PlaceUnit294 checks.
  std::erase(copies, id);
}

void OnGroundItemRemove(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  // The pick-up request is dropped whether or not an item of that id was found.
  c.ground.RemoveItem(id);
  c.ground.RemovePickupRequest(id);
}

void OnGroundItem(PacketReader& in, Ctx& c) {
  ItemAppearInfo item;
  const uint16_t id = in.Id();
  item.objectId = in.U32();
  const uint32_t itemId = in.U32();
  // Only these two layouts carry the 16-bit type; reading it for the others would shift each field
  // after it.
  if (id == 0x084B || id == 0x0ADD) item.itemType = in.U16();
  item.identified = in.U8();
  item.cellX = in.I16();
  item.cellY = in.I16();
  // 0x009D puts the count before the two sub-cell bytes, the other layouts after them. Only the
  // others mark the item as falling.
  if (id == 0x009D) {
    item.count = in.I16();
    item.subX = in.U8();
    item.subY = in.U8();
  } else {
    item.subX = in.U8();
    item.subY = in.U8();
    item.count = in.I16();
    item.falling = 1;
  }
  if (id == 0x0ADD) {
    item.dropEffect = in.U8();
    item.dropKind = in.U16();
  }
  if (!in.Ok() || !CellsOnMap(c.session, c.log, id, {{item.cellX, item.cellY}})) return;
  std::snprintf(item.itemIdText, sizeof item.itemIdText, "%u", itemId);
  c.ground.ShowGroundItem(item);
}

void OnGroundUnit(PacketReader& in, Ctx& c) {
  const uint16_t id = in.Id();
  const bool old = id == 0x011F || id == 0x01C9;
  GroundPort::GroundUnitInfo u;
  u.unitId = in.I32();
  u.owner = in.I32();
  u.x = in.I16();
  u.y = in.I16();
  // The kind is 32 bits wide in the two newest layouts and one byte in the rest, so a kind above
  // 255, such as 294, can only arrive in the wide form.
  u.kind = id == 0x099F || id == 0x09CA ? in.I32() : in.U8();
  // The older layouts leave this default in place; the newer ones overwrite it below.
  u.visible = 1;
  // A unit off the map (its graffiti and copies of the player too) is refused.
  if (in.Ok() && !CellsOnMap(c.session, c.log, id, {{u.x, u.y}})) return;
  if (old) {
    in.Skip(1);
    // The flag byte exists only in 0x01C9. At 1 an 80-byte text follows and the unit is graffiti;
    // otherwise the packet goes on as an ordinary unit.
    if (id == 0x01C9 && in.U8() == 1) {
      const std::string text(in.FixedText(80));
      if (in.Ok()) c.ground.ShowGraffiti(static_cast<uint32_t>(u.unitId), text, u.x, u.y);
      return;
    }
  } else {
    // The range byte is unsigned only in 0x09CA: 0xFF gives 255 there and -1 in the other newer
    // layouts.
    u.range = id == 0x09CA ? in.U8() : in.I8();
    u.visible = in.U8();
    if (id == 0x09CA) u.level = in.U8();
  }
  if (!in.Ok()) return;
  const size_t textAt = in.Position();
  if (!old && u.kind == 176) {
    // Graffiti: only with a text past the fixed part.
    if (in.Size() <= textAt) return;
    const std::string text(in.FixedText(in.Size() - textAt));
    c.ground.ShowGraffiti(static_cast<uint32_t>(u.unitId), text, u.x, u.y);
    return;
  }
  // Leaves before the visible list is touched, so units of this kind are not entered there.
  if (id == 0x09CA && u.kind == 294) {
    PlaceUnit294(c, static_cast<uint32_t>(u.unitId), static_cast<uint32_t>(u.owner), static_cast<int16_t>(u.x),
                 static_cast<int16_t>(u.y));
    return;
  }
  const uint32_t unitId = static_cast<uint32_t>(u.unitId);
  // A hidden unit leaves the list only when somebody else owns it; the player's own stays. At most
  // one id is added per packet, so dropping the oldest one below is enough to keep the limit.
  if (u.visible) {
    c.state.visibleUnits.push_back(unitId);
  } else if (static_cast<uint32_t>(u.owner) != c.session.AccountId()) {
    auto it = std::find(c.state.visibleUnits.begin(), c.state.visibleUnits.end(), unitId);
    if (it != c.state.visibleUnits.end()) c.state.visibleUnits.erase(it);
  }
  // The list is the game mode's view of units in sight; it cannot outgrow
  // what a map holds.
  if (c.state.visibleUnits.size() > GroundState::kMaxVisibleUnits) c.state.visibleUnits.erase(c.state.visibleUnits.begin());
  const int k = u.kind;
  // Decides whether a missing unit may be made. With a one-byte kind, 44 only updates an existing
  // unit while 45 can also create one.
  const bool shown = id == 0x099F || id == 0x09CA ? IsNpcClassJob(k) : k >= 45;
  c.ground.ShowGroundUnit(u, shown, id != 0x01C9);
}

void OnTrapReveal(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  const std::optional<int> job = c.ground.GroundUnitJob(id);
  // Both ranges include their ends, so jobs 139 and 153 match and 154 does not. An id without a
  // unit gives no job and is ignored.
  if (job && ((*job >= 139 && *job <= 153) || (*job >= 20852 && *job <= 20855))) c.ground.GroundUnitMsg(id, 119, 0);
}

}  // namespace

void PlaceUnit294(GroundContext& c, uint32_t unitId, uint32_t creator, int16_t x, int16_t y) {
  if (creator == c.session.AccountId()) {
    // An actor that already has the id is moved instead of made again, even when the list of
    // copies is full. The player's own id is excluded so that the packet cannot move the player's
    // actor.
    if (unitId != creator && c.actors.FactsOf(unitId).exists) {
      c.actors.PlaceActor(unitId, x, y);
      return;
    }
    if (unitId == creator || c.clones.ids.size() >= PlayerClones::kMax) {
      c.log.Once("overread", 0x0294, "map server: a copy of the player was refused (its id, or too many copies)");
      return;
    }
    // Only a copy that was really made is listed, since OnGroundUnitRemove treats listed ids as
    // actors.
    if (c.ground.MakePlayerClone(unitId, x, y)) c.clones.ids.push_back(unitId);
    return;
  }
  // Any unit already holding the id goes first, so the call below makes a new one rather than
  // updating the old. Range and level keep their default of 0.
  c.ground.RemoveSkill(unitId);
  GroundPort::GroundUnitInfo u;
  u.unitId = static_cast<int32_t>(unitId), u.owner = static_cast<int32_t>(creator), u.kind = 294;
  u.x = x, u.y = y, u.visible = 1;
  c.ground.ShowGroundUnit(u, true, true);
}

void RegisterGround(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  // The initializers are positional and must follow the field order of GroundContext. The copies
  // come from the store's shared object, while the visible list starts empty in this context.
  auto& c = kit.store.Make(GroundContext{kit.log, p.Get<SessionPort>(), p.Get<GamePort>(), p.Get<ActorsPort>(),
                                         p.Get<GroundPort>(), kit.store.Shared<PlayerClones>(), {}});
  kit.router.Group("ground", c)
      .On<&OnGroundItem>(0x009D, 0x009E, 0x084B, 0x0ADD)
      .On<&OnGroundUnit>(0x011F, 0x01C9, 0x08C7, 0x099F, 0x09CA)
      .On<&OnGroundItemRemove>(0x00A1)
      .On<&OnGroundUnitRemove>(0x0120)
      .On<&OnTrapReveal>(0x01AC);
}
