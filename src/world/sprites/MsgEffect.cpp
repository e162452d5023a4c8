// The message sprite: set-up messages, per-mode placement, the looping and
// one-play animations, bouncing and rising digits, and the cart, wolf and
// falcon that follow their master.
#include "world/sprites/MsgEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "resource/ActRes.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"
#include "shell/ActorState.h"

namespace {

// Both ends belong to the range, so In(mode, 13, 17) accepts 13 and 17 themselves.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

// These are starting values; SetOwner, SetUp and SetUpDigit overwrite the flatness and depth bias
// for the modes that need others.
CMsgEffect::CMsgEffect(const ObjectContext& context) : CAbleToMakeEffect(context) {
  baseAction = 0;
  curMotion = 0;
  isFlat = 1;
  depthBias = -1;
}

CMsgEffect::~CMsgEffect() {
  // OwnerAlive comes first because the owner may have left the world already, and it then must not
  // be messaged. The member is cleared before the message, so anything that reaches back to this
  // effect while the owner forgets it finds no owner.
  if (CGameActor* gone = OwnerAlive() ? owner : nullptr) {
    owner = nullptr;
    gone->SendMsg(this, ActorMsg::AttachedObjectGone, 0, 0, 0, 0);
  }
}

// Modes whose x and z are pinned to the owner while their height is left to the animation;
// FollowOwner returns early for them.
bool CMsgEffect::IsNumberPlaced() const {
  return In(mode, 13, 17) || mode == 21 || mode == 22 || mode == 24 || mode == 25;
}

float CMsgEffect::Ground(float x, float z) const {
  // Without a ground map the present height is returned, so callers that assign the result stay
  // where they are.
  return context_.world && context_.world->attr ? context_.world->attr->GetHeight(x, z) : pos.y;
}

int CMsgEffect::Rounded(float a) const {
  float rotation = 0.0f;
  // With no camera to compare against, direction 0 is used. The result is an offset that callers
  // add to the first action of a group of directions.
  if (!CameraRotation(rotation)) return 0;
  return RelativeDirection(rotation, a, true);
}

// SetOwner has to come first, since it stores the mode that SetUp, SetUpDigit, Attach and FlyTo
// branch on. Messages handled here return without reaching the base class; FlyTo for a mode that
// does not fly, and unknown messages, go on to it.
void CMsgEffect::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  switch (message) {
    case ActorMsg::SetOwner:
      mode = static_cast<int32_t>(par2);
      ownerId = static_cast<uint32_t>(par1);
      if (mode == 3 || mode == 31 || mode == 27) {
        isFlat = 0, depthBias = 0, drawShadow = 1;
        shadowZoom = mode == 27 ? 2.0f : 1.0f;
      } else if (mode == 18) {
        isFlat = 0, depthBias = 0;
      } else if (mode == 4) {
        SetArgb(127, 255, 0, 0);
      } else if (mode == 7) {
        SetArgb(127, -1, -1, -1);
        isFlat = 0, depthBias = 5;
      } else if (mode == 5 || mode == 6) {
        isFlat = 0, depthBias = 5;
      }
      return;
    case ActorMsg::SetUp: {
      isShown = 1;
      motionStartTime = platform::GetTickMs();
      // The position travels as a pointer inside the integer parameter. It is copied into pos
      // during this call and not kept, and may be null.
      const auto* point = reinterpret_cast<const C3dVector*>(static_cast<intptr_t>(par1));
      if (const MsgEffectNames* names = RecordOf<const MsgEffectNames>(par2)) {
        if (names->spr) SetSprRes(names->spr);
        if (names->act) SetActRes(names->act);
      }
      // 1000 is no action number but a marker: it picks action 10 and state 10000, which later
      // makes FollowOwner use a height of 10 instead of 20 and makes mode 1 hold a single motion.
      if (par3 == 1000) {
        SetAction(10, 4, 0);
        state = 10000;
        SetArgb(255, 255, 0, 0);
      } else {
        SetAction(static_cast<int>(par3), 4, 1);
      }
      // The followers ignore the given point, because Attach places them beside their owner.
      if (!point || mode == 3 || mode == 27 || mode == 31) return;
      pos = *point;
      if (mode == 6) return;
      // These two modes undo the isShown set above: Render skips them, and their work is the
      // periodic message sent to the owner from Animate.
      if (mode == 11 || mode == 12) {
        curMotion = 1;
        isShown = 0;
        return;
      }
      if (mode == 13 || mode == 15 || mode == 19 || mode == 24 || mode == 25) {
        const bool two = mode == 24;
        // A smaller y is higher, so this lifts the effect by 2 or 12 units.
        pos.y -= two ? 2.0f : 12.0f;
        curMotion = (mode == 15 || mode == 25) ? 1 : 0;
        zoom = mode == 13 ? 5.0f : (mode == 15 || mode == 25) ? 3.0f : mode == 24 ? 1.0f : zoom;
        // Bounce and Rise compute from the starting zoom and height, so baseZoom and baseY must be
        // taken after the mode's own zoom and lift are applied.
        baseZoom = zoom;
        if (mode == 15 || mode == 25) SetArgb(255, 170, 170, 170);
        baseY = pos.y;
        depthBias = -5;
        return;
      }
      pos.y -= 20.0f;
      return;
    }
    case ActorMsg::FlyTo:
      if (mode == 18 || mode == 27 || mode == 31) {
        const auto* target = reinterpret_cast<const C3dVector*>(static_cast<intptr_t>(par1));
        if (!target) return;
        // A tenth of the way is covered per step. For a target 30 units off along x the step is 3;
        // the wolf takes 8 such steps and so stops after 24.
        moveVector = {(target->x - pos.x) / 10.0f, (target->y - pos.y) / 10.0f, (target->z - pos.z) / 10.0f};
        isFlying = 1;
        // Clearing isSettled makes the falcon glide back to its owner once the flight is over.
        if (mode == 18) isSettled = 0;
        else stepCount = 0;
        return;
      }
      break;
    case ActorMsg::OwnerGone:
      // The pointer is dropped at once. The modes listed next play to their end without an owner;
      // others are taken away by the next OnProcess that runs a logic frame.
      owner = nullptr;
      if (!(mode == 6 || In(mode, 13, 17) || mode == 21 || mode == 22 || mode == 25)) removeRequested = 1;
      return;
    case ActorMsg::Attach:
      // A null sender, or one that is not an actor, leaves the effect without an owner. The id is
      // kept beside the pointer so that OwnerAlive can look the owner up without touching it.
      owner = dynamic_cast<CGameActor*>(sender);
      if (owner) ownerGid_ = static_cast<uint32_t>(owner->gid);
      if (owner && (mode == 3 || mode == 18 || mode == 27 || mode == 31)) {
        const int a = static_cast<int>(owner->angle);
        // Starts 5 units from the owner on a bearing taken from its angle: angle 0 gives z + 5,
        // angle 90 gives x - 5. The height is set later by the follow step from the ground.
        pos.x = owner->pos.x - 5.0f * SinDeg(a);
        pos.z = owner->pos.z + 5.0f * CosDeg(a);
      } else if (owner && mode == 6) {
        pos = owner->pos;
      }
      return;
    case ActorMsg::Remove: removeRequested = 1; return;
    case ActorMsg::SetUpDigit: {
      if (!(mode == 14 || mode == 16 || mode == 21 || mode == 22 || mode == 114)) return;
      const auto* point = reinterpret_cast<const C3dVector*>(static_cast<intptr_t>(par1));
      const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
      const std::string digits = client ? client->DamageDigitSprite() : std::string();
      SetSprRes((digits + ".spr").c_str());
      SetActRes((digits + ".act").c_str());
      baseAction = curAction = 0;
      if (point) pos = *point;
      pos.y -= mode == 22 ? 27.0f : 12.0f;
      baseY = pos.y;
      // par2 chooses the motion of the digit sprite; anything outside 0 to 11 falls back to motion
      // 0.
      curMotion = (par2 >= 0 && par2 <= 11) ? static_cast<int32_t>(par2) : 0;
      isShown = 1;
      // The sideways shift is kept apart from pos, whose x is rewritten on later frames by
      // following and bouncing.
      offsetX = static_cast<int32_t>(par3);
      zoom = baseZoom = 5.0f;
      depthBias = -2;
      motionStartTime = platform::GetTickMs();
      return;
    }
    default: break;
  }
  CAbleToMakeEffect::SendMsg(sender, msg, par1, par2, par3, par4);
}

