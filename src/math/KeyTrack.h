#pragma once
// Node key tracks of the model files: growable arrays of keys, each key a frame
// number followed by values, with their readers and the evaluation that turns a
// track into a matrix (or into texture-animation values) at a given frame.
//
// Version-1 nodes evaluate at whole frames and leave the caller's matrix alone
// once the frame is at or past the last key; version-2 nodes evaluate at float
// frames, hold the last key, and interpolate from the node's base matrix before
// the first key.
//
// The readers take any byte source with `bool Read(void* dst, uint32_t length)`
// (the file object CFile, or platform::ByteReader over memory). Records are read
// field by field, little-endian. A truncated run makes the reader return false
// and leaves the track as it was.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <type_traits>
#include <vector>

#include "math/Math3d.h"
#include "platform/ByteReader.h"

// ---------------------------------------------------------------------------
// Key records (file sizes: 16, 20, 32, 20 and 8 bytes; C3dRotKey, 20 bytes, is
// in Math3d.h)
// ---------------------------------------------------------------------------

struct C3dPosKey {
  int32_t frame = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  bool operator==(const C3dPosKey& o) const = default;
};

struct C3dScaleKey {
  int32_t frame = 0;
  float sx = 1.0f, sy = 1.0f, sz = 1.0f;
  // Quaternion x, y, z, w of a scale axis: stored, not used by the evaluation.
  float qx = 0.0f, qy = 0.0f, qz = 0.0f, qw = 1.0f;
  bool operator==(const C3dScaleKey& o) const = default;
};

struct C3dVecKey {
  int32_t frame = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float w = 0.0f;  // stored, not used
  bool operator==(const C3dVecKey& o) const = default;
};

struct C3dTexAnimKey {
  int32_t frame = 0;
  float value = 0.0f;
  bool operator==(const C3dTexAnimKey& o) const = default;
};

// Texture-animation channels.
enum TexAnimChannel : int32_t {
  kTexAnimUOffset = 0,
  kTexAnimVOffset = 1,
  kTexAnimUScale = 2,
  kTexAnimVScale = 3,
  kTexAnimRotation = 4,  // radians, about the texture centre (0.5, 0.5)
  kTexAnimChannelCount = 5,
};

// ---------------------------------------------------------------------------
// Byte sources
// ---------------------------------------------------------------------------

template <typename S>
concept KeyByteSource = requires(S& s, void* p, uint32_t n) {
  { s.Read(p, n) } -> std::convertible_to<bool>;
};

