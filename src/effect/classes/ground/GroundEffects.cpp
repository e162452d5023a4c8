/*
 * Covers the ground with quads that are rebuilt or moved to the effect's place every frame. Init
 * takes the particles and fixes their texture and tags, Update turns size, angle and camera into a
 * matrix, and Draw renders them; the land instead hands its cells to the map grid at draw time.
 * The floor functions in the middle read the script-set block and are shared with other floor
 * effects. Values set by scripts reach existing particles through Restart, or through setters that
 * work only after Init.
 */
#include "effect/classes/ground/GroundEffects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "3dlib/Surface.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// The square range

void CSquareRangeEffect::Init() {
  // Only this type gets the fixed range, the 300-frame life and the darker look. Others use the
  // range already stored, so it must be set before Init, where the size is worked out once.
  if (typeId == effect_ids::kSquareRange) range = 7.0f;
  CParticle* p = TakeParticle(position, 5);
  if (!p) return;
  p->alpha = 255;
  p->SetRGB(255, 255, 255);
  p->SetTexture("effect\\SquareRange.tga");
  // Range 7 gives size 17.5.
  p->size = range * 2.5f;
  if (typeId == effect_ids::kSquareRange) {
    lifetime = 300;
    p->SetRGB(92, 92, 92);
    p->destBlend = 6;
  }
  particles.push_back(p);
}

void CSquareRangeEffect::Update() {
  for (CParticle* p : particles) {
    p->position = position;
    p->matrix = FlatOnGround(p->size);
    p->age += 1;
  }
}

void CSquareRangeEffect::Draw() {
  for (CParticle* p : particles) p->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
}

// ---------------------------------------------------------------------------
// The cell markers

void CCellRangeEffect::Init() {
  EffectOwner owner;
  // Without an owner there is no area to mark, and the list stays empty.
  if (!FindOwner(ownerId, owner)) return;
  // Limits the grid: 2 gives 25 markers, the cap of 32 gives 4225, and a negative range leaves one
  // marker in the middle.
  const int n = std::clamp(owner.cellRange, 0, 32);
  for (int row = -n; row <= n; ++row) {
    for (int col = -n; col <= n; ++col) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      Tag(*p, 1, col, row);
      p->alpha = 255;
      p->SetRGB(255, 255, 255);
      p->SetTexture("effect\\torch_violet08.bmp");
      p->size = 8.0f;
      particles.push_back(p);
    }
  }
}

void CCellRangeEffect::Update() {
  EffectScene* scene = Scene();
  for (CParticle* p : particles) {
    p->position = position;
    const float x = position.x + static_cast<float>(p->index) * spacing;
    const float z = position.z + static_cast<float>(p->subIndex) * spacing;
    // Asked for each marker separately, so the grid follows slopes; without a scene the ground
    // counts as 0.
    const float ground = scene ? scene->GroundHeight(x, z) : 0.0f;
    // Negative y is up, so the marker's centre is 1.2 above the ground.
    p->position = C3dVector(x, ground - 1.2f, z);
    p->matrix = FacingCamera(p->size, p->size, CameraPitch(), true);
    p->age += 1;
  }
}

void CCellRangeEffect::Draw() {
  // The type's look, set before every draw (the texture found once).
  CTexture* caltrop = nullptr;
  // This type replaces the look given by Init; other types keep theirs. An empty list must not
  // reach particles[0].
  if (typeId == effect_ids::kCellRange && !particles.empty()) {
    particles[0]->SetTexture("effect\\makibishi.bmp");
    caltrop = particles[0]->texture;
  }
  for (CParticle* p : particles) {
    if (typeId == effect_ids::kCellRange) {
      p->texture = caltrop;
      p->size = 2.5f;
      p->destBlend = 6;
    }
    p->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
  }
}

// ---------------------------------------------------------------------------
// The floor values of the script-set block

float FloorSizeOf(const CEffect& effect) {
  float value = 0.0f;
  // The slot holds the raw bits of a float, so they are copied, not converted: the bits of 1.0
  // read as a number would be 1065353216. Angle and alpha below are plain whole numbers.
  std::memcpy(&value, &effect.generalParams[16 - CEffect::kFirstGeneralParam], sizeof value);
  return value;
}

