// Sprite animation and drawing of render objects: choosing and advancing the
// motion, the scripted action plays, frame sounds, turning a motion's clips
// into screen quads with their special passes, the ground shadow and the pick
// box handed on after a drawing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "3dlib/Renderer.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "resource/ActRes.h"
#include "resource/AttrRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "script/ChampionMonster.h"
#include "world/actors/ActorPorts.h"
#include "world/ground/CellSpace.h"
#include "world/view/GameObject.h"
#include "world/sprites/SpriteMotionTables.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

namespace {

// The name and extension of a resource name, without its folders.
std::string_view FileNameOf(const char* name) {
  // A null name gives an empty view. The result points into the caller's string, so it must not
  // outlive it.
  if (!name) return {};
  std::string_view s(name);
  const size_t slash = s.find_last_of("\\/");
  // Either kind of slash ends a folder, so "a/b\\c.act" gives "c.act".
  return slash == std::string_view::npos ? s : s.substr(slash + 1);
}

// Null when a link of the chain is missing. The drawing methods below test for that and leave
// before submitting a quad.
CRenderer* RendererOf(const ObjectContext& context) {
  return context.actors && context.actors->renderer ? context.actors->renderer->Renderer() : nullptr;
}

// The channels are shifted without masking, so a value over 255 would spill into its neighbour.
// Callers clamp or bound their values first.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// A copy of a rectangle grown by m on every side (mirrored ones keep their orientation).
SpriteQuad Grown(const SpriteQuad& base, const ScreenRect& rect, float m) {
  // Depths, colour, rotation and image come from base. The edges come from rect, the whole-pixel
  // edges that BuildSpriteQuads stored.
  SpriteQuad q = base;
  const float l = static_cast<float>(rect.left), r = static_cast<float>(rect.right);
  q.top = static_cast<float>(rect.top) - m;
  q.bottom = static_cast<float>(rect.bottom) + m;
  // A mirrored rectangle has left greater than right, so growing it moves left up and right down:
  // 40 and 10 with m = 2 become 42 and 8.
  if (l <= r) {
    q.left = l - m;
    q.right = r + m;
  } else {
    q.left = l + m;
    q.right = r - m;
  }
  return q;
}

// The default view's sprite depth factors, for objects drawn without a view.
constexpr float kDefaultStep1 = 0.000009f, kDefaultStep2 = 0.000036f, kDefaultLean = 0.16f;

}  // namespace

// Left and right both take part in the minimum and the maximum because a mirrored quad has them
// swapped.
void ScreenBox::Include(const SpriteQuad& quad) {
  minX = std::min({minX, quad.left, quad.right});
  maxX = std::max({maxX, quad.left, quad.right});
  minY = std::min({minY, quad.top, quad.bottom});
  maxY = std::max({maxY, quad.top, quad.bottom});
}

// ---------------------------------------------------------------------------
// Animation

float CRenderObject::ReplayFactor() const {
  // 0 stands for no replay scaling. Callers apply the factor when it is above 0.
  return context_.actors && context_.actors->mode ? context_.actors->mode->ReplaySpeedFactor() : 0.0f;
}

// Starts an action from motion 0 and cancels a running single or sequence play, so a scripted play
// has to be set up after this call. motionStartTime is not touched here, yet UpdateMotion counts
// from it, so the caller sets the start time itself.
void CRenderObject::SetAction(int action, int, int type) {
  float delay = 0.0f;
  if (context_.actors && context_.actors->motionTables)
    delay = context_.actors->motionTables->GetFrameDelay(FileNameOf(GetActName()), action);
  // The motion table's delay wins over the one in the act. Written as a negated test, this also
  // sends a NaN to the act's value. If neither source gives a positive delay, the previous
  // motionDelay stays.
  if (!(delay > 0.0f) && actRes_ && action >= 0) delay = actRes_->GetDelay(static_cast<uint32_t>(action));
  const float replay = ReplayFactor();
  if (replay > 0.0f) delay *= replay;
  if (delay > 0.0f) motionDelay = delay;
  // UpdateMotion divides by motionDelay, so a value under 1 is replaced here. nextDelayFactor is
  // applied afterwards and may still bring it below 1: 1 with a factor of 0.5 gives 0.5 when there
  // is no replay.
  if (motionDelay < 1.0f) motionDelay = replay > 0.0f ? replay : 1.0f;
  float d = nextDelayFactor * motionDelay;
  if (replay > 0.0f) d *= replay;
  if (d > 0.0f) motionDelay = d;
  baseAction = curAction = action;
  curMotion = 0;
  motionType = type;
  motionFinished = 0;
  // With a limit of 1 a motion of type 1 finishes after one pass. A caller that wants more passes
  // raises it after this call.
  loopLimit = 1.0f;
  // The factor serves one action and is then back to neutral, so it must be set before the
  // SetAction it is meant for.
  nextDelayFactor = 1.0f;
  play.singleActive = 0;
  play.sequenceActive = 0;
}

// A delay that is not positive is ignored, which keeps the divisor in UpdateMotion above zero.
void CRenderObject::SetMotionDelay(float delay) {
  const float replay = ReplayFactor();
  if (replay > 0.0f) delay *= replay;
  if (delay > 0.0f) motionDelay = delay;
}

// Starts from the act's own delay and not from the current motionDelay, so repeated calls do not
// pile up: a delay of 4 scaled twice by 0.5 is 2 both times, without replay.
void CRenderObject::ScaleMotionDelay(float factor) {
  if (!actRes_ || baseAction < 0) return;
  SetMotionDelay(actRes_->GetDelay(static_cast<uint32_t>(baseAction)) * factor);
}

// Stores an absolute tick. RunSinglePlay and RunSequencePlay compare it with the clock when
// play.timed is set, and read an endTime of 0 as "no hold after the last step".
void CRenderObject::SetPlayEndTime(uint32_t ms) { play.endTime = platform::GetTickMs() + ms; }

