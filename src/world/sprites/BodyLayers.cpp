// The layer walk of a dressed character: the draw slot of each position by
// direction and layer-order file, the mount's own motions in the seated and
// cast actions, the robe's place, and the drawing of each layer's clips
// aligned on the body's anchor. Positions 8 down to 0 are drawn back to
// front; a slot names the layer it draws (0 and 1 the body and head pair in
// the order of the layer-order file, 2 to 8 the layer of that index).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/Renderer.h"
#include "resource/ActRes.h"
#include "resource/ImfRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "world/sprites/CharacterLooks.h"
#include "world/actors/Pc.h"
#include "world/view/WorldPorts.h"
#include "shell/ActorState.h"
#include "state/queries/IdPredicates.h"

int GetLayerDrawSlot(const CImfRes* imf, int p, int b, int a, int f) {
  const unsigned dir = static_cast<unsigned>(a - b);
  if (dir > 7u || p < 0 || p > 8) return 9;
  auto order = [&](int layer) {
    if (!imf) return layer;
    if (a < 0 || a >= imf->GetActionCount(layer) || f < 0 || f >= imf->GetMotionCount(layer, a)) return -1;
    return imf->GetPriority(layer, a, f);
  };
  static constexpr int kFront[9] = {7, 6, 5, 8, 4, 3, 2, -1, -2};  // directions 0, 1, 6, 7
  static constexpr int kBack[9] = {6, 5, 8, 4, 3, 2, -1, -2, 7};   // directions 2 to 5
  const bool back = dir >= 2 && dir <= 5;
  const int v = (back ? kBack : kFront)[p];
  if (v == -1) return order(0);
  if (v == -2) return order(1);
  return v;
}

bool IsExtraLayerAction(int a) { return (a >= 32 && a <= 39) || (a >= 80 && a <= 95); }

MountMotion GetMountLayerMotion(int slot, int a, int f, int32_t job, int32_t sex, bool alternate) {
  MountMotion out{a, f, false};
  if (alternate || slot < 1 || slot > 4 || a < 88 || !IsRidingLayerJob(job)) return out;
  if (a >= 88 && a <= 95 && f >= 3 && f <= 5) {
    if ((sex == 0 && f != 3) || (sex == 1 && f != 5)) {
      static constexpr int kRows[4][4] = {{6, 5, 6, 5}, {6, 7, 6, 7}, {2, 1, 2, 1}, {2, 3, 2, 3}};
      const int row = (a - 88) / 2;
      const int column = sex == 0 ? (f == 4 ? 0 : 1) : (f == 3 ? 2 : 3);
      out.action = kRows[row][column];
      out.changed = true;
    }
  } else if (a >= 96 && f == 1) {
    out.changed = true;
    out.action = (a == 96 || a == 97) ? 0 : (a == 98 || a == 99) ? 6 : 2;
  }
  return out;
}

bool CheckIgnoredRidingState(const CharacterLooks* looks, int32_t item, int32_t job, int kind, bool riding) {
  if (!looks) return false;
  if (!riding && looks->BaseJob(job) == job) return false;
  if (kind == 0 || kind == 8 || kind == 16 || kind == 64) return looks->IsIgnoredRidingState(item);
  return false;
}

int GetLayerAnchorOffset(const CharacterLooks* looks, CResMgr* resources, const ActMotion* m, int action, int frame,
                         int32_t job, int32_t sex, int32_t bodyStyle) {
  if (!m || m->clips.size() < 2 || !looks || !resources || action < 0 || frame < 0) return 0;
  const std::string name = looks->BodyPath(CharacterLooks::kAct, looks->BaseJob(job), sex, bodyStyle, 0);
  const CActRes* body = name.empty() ? nullptr : resources->GetAs<CActRes>(name.c_str());
  if (!body) return 0;
  const ActMotion& b = body->GetMotion(static_cast<uint32_t>(action), static_cast<uint32_t>(frame));
  if (b.anchors.empty() || m->anchors.empty() || b.anchors[0].attribute != m->anchors[0].attribute) return 0;
  return b.anchors[0].y - m->anchors[0].y;
}

bool CPc::QueryRobeOnTop() const {
  CharacterLooks* looks = Looks();
  if (!looks) return true;
  int d = GetDisplayJob();
  if (alternateBody) d = looks->AlternateJobId(d);
  return looks->RobeOnTop(robe, sex, d, curAction, curMotion);
}

