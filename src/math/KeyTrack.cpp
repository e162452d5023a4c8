/*
 * Evaluates key tracks: finds the two keys around a frame, blends them and writes the result to
 * the caller's matrix or float. Translation and rotation at whole frames search from key 1, so an
 * earlier frame extends the first segment backwards, whereas the float-frame matrix functions
 * blend from a starting key at frame 0. Those three build one matrix and depend on their order:
 * ApplyScale overwrites it, ApplyRotation multiplies onto it, ApplyTranslation then replaces its
 * translation. The texture functions at the end fill an array of channel values and apply it to a
 * coordinate.
 */
#include "math/KeyTrack.h"

#include <cmath>

namespace keytrack_detail {

namespace {

// Fraction of the way from frame a to frame b at whole frame f. Two keys on the
// same frame give 0 (the earlier key) instead of a division by 0.
float FractionV1(int f, int32_t a, int32_t b) {
  // Widened to 64 bits because the difference of two int32 frames can overflow 32 bits.
  const int64_t den = int64_t(b) - int64_t(a);
  if (den == 0) return 0.0f;
  return static_cast<float>(int64_t(f) - int64_t(a)) / static_cast<float>(den);
}

// The same at a float frame, with the key frames taken as floats.
float FractionV2(float f, int32_t a, int32_t b) {
  const float fa = static_cast<float>(a);
  const float den = static_cast<float>(b) - fa;
  // Tested after conversion: different frames above 2^24, such as 16777216 and 16777217, can
  // become the same float.
  if (den == 0.0f) return 0.0f;
  return (f - fa) / den;
}

// Index of the first key from `start` on whose frame is greater than frame, or
// keys.size().
template <typename Key>
size_t FirstAfter(std::span<const Key> keys, int frame, size_t start) {
  size_t i = start;
  while (i < keys.size() && !(keys[i].frame > frame)) ++i;
  return i;
}

// Compares in float, as AtOrPastLast and FractionV2 do, so the three agree on which side of a key
// a frame lies. A NaN frame is below no key and runs the search to keys.size().
template <typename Key>
size_t FirstAfter(std::span<const Key> keys, float frame, size_t start) {
  size_t i = start;
  while (i < keys.size() && !(static_cast<float>(keys[i].frame) > frame)) ++i;
  return i;
}

// Needs at least one key; callers deal with an empty track first.
template <typename Key>
bool AtOrPastLast(std::span<const Key> keys, float frame) {
  return frame >= static_cast<float>(keys.back().frame);
}

}  // namespace

void GetTranslationV1(std::span<const C3dPosKey> keys, int frame, C3dMatrix& out) {
  if (keys.empty()) {
    out.MakeIdentity();
    return;
  }
  if (keys.size() == 1) {
    out.MakeTranslate(keys[0].x, keys[0].y, keys[0].z);
    return;
  }
  // Starting at 1 keeps keys[i - 1] valid. With keys at 10 and 20, frame 0 gives i = 1, s = -1 and
  // r = 2, so the result is 2a - b, not a held first key.
  const size_t i = FirstAfter(keys, frame, 1);
  if (i == keys.size()) return;  // at or past the last key: out stays as it is
  const C3dPosKey& a = keys[i - 1];
  const C3dPosKey& b = keys[i];
  const float s = FractionV1(frame, a.frame, b.frame);
  const float r = static_cast<float>(1.0 - static_cast<double>(s));
  out.MakeTranslate(a.x * r + b.x * s, a.y * r + b.y * s, a.z * r + b.z * s);
}

void GetRotationV1(std::span<const C3dRotKey> keys, int frame, C3dMatrix& out) {
  if (keys.empty()) {
    out.MakeIdentity();
    return;
  }
  if (keys.size() == 1) {
    out.MakeFromRotKey(keys[0]);
    return;
  }
  const size_t i = FirstAfter(keys, frame, 1);
  if (i == keys.size()) return;
  const C3dRotKey& a = keys[i - 1];
  const C3dRotKey& b = keys[i];
  // An exact w of 1 in both keys counts as no rotation, whatever x, y and z hold, and skips the
  // slerp.
  if (a.w == 1.0f && b.w == 1.0f) {
    out.MakeIdentity();
    return;
  }
  const float s = FractionV1(frame, a.frame, b.frame);
  out.MakeFromRotKey(C3dRotKey::SlerpV1(s, a, b, 0));
}

// Takes no frame, since only a lone key sets a scale; its quaternion is ignored.
void GetScaleV1(std::span<const C3dScaleKey> keys, C3dMatrix& out) {
  if (keys.empty()) {
    out.MakeIdentity();
  } else if (keys.size() == 1) {
    out.MakeScale(keys[0].sx, keys[0].sy, keys[0].sz);
  }
  // Two or more keys: out stays as it is.
}

void ApplyScale(std::span<const C3dVecKey> keys, float frame, C3dMatrix& out) {
  if (keys.empty()) {
    out.MakeIdentity();
    return;
  }
  if (keys.size() == 1) {
    out.MakeScale(keys[0].x, keys[0].y, keys[0].z);
    return;
  }
  // Searching from 0 lets i == 0 mean "before the first key". With a first key at frame 10 and x
  // scale 3, frame 5 gives s = 0.5 and an x scale of 2.
  const size_t i = FirstAfter(keys, frame, 0);
  // The second test catches a NaN frame, which fails the first and would otherwise read keys[i]
  // past the end.
  if (AtOrPastLast(keys, frame) || i == keys.size()) {
    const C3dVecKey& last = keys.back();
    out.MakeScale(last.x, last.y, last.z);
    return;
  }
  // Before the first key the scale starts from (1, 1, 1) at frame 0.
  const C3dVecKey from = i == 0 ? C3dVecKey{0, 1.0f, 1.0f, 1.0f, 0.0f} : keys[i - 1];
  const C3dVecKey& to = keys[i];
  const float s = FractionV2(frame, from.frame, to.frame);
  const float r = 1.0f - s;
  out.MakeScale(from.x * r + to.x * s, from.y * r + to.y * s, from.z * r + to.z * s);
}

void ApplyRotation(std::span<const C3dRotKey> keys, float frame, const C3dMatrix& base, C3dMatrix& out) {
  C3dMatrix rot;
  if (keys.empty()) {
    // The whole base goes into the product, including any scale and translation it holds.
    rot = base;
  } else if (keys.size() == 1) {
    rot.MakeFromRotKey(keys[0]);
  } else {
    const size_t i = FirstAfter(keys, frame, 0);
    if (AtOrPastLast(keys, frame) || i == keys.size()) {
      rot.MakeFromRotKey(keys.back());
    } else {
      // Before the first key the rotation starts from the base matrix at frame 0.
      C3dRotKey from;
      if (i == 0) {
        base.ToRotKey(from);
      } else {
        from = keys[i - 1];
      }
      const C3dRotKey& to = keys[i];
      const float s = FractionV2(frame, from.frame, to.frame);
      float d = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
      // A quaternion and its negative are the same rotation; flipping one makes the blend take the
      // shorter arc and leaves d at 0 or above.
      if (d < 0.0f) {
        from.x = -from.x;
        from.y = -from.y;
        from.z = -from.z;
        from.w = -from.w;
        d = -d;
      }
      float w1, w2;
      // Close to 1 the sine nears 0 and the division below breaks down, so plain linear weights
      // are used. This also keeps a d rounded to just over 1 away from acos, which would return
      // NaN.
      if (d > 0.95f) {
        w1 = 1.0f - s;
        w2 = s;
      } else {
        const float theta = static_cast<float>(std::acos(static_cast<double>(d)));
        const float sinTheta = SinF(theta);
        w1 = SinF((1.0f - s) * theta) / sinTheta;
        w2 = SinF(s * theta) / sinTheta;
      }
      C3dRotKey q;
      q.x = from.x * w1 + to.x * w2;
      q.y = from.y * w1 + to.y * w2;
      q.z = from.z * w1 + to.z * w2;
      q.w = from.w * w1 + to.w * w2;
      rot.MakeFromRotKey(q);
    }
  }
  // Multiplies onto what out already holds, so the scale must be in place before this call.
  out.MakeProduct(out, rot);
}

void ApplyTranslation(std::span<const C3dVecKey> keys, float frame, const C3dMatrix& base, C3dMatrix& out) {
  C3dVector t;
  if (keys.empty()) {
    t = base.Translation();
  } else if (keys.size() == 1) {
    t = {keys[0].x, keys[0].y, keys[0].z};
  } else {
    const size_t i = FirstAfter(keys, frame, 0);
    if (AtOrPastLast(keys, frame) || i == keys.size()) {
      t = {keys.back().x, keys.back().y, keys.back().z};
    } else {
      // Before the first key the position starts from the base translation at frame 0.
      const C3dVector bt = base.Translation();
      const C3dVecKey from = i == 0 ? C3dVecKey{0, bt.x, bt.y, bt.z, 0.0f} : keys[i - 1];
      const C3dVecKey& to = keys[i];
      const float s = FractionV2(frame, from.frame, to.frame);
      const float r = 1.0f - s;
      t = {from.x * r + to.x * s, from.y * r + to.y * s, from.z * r + to.z * s};
    }
  }
  out.SetTranslation(t);
}

// Returns false and leaves value alone when there are no keys.
bool EvaluateTexChannel(std::span<const C3dTexAnimKey> keys, float frame, float& value) {
  if (keys.empty()) return false;
  if (keys.size() == 1 || AtOrPastLast(keys, frame)) {
    value = keys.back().value;
    return true;
  }
  // Before key 0 the line through keys 0 and 1 is extended backwards.
  const size_t i = FirstAfter(keys, frame, 1);
  if (i == keys.size()) {
    value = keys.back().value;
    return true;
  }
  const C3dTexAnimKey& a = keys[i - 1];
  const C3dTexAnimKey& b = keys[i];
  const float s = FractionV2(frame, a.frame, b.frame);
  value = (1.0f - s) * a.value + s * b.value;
  return true;
}

}  // namespace keytrack_detail

void TexAnimTrack::Evaluate(float frame, float out[kTexAnimChannelCount]) const {
  for (const auto& [channel, track] : channels_) {
    // Read accepts any channel number, so this check keeps writes inside out.
    if (channel < 0 || channel >= kTexAnimChannelCount) continue;
    keytrack_detail::EvaluateTexChannel(track.Keys(), frame, out[channel]);
  }
}

// Rotates about the centre, then scales, then offsets: with no rotation, scale 2 and offset 0.1, u
// = 0.75 becomes 2 * 0.25 + 0.5 + 0.1 = 1.1. Evaluate skips absent channels, so values must be
// filled beforehand; the neutral scale is 1, as 0 collapses the texture to one point.
void TexAnimTrack::ApplyToTexCoord(const float values[kTexAnimChannelCount], float& u, float& v) {
  const float r = values[kTexAnimRotation];
  const float c = CosF(r), s = SinF(r);
  const float du = u - 0.5f, dv = v - 0.5f;
  const float nu = values[kTexAnimUScale] * (c * du - s * dv) + 0.5f + values[kTexAnimUOffset];
  const float nv = values[kTexAnimVScale] * (s * du + c * dv) + 0.5f + values[kTexAnimVOffset];
  u = nu;
  v = nv;
}
