/*
 * Turns a character's looks into a WindowCharacterPlan, a back-to-front list of images with clip,
 * palette and offset. PlanWindowCharacter works in three passes: it sorts the layer kinds by
 * priority, loads a sprite and action pair for each, then walks the order again to choose motions
 * and join anchors. PlanFixedWindowCharacter uses a set order instead. In both, the head's shift
 * onto the body is kept in headX and headY and handed on to the headgears handled after it. A kind
 * whose files do not load adds no layer.
 */
#include "world/sprites/WindowCharacter.h"

#include <map>

#include "resource/ActRes.h"
#include "resource/ImfRes.h"
#include "resource/SprRes.h"
#include "state/SpriteNames.h"
#include "state/queries/IdPredicates.h"
#include "world/actors/Actor.h"
#include "world/actors/Pc.h"

namespace {

// Borrowed pointers to the two files a layer needs; nothing here frees them. The planners only
// draw from a pair in which both are set.
struct Pair {
  const CSprRes* spr = nullptr;
  const CActRes* act = nullptr;
};

// Kind 6 counts as headgear because it is a garment drawn through the accessory files.
bool IsHeadgearKind(int kind) { return kind >= 3 && kind <= 6; }

// The world actors' layer number of a headgear-like kind.
int WorldLayerOf(int kind) {
  // Kinds 3 and 4 map to 4 and 3, so the two numberings are not interchangeable. Kind 6 falls to
  // the default, 8.
  switch (kind) {
    case 3: return 4;
    case 4: return 3;
    case 5: return 2;
    default: return 8;
  }
}

const ActAnchor* FirstAnchorOf(const ActMotion& motion) { return motion.anchors.empty() ? nullptr : &motion.anchors[0]; }

// Adds the layer of the motion's clip to the plan (nothing when the clip
// shows no image).
void AddLayer(WindowCharacterPlan& plan, int kind, const Pair& p, const ActMotion& m, uint32_t clipIndex,
              const uint32_t* palette, int32_t ox, int32_t oy) {
  const ActClip& clip = m.GetClip(clipIndex);
  if (clip.spriteIndex < 0) return;
  const SprImage* image = p.spr->GetImage(clip.spriteType, clip.spriteIndex);
  if (!image) return;
  WindowLayerDraw draw;
  draw.kind = kind;
  draw.image = image;
  // The plan keeps addresses, not copies, so the action and sprite files must stay loaded for as
  // long as the plan is used.
  draw.clip = &clip;
  draw.palette = palette;
  draw.offsetX = ox;
  draw.offsetY = oy;
  plan.layers.push_back(draw);
}

}  // namespace

// Vertical distance from the head's first anchor to that of the base job's body, read at gear
// variant 0. With a body anchor at y -60 and a head anchor at -55 the result is -5. A missing file
// or anchor, or anchors with different attributes, gives 0.
int LayerAnchorOffset(const CharacterLooks& looks, LayerFiles& files, const ActMotion* head, int action, int frame,
                      int32_t job, int32_t sex, int32_t bodyStyle) {
  // The head's picture is taken from clip 1, so a motion with fewer than two clips has none to
  // place.
  if (!head || head->clips.size() < 2 || action < 0 || frame < 0) return 0;
  const std::string name = looks.BodyPath(CharacterLooks::kAct, looks.BaseJob(job), sex, bodyStyle, 0);
  const CActRes* body = name.empty() ? nullptr : files.Action(name);
  if (!body) return 0;
  const ActMotion& b = body->GetMotion(static_cast<uint32_t>(action), static_cast<uint32_t>(frame));
  if (b.anchors.empty() || head->anchors.empty() || b.anchors[0].attribute != head->anchors[0].attribute) return 0;
  return b.anchors[0].y - head->anchors[0].y;
}

