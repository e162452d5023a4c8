// Sprite particles: primitives that show the current motion of an act and
// sprite pair at every part record of their trail (sparks, coins, leaves,
// petals, bats, angels). They share the drawing and differ in how they move.
#include <cmath>
#include <cstdio>

#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace prim_kinds {

namespace {

// Without an owner the last anchor stands in.
C3dVector OwnerPos(const CEffectPrim& p) { return p.Owner() ? p.Owner()->pos : p.anchor; }

void PlayWaveAt(CEffectPrim& p, const char* wave, float x, float z) {
  EffectContext* fx = p.Effects();
  if (!fx || !fx->audio) return;
  // The sound is placed relative to the player, or to the world origin when there is no owner
  // table to ask.
  const C3dVector player = fx->owners ? fx->owners->PlayerPosition() : C3dVector();
  fx->audio->PlayWave(wave, x - player.x, 0.0f, z - player.z);
}

// Flag 0x20: the sprite turns with the camera.
void FaceCamera(CEffectPrim& p) {
  if (p.flags & 0x20) p.spin = p.angle - CameraHeading(p);
}

// The sprite particle motion of kinds 5 and 21.
bool SpriteParticle(CEffectPrim& p, bool fixed) {
  if (!fixed) p.anchor = OwnerPos(p) + p.posAdjust;
  // The new velocity lasts only with flag 0x400; the other way of moving overwrites it from the
  // matrix and the speed.
  if (p.age == p.changeFrame) {
    p.velocity = p.chgVelocity;
    p.velAccel = p.chgVelAccel;
  }
  p.speed += p.speedAccel;
  p.sizeSpeed += p.sizeAccel;
  if (p.flags & 0x400) {
    p.velocity += p.velAccel;
    p.offset += p.velocity;
    p.spin += p.spinSpeed;
    p.size += p.sizeSpeed;
  } else if ((p.flags & 0x1) || p.age > p.moveStart) {
    p.velocity = p.matrix.TransformPoint(C3dVector(0.0f, 0.0f, p.speed));
    p.offset += p.velocity;
    p.spin += p.spinSpeed;
    p.size += p.sizeSpeed;
  }
  if (p.flags & 0x2) {
    // The test is on the age, not on time since the last change: at age 24 with period 12, a new
    // period of 15 comes due at age 30, not 39. The three flag blocks share this period, so a new
    // value here is what the blocks below test against.
    if (MultipleOf(p.age, p.period)) {
      p.period = 12 + p.Rand() % 8;
      p.wander.x = static_cast<float>(5 + p.Rand() % 5) / 100.0f;
      if (p.Rand() % 2 != 0) p.wander.x = -p.wander.x;
    }
    p.offset.x += p.wander.x;
  }
  if ((p.flags & 0x4) && MultipleOf(p.age, p.period)) {
    p.speed = static_cast<float>(15 + p.Rand() % 35) / 100.0f;
    p.dirAngle += static_cast<float>(p.Rand() % 80 - 40);
    p.dirPitch += static_cast<float>(p.Rand() % 80 - 40);
    // The matrix is rebuilt from the turned angles, and the next tick's velocity along its z axis
    // follows it.
    p.matrix.MakeRotY(RadOf(p.dirAngle));
    p.matrix.AppendRotX(RadOf(p.dirPitch));
    p.period = 5 + p.Rand() % 10;
  }
  if ((p.flags & 0x8) && MultipleOf(p.age, p.period)) {
    p.dirAngle += static_cast<float>(p.Rand() % 10 - 5);
    p.dirPitch += static_cast<float>(p.Rand() % 10 - 5);
    p.matrix.MakeRotX(RadOf(p.dirPitch));
    p.matrix.AppendRotY(RadOf(p.dirAngle));
    p.period = 5 + p.Rand() % 15;
  }
  // A following particle already has posAdjust in its anchor, while a fixed one has to add it
  // here.
  p.pos = fixed ? p.anchor + p.posAdjust + p.offset : p.anchor + p.offset;
  // Flag 0x100 stops a following particle with false once it is within 3 of the owner's target on
  // the ground plane. Height does not count, and the opacity, trail and animation steps are
  // skipped on that tick.
  if (!fixed && (p.flags & 0x100) && p.Owner() &&
      p.GetDistance2D(p.Owner()->targetPos.x, p.Owner()->targetPos.z) <= 3.0f)
    return false;
  FaceCamera(p);
  p.UpdateAlpha();
  p.ShiftTrail();
  return p.StepSpriteFrame();
}

// The swaying walk of leaves and petals: two angle and target pairs in ring
// 0's first point heights.
void SwayingWalk(CEffectPrim& p) {
  // Slots 0 and 2 are the angles the callers read; slots 1 and 3 are their targets. With a = 50
  // and t = 51, a becomes 53 and the new target lies in 0 to 52. The tests for a below 1 keep the
  // remainder from dividing by 0.
  float* h = p.ring[0].pointHeight;
  for (int i = 0; i < 2; ++i) {
    float& a = h[2 * i];
    float& t = h[2 * i + 1];
    if (t > a) {
      a = std::min(a + 3.0f, 359.0f);
      if (a > t) t = a < 1.0f ? 0.0f : static_cast<float>(p.Rand() % static_cast<int>(a));
    } else {
      a = std::max(a - 2.0f, 0.0f);
      if (t >= a) t = 359.0f - (a < 1.0f ? 0.0f : static_cast<float>(p.Rand() % static_cast<int>(a)));
    }
  }
}

// The end of the ring-driven sprite kinds: the trail and the animation,
// whose end is not consulted.
void FinishPlaced(CEffectPrim& p) {
  FaceCamera(p);
  p.UpdateAlpha();
  p.ShiftTrail();
  p.StepSpriteFrame();
}

}  // namespace

