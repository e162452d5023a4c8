/*
 * Draws a frost image over the whole screen and a turning wall of strips around a point. The
 * overlay works in screen pixels: each Draw fills the quads kept in its four particles and submits
 * them without a view matrix. The wall works around the effect's position: Init sets up the
 * strips, Update places their corners and then turns them, and Draw gives each its part of the
 * texture. The wall's life is measured by the clock and not by a frame count.
 */
#include "effect/classes/screen/ScreenEffects.h"

#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// The frost overlay

void CFullScreenEffect::Init() {
  if (typeId != effect_ids::kFrostOverlay) {
    running = false;
    return;
  }
  keepSingle = true;
  for (int i = 0; i < 4; ++i) {
    CParticle* p = TakeParticle(position, 513);
    // A missing quadrant would leave part of the screen bare, so a dry pool stops the whole
    // effect.
    if (!p) {
      running = false;
      return;
    }
    Tag(*p, 1, i, 0);
    p->SetTexture("effect\\state_effect\\frostbite\\frostbite_screen\\frostbite_screen.tga");
    p->srcBlend = 5;
    p->destBlend = 6;
    p->alpha = 255;
    quadrants.push_back(p);
  }
}

void CFullScreenEffect::Draw() {
  EffectScene* scene = Scene();
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  if (!renderer) return;
  // Rebuilt from the screen size of this frame, so a resize is followed.
  const float W = static_cast<float>(renderer->Width()), H = static_cast<float>(renderer->Height());
  const float w2 = static_cast<float>(renderer->HalfWidth()), h2 = static_cast<float>(renderer->HalfHeight());
  for (CParticle* p : quadrants) {
    float uL = 0.0f, uR = 1.0f, vT = 0.0f, vB = 1.0f;
    // The image may fill just part of its texture, so the range stops at the image's size: 256 in
    // a 512 texture gives 0.5 / 512 to 256.5 / 512. No texture or a zero size keeps 0 to 1, which
    // avoids a division by zero.
    if (CTexture* t = p->texture; t && t->textureWidth > 0 && t->textureHeight > 0) {
      const float tw = static_cast<float>(t->textureWidth), th = static_cast<float>(t->textureHeight);
      uL = 0.5f / tw, uR = (static_cast<float>(t->imageWidth) + 0.5f) / tw;
      vT = 0.5f / th, vB = (static_cast<float>(t->imageHeight) + 0.5f) / th;
    }
    // Top-left, top-right, bottom-left, bottom-right of the quadrant; the
    // image is mirrored so that its bottom-left corner meets the centre.
    const int col = p->index;
    // The right half ends at W and not at twice w2, so an odd width leaves no bare column; H does
    // the same for the rows.
    const float x0 = (col == 0 || col == 2) ? 0.0f : w2, x1 = (col == 0 || col == 2) ? w2 : W;
    const float y0 = col < 2 ? 0.0f : h2, y1 = col < 2 ? h2 : H;
    const bool mirrorU = col == 0 || col == 2, mirrorV = col >= 2;
    const float ul = mirrorU ? uR : uL, ur = mirrorU ? uL : uR;
    const float vt = mirrorV ? vB : vT, vb = mirrorV ? vT : vB;
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {ul, ur, ul, ur}, vs[4] = {vt, vt, vb, vb};
    // Kept in the particle, so the pointer passed to Submit does not refer to a local of this
    // call.
    RenderPrimQuad& q = p->prim;
    for (int k = 0; k < 4; ++k) {
      TLVertex& v = q.quad[k];
      v.x = xs[k], v.y = ys[k], v.z = 0.000001f, v.rhw = 0.999999f;
      v.diffuse = p->Color();
      v.specular = 0xFF000000u;
      v.u = us[k], v.v = vs[k];
    }
    q.texture = p->texture;
    q.srcBlend = p->srcBlend;
    q.destBlend = p->destBlend;
    p->Submit(&q, p->drawFlags);
  }
}

// ---------------------------------------------------------------------------
// The cast cylinder

uint32_t CCylinderEffect::Now() const { return context_ && context_->clock ? context_->clock->NowMs() : 0; }

void CCylinderEffect::Init() {
  // While there is no clock, Now() gives 0 here and in IsAlive, so no time seems to pass.
  startTime = Now();
  for (int i = 0; i <= 20; ++i) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;  // a gap in the wall
    Tag(*p, 1, i, 0);
    CParticle::SetUnitQuad(p->corners);
    p->angle = 0.0f;
    if (typeId == effect_ids::kCastCylinder) {
      p->SetTexture("effect\\nipelheim\\nipelheim_cast\\nip_cast.tga");
      p->size = 4.5f;
      p->userData[0] = 70;                      // the wall's tilt (degrees)
      p->lifetime = 25.0f;                      // the wall's length
      p->velocity = C3dVector(0.05235987f, 0, 0);  // the turn per frame (radians)
      p->srcBlend = 5;
      p->destBlend = 6;
    }
    strips.push_back(p);
  }
}

void CCylinderEffect::Update() {
  for (CParticle* p : strips) {
    p->position = position;
    const float a = static_cast<float>(p->index) * kStripStep + p->angle, b = a + kStripStep;
    const float r = p->size, length = p->lifetime;
    const float tilt = static_cast<float>(static_cast<int32_t>(p->userData[0])) * 3.141592f / 180.0f;
    // A cast wall of radius 4.5, length 25 and tilt 70 gets a top radius of about 13.05 and a lift
    // of about -23.49.
    const float top = r + length * CosF(tilt), lift = -length * SinF(tilt);
    auto set = [&](int k, float x, float y, float z) {
      p->corners[k].x = x, p->corners[k].y = y, p->corners[k].z = z;
    };
    set(0, top * CosF(a), lift, top * SinF(a));
    set(1, top * CosF(b), lift, top * SinF(b));
    set(2, r * CosF(a), 0.0f, r * SinF(a));
    set(3, r * CosF(b), 0.0f, r * SinF(b));
    // Turned after the corners are set, so the first frame shows angle 0. The cast wall's step is
    // 3 degrees, a full turn in 120 frames.
    p->angle += p->velocity.x;
  }
}

void CCylinderEffect::Draw() {
  // The index, not the place in the list, picks the part of the texture, so a gap in the wall does
  // not shift the image.
  for (CParticle* p : strips)
    p->Render(0, 0.0f, 1.0f, static_cast<float>(p->index) / 21.0f, static_cast<float>(p->index + 1) / 21.0f, 0, 1);
}

// A start at 0xFFFFFFF0 and a reading of 0x10 give 32 ms elapsed.
bool CCylinderEffect::IsAlive() {
  // Unsigned time: the clock's wrap is counted as elapsed time.
  return Now() - startTime <= static_cast<uint32_t>(lifetime);
}