void CMsgEffect::Render(const C3dMatrix& view) {
  if (!isDisplayed || !isShown) return;
  CRenderObject::Render(view);
}

// Tells whether owner may still be used, by comparing the pointer with what the world finds under
// the remembered id, so a dead owner is never read. Without a world there is nothing to compare
// with and the pointer counts as alive. A false result has already cleared owner.
bool CMsgEffect::OwnerAlive() {
  if (!owner) return false;
  if (!context_.world) return true;
  const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  const CGameActor* found = context_.world->GetActorOrPlayer(ownerGid_, client ? client->PlayerAccountId() : 0);
  if (found == owner) return true;
  // The owner left the world without telling, or is listed under another id
  // now: as message 49. An owner still listed forgets this mark too (it would
  // keep it past the mark's deletion and message it from its own); one that
  // is no longer listed is not touched.
  CGameActor* listed = owner == context_.world->player || context_.world->IsListed(owner) ? owner : nullptr;
  // This message sets owner to null, which is why listed had to be worked out before it.
  SendMsg(nullptr, ActorMsg::OwnerGone, 0, 0, 0, 0);
  if (listed) listed->SendMsg(this, ActorMsg::AttachedObjectGone, 0, 0, 0, 0);
  return false;
}

void CMsgEffect::FollowOwner() {
  if (!OwnerAlive()) return;
  const C3dVector& o = owner->pos;
  if (IsNumberPlaced()) {
    // moveVector holds the anchor here, not a speed: Bounce adds its sideways path to it. If the
    // owner goes, the last anchor remains and the number finishes in place.
    pos.x = moveVector.x = o.x;
    pos.z = moveVector.z = o.z;
    renderFlags = 0x200;
    return;
  }
  switch (mode) {
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
    case 37:
    case 38: pos = {o.x, o.y - (state == 10000 ? 10.0f : 20.0f), o.z}; break;
    case 3: Cart(); break;
    case 4:
    case 11: pos = {o.x, o.y - 15.0f, o.z}; break;
    case 5: pos = o; break;
    case 7: {
      pos = {o.x, o.y - 15.0f, o.z};
      angle = owner->angle;
      const int dir = GetDirection(angle);
      curAction = baseAction + dir;
      // The sign of the bias follows the facing, so directions 2 to 5 shift the depth one way and
      // the remaining ones the other.
      depthBias = (dir >= 2 && dir <= 5) ? 3 : -3;
      break;
    }
    case 12:
    case 26: pos = {o.x, o.y - 20.0f, o.z}; break;
    case 18: Falcon(); break;
    case 27:
    case 31: Wolf(); break;
    case 28:
    case 29:
    case 30:
    case 34:
    case 35:
    case 36: pos = {o.x - 3.0f, o.y - (state == 10000 ? 10.0f : 20.0f), o.z}; break;
    case 32: pos = {o.x, o.y - 25.0f, o.z}; break;
    // The owner's own vertical offset is taken off as well: with an offset of 5 the mark sits 15
    // above its position.
    case 33: pos = {o.x, o.y - 10.0f - static_cast<float>(owner->verticalOffset), o.z}; break;
    case 114:
      pos.x = o.x;
      pos.z = o.z;
      break;
    default: break;
  }
}