bool ProcessSpriteParticle(CEffectPrim& p) { return SpriteParticle(p, false); }
bool ProcessSpriteParticleFixed(CEffectPrim& p) { return SpriteParticle(p, true); }

bool ProcessBouncingSprite(CEffectPrim& p) {
  p.anchor = OwnerPos(p) + p.posAdjust;
  p.fallSpeed += p.fallAccel;
  // Braking stops at 0, so the sprite does not slide backwards.
  p.speed = std::max(0.0f, p.speed + p.speedAccel);
  p.velocity = p.matrix.TransformPoint(C3dVector(0.0f, 0.0f, p.speed));
  p.offset.x += p.velocity.x;
  p.offset.z += p.velocity.z;
  p.offset.y += p.fallSpeed;
  p.pos = p.anchor + p.offset;
  p.size += p.sizeSpeed;
  // Positive y is down. Without the test for a falling sprite, one still under the ground after a
  // bounce would be turned down again on the next tick. A fall speed of 1.5 comes back as -1.
  if (p.fallSpeed > 0.0f && p.pos.y > GroundHeightAt(p, p.pos.x, p.pos.z)) {
    p.fallSpeed /= -1.5f;
    if (p.bounceSound == 1) {
      char wave[64];
      std::snprintf(wave, sizeof wave, "effect\\EF_Coin%d.wav", 1 + p.Rand() % 3);
      PlayWaveAt(p, wave, p.pos.x, p.pos.z);
    }
  }
  p.UpdateAlpha();
  p.ShiftTrail();
  return p.StepSpriteFrame();
}

bool ProcessOrbitSprite(CEffectPrim& p) {
  p.radiusSpeed += p.radiusAccel;
  p.dirAngleSpeed += p.dirAngleAccel;
  p.fallSpeed += p.fallAccel;
  p.radius += p.radiusSpeed;
  p.dirAngle += p.dirAngleSpeed;
  p.posAdjust.y += p.fallSpeed;
  p.anchor = OwnerPos(p) + p.posAdjust;
  p.spin += p.spinSpeed;
  if (p.age == p.changeFrame) {
    p.fallSpeed = p.chgSpeed;
    p.fallAccel = p.chgSpeedAccel;
  }
  if (p.motionKeyed) {
    // The three lists are read side by side, so the shortest one sets the limit. Here keyValues
    // holds the radius speed and keyMaxAlpha its acceleration.
    const int32_t n = static_cast<int32_t>(std::min({p.keyFrames.size(), p.keyValues.size(), p.keyMaxAlpha.size()}));
    if (p.keyIndex < 0 || p.keyIndex >= static_cast<int32_t>(p.keyFrames.size())) p.keyIndex = 0;
    // A key fires only on exactly its own frame and one key is tried per tick, so the keys must be
    // in rising order. A key whose frame has passed holds up those after it.
    if (p.keyIndex < n && p.keyFrames[static_cast<size_t>(p.keyIndex)] == static_cast<float>(p.age)) {
      p.radiusSpeed = p.keyValues[static_cast<size_t>(p.keyIndex)];
      p.radiusAccel = p.keyMaxAlpha[static_cast<size_t>(p.keyIndex)];
      p.keyIndex += 1;
    }
  }
  p.matrix.MakeRotY(RadOf(p.dirAngle));
  // The z axis of the turned matrix gives the direction out from the anchor, and the radius gives
  // the distance.
  p.offset = p.matrix.Row(2) * p.radius + p.matrix.Row(3);
  p.pos = p.anchor + p.offset;
  p.size += p.sizeSpeed;
  p.UpdateAlpha();
  p.ShiftTrail();
  return p.StepSpriteFrame();
}

