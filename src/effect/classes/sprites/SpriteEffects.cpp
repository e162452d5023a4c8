/*
 * Shows sprite effects as pooled particles that each class takes in Init, moves in Update and
 * renders in Draw. For the table-driven effects, the type id picks a row that overrides a few
 * defaults, and the same id then decides the height above the effect position and what ends the
 * effect. Petals and smoke keep their travel in userVector and write it to the particle's matrix,
 * while the particle's position is reset to the effect's on each step. The type id has to be set
 * before Init runs, because the row is looked up there.
 */
#include "effect/classes/sprites/SpriteEffects.h"

#include <algorithm>
#include <string>

using namespace effect_kit;

namespace {

// Below zero because 0 is a usable value; for depthBias and drawFlags it is 0 itself that means
// "not set", so a row cannot ask for 0 there.
constexpr float kKeep = -1.0f;

// clang-format off
const std::vector<SpriteEffectRow> kRows = {
    {990, "이팩트\\m_ef03.spr", 4.0f, -1, 0.0f, 0, -1},
    {1130, "이팩트\\bakuretsu_hadou\\bakuretsu_hadou.spr", 8.0f, 0, 0.0003f, 257, -1},
    {1147, "이팩트\\EF_POPCORN\\EF_POPCORN.spr", 8.0f, 1, 0.0003f, 0, -1},
    {1151, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_NOTHING.spr", kKeep, 0, 0.0003f, 0, -1},
    {1152, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_WATER.spr", kKeep, 0, 0.0003f, 0, -1},
    {1153, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_GROUND.spr", kKeep, 0, 0.0003f, 0, -1},
    {1154, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_FIRE.spr", kKeep, 0, 0.0003f, 0, -1},
    {1155, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_WIND.spr", kKeep, 0, 0.0003f, 0, -1},
    {1156, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_POISON.spr", kKeep, 0, 0.0003f, 0, -1},
    {1157, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_SAINT.spr", kKeep, 0, 0.0003f, 0, -1},
    {1158, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_DARKNESS.spr", kKeep, 0, 0.0003f, 0, -1},
    {1159, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_TELEKINESIS.spr", kKeep, 0, 0.0003f, 0, -1},
    {1160, "이팩트\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_UNDEAD.spr", kKeep, 0, 0.0003f, 0, -1},
    {1184, "이팩트\\crow_aura\\crow_aura.spr", 8.0f, 0, 0.0003f, 0, -1},
    {1192, "이팩트\\random_opt_spr\\yellow.spr", 4.0f, 0, 0.0f, 0, -1},
    {1211, "이팩트\\subject_aura\\subject_aura.spr", 8.0f, 0, 0.0003f, 257, 2},
    {1212, "이팩트\\subject_aura\\subject_aura.spr", 8.0f, 0, 0.0003f, 257, 0},
    {1213, "이팩트\\subject_aura\\subject_aura.spr", 8.0f, 0, 0.0003f, 257, 1},
    {1231, "이팩트\\book_of_dimension\\book_of_dimension.spr", 4.0f, 1, 0.0f, 257, -1},
    {1232, "이팩트\\book_of_creatingstar\\book_of_creatingstar.spr", 4.0f, 1, 0.0f, 257, -1},
    {1233, "이팩트\\curse_explosion\\curse_explosion.spr", 4.0f, 1, 0.0f, 257, -1},
    {1234, "이팩트\\soul_reaper\\soul_reaper.spr", 4.0f, 1, 0.0f, 257, -1},
    {1235, "이팩트\\soul_shadow\\soul_shadow.spr", 4.0f, 1, 0.0003f, 257, -1},
    {1236, "이팩트\\soul_fairy\\soul_fairy.spr", 4.0f, 1, 0.0003f, 257, -1},
    {1237, "이팩트\\soul_falcon\\soul_falcon.spr", 4.0f, 1, 0.0003f, 257, -1},
    {1241, "이팩트\\sleipnir\\sleipnir.spr", 4.0f, 0, 0.0f, 257, -1},
    {1242, "이팩트\\soul_explosion\\soul_explosion.spr", 4.0f, 1, 0.0003f, 257, -1},
    {1377, "이팩트\\valkyrie_wing\\valkyrie_wing.spr", 6.0f, 0, 0.001f, 257, -1},
    {1419, "이팩트\\c_amdarais_effect.spr", 6.0f, 0, 0.0001f, 1, -1},
    {1617, "이팩트\\black_bubble\\small\\blackbubble_small.spr", 6.0f, 0, 0.0001f, 1, -1},
    {1618, "이팩트\\black_bubble\\midium\\blackbubble_midium.spr", 6.0f, 0, 0.0001f, 1, -1},
    {1619, "이팩트\\black_bubble\\large\\blackbubble_large.spr", 6.0f, 0, 0.0001f, 1, -1},
    {2203, "이팩트\\c_amdarais_effect.spr", 6.0f, 0, 0.0001f, 1, -1},
};
// clang-format on

bool EndsWithItsAnimation(int32_t type) {
  // These are exactly the rows with play mode 1. A new row with that mode needs its id here too,
  // or IsAlive will tie it to its owner instead of to its animation.
  return type == 1147 || (type >= 1231 && type <= 1237) || type == 1242;
}

}  // namespace

const std::vector<SpriteEffectRow>& SpriteEffectRows() { return kRows; }

const SpriteEffectRow* FindSpriteEffectRow(int32_t typeId) {
  // The binary search needs kRows in ascending id order; a row out of place could make ids
  // unfindable. An id in a gap, such as 1150, lands on the row of 1151, so the id is compared
  // again before the row is returned.
  auto found = std::lower_bound(kRows.begin(), kRows.end(), typeId,
                                [](const SpriteEffectRow& row, int32_t id) { return row.typeId < id; });
  return found != kRows.end() && found->typeId == typeId ? &*found : nullptr;
}

void CSpriteEffect::Init() {
  CSpriteParticle* p = TakeSprite(position, 512);
  // With no particle from the pool the list stays empty, and Update and Draw have nothing to do.
  if (!p) return;
  Tag(*p, 1, 1, 0);
  SetupSprite(*p);
  particles.push_back(p);
}

// Defaults go in first and the row overrides them, so a type without a row keeps the defaults and
// gets no files.
void CSpriteEffect::SetupSprite(CSpriteParticle& p) {
  p.flags |= 0x200u;
  p.frameDelay = 2.0f;
  p.alpha = 255;
  lifetime = 100;
  const SpriteEffectRow* row = FindSpriteEffectRow(typeId);
  if (!row) return;
  const std::string sprite = row->sprite;
  p.SetSpr(sprite.c_str());
  // Cuts the four characters of ".spr" and adds ".act", so "m_ef03.spr" pairs with "m_ef03.act".
  // Each sprite name in the table must therefore end in a four-character extension.
  p.SetAct((sprite.substr(0, sprite.size() - 4) + ".act").c_str());
  if (row->frameInterval >= 0.0f) p.frameDelay = row->frameInterval;
  if (row->playMode >= 0) p.playMode = row->playMode;
  if (row->depthBias != 0.0f) p.depthBias = row->depthBias;
  if (row->drawFlags != 0) p.drawFlags = row->drawFlags;
  if (row->action >= 0) p.action = row->action;
  if (typeId == effect_ids::kSpriteBurst) p.size = 1.5f;
}

void CSpriteEffect::Update() {
  EffectOwner owner;
  const bool hasOwner = FindOwner(ownerId, owner);
  // m(k): the owner's mount lift plus k, truncated; k alone without an owner.
  auto lift = [&](float k) { return hasOwner ? static_cast<float>(TruncInt(owner.mountOffset + k)) : k; };
  for (CSpriteParticle* p : particles) {
    p->age += 1;
    // Starts again from the effect position on each step, so the sprite follows the effect and the
    // lifts below do not add up from frame to frame.
    C3dVector at = position;
    switch (typeId) {
      case 1130: at.y -= lift(8.0f); break;
      case 1147:
      case 1192: at.y -= 10.0f; break;
      case 1211:
      case 1212:
      case 1213:
        // Without an owner these types stay at the effect position, whereas lift() would still
        // apply its constant. With a mount offset of 2.6 the shift is 10, as 10.6 is truncated.
        if (hasOwner) at.y -= static_cast<float>(TruncInt(owner.mountOffset + 8.0f));
        break;
      case effect_ids::kSleipnir: at.y -= 2.5f; break;
      case 1377:
        if (hasOwner) at.y -= static_cast<float>(TruncInt(owner.mountOffset + 3.0f));
        break;
      case 2203: at.y -= 13.0f; break;
      default:
        if (typeId >= 1151 && typeId <= 1160) at.y -= lift(25.0f);
        break;
    }
    p->position = at;
    // Age has already been raised in this step, so an after-image is added as it reaches 5, 10, 15
    // and so on.
    if (typeId == effect_ids::kSleipnir && hasOwner && p->age % 5 == 0 && context_ && context_->owners)
      context_->owners->AddAfterImage(ownerId);
  }
}

void CSpriteEffect::Draw() {
  // A sprite whose age is still 0 or below is held back; Update raises the age and sets the
  // position in the same step.
  for (CSpriteParticle* p : particles)
    if (p->age > 0) p->Render();
}

bool CSpriteEffect::IsAlive() {
  // Counts frames against the lifetime of 100 from SetupSprite, whatever happens to the owner.
  if (typeId == effect_ids::kSpriteBurst) return frameCount < lifetime;
  // Here ownerId is the id of an item on the ground, so this test must come before the general
  // owner check at the end.
  if (typeId == effect_ids::kDropSparkle)
    return ownerId != 0 && context_ && context_->owners && context_->owners->GroundItemExists(ownerId);
  if (EndsWithItsAnimation(typeId)) {
    for (CSpriteParticle* p : particles)
      if (PlaysOn(*p)) return true;
    return false;
  }
  return IsOwnerAlive();
}

// ---------------------------------------------------------------------------
// Scattering petals

void CScatterEffect::Init() {
  for (int i = 0; i < 50; ++i) {
    // A petal the pool cannot supply is skipped, so the list may hold fewer than fifty.
    CSpriteParticle* p = TakeSprite(position, 1);
    if (!p) continue;
    Tag(*p, 1, i, 0);
    lifetime = 300;
    p->SetSpr("이팩트\\sakura01.spr");
    p->SetAct("이팩트\\sakura01.act");
    p->size = static_cast<float>(Rand() % 6 + 22) / 70.0f;
    // Gives 0.3, 0.45 or 0.6. Update also uses this value as the petal's vertical step per frame,
    // so changing the animation speed changes the fall as well.
    p->frameDelay = static_cast<float>(Rand() % 3 + 2) * 0.15f;
    p->angle = static_cast<float>(Rand() % 360);
    const int driftAngle = Rand() % 360;
    p->userVector = C3dVector();
    p->alpha = 250;
    p->destBlend = 6;
    particles.push_back({p, driftAngle});
  }
}

void CScatterEffect::Update() {
  for (Petal& petal : particles) {
    CSpriteParticle& p = *petal.p;
    p.position = position;
    // From 250 in steps of 3 the petal reaches 0 on the 84th update, well inside the lifetime of
    // 300; the clamp stops alpha going negative.
    p.alpha = std::max(0, p.alpha - 3);
    p.userVector.y += p.frameDelay;
    // The heading is drawn once in Init, so each petal drifts in a straight line, 0.2 units per
    // frame.
    p.userVector.x += CosDeg(petal.driftAngle) * 0.2f;
    p.userVector.z += SinDeg(petal.driftAngle) * 0.2f;
    // Petals start 40 units off in y and userVector.y works that off: at 0.3 per frame a petal has
    // covered about 25 units when it turns invisible, at 0.6 about 50.
    p.matrix.MakeTranslate(p.userVector.x, p.userVector.y - 40.0f, p.userVector.z);
    p.age += 1;
  }
}

void CScatterEffect::Draw() {
  for (Petal& petal : particles) petal.p->Render();
}

void CScatterEffect::Clear() {
  // The particles sit inside Petal entries, so they are returned one by one; emptying the list
  // keeps a second Clear from returning them again.
  for (Petal& petal : particles) GiveBack(petal.p);
  particles.clear();
}

// ---------------------------------------------------------------------------
// Chimney smoke

void CSmokeEffect::Init() {
  // Init only collects the puffs. Their files, size and direction are set in Update whenever a
  // puff's age is 50 or more.
  for (int i = 0; i < 4; ++i) {
    CSpriteParticle* p = TakeSprite(position, 1);
    if (!p) continue;
    Tag(*p, 1, i, 0);
    particles.push_back(p);
  }
}

void CSmokeEffect::Update() {
  EffectRandom* random = RandomSource();
  for (CSpriteParticle* p : particles) {
    p->position = position;
    // The restart sets age to 0 and the shared increment below makes it 1, so 49 moving steps
    // follow and the cycle repeats every 50 updates.
    if (p->age >= 50) {
      p->SetSpr("이팩트\\굴뚝연기.spr");
      p->SetAct("이팩트\\굴뚝연기.act");
      p->size = 1.5f;
      p->spin = 0.75f;
      // Gives 0.3 to 0.5, which is also the distance the puff travels per step in the other
      // branch.
      p->frameDelay = static_cast<float>(Rand() % 3 + 3) / 10.0f;
      p->age = 0;
      p->userVector = C3dVector();
      p->drawFlags = 1;
      p->alpha = 255;
      // Tilts the z axis by 75 to 104 degrees, which leaves it within 15 degrees of vertical. The
      // turn about y must come second, as it swings the tilted direction to a random side.
      p->orientation.MakeRotX(Radians(static_cast<float>(Rand() % 30 + 75)));
      p->orientation.AppendRotY(Radians(static_cast<float>(Rand() % 360)));
      // The count is shared, so one puff restarting can show or hide the others. Without a random
      // source the last count stays.
      if (random) visibleCount = TruncInt(RandomTenths(1.0f, static_cast<float>(particles.size()), *random));
    } else {
      p->userVector += p->orientation.TransformPoint(C3dVector(0.0f, 0.0f, 1.0f)) * p->frameDelay;
      p->angle += p->spin;
      // Fading covers ages 35 to 49, fifteen steps of 15, so alpha is down to 30 when the restart
      // sets it back to 255.
      if (p->age > 34) p->alpha = std::max(0, p->alpha - 15);
    }
    p->matrix.MakeTranslate(p->userVector.x, p->userVector.y - 9.0f, p->userVector.z);
    p->age += 1;
  }
}

void CSmokeEffect::Draw() {
  // Puffs beyond the count are only not drawn; Update keeps moving them, so they reappear in
  // mid-flight when the count grows.
  for (CSpriteParticle* p : particles)
    if (p->index < visibleCount) p->Render();
}
