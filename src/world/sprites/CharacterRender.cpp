/*
 * Turns one character's look and animation state into a list of textured quads with reciprocal
 * depths, where a larger depth value is nearer. RenderToTarget serves windows and RenderInWorld
 * the game world; each fills a Frame, puts the ground shadow first and hands over to Render.
 * Render fetches the layer files, walks the draw slots, places pictures with ComputeQuad and calls
 * DrawRobe around the body, then appends the headgears it held back. One counter runs through a
 * Render call, so later layers get slightly nearer depths. The body clip, head alignment and
 * screen position are kept in members between calls, so a render can see values left by the one
 * before.
 */
#include "world/sprites/CharacterRender.h"

#include <algorithm>
#include <string>

#include "resource/ImfRes.h"
#include "resource/SprRes.h"
#include "state/SpriteNames.h"
#include "state/queries/IdPredicates.h"
#include "world/actors/Pc.h"
#include "world/sprites/WindowCharacter.h"

namespace {

// The world's sprite depth constants.
constexpr double kScaleDivisor = 1.34, kScaleDepth = 0.000036, kHeightSlope = 0.16, kQuadStep = 0.000009;
// Camera distance below which the larger depth lifts apply, both for layers and for top garments.
constexpr float kNear = 320.0f;
// The job whose window body is built from the race's folder.
constexpr int32_t kRaceBodyJob = 22;

// Borrowed action and sprite of one draw slot; a slot with either pointer null is skipped by
// Render.
struct Files {
  const CActRes* act = nullptr;
  const CSprRes* spr = nullptr;
};

// Only a motion's first anchor is used for alignment; null stands for a motion without anchors.
const ActAnchor* FirstAnchor(const ActMotion& m) { return m.anchors.empty() ? nullptr : &m.anchors[0]; }

// Accepts null on either side and answers false, so a layer without a matching anchor is left
// unshifted instead of failing.
bool SameAnchor(const ActAnchor* a, const ActAnchor* b) { return a && b && a->attribute == b->attribute; }

// Packs the clip's bytes with the fourth on top: {1, 2, 3, 255} becomes 0xFF010203.
uint32_t ColourOf(const ActClip& c) {
  return uint32_t(c.colour[3]) << 24 | uint32_t(c.colour[0]) << 16 | uint32_t(c.colour[1]) << 8 | c.colour[2];
}

// Gives the point the layer is drawn around, without the clip's own x and y. It reads q->clip, so
// ComputeQuad must have filled the quad first. With sx 100, ox 5, zoomX 2 and s 1 the point is
// 110.
void SetDrawPoint(CharacterRenderQuad* q, float sx, float sy, float s, float ox, float oy) {
  q->drawX = sx + ox * q->clip.zoomX * s;
  q->drawY = sy + oy * q->clip.zoomY * s;
  q->zoom = s;
}

}  // namespace