namespace keytrack_detail {

// Each record is copied from the source whole and decoded field by field (the
// braced lists read their fields in order).
template <typename Key>
struct Record;
template <>
struct Record<C3dPosKey> {
  static constexpr uint32_t kSize = 16;
  static C3dPosKey Decode(platform::ByteReader in) { return {in.I32(), in.F32(), in.F32(), in.F32()}; }
};
template <>
struct Record<C3dRotKey> {
  static constexpr uint32_t kSize = 20;
  static C3dRotKey Decode(platform::ByteReader in) { return {in.I32(), in.F32(), in.F32(), in.F32(), in.F32()}; }
};
template <>
struct Record<C3dScaleKey> {
  static constexpr uint32_t kSize = 32;
  static C3dScaleKey Decode(platform::ByteReader in) {
    return {in.I32(), in.F32(), in.F32(), in.F32(), in.F32(), in.F32(), in.F32(), in.F32()};
  }
};
template <>
struct Record<C3dVecKey> {
  static constexpr uint32_t kSize = 20;
  static C3dVecKey Decode(platform::ByteReader in) { return {in.I32(), in.F32(), in.F32(), in.F32(), in.F32()}; }
};
template <>
struct Record<C3dTexAnimKey> {
  static constexpr uint32_t kSize = 8;
  static C3dTexAnimKey Decode(platform::ByteReader in) { return {in.I32(), in.F32()}; }
};

template <KeyByteSource Source>
bool ReadI32(Source& src, int32_t& value) {
  uint8_t b[4];
  if (!src.Read(b, 4)) return false;
  value = platform::ByteReader(b, 4).I32();
  return true;
}

// Appends `count` records (none when count <= 0). When the source can tell what
// remains (Remaining(), or GetLength() and GetPosition() of the file object), a
// count larger than that fails before anything is read or reserved.
template <typename Key, KeyByteSource Source>
bool ReadRun(Source& src, int32_t count, std::vector<Key>& out) {
  if (count <= 0) return true;
  constexpr uint32_t size = Record<Key>::kSize;
  if constexpr (requires { { src.Remaining() } -> std::convertible_to<uint64_t>; }) {
    if (uint64_t(count) * size > uint64_t(src.Remaining())) return false;
    out.reserve(out.size() + size_t(count));
  } else if constexpr (requires {
                         { src.GetLength() } -> std::convertible_to<uint64_t>;
                         { src.GetPosition() } -> std::convertible_to<uint64_t>;
                       }) {
    const uint64_t length = src.GetLength(), position = src.GetPosition();
    if (position > length || uint64_t(count) * size > length - position) return false;
    out.reserve(out.size() + size_t(count));
  }
  uint8_t buf[size];
  for (int32_t i = 0; i < count; ++i) {
    if (!src.Read(buf, size)) return false;
    out.push_back(Record<Key>::Decode(platform::ByteReader(buf, size)));
  }
  return true;
}

// Reads an i32 count and that many records; on failure the vector is restored.
template <typename Key, KeyByteSource Source>
bool ReadCountedRun(Source& src, std::vector<Key>& keys) {
  const size_t old = keys.size();
  int32_t count = 0;
  if (!ReadI32(src, count) || !ReadRun(src, count, keys)) {
    keys.resize(old);
    return false;
  }
  return true;
}

// Evaluation, over the keys as they are (ascending frames assumed, not sorted).
void GetTranslationV1(std::span<const C3dPosKey> keys, int frame, C3dMatrix& out);
void GetRotationV1(std::span<const C3dRotKey> keys, int frame, C3dMatrix& out);
void GetScaleV1(std::span<const C3dScaleKey> keys, C3dMatrix& out);
void ApplyScale(std::span<const C3dVecKey> keys, float frame, C3dMatrix& out);
void ApplyRotation(std::span<const C3dRotKey> keys, float frame, const C3dMatrix& base, C3dMatrix& out);
void ApplyTranslation(std::span<const C3dVecKey> keys, float frame, const C3dMatrix& base, C3dMatrix& out);
bool EvaluateTexChannel(std::span<const C3dTexAnimKey> keys, float frame, float& value);

}  // namespace keytrack_detail

// ---------------------------------------------------------------------------
// KeyTrack
// ---------------------------------------------------------------------------

template <typename Key>
class KeyTrack {
 public:
  using KeyType = Key;

  const std::vector<Key>& Keys() const { return keys_; }
  size_t Size() const { return keys_.size(); }
  bool Empty() const { return keys_.empty(); }
  const Key& operator[](size_t i) const { return keys_[i]; }
  void Append(const Key& key) { keys_.push_back(key); }
  void Clear() { keys_.clear(); }

  // Replaces the keys with a copy of other's; assigning a track to itself
  // changes nothing.
  void Assign(const KeyTrack& other) {
    if (this != &other) keys_ = other.keys_;
  }

  // --- builders ---
  void AddPosKey(int32_t frame, float x, float y, float z)
    requires std::same_as<Key, C3dPosKey>
  {
    keys_.push_back({frame, x, y, z});
  }

  // Quaternion (sin h * axis, cos h) with h = angle / 2; the axis is used as given.
  void AddRotKeyFromAxisAngle(int32_t frame, float ax, float ay, float az, float angle)
    requires std::same_as<Key, C3dRotKey>
  {
    const float h = angle / 2.0f;
    const float s = SinF(h);
    keys_.push_back({frame, s * ax, s * ay, s * az, CosF(h)});
  }

  void AddScaleKey(int32_t frame, float sx, float sy, float sz, float ax, float ay, float az, float angle)
    requires std::same_as<Key, C3dScaleKey>
  {
    const float h = angle / 2.0f;
    const float s = SinF(h);
    keys_.push_back({frame, sx, sy, sz, s * ax, s * ay, s * az, CosF(h)});
  }

  // --- readers: an i32 count, then count records, appended ---
  template <KeyByteSource Source>
  bool ReadRotKeys(Source& src)
    requires std::same_as<Key, C3dRotKey>
  {
    return keytrack_detail::ReadCountedRun(src, keys_);
  }
  // Same records as ReadRotKeys (version-2 nodes).
  template <KeyByteSource Source>
  bool ReadRotKeysV2(Source& src)
    requires std::same_as<Key, C3dRotKey>
  {
    return keytrack_detail::ReadCountedRun(src, keys_);
  }
  template <KeyByteSource Source>
  bool ReadVecKeys(Source& src)
    requires std::same_as<Key, C3dVecKey>
  {
    return keytrack_detail::ReadCountedRun(src, keys_);
  }