// Picks the action and motion to show now. The direction is added to baseAction on each call, so a
// turn changes the picture without restarting the motion: base 8 and direction 3 show action 11. A
// sequence play goes before a single play, and both go before the clock-driven motion.
void CRenderObject::UpdateMotion() {
  curAction = baseAction + GetDirection(angle);
  // Elapsed time in units of 24 ms, the unit in which motionDelay is counted.
  const float t = static_cast<float>(platform::GetTickMs() - motionStartTime) / 24.0f;
  if (!actRes_) return;
  if (play.sequenceActive) {
    RunSequencePlay();
    return;
  }
  if (play.singleActive) {
    RunSinglePlay();
    return;
  }
  // At least 1, so that an action without motions does not cause a division by zero in the modulo
  // below.
  const int count = std::max(1, MotionCount(curAction));
  // A finished or held motion keeps its index, but the action now shown for the current direction
  // may have fewer motions, so the index is cut to the last one.
  if (motionFinished || holdMotion) {
    curMotion = std::min(curMotion, count - 1);
    return;
  }
  // Type 0 loops. After 480 ms t is 20; with a delay of 4 that is step 5, which in an action of 4
  // motions shows motion 1.
  if (motionType == 0) {
    curMotion = static_cast<int>(t / motionDelay) % count;
  } else if (motionType == 1) {
    // The motion table may set another length than the act has; without an entry of at least 1 the
    // act's count is used.
    int n = 0;
    if (context_.actors && context_.actors->motionTables)
      n = context_.actors->motionTables->GetMotionCount(FileNameOf(GetActName()), curAction);
    if (n < 1) n = count;
    const float f = t / motionDelay;
    curMotion = static_cast<int>(f) % n;
    // After the first pass the last motion is held, and the finish waits for loopLimit passes.
    // With n = 5 and a limit of 2, motion 4 stays from step 5 on and motionFinished is set at step
    // 10.
    if (f / static_cast<float>(n) >= 1.0f) {
      curMotion = n - 1;
      if (f / static_cast<float>(n) >= loopLimit) motionFinished = 1;
    }
  }
}

// Shows the current step first and advances afterwards, so an advance made here is seen on the
// next call. Steps are counted in calls; the end alone is measured in milliseconds.
void CRenderObject::RunSinglePlay() {
  const uint32_t now = platform::GetTickMs();
  auto show = [this](int action, int motion) {
    baseAction = action;
    curAction = baseAction + GetDirection(angle);
    curMotion = motion;
  };
  if (play.done) {
    show(play.finalAction, play.finalMotion);
    // Without an end time the final pose is handed back at once to the clock-driven motion of type
    // 1. With one, the pose stays until that time passes.
    if (play.endTime == 0) {
      play.singleActive = 0;
      motionType = 1;
    }
  } else {
    show(play.action, play.motion);
  }
  // An untimed play does not advance: it holds play.motion until the play is replaced or
  // cancelled, for example by SetAction.
  if (!play.timed) return;
  if (now >= play.endTime) {
    play.singleActive = 0;
    play.endTime = 0;
    motionType = 1;
    // Setting motionFinished makes UpdateMotion keep the motion shown last instead of working out
    // a new one from the clock.
    motionFinished = 1;
    return;
  }
  // A hold of 0 counts as 1, which also avoids a modulo by zero. With a hold of 3 the motion
  // advances when the counter is 0, 3, 6 and so on.
  const uint32_t hold = play.holdCount ? play.holdCount : 1;
  if (!play.done && play.counter % hold == 0) {
    // In a repeating play whose finalAction is 0, finalMotion is not a pose but a mark that the
    // next step goes backwards. With index 2 and lastIndex 4 the motions run 2, 3, 4, 3, 2, 3, 4,
    // 3, 2.
    if (play.repeat && play.finalAction == 0 && play.finalMotion != 0) {
      --play.motion;
      play.finalMotion = 0;
    } else {
      ++play.motion;
    }
    if (play.motion > play.lastIndex) {
      // With a finalAction other than 0 a repeat jumps straight back to the start: 2, 3, 4, 2, 3,
      // 4.
      if (play.repeat && play.finalAction != 0) {
        play.motion = play.index;
      } else if (play.repeat) {
        play.motion = static_cast<uint8_t>(play.index + 1);
        play.finalMotion = 1;
      } else {
        // The play stops on its last motion; from the next call on, done makes it show finalAction
        // and finalMotion.
        play.motion = play.lastIndex;
        play.done = 1;
      }
    }
  }
  ++play.counter;
}

// Like RunSinglePlay, but each step names its own action and motion. It too shows first and
// advances afterwards.
void CRenderObject::RunSequencePlay() {
  const uint32_t now = platform::GetTickMs();
  // Slot 4 is the closing pose, shown once the play is done whatever lastIndex is. The index is
  // capped at 4 to stay within the step arrays.
  const int step = play.done ? 4 : std::min<int>(play.index, 4);
  baseAction = play.stepActions[step];
  curAction = baseAction + GetDirection(angle);
  curMotion = play.stepMotions[step];
  if (play.done && play.endTime == 0) {
    play.sequenceActive = 0;
    motionType = 1;
  }
  if (!play.timed) return;
  if (now >= play.endTime) {
    play.sequenceActive = 0;
    play.endTime = 0;
    motionType = 1;
    motionFinished = 1;
    return;
  }
  const uint32_t hold = play.holdCount ? play.holdCount : 1;
  if (!play.done && play.counter % hold == 0) {
    ++play.index;
    // With lastIndex 3 the slots run 0, 1, 2, 3. A repeating play then returns to 0; another one
    // is marked done and moves to slot 4.
    if (play.index > play.lastIndex) {
      if (play.repeat) {
        play.index = 0;
      } else {
        play.index = play.lastIndex;
        play.done = 1;
      }
    }
  }
  ++play.counter;
}

