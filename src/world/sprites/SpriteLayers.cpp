// Layered drawing of render objects: the spin and bobbing helpers of the
// layered character renderers, and the mercenaries' composite of body, head,
// weapon, weapon glow and headgear.
#include <cstdio>
#include <string>

#include "3dlib/Renderer.h"
#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "world/actors/ActorPorts.h"
#include "world/view/GameObject.h"
#include "world/view/WorldPorts.h"
#include "shell/ActorState.h"

namespace {

// Headgear of the mercenary jobs 6017 to 6046, in job order.
constexpr const char* kMercenaryHeadgear[30] = {
    "여\\여_털모자",         "여\\여_골든헤드기어",   "여\\여_대형금방울",     "여\\여_엘리스모자",
    "여\\여_가부키가면",     "여\\여_여왕의투구",     "여\\여_지르타스가면",   "여\\여_실버티아라",
    "여\\여_고양이모자",     "여\\여_예쁜리본",       "남\\남_간호모",         "남\\남_검은눈가리개",
    "남\\남_고블린가면4호",  "남\\남_양모자",         "남\\남_귀찮은너구리",   "남\\남_돈잃은자의마음",
    "남\\남_마리오넷모자",   "남\\남_라이온마스크",   "남\\남_클로스헬멧",     "남\\남_로드카호의뿔",
    "남\\남_반창고",         "남\\남_분노입",         "남\\남_코끼리모자",     "남\\남_야구모자",
    "남\\남_장례건",         "남\\남_부용",           "남\\남_타이거마스크",   "남\\남_초승달투구",
    "남\\남_엔젤링모자",     "남\\남_태양신의모자",
};

// The extra headgear layers 5 to 7 of the jobs 6026, 6036 and 6046 (null: none).
const char* ExtraHeadgear(int job, int layer) {
  // Layers 6 and 7 return a name for whatever job comes in, so the limit to three jobs rests with
  // RenderMercenary, whose loop goes past layer 4 for those jobs alone.
  switch (layer) {
    case 5: return job == 6026 ? "여\\여_꽃잎" : job == 6036 ? "남\\남_토스트" : nullptr;
    case 6: return job == 6026 ? "여\\여_요정의귀" : "남\\남_요정의귀";
    case 7:
      return job == 6026 ? "여\\여_미스틱로즈" : job == 6036 ? "남\\남_타키우스눈가리개" : "남\\남_사이클롭스아이";
    default: return nullptr;
  }
}

// The first anchor of a motion, when it has one.
const ActAnchor* FirstAnchor(const ActMotion& motion) { return motion.anchors.empty() ? nullptr : &motion.anchors[0]; }

}  // namespace

// One turn over phases 0 to 36, slow at both ends because a cosine shapes it: phase 12 gives 180 -
// 0.5 * 180 = 90, phase 18 gives 180, and phase 36 reaches 360, which wraps to 0. Later phases
// stay at 0, where the turn began.
int CRenderObject::SpinAngle() const {
  const int e = effectPhase;
  if (e > 36) return 0;
  int spin = static_cast<int>(180.0f - CosDeg(5 * e) * 180.0f);
  if (spin >= 360) spin -= 360;
  return spin;
}

// Moves the point along a circle through its starting place, with the centre one radius further
// along y. In mode 1 an angle of 90 adds 40 to both x and y, and 180 adds 80 to y alone. If the
// flag is clear or the mode is not positive, all four references keep their values; modes above 1
// leave outX and outY untouched too.
void CRenderObject::GetSpinOffset(int mode, float& x, float& y, float& outX, float& outY) const {
  if (!(renderFlags & 0x40) || mode <= 0) return;
  const int a = ((SpinAngle() % 360) + 360) % 360;
  const float radius = mode == 1 ? 40.0f : 10.0f;
  x += SinDeg(a) * radius;
  y -= CosDeg(a) * radius - radius;
  if (mode == 1) {
    outX = x;
    outY = y;
  }
}