  // --- version-1 evaluation (whole frames) ---
  void GetTranslationV1(int frame, C3dMatrix& out) const
    requires std::same_as<Key, C3dPosKey>
  {
    keytrack_detail::GetTranslationV1(keys_, frame, out);
  }
  void GetRotationV1(int frame, C3dMatrix& out) const
    requires std::same_as<Key, C3dRotKey>
  {
    keytrack_detail::GetRotationV1(keys_, frame, out);
  }
  void GetScaleV1(int /*frame*/, C3dMatrix& out) const
    requires std::same_as<Key, C3dScaleKey>
  {
    keytrack_detail::GetScaleV1(keys_, out);
  }

  // --- version-2 evaluation (float frames) ---
  // Overwrites out with the scale at frame.
  void ApplyScale(float frame, C3dMatrix& out) const
    requires std::same_as<Key, C3dVecKey>
  {
    keytrack_detail::ApplyScale(keys_, frame, out);
  }
  // out = out x the rotation at frame (the base matrix with no keys).
  void ApplyRotation(float frame, const C3dMatrix& base, C3dMatrix& out) const
    requires std::same_as<Key, C3dRotKey>
  {
    keytrack_detail::ApplyRotation(keys_, frame, base, out);
  }
  // Sets only the translation row of out.
  void ApplyTranslation(float frame, const C3dMatrix& base, C3dMatrix& out) const
    requires std::same_as<Key, C3dVecKey>
  {
    keytrack_detail::ApplyTranslation(keys_, frame, base, out);
  }

 private:
  std::vector<Key> keys_;
};

using C3dPosTrack = KeyTrack<C3dPosKey>;
using C3dRotTrack = KeyTrack<C3dRotKey>;
using C3dScaleTrack = KeyTrack<C3dScaleKey>;
using C3dVecTrack = KeyTrack<C3dVecKey>;
using C3dTexAnimKeyTrack = KeyTrack<C3dTexAnimKey>;

// ---------------------------------------------------------------------------
// TexAnimTrack: the texture animation of one texture of a version-2 node, a map
// from channel number to its keys. A channel is present only when it has keys.
// ---------------------------------------------------------------------------

class TexAnimTrack {
 public:
  const std::map<int32_t, C3dTexAnimKeyTrack>& Channels() const { return channels_; }
  bool HasChannel(int32_t channel) const { return channels_.count(channel) != 0; }
  const C3dTexAnimKeyTrack* Channel(int32_t channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? nullptr : &it->second;
  }
  void AddKey(int32_t channel, const C3dTexAnimKey& key) { channels_[channel].Append(key); }
  void Clear() { channels_.clear(); }

  // i32 channel count; per channel an i32 channel number, an i32 key count and
  // the 8-byte keys, appended to that channel (a channel given twice collects
  // both runs). On failure the track is left as it was.
  template <KeyByteSource Source>
  bool Read(Source& src) {
    std::map<int32_t, C3dTexAnimKeyTrack> next = channels_;
    int32_t channelCount = 0;
    if (!keytrack_detail::ReadI32(src, channelCount)) return false;
    for (int32_t c = 0; c < channelCount; ++c) {
      int32_t channel = 0, keyCount = 0;
      if (!keytrack_detail::ReadI32(src, channel) || !keytrack_detail::ReadI32(src, keyCount)) return false;
      if (keyCount <= 0) continue;
      std::vector<C3dTexAnimKey> run;
      if (!keytrack_detail::ReadRun(src, keyCount, run)) return false;
      C3dTexAnimKeyTrack& track = next[channel];
      for (const C3dTexAnimKey& k : run) track.Append(k);
    }
    channels_.swap(next);
    return true;
  }

  // Writes the value of each present channel 0..4 to out[channel]; absent
  // channels leave their output unchanged.
  void Evaluate(float frame, float out[kTexAnimChannelCount]) const;

  // How the world applies the five channel values to a texture coordinate.
  static void ApplyToTexCoord(const float values[kTexAnimChannelCount], float& u, float& v);

 private:
  std::map<int32_t, C3dTexAnimKeyTrack> channels_;
};