bool ProcessSpraySprite(CEffectPrim& p) {
  p.anchor = OwnerPos(p) + p.posAdjust;
  p.dirPitch += p.dirPitchSpeed;
  p.dirPitchSpeed += p.dirPitchAccel;
  p.speed += p.speedAccel;
  p.fallSpeed += p.fallAccel;
  // The fall speed works against the speed along the same axis. Because the offset subtracts the
  // result, the spray moves against the axis until the fall speed overtakes.
  p.velocity = p.matrix.Row(2) * (p.speed - p.fallSpeed) + p.matrix.Row(3);
  p.matrix2.MakeRotAxis(p.spinAxis, RadOf(p.spin));
  // dirPitch serves as a length here: a point that far up is turned round spinAxis by the spin
  // angle.
  p.wander = p.matrix2.TransformPoint(C3dVector(0.0f, p.dirPitch, 0.0f));
  p.size += p.sizeSpeed;
  p.offset -= p.velocity;
  p.pos = p.anchor + p.offset + p.wander;
  p.UpdateAlpha();
  p.ShiftTrail();
  p.StepSpriteFrame();
  return true;
}

bool ProcessFallingLeaves(CEffectPrim& p) {
  const C3dVector owner = OwnerPos(p);
  p.pos = owner;
  PrimRing& r = p.ring[0];
  if (r.active == 1) {
    SwayingWalk(p);
    // The flag halves the sideways sway and leaves the falling speed alone.
    const float k = r.pointFlag[0] != 0 ? 0.5f : 1.0f;
    C3dVector& leaf = r.point[2];
    leaf.x += 0.24f * k * SinOf(r.pointHeight[0]);
    leaf.y += r.height;
    leaf.z += 0.3f * k * SinOf(r.pointHeight[2]);
    // The leaf's point is a world position. Once below the owner's height it starts again 200
    // higher, up to 150 to each side of the owner. At a height of 0.5 a tick the next fall takes
    // about 400 ticks.
    if (leaf.y > owner.y) {
      leaf.x = owner.x + static_cast<float>(p.Rand() % 300 - 150);
      leaf.z = owner.z + static_cast<float>(p.Rand() % 300 - 150);
      leaf.y = owner.y - 200.0f;
    }
    // The offset holds the full position and is used below even when the ring is inactive, so the
    // leaf then stays where it last was.
    p.offset = leaf;
  }
  p.pos = p.offset;
  FinishPlaced(p);
  return true;
}

bool ProcessRisingPetals(CEffectPrim& p) {
  p.pos = OwnerPos(p);
  PrimRing& r = p.ring[0];
  if (r.active == 1) {
    SwayingWalk(p);
    C3dVector& petal = r.point[2];
    petal.x += 0.15f * SinOf(r.pointHeight[0]);
    petal.y -= r.height;
    petal.z += 0.15f * SinOf(r.pointHeight[2]);
    // An opacity of 255 is used up in 85 ticks, and the petal does not start again.
    p.alpha = p.alpha < 3.0f ? 0.0f : p.alpha - 3.0f;
    p.offset = petal;
  }
  p.pos = p.offset;
  FinishPlaced(p);
  return true;
}

bool ProcessPlacedSprite(CEffectPrim& p) {
  p.pos = OwnerPos(p);
  if (p.ring[0].active == 1) p.offset = p.ring[0].point[2];
  p.pos = p.offset;
  FinishPlaced(p);
  return true;
}