int32_t FloorAngleOf(const CEffect& effect) {
  return static_cast<int32_t>(effect.generalParams[17 - CEffect::kFirstGeneralParam]);
}

int32_t FloorAlphaOf(const CEffect& effect) {
  return static_cast<int32_t>(effect.generalParams[19 - CEffect::kFirstGeneralParam]);
}

void RestartFloorParticles(const CEffect& effect, const std::vector<CParticle*>& particles) {
  const float size = FloorSizeOf(effect);
  const float angle = static_cast<float>(FloorAngleOf(effect));
  const int32_t alpha = FloorAlphaOf(effect);
  // All particles get the same angle, so angle offsets given by Init are gone afterwards. Colour
  // and texture stay as they were.
  for (CParticle* p : particles) {
    p->drawFlags = 5;
    p->position = effect.position;
    p->size = size;
    p->angle = angle;
    p->alpha = alpha;
    p->srcBlend = 5;
    p->destBlend = 7;
    CParticle::SetUnitQuad(p->corners);
    p->age = 0;
  }
}

// ---------------------------------------------------------------------------
// The common floor

void CCommonFloorEffect::Init() {
  for (int k = 0; k < 2; ++k) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    p->SetTexture("effect\\ra_unlimit.tga");
    Tag(*p, 1, k, 0);
    p->alpha = 90;
    // Two layers half a turn apart; they turn at the same speed, so the gap lasts until a restart.
    p->angle = k == 0 ? 0.0f : 180.0f;
    p->size = 15.0f;
    CParticle::SetUnitQuad(p->corners);
    particles.push_back(p);
  }
}

void CCommonFloorEffect::Restart() { RestartFloorParticles(*this, particles); }

void CCommonFloorEffect::Update() {
  for (CParticle* p : particles) {
    p->position = position;
    // One correction a frame is enough for angles already in range: 354 becomes 360, then 0. A
    // script angle of 1000 needs two frames, 646 and then 292.
    int n = TruncInt(kSpeed + p->angle);
    if (n >= 360) n -= 360;
    if (n < 0) n += 360;
    p->angle = static_cast<float>(n);
    C3dMatrix scale, turn;
    scale.MakeScale(p->size, p->size, 1.0f);
    turn.MakeRotZ(Radians(static_cast<float>(n)));
    turn.AppendRotX(kQuarterTurn);
    p->matrix.MakeProduct(scale, turn);
    p->age += 1;
  }
}

void CCommonFloorEffect::Draw() {
  for (CParticle* p : particles) p->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
}

void CCommonFloorEffect::SetRGB(int red, int green, int blue) {
  // Changes only particles that exist, so a call before Init has no effect. The same goes for the
  // texture setter.
  for (CParticle* p : particles)
    p->SetRGB(static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue));
}

void CCommonFloorEffect::SetTexture(std::string name) {
  for (CParticle* p : particles) p->SetTexture(name.c_str());
}

// ---------------------------------------------------------------------------
// The paw

void CEvilsPawEffect::Init() {
  if (CParticle* p = TakeParticle(position, 5)) {
    p->SetRGB(255, 255, 255);
    p->alpha = 255;
    p->size = static_cast<float>(params.size);
    p->srcBlend = 5;
    p->destBlend = 6;
    CParticle::SetUnitQuad(p->corners);
    particles.push_back(p);
  }
  // Emptied first, so a repeated Init doesn't make the book longer.
  textures_.clear();
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 10; ++j) {
      char name[32];
      std::snprintf(name, sizeof name, "effect\\%d-%d.tga", i, j);
      // A missing picture still takes its slot as null, which keeps the order and the count of 20.
      textures_.push_back(context_ && context_->assets ? context_->assets->GetTexture(name) : nullptr);
    }
  }
}

void CEvilsPawEffect::Restart() {
  pawFrame = 0;
  // Params changed after Init reach the size and the countdown here; the offset is read in every
  // Update.
  frameCountdown = params.imageDelay;
  for (CParticle* p : particles) {
    p->SetRGB(255, 255, 255);
    p->alpha = 255;
    p->size = static_cast<float>(params.size);
  }
}

