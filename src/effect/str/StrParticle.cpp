/*
 * Plays one loaded clip as a stack of keyframed layers and turns them into screen quads. Load
 * takes a counted hold on the clip and Restart rewinds it; after that Update moves the clip on by
 * one frame per call, deciding on delay, limit, loop and repeats before StepLayer works out the
 * state of each layer. Render then draws the layers that the last Update marked as shown, using
 * the screen point that Update left behind, so an Update has to come before the first Render. The
 * frame counter, the layer slots and the count of finished layers tie these steps together.
 */
#include "effect/str/StrParticle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <regex>

#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "resource/StrEffectRes.h"

namespace {

constexpr float kPi = 3.141592f;
// The depth every clip quad is drawn at (the float of bits 0x38021CC8).
const float kClipDepth = std::bit_cast<float>(0x38021CC8u);

// Two values are tested because DrawLayer sets bit 0x20 in drawFlags: a clip launched with 517
// carries 549 after its first drawn layer and must still count as anchored.
bool IsScreenAnchored(int32_t flags) { return flags == 517 || flags == 549; }

// Drops the fraction and wraps instead of clamping: 300 becomes 44 and -1 becomes 255. The step
// through a signed 64-bit integer keeps negative values defined, which a direct cast to unsigned
// would not.
uint32_t LowByte(float value) { return static_cast<uint32_t>(static_cast<int64_t>(value)) & 0xffu; }

}  // namespace

// Used for both kinds of key: for type 0 the result is the full state, for other types StepLayer
// reads it as amounts to add. The first four uv entries are the start and size of the texture
// area, the last four the second coordinates.
StrLayerState StrLayerState::FromKey(const STR_KEYFRAME& k) {
  StrLayerState s;
  s.posX = k.x, s.posY = k.y;
  s.uv[0] = k.u, s.uv[1] = k.v, s.uv[2] = k.uSize, s.uv[3] = k.vSize;
  for (int i = 0; i < 4; ++i) {
    s.uv[4 + i] = k.texCoords2[i];
    s.cornerX[i] = k.cornerX[i];
    s.cornerY[i] = k.cornerY[i];
  }
  s.texFrame = k.textureIndex;
  s.animType = k.animType;
  s.frameDelta = k.animStep;
  s.angle = k.angle;
  s.red = k.red, s.green = k.green, s.blue = k.blue, s.alpha = k.alpha;
  s.srcBlend = k.srcBlend, s.destBlend = k.destBlend;
  s.preset = k.renderValue;
  return s;
}

std::string MakeLowDetailStrPath(const std::string& name, EffectAssets& assets) {
  // Splits at the last backslash, so "a\b\fire.str" becomes "a\b\min_fire.str". A name without a
  // folder, or with a space or hyphen in its last part, does not match and is returned unchanged.
  // The pattern is compiled once.
  static const std::regex pattern(R"(^(.+\\)(\w+\.str)$)", std::regex::ECMAScript);
  std::smatch match;
  if (!std::regex_match(name, match, pattern)) return name;
  const std::string candidate = match[1].str() + "min_" + match[2].str();
  return assets.Exists(candidate) ? candidate : name;
}

CEZ2STRParticle::CEZ2STRParticle(const C3dVector& pos, int32_t flagsIn) : CParticle(pos, flagsIn) {}

CEZ2STRParticle::~CEZ2STRParticle() {
  if (strRes) strRes->Unlock();
}

void CEZ2STRParticle::Reset() {
  CParticle::Reset();
  // The clip's use count taken by Load is given back when the particle is reused.
  if (strRes) strRes->Unlock();
  strRes = nullptr;
  layers_.clear();  // the storage stays for the next clip
  finishedLayers = 0;
  clipFrame = 0;
  loop = false;
  limitActive = false;
  playLimit = 0;
  repeatsLeft = 0;
  startDelay = 0;
  rotation = 0;
  // Scale and alpha are factors, so their neutral value is 1; a 0 here would shrink each quad to a
  // point or make it fully transparent.
  scale = 1.0f;
  alphaFactor = 1.0f;
  windowId = -1;
  anchorToWindow = false;
  visible = true;
  screenOffsetX = screenOffsetY = 0;
  adjustSizeWhenShrunk = false;
  headOffsetX = headOffsetY = 0;
  ownerLift = 0;
  mirrorU = false;
}

