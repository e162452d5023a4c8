/*
 * Steps a keyframed clip one frame per Play call. Play starts a new pass when enough layers have
 * finished, then StepLayer moves each layer's cursor and sets or adds to its stored state, with
 * StepTexFrame working out the texture frame for added keys. The state carries over between calls,
 * so a skipped or repeated call changes the picture.
 */
#include "effect/skill/TovClip.h"

#include <cmath>

#include "3dlib/Renderer.h"
#include "resource/StrEffectRes.h"

bool CTovClip::Play(float offsetX, float offsetY, float offsetZ, int32_t& passes, int32_t passMax) {
  if (!strRes) return false;
  if (finishedLayers >= layersToFinish) {
    passes += 1;
    // passes is raised even when this refuses. With passes at 0 and a passMax of 0, the first pass
    // is the only one.
    if (passes > passMax) return false;
    Restart();
  }
  ProjectToScreen(offsetX, offsetY);
  anchorShifted_ = !(offsetX == 0.0f && offsetY == -80.0f && offsetZ == 0.0f);
  const int layers = LayerCount();
  for (int i = 0; i < layers; ++i) StepLayer(i);
  clipFrame += 1;
  return true;
}

void CTovClip::StepLayer(int i) {
  const size_t li = static_cast<size_t>(i);
  StrLayerSlot& slot = Slot(i);
  slot.shown = false;
  const std::vector<STR_KEYFRAME>& keys = strRes->layers[li].keyFrames;
  const int32_t k = static_cast<int32_t>(keys.size());
  int32_t c = slot.cursor;
  if (k == 0 || c < 0 || c >= k) return;
  const STR_KEYFRAME* key = &keys[static_cast<size_t>(c)];
  const int32_t d = clipFrame - key->frame;
  if (d < 0) return;
  // A layer of one key has no next key: it is done on its key's frame.
  const bool moves = k == 1 ? d == 0 : d != 0 && c + 1 < k && keys[static_cast<size_t>(c + 1)].frame == clipFrame;
  if (moves) {
    c = k == 1 ? c : c + 1;
    key = &keys[static_cast<size_t>(c)];
    // Reaching the last key retires the layer: -1 makes later calls leave early, while key still
    // applies on this frame.
    if (c >= k - 1) {
      c = -1;
      finishedLayers += 1;
    }
  }
  StrLayerState& s = slot.state;
  if (key->type == 0) {
    s = StrLayerState::FromKey(*key);
    // A next key on the same frame takes over from the following call, so its additions start from
    // the state set here.
    if (c != -1 && c + 1 < k && keys[static_cast<size_t>(c + 1)].frame == key->frame) c += 1;
  } else {
    const StrLayerState add = StrLayerState::FromKey(*key);
    s.posX += add.posX, s.posY += add.posY;
    for (int j = 0; j < 4; ++j) {
      s.uv[j] += add.uv[j];
      s.cornerX[j] += add.cornerX[j];
      s.cornerY[j] += add.cornerY[j];
    }
    s.red += add.red, s.green += add.green, s.blue += add.blue, s.alpha += add.alpha;
    s.angle += add.angle;
    s.texFrame = StepTexFrame(s.texFrame, *key, strRes->layers[li].textureCount, d);
  }
  slot.cursor = c;
  slot.shown = true;
}

float StepTexFrame(float texFrame, const STR_KEYFRAME& key, int32_t textureCount, int32_t sinceKey) {
  const float n = static_cast<float>(textureCount);
  switch (key.animType) {
    case 1: return texFrame + key.textureIndex;
    case 2: {
      const float t = texFrame + key.animStep;
      return t >= n ? n - 1.0f : t;
    }
    case 3: {
      const float t = texFrame + key.animStep;
      // Without textures there is nothing to wrap around.
      return t >= n && n > 0.0f ? std::fmod(t, n) : t;
    }
    case 4: {
      float t = texFrame - key.animStep;
      if (t < 0.0f && n > 0.0f) {
        // fmod keeps the minus sign, so n is added below: with 4 textures, -0.5 becomes 3.5.
        t = std::fmod(t, n);
        if (t < 0.0f) t += n;
      }
      return t;
    }
    case 5: {
      // Ping-pong over 0..m; one texture (or none) has only frame 0.
      const int32_t m = textureCount - 1;
      if (m <= 0) return 0.0f;
      const double e = std::trunc(static_cast<double>(sinceKey) * key.animStep + key.textureIndex);
      // Checked before the cast, as converting a non-finite or too large double to int64_t is
      // undefined.
      if (!std::isfinite(e) || std::fabs(e) > 1e9) return 0.0f;
      const int64_t whole = static_cast<int64_t>(e);
      const int64_t q = whole / m;
      // With 4 textures m is 3: a whole of 3 gives 3, 4 gives 2 and 6 gives 0.
      return static_cast<float>(q % 2 != 0 ? (q + 1) * m - whole : whole - q * m);
    }
    default: return texFrame;
  }
}
