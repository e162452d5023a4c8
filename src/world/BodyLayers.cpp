// The layer walk of a dressed character: the draw slot of each position by
// direction and layer-order file, the mount's own motions in the seated and
// cast actions, the robe's place, and the drawing of each layer's clips
// aligned on the body's anchor. Positions 8 down to 0 are drawn back to
// front; a slot names the layer it draws (0 and 1 the body and head pair in
// the order of the layer-order file, 2 to 8 the layer of that index).
#include <algorithm>

#include "3dlib/Renderer.h"
#include "resource/ActRes.h"
#include "resource/ImfRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "world/CharacterLooks.h"
#include "world/Pc.h"
#include "world/WorldPorts.h"

// Returns 9 for a position to skip. The direction is a - b, and the unsigned cast turns a negative
// difference into a huge value, so one test rejects both ends. With b = 32 and a = 35 the
// direction is 3, and position 8 gives slot 7 from kBack.
int GetLayerDrawSlot(const CImfRes* imf, int p, int b, int a, int f) {
  const unsigned dir = static_cast<unsigned>(a - b);
  if (dir > 7u || p < 0 || p > 8) return 9;
  auto order = [&](int layer) {
    if (!imf) return layer;
    // An action or frame the file does not cover gives -1, which the layer walk still treats as
    // one of the body and head pair.
    if (a < 0 || a >= imf->GetActionCount(layer) || f < 0 || f >= imf->GetMotionCount(layer, a)) return -1;
    return imf->GetPriority(layer, a, f);
  };
  // Entries -1 and -2 stand for the pair and are resolved through order(0) and order(1). As the
  // walk starts at index 8, layer 7 comes last in kFront but first in kBack.
  static constexpr int kFront[9] = {7, 6, 5, 8, 4, 3, 2, -1, -2};  // directions 0, 1, 6, 7
  static constexpr int kBack[9] = {6, 5, 8, 4, 3, 2, -1, -2, 7};   // directions 2 to 5
  const bool back = dir >= 2 && dir <= 5;
  const int v = (back ? kBack : kFront)[p];
  if (v == -1) return order(0);
  if (v == -2) return order(1);
  return v;
}

bool IsExtraLayerAction(int a) { return (a >= 32 && a <= 39) || (a >= 80 && a <= 95); }