// Each call advances the bob by 2 degrees, so its pace follows the number of calls. bobLift is the
// slow base height and the sine swings up to 4 around it: at base 20, angle 90 gives 24 and angle
// 270 gives 16 before PassUnit scales them.
int CRenderObject::GetBobLift() {
  bobAngle = static_cast<int16_t>(bobAngle + 2);
  if (bobAngle >= 360) bobAngle = static_cast<int16_t>(bobAngle - 360);
  // From an even angle this holds on every 15th call, so climbing from 0 to 20 takes about 300
  // calls.
  const bool onStep = bobAngle % 30 == 0;
  auto toward = [this](int target) {
    if (bobLift < target) ++bobLift;
    else if (bobLift > target) --bobLift;
  };
  if (state == actor::kStand || state == actor::kWalk || (renderFlags & 0x40000)) {
    if (onStep) toward(20);
  } else if (state == actor::kSit) {
    if (onStep) toward(100);
  } else if (bobLift > 0) {
    // The way down does not wait for onStep and loses 1 on every call.
    --bobLift;
  }
  const int inner = static_cast<int>(SinDeg(bobAngle) * 4.0f + static_cast<float>(bobLift));
  const int lift = static_cast<int>(PassUnit() * static_cast<float>(inner));
  return static_cast<int16_t>(lift) < 0 ? 0 : lift;
}