void CEvilsPawEffect::Update() {
  const size_t frameCount = textures_.size();
  for (CParticle* p : particles) {
    // The test keeps the remainder from dividing by zero before the pictures are loaded.
    if (frameCount) p->texture = textures_[static_cast<size_t>(pawFrame) % frameCount];
    C3dMatrix scale, turn;
    scale.MakeScale(p->size, p->size, 1.0f);
    turn.MakeRotZ(kPi);
    turn.AppendRotX(Radians(CameraPitch()));
    p->matrix.MakeProduct(scale, turn);
    p->position = position + params.offset;
    p->age += 1;
  }
  // A delay of d shows each picture for d + 1 updates: 5 gives six, and 0 changes the picture
  // every time.
  frameCountdown -= 1;
  if (frameCountdown >= 0) return;
  pawFrame += 1;
  if (static_cast<size_t>(pawFrame) >= frameCount) pawFrame = 0;
  frameCountdown = params.imageDelay;
}

void CEvilsPawEffect::Draw() {
  for (CParticle* p : particles) p->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
}

// ---------------------------------------------------------------------------
// The land

void CEvilLandEffect::Init() {
  side = extraValue;
  if (side > kMaxSide) {
    NoteOnce("evil land side", "effects: a land of " + std::to_string(side) + " cells a side is cut to " +
                                   std::to_string(kMaxSide));
    // At most 64 x 64, which is 4096 particles.
    side = kMaxSide;
  }
  if (side < 1) return;
  CTexture* t1 = context_ && context_->assets ? context_->assets->GetTexture("effect\\EVILLAND\\demonground.tga") : nullptr;
  CTexture* t2 = context_ && context_->assets
                     ? context_->assets->GetTexture("effect\\EVILLAND\\demonground_alpha_translucent.tga")
                     : nullptr;
  // Gives the share of the texture one cell covers, counting only the part the image fills. An
  // image 100 wide in a texture 128 wide over 5 cells gives 0.15625. A missing or zero-sized
  // texture gives 0 and avoids the division.
  auto steps = [this](CTexture* t, float& u, float& v) {
    u = v = 0.0f;
    if (!t || !t->textureWidth || !t->textureHeight) return;
    u = static_cast<float>(t->imageWidth) / static_cast<float>(t->textureWidth) / static_cast<float>(side);
    v = static_cast<float>(t->imageHeight) / static_cast<float>(t->textureHeight) / static_cast<float>(side);
  };
  float u1, v1, u2, v2;
  steps(t1, u1, v1);
  steps(t2, u2, v2);
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      CMultiTexParticle* p = TakeMultiTex(position, -1);
      if (!p) continue;
      Tag(*p, 1, c, r);
      p->texture1 = t1;
      p->texture2 = t2;
      // Corners run left to right, then top to bottom. Neighbouring cells compute the same value
      // for their common edge, so one picture stretches over the whole land without seams.
      const float cu[4] = {0, 1, 0, 1}, cv[4] = {0, 0, 1, 1};
      for (int k = 0; k < 4; ++k) {
        p->uv1[k][0] = (static_cast<float>(c) + cu[k]) * u1;
        p->uv1[k][1] = (static_cast<float>(r) + cv[k]) * v1;
        p->uv2[k][0] = (static_cast<float>(c) + cu[k]) * u2;
        p->uv2[k][1] = (static_cast<float>(r) + cv[k]) * v2;
      }
      p->AllocVertices(4);
      particles.push_back(p);
    }
  }
}

void CEvilLandEffect::Update() {
  // Every cell scrolls by the same amount, so the layers stay joined across cells.
  for (CMultiTexParticle* p : particles) p->scrollV += 0.001f;
}

void CEvilLandEffect::Draw() {
  EffectScene* scene = Scene();
  int32_t cx = 0, cy = 0;
  // The cell is looked up on every draw, so the land follows the effect; off the map nothing is
  // drawn.
  if (!scene || !scene->WorldToCell(position.x, position.z, cx, cy)) return;
  // An odd side is centred: 5 covers -2 to 2. An even side reaches one cell further to the
  // negative side: 4 covers -2 to 1.
  const int half = side / 2;
  for (CMultiTexParticle* p : particles) p->RenderCell(cx + p->index - half, cy + p->subIndex - half);
}
