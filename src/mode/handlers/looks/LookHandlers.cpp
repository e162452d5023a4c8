// The looks group: sprite changes, class changes and the manner value.
#include "mode/handlers/looks/LookHandlers.h"

#include <vector>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/PlayerClones.h"
#include "mode/handlers/ground/GroundPort.h"
#include "mode/handlers/looks/LooksPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"

namespace {

using LookOp = LooksPort::LookOp;

// Scans a fixed list of job ids and returns false for any job outside it. ApplySpriteChange2 asks
// it whether an actor's weapon change carries both item values or only the first.
bool WeaponInEachHand(int job) {
  for (int j : {12, 4013, 4035, 4059, 4065, 4101, 4254})
    if (j == job) return true;
  return false;
}

// Stores one look value of the player's own in the client state's copy; a
// job keeps only its body palette here (the job itself changes after it).
void StoreOwnLook(LooksPort::PlayerLook& look, int type, uint32_t v, uint32_t w, bool wide, int32_t viewOfW) {
  const int32_t value = static_cast<int32_t>(v);
  // Types without a case, such as 9, leave the own look as it was. The cases that test wide apply
  // to one packet form only, so the same type number can store a value for one form and nothing
  // for the other.
  switch (type) {
    case 0:
      // A palette of 2 or more survives a job change; 0 and 1 are worked out again from the new
      // job. In the wide form job 4003 turns 0 into 1 and job 4010 turns 1 back into 0, while a
      // palette of 5 stays 5.
      if (look.bodyPalette < 2) look.bodyPalette = wide && value >= 4001 && value <= 4007 ? 1 : 0;
      break;
    case 1: look.head = value; break;
    case 2:
      if (wide) {
        // w is widened before the shift, because shifting a 32-bit value by 32 is undefined. With
        // v = 5 and w = 2 the result is 8589934597.
        look.weapon = static_cast<int64_t>((static_cast<uint64_t>(w) << 32) | v);
        if (v != 0 && viewOfW == -1) look.shield = static_cast<int32_t>(w);
      } else {
        look.weapon = value;
      }
      break;
    case 3: look.accessory1 = value; break;
    case 4: look.accessory2 = value; break;
    case 5: look.accessory3 = value; break;
    case 6: look.headPalette = value; break;
    case 7: look.bodyPalette = value; break;
    case 8:
      // In the wide form the shield comes from the second value of type 2 instead.
      if (!wide) look.shield = value;
      break;
    case 11:
      if (wide) look.accessory1 = look.accessory2 = look.accessory3 = look.robe = 0;
      break;
    case 12:
      if (wide) look.robe = value;
      break;
    case 13:
      if (wide) look.bodyStyle = value;
      break;
    default: break;
  }
}

// Declared early because OnSpriteChange calls it before its definition.
void ApplySpriteChange2(LooksContext& c, uint32_t id, int t, uint32_t v, uint32_t w);

}  // namespace