// The header's layer count is not relied on alone: it is cut to the layers really present and to
// kMaxLayers, so loops over it stay inside the clip's vector.
int CEZ2STRParticle::ClipLayerCount() const {
  if (!strRes) return 0;
  const int n = std::min<int>(strRes->layerCount, static_cast<int>(strRes->layers.size()));
  return std::clamp(n, 0, kMaxLayers);
}

int CEZ2STRParticle::LayerCount() const {
  return std::min(ClipLayerCount(), static_cast<int>(layers_.size()));
}

// An index outside the slots yields a shared default slot, so the returned reference is valid even
// before a clip is loaded.
const StrLayerSlot& CEZ2STRParticle::LayerSlot(int i) const {
  static const StrLayerSlot kFresh;
  return i >= 0 && static_cast<size_t>(i) < layers_.size() ? layers_[static_cast<size_t>(i)] : kFresh;
}

void CEZ2STRParticle::Load(const std::string& path) {
  if (strRes) strRes->Unlock();
  strRes = context && context->assets ? context->assets->GetStr(path) : nullptr;
  // Held for as long as the particle plays it (the one count is given back on
  // replacement, reuse and destruction).
  if (strRes) strRes->Lock();
  filePath = path;
  // The folder keeps its closing backslash and stays empty for a bare file name; DrawLayer picks
  // its texture lookup by that.
  const size_t slash = path.find_last_of('\\');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  // A missing clip leaves nothing of the old one shown. It does not count as
  // played out either: the lifetime is the holder's, and a clip that never
  // plays never ends by itself.
  layers_.clear();
  Restart();
}

void CEZ2STRParticle::LoadWithLowDetail(const std::string& name) {
  const bool minimal = context && context->settings && context->settings->MinEffectOption() != 0;
  if (minimal && context->assets)
    Load(MakeLowDetailStrPath(name, *context->assets));
  else
    Load(name);
}

void CEZ2STRParticle::Restart() {
  if (!strRes) return;
  finishedLayers = 0;
  clipFrame = 0;
  const int layers = ClipLayerCount();
  layersToFinish = layers;
  // A layer without keys never reaches its end in StepLayer. Counting an empty layer 0 would keep
  // the clip from finishing, so five layers then need only four to end.
  if (layers > 0 && strRes->layers[0].keyFrames.empty()) layersToFinish -= 1;
  // Every layer starts over; whether it is shown stays until its next step.
  layers_.resize(static_cast<size_t>(layers));
  for (StrLayerSlot& layer : layers_) {
    layer.state = StrLayerState();
    layer.cursor = 0;
  }
}

// With no renderer or view matrix the last screen point is kept.
void CEZ2STRParticle::ProjectToScreen(float offsetX, float offsetY) {
  CRenderer* renderer = Renderer();
  const C3dMatrix* view = ViewMatrix();
  if (!renderer || !view) return;
  TLVertex projected;
  renderer->ProjectVertex(position, *view, &projected);
  screenX = projected.x + offsetX;
  screenY = projected.y + offsetY;
}

// Returns true while the clip is waiting or playing and false when it has ended or none is loaded.
// Only an ended clip gets the lifetime of -1.
bool CEZ2STRParticle::Update(float offsetX, float offsetY, float offsetZ) {
  (void)offsetZ;
  if (!strRes) return false;
  // Each call takes off 16 milliseconds and leaves the clip frame alone: a delay of 40 holds the
  // clip for three calls.
  if (startDelay > 0) {
    startDelay -= 16;
    return true;
  }
  // The switch is latched because playLimit is counted down below and may pass through 0, which
  // would otherwise read as no limit. A limit of 160 ends the clip after ten steps, with clipFrame
  // at 10 and playLimit at 0. This test comes before the loop test, so it also ends looping clips.
  if (playLimit != 0) limitActive = true;
  if (limitActive && clipFrame - playLimit >= 0) {
    lifetime = -1.0f;
    return false;
  }
  // A looping clip starts over. With a limit still running, clipFrame is below playLimit here, so
  // the clip starts over without using up a repeat. Otherwise repeatsLeft decides. After a restart
  // the same call goes on to step frame 0, so no empty frame falls between two runs.
  if (finishedLayers >= layersToFinish) {
    if (loop) {
      Restart();
    } else if (clipFrame >= playLimit) {
      if (repeatsLeft <= 0) {
        lifetime = -1.0f;
        return false;
      }
      repeatsLeft -= 1;
      Restart();
    } else {
      Restart();
    }
  }
  CRenderer* renderer = Renderer();
  ProjectToScreen(offsetX, offsetY);
  if (IsScreenAnchored(drawFlags) && renderer) {
    // Replaces the projected point with one a fifth of the half height above the middle: a half
    // height of 300 gives y 240 before the offset.
    const float cx = static_cast<float>(renderer->HalfWidth()), cy = static_cast<float>(renderer->HalfHeight());
    screenX = cx + screenOffsetX;
    screenY = cy - cy * 0.2f + screenOffsetY;
    if (anchorToWindow) {
      int32_t wx = 0, wy = 0;
      // A clip tied to a window hides while the window has no position and shows again once it has
      // one; its frames keep running meanwhile.
      if (context->scene && context->scene->WindowPosition(windowId, wx, wy)) {
        visible = true;
        screenX = static_cast<float>(wx) + screenOffsetX;
        screenY = static_cast<float>(wy) + screenOffsetY;
      } else {
        visible = false;
      }
    }
  }
  const int layers = LayerCount();
  // Layer 0 is stepped too, although Render skips it, because its end counts towards
  // finishedLayers.
  for (int i = 0; i < layers; ++i) StepLayer(i);
  clipFrame += 1;
  if (limitActive) playLimit -= 16;
  return true;
}