// Setting 0 throws the number by the quarter the owner's angle lies in, without regard to the
// camera: 45 gives (-0.8, 0.8). Settings 1 to 3 are fixed directions turned with the view. Any
// other setting returns false and leaves vx and vz alone.
bool CMsgEffect::BounceDirection(float a, int setting, float viewTurn, float& vx, float& vz) {
  if (setting == 0) {
    const int d = static_cast<int>(a);
    if (d >= 0 && d < 90) vx = -0.8f, vz = 0.8f;
    else if (d >= 90 && d < 180) vx = -0.8f, vz = -0.8f;
    else if (d >= 180 && d < 270) vx = 0.8f, vz = -0.8f;
    else vx = 0.8f, vz = 0.8f;
    return true;
  }
  // Setting 2 goes almost straight up, yet uses 0.01 and not 0, because Bounce takes a bounceVel.x
  // of exactly 0 to mean that no direction was chosen.
  if (setting == 1) vx = 0.8f, vz = -0.8f;
  else if (setting == 2) vx = 0.01f, vz = 0.01f;
  else if (setting == 3) vx = -0.8f, vz = -0.8f;
  else return false;
  C3dMatrix turn;
  turn.MakeRotY(viewTurn * 3.141592f / 180.0f);
  const C3dVector v = turn.TransformPoint(C3dVector{vx, 0.0f, vz});
  vx = v.x, vz = v.z;
  return true;
}