bool ProcessAnchoredSprite(CEffectPrim& p) {
  p.pos = OwnerPos(p);
  PrimRing& r = p.ring[0];
  if (r.active == 1) {
    r.ringFrame += 1;
    // With flag 4 set to 1, or with an inactive ring, the sprite stays on the owner.
    if (r.pointFlag[4] != 1) p.pos = r.point[2];
  }
  FinishPlaced(p);
  return true;
}

bool ProcessCirclingSprite(CEffectPrim& p) {
  p.pos = OwnerPos(p);
  PrimRing& r = p.ring[0];
  if (r.active == 1) {
    int n = static_cast<int8_t>(r.pointFlag[0]);
    const int type = r.pointFlag[2];
    const int before = r.ringFrame;
    r.ringFrame += 1;
    // The fade-in ends well before the fade-out at tick 2600, so the two do not work against each
    // other.
    if (before < 250 && p.alpha < r.pointHeight[1]) p.alpha += 1.0f;
    if (r.ringFrame >= 2600) {
      // A turn of 0 has no period to speed up by (and would divide by 0).
      if (type <= 1) {
        // 360 / n is the length of a full turn in ticks, and the step grows by one degree each
        // time the count is a multiple of it. With n = 3 that is every 120 ticks: tick 2640 raises
        // n to 4, and tick 2700, a multiple of 90, raises it to 5.
        if (n != 0 && 360 / n != 0 && r.ringFrame % (360 / n) == 0) {
          n += 1;
          r.pointFlag[0] = static_cast<uint8_t>(static_cast<int8_t>(n));
        }
        // The circle widens by 0.2 percent a tick, about 22 percent over 100 ticks.
        r.radius *= 1.002f;
      }
      if (r.ringFrame % 15 == 0) p.alpha = std::max(0.0f, p.alpha - (type == 2 ? 5.0f : 1.0f));
    }
    r.tilt = static_cast<int16_t>(((r.tilt + 3) % 360 + 360) % 360);
    // The second remainder brings negative steps back into 0 to 359: 1 with a step of -3 becomes
    // 358.
    r.startAngle = static_cast<int16_t>(((r.startAngle + n) % 360 + 360) % 360);
    int b = r.startAngle;
    // Running z at twice the angle of x turns the circle into a figure of eight.
    if (type == 2) {
      b = 2 * r.startAngle;
      if (b >= 360) b -= 360;
    }
    const C3dVector point(r.point[0].x + CosDeg(r.startAngle) * r.radius,
                          r.point[0].y + SinDeg(r.tilt) * r.height, r.point[0].z + SinDeg(b) * r.radius);
    r.point[2] = point;
    p.offset = point;
    if (type == 0) {
      // The action depends on which half of the circle the sprite is in as the camera sees it, so
      // it changes when the camera turns too.
      const int look = ((Deg(CameraHeading(p)) + r.startAngle) % 360 + 360) % 360;
      p.curAction = look >= 180 ? 6 : 0;
    } else {
      if (p.Rand() % 999 == 1) p.curAction = 1;
      if (p.Rand() % 1001 == 0) p.curAction = 0;
    }
  }
  p.pos = p.offset;
  p.UpdateAlpha();
  p.ShiftTrail();
  p.StepSpriteFrame();
  return true;
}