namespace {

const ActAnchor* FirstAnchor(const ActMotion& motion) { return motion.anchors.empty() ? nullptr : &motion.anchors[0]; }

CRenderer* RendererOf(const ObjectContext& c) {
  return c.actors && c.actors->renderer ? c.actors->renderer->Renderer() : nullptr;
}

// A copy of a quad grown by m on every side (mirrored quads keep their orientation).
SpriteQuad GrownBy(const SpriteQuad& q, float m) {
  SpriteQuad out = q;
  out.top -= m;
  out.bottom += m;
  if (q.left <= q.right) out.left -= m, out.right += m;
  else out.left += m, out.right -= m;
  return out;
}

constexpr float kSinkUnit = 0.00005f;

}  // namespace

bool CPc::DrawnAsSilhouette() const {
  const ActorClient* client = Client();
  if (!client || (isVisible && isShown) || (option & 0x40)) return false;
  for (const auto& status : client->ActiveStatuses())
    if (status.first == 184) return true;
  return false;
}

void CPc::RenderLayerPasses(SpriteQuad& quad, const ScreenRect& rect, const ActClip& clip, int layer,
                            const uint32_t* palette, int& blend) {
  if (DrawnAsSilhouette()) return;
  const uint32_t f = renderFlags;
  if ((f & 0x1) && layer <= 4) blend = 5;
  if ((f & 0x2) && layer == kLayerWeapon) blend = 5;
  if ((f & 0x4) && layer == kLayerWeapon) {
    layerToggle ^= 1;
    if (layerToggle) RenderSprQuad(quad, palette, 5, 0.0f, 0.0f, 0.0f);
  }
  int bob = 0;
  if (option & (1u << 15)) bob = GetBobLift();
  const float u = PassUnit();
  const bool sinkOrRise = (f & (0x10000 | 0x20000)) != 0;
  if ((f & 0x8) && layer <= 4 && !sinkOrRise) {
    glowCounter = glowCounter >= 180 ? 0 : glowCounter + 1;
    const float s = std::sin(static_cast<float>(glowCounter) * 3.14159265f / 180.0f);
    const float grow[2] = {u * (s + 3.0f), u * (2.0f * s + 5.0f)};
    const uint32_t colours[2] = {0x64FFFFFFu, 0x78FFFFFFu};
    for (int k = 0; k < 2; ++k) {
      SpriteQuad copy = GrownBy(quad, grow[k]);
      copy.bottomDepth -= kSinkUnit;
      copy.topDepth -= kSinkUnit;
      copy.colour = colours[k];
      RenderSprQuad(copy, palette, 5, 0.0f, 0.0f, 0.0f);
    }
  }
  if ((f & (0x800 | 0x80000)) && !(f & 0x20000)) {
    CRenderer* renderer = RendererOf(context_);
    const float w = renderer ? static_cast<float>(renderer->Width()) : 0.0f;
    const float h = renderer ? static_cast<float>(renderer->Height()) : 0.0f;
    const uint32_t rgb = (f & 0x800) ? 0x3737FFu : 0x056405u;
    const float width = std::fabs(static_cast<float>(rect.right - rect.left));
    const float height = static_cast<float>(rect.bottom - rect.top);
    for (int k = 1; k <= 2; ++k) {
      // Scaled by 1.01 and 1.02 about the quad's middle.
      const float grow = 0.005f * static_cast<float>(k);
      SpriteQuad copy = quad;
      const float gx = width * grow, gy = height * grow;
      copy.top -= gy, copy.bottom += gy;
      if (copy.left <= copy.right) copy.left -= gx, copy.right += gx;
      else copy.left += gx, copy.right -= gx;
      if (std::min(copy.left, copy.right) < 0.0f || std::max(copy.left, copy.right) > w || copy.top < 0.0f ||
          copy.bottom > h)
        continue;
      const float lift = 0.00001f + 0.000005f * static_cast<float>(3 * k);
      copy.bottomDepth += lift;
      copy.topDepth += lift;
      copy.colour = static_cast<uint32_t>(overlayAlpha) << 24 | rgb;
      RenderSprQuad(copy, palette, 5, 0.0f, 0.0f, 0.0f);
    }
  }
  if (!sinkOrRise) {
    if (f & 0x1000) RenderAfterImages(quad, rect, palette, u);
    if (f & 0x200) RenderTrail(quad, rect, palette, blend, u);
  }
  if (f & 0x2000) RenderJitter(quad, rect, 0.0f, u);
  // Sinking into the ground: the step is the pass phase the sinking effect
  // writes each frame; the top comes down and the layer fades out.
  if (f & 0x10000) {
    const int n = effectPhase;
    quad.top += u * static_cast<float>(20 * n);
    quad.colour = (quad.colour & 0x00FFFFFFu) | static_cast<uint32_t>(std::clamp(255 - 20 * n, 0, 255)) << 24;
  }
  // Rising out of it: the step is the parameter byte the rising effect
  // writes; the top comes up from 500 steps below and the layer fades in:
  // 17n + 86 kept in the alpha byte runs from 0 at step 10 to 255 at step 25.
  if (f & 0x20000) {
    const int n = blinkPhase;
    quad.top += std::max(0.0f, u * static_cast<float>(500 - 20 * n));
    const uint32_t alpha = n < 10 ? 0u : n < 26 ? static_cast<uint32_t>(17 * n + 86) & 0xFFu : 255u;
    quad.colour = (quad.colour & 0x00FFFFFFu) | alpha << 24;
  }
  if (f & 0x100000) {
    quad.top += 60.0f * u;
    quad.bottom += 60.0f * u;
    if (layer == kLayerBody || layer > 4) {
      quad.colour = 0x1E373737u;
      blend = 5;
    }
  }
  (void)clip;
  if (bob) {
    quad.top -= static_cast<float>(bob);
    quad.bottom -= static_cast<float>(bob);
  }
}