// Plays the sounds of the motions passed since the last call, not just of the one now shown, so a
// slow frame that skips motions does not lose their sounds. soundAction is compared with
// baseAction, so a mere turn does not count as a new action.
void CRenderObject::PlayFrameSounds() {
  if (curMotion == soundMotion && baseAction == soundAction) return;
  // A new action counts from motion 0, so on reaching motion 2 it visits 1 and 2.
  int last = baseAction != soundAction ? 0 : soundMotion;
  const CActRes* act = actRes_;
  if (act && curAction >= 0) {
    const int count = act->GetMotionCount(static_cast<uint32_t>(curAction));
    auto visit = [&](int motion) {
      const ActMotion& m = act->GetMotion(static_cast<uint32_t>(curAction), static_cast<uint32_t>(motion));
      if (m.eventId == -1) return;
      const char* text = act->GetEventName(static_cast<uint32_t>(m.eventId));
      // Event names without ".wav" serve other ends and are passed over.
      if (!std::strstr(text, ".wav")) return;
      ActorSounds* sounds = context_.actors ? context_.actors->sounds : nullptr;
      if (!sounds) return;
      // The offset is taken from the player and kept level, so height does not count. Without a
      // player it stays zero.
      C3dVector offset{};
      if (context_.world && context_.world->player) {
        offset = {pos.x - context_.world->player->pos.x, 0.0f, pos.z - context_.world->player->pos.z};
      }
      sounds->PlayWave(text, offset, 250.0f, 40.0f, 1.0f);
    };
    // Moving forward from 1 to 4 visits 2, 3 and 4. A smaller index means the motion has wrapped:
    // from 5 to 1 in an action of 7 motions visits 6, 0 and 1.
    if (curMotion >= last) {
      for (int k = last + 1; k <= curMotion; ++k) visit(k);
    } else {
      for (int k = last + 1; k < count; ++k) visit(k);
      for (int k = 0; k <= curMotion; ++k) visit(k);
    }
  }
  // Recorded even when there is no act or no sound was played, so the same motion is not looked at
  // again on the next call.
  soundMotion = curMotion;
  soundAction = baseAction;
}

// ---------------------------------------------------------------------------
// Size factors and helpers

float CRenderObject::ApplySizeScale(float value) const {
  // The factor follows half a sine wave: 1.0 at phase 0, 0.5 at phase 45, and 0.5 from then on.
  if (renderFlags & 0x10) {
    const int c = shrinkPhase;
    value *= c <= 45 ? (SinDeg(90 + 4 * c) + 1.0f) * 0.25f + 0.5f : 0.5f;
  }
  return value;
}

float CRenderObject::ApplySizeFactors(float value) const {
  value = ApplySizeScale(value);
  // The counterpart that enlarges: 1.0 at phase 0, rising to 1.5 at phase 45 and staying there.
  // With both flags set the factors multiply, so the end size is 0.75.
  if (renderFlags & 0x400) {
    const int c = growPhase;
    value *= c < 45 ? 1.5f - (SinDeg(90 + 4 * c) + 1.0f) * 0.25f : 1.5f;
  }
  return value;
}

float CRenderObject::PassUnit() const {
  // Turns margins of the special passes into pixels so that they keep pace with the camera: a
  // distance of 200 gives 2 pixels per unit, 800 gives 0.5. A distance of 0 falls back to 1
  // instead of dividing by it.
  const float distance =
      context_.actors && context_.actors->mode ? context_.actors->mode->CameraDistance() : (context_.view ? context_.view->distance : 0.0f);
  return distance != 0.0f ? 400.0f / distance : 1.0f;
}

void CRenderObject::SetScreenPos(float x, float y) {
  screenX = ScreenPixel(x);
  screenY = ScreenPixel(y);
}

// This form keeps the foot point and drops the box.
void CRenderObject::AddPickBox(const ScreenBox&, float x, float y) { SetScreenPos(x, y); }

// Updates the screen position without drawing. Without a renderer the old position stays; a point
// that cannot be projected is moved off the screen.
void CRenderObject::ProjectAndSetScreenPos(const C3dMatrix& view) {
  CRenderer* renderer = RendererOf(context_);
  if (!renderer) return;
  float sx = 0, sy = 0, r = 0;
  if (!renderer->ProjectPoint(pos, view, &sx, &sy, &r)) return LeaveTheScreen();
  SetScreenPos(sx, sy);
}

// Puts the position far outside the picture and the scale at 0, so that a place from an earlier
// frame is not taken for the current one.
void CRenderObject::LeaveTheScreen() {
  const float far = -static_cast<float>(kScreenPixelLimit);
  SetScreenPos(far, far);
  screenScale = 0.0f;
}

// ---------------------------------------------------------------------------
// Drawing

void CRenderObject::Render(const C3dMatrix& view) {
  if (!isVisible) return;
  // The shadow is submitted before the body. RenderSprite then gets a costume switch of 0, which
  // draws the object's own act and sprite.
  DrawGroundShadow(view, zoom);
  RenderSprite(view, 0, 0.0f);
}

void CRenderObject::RenderSprite(const C3dMatrix& view, int costumeSwitch, float extraZoom) {
  const CActRes* act = actRes_;
  const CSprRes* spr = sprRes_;
  ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  // The replacement needs both the client's flag and the caller's switch. The class follows the
  // day: day 14 gives 14 % 3 = 2 and so 1272. actRes_ is left alone, so curAction and curMotion,
  // chosen from the object's own act, index the replacement.
  if (client && client->CostumeFlag() == 1 && costumeSwitch == 1 && context_.resources) {
    const int day = client->DayOfMonth();
    static constexpr int32_t kCostumeClasses[3] = {1312, 1389, 1272};
    const std::string job = client->JobName(kCostumeClasses[day % 3]);
    char name[300];
    std::snprintf(name, sizeof name, "몬스터\\%s.act", job.c_str());
    act = context_.resources->GetAs<CActRes>(name);
    std::snprintf(name, sizeof name, "몬스터\\%s.spr", job.c_str());
    spr = context_.resources->GetAs<CSprRes>(name);
  }
  DrawMotion(view, act, spr, extraZoom);
}