// The looks are taken by value because the hair style in them is corrected on the way.
WindowCharacterPlan PlanWindowCharacter(const CharacterLooks& looks, LayerFiles& files, WindowCharacter c) {
  WindowCharacterPlan plan;
  // Flags of the garment.
  const bool helmGarment = looks.IsHelmRobe(c.garment);
  // The newer layer tables are asked with the alternate body's job, the older with the job itself.
  const int32_t topJob = c.alternateBody == 1 && looks.NewLayerTable() ? looks.AlternateJobId(c.job) : c.job;
  const bool garmentOnTop = looks.RobeOnTop(c.garment, c.sex, topJob, c.action, c.motion);
  std::map<int, int32_t> view = {{5, c.headgear1}, {4, c.headgear2}, {3, c.headgear3}, {6, c.garment}};

  // The order: one kind per priority, the later kind winning.
  std::map<int, int> byPriority;
  // The map sorts by priority, lowest first and so furthest back. A garment behind the body gets
  // 0, ahead of the body at 1 and the head at 3.
  if (c.garment > 0 && !garmentOnTop) byPriority[0] = 0;
  byPriority[1] = 1;
  byPriority[3] = 2;
  for (int kind = 3; kind <= 6; ++kind) {
    if (view[kind] <= 0 || (kind == 6 && !helmGarment)) continue;
    byPriority[looks.LayerPriority(WorldLayerOf(kind), view[kind])] = kind;
  }
  // The same garment is kind 7 when it lies over the body. Priority 2 puts it between body and
  // head, 400 far later. Being written last, it replaces a headgear that holds the same priority.
  if (c.garment > 0 && garmentOnTop) byPriority[looks.IsTopLayer(c.garment) ? 400 : 2] = 7;
  for (const auto& entry : byPriority) plan.order.push_back(entry.second);

  // The files of each layer.
  std::map<int, Pair> pairs;
  // Filled while the files are loaded and used only when the layers are added.
  std::string bodyPalettePath, headPalettePath;
  for (int kind : plan.order) {
    std::string spr, act;
    if (kind == 1) {
      const int32_t j = c.alternateBody == 1 ? looks.AlternateJobId(c.job) : c.job;
      spr = looks.BodyPath(CharacterLooks::kSpr, j, c.sex, c.bodyStyle, c.gearVariant);
      act = looks.BodyPath(CharacterLooks::kAct, j, c.sex, c.bodyStyle, c.gearVariant);
      bodyPalettePath = looks.BodyPalettePath(j, c.sex, c.bodyPalette, c.bodyStyle, c.gearVariant);
    } else if (kind == 2) {
      // The path builders may correct the hair style; the rest follows the corrected one.
      c.head = looks.CorrectedHead(c.job, c.sex, c.head);
      spr = looks.HeadPath(CharacterLooks::kSpr, c.job, c.sex, c.head);
      act = looks.HeadPath(CharacterLooks::kAct, c.job, c.sex, c.head);
      headPalettePath = looks.HeadPalettePath(c.head, c.job, c.sex, c.headPalette);
    } else if (IsHeadgearKind(kind)) {
      spr = looks.AccessoryPath(CharacterLooks::kSpr, c.job, c.sex, c.head, view[kind]);
      act = looks.AccessoryPath(CharacterLooks::kAct, c.job, c.sex, c.head, view[kind]);
    } else if (c.gearVariant == 0) {
      // A riding body wears the garment made for its riding job.
      const int32_t j = c.alternateBody == 1 ? looks.AlternateJobId(c.job) : c.job;
      // With a gear variant set, this branch is not entered: both paths stay empty and the garment
      // gets no layer.
      spr = looks.RobePath(CharacterLooks::kSpr, j, c.sex, c.garment);
      act = looks.RobePath(CharacterLooks::kAct, j, c.sex, c.garment);
    }
    Pair p;
    p.spr = spr.empty() ? nullptr : files.Sprite(spr);
    p.act = act.empty() ? nullptr : files.Action(act);
    // Half a pair is dropped here, so the drawing pass can use both pointers without testing them.
    if (p.spr && p.act) pairs[kind] = p;
  }
  bool headHidden = false;
  for (int kind : {3, 4, 5})
    if (IsSpecialViewId(view[kind])) {
      headHidden = true;
      break;
    }

  plan.scale = looks.JobBodyScale(c.job);
  // Negative values become 0 before the cast, which would otherwise turn -1 into 4294967295. The
  // signed c.motion is still what the syncing calls receive.
  const uint32_t action = static_cast<uint32_t>(c.action < 0 ? 0 : c.action);
  const uint32_t motion = static_cast<uint32_t>(c.motion < 0 ? 0 : c.motion);
  int32_t headX = 0, headY = 0;
  const CImfRes* layerOrder = c.layerOrder.empty() ? nullptr : files.LayerOrder(c.layerOrder);
  for (int kind : plan.order) {
    auto found = pairs.find(kind);
    if (found == pairs.end()) continue;
    const Pair& p = found->second;
    int32_t ox = 0, oy = 0;
    if (IsDoramJobId(c.job)) {
      // The direction is the action's remainder by 8, turned one step on by motion 1 and one step
      // back by motion 2, wrapping at the ends. Action 7 with motion 1 gives 8, then 0; action 8
      // with motion 2 gives -1, then 7.
      int d = c.action % 8 + (c.motion == 1 ? 1 : c.motion == 2 ? -1 : 0);
      if (d < 0) d = 7;
      if (d > 7) d = 0;
      const int32_t v = IsHeadgearKind(kind) ? view[kind] : 0;
      int32_t dx = 0, dy = 0;
      if (looks.DoramOffset(v, d, c.ownSex, &dx, &dy)) ox = dx, oy = dy;
    }
    const ActMotion* mp = &p.act->GetMotion(action, motion);
    if (IsHeadgearKind(kind)) {
      // A headgear with more motions than the head plays them in step with it.
      auto head = pairs.find(2);
      // Starts at the plain motion, so the synced one is taken only if the call reports another
      // frame.
      int32_t frame = c.motion;
      if (head != pairs.end())
        if (const ActMotion* synced =
                GetSyncedMotion(head->second.act, p.act, action, c.motion, c.startTime, &frame);
            synced && frame != c.motion)
          mp = synced;
    } else if (kind == 0 || kind == 7) {
      // The garment follows the body's frame (the first one in rows 0 and 2).
      const uint32_t row = action / 8;
      // Eight directions make a row, so action 17 is in row 2 and uses body frame 0 whatever the
      // motion.
      const int32_t bodyFrame = row == 0 || row == 2 ? 0 : c.motion;
      int32_t frame = c.motion;
      auto body = pairs.find(1);
      if (body != pairs.end()) GetSyncedMotion(body->second.act, p.act, action, bodyFrame, c.startTime, &frame);
      // Only the frame number from the syncing call matters here; without a body it remains
      // c.motion.
      mp = &p.act->GetMotion(action, static_cast<uint32_t>(frame < 0 ? 0 : frame));
    }
    const ActMotion& m = *mp;
    if (layerOrder && (kind == 1 || kind == 2)) {
      // The body is entry 0 and the head entry 1. This shift goes into the layer's own offset, not
      // into headX and headY, so headgears do not inherit it.
      const auto anchor = layerOrder->GetAnchor(kind - 1, int(action), int(motion));
      ox += anchor.first;
      oy += anchor.second;
    }
    if (kind == 2) {
      int32_t hx = 0, hy = 0;
      auto body = pairs.find(1);
      if (body != pairs.end()) {
        const ActMotion& bm = body->second.act->GetMotion(action, motion);
        const ActAnchor* b = FirstAnchorOf(bm);
        const ActAnchor* h = FirstAnchorOf(m);
        // Anchors join only when their attributes match; otherwise the head stays unshifted. A
        // body anchor of (2, -60) and a head anchor of (0, -55) move the head by (2, -5).
        if (b && h && b->attribute == h->attribute) {
          if (c.gearVariant != 0 && c.bitmapMode) {
            // The gear body is drawn at its zoom: its anchor is brought back to scale 1.
            const ActClip& zoom = bm.GetClip(0);
            // A body anchor x of 30 at zoom 1.5 becomes 20; less a head anchor x of 2, that gives
            // 18. The cast drops the fraction after the subtraction.
            hx = static_cast<int32_t>(static_cast<float>(b->x) / zoom.zoomX - static_cast<float>(h->x));
            hy = static_cast<int32_t>(static_cast<float>(b->y) / zoom.zoomY - static_cast<float>(h->y));
          } else {
            hx = b->x - h->x;
            hy = b->y - h->y;
          }
          headX = hx;
          headY = hy;
        }
      }
      // The shift is stored before this skip, so headgears still sit correctly when a special view
      // hides the head.
      if (headHidden) continue;
      ox += hx;
      oy += hy;
    } else if (IsHeadgearKind(kind)) {
      int32_t gx = 0, gy = 0;
      auto head = pairs.find(2);
      const ActMotion* headMotion = head != pairs.end() ? &head->second.act->GetMotion(action, motion) : nullptr;
      if (headMotion) {
        const ActAnchor* h = FirstAnchorOf(*headMotion);
        const ActAnchor* own = FirstAnchorOf(m);
        // First step of a chain: the headgear's anchor is laid on the head's, then the head's own
        // shift onto the body is added. Anchor x values of 0 and 1 give -1, and a headX of 2 makes
        // it 1.
        if (h && own && h->attribute == own->attribute) gx = h->x - own->x, gy = h->y - own->y;
      }
      gx += headX;
      // A headgear that ignores the riding state keeps its place on the base job's body.
      const int baseAction = static_cast<int>(action - action % 8);
      if (CheckIgnoredRidingState(&looks, view[kind], c.job, baseAction, c.alternateBody != 0))
        gy += LayerAnchorOffset(looks, files, headMotion, static_cast<int>(action), static_cast<int>(motion), c.job,
                                c.sex, c.bodyStyle);
      else
        gy += headY;
      if (kind == 4 && (view[kind] == 181 || view[kind] == 197)) gy -= 7;
      if (kind == 4 && view[kind] == 200 && c.ownSex == 0) gy -= 4;
      ox += gx;
      oy += gy;
    }
    // The sprite's own colours are the fallback when no palette number is chosen or the palette
    // file does not load.
    const uint32_t* palette = p.spr->GetPalette();
    if (kind == 1 && c.bodyPalette > 0 && !bodyPalettePath.empty())
      if (const CPaletteRes* res = files.Palette(bodyPalettePath)) palette = res->GetColours();
    if (kind == 2 && c.headPalette > 0 && !headPalettePath.empty())
      if (const CPaletteRes* res = files.Palette(headPalettePath)) palette = res->GetColours();
    // The count test keeps view[kind] from inserting an entry for kinds that have no view, such as
    // the body.
    const bool special = view.count(kind) && IsSpecialViewId(view[kind]);
    // Heads and special views have their picture in clip 1, the others in clip 0.
    AddLayer(plan, kind, p, m, special || kind == 2 ? 1 : 0, palette, ox, oy);
  }
  return plan;
}