bool ProcessAngelSprite(CEffectPrim& p) {
  p.pos = OwnerPos(p);
  PrimRing& r = p.ring[0];
  if (r.active == 1) {
    const int v = static_cast<int8_t>(r.pointFlag[0]);
    const int f = static_cast<int8_t>(r.pointFlag[1]);
    r.ringFrame += 1;
    const int t = r.ringFrame;
    r.point[0].y -= 0.1f;
    r.point[2] = r.point[0];
    p.offset = r.point[0];
    // The fade-in depends on the flags and lasts at most 49 ticks. From 0, a v of 0 gains 245 in
    // that time, and a v of 2 gains 145, because it stops after tick 29. A v of 11 is held at 0,
    // and a non-zero f goes before v and limits the opacity to 40 - f.
    if (t < 50) {
      if (f != 0) {
        if (p.alpha < static_cast<float>(40 - f)) p.alpha += 1.0f;
      } else if (v == 1) {
        if (p.alpha < 200.0f) p.alpha += 5.0f;
      } else if (v == 10) {
        if (p.alpha < 255.0f) p.alpha += 10.0f;
        p.alpha = std::min(p.alpha, 255.0f);
      } else if (v == 11) {
        p.alpha = 0.0f;
      } else if (v >= 2) {
        if (t < 30 && p.alpha < 150.0f) p.alpha += 5.0f;
      } else if (p.alpha < 245.0f) {
        p.alpha += 5.0f;
      }
    }
    if (t > 30) {
      // The pose is advanced here, since this kind does not step its animation. From motion 0, a v
      // of 10 reaches 15 at tick 88 and a v of 0 reaches 29 at tick 117. A negative v holds its
      // pose.
      if (v == 10 || v == 11) {
        if (t % 4 == 0 && p.curMotion < 15) p.curMotion += 1;
      } else if (v >= 0) {
        if (t % 3 == 0 && p.curMotion < 29) p.curMotion += 1;
      }
    }
    // The last case shuts out every v named above it, so that a v of 0 or 10 does not start to
    // fade at tick 76 instead of 101.
    float drop = 0.0f;
    if (v == 0 && t > 100)
      drop = 4.0f;
    else if ((v == 2 && t > 30) || (v == 3 && t > 60) || (v == 4 && t > 70))
      drop = 3.0f;
    else if (v == 10 && t > 100)
      drop = 6.0f;
    else if (v != 0 && v != 2 && v != 3 && v != 4 && v != 10 && t > 75)
      drop = f != 0 ? 3.0f : 6.0f;
    p.alpha = std::max(0.0f, p.alpha - drop);
  }
  p.pos = p.offset;
  // No alpha step: the packed colour stays as the launch gave it, and only
  // the trail's parts take their colour from the alpha.
  p.ShiftTrail();
  return true;
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

uint32_t ClipColour(const CEffectPrim& p, const ActClip& clip, const SpriteDrawStyle& style) {
  // A negative scale or channel means not set: the alpha then comes from the style, and a colour
  // channel from the clip. A clip alpha of 200 with a scale of 0.5 gives 100. The owner's colour
  // comes last and can replace all three channels.
  const int32_t alpha = style.clipAlphaScale < 0.0f
                            ? style.alpha
                            : static_cast<int32_t>(static_cast<float>(clip.colour[3]) * style.clipAlphaScale);
  uint8_t r = style.red >= 0 ? static_cast<uint8_t>(std::min(style.red, 255)) : clip.colour[0];
  uint8_t g = style.green >= 0 ? static_cast<uint8_t>(std::min(style.green, 255)) : clip.colour[1];
  uint8_t b = style.blue >= 0 ? static_cast<uint8_t>(std::min(style.blue, 255)) : clip.colour[2];
  if (style.ownerColour) p.GetOwnerColor(&r, &g, &b);
  return PackPrimColor(alpha, r, g, b);
}

}  // namespace

void RenderSpriteParts(CEffectPrim& p, const C3dMatrix& view) { RenderSpritePartsWith(p, view, SpriteDrawStyle()); }