bool CMsgEffect::Bounce(float t) {
  curAction = baseAction;
  // The direction is chosen while bounceVel.x is still 0 and then kept, so turning the owner or
  // the camera does not bend a path under way. With no owner from the start the number has no
  // sideways motion.
  if (bounceVel.x == 0.0f && owner) {
    float vx = 0, vz = 0;
    float rotation = 0.0f;
    CameraRotation(rotation);
    const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
    const int direction = client ? client->DamageDirection() : 0;
    if (BounceDirection(owner->angle, direction, rotation, vx, vz)) bounceVel.x = vx, bounceVel.z = vz;
  }
  pos.x = moveVector.x + bounceVel.x * (t / 3.0f + 3.0f);
  pos.z = moveVector.z + bounceVel.z * (t / 3.0f + 3.0f);
  // A parabola over t: 8 below baseY at 0, 22 above it at 30, and 8 below again at 60, apart from
  // the small bounceVel.y term.
  pos.y = baseY + 8.0f - (2.0f - t / 30.0f) * t + bounceVel.y;
  if (pos.y != 0.0f) bounceVel.y = pos.y / (0.75f * pos.y);
  if (mode == 15) {
    // From a base zoom of 3 this shrinks to 1 at about t = 14 and stays there, since the first
    // test no longer passes.
    zoom = zoom > 1.0f ? baseZoom - 0.144f * t : 1.0f;
    if (zoom < 1.0f) zoom = 1.0f;
    const int count = Motions();
    // One motion every two ticks; the test stops the advance once the last motion is reached.
    if (count > 0 && curMotion < count - 1) curMotion = static_cast<int>(0.5f * t) % count;
    colorA = static_cast<uint8_t>(std::max(0, static_cast<int>(255.0f - 3.45f * t)));
  } else {
    const float floor = mode == 16 ? 1.3f : 1.2f;
    zoom = zoom > floor ? baseZoom - 0.24f * t : floor;
    if (zoom < floor) zoom = floor;
    // The clamp matters because the value is stored in a byte: at t = 80 the formula gives -22,
    // which would wrap to a nearly opaque 234.
    colorA = static_cast<uint8_t>(std::max(0, static_cast<int>(250.0f - 3.4f * t)));
  }
  return !(t > 70.0f);
}