void CRenderObject::DrawMotion(const C3dMatrix& view, const CActRes* act, const CSprRes* spr, float extraZoom) {
  CRenderer* renderer = RendererOf(context_);
  // A resource that failed to load, including a replacement from RenderSprite, ends the drawing
  // here and leaves the screen position as it was.
  if (!renderer || !act || !spr || curAction < 0 || curMotion < 0) return;
  const ActMotion& motion = act->GetMotion(static_cast<uint32_t>(curAction), static_cast<uint32_t>(curMotion));
  const C3dVector viewPos = view.TransformPoint(pos);
  float sx = 0, sy = 0, r = 0;
  if (!renderer->ProjectPoint(pos, view, &sx, &sy, &r)) return LeaveTheScreen();
  const float p = renderer->GetPerspectiveScale(r);
  // The extra sizes are summed, and a sum of 0 means natural size. Any other sum is the whole
  // factor, not an addition to 1: 1.5 draws at one and a half times, 0.5 at half.
  float x = extraZoom;
  if (context_.actors && context_.actors->effects) x += context_.actors->effects->EffectSize(static_cast<uint32_t>(gid), 2374);
  if (const CChampionMonsterMgr* champions = context_.actors && context_.actors->scripts
                                                 ? context_.actors->scripts->ChampionTable()
                                                 : nullptr)
    if (champions->IsListed(classId)) x += champions->GetSize(classId);
  float s = x == 0.0f ? p : x * p;
  // A size from an effect or a table that is no finite number draws nothing.
  if (!std::isfinite(s)) return LeaveTheScreen();
  // Stored before ApplySizeFactors, so the shrink and grow phases change the drawn size but not
  // screenScale, nor the shift worked out from it below. BuildSpriteQuads reads screenScale for
  // its depths, so it must be set before the clips are built.
  screenScale = s / 1.34f;
  const float h = static_cast<float>(offsetX) * zoom * renderer->GetXScale() * screenScale;
  s = ApplySizeFactors(s);
  // The box starts inside out, with the screen size as its minimum and 0 as its maximum, so that
  // the first visible quad sets its edges.
  ScreenBox box(static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height()), 0.0f, 0.0f, r);
  const uint32_t* palette = spr->GetPalette();
  // A named palette replaces the sprite's own. If it cannot be found the palette is null: the
  // clips are then not drawn, but they still count for the pick box and the position below.
  if (usePaletteName && context_.resources) {
    const CPaletteRes* named = context_.resources->GetAs<CPaletteRes>(paletteName.c_str());
    palette = named ? named->GetColours() : nullptr;
  }
  const bool special = context_.actors && context_.actors->client && context_.actors->client->SpecialDisplayMode();
  bool drawn = false;
  int layer = 0;
  for (const ActClip& clip : motion.clips) {
    // Skipped clips count too, so a clip's depth follows its place in the motion and not the
    // number of clips drawn before it.
    const int thisLayer = layer++;
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    ClipBuild in;
    in.layer = in.depthLayer = thisLayer;
    in.scale = s;
    in.clip = &clip;
    in.footX = sx;
    in.footY = sy;
    in.viewPos = viewPos;
    in.shift = h;
    in.image = image;
    SpriteQuad quad;
    ScreenRect rect;
    uint32_t colour = 0;
    if (!BuildSpriteQuads(in, quad, rect, colour)) continue;
    drawn = true;
    if (isPickable) box.Include(quad);
    if (!palette) continue;
    // Reset for each clip, because RenderPostPasses may change it.
    int blend = 257;
    // Goes before the main quad: it submits the copies around the sprite and may change the quad's
    // edges, colour and rotation. The main quad and the flash overlays then use the changed quad.
    RenderPostPasses(quad, clip, rect, 0.0f, palette, blend, colour);
    // Done after the post passes, so their copies keep the unlowered depth.
    if (classId == 565) {
      quad.bottomDepth -= 0.0000003f;
      quad.topDepth -= 0.0000003f;
    }
    if (special) {
      RenderSprQuadFlipped(quad, palette, blend, sx, sy, 0.0f);
    } else {
      RenderSprQuad(quad, palette, blend, 0.0f, 0.0f, 0.0f);
    }
    RenderFlashOverlays(quad, palette);
  }
  // With no visible clip there is no box to hand on, but the foot point is still kept so that the
  // position follows the object.
  if (drawn) {
    AddPickBox(box, sx, sy);
  } else {
    SetScreenPos(sx, sy);
  }
  drawnFlag = 1;
}