// Places one clip on the screen and gives it depth. The layer offset ox, oy is added before
// zooming, so it scales with the clip. Returns false, leaving out untouched, when the quad lies
// wholly outside width by height. The quad keeps the address of image, which must therefore
// outlive it.
bool CCharacterRender::ComputeQuad(int n, float s, const ActClip& clip, float sx, float sy, float viewZ,
                                   const SprImage& image, float ox, float oy, int width, int height,
                                   CharacterRenderQuad* out) {
  // A halved picture counts at its full size: a stored height of 64 with halvedHeight 1 is laid
  // out as 128.
  const double h = double(image.height) * (1 + image.halvedHeight), w = double(image.width) * (1 + image.halvedWidth);
  const float ys = float(double(clip.zoomY) * s), xs = float(double(clip.zoomX) * s);
  const float top = (float(clip.y) + oy) * ys + sy;
  const float bottom = float((clip.y + oy + h) * ys + sy + 1);
  float left, right;
  const bool mirrored = (clip.flags & 1) != 0;
  if (!mirrored) {
    left = (float(clip.x) + ox) * xs + sx;
    right = float((clip.x + ox + w) * xs + sx + 1);
  } else {
    // Mirroring swaps the edges, so left ends up greater than right. With x -10, width 20, scale 1
    // and sx 100 the plain quad runs from 90 to 111, the mirrored one from 110 to 91. Code that
    // needs the smaller edge has to compare both.
    left = float((clip.x + ox + w) * xs + sx);
    right = (float(clip.x) + ox) * xs + sx + 1;
  }
  if (top >= float(height) || bottom <= 0) return false;
  if (!mirrored && (left >= float(width) || right <= 0)) return false;
  if (mirrored && (right >= float(width) || left <= 0)) return false;
  // Each step of n brings the quad 0.000009 nearer, which separates layers that share a screen
  // point. At s 1.34 the term is 0.000063 for n 0 and 0.000072 for n 1.
  const double e = s / kScaleDivisor * kScaleDepth + (n + 3) * kQuadStep;
  // The slope tilts the picture so that its top is nearer than its bottom: with viewZ 300, an edge
  // 50 below sy divides by 308 and one 100 above it by 284.
  out->bottomDepth = float(1.0 / ((bottom - sy) * kHeightSlope + viewZ) + e);
  out->topDepth = float(1.0 / ((top - sy) * kHeightSlope + viewZ) + e);
  out->top = top;
  out->left = left;
  out->bottom = bottom;
  out->right = right;
  out->colour = ColourOf(clip);
  out->angle = float(clip.angle);
  out->image = &image;
  out->clip = clip;
  return true;
}

// Sets the garment together with its cached helm answer. Writing garment alone would leave
// helmGarment describing the old item, and that flag decides between the accessory files of slot 8
// and DrawRobe.
void CCharacterRender::SetRobe(const CharacterLooks& looks, int32_t id) {
  garment = id;
  helmGarment = looks.IsHelmRobe(id);
}

// The answer depends on the current action and motion, so a garment can change sides of the body
// from frame to frame.
bool CCharacterRender::IsRobeOnTop(const CharacterLooks& looks) const {
  return looks.RobeOnTop(garment, sex, job, action, motion);
}

// Adds the garment's quads for one side of the body: mode 0 is behind it, mode 1 over it. A call
// whose mode disagrees with IsRobeOnTop returns without output. bodyAct, when given, is used to
// match the garment's frame to the body's.
void CCharacterRender::DrawRobe(const CharacterLooks& looks, LayerFiles& files, const Frame& frame, int mode,
                                const CActRes* bodyAct, int* counter, std::vector<CharacterRenderQuad>* out) {
  const float sx = frame.sx, sy = frame.sy, s = frame.s;
  if (garment <= 0 || helmGarment || (action >= 64 && action <= 71)) return;
  // These members are written when a body is drawn. The mode 0 call comes before the body, so it
  // sees what an earlier render left; while all three are -1 no garment is drawn.
  if (bodyKind == -1 && bodyClipX == -1 && bodyClipY == -1) return;
  if (IsRobeOnTop(looks) != (mode == 1)) return;
  // A riding body wears the garment files of its alternate job.
  const int32_t robeJob = alternateBody != 0 ? looks.AlternateJobId(job) : job;
  const std::string sprName = looks.RobePath(CharacterLooks::kSpr, robeJob, sex, garment);
  const std::string actName = looks.RobePath(CharacterLooks::kAct, robeJob, sex, garment);
  if (sprName.empty() || actName.empty()) return;
  const CSprRes* spr = files.Sprite(sprName);
  const CActRes* act = files.Action(actName);
  if (!spr || !act) return;
  const uint32_t a = uint32_t(action < 0 ? 0 : action);
  int32_t shown = motion;
  if (bodyAct) {
    const int32_t f = (action <= 7 || (action >= 16 && action <= 22)) ? 0 : motion;
    int32_t chosen = shown;
    if (GetSyncedMotion(bodyAct, act, a, f, 0, &chosen)) shown = chosen;
  }
  // A negative frame is raised to 0 because the unsigned cast would turn -1 into a huge index.
  const ActMotion& m = act->GetMotion(a, uint32_t(shown < 0 ? 0 : shown));
  // Clamping comes before the cast to a byte, where 256 would wrap to 0 and make the garment
  // invisible.
  const int alpha = std::clamp(looks.ItemAlpha(garment), 0, 255);
  for (const ActClip& source : m.clips) {
    if (source.spriteIndex < 0) continue;
    const SprImage* image = spr->GetImage(source.spriteType, source.spriteIndex);
    if (!image) continue;
    // The item's alpha goes onto a copy: the cached action keeps its own.
    ActClip clip = source;
    clip.colour[3] = uint8_t(alpha);
    CharacterRenderQuad q;
    if (!ComputeQuad(*counter, s, clip, sx, sy, frame.viewZ, *image, 0, 0, frame.width, frame.height, &q)) continue;
    // The shift is smaller than one counter step of 0.000009, so it moves the garment back without
    // passing a whole layer step.
    if (mode == 0 && frame.gameView && frame.gameLatitude >= -40.0f) {
      q.bottomDepth -= 0.0000065f;
      q.topDepth -= 0.0000065f;
    }
    if (action >= 58 && action <= 61) {
      q.bottomDepth += 0.0000065f;
      q.topDepth += 0.0000065f;
    }
    // The lift equals roughly 28 counter steps near the camera and 12 farther off, enough to
    // outweigh the small steps between layers.
    if (frame.world && mode == 1 && looks.IsTopLayer(garment)) {
      const float lift = frame.gameCameraDistance < kNear ? 0.000251f : 0.00011f;
      q.bottomDepth += lift;
      q.topDepth += lift;
    }
    q.slot = kGarmentSlot;
    q.palette = spr->GetPalette();
    q.listFlags = frame.world ? 1 : bodyKind;
    SetDrawPoint(&q, sx, sy, s, 0, 0);
    out->push_back(q);
  }
  // Counts once for the whole garment, so its clips share one depth step and the next layer gets
  // the following one. The early returns above leave the counter alone.
  ++*counter;
}

