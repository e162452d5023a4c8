/*
 * Runs four effects on particles and clips borrowed through the Take calls and handed back in
 * Clear. Init or a new count builds the set, Update moves it around the effect's current position,
 * and Draw renders what Update left. A changed coin count rebuilds the coins from nothing, while a
 * changed ball count touches just the slots that differ, and Update then carries those from one
 * state to the next. A Take call may yield nothing, so the builders skip what they did not get.
 */
#include "effect/classes/counted/CountedEffects.h"

#include <algorithm>
#include <cstdio>

#include "effect/str/StrParticle.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// Coins

void CRichsCoinEffect::Init() {
  // With zero or fewer coins the loop does not run, so the division by n below never sees zero.
  const int n = std::min(coinCount, 5);
  for (int i = 0; i < n; ++i) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    CParticle::SetUnitQuad(p->corners);
    p->SetTexture("effect\\rl_richs_coin_b\\rcoin1.bmp");
    // Spreads the coins evenly: 3 coins stand 120 degrees apart. The 10 taken off is in radians
    // and shifts all of them alike.
    p->angle = static_cast<float>(i * (360 / n)) / 180.0f * kPi - 10.0f;
    coins.push_back(p);
  }
  // Runs coinCount - 5 times: 8 coins give j = 0 to 2, so three lights. Lights stand 72 degrees
  // apart, so a sixth one shares the angle of the first.
  for (int j = 0; j <= coinCount - 6; ++j) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    CParticle::SetUnitQuad(p->corners);
    p->SetTexture("effect\\rl_richs_coin_b\\light.bmp");
    p->angle = static_cast<float>(72 * j) / 180.0f * kPi - 10.0f;
    p->size = 1.5f;
    p->matrix.MakeScale(1.5f, 1.5f, 1.0f);
    p->alpha = 70;
    lights.push_back(p);
  }
}

// Init appends to the lists, so the old coins and lights must be handed back first.
void CRichsCoinEffect::SetParam(int32_t value) {
  Clear();
  coinCount = value;
  Init();
}

void CRichsCoinEffect::Update() {
  const float heading = CameraHeading();
  // Coins and lights share one circle of radius 7, 10 units above the effect (negative y is up).
  // At 0.015 radians a frame a full turn takes about 419 frames.
  auto orbit = [this](CParticle& p) {
    p.angle += 0.015f;
    p.position = C3dVector(position.x + SinF(p.angle) * 7.0f, position.y - 10.0f, position.z + CosF(p.angle) * 7.0f);
    p.age += 1;
  };
  for (CParticle* p : coins) {
    orbit(*p);
    // The image that faces the camera at the coin's angle.
    float d = p->angle / kPi * 180.0f - heading;
    // Brings the angle into a single turn before a picture is chosen. The starting shift makes
    // angles negative at first, which the loop below lifts back above zero.
    if (d > 360.0f) d = static_cast<float>(TruncInt(d) % 360);
    while (d < 0.0f) d += 360.0f;
    char name[64];
    // Each picture covers 36 degrees and the five repeat every half turn: 100 degrees gives 2 and
    // so rcoin3, 200 degrees gives 5 % 5 = 0 and so rcoin1.
    std::snprintf(name, sizeof name, "effect\\rl_richs_coin_b\\rcoin%d.bmp", TruncInt(d / 36.0f) % 5 + 1);
    p->SetTexture(name);
  }
  for (CParticle* p : lights) orbit(*p);
}

void CRichsCoinEffect::Draw() {
  for (CParticle* p : coins) DrawWhole(*p);
  for (CParticle* p : lights) DrawWhole(*p);
}

void CRichsCoinEffect::Clear() {
  GiveBackAll(coins);
  GiveBackAll(lights);
}

// ---------------------------------------------------------------------------
// Shadow balls

namespace {

// Indexed by BallState, so the order must match the enum; kNoBall has no clip.
constexpr const char* kBallClips[4] = {
    nullptr,
    "from_the_abyss\\from_the_abyss_shadowball_create\\from_the_abyss_shadowball_create.str",
    "from_the_abyss\\from_the_abyss_shadowball\\from_the_abyss_shadowball.str",
    "from_the_abyss\\from_the_abyss_shadowball_die\\from_the_abyss_shadowball_die.str",
};

// A clip has ended once its time is over, or when it never loaded.

}  // namespace