namespace {

using Ctx = LooksContext;

void OnSpriteChange_00C3(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int t = in.U8();
  const int v = in.U8();
  // One check after all the reads covers them all, so a short packet changes nothing.
  if (!in.Ok()) return;
  if (id == c.session.AccountId()) {
    // OwnLook returns a copy, so the edited look takes effect only through SetOwnLook.
    LooksPort::PlayerLook look = c.looks.OwnLook();
    StoreOwnLook(look, t, static_cast<uint32_t>(v), 0, false, 0);
    c.looks.SetOwnLook(look);
    // SetOwnLook leaves the job out, so a job change needs this separate call.
    if (t == 0) c.looks.SetOwnJob(v);
    // The own look is already stored by now, so it stays current even while the player has no
    // actor to update.
    if (!c.actors.FactsOf(id).exists) return;
  } else if (!c.actors.FactsOf(id).exists) {
    // An id without an actor may still be a ground unit; only a job change is passed on to it.
    if (t == 0 && c.ground.GroundUnitJob(id)) c.ground.GroundUnitMsg(id, 47, v);
    return;
  }
  switch (t) {
    case 0:
      c.looks.ActorLookOp(id, LookOp::Job, v);
      // The updates follow the Job op so that they run with the new job already set.
      for (LookOp op : {LookOp::UpdateImfPath, LookOp::UpdateHeadPalette, LookOp::UpdateBodyPalette})
        c.looks.ActorLookOp(id, op);
      break;
    case 1:
      c.looks.ActorLookOp(id, LookOp::Head, v);
      for (LookOp op : {LookOp::UpdateImfPath, LookOp::UpdateHeadPalette, LookOp::RefreshAccessory3})
        c.looks.ActorLookOp(id, op);
      break;
    case 2: c.looks.ActorLookOp(id, LookOp::Weapon, v); break;
    case 3: c.looks.ActorLookOp(id, LookOp::Accessory1, v); break;
    case 4: c.looks.ActorLookOp(id, LookOp::Accessory2, v); break;
    case 5: c.looks.ActorLookOp(id, LookOp::Accessory3, v); break;
    case 6: c.looks.ActorLookOp(id, LookOp::HeadPalette, v); break;
    case 7: c.looks.ActorLookOp(id, LookOp::BodyPalette, v); break;
    case 8: c.looks.ActorLookOp(id, LookOp::Shield, v); break;
    default: break;
  }
}

// Handles the form with two 32-bit values. The player's own change is applied first and then
// repeated for each clone id, looping over a copy of the list so that a change to the list during
// the calls cannot upset the iteration.
void OnSpriteChange(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int t = in.U8();
  const uint32_t v = in.U32(), w = in.U32();
  if (!in.Ok()) return;
  ApplySpriteChange2(c, id, t, v, w);
  // The copies of the player's look follow it.
  if (id == c.session.AccountId())
    for (uint32_t clone : std::vector<uint32_t>(c.clones.ids)) ApplySpriteChange2(c, clone, t, v, w);
}

// Updates the stored own look first when the id is the player's, then the actor. A clone's id
// differs from the account id, so its pass touches only the actor and never the stored look.
void ApplySpriteChange2(Ctx& c, uint32_t id, int t, uint32_t v, uint32_t w) {
  const bool own = id == c.session.AccountId();
  const int32_t value = static_cast<int32_t>(v);
  const int64_t pair = static_cast<int64_t>((static_cast<uint64_t>(w) << 32) | v);
  // The item lookup matters only for type 2; other types get 0, which cannot be mistaken for the
  // -1 of an item without a view number.
  const int32_t viewOfW = t == 2 ? c.looks.ItemViewId(static_cast<int32_t>(w)) : 0;
  if (own) {
    LooksPort::PlayerLook look = c.looks.OwnLook();
    StoreOwnLook(look, t, v, w, true, viewOfW);
    c.looks.SetOwnLook(look);
    // StoreOwnLook does not write the job, so look.job still holds the old one here and a repeated
    // job is not announced again.
    if (t == 0 && value != look.job) c.looks.SetOwnJob(value);
    if (!c.actors.FactsOf(id).exists) return;
  } else if (!c.actors.FactsOf(id).exists) {
    if (t == 0 && c.ground.GroundUnitJob(id)) c.ground.GroundUnitMsg(id, 47, pair);
    return;
  }
  switch (t) {
    case 0:
      c.looks.ActorLookOp(id, LookOp::Job, value);
      // Sends the palette that StoreOwnLook has just settled, before the palette updates below
      // run. It is read again because the edited copy has gone out of scope.
      if (own && value >= 4001 && value <= 4007)
        c.looks.ActorLookOp(id, LookOp::BodyPalette, c.looks.OwnLook().bodyPalette);
      for (LookOp op : {LookOp::UpdateImfPath, LookOp::UpdateHeadPalette, LookOp::UpdateBodyPalette})
        c.looks.ActorLookOp(id, op);
      break;
    case 1:
      c.looks.ActorLookOp(id, LookOp::Head, value);
      for (LookOp op : {LookOp::UpdateImfPath, LookOp::UpdateHeadPalette, LookOp::RefreshAccessory3})
        c.looks.ActorLookOp(id, op);
      break;
    case 2:
      // Both values are items; the second reaches only a job with a weapon
      // in each hand, any other takes the first sign-extended.
      c.looks.ActorLookOp(id, LookOp::WeaponPair,
                          WeaponInEachHand(c.actors.FactsOf(id).displayJob) ? pair : int64_t{value});
      // A w of 0 clears the shield, and an item without a view number is set as the shield. A w
      // with a view number leaves the shield alone.
      if (viewOfW == -1 || w == 0) c.looks.ActorLookOp(id, LookOp::Shield, static_cast<int32_t>(w));
      break;
    case 3: c.looks.ActorLookOp(id, LookOp::Accessory1, value); break;
    case 4: c.looks.ActorLookOp(id, LookOp::Accessory2, value); break;
    case 5: c.looks.ActorLookOp(id, LookOp::Accessory3, value); break;
    case 6: c.looks.ActorLookOp(id, LookOp::HeadPalette, value); break;
    case 7: c.looks.ActorLookOp(id, LookOp::BodyPalette, value); break;
    case 9: c.looks.ActorLookOp(id, LookOp::LookType9, value); break;
    case 11:
      // Type 11 clears all three accessories and the robe together, matching what StoreOwnLook
      // does to the own look.
      for (LookOp op : {LookOp::Accessory1, LookOp::Accessory2, LookOp::Accessory3}) c.looks.ActorLookOp(id, op, 0);
      c.looks.ActorLookOp(id, LookOp::Robe, 0, 0);
      break;
    case 12: c.looks.ActorLookOp(id, LookOp::Robe, value, 0); break;
    case 13: c.looks.ActorLookOp(id, LookOp::BodyStyle, value, 1); break;
    default: break;
  }
}

void OnClassChange(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  in.Skip(1);
  const int32_t job = in.I32();
  // The player's own id is ignored here; the own job changes through type 0 of the sprite packets.
  if (in.Ok() && id != c.session.AccountId() && c.actors.FactsOf(id).exists)
    c.looks.ActorLookOp(id, LookOp::ChangeClass, job);
}

void OnActorParamChange(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const uint16_t kind = in.U16();
  const int32_t value = in.I32();
  // Other kinds are dropped without effect.
  if (in.Ok() && kind == 4 && c.actors.FactsOf(id).exists) c.looks.ActorLookOp(id, LookOp::Manner, value);
}

}  // namespace

void RegisterLooks(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  // The context lives in the kit's store because the handlers keep using it after this function
  // returns.
  auto& c = kit.store.Make(LooksContext{p.Get<SessionPort>(), p.Get<ActorsPort>(), p.Get<LooksPort>(),
                                        p.Get<GroundPort>(), kit.store.Shared<PlayerClones>()});
  kit.router.Group("looks", c)
      .On<&OnSpriteChange_00C3>(0x00C3)
      .On<&OnSpriteChange>(0x01D7)
      .On<&OnClassChange>(0x01B0)
      .On<&OnActorParamChange>(0x01AB);
}