// Builds the ground shadow from its own sprite pair, at the point, scale and depth passed in.
// Returns false and leaves out unset if a file or picture is missing or the quad is off the area.
bool CCharacterRender::MakeShadow(const CharacterLooks& looks, LayerFiles& files, float px, float py, float e,
                                  float d, int width, int height, CharacterRenderQuad* out) const {
  const CSprRes* spr = files.Sprite("shadow.spr");
  const CActRes* act = files.Action("shadow.act");
  if (!spr || !act) return false;
  const ActClip& c = act->GetMotion(0, 0).GetClip(0);
  const SprImage* image = c.spriteIndex < 0 ? nullptr : spr->GetImage(c.spriteType, 0);
  if (!image) return false;
  // The job's size factor goes onto a copy, as the loaded action is shared through the file
  // source.
  ActClip clip = c;
  const float f = looks.ShadowFactor(job, alternateBody != 0);
  clip.zoomX *= f;
  clip.zoomY *= f;
  CharacterRenderQuad q;
  if (!ComputeQuad(0, e, clip, px, py, d, *image, 0, 0, width, height, &q)) return false;
  // Replaces ComputeQuad's depths with the opposite slope, since a shadow lies on the ground: its
  // lower edge is the nearer one. With d 300, an edge 10 below py divides by 298.4 instead of
  // 301.6.
  q.bottomDepth = float(1.0 / (d - (q.bottom - py) * kHeightSlope) + 0.00001);
  q.topDepth = float(1.0 / (d - (q.top - py) * kHeightSlope) + 0.00001);
  q.slot = kShadowSlot;
  q.palette = spr->GetPalette();
  q.listFlags = 257;
  SetDrawPoint(&q, px, py, e, 0, 0);
  *out = q;
  return true;
}