// Moves the number straight up and returns false when its time is over: past 80 ticks for mode 13,
// past 120 for the others.
bool CMsgEffect::Rise(float t) {
  curAction = baseAction;
  switch (mode) {
    case 13:
      pos.y = baseY - 0.54f * t;
      colorA = static_cast<uint8_t>(std::max(0, static_cast<int>(250.0f - 3.0f * t)));
      zoom = 1.0f;
      return !(t > 80.0f);
    case 22:
    case 25: {
      // Fully held for 90 ticks, then 8 steps fainter per tick. At t = 120 the fade is 240,
      // leaving mode 22 an alpha of 10, while mode 25 starts from 210 and is gone by about 116.
      const int fade = t > 90.0f ? static_cast<int>(8.0f * (t - 90.0f)) : 0;
      if (mode == 22) {
        pos.y = baseY - 0.1f * t;
        colorA = static_cast<uint8_t>(std::max(0, 250 - fade));
        // SetUpDigit starts this mode at zoom 5, so the first call drops it to 3 at once; the
        // growing branch serves a start below 3.
        zoom = zoom < 3.0f ? zoom + 0.18f * t : 3.0f;
        if (zoom > 3.0f) zoom = 3.0f;
      } else {
        pos.y = baseY - 0.1f * t - 15.0f;
        curMotion = 0;
        if (fade <= 210) SetArgb(210 - fade, 150, 150, 255);
        else colorA = 0;
        zoom = zoom < 2.0f ? zoom + 0.15f * t : 2.0f;
        if (zoom > 2.0f) zoom = 2.0f;
      }
      return !(t > 120.0f);
    }
    default:  // 114
      pos.y = baseY - 0.18f * t;
      colorA = static_cast<uint8_t>(std::max(0, static_cast<int>(250.0f - 2.0f * t)));
      zoom = zoom > 1.0f ? baseZoom - 0.24f * t : 1.0f;
      if (zoom < 1.0f) zoom = 1.0f;
      return !(t > 120.0f);
  }
}

bool CMsgEffect::Loop(float t, bool once, float speed) {
  const int count = Motions();
  // With no motions to play the effect is kept alive, even in one-play mode.
  if (count <= 0) return true;
  // A speed other than 1 replaces the action's own delay, so mode 6 runs at 1.2 motions per tick.
  // A delay of zero or less counts as 1 to keep the division valid.
  const float delay = speed != 1.0f ? 1.0f : (motionDelay > 0.0f ? motionDelay : 1.0f);
  const float played = t * speed / delay;
  // With t = 50, a delay of 4 and 10 motions, 12.5 motions have played: a one-play effect ends
  // here, a looping one shows motion 2.
  if (once && played / static_cast<float>(count) >= 1.0f) return false;
  curMotion = static_cast<int>(played) % count;
  return true;
}

void CMsgEffect::Cart() {
  const float d = GetDistance2D(owner->pos.x, owner->pos.z);
  curAction = baseAction + Rounded(angle);
  // The cart trails as if on a rope of length 5: at distance 8 it is pulled 3 units straight
  // towards the owner, and within 5 it stays put. The test also keeps d from being zero in the
  // divisions.
  if (d > 5.0f) {
    const float ux = (pos.x - owner->pos.x) / d, uz = (pos.z - owner->pos.z) / d;
    const float nx = owner->pos.x + 5.0f * ux, nz = owner->pos.z + 5.0f * uz;
    travelled += std::hypot(nx - pos.x, nz - pos.z);
    pos.x = nx, pos.z = nz;
    const int count = Motions();
    // The motion comes from the distance travelled, not from time, so the wheels stop with the
    // cart: 10 units at a delay of 4 give motion 2.
    if (count > 0) curMotion = static_cast<int>(travelled * 0.23f * 4.0f / motionDelay) % count;
  }
  FacePoint(owner->pos.x, owner->pos.z);
  pos.y = Ground(pos.x, pos.z);
}