// Slots outside 0 to 4 are clamped, so with a ballLimit above 5 the extra balls would share the
// last place.
const CFromTheAbyssEffect::Slot& CFromTheAbyssEffect::SlotOf(int64_t slot) {
  static const Slot kSlots[5] = {{0.8f, C3dVector(-4.8f, -9.1f, 0.0f)},
                                 {0.6f, C3dVector(-3.4f, -12.8f, 0.0f)},
                                 {0.5f, C3dVector(-0.7f, -14.0f, 0.0f)},
                                 {0.7f, C3dVector(2.7f, -14.0f, 0.0f)},
                                 {0.4f, C3dVector(4.3f, -10.0f, 0.0f)}};
  return kSlots[std::clamp<int64_t>(slot, 0, 4)];
}

// Only the floating clip loops; the other two must run out, because their end is what moves the
// ball on in Update. The offset travels in userVectorA so that the next clip can take it over.
CEZ2STRParticle* CFromTheAbyssEffect::TakeBallClip(int state, float scale, const C3dVector& offset) {
  CEZ2STRParticle* clip = TakeStr(position, 5);
  if (!clip) return nullptr;
  clip->LoadWithLowDetail(kBallClips[state]);
  clip->loop = state == kFloating;
  clip->scale = scale;
  clip->userVectorA = offset;
  return clip;
}

// Works on the difference alone: going from 2 to 4 starts slots 2 and 3, going from 4 to 1 makes
// slots 3, 2 and 1 vanish, and the other balls play on undisturbed.
void CFromTheAbyssEffect::SetBallCount(int64_t count) {
  if (count < 0 || count > ballLimit) return;
  for (int64_t i = ballCount; i < count; ++i) {
    Ball& ball = balls[i];
    GiveBack(ball.clip);  // a ball still vanishing there
    ball.clip = TakeBallClip(kAppearing, SlotOf(i).scale, SlotOf(i).offset);
    ball.state = ball.clip ? kAppearing : kNoBall;
  }
  for (int64_t i = ballCount - 1; i >= count; --i) {
    auto found = balls.find(i);
    if (found == balls.end() || !found->second.clip) continue;
    Ball& ball = found->second;
    // Scale and offset are copied out before the clip is given back, since they live in the clip.
    const float scale = ball.clip->scale;
    const C3dVector offset = ball.clip->userVectorA;
    GiveBack(ball.clip);
    ball.clip = TakeBallClip(kVanishing, scale, offset);
    ball.state = kVanishing;
  }
  ballCount = count;
}

// Adds the offset in view space and transforms the result back to the world, so the arc of balls
// keeps its shape on screen however the camera turns. Without a view the clip stays where it was
// but still advances.
void CFromTheAbyssEffect::PlaceBall(CEZ2STRParticle& clip) {
  if (const C3dMatrix* view = View()) {
    C3dVector v = view->TransformPoint(position);
    v += clip.userVectorA;
    C3dMatrix inverse;
    inverse.MakeInverse(*view);
    clip.position = inverse.TransformPoint(v);
  }
  clip.Update(0.0f, 0.0f, 0.0f);
}

// An ended appearing clip is replaced by the looping one with the same scale and offset, and an
// ended vanishing clip leaves its slot free. The replacement is first placed on the next frame.
void CFromTheAbyssEffect::Update() {
  for (auto& [slot, ball] : balls) {
    if (!ball.clip) continue;
    switch (ball.state) {
      case kAppearing:
        if (!ClipEnded(*ball.clip)) {
          PlaceBall(*ball.clip);
        } else {
          const float scale = ball.clip->scale;
          const C3dVector offset = ball.clip->userVectorA;
          GiveBack(ball.clip);
          ball.clip = TakeBallClip(kFloating, scale, offset);
          ball.state = kFloating;
        }
        break;
      case kFloating: PlaceBall(*ball.clip); break;
      case kVanishing:
        if (!ClipEnded(*ball.clip)) {
          PlaceBall(*ball.clip);
        } else {
          GiveBack(ball.clip);
          ball.state = kNoBall;
        }
        break;
      default: break;
    }
  }
}

void CFromTheAbyssEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (auto& [slot, ball] : balls)
    if (ball.clip) ball.clip->Render(*view);
}

void CFromTheAbyssEffect::Clear() {
  for (auto& [slot, ball] : balls) GiveBack(ball.clip);
  balls.clear();
}

// ---------------------------------------------------------------------------
// Option ribbons