// Window entry. It leaves Frame's world flag at its default, and it is the entry that passes a
// gear variant on to the body files.
std::vector<CharacterRenderQuad> CCharacterRender::RenderToTarget(const CharacterLooks& looks, LayerFiles& files,
                                                                  const CharacterRenderScene& scene) {
  Frame frame;
  // The target stands in the middle of the window, moved by the screen offsets.
  frame.sx = (float(targetWidth) + screenOffsetX) / 2.0f;
  // The offset is halved along with the size: height 200 and offset 20 put the point at 110.
  frame.sy = (float(targetHeight) + screenOffsetY) / 2.0f;
  frame.s = scene.perspectiveScale * looks.JobBodyScale(job);
  frame.viewZ = cameraDistance;
  frame.width = targetWidth;
  frame.height = targetHeight;
  frame.gearVariant = scene.gearVariant;
  frame.gameCameraDistance = scene.gameCameraDistance;
  frame.gameView = scene.gameView;
  frame.gameLatitude = scene.gameLatitude;
  screenX = frame.sx;
  screenY = frame.sy;
  std::vector<CharacterRenderQuad> out;
  // The ground shadow, only over a running world.
  CharacterRenderQuad shadowQuad;
  // The shadow goes into the list ahead of all character layers.
  if (shadow && scene.world &&
      MakeShadow(looks, files, frame.sx, frame.sy, frame.s, cameraDistance, targetWidth, targetHeight, &shadowQuad))
    out.push_back(shadowQuad);
  std::vector<CharacterRenderQuad> rest = Render(looks, files, frame, false, nullptr);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// World entry. It resets the pick box on every call, also when pick is false, so an earlier box
// does not survive a plain render. visible may be null; the shadow and DrawRobe's garment quads do
// not set it.
std::vector<CharacterRenderQuad> CCharacterRender::RenderInWorld(const CharacterLooks& looks, LayerFiles& files,
                                                                 const CharacterWorldScene& scene, bool pick,
                                                                 bool* visible) {
  Frame frame;
  frame.world = true;
  frame.sx = scene.screenX;
  frame.sy = scene.screenY;
  frame.s = scene.perspectiveScale * looks.JobBodyScale(job);
  frame.viewZ = scene.viewZ;
  frame.width = scene.width;
  frame.height = scene.height;
  frame.gameCameraDistance = scene.gameCameraDistance;
  frame.gameView = scene.gameView;
  frame.gameLatitude = scene.gameLatitude;
  screenX = scene.screenX;
  screenY = scene.screenY;
  // An empty pick box: its far edges at the render area's size.
  pickBox[0] = float(scene.width);
  pickBox[1] = float(scene.height);
  // With the far edges at 0 and the near ones at the area's size, the min and max in Render can
  // grow the box from its first quad. If no body or head is drawn, the box stays inverted.
  pickBox[2] = pickBox[3] = 0;
  pickDepth = scene.rhw;
  if (visible) *visible = false;
  std::vector<CharacterRenderQuad> out;
  CharacterRenderQuad shadowQuad;
  // The shadow uses the ground point's own position, scale and depth, which can differ from the
  // character's.
  if (shadow && scene.ground &&
      MakeShadow(looks, files, scene.groundX, scene.groundY, scene.groundScale, scene.groundViewZ, scene.width,
                 scene.height, &shadowQuad))
    out.push_back(shadowQuad);
  std::vector<CharacterRenderQuad> rest = Render(looks, files, frame, pick, visible);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// Draws the layers in slot order: 0 is the body, 1 the head, 2 to 4 the headgears and 8 a garment
// that uses headgear files. Body and head go straight to the list, while headgears wait until the
// loop is over.
std::vector<CharacterRenderQuad> CCharacterRender::Render(const CharacterLooks& looks, LayerFiles& files,
                                                          const Frame& frame, bool pick, bool* visible) {
  std::vector<CharacterRenderQuad> out;
  const float sx = frame.sx, sy = frame.sy, s = frame.s;
  const uint32_t a = uint32_t(action < 0 ? 0 : action);
  // Actions come in groups of eight directions: action 19 is direction 3 of base action 16.
  // Negative actions count as 0, because % would give a negative direction.
  const int32_t direction = action < 0 ? 0 : action % 8;
  int counter = 0;
  // Window rendering builds head and layer order for the race, the world for the job.
  const int32_t headJob = frame.world ? job : race;

  const CImfRes* imf = nullptr;
  if (const std::string imfName = looks.ImfPath(headJob, sex, head); !imfName.empty()) imf = files.LayerOrder(imfName);

  // The layer files.
  std::map<int, int32_t> views = {{2, headgear1}, {3, headgear2}, {4, headgear3}, {8, garment}};
  // Slots start out with null files, so one that is not fetched below drops out of the loop by
  // itself.
  Files slots[9];
  const int32_t bodyJob = alternateBody == 1 ? looks.AlternateJobId(job) : job;
  auto fetch = [&](int slot, const std::string& act, const std::string& spr) {
    slots[slot].act = act.empty() ? nullptr : files.Action(act);
    slots[slot].spr = spr.empty() ? nullptr : files.Sprite(spr);
  };
  // Window rendering draws job 22 from the folder of the race.
  const bool raceBody = !frame.world && job == kRaceBodyJob;
  if (raceBody)
    fetch(0, looks.RaceBodyPath(CharacterLooks::kAct, race, kRaceBodyJob, sex, 0),
          looks.RaceBodyPath(CharacterLooks::kSpr, race, kRaceBodyJob, sex, 0));
  else
    fetch(0, looks.BodyPath(CharacterLooks::kAct, bodyJob, sex, bodyStyle, frame.gearVariant),
          looks.BodyPath(CharacterLooks::kSpr, bodyJob, sex, bodyStyle, frame.gearVariant));
  fetch(1, looks.HeadPath(CharacterLooks::kAct, headJob, sex, head),
        looks.HeadPath(CharacterLooks::kSpr, headJob, sex, head));
  for (int slot : {2, 3, 4})
    if (views[slot] > 0)
      fetch(slot, looks.AccessoryPath(CharacterLooks::kAct, job, sex, head, views[slot]),
            looks.AccessoryPath(CharacterLooks::kSpr, job, sex, head, views[slot]));
  if (helmGarment && garment > 0)
    fetch(8, looks.AccessoryPath(CharacterLooks::kAct, job, sex, head, garment),
          looks.AccessoryPath(CharacterLooks::kSpr, job, sex, head, garment));
  // The world looks at headgears 1 and 2 only.
  bool headHidden = false;
  for (int slot : {2, 3, 4})
    if (!(frame.world && slot == 4) && IsSpecialViewId(views[slot])) {
      headHidden = true;
      break;
    }

  // The garment behind the body comes first, while the counter is still 0, and so gets the
  // farthest depth step.
  DrawRobe(looks, files, frame, 0, nullptr, &counter, &out);

  struct Deferred {
    CharacterRenderQuad quad;
  };
  // Keeps equal priorities in the order they were inserted, so such headgears stay in slot order
  // of the walk.
  std::multimap<int, Deferred> deferred;
  bool headSeen = false;
  int count = 0;
  const int baseAction = int(a) - direction;
  for (int p = 8; p >= 0; --p) {
    const int asked = GetLayerDrawSlot(imf, p, baseAction, int(a), motion);
    int slot = asked;
    if (slot == 1) headSeen = true;
    // If the head comes before the body, the body trades places with the next request for slot 2;
    // otherwise slots 2 and 4 change places. Requests 1, 0, 2, 3, 4 are thus drawn as 1, 4, 0, 3,
    // 2, while 0, 1, 2, 3, 4 become 0, 1, 4, 3, 2.
    if (headSeen && slot == 0) {
      ++count;
      slot = 2;
    }
    if (count == 1 && asked == 2) {
      count = 2;
      slot = 0;
    } else if (slot == 2) {
      slot = 4;
    } else if (slot == 4) {
      slot = 2;
    }
    if (slot < 0 || slot > 8 || (slot >= 5 && slot <= 7)) continue;
    const Files& f = slots[slot];
    if (!f.act || !f.spr) continue;
    const int32_t view = views.count(slot) ? views[slot] : 0;
    const bool special = IsSpecialViewId(view);
    const uint32_t clipIndex = special || slot == 1 ? 1 : 0;
    // Skips a layer that has no such frame for this action, before the frame is used as an
    // unsigned index.
    if (motion < 0 || motion >= f.act->GetMotionCount(a)) continue;
    const ActMotion* m = &f.act->GetMotion(a, uint32_t(motion));
    const bool headgear = slot >= 2;
    if (headgear && slots[1].act) {
      const int n = int(slots[1].act->GetMotionCount(a)), mc = int(f.act->GetMotionCount(a));
      // A headgear with a whole multiple of the head's frames starts at the matching group: with 3
      // head frames and 12 of its own, motion 2 picks frame 8.
      if (n > 0 && n < mc && mc % n == 0) m = &f.act->GetMotion(a, uint32_t(motion * mc / n));
    }
    const ActClip* clip = &m->GetClip(clipIndex);
    if (clip->spriteIndex < 0) continue;
    float ox = 0, oy = 0;
    if (IsDoramJobId(job)) {
      int32_t dx = 0, dy = 0;
      if (looks.DoramOffset(view, direction, sex, &dx, &dy)) ox = float(dx), oy = float(dy);
    }
    // The head is shifted so that its anchor meets the body's: body y -50 and head y 5 give -55.
    // The body action is looked up here by name, so this works even when the body is drawn later.
    if (slot == 1) {
      const std::string bodyName = raceBody ? looks.RaceBodyPath(CharacterLooks::kAct, race, kRaceBodyJob, sex, 0)
                                            : looks.BodyPath(CharacterLooks::kAct, bodyJob, sex, bodyStyle, 0);
      const CActRes* bodyAct = bodyName.empty() ? nullptr : files.Action(bodyName);
      if (bodyAct) {
        const ActAnchor* b = FirstAnchor(bodyAct->GetMotion(a, uint32_t(motion)));
        const ActAnchor* h = FirstAnchor(*m);
        if (SameAnchor(b, h)) {
          ox += float(b->x - h->x);
          oy += float(b->y - h->y);
          // Headgears read this alignment, so the head slot must be walked before them. Without
          // matching anchors the previous values remain.
          headAlignX = int32_t(ox);
          headAlignY = int32_t(oy);
        }
      }
      // A hidden head leaves only now, after its alignment has been stored for the headgears.
      if (headHidden) continue;
    } else if (headgear) {
      const ActMotion* headMotion = slots[1].act ? &slots[1].act->GetMotion(a, uint32_t(motion)) : nullptr;
      int32_t chosen = motion;
      if (slots[1].act)
        if (const ActMotion* synced = GetSyncedMotion(slots[1].act, f.act, a, motion, 0, &chosen);
            synced && chosen != motion) {
          // The clip has to be taken again from the new motion; otherwise picture and anchors
          // would come from different frames.
          m = synced;
          const ActClip& c = m->GetClip(clipIndex);
          clip = &c;
        }
      if (headMotion && SameAnchor(FirstAnchor(*m), FirstAnchor(*headMotion))) {
        ox += float(FirstAnchor(*headMotion)->x - FirstAnchor(*m)->x);
        oy += float(FirstAnchor(*headMotion)->y - FirstAnchor(*m)->y);
      }
      ox += float(headAlignX);
      if (CheckIgnoredRidingState(&looks, view, job, baseAction, alternateBody != 0))
        oy += float(LayerAnchorOffset(looks, files, headMotion, int(a), motion, job, sex, bodyStyle));
      else
        oy += float(headAlignY);
      // ComputeQuad multiplies the offset by the clip's zoom, so it is divided out here: 10 at
      // zoom 2 becomes 5 and lands at 10 again. The cut to whole numbers can lose a little: at
      // zoom 1.5, 10 becomes 6 and lands at 9.
      if (clip->zoomX != 1.0f) ox = float(int32_t(ox / clip->zoomX));
      if (clip->zoomY != 1.0f) oy = float(int32_t(oy / clip->zoomY));
    }
    // Checked a second time because the synced motion may have brought in another clip.
    if (clip->spriteIndex < 0) continue;
    const SprImage* image = f.spr->GetImage(clip->spriteType, clip->spriteIndex);
    if (!image) continue;
    CharacterRenderQuad q;
    if (!ComputeQuad(counter, s, *clip, sx, sy, frame.viewZ, *image, ox, oy, frame.width, frame.height, &q))
      continue;
    // Only a quad that passed ComputeQuad uses up a depth step.
    ++counter;
    if (visible) *visible = true;
    // The pick box covers body and head, not headgears or garments. Left and right are both
    // compared because mirrored quads have them swapped.
    if (pick && slot <= 1) {
      pickBox[0] = std::min({pickBox[0], q.left, q.right});
      pickBox[1] = std::min(pickBox[1], q.top);
      pickBox[2] = std::max({pickBox[2], q.left, q.right});
      pickBox[3] = std::max(pickBox[3], q.bottom);
    }
    const bool near = frame.gameCameraDistance < kNear;
    // For headgears these lifts matter only through the group maximum taken after the loop, which
    // replaces each one's own depth.
    if (slot == 2 && near) q.bottomDepth += 0.000027f, q.topDepth += 0.000027f;
    if (slot == 3) {
      q.bottomDepth += near ? 0.00004f : 0.0f;
      q.topDepth += near ? 0.0001f : 0.000045f;
    }
    if (slot == 4 && near) q.bottomDepth += 0.00003f, q.topDepth += 0.00003f;
    if (slot == 1) {
      if (headgear2 == 1095) {
        const float d = frame.gameCameraDistance < 32.0f ? 0.000008f : 0.0000005f;
        q.bottomDepth -= d;
        q.topDepth -= d;
      } else if (near) {
        q.bottomDepth += 0.000025f;
        q.topDepth += 0.000025f;
      }
    }
    q.slot = slot;
    q.palette = f.spr->GetPalette();
    // If the palette file cannot be had, the sprite's own palette set above stays in use.
    if (slot == 1 && headPalette > 0)
      if (const CPaletteRes* pal = files.Palette(looks.HeadPalettePath(head, job, sex, headPalette)))
        q.palette = pal->GetColours();
    if (slot == 0 && bodyPalette > 0)
      if (const CPaletteRes* pal = files.Palette(frame.world ? looks.BodyPalettePath(job, sex, bodyPalette, bodyStyle, 0)
                                                             : looks.BodyPalettePath(bodyJob, sex, bodyPalette,
                                                                                     bodyStyle, frame.gearVariant)))
        q.palette = pal->GetColours();
    q.listFlags = (slot == 2 || slot == 3 || slot == 8) ? 1 : slot == 4 ? (headgear3 == 185 ? 0 : 1) : 257;
    SetDrawPoint(&q, sx, sy, s, ox, oy);
    if (headgear) {
      // Headgears wait for their priority; one without an answer is not drawn.
      if (view <= 0) continue;
      // The priority is asked per direction, so the stacking of headgears can change as the
      // character turns.
      const int priority = looks.LayerPriorityFacing(direction, slot, view);
      if (priority != -1) deferred.emplace(priority, Deferred{q});
      continue;
    }
    out.push_back(q);
    if (slot == 0) {
      // Must be stored before the DrawRobe call below, which tests these values and, in windows,
      // copies bodyKind into its quads. A body that was skipped or culled does not reach this
      // point, so the garment over it is not drawn here either.
      bodyKind = q.listFlags;
      bodyClipX = clip->x;
      bodyClipY = clip->y;
      DrawRobe(looks, files, frame, 1, frame.world ? nullptr : f.act, &counter, &out);
    }
  }

  // The held-back headgears, nearest of the group, in priority order.
  float bottomMost = 0, topMost = 0;
  // Top and bottom maxima are taken separately and may come from different headgears.
  for (const auto& entry : deferred) {
    bottomMost = std::max(bottomMost, entry.second.quad.bottomDepth);
    topMost = std::max(topMost, entry.second.quad.topDepth);
  }
  int k = 0;
  for (const auto& entry : deferred) {
    CharacterRenderQuad q = entry.second.quad;
    // All held-back headgears share the nearest depth and are told apart by tiny steps: three of
    // them get 0, 0.000001 and 0.000002 on top, the highest priority nearest.
    q.bottomDepth = bottomMost + float(k) * 0.000001f;
    q.topDepth = topMost + float(k) * 0.000001f;
    ++k;
    out.push_back(q);
  }
  // DrawRobe's large lift for top garments applies in the world only; in a window the garment is
  // instead added again after the headgears, with a later counter. Mode 1 still requires
  // IsRobeOnTop to agree.
  if (!frame.world && looks.IsTopLayer(garment)) DrawRobe(looks, files, frame, 1, nullptr, &counter, &out);
  return out;
}