bool CRenderObject::BuildSpriteQuads(const ClipBuild& in, SpriteQuad& quad, ScreenRect& rect, uint32_t& colour) {
  CRenderer* renderer = RendererOf(context_);
  if (!renderer || !in.clip || !in.image) return false;
  const ActClip& clip = *in.clip;
  const SprImage& image = *in.image;
  // A halved image stores half its size: a width of 32 with halvedWidth 1 covers 64.
  const float fullW = static_cast<float>((image.halvedWidth + 1) * image.width);
  const float fullH = static_cast<float>((image.halvedHeight + 1) * image.height);
  const float ky = clip.zoomY * in.scale * zoom;
  // Clip offsets are measured from the foot point and scaled with the sprite. With y = -50, height
  // 60, ky = 2, dy = 0 and the foot at 300, top is 200 and bottom 321, the last pixel included.
  float top = (static_cast<float>(clip.y) + in.dy) * ky + in.footY;
  float bottom = (static_cast<float>(clip.y) + in.dy + fullH) * ky + in.footY + 1.0f;
  const float kx = clip.zoomX * in.scale * zoom;
  float left, right;
  // Mirroring swaps the edges instead of the texture coordinates. With x = -10, width 20, scale 1
  // and the foot at 100, left is 110 and right 91, so code that needs the extent must take the
  // minimum and maximum.
  if (clip.flags & 1) {
    left = (static_cast<float>(clip.x) + fullW + in.dx) * kx + in.footX;
    right = (static_cast<float>(clip.x) + in.dx) * kx + in.footX + 1.0f;
  } else {
    left = (static_cast<float>(clip.x) + in.dx) * kx + in.footX;
    right = (static_cast<float>(clip.x) + in.dx + fullW) * kx + in.footX + 1.0f;
  }
  const float w = static_cast<float>(renderer->Width()), hgt = static_cast<float>(renderer->Height());
  if (top >= hgt || bottom <= 0.0f || std::min(left, right) >= w || std::max(left, right) <= 0.0f) return false;
  // A size or a place the server's values made infinite or not a number
  // (a point on the camera's plane times a zero scale) passes the tests above
  // and would be drawn from nowhere: it is not drawn.
  if (!std::isfinite(top) || !std::isfinite(bottom) || !std::isfinite(left) || !std::isfinite(right)) return false;
  const int e = effectPhase;
  // Lifts the sprite without changing its height: up to 30 percent of it at phase 18, held to 20,
  // then 20 and 10 percent, and back down at 23. A sprite 100 pixels high rises by 30.
  if (renderFlags & 0x80) {
    float f = 0.0f;
    if (e <= 18) f = SinDeg(5 * e) * 0.3f;
    else if (e <= 20) f = 0.3f;
    else if (e <= 23) f = static_cast<float>(23 - e) * 0.1f;
    const float lift = (bottom - top) * f;
    top -= lift;
    bottom -= lift;
  }
  // Lowers the top edge while the bottom stays, so the sprite is pressed towards its foot. The
  // remaining height falls from 100 to 40 percent over phases 0 to 3, flickers at random between
  // 35 and 40 percent up to 33, and is full afterwards.
  if (renderFlags & 0x20) {
    float f;
    if (e <= 3) f = static_cast<float>(100 - 20 * e) / 100.0f;
    else if (e > 33) f = 1.0f;
    else f = 0.40f - static_cast<float>(platform::Rand() % 6) * 0.01f;
    top += (bottom - top) * (1.0f - f);
  }
  float s1 = kDefaultStep1, s2 = kDefaultStep2, k1 = kDefaultLean, k2 = kDefaultLean;
  if (context_.view) {
    s1 = context_.view->spriteDepthBias;
    s2 = context_.view->spriteDepthOffset;
    k1 = context_.view->spriteDepthSlope;
    k2 = context_.view->spriteDepthSlopeInv;
  }
  const float z = in.viewPos.z;
  const float g = screenScale * s2;
  // A flat object gets one depth whatever its place in the world. Layers and depthBias alone order
  // it; with no bias, layer 20 lies at 0.1.
  if (isFlat) {
    quad.bottomDepth = quad.topDepth = 0.1f + static_cast<float>(in.depthLayer - 20 + depthBias) * s1;
  } else {
    const float n = static_cast<float>(depthBias + in.depthLayer + 3);
    // Distances from the foot, negative above it. They tilt the sprite in depth so that its top
    // and bottom differ.
    const float b = bottom - in.footY, t = top - in.footY;
    // The two forms lean opposite ways. With z = 200, a top 100 pixels above the foot and a lean
    // of 0.16, this one gives 1/216 and the other 1/184, before the layer term.
    if (perspectiveDepth) {
      quad.bottomDepth = 1.0f / (z - b * k2) + n * s1 + g;
      quad.topDepth = 1.0f / (z - t * k2) + n * s1 + g;
    } else {
      const float k = in.depthMode ? 0.06f : k1;
      quad.bottomDepth = 1.0f / (b * k + z) + n * s1 + g;
      quad.topDepth = 1.0f / (t * k + z) + n * s1 + g;
    }
  }
  quad.top = top;
  quad.bottom = bottom;
  quad.left = left + in.shift;
  quad.right = right + in.shift;
  quad.rotation = clip.angle + extraRotation;
  quad.image = in.image;
  // The whole-pixel edges from which Grown and RenderJitter start.
  rect = {ScreenPixel(left), ScreenPixel(top), ScreenPixel(right), ScreenPixel(bottom)};
  float lr = 1.0f, lg = 1.0f, lb = 1.0f;
  CWorld* world = context_.world;
  // Ground light scales red, green and blue but not alpha. Without it the factors stay 1.
  if (useGroundLight == 1 && world && world->ground && world->ground->HasHalfCellLight()) {
    const CellPos cell = CellSpace(world->attr).WorldToCell(pos.x, pos.z);
    world->ground->GetHalfCellLight(cell.x, cell.y, lr, lg, lb);
  }
  // A forced colour replaces tint, ground light and alpha together. The value 0xFFFF0000 counts as
  // none, so opaque red cannot be forced this way.
  if (useForcedColor && forcedColor != 0xFFFF0000u) {
    colour = forcedColor;
  } else {
    // Clip and object alpha multiply: 200 with 128 gives 100.
    const uint32_t a = static_cast<uint32_t>(clip.colour[3]) * colorA / 255;
    const uint32_t red = static_cast<uint32_t>(static_cast<float>(colorR) * lr * clip.colour[0] / 255.0f);
    const uint32_t green = static_cast<uint32_t>(static_cast<float>(colorG) * lg * clip.colour[1] / 255.0f);
    const uint32_t blue = static_cast<uint32_t>(static_cast<float>(colorB) * lb * clip.colour[2] / 255.0f);
    // Light factors above 1 can push a channel past 255, which Argb would carry into the next one,
    // so they are capped here.
    colour = Argb(std::min(a, 255u), std::min(red, 255u), std::min(green, 255u), std::min(blue, 255u));
  }
  quad.colour = colour;
  // Spinning replaces the clip's angle and extraRotation instead of adding to them.
  if (renderFlags & 0x40) quad.rotation = SpinAngle();
  return true;
}