// Simpler planner: kinds are added in the order 0 to 5, with gear variant 0 and no alternate body.
// The garment stands at action 0, motion 0, while the other layers follow the requested action and
// motion.
WindowCharacterPlan PlanFixedWindowCharacter(const CharacterLooks& looks, LayerFiles& files,
                                             const WindowCharacter& c) {
  WindowCharacterPlan plan;
  plan.order = {0, 1, 2, 3, 4, 5};
  const uint32_t action = static_cast<uint32_t>(c.action < 0 ? 0 : c.action);
  const uint32_t motion = static_cast<uint32_t>(c.motion < 0 ? 0 : c.motion);
  auto load = [&files](const std::string& spr, const std::string& act) {
    Pair p;
    if (spr.empty() || act.empty()) return p;
    p.spr = files.Sprite(spr);
    p.act = files.Action(act);
    // Clears a half-loaded pair, so testing act alone tells callers that the sprite is there too.
    if (!p.spr || !p.act) p = Pair{};
    return p;
  };

  // The garment, behind everything.
  if (c.garment >= 1) {
    const Pair robe = load(looks.RobePath(CharacterLooks::kSpr, c.job, c.sex, c.garment),
                           looks.RobePath(CharacterLooks::kAct, c.job, c.sex, c.garment));
    if (robe.act) AddLayer(plan, 0, robe, robe.act->GetMotion(0, 0), 0, robe.spr->GetPalette(), 0, 0);
  }

  const bool doram = IsDoramJobId(c.job);
  auto doramOffset = [&](int32_t view, int32_t* ox, int32_t* oy) {
    *ox = 0, *oy = 0;
    int32_t dx = 0, dy = 0;
    // The direction is fixed at 0 here. Both outputs are zeroed first, which is why callers may
    // pass uninitialised variables.
    if (doram && looks.DoramOffset(view, 0, c.ownSex, &dx, &dy)) *ox = dx, *oy = dy;
  };
  const int32_t head = looks.CorrectedHead(c.job, c.sex, c.head);
  const Pair body = load(looks.BodyPath(CharacterLooks::kSpr, c.job, c.sex, c.bodyStyle, 0),
                         looks.BodyPath(CharacterLooks::kAct, c.job, c.sex, c.bodyStyle, 0));
  const Pair face = load(looks.HeadPath(CharacterLooks::kSpr, c.job, c.sex, head),
                         looks.HeadPath(CharacterLooks::kAct, c.job, c.sex, head));
  // Stays null without a body; attach then leaves the offset as it was.
  const ActMotion* bodyMotion = body.act ? &body.act->GetMotion(action, motion) : nullptr;
  const ActMotion* headMotion = face.act ? &face.act->GetMotion(action, motion) : nullptr;
  auto attach = [](const ActMotion* onto, const ActMotion& own, int32_t* ox, int32_t* oy) {
    const ActAnchor* to = onto ? FirstAnchorOf(*onto) : nullptr;
    const ActAnchor* from = FirstAnchorOf(own);
    // Adds to the offset already present rather than replacing it.
    if (to && from && to->attribute == from->attribute) *ox += to->x - from->x, *oy += to->y - from->y;
  };
  auto palette = [&files](const Pair& p, int32_t colour, const std::string& path) {
    if (colour != 0 && !path.empty())
      if (const CPaletteRes* res = files.Palette(path)) return res->GetColours();
    return p.spr->GetPalette();
  };

  if (body.act) {
    int32_t ox, oy;
    doramOffset(0, &ox, &oy);
    AddLayer(plan, 1, body, *bodyMotion, 0,
             palette(body, c.bodyPalette, looks.BodyPalettePath(c.job, c.sex, c.bodyPalette, c.bodyStyle, 0)), ox, oy);
  }
  int32_t headX = 0, headY = 0;
  if (face.act) {
    // The head's doram offset goes in first and the anchor shift on top, so headX and headY carry
    // both on to the headgears.
    doramOffset(0, &headX, &headY);
    attach(bodyMotion, *headMotion, &headX, &headY);
    AddLayer(plan, 2, face, *headMotion, 1,
             palette(face, c.headPalette, looks.HeadPalettePath(head, c.job, c.sex, c.headPalette)), headX, headY);
  }
  const std::pair<int, int32_t> headgears[] = {{3, c.headgear3}, {4, c.headgear2}, {5, c.headgear1}};
  for (const auto& [kind, view] : headgears) {
    const Pair gear = load(looks.AccessoryPath(CharacterLooks::kSpr, c.job, c.sex, head, view),
                           looks.AccessoryPath(CharacterLooks::kAct, c.job, c.sex, head, view));
    // Slots are not filtered by view number; one with an empty path or a file that fails to load
    // drops out here.
    if (!gear.act) continue;
    const ActMotion* m = &gear.act->GetMotion(action, motion);
    if (face.act) {
      // A headgear with more motions than the head plays them in step with it.
      int32_t frame = c.motion;
      if (const ActMotion* synced = GetSyncedMotion(face.act, gear.act, action, c.motion, c.startTime, &frame);
          synced && frame != c.motion)
        m = synced;
    }
    int32_t ox, oy;
    doramOffset(view, &ox, &oy);
    // Joins to the head's plain motion even when the headgear itself plays a synced frame.
    attach(headMotion, *m, &ox, &oy);
    ox += headX;
    oy += headY;
    if (kind == 4 && (view == 181 || view == 197)) oy -= 7;
    AddLayer(plan, kind, gear, *m, 0, gear.spr->GetPalette(), ox, oy);
  }
  return plan;
}