void CMsgEffect::Wolf() {
  const float d = GetDistance2D(owner->pos.x, owner->pos.z);
  const int dir = Rounded(angle);
  if (isFlying) {
    // Adding half of the eight directions turns the wolf away from its owner during the attack:
    // direction 6 becomes 2.
    curAction = baseAction + 16 + (dir + 4) % 8;
  } else if (d > 15.0f) {
    curAction = baseAction + 8 + dir;
    // Walks 0.7 units closer per call. When that would end within 15 it lands on 14.9 instead,
    // just inside the limit, so the next call no longer counts as walking.
    const float s = d - 0.7f <= 15.0f ? 14.9f : d - 0.7f;
    const float ux = (pos.x - owner->pos.x) / d, uz = (pos.z - owner->pos.z) / d;
    const float nx = owner->pos.x + s * ux, nz = owner->pos.z + s * uz;
    travelled += std::hypot(nx - pos.x, nz - pos.z);
    pos.x = nx, pos.z = nz;
    // Near the end of the walk the standing action is shown already if the owner stands.
    if (owner->state == actor::kStand && d < 16.0f) curAction = baseAction + dir;
  } else {
    switch (owner->state) {
      case 4: curAction = baseAction + 24 + dir; break;
      case 3: curAction = baseAction + 32 + dir; break;
      case 0: curAction = baseAction + dir; break;
      default:
        // Between 14 and 15 the previous action is kept, so the wolf does not flicker between
        // walking and standing behind a moving owner.
        if (d <= 14.0f) curAction = baseAction + dir;
        break;
    }
  }
  FacePoint(owner->pos.x, owner->pos.z);
  pos.y = Ground(pos.x, pos.z);
}

// Counts logic steps instead of elapsed time; FlyTo resets the count so the attack starts at its
// first motion. The flight ends on the last motion, while the movement is limited to the first 8
// steps.
bool CMsgEffect::WolfStep() {
  const int count = Motions();
  if (count <= 0) return true;
  const float delay = motionDelay > 0.0f ? motionDelay : 1.0f;
  curMotion = static_cast<int>(static_cast<float>(stepCount) / delay) % count;
  if (isFlying) {
    if (curMotion == count - 1) isFlying = 0;
    if (stepCount < 8) pos = pos + moveVector;
  }
  ++stepCount;
  return true;
}

void CMsgEffect::Falcon() {
  // During a flight FalconStep alone moves the falcon.
  if (isFlying) return;
  const float d = GetDistance2D(owner->pos.x, owner->pos.z);
  curAction = baseAction + Rounded(angle);
  float fraction = 0.0f;
  if (!isSettled) {
    if (d <= 25.0f) isSettled = 1;
    // Returning from a flight it closes a 25th of the gap per call with motion 8 held, until it
    // has come within 25 units.
    fraction = 1.0f / 25.0f;
    curMotion = 8;
  } else if (d > 12.0f) {
    // One over the distance makes the step exactly 1 unit long. Nearer than that it closes a
    // twentieth of the gap, 0.5 units at distance 10, and at 3 or less it hovers in place.
    fraction = 1.0f / d;
  } else if (d > 3.0f) {
    fraction = 1.0f / 20.0f;
  }
  if (fraction > 0.0f) {
    const float nx = pos.x + (owner->pos.x - pos.x) * fraction, nz = pos.z + (owner->pos.z - pos.z) * fraction;
    travelled += std::hypot(nx - pos.x, nz - pos.z);
    pos.x = nx, pos.z = nz;
  }
  FacePoint(owner->pos.x, owner->pos.z);
  pos.y = Ground(pos.x, pos.z) - 25.0f;
}

bool CMsgEffect::FalconStep() {
  if (isFlying && owner) {
    FacePoint(owner->pos.x, owner->pos.z);
    // FacePoint turns it to the owner, so half a turn makes it look away; 90 becomes -90 and is
    // wrapped to 270.
    angle -= 180.0f;
    if (angle < 0.0f) angle += 360.0f;
    curAction = 8 + Rounded(angle);
    pos.x += moveVector.x;
    pos.z += moveVector.z;
    // The height changes during steps 0 to 10 and again from 25 on; between them the falcon flies
    // level.
    if (stepCount <= 10 || stepCount >= 25) pos.y += moveVector.y;
    if (stepCount >= 25) {
      moveVector.y *= -1.9f;
      // While the falcon flies visibly this does not delete it: OnProcess lets the flight run past
      // step 35 and then withdraws the request.
      removeRequested = 1;
    }
    ++stepCount;
    curMotion = 0;
    return true;
  }
  // At least 1, since the count is divided by it below. stepCount restarts at each hit, so a delay
  // of 4 advances the wings on every fourth call.
  const int delay = std::max(1, static_cast<int>(motionDelay));
  if (stepCount % delay == 0) {
    if (isSettled) ++curMotion;
    stepCount = 0;
  }
  const int count = Motions();
  if (count > 0 && curMotion >= count) curMotion = 0;
  ++stepCount;
  return true;
}