void CRenderObject::RenderSprQuad(const SpriteQuad& quad, const uint32_t* palette, int blend, float dx, float dy,
                                  float depthNudge) {
  CRenderer* renderer = RendererOf(context_);
  if (!renderer || !quad.image) return;
  CTexture* texture = nullptr;
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
  // An image with its own texture ignores the palette for its pixels. The texture may be larger
  // than the picture, so the coordinates stop at the picture's edge: 48 of 64 gives 0.75.
  if (quad.image->texture) {
    texture = TextureOfResTexture(quad.image->texture.get());
    if (texture) {
      u1 = texture->textureWidth ? static_cast<float>(texture->imageWidth) / static_cast<float>(texture->textureWidth) : 1.0f;
      v1 = texture->textureHeight ? static_cast<float>(texture->imageHeight) / static_cast<float>(texture->textureHeight) : 1.0f;
    }
  } else if (palette) {
    AtlasCell cell;
    TextureAtlas& atlas = renderer->Atlas();
    // The atlas is searched by image and palette together, so one image under two palettes takes
    // two cells. It is inserted on the first miss.
    texture = atlas.Find(quad.image, palette, &cell);
    if (!texture) texture = atlas.Insert(quad.image, palette, &cell);
    u0 = cell.uMin, v0 = cell.vMin, u1 = cell.uMax, v1 = cell.vMax;
  }
  if (palette && palette[0] == 55163u) u1 -= 0.002f;
  const float f = depthNudge * 0.000001f, g = depthNudge * 0.0002f;
  const float zTop = ProjectDepth(quad.topDepth + f), rTop = quad.topDepth + g;
  const float zBottom = ProjectDepth(quad.bottomDepth + f), rBottom = quad.bottomDepth + g;
  float px[4], py[4];
  if (quad.rotation == 0) {
    const float xs[4] = {quad.left, quad.right, quad.left, quad.right};
    const float ys[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
    for (int i = 0; i < 4; ++i) {
      px[i] = xs[i] + dx + 0.5f;
      py[i] = ys[i] + dy + 0.5f;
    }
  } else {
    // Half the width is negative for a mirrored quad, left 110 and right 90 giving -10, so the
    // mirroring survives the turn.
    TurnedSpriteCorners((quad.left + quad.right) / 2.0f + dx, (quad.top + quad.bottom) / 2.0f + dy,
                        (quad.right - quad.left) / 2.0f, (quad.bottom - quad.top) / 2.0f, quad.rotation, px, py);
  }
  RenderPrimQuad* prim = renderer->NewQuad();
  SetUpSpriteQuad(*prim, texture, blend);
  // On a two-pass map the sprites go to the list drawn after both passes.
  prim->listFlag = renderer->TwoPass() == 1 ? 0 : 1;
  const float uv[4] = {u0, v0, u1, v1};
  SetSpriteVertices(*prim, px, py, {zTop, rTop}, {zBottom, rBottom}, quad.colour, uv);
  // The draw list flags go to AddPrim with the blend, while SetUpSpriteQuad above gets the blend
  // alone.
  renderer->AddPrim(prim, blend | static_cast<int32_t>(drawListFlags));
}

void CRenderObject::RenderSprQuadFlipped(SpriteQuad quad, const uint32_t* palette, int blend, float px, float py,
                                         float depthNudge) {
  // The quad is a copy, so the caller's stays upright for later passes.
  quad.rotation = 180;
  // The offset carries the centre to the other side of the point: with py = 300, a quad from 200
  // to 320 has its centre moved from 260 to 340.
  RenderSprQuad(quad, palette, blend, 2.0f * px - quad.left - quad.right, 2.0f * py - quad.top - quad.bottom,
                depthNudge);
}

void CRenderObject::RenderPulse(const SpriteQuad& quad, const ScreenRect& rect, const ActClip& clip,
                                const uint32_t* palette, uint32_t colour, float unit) {
  // The phase advances once per call, that is per clip drawn with the flag, so a sprite of three
  // clips pulses three times as fast as one of a single clip.
  if (++pulsePhase > 180) pulsePhase = 0;
  // The margin swells from 5 units at phase 0 to 6.5 at 90 and is back at 5 at 180, where the
  // phase wraps.
  const float m = unit * (SinDeg(pulsePhase) * 1.5f + 5.0f);
  SpriteQuad copy = Grown(quad, rect, m);
  copy.bottomDepth -= 0.00005f;
  copy.topDepth -= 0.00005f;
  copy.colour = colour;
  copy.rotation = clip.angle + extraRotation;
  RenderSprQuad(copy, palette, 5, 0.0f, 0.0f, 0.0f);
}

void CRenderObject::RenderBlinkOverlay(const SpriteQuad& quad, const uint32_t* palette, uint8_t r, uint8_t g,
                                       uint8_t b) {
  // Alpha climbs to 150 at phase 10, is 160 up to 20, then falls from 150 at 21 to 5 at 50. Later
  // phases draw nothing.
  const int k = blinkPhase;
  uint32_t alpha;
  if (k <= 10) alpha = static_cast<uint32_t>(15 * k);
  else if (k <= 20) alpha = 0xA0;
  else if (k <= 50) alpha = static_cast<uint32_t>(255 - 5 * k);
  else return;
  SpriteQuad copy = quad;
  copy.colour = Argb(alpha, r, g, b);
  // Submitted twice on purpose of strength: the same tint is laid over the sprite two times.
  RenderSprQuad(copy, palette, 5, 0.0f, 0.0f, 0.0f);
  RenderSprQuad(copy, palette, 5, 0.0f, 0.0f, 0.0f);
}

void CRenderObject::RenderFlashOverlays(const SpriteQuad& quad, const uint32_t* palette) {
  if (renderFlags & 0x100) {
    // White comes up to 250 at phase 5, is full from 6 to 8, then drops through 175, 95 and 15.
    // From phase 12 nothing is drawn.
    const int e = effectPhase;
    uint32_t alpha = 0;
    bool draw = true;
    if (e <= 5) alpha = static_cast<uint32_t>(std::max(0, 50 * e));
    else if (e <= 8) alpha = 255;
    else if (e == 9) alpha = 0xAF;
    else if (e == 10) alpha = 0x5F;
    else if (e == 11) alpha = 0x0F;
    else draw = false;
    if (draw) {
      SpriteQuad copy = quad;
      copy.colour = Argb(alpha, 255, 255, 255);
      RenderSprQuad(copy, palette, 5, 0.0f, 0.0f, 0.0f);
    }
  }
  if (renderFlags & 0x4000) RenderBlinkOverlay(quad, palette, 5, 5, 255);
  if (renderFlags & 0x40000) RenderBlinkOverlay(quad, palette, 255, 5, 5);
}

void CRenderObject::RenderPostPasses(SpriteQuad& quad, const ActClip& clip, const ScreenRect& rect, float dx,
                                     const uint32_t* palette, int& blend, uint32_t colour) {
  const float u = PassUnit();
  // The second test overrides the first, so flag 0x1 gives blend 5 for translucent sprites too.
  // This has to come before RenderTrail, which depends on the blend.
  if ((colour >> 24) < 255) blend = 1;
  if (renderFlags & 0x1) blend = 5;
  if (renderFlags & 0x8) RenderPulse(quad, rect, clip, palette, colour, u);
  const int e = effectPhase;
  if (renderFlags & 0x800) {
    for (int k = 1; k <= 10; ++k) {
      const float m = u * static_cast<float>(3 * k);
      // Inner copies are stronger than outer ones. At phase 100 the first has 45 and the tenth 0;
      // past 130 the fade begins, and at 131 the first has 104.
      int alpha = e > 130 ? 245 - 10 * k - e : e - 5 * k - 50;
      // Argb shifts its values unchecked, so a negative alpha must be cut to 0 first.
      alpha = std::clamp(alpha, 0, 200);
      SpriteQuad copy = Grown(quad, rect, m);
      copy.bottomDepth += 0.00001f + m * 0.000005f;
      copy.topDepth += 0.00001f + m * 0.000005f;
      copy.colour = Argb(static_cast<uint32_t>(alpha), 255, 255, 255);
      RenderSprQuad(copy, palette, 5, 0.0f, 0.0f, 0.0f);
    }
  }
  if (renderFlags & (0x2 | 0x80000)) {
    // With both flags set, 0x2 decides the colour.
    const uint32_t rgb = (renderFlags & 0x2) ? 0x3737FFu : 0x059B05u;
    for (int k = 1; k <= 2; ++k) {
      const float m = u * static_cast<float>(k);
      SpriteQuad copy = Grown(quad, rect, m);
      copy.bottomDepth += 0.00001f + m * 0.000005f;
      copy.topDepth += 0.00001f + m * 0.000005f;
      copy.colour = static_cast<uint32_t>(overlayAlpha) << 24 | rgb;
      RenderSprQuad(copy, palette, 5, 0.0f, 0.0f, 0.0f);
    }
  }
  if (renderFlags & 0x1000) RenderAfterImages(quad, rect, palette, u);
  if (renderFlags & 0x200) RenderTrail(quad, rect, palette, blend, u);
  if (renderFlags & 0x2000) RenderJitter(quad, rect, dx, u);
  if (renderFlags & 0x100000) {
    // Sums over 300 and below 32707 lose a full turn before the 60 degrees are added: 350 becomes
    // 50, 100 becomes 160. This replaces the rotation set by BuildSpriteQuads, spin included.
    const int sum = clip.angle + extraRotation;
    quad.rotation = (sum > 300 && sum < 32707 ? sum - 360 : sum) + 60;
  }
  // Comes last so that it wins over the colour RenderTrail leaves in the quad.
  if (renderFlags & 0x2) quad.colour = 0x643737FFu;
}

void CRenderObject::RenderAfterImages(const SpriteQuad& quad, const ScreenRect& rect, const uint32_t* palette,
                                      float unit) {
  // The copies move apart by 5 percent of the sprite's height per phase: at phase 10, a height of
  // 100 and unit 1 they are 50 pixels out with alpha 100. From phase 30 on the alpha is 0.
  const float c = 0.05f * static_cast<float>(rect.bottom - rect.top);
  const float f = unit * (static_cast<float>(effectPhase) * c);
  const uint32_t alpha = static_cast<uint32_t>(std::max(0, 150 - 5 * effectPhase));
  const float shifts[4][2] = {{f, 0}, {-f, 0}, {0, f}, {0, -f}};
  for (const auto& shift : shifts) {
    SpriteQuad copy = Grown(quad, rect, 0.0f);
    copy.left += shift[0];
    copy.right += shift[0];
    copy.top += shift[1];
    copy.bottom += shift[1];
    copy.bottomDepth += 0.1f;
    copy.topDepth += 0.1f;
    copy.colour = Argb(alpha, 255, 255, 255);
    RenderSprQuad(copy, palette, 513, 0.0f, 0.0f, 0.0f);
  }
}

void CRenderObject::RenderTrail(SpriteQuad& quad, const ScreenRect& rect, const uint32_t* palette, int blend,
                                float unit) {
  // Advances per call, so per clip. 200 phases of 0.1 make 20 units, the full range of the rings,
  // so the wrap to 0 does not show as a jump.
  if (++trailPhase > 200) trailPhase = 0;
  for (int o = 5; o <= 20; o += 5) {
    // Four rings, 5 units apart, move outwards and start again at the sprite after 20. At phase
    // 100 their margins are 15, 0, 5 and 10. Alpha falls from 100 at the sprite to 0 at 20.
    float g = static_cast<float>(trailPhase) * 0.1f + static_cast<float>(o);
    if (g >= 20.0f) g -= 20.0f;
    const float m = unit * g;
    SpriteQuad copy = Grown(quad, rect, m);
    copy.bottomDepth -= m * 0.000005f + 0.00001f;
    copy.topDepth -= m * 0.000005f + 0.00001f;
    copy.colour = Argb(static_cast<uint32_t>(std::max(0, static_cast<int>(100.0f - 5.0f * g))), 255, 255, 255);
    if (blend != 5) RenderSprQuad(copy, palette, blend, 0.0f, 0.0f, 0.0f);
  }
  // Set even when blend 5 left out the copies: the main quad becomes white with alpha 150.
  quad.colour = 0x96FFFFFFu;
}

void CRenderObject::RenderJitter(SpriteQuad& quad, const ScreenRect& rect, float dx, float unit, int spread) {
  // Gives whole steps from -spread to spread; a spread of 2 takes Rand() % 5 - 2. Each edge draws
  // its own number, so the sprite is stretched as well as shifted.
  auto jitter = [unit, spread]() { return unit * static_cast<float>((platform::Rand() % (2 * spread + 1)) - spread); };
  quad.left = static_cast<float>(rect.left) + dx + jitter();
  quad.right = static_cast<float>(rect.right) + dx + jitter();
  quad.top = static_cast<float>(rect.top) + jitter();
  quad.bottom = static_cast<float>(rect.bottom) + jitter();
}

void CRenderObject::DrawGroundShadow(const C3dMatrix& view, float zoomValue) {
  if (classId == 565 || drawShadow == 0 || shadowZoom == 0.0f || zoomValue == 0.0f) return;
  CRenderer* renderer = RendererOf(context_);
  if (!renderer || !context_.resources) return;
  const CActRes* act = context_.resources->GetAs<CActRes>("shadow.act");
  const CSprRes* spr = context_.resources->GetAs<CSprRes>("shadow.spr");
  if (!act || !spr) return;
  // The shadow is a still picture: the first clip of the first motion.
  const ActMotion& motion = act->GetMotion(0, 0);
  if (motion.clips.empty()) return;
  const ActClip& clip = motion.clips[0];
  if (clip.spriteIndex == -1) return;
  const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
  if (!image) return;
  // The height comes from the ground under the object, so the shadow stays down when the object is
  // raised. Without attribute data the object's own height is used.
  const float gh = context_.world && context_.world->attr ? context_.world->attr->GetHeight(pos.x, pos.z) : pos.y;
  const C3dVector ground{pos.x, gh, pos.z};
  float sx = 0, sy = 0, r = 0;
  // A shadow that cannot be projected is left out without touching the screen position, which
  // belongs to the body's drawing.
  if (!renderer->ProjectPoint(ground, view, &sx, &sy, &r)) return;
  const float zView = view.TransformPoint(ground).z;
  const float p = renderer->GetPerspectiveScale(r);
  // Passing 1 yields the bare shrink and grow factor, so the shadow changes size along with the
  // body.
  const float n = ApplySizeFactors(1.0f) * zoomValue * shadowZoom;
  const float fullW = static_cast<float>((image->halvedWidth + 1) * image->width);
  const float fullH = static_cast<float>((image->halvedHeight + 1) * image->height);
  SpriteQuad quad;
  quad.left = static_cast<float>(clip.x) * p * clip.zoomX * n + sx;
  quad.top = static_cast<float>(clip.y) * p * clip.zoomY * n + sy;
  quad.right = (static_cast<float>(clip.x) + fullW) * p * clip.zoomX * n + sx + 1.0f;
  quad.bottom = (static_cast<float>(clip.y) + fullH) * p * clip.zoomY * n + sy + 1.0f;
  const float w = static_cast<float>(renderer->Width()), hgt = static_cast<float>(renderer->Height());
  if (quad.top >= hgt || quad.bottom <= 0.0f || std::min(quad.left, quad.right) >= w ||
      std::max(quad.left, quad.right) <= 0.0f)
    return;
  quad.left += static_cast<float>(offsetX);
  quad.right += static_cast<float>(offsetX);
  quad.colour = Argb(clip.colour[3], clip.colour[0], clip.colour[1], clip.colour[2]);
  const float k2 = context_.view ? context_.view->spriteDepthSlopeInv : kDefaultLean;
  // The same lean as the perspectiveDepth form in BuildSpriteQuads, measured from the shadow's own
  // ground point.
  quad.bottomDepth = 1.0f / (zView - (quad.bottom - sy) * k2) + 0.00001f;
  quad.topDepth = 1.0f / (zView - (quad.top - sy) * k2) + 0.00001f;
  quad.rotation = clip.angle;
  quad.image = image;
  const bool special = context_.actors && context_.actors->client && context_.actors->client->SpecialDisplayMode();
  if (special) {
    // Turned about the ground point, as the body is turned about its foot, so the two stay
    // together.
    RenderSprQuadFlipped(quad, spr->GetPalette(), 257, sx, sy, 0.0f);
  } else {
    RenderSprQuad(quad, spr->GetPalette(), 257, 0.0f, 0.0f, 0.0f);
  }
}