void CPc::RenderSpecialCharacter(const C3dMatrix& view) {
  CRenderer* renderer = RendererOf(context_);
  if (!renderer) return;
  float sx = 0, sy = 0, rhw = 0;
  renderer->ProjectPoint(pos, view, &sx, &sy, &rhw);
  const float p = renderer->GetPerspectiveScale(rhw);
  screenScale = p / 1.34f;
  const float scale = ApplySizeFactors(p);
  if (!imfName.empty() && context_.resources) context_.resources->GetAs<CImfRes>(imfName.c_str());
  const CActRes* act = layerActs_[kLayerBody];
  const CSprRes* spr = layerSprs_[kLayerBody];
  if (!act || !spr || curAction < 0 || curMotion < 0 ||
      curMotion >= act->GetMotionCount(static_cast<uint32_t>(curAction))) {
    SetScreenPos(sx, sy);
    return;
  }
  const uint32_t* palette = spr->GetPalette();
  if (bodyColour != 0 && !bodyPalettePath.empty() && context_.resources)
    if (const CPaletteRes* res = context_.resources->GetAs<CPaletteRes>(bodyPalettePath.c_str())) palette = res->GetColours();
  const ActMotion& motion = act->GetMotion(static_cast<uint32_t>(curAction), static_cast<uint32_t>(curMotion));
  const C3dVector viewPos = view.TransformPoint(pos);
  ScreenBox box(static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height()), 0.0f, 0.0f, rhw);
  bool drawn = false;
  for (const ActClip& clip : motion.clips) {
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    ClipBuild in;
    in.scale = scale;
    in.clip = &clip;
    in.footX = sx;
    in.footY = sy;
    in.viewPos = viewPos;
    in.image = image;
    SpriteQuad quad;
    ScreenRect rect;
    uint32_t colour = 0;
    if (!BuildSpriteQuads(in, quad, rect, colour)) continue;
    drawn = true;
    if (isPickable) box.Include(quad);
    // The actor asks itself (message 120) about the quad's first word as an
    // effect id; the query goes to a copy, so its answer never lands in the quad.
    int32_t query = 0;
    std::memcpy(&query, &quad, sizeof query);
    SendMsg(this, ActorMsg::QueryEffect, RecordParam(&query), 0, 0, 0);
    if (palette) RenderSprQuad(quad, palette, 257, 0.0f, 0.0f, 0.0f);
  }
  if (drawn) AddPickBox(box, sx, sy);
  else SetScreenPos(sx, sy);
}