// The layer order matters: layer 0 leaves the body's anchor, layer 1 turns it into the head's
// offset, and layers 4 and up start from that offset and the head's anchor.
void CRenderObject::RenderMercenary(const C3dMatrix& view, int job) {
  CRenderer* renderer =
      context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  if (!renderer || !context_.resources || job < 6017 || job > 6046) return;
  const bool archer = job <= 6026, lancer = job >= 6027 && job <= 6036;
  const int lastLayer = (job == 6026 || job == 6036 || job == 6046) ? 7 : 4;
  auto load = [this](const std::string& base, const CActRes*& act, const CSprRes*& spr) {
    act = context_.resources->GetAs<CActRes>((base + ".act").c_str());
    spr = context_.resources->GetAs<CSprRes>((base + ".spr").c_str());
  };

  const C3dVector viewPos = view.TransformPoint(pos);
  float sx = 0, sy = 0, r = 0;
  if (!renderer->ProjectPoint(pos, view, &sx, &sy, &r)) return LeaveTheScreen();
  const float s = renderer->GetPerspectiveScale(r);
  screenScale = s / 1.34f;
  const float h = static_cast<float>(offsetX) * zoom * renderer->GetXScale() * screenScale;
  const float u = PassUnit();

  float headDx = 0.0f, headDy = 0.0f;
  const ActAnchor* headAnchor = nullptr;
  const ActAnchor* bodyAnchor = nullptr;
  for (int layer = 0; layer <= lastLayer; ++layer) {
    const CActRes* act = nullptr;
    const CSprRes* spr = nullptr;
    char name[300];
    switch (layer) {
      case 0:
        act = GetActRes();
        spr = GetSprRes();
        break;
      case 1:
        // Head numbers run from 1 to 23 and wrap: job 6025 gives 23 and job 6026 gives 1.
        std::snprintf(name, sizeof name, archer ? "인간족\\머리통\\여\\%d_여" : "인간족\\머리통\\남\\%d_남",
                      job % 23 + 1);
        load(name, act, spr);
        break;
      case 2:
        load(archer ? "인간족\\용병\\활용병_활" : lancer ? "인간족\\용병\\창용병_창" : "인간족\\용병\\검용병_검", act, spr);
        break;
      case 3:
        if (archer) continue;
        load(lancer ? "인간족\\용병\\창용병_창_검광" : "인간족\\용병\\검용병_검_검광", act, spr);
        break;
      default: {
        const char* headgear = layer == 4 ? kMercenaryHeadgear[job - 6017] : ExtraHeadgear(job, layer);
        if (!headgear) continue;
        load(std::string("악세사리\\") + headgear, act, spr);
        break;
      }
    }
    // The negative test must precede the casts to uint32_t below, which would turn -1 into a huge
    // index. A layer that fails here does not stop the later ones.
    if (!act || !spr || curAction < 0 || curMotion < 0) {
      SetScreenPos(sx, sy);
      continue;
    }
    const bool ownMotion = layer == 2 || layer == 3;
    // For action indices 0 to 7 the body, head and headgear hold motion 0, while the weapon and
    // its glow still follow curMotion.
    const int motionIndex = !ownMotion && curAction < 8 ? 0 : curMotion;
    const ActMotion& motion = act->GetMotion(static_cast<uint32_t>(curAction), static_cast<uint32_t>(motionIndex));
    float dx = 0.0f, dy = 0.0f;
    if (layer == 0) {
      bodyAnchor = FirstAnchor(motion);
    } else if (layer == 1) {
      headAnchor = FirstAnchor(motion);
      // Anchors are matched only when their attributes agree. A body anchor at (3, -60) and a head
      // anchor at (1, -2) shift the head by (2, -58); otherwise the offset stays 0.
      if (bodyAnchor && headAnchor && bodyAnchor->attribute == headAnchor->attribute) {
        headDx = static_cast<float>(bodyAnchor->x - headAnchor->x);
        headDy = static_cast<float>(bodyAnchor->y - headAnchor->y);
      }
      dx = headDx, dy = headDy;
    } else if (layer >= 4) {
      dx = headDx, dy = headDy;
      const ActAnchor* own = FirstAnchor(motion);
      if (headAnchor && own && headAnchor->attribute == own->attribute) {
        dx += static_cast<float>(headAnchor->x - own->x);
        dy += static_cast<float>(headAnchor->y - own->y);
      }
    }
    const uint32_t* palette = spr->GetPalette();
    if (usePaletteName) {
      const CPaletteRes* named = context_.resources->GetAs<CPaletteRes>(paletteName.c_str());
      palette = named ? named->GetColours() : nullptr;
    }
    ScreenBox box(static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height()), 0.0f, 0.0f, r);
    bool drawn = false;
    int clipNumber = 0;
    for (const ActClip& clip : motion.clips) {
      // Skipped clips use up a number too, so a clip's depth layer is its place in the motion.
      const int thisClip = clipNumber++;
      if (clip.spriteIndex == -1) continue;
      const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
      if (!image) continue;
      ClipBuild in;
      in.layer = in.depthLayer = thisClip;
      in.scale = s;
      in.clip = &clip;
      in.footX = sx;
      in.footY = sy;
      in.viewPos = viewPos;
      in.shift = h;
      in.image = image;
      in.dx = dx;
      in.dy = dy;
      SpriteQuad quad;
      ScreenRect rect;
      uint32_t colour = 0;
      if (!BuildSpriteQuads(in, quad, rect, colour)) continue;
      drawn = true;
      if (isPickable) box.Include(quad);
      // Without a palette nothing is painted, yet the clip has already counted as drawn and
      // entered the pick box.
      if (!palette) continue;
      int blend = (colour >> 24) < 255 ? 1 : 257;
      // Headgear gets a depth step of its own per layer: layer 4 adds 0.0001 and layer 7 adds
      // 0.00022.
      if (layer >= 4) {
        blend = 1;
        const float raise = 0.0001f + static_cast<float>(layer - 4) * 0.00004f;
        quad.bottomDepth += raise;
        quad.topDepth += raise;
      }
      if (layer <= 1 && (renderFlags & 0x8)) RenderPulse(quad, rect, clip, palette, colour, u);
      RenderSprQuad(quad, palette, blend, 0.0f, 0.0f, 0.0f);
    }
    if (drawn) {
      AddPickBox(box, sx, sy);
    } else {
      SetScreenPos(sx, sy);
    }
  }
  drawnFlag = 1;
}