// Picks the animation by mode; false means the effect has finished and OnProcess passes that on.
bool CMsgEffect::Animate() {
  const float t = GetElapsedTicks();
  switch (mode) {
    case 0:
    case 2:
    case 17: return Loop(t, true);
    case 1:
      if (state == 10000) {
        curMotion = 15;
        // The held frame is never mirrored.
        if (CActRes* act = GetActRes(); act && curAction >= 0)
          act->ClearFirstClipFlags(static_cast<uint32_t>(curAction), 15);
        SetArgb(255, 250, 80, 80);
        return true;
      }
      if (!Loop(t, true)) {
        ActorClient* client = context_.actors ? context_.actors->client : nullptr;
        // Only the end of the player's own emotion is reported to the game mode. A non-null client
        // implies a non-null context_.actors, so its mode can be read directly.
        if (client && ownerId == client->PlayerAccountId())
          if (ActorMode* m = context_.actors->mode) m->SendModeMsg(GameModeMsg::EmotionAnswered, 0, 0, 0);
        return false;
      }
      return true;
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 26:
    case 28:
    case 29:
    case 30:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38: return Loop(t, false);
    case 6: return Loop(t, true, 1.2f);
    case 11:
    case 12:
      // Fires while the whole part of t is a multiple of 34: 0, 34, 68 and so on. These modes
      // never end by themselves and wait for a removal or the owner's loss.
      if (owner && static_cast<int>(t) % 34 == 0) owner->SendMsg(nullptr, ActorMsg::ResourceMarkTick, 0, 0, 0, 0);
      return true;
    case 13:
    case 22:
    case 25:
    case 114: return Rise(t);
    case 14:
    case 15:
    case 16:
    case 21: return Bounce(t);
    case 18: return FalconStep();
    case 24: {
      curAction = baseAction;
      const int count = Motions();
      // Motion 0 marks the first call; with two or more motions curMotion leaves 0 below, so the
      // wave plays once. Its place is given relative to the player, with the height left out.
      if (curMotion == 0 && context_.actors && context_.actors->sounds) {
        C3dVector offset = pos;
        if (context_.world && context_.world->player) offset = pos - context_.world->player->pos;
        offset.y = 0.0f;
        context_.actors->sounds->PlayWave("effect\\kyrie_guard.wav", offset, 250.0f, 40.0f, 1.0f);
      }
      if (count > 0) curMotion = std::min(curMotion + 1, count - 1);
      colorA = 250;
      zoom = baseZoom = 1.2f;
      return !(t > 10.0f);
    }
    case 27:
    case 31: return WolfStep();
    default: return true;
  }
}

bool CMsgEffect::OnProcess() {
  ActorMode* m = context_.actors ? context_.actors->mode : nullptr;
  // Frames without a logic step change nothing, because the step counters and the growing zooms
  // advance once per call and would otherwise depend on the drawing rate.
  if (m && m->LogicFramesThisFrame() == 0) return true;
  if (removeRequested) {
    // A falcon in visible flight outlives a removal request: it goes on until step 35 has passed,
    // then the request is cleared and it returns to its owner. In other cases the effect ends
    // here.
    if (mode == 18 && isDisplayed && isFlying) {
      if (stepCount > 35) {
        isFlying = 0;
        removeRequested = 0;
        return true;
      }
    } else {
      return false;
    }
  }
  // Following precedes the animation because Bounce reads the anchor refreshed here, and the
  // follow step sets the action whose motions are then counted.
  FollowOwner();
  if (!(In(mode, 13, 18) || mode == 21 || mode == 22 || mode == 25 || mode == 114)) PlayFrameSounds();
  return Animate();
}