// Only the action is ever replaced; the frame stays f. Layers outside 1 to 4, alternate bodies and
// jobs without riding layers keep the character's own motion.
MountMotion GetMountLayerMotion(int slot, int a, int f, int32_t job, int32_t sex, bool alternate) {
  MountMotion out{a, f, false};
  if (alternate || slot < 1 || slot > 4 || a < 88 || !IsRidingLayerJob(job)) return out;
  if (a >= 88 && a <= 95 && f >= 3 && f <= 5) {
    if ((sex == 0 && f != 3) || (sex == 1 && f != 5)) {
      static constexpr int kRows[4][4] = {{6, 5, 6, 5}, {6, 7, 6, 7}, {2, 1, 2, 1}, {2, 3, 2, 3}};
      // Two neighbouring directions share a row; sex 0 uses columns 0 and 1 for frames 4 and 5,
      // sex 1 columns 2 and 3 for frames 3 and 4. For a = 90, f = 4, sex 0 this is row 1, column
      // 0: action 6.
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
  // Off a mount, a job that is its own base job has no riding state to ignore; any other job is
  // still looked up.
  if (!riding && looks->BaseJob(job) == job) return false;
  if (kind == 0 || kind == 8 || kind == 16 || kind == 64) return looks->IsIgnoredRidingState(item);
  return false;
}

// Depends on the current action and frame, so the robe can change sides within one animation.
// Without looks it counts as on top.
bool CPc::QueryRobeOnTop() const {
  CharacterLooks* looks = Looks();
  if (!looks) return true;
  int d = GetDisplayJob();
  if (alternateBody) d = looks->AlternateJobId(d);
  return looks->RobeOnTop(robe, sex, d, curAction, curMotion);
}

namespace {

const ActAnchor* FirstAnchor(const ActMotion& motion) { return motion.anchors.empty() ? nullptr : &motion.anchors[0]; }

}  // namespace

void CPc::RenderBodyLayers(const C3dMatrix& view, int drawMode, int drawSubMode) {
  (void)drawMode, (void)drawSubMode;
  CRenderer* renderer = context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  const CActRes* body = layerActs_[kLayerBody];
  if (!renderer) return;
  float sx = 0, sy = 0, rhw = 0;
  renderer->ProjectPoint(pos, view, &sx, &sy, &rhw);
  // With no body to draw, the projected position is still recorded, but drawnFlag keeps its former
  // value.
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
  const ActMotion& bodyMotion = body->GetMotion(static_cast<uint32_t>(curAction), static_cast<uint32_t>(curMotion));
  const ActAnchor* bodyAnchor = FirstAnchor(bodyMotion);
  ScreenBox box(static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height()), 0.0f, 0.0f, rhw);
  // context_.actors needs no null test here, since the renderer was reached through it.
  const bool special = context_.actors->client && context_.actors->client->SpecialDisplayMode();
  const uint32_t* bodyPalette = nullptr;
  const uint32_t* hairPalette = nullptr;
  if (context_.resources) {
    if (!bodyPalettePath.empty())
      if (const CPaletteRes* res = context_.resources->GetAs<CPaletteRes>(bodyPalettePath.c_str())) bodyPalette = res->GetColours();
    if (headPalette != 0 && !headPalettePath.empty())
      if (const CPaletteRes* res = context_.resources->GetAs<CPaletteRes>(headPalettePath.c_str())) hairPalette = res->GetColours();
  }
  // Counts the layers handled so far; the clips of one layer share a value, and a layer without
  // its act or sprite uses none up.
  int depthLayer = 0;
  bool drawn = false;
  auto drawLayer = [&](int layer, const CActRes* act, const CSprRes* spr) {
    if (!act || !spr) return;
    int a = curAction, f = curMotion;
    const MountMotion mount = GetMountLayerMotion(layer, a, f, GetDisplayJob(), sex, alternateBody != 0);
    if (mount.changed) a = mount.action, f = mount.frame;
    const ActMotion& motion = act->GetMotion(static_cast<uint32_t>(a), static_cast<uint32_t>(f));
    float dx = 0.0f, dy = 0.0f;
    // Shifts the layer so its first anchor falls on the body's: body (2, -60) and own (0, -5) give
    // (2, -55). If either has no anchor, the shift stays 0.
    if (layer != kLayerBody && bodyAnchor) {
      if (const ActAnchor* own = FirstAnchor(motion)) {
        dx = static_cast<float>(bodyAnchor->x - own->x);
        dy = static_cast<float>(bodyAnchor->y - own->y);
      }
    }
    // The sprite's own palette is the fallback; a loaded body or hair palette replaces it on that
    // layer alone.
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
      // Each body clip overwrites this, so the last one built is what remains.
      if (layer == kLayerBody) {
        robeBodyFrame[0] = clip.spriteIndex;
        robeBodyFrame[1] = static_cast<int32_t>(quad.left);
        robeBodyFrame[2] = static_cast<int32_t>(quad.top);
      }
      // Tested after the box and the body frame are updated, so a clip without a palette still
      // counts for both.
      if (!palette) continue;
      int blend = 257;
      RenderPostPasses(quad, clip, rect, 0.0f, palette, blend, colour);
      if (special) RenderSprQuadFlipped(quad, palette, blend, sx, sy, 0.0f);
      else RenderSprQuad(quad, palette, blend, 0.0f, 0.0f, 0.0f);
      RenderFlashOverlays(quad, palette);
    }
    ++depthLayer;
  };
  // The robe of a non-helm item comes from its own pair.
  const CActRes* robeAct = layerActs_[kLayerRobe];
  const CSprRes* robeSpr = layerSprs_[kLayerRobe];
  CharacterLooks* looks = Looks();
  if (!isHelmRobe && robe > 0 && looks && context_.resources) {
    const int d = GetDisplayJob();
    const std::string act = looks->RobePath(CharacterLooks::kAct, d, sex, robe);
    const std::string spr = looks->RobePath(CharacterLooks::kSpr, d, sex, robe);
    // An empty path clears the pair taken from the layer arrays, so no robe is drawn instead of
    // the wrong one.
    robeAct = act.empty() ? nullptr : context_.resources->GetAs<CActRes>(act.c_str());
    robeSpr = spr.empty() ? nullptr : context_.resources->GetAs<CSprRes>(spr.c_str());
  }
  const bool robeOnTop = robeAct && QueryRobeOnTop();
  // A robe that is not on top goes before the whole walk, behind every other layer; its slot in
  // the walk is then passed over.
  if (robeAct && !robeOnTop) drawLayer(kLayerRobe, robeAct, robeSpr);
  // Body and head in the order of the layer-order file.
  bool bodyFirst = true;
  if (imf) {
    const int pb = imf->GetPriority(0, curAction, curMotion), ph = imf->GetPriority(1, curAction, curMotion);
    // The lower priority is drawn first, and a tie puts the body behind the head.
    bodyFirst = pb <= ph;
  }
  int pairDrawn = 0;
  const bool extra = IsExtraLayerAction(curAction) && !IsFormJob();
  for (int position = 8; position >= 0; --position) {
    const int slot = GetLayerDrawSlot(imf, position, baseAction, curAction, curMotion);
    if (slot == 9) continue;
    if (slot <= 1) {
      // Only the count of pair slots met matters here, not the slot's value. With bodyFirst false
      // the first gives true == false, so the head, and the second false == false, so the body.
      const int layer = (pairDrawn == 0) == bodyFirst ? kLayerBody : kLayerHead;
      ++pairDrawn;
      drawLayer(layer, layerActs_[layer], layerSprs_[layer]);
      continue;
    }
    if (slot == kLayerRobe) {
      if (robeOnTop) drawLayer(kLayerRobe, robeAct, robeSpr);
      continue;
    }
    // These three layers show only in actions 32 to 39 and 80 to 95, and not for a form job.
    if ((slot == kLayerWeapon || slot == kLayerLight || slot == kLayerShield) && !extra) continue;
    drawLayer(slot, layerActs_[slot], layerSprs_[slot]);
  }
  if (drawn) AddPickBox(box, sx, sy);
  else SetScreenPos(sx, sy);
  drawnFlag = 1;
}