void CEZ2STRParticle::StepLayer(int i) {
  const size_t li = static_cast<size_t>(i);
  StrLayerSlot& slot = layers_[li];
  // Cleared first so that each early return below leaves the layer hidden: before its first key,
  // and after its end, when the cursor is -1.
  slot.shown = false;
  const STR_LAYER& layer = strRes->layers[li];
  const std::vector<STR_KEYFRAME>& keys = layer.keyFrames;
  const int32_t k = static_cast<int32_t>(keys.size());
  int32_t c = slot.cursor;
  if (k == 0 || c < 0 || c >= k) return;
  const int32_t f = clipFrame;
  if (f < keys[static_cast<size_t>(c)].frame) return;
  const STR_KEYFRAME* apply = &keys[static_cast<size_t>(c)];
  bool move;
  if (k == 1)
    move = f == apply->frame;
  else if (c + 1 < k)
    move = f != apply->frame && keys[static_cast<size_t>(c + 1)].frame == f;
  else
    move = f == apply->frame;
  // Reaching the last key ends the layer, and that key's own values are not applied. With keys at
  // 0, 10 and 20, frame 10 switches to the second key, while frame 20 applies the second key once
  // more, sets the cursor to -1 and counts the layer as finished.
  if (move) {
    c += 1;
    if (c < k - 1) {
      apply = &keys[static_cast<size_t>(c)];
    } else {
      c = -1;
      finishedLayers += 1;
    }
  }
  StrLayerState& s = slot.state;
  if (apply->type == 0) {
    s = StrLayerState::FromKey(*apply);
    // A full key and a step key often share a frame. The cursor must move on now, since the match
    // above would not find the second key on a later frame; its amounts are then added from the
    // next frame on.
    if (c != -1 && k > 1 && c + 1 < k && keys[static_cast<size_t>(c + 1)].frame == apply->frame) c += 1;
  } else {
    // Amounts are added once per frame while the key is current: an alpha step of -5 takes 255 to
    // 245 in two frames. Blend modes and preset stay those of the last full key.
    s.posX += apply->x;
    s.posY += apply->y;
    const StrLayerState d = StrLayerState::FromKey(*apply);
    for (int j = 0; j < 8; ++j) s.uv[j] += d.uv[j];
    for (int j = 0; j < 4; ++j) {
      s.cornerX[j] += d.cornerX[j];
      s.cornerY[j] += d.cornerY[j];
    }
    s.angle += d.angle;
    s.red += d.red, s.green += d.green, s.blue += d.blue, s.alpha += d.alpha;
    const float n = static_cast<float>(layer.textureCount);
    switch (d.animType) {
      case 1: s.texFrame += d.texFrame; break;
      case 2:
        // Runs forward and holds on the last texture.
        s.texFrame += d.frameDelta;
        if (s.texFrame >= n) s.texFrame = n - 1.0f;
        break;
      case 3:
        s.texFrame += d.frameDelta;
        // Wraps to the start and keeps the fraction: with four textures 4.5 becomes 0.5.
        if (s.texFrame >= n && n > 0) s.texFrame -= n * std::trunc(s.texFrame / n);
        break;
      case 4:
        s.texFrame -= d.frameDelta;
        if (s.texFrame < 0.0f && n > 0) {
          // Wraps backwards. The remainder keeps its minus sign, so one more n is added: with four
          // textures -0.5 becomes 3.5.
          s.texFrame -= n * std::trunc(s.texFrame / n);
          if (s.texFrame < 0.0f) s.texFrame += n;
        }
        break;
      case 5: {
        const int32_t m = layer.textureCount - 1;
        // One texture (or none): frame 0 is the only one there is.
        if (m <= 0) {
          s.texFrame = 0.0f;
          break;
        }
        const int32_t t =
            static_cast<int32_t>(static_cast<float>(f - apply->frame) * d.frameDelta + d.texFrame);
        // Runs to and fro, worked out from the frames since the key instead of being added up.
        // With four textures m is 3, and t from 0 to 6 gives 0, 1, 2, 3, 2, 1, 0.
        const int32_t q = t / m;
        s.texFrame = static_cast<float>((q % 2 != 0) ? (q + 1) * m - t : t - q * m);
        break;
      }
      default: break;
    }
  }
  slot.cursor = c;
  slot.shown = true;
}