void CRandomOptEffect::Init() {
  // The colour used for a type that is none of the three below.
  int red = 100, green = 100, blue = 255;
  if (typeId == effect_ids::kOptionRibbonSilver) red = 192, green = 192, blue = 192;
  else if (typeId == effect_ids::kOptionRibbonBlue) red = 0, green = 100, blue = 150;
  else if (typeId == effect_ids::kOptionRibbonOrange) red = 255, green = 128, blue = 0;
  // Three curtains start 120 degrees apart, each 10 lower and 0.2 wider than the one before.
  for (int k = 0; k < 3; ++k) {
    const float h = static_cast<float>(100 - 10 * k), w = 0.5f + 0.2f * static_cast<float>(k);
    const int t = TruncInt(90.0f + 0.5f * static_cast<float>(k));
    // Slices are 18 degrees apart, so slice 20 closes the circle and slice 21 overlaps the start.
    for (int i = 0; i <= 21; ++i) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      p->SetTexture("effect\\alpha_down.tga");
      Tag(*p, 3, i, k);
      p->srcBlend = 5;
      p->destBlend = 6;
      p->alpha = 50 - 10 * k;
      p->SetRGB(static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue));
      p->angle = static_cast<float>(120 * k);
      CParticle::SetUnitQuad(p->corners);
      const int theta = Wrap360(TruncInt(static_cast<float>(18 * i) + p->angle));
      // The height follows half a sine wave: zero at slice 0, the full h at slice 10 and zero
      // again at slice 20.
      const float s = SinDeg(Wrap360(9 * i));
      const float reach = CosDeg(t) * s * h + w;
      const C3dVector outer(CosDeg(theta) * reach, -SinDeg(t) * s * h, SinDeg(theta) * reach);
      const C3dVector inner(CosDeg(theta) * w, 0.0f, SinDeg(theta) * w);
      // Each ring starts a chain of its own.
      joint.Join(*p, i, outer, inner);
      particles.push_back(p);
    }
  }
}

void CRandomOptEffect::Update() {
  // The curtains follow the item, and each slice turns by 3 degrees plus its subIndex a frame, so
  // slices with different subIndex values turn at different speeds.
  for (CParticle* p : particles) {
    p->position = position;
    // The turn is kept in a whole turn so that it never grows without bound.
    p->angle = static_cast<float>(Wrap360(TruncInt(static_cast<float>(p->subIndex) + p->angle + 3.0f)));
    p->matrix.MakeRotY(Radians(p->angle));
    p->age += 1;
  }
}

// A slice is drawn together with the one before it, so the first of each curtain is skipped.
void CRandomOptEffect::Draw() {
  for (CParticle* p : particles)
    if (p->index > 0) DrawRibbonSlice(*p, p->index - 1);
}

// Without an owner id or an owner lookup the ribbon counts as dead.
bool CRandomOptEffect::IsAlive() {
  return ownerId != 0 && context_ && context_->owners && context_->owners->GroundItemExists(ownerId);
}

void CRandomOptEffect::SetRGB(int red, int green, int blue) {
  for (CParticle* p : particles)
    p->SetRGB(static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue));
}

void CRandomOptEffect::SetTexture(std::string name) {
  for (CParticle* p : particles) p->SetTexture(name.c_str());
}

// ---------------------------------------------------------------------------
// Thunder flash

void CJupitelThunderHit::Init() {
  textureNames = {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                  "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"};
  CParticle* p = TakeParticle(position, 515);
  if (!p) return;
  CParticle::SetUnitQuad(p->corners);
  // A delay: the first nine updates leave the age below zero, and the flash is placed and drawn
  // from the tenth on.
  p->age = -10;
  p->size = 7.5f;
  p->userData[0] = 0;  // the texture index
  p->SetTexture(textureNames[0].c_str());
  flashes.push_back(p);
}

void CJupitelThunderHit::Update() {
  for (CParticle* p : flashes) {
    p->age += 1;
    if (p->age < 0) continue;
    uint32_t& index = p->userData[0];
    // Steps before the texture is set, so the first picture seen is the second name. After the
    // fifth it returns to index 0, one picture a frame.
    index = index + 1 >= textureNames.size() ? 0 : index + 1;
    p->SetTexture(textureNames[index].c_str());
    p->matrix = FacingCamera(p->size, p->size, CameraPitch(), false);
    p->position = C3dVector(position.x, position.y - 5.0f, position.z);
  }
}

void CJupitelThunderHit::Draw() {
  for (CParticle* p : flashes)
    if (p->age >= 0) DrawWhole(*p);
}
