/*
 * Applies look changes to actors in sight and copies the player's own look to and from the client
 * state. Actor changes go to the actor object found by id, while the own look is written to the
 * client state instead, so changing both takes a call to each.
 */
#include "client/looks/ClientLooks.h"

#include "client/map/ClientMap.h"

#include "state/ClientState.h"
#include "state/SpriteNames.h"
#include "world/actors/Actor.h"

void ClientLooks::ActorLookOp(uint32_t id, LookOp op, int64_t value, int flag) {
  CGameActor* a = a_.Actor(id);
  // An id without an actor is dropped silently.
  if (!a) return;
  // The narrowed copy keeps the low 32 bits. The two weapon operations take the full value
  // instead: 0x100000002 reaches SetWeapon whole but would be 2 as v.
  const int32_t v = static_cast<int32_t>(value);
  switch (op) {
    case LookOp::Job: a->SetJob(v); break;
    case LookOp::ChangeClass: a->ChangeClass(v, 0, 0); break;
    case LookOp::Head: a->SetHead(v); break;
    case LookOp::Weapon: a->SetWeapon(value); break;
    case LookOp::WeaponPair: a->SetWeaponPair(value); break;
    case LookOp::Accessory1: a->SetAccessory1(v); break;
    case LookOp::Accessory2: a->SetAccessory2(v); break;
    case LookOp::Accessory3: a->SetAccessory3(v); break;
    case LookOp::Shield: a->SetShield(v); break;
    case LookOp::LookType9: a->SetLookType9(v); break;
    case LookOp::UpdateImfPath: a->UpdateImfPath(); break;
    case LookOp::UpdateHeadPalette: a->UpdateHeadPalette(); break;
    case LookOp::UpdateBodyPalette: a->UpdateBodyPalette(); break;
    case LookOp::BodyPalette: a->SetBodyPalette(v); break;
    case LookOp::HeadPalette: a->SetHeadPalette(v); break;
    case LookOp::Manner: a->SetMannerValue(v); break;
    // The flag matters for the robe and the body style only; the other operations ignore it.
    case LookOp::Robe: a->SetRobe(v, flag != 0); break;
    case LookOp::BodyStyle: a->SetBodyStyle(v, flag != 0); break;
    case LookOp::RefreshAccessory3: a->RefreshAccessory3(); break;
  }
}

// The result is a copy, so editing it changes nothing until it is passed to SetOwnLook.
LooksPort::PlayerLook ClientLooks::OwnLook() {
  PlayerLook l;
  l.job = a_.state.Character().job;
  l.head = a_.state.Character().head;
  l.weapon = a_.state.Character().weapon;
  l.shield = a_.state.Character().shield;
  l.accessory1 = a_.state.Character().headgearViews[0];
  l.accessory2 = a_.state.Character().headgearViews[1];
  l.accessory3 = a_.state.Character().headgearViews[2];
  l.headPalette = a_.state.Character().headPalette;
  l.bodyPalette = a_.state.Character().bodyPalette;
  l.robe = a_.state.Character().garment;
  l.bodyStyle = a_.state.Character().bodyStyle;
  return l;
}

// Writes back the fields OwnLook reads except the job, which is left as it is; a job change goes
// through SetOwnJob.
void ClientLooks::SetOwnLook(const PlayerLook& l) {
  a_.state.Character().head = l.head;
  a_.state.Character().weapon = l.weapon;
  a_.state.Character().shield = l.shield;
  a_.state.Character().headgearViews[0] = l.accessory1;
  a_.state.Character().headgearViews[1] = l.accessory2;
  a_.state.Character().headgearViews[2] = l.accessory3;
  a_.state.Character().headPalette = l.headPalette;
  a_.state.Character().bodyPalette = l.bodyPalette;
  a_.state.Character().garment = l.robe;
  a_.state.Character().bodyStyle = l.bodyStyle;
}

void ClientLooks::SetOwnJob(int32_t job) { a_.state.SetJob(job); }

int32_t ClientLooks::ItemViewId(int32_t itemId) { return GetItemViewId(a_.state.m_itemTables, itemId); }

void RegisterLooks(ClientMapHandlers& map) {
  map.Add<ClientLooks, LooksPort>();
}