void CPc::RenderOverrideBody(float sx, float sy, float rhw, float scale, const C3dVector& viewPos) {
  CRenderer* renderer = RendererOf(context_);
  const CActRes* act = layerActs_[kLayerBody];
  const CSprRes* spr = layerSprs_[kLayerBody];
  if (!renderer || !act || !spr) {
    SetScreenPos(sx, sy);
    return;
  }
  int a = curAction, f = curMotion;
  if (state == actor::kDead || stateLocked) {
    a = GetOverrideStateAction(state);
    f = std::max(0, act->GetMotionCount(static_cast<uint32_t>(a)) - 1);
  }
  if (a < 0 || f < 0) {
    SetScreenPos(sx, sy);
    return;
  }
  const ActMotion* motion = &act->GetMotion(static_cast<uint32_t>(a), static_cast<uint32_t>(f));
  if (motion->clips.empty()) motion = &act->GetMotion(0, static_cast<uint32_t>(f));
  const int over = GetSpriteOverrideJob();
  const ActorMode* mode = Mode();
  const bool near = (mode ? mode->CameraDistance() : 400.0f) <= 320.0f;
  const bool special = Client() && Client()->SpecialDisplayMode();
  const uint32_t* palette = spr->GetPalette();
  ScreenBox box(static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height()), 0.0f, 0.0f, rhw);
  int index = -1;
  for (const ActClip& clip : motion->clips) {
    ++index;
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    ClipBuild in;
    in.layer = over == 1708 ? index : 0;
    in.depthLayer = in.layer;
    in.scale = scale;
    in.clip = &clip;
    in.footX = sx;
    in.footY = sy;
    in.viewPos = viewPos;
    in.image = image;
    SpriteQuad quad;
    ScreenRect rect;
    uint32_t colour = 0;
    if (!BuildSpriteQuads(in, quad, rect, colour)) continue;
    if (over == 1708) {
      if (state == actor::kStand && index == 1) {
        quad.bottomDepth += 0.000008f;
        quad.topDepth += 0.00008f;
      }
    } else if (near) {
      quad.bottomDepth -= 0.0000025f;
      quad.topDepth -= 0.0000025f;
    }
    SetBarHeight(static_cast<int32_t>((quad.bottom - quad.top) / 4.0f));
    if (otherPlayer == 1) quad.colour = (quad.colour & 0x00FFFFFFu) | 0x46000000u;
    if (isPickable) box.Include(quad);
    if (!palette) continue;
    int blend = 257;
    RenderLayerPasses(quad, rect, clip, kLayerBody, palette, blend);
    if (special) RenderSprQuadFlipped(quad, palette, blend, sx, sy, 0.0f);
    else RenderSprQuad(quad, palette, blend, 0.0f, 0.0f, 0.0f);
    RenderFlashOverlays(quad, palette);
  }
  AddPickBox(box, sx, sy);
  drawnFlag = 1;
}

