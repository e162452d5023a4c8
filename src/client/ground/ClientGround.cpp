/*
 * Puts ground items, ground units, ground texts and copies of the player into the running game
 * mode's world, and takes items and units out again. The world is looked up anew on each call and
 * never kept, so without one a call does nothing or returns its empty answer. Items and clones
 * join the world first and are then filled by a message carrying a record, while units and texts
 * go through shared helpers. A clone's look comes from the client state, not from the player's
 * actor.
 */
#include "client/ground/ClientGround.h"

#include "client/map/ClientMap.h"

#include "mode/game/GameMode.h"
#include "mode/handlers/actors/MapActorRecords.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

void ClientGround::ShowGroundItem(const ItemAppearInfo& info) {
  CWorld* world = a_.World();
  if (!world) return;
  CItem* item = world->GetItem(info.objectId);
  if (!item) {
    // A new item carries only its id here; the Appear message below fills new and known items
    // alike.
    auto made = std::make_unique<CItem>(world->ObjectsContext());
    made->objectId = info.objectId;
    item = world->AddItem(std::move(made));
  }
  ItemAppearInfo copy = info;
  if (item) item->SendMsg(nullptr, ActorMsg::Appear, RecordParam(&copy), 0, 0, 0);
}

// With make false only a unit the world already holds is updated; with setOwner false the creator
// is recorded as 0.
void ClientGround::ShowGroundUnit(const GroundUnitInfo& info, bool make, bool setOwner) {
  CWorld* world = a_.World();
  if (!world) return;
  // A unit not yet in sight is made only when the packet shows its kind.
  if (!make && !world->GetSkill(static_cast<uint32_t>(info.unitId))) return;
  SKILLUNITSTRUCT record;
  record.unitId = info.unitId;
  record.creatorId = setOwner ? info.owner : 0;
  record.kind = info.kind;
  record.cellX = info.x;
  record.cellY = info.y;
  record.visible = static_cast<uint8_t>(info.visible != 0);
  record.range = info.range;
  record.level = info.level;
  MakeGroundSkillUnit(*world, record, true);
}

void ClientGround::ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) {
  if (CWorld* world = a_.World()) MakeGroundText(*world, static_cast<int32_t>(unitId), std::string(text), x, y);
}

bool ClientGround::RemoveItem(uint32_t objectId) {
  CWorld* world = a_.World();
  return world && world->RemoveItem(objectId);
}

bool ClientGround::RemoveSkill(uint32_t unitId) {
  CWorld* world = a_.World();
  return world && world->RemoveSkill(unitId);
}

// No value means no world or no such unit, which keeps that case apart from any job number.
std::optional<int> ClientGround::GroundUnitJob(uint32_t unitId) {
  CWorld* world = a_.World();
  CSkill* unit = world ? world->GetSkill(unitId) : nullptr;
  if (!unit) return std::nullopt;
  return unit->GetDisplayJob(-1);
}

void ClientGround::GroundUnitMsg(uint32_t unitId, int message, int64_t value) {
  CWorld* world = a_.World();
  if (CSkill* unit = world ? world->GetSkill(unitId) : nullptr) unit->SendMsg(nullptr, message, value, 0, 0, 0);
}

void ClientGround::RemovePickupRequest(uint32_t itemId) {
  if (CGameMode* game = a_.Game()) game->RemovePickupRequest(itemId);
}

bool ClientGround::MakePlayerClone(uint32_t id, int x, int y) {
  CWorld* world = a_.World();
  if (!world) return false;
  auto clone = std::make_unique<CPc>(world->ObjectsContext());
  clone->gid = static_cast<int32_t>(id);
  // The world takes ownership here, so clone is empty afterwards and only the returned pointer may
  // be used.
  CGameActor* added = world->AddActor(std::move(clone));
  if (!added) return false;
  // The player's own look as the client state keeps it, standing on the cell.
  ActorSighting s;
  s.id = id;
  s.objectType = 0;
  s.job = a_.state.GetDisplayJob();
  s.sexSent = a_.state.GetSex();
  s.head = a_.state.Character().head;
  s.headgear1 = a_.state.Character().headgearViews[0];
  s.headgear2 = a_.state.Character().headgearViews[1];
  s.headgear3 = a_.state.Character().headgearViews[2];
  s.headPalette = a_.state.Character().headPalette;
  s.bodyPalette = a_.state.Character().bodyPalette;
  s.lookExtra = a_.state.Character().garment;
  // The weapon in the low half, the left-hand item in the high half.
  s.weapon = static_cast<int32_t>(a_.state.Character().weapon & 0xFFFFFFFF);
  // The unsigned cast makes the shift bring in zeros: 0x00000835000004B1 gives weapon 1201 and
  // weapon2 2101.
  s.weapon2 = static_cast<int32_t>(static_cast<uint64_t>(a_.state.Character().weapon) >> 32);
  s.shield = a_.state.Character().shield;
  s.cell = {x, y, 4};  // facing 180 degrees
  PcLookRecord look = ToLookRecord(s, a_.state.GetSex());
  look.bodyStyle = a_.state.Character().bodyStyle;
  added->SendMsg(nullptr, ActorMsg::AppearNewLook, RecordParam(&look), 0, 0, 0);
  // The look record was built from object type 0; the actor becomes type 7 only after that message
  // has been handled.
  added->objectType = 7;
  added->LaunchEffect(963, 0, 0, 0, 0);
  return true;
}

void RegisterGround(ClientMapHandlers& map) {
  map.Add<ClientGround, GroundPort>();
}
