// The layer walk of a dressed character: the draw slot of each position by
// direction and layer-order file, the mount's own motions in the seated and
// cast actions, the robe's place, and the drawing of each layer's clips
// aligned on the body's anchor. Positions 8 down to 0 are drawn back to
// front; a slot names the layer it draws (0 and 1 the body and head pair in
// the order of the layer-order file, 2 to 8 the layer of that index).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "3dlib/Renderer.h"
#include "resource/ActRes.h"
#include "resource/ImfRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "world/sprites/CharacterLooks.h"
#include "world/actors/Pc.h"
#include "world/view/View.h"
#include "world/view/WorldPorts.h"
#include "shell/ActorState.h"
#include "state/queries/IdPredicates.h"
#include "state/SpriteNames.h"

int GetLayerDrawSlot(const CImfRes* imf, int p, int b, int a, int f) {
  const unsigned dir = static_cast<unsigned>(a - b);
  if (dir > 7u || p < 0 || p > 8) return 9;
  // The layer that holds the priority at (a, f): 1 is drawn behind, 0 in front.
  auto order = [&](int priority) { return imf ? imf->FindLayerByPriority(priority, a, f) : priority; };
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

namespace {

// A clip's quad set-up at the feet (sx, sy) of a character at viewPos.
CRenderObject::ClipBuild ClipAt(const ActClip& clip, const SprImage* image, float scale, float sx, float sy,
                              const C3dVector& viewPos) {
  CRenderObject::ClipBuild in;
  in.scale = scale;
  in.clip = &clip;
  in.footX = sx;
  in.footY = sy;
  in.viewPos = viewPos;
  in.image = image;
  return in;
}

}  // namespace

bool CPc::QueryRobeOnTop() const {
  CharacterLooks* looks = Looks();
  if (!looks) return true;
  // The newer layer tables know the displayed job (the alternate body's
  // own), the older ones the job the character has.
  int d = job;
  if (looks->NewLayerTable()) {
    d = GetDisplayJob();
    if (alternateBody) d = looks->AlternateJobId(d);
  }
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
// The depth step between layers without a view's own.
constexpr float kDepthStep = 0.000009f;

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
  bobOffset = bob;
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
    // A character's after-images spread at a scale of their own, whatever
    // the camera's distance, and its jitter is half a plain object's.
    if (f & 0x1000) RenderAfterImages(quad, rect, palette, 4.0f);
    if (f & 0x200) RenderTrail(quad, rect, palette, blend, u);
  }
  if (f & 0x2000) RenderJitter(quad, rect, 0.0f, u, 5);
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
  if (!renderer->ProjectPoint(pos, view, &sx, &sy, &rhw)) return LeaveTheScreen();
  const float p = renderer->GetPerspectiveScale(rhw);
  screenScale = p / renderer->SpriteScreenScale();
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
    ClipBuild in = ClipAt(clip, image, scale, sx, sy, viewPos);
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
    ClipBuild in = ClipAt(clip, image, scale, sx, sy, viewPos);
    in.layer = over == 1708 ? index : 0;
    in.depthLayer = in.layer;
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
  // drawMode 0 draws the character itself, 1 a copy of it (drawSubMode 0 and
  // 1 the two hallucination copies, 2 the blur copy).
  const int pass = drawMode, passOption = drawSubMode;
  CRenderer* renderer = context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  if (!renderer) return;
  float sx = 0, sy = 0, rhw = 0;
  if (!renderer->ProjectPoint(pos, view, &sx, &sy, &rhw)) return LeaveTheScreen();
  if (!layerActs_[kLayerBody] || !layerSprs_[kLayerBody] || curAction < 0 || curMotion < 0) {
    SetScreenPos(sx, sy);
    return;
  }
  const float p = renderer->GetPerspectiveScale(rhw);
  screenScale = p / renderer->SpriteScreenScale();
  const float scale = ApplySizeFactors(p);
  const C3dVector viewPos = view.TransformPoint(pos);
  if (GetSpriteOverrideJob() >= 1) {
    RenderOverrideBody(sx, sy, rhw, scale, viewPos);
    return;
  }
  CharacterLooks* looks = Looks();
  CResMgr* resources = context_.resources;
  const int32_t displayJob = GetDisplayJob();
  const bool special = context_.actors->client && context_.actors->client->SpecialDisplayMode();

  // The layers of this frame and the view ids of the headgears and garment.
  int32_t viewIds[kLayerCount] = {};
  viewIds[kLayerAccessory1] = accessory1;
  viewIds[kLayerAccessory2] = accessory2;
  viewIds[kLayerAccessory3] = accessory3;
  viewIds[kLayerRobe] = robe;
  std::array<const CActRes*, kLayerCount> acts{};
  std::array<const CSprRes*, kLayerCount> sprs{};
  for (int kind = 0; kind < kLayerCount; ++kind)
    if (layerActs_[kind] && layerSprs_[kind]) acts[kind] = layerActs_[kind], sprs[kind] = layerSprs_[kind];
  bool hideHeadgears = false, hideHead = false;
  if (acts[kLayerHead]) {
    // A head motion without a picture in its second clip hides the headgears.
    const ActMotion& m =
        acts[kLayerHead]->GetMotion(static_cast<uint32_t>(curAction), static_cast<uint32_t>(curMotion));
    if (m.GetClip(1).spriteIndex == -1) hideHeadgears = true;
    // While option bit 11 is set the head is the orc face (the Doram one for
    // a Doram job), or nothing when the face cannot be loaded.
    if (GetOptionWord() & 0x800u) {
      const bool doram = IsDoramJobId(job);
      acts[kLayerHead] = resources ? resources->GetAs<CActRes>(doram ? "이팩트\\orcface_doram.act" : "이팩트\\orcface.act")
                                   : nullptr;
      sprs[kLayerHead] = resources ? resources->GetAs<CSprRes>(doram ? "이팩트\\orcface_doram.spr" : "이팩트\\orcface.spr")
                                   : nullptr;
      if (!acts[kLayerHead] || !sprs[kLayerHead]) acts[kLayerHead] = nullptr, sprs[kLayerHead] = nullptr;
    }
  }
  // A headgear of a special view id covers the whole head: the head is not drawn.
  for (int kind : {kLayerAccessory1, kLayerAccessory2, kLayerAccessory3})
    if (IsSpecialViewId(viewIds[kind])) {
      hideHead = true;
      break;
    }

  const CImfRes* imf = nullptr;
  if (!imfName.empty() && resources) imf = resources->GetAs<CImfRes>(imfName.c_str());
  ScreenBox box(static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height()), 0.0f, 0.0f, rhw);
  bool drawn = false;
  const uint32_t* bodyPalette = nullptr;
  const uint32_t* hairPalette = nullptr;
  if (resources) {
    if (bodyColour >= 1 && !bodyPalettePath.empty())
      if (const CPaletteRes* res = resources->GetAs<CPaletteRes>(bodyPalettePath.c_str())) bodyPalette = res->GetColours();
    if (headPalette >= 1 && !headPalettePath.empty())
      if (const CPaletteRes* res = resources->GetAs<CPaletteRes>(headPalettePath.c_str())) hairPalette = res->GetColours();
  }
  // The direction the Doram offsets are asked for: the body's, turned by the head.
  int doramDirection = curAction - baseAction;
  if (headDir == 2) --doramDirection;
  if (headDir == 1) ++doramDirection;
  if (doramDirection < 0) doramDirection = 7;
  if (doramDirection > 7) doramDirection = 0;

  // The layer quads wait in a queue ordered by priority (equal ones in the
  // order queued) and are drawn after the walk.
  struct Queued {
    SpriteQuad quad;
    const uint32_t* palette;
    int flags;
  };
  std::multimap<int, Queued> queue;
  auto enqueue = [&](int kind, const SpriteQuad& quad, const uint32_t* palette, int flags) {
    const int32_t v = viewIds[kind];
    int priority = static_cast<int>(queue.size()) + 1;
    if (v >= 1) {
      priority = looks ? looks->LayerPriorityFacing(curAction - baseAction, kind, v) : -1;
      if (priority == -1) return;
    }
    queue.emplace(priority, Queued{quad, palette, flags});
  };
  int32_t headOffsetX = 0, headOffsetY = 0;

  // The garment drawn from its own pair, behind the body (front false) or
  // in front of it (front true, after the body).
  auto drawGarment = [&](bool front) {
    if (robe <= 0 || isHelmRobe || state == actor::kDead || !looks || !resources) return;
    if (robeBodyFrame[0] == -1 && robeBodyFrame[1] == -1 && robeBodyFrame[2] == -1) return;
    if (front != QueryRobeOnTop()) return;
    if (sex == 0 && (displayJob == 4086 || displayJob == 4087 || displayJob == 4112)) return;
    const std::string actName = looks->RobePath(CharacterLooks::kAct, displayJob, sex, robe);
    const std::string sprName = looks->RobePath(CharacterLooks::kSpr, displayJob, sex, robe);
    // A garment the data lack is not drawn (and not reported).
    if (actName.empty() || sprName.empty() || !looks->FileExists(actName) || !looks->FileExists(sprName)) return;
    const CActRes* act = resources->GetAs<CActRes>(actName.c_str());
    const CSprRes* spr = resources->GetAs<CSprRes>(sprName.c_str());
    if (!act || !spr) return;
    const uint32_t a = static_cast<uint32_t>(curAction);
    const int32_t m = (curAction <= 7 || (curAction >= 16 && curAction <= 22)) ? 0 : curMotion;
    int32_t shown = curMotion;
    int32_t synced = shown;
    if (GetSyncedMotion(acts[kLayerHead], act, a, m, motionStartTime, &synced)) shown = synced;
    if (shown < 0 || shown >= act->GetMotionCount(a)) return;
    const ActMotion& motion = act->GetMotion(a, static_cast<uint32_t>(shown));
    const int alpha = std::clamp(looks->ItemAlpha(robe), 0, 255);
    const bool top = front && looks->IsTopLayer(robe);
    for (const ActClip& source : motion.clips) {
      if (source.spriteIndex == -1) continue;
      const SprImage* image = spr->GetImage(source.spriteType, source.spriteIndex);
      if (!image) continue;
      // The item's alpha goes onto a copy: the cached action keeps its own.
      ActClip clip = source;
      clip.colour[3] = static_cast<uint8_t>(alpha);
      ClipBuild in = ClipAt(clip, image, scale, sx, sy, viewPos);
      SpriteQuad quad;
      ScreenRect rect;
      uint32_t colour = 0;
      if (!BuildSpriteQuads(in, quad, rect, colour)) continue;
      if (otherPlayer == 1) quad.colour = (quad.colour & 0x00FFFFFFu) | ((quad.colour >> 24) * 70 / 255) << 24;
      drawn = true;
      int flags = robeBodyFrame[0];
      RenderLayerPasses(quad, rect, clip, kLayerRobe, spr->GetPalette(), flags);
      if (top) queue.emplace(400, Queued{quad, spr->GetPalette(), flags});
      else enqueue(kLayerBody, quad, spr->GetPalette(), flags);
    }
  };

  // One layer at draw position u.
  auto drawLayer = [&](int u, int kind, int layerAction, int f, const MountMotion& over) {
    const CActRes* act = acts[kind];
    const CSprRes* spr = sprs[kind];
    const uint32_t a = static_cast<uint32_t>(curAction);
    const ActMotion* motion = &act->GetMotion(static_cast<uint32_t>(layerAction), static_cast<uint32_t>(f));
    float ox = 0.0f, oy = 0.0f;
    if (IsDoramJobId(job) && looks) {
      int32_t dx = 0, dy = 0;
      if (looks->DoramOffset(viewIds[kind], doramDirection, sex, &dx, &dy)) ox = float(dx), oy = float(dy);
    }
    // The offset of the head from the body by their anchors; a headgear sits
    // on the head by the head's anchor.
    if (kind == kLayerHead) {
      const ActMotion& body = acts[kLayerBody]->GetMotion(a, static_cast<uint32_t>(curMotion));
      const ActAnchor* b = FirstAnchor(body);
      const ActAnchor* h = FirstAnchor(*motion);
      if (b && h && b->attribute == h->attribute) {
        headOffsetX = b->x - h->x;
        headOffsetY = b->y - h->y;
        ox += float(headOffsetX);
        oy += float(headOffsetY);
      }
    }
    const bool clipOne = IsSpecialViewId(viewIds[kind]) || kind == kLayerHead;
    const bool headgear = (kind >= kLayerAccessory1 && kind <= kLayerAccessory3) || kind == kLayerRobe;
    float hx = 0.0f, hy = 0.0f;
    if (headgear) {
      int32_t synced = curMotion;
      if (const ActMotion* s = GetSyncedMotion(acts[kLayerHead], act, a, curMotion, motionStartTime, &synced);
          s && synced != curMotion)
        motion = s;
      const ActMotion* head = nullptr;
      if (acts[kLayerHead])
        head = over.changed ? &acts[kLayerHead]->GetMotion(static_cast<uint32_t>(over.action),
                                                            static_cast<uint32_t>(over.frame))
                            : &acts[kLayerHead]->GetMotion(a, static_cast<uint32_t>(curMotion));
      const ActAnchor* h = head ? FirstAnchor(*head) : nullptr;
      const ActAnchor* own = FirstAnchor(*motion);
      int dx = 0, dy = 0;
      if (h && own && h->attribute == own->attribute) dx = h->x - own->x, dy = h->y - own->y;
      hx = float(dx + headOffsetX);
      if (CheckIgnoredRidingState(looks, viewIds[kind], displayJob, baseAction, mountFlag != 0))
        hy = float(dy + GetLayerAnchorOffset(looks, resources, head, curAction, curMotion, displayJob, sex, bodyStyle));
      else
        hy = float(dy + headOffsetY);
    }
    const uint32_t* palette = spr->GetPalette();
    if (kind == kLayerBody && bodyPalette) palette = bodyPalette;
    if (kind == kLayerHead && hairPalette) palette = hairPalette;
    const size_t clipCount = motion->clips.size();
    for (size_t index = 0; index < clipCount; ++index) {
      // The shield draws every clip, the head and a special headgear the
      // second, every other layer the first.
      if (kind != kLayerShield && index != (clipOne ? 1u : 0u)) continue;
      const ActClip& clip = motion->clips[index];
      if (clip.spriteIndex == -1) continue;
      const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
      if (!image) continue;
      // A headgear's place on the head is in the clip's own zoom.
      float cx = hx, cy = hy;
      if (headgear) {
        if (clip.zoomX != 1.0f) cx = float(int32_t(cx / clip.zoomX));
        if (clip.zoomY != 1.0f) cy = float(int32_t(cy / clip.zoomY));
      }
      cx += ox, cy += oy;
      // While the character spins its head circles wide (and takes the head's
      // place along), the headgears and items narrow; the body stays.
      if (kind >= kLayerHead) {
        float placeX = float(headOffsetX), placeY = float(headOffsetY);
        GetSpinOffset(kind, cx, cy, placeX, placeY);
        if (kind == kLayerHead) headOffsetX = int32_t(placeX), headOffsetY = int32_t(placeY);
      }
      ClipBuild in = ClipAt(clip, image, scale, sx, sy, viewPos);
      in.layer = u;
      in.dx = cx;
      in.dy = cy;
      SpriteQuad quad;
      ScreenRect rect;
      uint32_t colour = 0;
      if (!BuildSpriteQuads(in, quad, rect, colour)) continue;
      if (otherPlayer == 1) quad.colour = (quad.colour & 0x00FFFFFFu) | ((quad.colour >> 24) * 70 / 255) << 24;
      if (kind == kLayerHead) {
        headAnchor[0] = float(clip.x + headOffsetX);
        headAnchor[1] = float(clip.y + headOffsetY);
        if (hideHead) continue;
      }
      // The actor is asked (message 120) about the value 166 on a copy.
      int32_t query = 166;
      SendMsg(this, ActorMsg::QueryEffect, RecordParam(&query), 0, 0, 0);
      int flags = 257;
      if (kind == kLayerAccessory1 || kind == kLayerAccessory2 || kind == kLayerRobe) flags = 1;
      else if (kind == kLayerAccessory3) flags = accessory3 == 185 ? 17 : 1;
      else if ((quad.colour >> 24) == 255 && pass == 1) {
        if (passOption == 1 && kind == kLayerWeapon) flags = 5;
        if (passOption == 2 && kind <= kLayerHead) flags = 17;
      }
      if ((kind == kLayerBody || kind == kLayerHead) && isPickable) box.Include(quad);
      drawn = true;
      if (!palette) continue;
      RenderLayerPasses(quad, rect, clip, kind, palette, flags);
      enqueue(kind, quad, palette, flags);
      RenderFlashOverlays(quad, palette);
      if (kind == kLayerBody) {
        robeBodyFrame[0] = flags;
        robeBodyFrame[1] = clip.x;
        robeBodyFrame[2] = clip.y;
        drawGarment(true);
      }
    }
  };

  drawGarment(false);
  const bool weaponAction = IsExtraLayerAction(curAction) && !IsFormJob();
  bool headFirst = false, swapped = false;
  for (int u = 8; u >= 0; --u) {
    const int answer = GetLayerDrawSlot(imf, u, baseAction, curAction, curMotion);
    if (answer < 0 || answer > 8) continue;
    if (answer == kLayerHead) headFirst = true;
    // With the head before the body the body's place draws the third
    // headgear and the first headgear's place the body; the first and third
    // headgears change places.
    int kind = answer;
    bool swappedBody = false;
    if (answer == 0 && headFirst) kind = kLayerAccessory3, swapped = true;
    else if (answer == 2) kind = swapped ? kLayerBody : kLayerAccessory3, swappedBody = swapped;
    else if (answer == 4) kind = kLayerAccessory1;
    if ((kind == kLayerWeapon || kind == kLayerLight || kind == kLayerShield) && !weaponAction) continue;
    // No shield on the three jobs that carry none; no weapon on the riding body.
    if (kind == kLayerShield && (displayJob == 4086 || displayJob == 4087 || displayJob == 4112)) continue;
    if ((kind == kLayerWeapon || kind == kLayerLight) && alternateBody == 1) continue;
    if (!swappedBody && kind >= kLayerAccessory1 && kind <= kLayerAccessory3 && hideHeadgears) continue;
    if (kind == kLayerRobe && !isHelmRobe) continue;
    const CActRes* act = acts[kind];
    if (!act || !sprs[kind]) continue;
    if (curAction < 0 || size_t(curAction) >= act->GetActionCount() ||
        curMotion >= act->GetMotionCount(static_cast<uint32_t>(curAction)))
      continue;
    // The layer's motion: a riding job's head and headgears may show that of
    // another action and motion.
    int la = curAction, f = curMotion;
    const MountMotion over = GetMountLayerMotion(kind, curAction, curMotion, displayJob, sex, alternateBody != 0);
    if (over.changed) la = over.action, f = over.frame;
    if (kind == kLayerLight) {
      const ActMotion& m = act->GetMotion(static_cast<uint32_t>(la), static_cast<uint32_t>(f));
      if (m.eventId != -1) {
        std::string text = act->GetEventName(static_cast<uint32_t>(m.eventId));
        if (text.find(".wav") != std::string::npos) text.clear();
        std::snprintf(eventText, sizeof eventText, "%s", text.c_str());
        eventTextFlag = 1;
      }
    }
    // A headgear (or a garment worn as one) whose action holds a whole
    // multiple of the head's motions follows the head: with twice as many
    // motions it shows motion 2f while the head shows f.
    if (((kind >= kLayerAccessory1 && kind <= kLayerAccessory3) || kind == kLayerRobe) && acts[kLayerHead]) {
      const int e = acts[kLayerHead]->GetMotionCount(static_cast<uint32_t>(curAction));
      const int c = act->GetMotionCount(static_cast<uint32_t>(curAction));
      if (e > 0 && e < c && c % e == 0) la = curAction, f = c / e * curMotion;
    }
    drawLayer(u, kind, la, f, over);
  }

  // The queue in priority order, each quad a depth step nearer than the one
  // before (the steps the layers' places gave before the queue).
  const float step = context_.view ? context_.view->spriteDepthBias : kDepthStep;
  int index = 0;
  for (auto& [priority, q] : queue) {
    (void)priority;
    q.quad.bottomDepth += static_cast<float>(index) * step;
    q.quad.topDepth += static_cast<float>(index) * step;
    if (special) RenderSprQuadFlipped(q.quad, q.palette, q.flags, sx, sy, static_cast<float>(index));
    else RenderSprQuad(q.quad, q.palette, q.flags, 0.0f, 0.0f, static_cast<float>(index));
    ++index;
  }
  if (drawn) AddPickBox(box, sx, sy);
  else SetScreenPos(sx, sy);
  drawnFlag = 1;
}