void CPc::RenderBodyLayers(const C3dMatrix& view, int drawMode, int drawSubMode) {
  (void)drawMode, (void)drawSubMode;
  CRenderer* renderer = context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  const CActRes* body = layerActs_[kLayerBody];
  if (!renderer) return;
  float sx = 0, sy = 0, rhw = 0;
  renderer->ProjectPoint(pos, view, &sx, &sy, &rhw);
  if (!body || !layerSprs_[kLayerBody] || curAction < 0 || curMotion < 0) {
    SetScreenPos(sx, sy);
    return;
  }
  const CImfRes* imf = nullptr;
  if (!imfName.empty() && context_.resources) imf = context_.resources->GetAs<CImfRes>(imfName.c_str());
  const float p = renderer->GetPerspectiveScale(rhw);
  screenScale = p / 1.34f;
  const float scale = ApplySizeFactors(p);
  const C3dVector viewPos = view.TransformPoint(pos);
  if (GetSpriteOverrideJob() >= 1) {
    RenderOverrideBody(sx, sy, rhw, scale, viewPos);
    return;
  }
  const ActMotion& bodyMotion = body->GetMotion(static_cast<uint32_t>(curAction), static_cast<uint32_t>(curMotion));
  const ActAnchor* bodyAnchor = FirstAnchor(bodyMotion);
  ScreenBox box(static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height()), 0.0f, 0.0f, rhw);
  const bool special = context_.actors->client && context_.actors->client->SpecialDisplayMode();
  const uint32_t* bodyPalette = nullptr;
  const uint32_t* hairPalette = nullptr;
  if (context_.resources) {
    if (!bodyPalettePath.empty())
      if (const CPaletteRes* res = context_.resources->GetAs<CPaletteRes>(bodyPalettePath.c_str())) bodyPalette = res->GetColours();
    if (headPalette != 0 && !headPalettePath.empty())
      if (const CPaletteRes* res = context_.resources->GetAs<CPaletteRes>(headPalettePath.c_str())) hairPalette = res->GetColours();
  }
  CharacterLooks* looks = Looks();
  // While option bit 11 is set the head is the orc face (the Doram one for a
  // Doram job), or nothing when the face cannot be loaded.
  const CActRes* headAct = layerActs_[kLayerHead];
  const CSprRes* headSpr = layerSprs_[kLayerHead];
  if (GetOptionWord() & 0x800u) {
    const bool doram = IsDoramJobId(job);
    headAct = context_.resources ? context_.resources->GetAs<CActRes>(doram ? "이팩트\\orcface_doram.act"
                                                                          : "이팩트\\orcface.act")
                                 : nullptr;
    headSpr = context_.resources ? context_.resources->GetAs<CSprRes>(doram ? "이팩트\\orcface_doram.spr"
                                                                          : "이팩트\\orcface.spr")
                                 : nullptr;
  }
  // A headgear of a special view id covers the whole head: the head is not drawn.
  const bool hideHead = IsSpecialViewId(accessory1) || IsSpecialViewId(accessory2) || IsSpecialViewId(accessory3);
  int depthLayer = 0;
  bool drawn = false;
  auto drawLayer = [&](int layer, const CActRes* act, const CSprRes* spr) {
    if (!act || !spr) return;
    if (layer == kLayerHead && hideHead) {
      ++depthLayer;
      return;
    }
    int a = curAction, f = curMotion;
    const MountMotion mount = GetMountLayerMotion(layer, a, f, GetDisplayJob(), sex, alternateBody != 0);
    if (mount.changed) a = mount.action, f = mount.frame;
    // A headgear (or a garment worn as one) whose action holds a whole
    // multiple of the head's motions follows the head: with twice as many
    // motions it shows motion 2f while the head shows f.
    if (headAct && a >= 0 &&
        ((layer >= kLayerAccessory1 && layer <= kLayerAccessory3) || (layer == kLayerRobe && isHelmRobe))) {
      const int e = headAct->GetMotionCount(static_cast<uint32_t>(a));
      const int c = act->GetMotionCount(static_cast<uint32_t>(a));
      if (e > 0 && e < c && c % e == 0) f = c / e * f;
    }
    const ActMotion& motion = act->GetMotion(static_cast<uint32_t>(a), static_cast<uint32_t>(f));
    float dx = 0.0f, dy = 0.0f;
    if (layer != kLayerBody && bodyAnchor) {
      if (const ActAnchor* own = FirstAnchor(motion)) {
        dx = static_cast<float>(bodyAnchor->x - own->x);
        dy = static_cast<float>(bodyAnchor->y - own->y);
      }
    }
    // A headgear or robe that ignores the riding state sits on the head as
    // it would on the plain body of the base job.
    if ((layer >= kLayerAccessory1 && layer <= kLayerAccessory3) || layer == kLayerRobe) {
      const int32_t item = layer == kLayerRobe ? robe : layer == kLayerAccessory1 ? accessory1
                                                 : layer == kLayerAccessory2 ? accessory2 : accessory3;
      const ActAnchor* own = FirstAnchor(motion);
      if (headAct && own && CheckIgnoredRidingState(looks, item, GetDisplayJob(), baseAction, mountFlag != 0)) {
        const ActMotion& headMotion = headAct->GetMotion(static_cast<uint32_t>(a), static_cast<uint32_t>(f));
        if (const ActAnchor* headAnchorPoint = FirstAnchor(headMotion)) {
          if (headAnchorPoint->attribute == own->attribute)
            dy = static_cast<float>(headAnchorPoint->y - own->y) +
                 static_cast<float>(GetLayerAnchorOffset(looks, context_.resources, &headMotion, a, f, GetDisplayJob(),
                                                         sex, bodyStyle));
        }
      }
    }
    const uint32_t* palette = spr->GetPalette();
    if (layer == kLayerBody && bodyPalette) palette = bodyPalette;
    if (layer == kLayerHead && hairPalette) palette = hairPalette;
    int clipIndex = 0;
    for (const ActClip& clip : motion.clips) {
      ++clipIndex;
      if (clip.spriteIndex == -1) continue;
      const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
      if (!image) continue;
      ClipBuild in;
      in.layer = layer;
      in.depthLayer = depthLayer;
      in.scale = scale;
      in.clip = &clip;
      in.footX = sx;
      in.footY = sy;
      in.viewPos = viewPos;
      in.image = image;
      in.dx = dx;
      in.dy = dy;
      SpriteQuad quad;
      ScreenRect rect;
      uint32_t colour = 0;
      if (!BuildSpriteQuads(in, quad, rect, colour)) continue;
      drawn = true;
      if (isPickable) box.Include(quad);
      if (layer == kLayerBody) {
        robeBodyFrame[0] = clip.spriteIndex;
        robeBodyFrame[1] = static_cast<int32_t>(quad.left);
        robeBodyFrame[2] = static_cast<int32_t>(quad.top);
      }
      if (!palette) continue;
      int blend = (colour >> 24) < 255 ? 1 : 257;
      if (otherPlayer == 1) quad.colour = (quad.colour & 0x00FFFFFFu) | ((quad.colour >> 24) * 70 / 255) << 24;
      RenderLayerPasses(quad, rect, clip, layer, palette, blend);
      if (special) RenderSprQuadFlipped(quad, palette, blend, sx, sy, 0.0f);
      else RenderSprQuad(quad, palette, blend, 0.0f, 0.0f, 0.0f);
      RenderFlashOverlays(quad, palette);
    }
    ++depthLayer;
  };
  // The robe of a non-helm item comes from its own pair.
  const CActRes* robeAct = layerActs_[kLayerRobe];
  const CSprRes* robeSpr = layerSprs_[kLayerRobe];
  if (!isHelmRobe && robe > 0 && looks && context_.resources) {
    const int d = GetDisplayJob();
    const std::string act = looks->RobePath(CharacterLooks::kAct, d, sex, robe);
    const std::string spr = looks->RobePath(CharacterLooks::kSpr, d, sex, robe);
    robeAct = act.empty() ? nullptr : context_.resources->GetAs<CActRes>(act.c_str());
    robeSpr = spr.empty() ? nullptr : context_.resources->GetAs<CSprRes>(spr.c_str());
  }
  const bool robeOnTop = robeAct && QueryRobeOnTop();
  if (robeAct && !robeOnTop) drawLayer(kLayerRobe, robeAct, robeSpr);
  // Body and head in the order of the layer-order file.
  bool bodyFirst = true;
  if (imf) {
    const int pb = imf->GetPriority(0, curAction, curMotion), ph = imf->GetPriority(1, curAction, curMotion);
    bodyFirst = pb <= ph;
  }
  int pairDrawn = 0;
  const bool extra = IsExtraLayerAction(curAction) && !IsFormJob();
  const int32_t displayJob = GetDisplayJob();
  for (int position = 8; position >= 0; --position) {
    const int slot = GetLayerDrawSlot(imf, position, baseAction, curAction, curMotion);
    if (slot == 9) continue;
    if (slot <= 1) {
      const int layer = (pairDrawn == 0) == bodyFirst ? kLayerBody : kLayerHead;
      ++pairDrawn;
      if (layer == kLayerHead) drawLayer(layer, headAct, headSpr);
      else drawLayer(layer, layerActs_[layer], layerSprs_[layer]);
      continue;
    }
    if (slot == kLayerRobe) {
      if (robeOnTop) drawLayer(kLayerRobe, robeAct, robeSpr);
      continue;
    }
    if ((slot == kLayerWeapon || slot == kLayerLight || slot == kLayerShield) && !extra) continue;
    // No shield on the three jobs that carry none; no weapon on the riding body.
    if (slot == kLayerShield && (displayJob == 4086 || displayJob == 4087 || displayJob == 4112)) continue;
    if ((slot == kLayerWeapon || slot == kLayerLight) && alternateBody == 1) continue;
    drawLayer(slot, layerActs_[slot], layerSprs_[slot]);
  }
  if (drawn) AddPickBox(box, sx, sy);
  else SetScreenPos(sx, sy);
  drawnFlag = 1;
}