void RenderSpritePartsWith(CEffectPrim& p, const C3dMatrix& view, const SpriteDrawStyle& style) {
  const int parts = std::min(p.partCount, static_cast<int32_t>(CEffectPrim::kMaxParts));
  if (parts <= 0) return;
  CSprRes* spr = p.Sprite();
  CActRes* act = p.Act();
  CRenderer* renderer = RendererOf(p);
  EffectContext* fx = p.Effects();
  if (!spr || !act || !renderer || !fx || !fx->scene) return;
  const float screenW = static_cast<float>(renderer->Width()), screenH = static_cast<float>(renderer->Height());
  const float depthFactor = renderer->SpriteZoomY();
  // Negative indices are raised to 0, because the unsigned cast would turn them into huge ones.
  const ActMotion& motion =
      act->GetMotion(static_cast<uint32_t>(std::max(0, p.curAction)), static_cast<uint32_t>(std::max(0, p.curMotion)));
  const int clips = std::min<int>(motion.clipCount, static_cast<int>(motion.clips.size()));
  for (int i = 0; i < parts; ++i) {
    const PrimPart& part = p.part[static_cast<size_t>(i)];
    float sx = 0, sy = 0, rhw = 0;
    if (!renderer->ProjectPoint(part.position, view, &sx, &sy, &rhw)) continue;
    const float* m = view.m;
    // Depth of the part along the view axis, used below for the depths of the top and bottom
    // edges.
    const float d = m[2] * part.position.x + m[5] * part.position.y + m[8] * part.position.z + m[11];
    const float scale = renderer->GetPerspectiveScale(rhw);
    for (int c = 0; c < clips; ++c) {
      const ActClip& clip = motion.GetClip(static_cast<uint32_t>(c));
      const SprImage* image = clip.spriteIndex == -1 ? nullptr : spr->GetImage(clip.spriteType, clip.spriteIndex);
      if (!image) {
        // Ends the clips of this part only; the next part is still drawn.
        if (style.stopAtFirstMiss) break;
        continue;
      }
      const float s = part.size;
      // An image stored at half size is counted at full size: 64 rows with halvedHeight 1 make
      // 128.
      const float fullH = static_cast<float>(image->height) * static_cast<float>(image->halvedHeight + 1);
      const float fullW = static_cast<float>(image->width) * static_cast<float>(image->halvedWidth + 1);
      float top = static_cast<float>(clip.y) * s * clip.zoomY * scale + sy;
      float bottom = (static_cast<float>(clip.y) + fullH) * s * clip.zoomY * scale + sy + style.extent;
      float left = static_cast<float>(clip.x) * s * clip.zoomX * scale + sx;
      float right = (static_cast<float>(clip.x) + fullW) * s * clip.zoomX * scale + sx + style.extent;
      // This test needs left below right, so it comes before the mirroring swap.
      if (top >= screenH || bottom <= 0.0f || left >= screenW || right <= 0.0f) {
        if (style.stopAtFirstMiss) break;
        continue;
      }
      if (clip.flags & 1u) std::swap(left, right);
      // The two edges get separate depths, so the sprite leans toward the viewer instead of
      // standing flat. With d = 100 and a factor of 0.5, an edge 40 pixels above the part's point
      // gives 1/80, and one level with it gives 1/100.
      const float bottomDepth = 1.0f / ((bottom - sy) * depthFactor + d) + style.depthOffset;
      const float topDepth = 1.0f / ((top - sy) * depthFactor + d) + style.depthOffset;
      // A part on the camera's own plane has no depth: nothing to draw.
      if (!std::isfinite(bottomDepth) || !std::isfinite(topDepth)) continue;
      // A style may move the rectangle on the screen and grow it on every side.
      top += style.dy - style.grow, bottom += style.dy + style.grow;
      // A mirrored rectangle has its sides swapped, so the growth changes sign to still push both
      // outwards.
      const float growX = left <= right ? style.grow : -style.grow;
      left += style.dx - growX, right += style.dx + growX;
      uint32_t colour =
          (p.flags & 0x200) ? (static_cast<uint32_t>(clip.colour[3]) << 24 | static_cast<uint32_t>(clip.colour[0]) << 16 |
                               static_cast<uint32_t>(clip.colour[1]) << 8 | clip.colour[2])
                            : part.argb;
      if (style.colourMode == 1)
        colour = PackPrimColor(style.alpha, clip.colour[0], clip.colour[1], clip.colour[2]);
      else if (style.colourMode == 2)
        colour = style.argb;
      else if (style.colourMode == 3)
        colour = ClipColour(p, clip, style);
      // Without assets the rectangle stays at the whole image and the quad has no texture.
      float rect[4] = {0, 0, 1, 1};
      CTexture* texture = fx->assets ? fx->assets->SpriteImage(image, spr->GetPalette(), rect) : nullptr;
      float px[4], py[4];
      // A mirrored clip passes a negative half width, which is what flips the picture.
      TurnedSpriteCorners((left + right) / 2.0f, (top + bottom) / 2.0f, (right - left) / 2.0f, (bottom - top) / 2.0f,
                          clip.angle + Deg(p.spin), px, py);
      RenderPrimQuad* q = renderer->NewQuad();
      // One value goes to both the quad's setup and the scene list, so the two agree.
      const int32_t listFlags = style.listFlags >= 0 ? style.listFlags : p.drawFlags;
      SetUpSpriteQuad(*q, texture, listFlags);
      SetSpriteVertices(*q, px, py, {ProjectDepth(topDepth), topDepth}, {ProjectDepth(bottomDepth), bottomDepth},
                        colour, rect);
      fx->scene->AddPrim(q, listFlags);
    }
  }
}

}  // namespace prim_kinds