void CEZ2STRParticle::Render(const C3dMatrix& view) {
  if (!strRes || !visible) return;
  CRenderer* renderer = Renderer();
  if (!renderer) return;
  const int layers = LayerCount();
  // The particle's point, scale and the display mode are the same for each
  // of its layers: worked out once, when a layer is shown.
  DrawnPoint point;
  bool pointMade = false;
  // Starts at 1, so layer 0 is never drawn.
  for (int i = 1; i < layers; ++i) {
    if (!layers_[static_cast<size_t>(i)].shown) continue;
    if (!pointMade) {
      // If the point can't be projected, no layer is drawn this time.
      if (!renderer->ProjectPoint(position, view, &point.px, &point.py, &point.rhw)) return;
      point.scale = renderer->GetPerspectiveScale(point.rhw);
      if (adjustSizeWhenShrunk && context && context->owners) {
        EffectOwner owner;
        if (context->owners->FindOwner(static_cast<int32_t>(ownerId), owner))
          point.scale = owner.ApplySizeScale(point.scale);
      }
      point.special = context && context->scene && context->scene->IsSpecialDisplayMode();
      pointMade = true;
    }
    DrawLayer(i, point, *renderer);
  }
}

void CEZ2STRParticle::DrawLayer(int i, const DrawnPoint& point, CRenderer& renderer) {
  const StrLayerState& s = layers_[static_cast<size_t>(i)].state;
  RenderPrimQuad* q = renderer.NewQuad();
  TLVertex* v = q->quad;
  const float ua = s.uv[0], ub = s.uv[0] + s.uv[2], va = s.uv[1], vb = s.uv[1] + s.uv[3];
  float xs[4], ys[4];
  // When the corners run right to left, the corners and their u values are exchanged together.
  // Each corner keeps its own texture side, so the picture appears mirrored while the vertex slots
  // keep their left and right places. The y test below does the same for top and bottom.
  if (s.cornerX[1] > s.cornerX[0]) {
    xs[0] = s.cornerX[3], xs[1] = s.cornerX[0], xs[2] = s.cornerX[2], xs[3] = s.cornerX[1];
    v[0].u = ua, v[1].u = ua, v[2].u = ub, v[3].u = ub;
  } else {
    xs[0] = s.cornerX[2], xs[1] = s.cornerX[1], xs[2] = s.cornerX[3], xs[3] = s.cornerX[0];
    v[0].u = ub, v[1].u = ub, v[2].u = ua, v[3].u = ua;
  }
  if (s.cornerY[2] > s.cornerY[1]) {
    ys[0] = s.cornerY[3], ys[1] = s.cornerY[0], ys[2] = s.cornerY[2], ys[3] = s.cornerY[1];
    v[0].v = vb, v[1].v = va, v[2].v = vb, v[3].v = va;
  } else {
    ys[0] = s.cornerY[0], ys[1] = s.cornerY[3], ys[2] = s.cornerY[1], ys[3] = s.cornerY[2];
    v[0].v = va, v[1].v = vb, v[2].v = va, v[3].v = vb;
  }
  const float px = point.px, py = point.py, r = point.rhw, g = point.scale;
  const bool special = point.special;
  // Clip angles count 1024 to the full turn: 256 divided by 2.844 is 90 degrees, then turned into
  // radians.
  const float a = static_cast<float>(s.angle / 2.8444444444444446) / 180.0f * kPi;
  // Most layers are not turned: cos 0 and sin 0 without the calls.
  const bool turned = a != 0.0f;
  const float c = turned ? std::cos(a) : 1.0f, n = turned ? std::sin(a) : 0.0f;
  for (int k = 0; k < 4; ++k) {
    const float x = xs[k], y = ys[k];
    // Clip positions are laid out on a 640 by 480 area, so 320, 240 falls exactly on the screen
    // point.
    v[k].x = (s.posX - 320.0f + x * c - y * n) * g + screenX;
    const float t = (s.posY - 240.0f + y * c + x * n) * g;
    // In the special display mode the normal y is reflected about the projected point py.
    v[k].y = special ? 2.0f * py - screenY - t : screenY + t;
  }
  for (int k = 0; k < 4; ++k) {
    // Scales about the projected point, not about screenX and screenY, so the offset between the
    // two grows as well: a clip 80 pixels above the point sits 160 above it at scale 2.
    v[k].x = (v[k].x - px) * scale + px;
    v[k].y = (v[k].y - py) * scale + py;
  }
  if (rotation > 0.0f) {
    C3dMatrix turn;
    turn.MakeRotZ(rotation / 180.0f * kPi);
    for (int k = 0; k < 4; ++k) {
      const C3dVector d = turn.TransformDir(C3dVector(v[k].x - px, v[k].y - py, 0.0f));
      v[k].x = d.x + px;
      v[k].y = d.y + py;
    }
  }
  const float lift = static_cast<float>(ownerLift);
  for (int k = 0; k < 4; ++k) {
    // Added after scale and rotation, so these offsets remain plain screen pixels.
    v[k].x += headOffsetX;
    v[k].y += headOffsetY - lift;
  }
  STR_LAYER& layer = strRes->layers[static_cast<size_t>(i)];
  const int frame = std::max(0, static_cast<int>(s.texFrame));
  ModelTexture* source = folder.empty() ? layer.GetTexture(frame) : layer.GetTextureIn(frame, folder.c_str());
  CTexture* texture = context && context->assets ? context->assets->TextureOf(source) : nullptr;
  // The image may fill only part of its texture: 100 pixels in a width of 128 scale u by 0.78. The
  // size test also prevents a division by zero.
  if (texture && texture->textureWidth && texture->textureHeight) {
    const float su = static_cast<float>(texture->imageWidth) / static_cast<float>(texture->textureWidth);
    const float sv = static_cast<float>(texture->imageHeight) / static_cast<float>(texture->textureHeight);
    for (int k = 0; k < 4; ++k) {
      v[k].u *= su;
      v[k].v *= sv;
    }
  }
  const uint32_t color = (LowByte(alphaFactor * s.alpha) << 24) | (LowByte(s.red) << 16) | (LowByte(s.green) << 8) |
                         LowByte(s.blue);
  for (int k = 0; k < 4; ++k) {
    v[k].diffuse = color;
    v[k].specular = 0xffffffffu;
    v[k].z = kClipDepth;
    // All layers share one z; rhw drops by 0.00001 per layer index.
    v[k].rhw = r - static_cast<float>(i) * 0.00001f;
  }
  // Exchanges the coordinates of the left and right vertex pairs, which mirrors the picture
  // without moving the quad.
  if (mirrorU) {
    std::swap(v[0].u, v[2].u), std::swap(v[0].v, v[2].v);
    std::swap(v[1].u, v[3].u), std::swap(v[1].v, v[3].v);
  }
  q->texture = texture;
  q->srcBlend = s.srcBlend;
  q->destBlend = s.destBlend;
  q->blendKind = s.preset;
  drawFlags |= 0x20;
  Submit(q, drawFlags);
}

void CEZ2STRParticle::AdvanceClip(float fraction) {
  if (!strRes) return;
  // The clip's frame count is the header value just before its layer count
  // (kept by the resource as framesPerSecond).
  const int32_t frames = strRes->framesPerSecond;
  const int n = static_cast<int>(static_cast<float>(frames) * fraction);
  // Runs whole Update steps, so 120 frames at 0.5 make 60 calls. A start delay uses up some of
  // them, and limits and repeats count as in normal play.
  for (int i = 0; i < n; ++i) Update(0.0f, -80.0f, 0.0f);
}
