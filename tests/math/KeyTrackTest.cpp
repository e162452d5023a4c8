// Node key tracks: readers over little-endian records, version-1 and version-2
// evaluation before, between and after keys, and texture channels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "math/KeyTrack.h"
#include "platform/ByteReader.h"
#include "TempDir.h"
#include "resource/File.h"

namespace {

// A little-endian byte writer of its own, independent of the readers.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& I32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(u >> (8 * k)));
    return *this;
  }
  Bytes& F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(static_cast<int32_t>(u));
  }
  Bytes& Rot(int32_t frame, float x, float y, float z, float w) { return I32(frame).F32(x).F32(y).F32(z).F32(w); }
  Bytes& Vec(int32_t frame, float x, float y, float z, float w) { return Rot(frame, x, y, z, w); }
  Bytes& Tex(int32_t frame, float v) { return I32(frame).F32(v); }
};

// A byte source that only reads, like the file object (it cannot tell what remains).
class ReadOnlySource {
 public:
  explicit ReadOnlySource(const std::vector<uint8_t>& b) : b_(b) {}
  bool Read(void* dst, uint32_t n) {
    if (n > b_.size() - pos_) return false;
    std::memcpy(dst, b_.data() + pos_, n);
    pos_ += n;
    return true;
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t pos_ = 0;
};

C3dMatrix Marker() {
  C3dMatrix m;
  for (int k = 0; k < 12; ++k) m.m[k] = 100.0f + k;
  return m;
}

void ExpectMatNear(const C3dMatrix& got, const C3dMatrix& want, float tol, const char* what) {
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(got.m[k], want.m[k], tol) << what << ": element " << k;
}

bool AllFinite(const C3dMatrix& m) {
  for (float v : m.m)
    if (!std::isfinite(v)) return false;
  return true;
}

constexpr float kHalfPi = 1.5707963f;

}  // namespace

// ---------------------------------------------------------------------------
// Readers
// ---------------------------------------------------------------------------

TEST(KeyTrackRead, RecordsAreReadFieldByFieldAndAppended) {
  Bytes in;
  in.I32(2).Rot(0, 0.1f, 0.2f, 0.3f, 0.9f).Rot(-7, -1.5f, 2.5f, 1e-30f, 1);
  C3dRotTrack track;
  track.Append({99, 0, 0, 0, 1});
  platform::ByteReader r(in.b.data(), in.b.size());
  ASSERT_TRUE(track.ReadRotKeys(r));
  EXPECT_EQ(r.Remaining(), 0u);
  ASSERT_EQ(track.Size(), 3u);
  EXPECT_EQ(track[0], (C3dRotKey{99, 0, 0, 0, 1}));
  EXPECT_EQ(track[1], (C3dRotKey{0, 0.1f, 0.2f, 0.3f, 0.9f}));
  EXPECT_EQ(track[2], (C3dRotKey{-7, -1.5f, 2.5f, 1e-30f, 1}));

  platform::ByteReader r2(in.b.data(), in.b.size());
  C3dRotTrack v2;
  ASSERT_TRUE(v2.ReadRotKeysV2(r2));
  EXPECT_EQ(v2.Keys(), std::vector<C3dRotKey>(track.Keys().begin() + 1, track.Keys().end()));

  Bytes vec;
  vec.I32(1).Vec(30, 1, 2, 3, 4);
  platform::ByteReader r3(vec.b.data(), vec.b.size());
  C3dVecTrack vt;
  ASSERT_TRUE(vt.ReadVecKeys(r3));
  ASSERT_EQ(vt.Size(), 1u);
  EXPECT_EQ(vt[0], (C3dVecKey{30, 1, 2, 3, 4}));
}

TEST(KeyTrackRead, CountsOfZeroOrBelowReadNothing) {
  for (int32_t count : {0, -1, INT32_MIN}) {
    Bytes in;
    in.I32(count).Rot(0, 1, 2, 3, 4);
    platform::ByteReader r(in.b.data(), in.b.size());
    C3dRotTrack track;
    EXPECT_TRUE(track.ReadRotKeys(r)) << count;
    EXPECT_TRUE(track.Empty());
    EXPECT_EQ(r.Position(), 4u);
  }
}

TEST(KeyTrackRead, TruncatedRunsFailAndLeaveTheTrackAsItWas) {
  Bytes in;
  in.I32(3).Vec(0, 1, 2, 3, 4).Vec(1, 1, 2, 3, 4);  // one record short
  Bytes partial;
  partial.I32(1).I32(5).F32(1);  // a record cut in the middle
  Bytes huge;
  huge.I32(INT32_MAX).Vec(0, 1, 2, 3, 4);
  Bytes none;
  none.b = {1, 0};  // not even a count
  for (const Bytes* b : {&in, &partial, &huge, &none}) {
    C3dVecTrack track;
    track.Append({5, 5, 5, 5, 5});
    platform::ByteReader r(b->b.data(), b->b.size());
    EXPECT_FALSE(track.ReadVecKeys(r));
    ASSERT_EQ(track.Size(), 1u);
    EXPECT_EQ(track[0].frame, 5);

    // The same through a source that cannot tell what remains.
    ReadOnlySource src(b->b);
    EXPECT_FALSE(track.ReadVecKeys(src));
    EXPECT_EQ(track.Size(), 1u);
  }
}

TEST(TexAnimTrackRead, ChannelsCollectTheirRuns) {
  Bytes in;
  in.I32(4);
  in.I32(kTexAnimUOffset).I32(2).Tex(0, 0.0f).Tex(10, 1.0f);
  in.I32(kTexAnimRotation).I32(0);  // no keys: no channel
  in.I32(kTexAnimUOffset).I32(1).Tex(20, 3.0f);  // same channel again: appended
  in.I32(kTexAnimVScale).I32(1).Tex(0, 2.0f);
  TexAnimTrack t;
  platform::ByteReader r(in.b.data(), in.b.size());
  ASSERT_TRUE(t.Read(r));
  EXPECT_EQ(t.Channels().size(), 2u);
  EXPECT_FALSE(t.HasChannel(kTexAnimRotation));
  ASSERT_NE(t.Channel(kTexAnimUOffset), nullptr);
  EXPECT_EQ(t.Channel(kTexAnimUOffset)->Keys(),
            (std::vector<C3dTexAnimKey>{{0, 0.0f}, {10, 1.0f}, {20, 3.0f}}));
  EXPECT_EQ(t.Channel(kTexAnimVScale)->Size(), 1u);

  Bytes empty;
  empty.I32(0);
  TexAnimTrack e;
  platform::ByteReader re(empty.b.data(), empty.b.size());
  EXPECT_TRUE(e.Read(re));
  EXPECT_TRUE(e.Channels().empty());

  // Cut inside the second channel: nothing of the run is kept.
  Bytes cut;
  cut.I32(2).I32(0).I32(1).Tex(0, 1).I32(1).I32(2).Tex(0, 1);
  TexAnimTrack c;
  c.AddKey(3, {0, 7});
  ReadOnlySource src(cut.b);
  EXPECT_FALSE(c.Read(src));
  EXPECT_EQ(c.Channels().size(), 1u);
  EXPECT_TRUE(c.HasChannel(3));
}

// ---------------------------------------------------------------------------
// Builders
// ---------------------------------------------------------------------------

TEST(KeyTrackBuild, AxisAngleKeysAndAssign) {
  C3dRotTrack r;
  r.AddRotKeyFromAxisAngle(4, 0, 2, 0, 1.0f);  // the axis is used as given
  ASSERT_EQ(r.Size(), 1u);
  EXPECT_EQ(r[0], (C3dRotKey{4, 0, 2 * SinF(0.5f), 0, CosF(0.5f)}));

  C3dScaleTrack s;
  s.AddScaleKey(0, 1, 2, 3, 1, 0, 0, 0);
  EXPECT_EQ(s[0], (C3dScaleKey{0, 1, 2, 3, 0, 0, 0, 1}));

  C3dPosTrack p, q;
  p.AddPosKey(1, 1, 2, 3);
  p.AddPosKey(2, 4, 5, 6);
  q.AddPosKey(9, 9, 9, 9);
  q.Assign(p);
  EXPECT_EQ(q.Keys(), p.Keys());
  p.Assign(p);
  EXPECT_EQ(p.Size(), 2u);
}

// ---------------------------------------------------------------------------
// Version-1 evaluation
// ---------------------------------------------------------------------------

TEST(KeyTrackV1, Translation) {
  C3dPosTrack t;
  C3dMatrix out = Marker();
  t.GetTranslationV1(3, out);
  EXPECT_TRUE(out.IsIdentity());  // no keys

  t.AddPosKey(10, 1, 2, 3);
  out = Marker();
  t.GetTranslationV1(-50, out);  // one key, any frame
  C3dMatrix want;
  want.MakeTranslate(1, 2, 3);
  EXPECT_EQ(out, want);

  t.Clear();
  t.AddPosKey(0, 0, 0, 0);
  t.AddPosKey(10, 10, 20, 30);
  t.AddPosKey(20, 0, 0, 0);
  struct Case {
    int frame;
    C3dVector want;
  } cases[] = {{0, {0, 0, 0}}, {5, {5, 10, 15}}, {15, {5, 10, 15}}, {-5, {-5, -10, -15}}, {12, {8, 16, 24}}};
  for (const Case& c : cases) {
    out = Marker();
    t.GetTranslationV1(c.frame, out);
    want.MakeTranslate(c.want);
    EXPECT_EQ(out, want) << c.frame;
  }
  for (int frame : {20, 21, 1000}) {  // at or past the last key: untouched
    out = Marker();
    t.GetTranslationV1(frame, out);
    EXPECT_EQ(out, Marker()) << frame;
  }

  // Two keys on one frame, asked for a frame before them: the earlier key.
  C3dPosTrack same;
  same.AddPosKey(5, 1, 1, 1);
  same.AddPosKey(5, 2, 2, 2);
  out = Marker();
  same.GetTranslationV1(0, out);
  want.MakeTranslate(1, 1, 1);
  EXPECT_EQ(out, want);
}

TEST(KeyTrackV1, Rotation) {
  C3dRotTrack t;
  C3dMatrix out = Marker();
  t.GetRotationV1(0, out);
  EXPECT_TRUE(out.IsIdentity());

  t.AddRotKeyFromAxisAngle(0, 0, 1, 0, 0);
  t.AddRotKeyFromAxisAngle(10, 0, 1, 0, kHalfPi);
  C3dMatrix want;
  out = Marker();
  t.GetRotationV1(5, out);
  want.MakeRotY(kHalfPi / 2);
  ExpectMatNear(out, want, 1e-6f, "halfway");
  out = Marker();
  t.GetRotationV1(-10, out);  // before key 0: extended backwards
  want.MakeRotY(-kHalfPi);
  ExpectMatNear(out, want, 1e-5f, "extrapolated");
  out = Marker();
  t.GetRotationV1(10, out);
  EXPECT_EQ(out, Marker());

  // The second key with the opposite sign: the same, shorter arc.
  C3dRotTrack flipped;
  flipped.Append(t[0]);
  flipped.Append({10, -t[1].x, -t[1].y, -t[1].z, -t[1].w});
  C3dMatrix a = Marker(), b = Marker();
  flipped.GetRotationV1(3, a);
  t.GetRotationV1(3, b);
  ExpectMatNear(a, b, 1e-6f, "flipped");

  // Both w exactly 1: identity, whatever x, y, z say.
  C3dRotTrack ones;
  ones.Append({0, 0.5f, 0, 0, 1});
  ones.Append({10, 0, 0.5f, 0, 1});
  out = Marker();
  ones.GetRotationV1(5, out);
  EXPECT_EQ(out, g_identityMatrix);

  // One key: that key at any frame.
  C3dRotTrack one;
  one.AddRotKeyFromAxisAngle(50, 1, 0, 0, 1.0f);
  out = Marker();
  one.GetRotationV1(0, out);
  EXPECT_EQ(out, C3dMatrix::FromRotKey(one[0]));

  // Equal frames before the keys: finite.
  C3dRotTrack same;
  same.AddRotKeyFromAxisAngle(5, 1, 0, 0, 1.0f);
  same.AddRotKeyFromAxisAngle(5, 0, 1, 0, 1.0f);
  out = Marker();
  same.GetRotationV1(0, out);
  EXPECT_TRUE(AllFinite(out));
  ExpectMatNear(out, C3dMatrix::FromRotKey(same[0]), 1e-6f, "equal frames");
}

TEST(KeyTrackV1, SlerpMatchesGlmWithSpin) {
  std::mt19937 gen(31);
  std::uniform_real_distribution<float> u(-1, 1), t01(0, 1);
  for (int i = 0; i < 200; ++i) {
    glm::dquat a = glm::normalize(glm::dquat(u(gen), u(gen), u(gen), u(gen)));
    glm::dquat b = glm::normalize(glm::dquat(u(gen), u(gen), u(gen), u(gen)));
    if (std::fabs(glm::dot(a, b)) > 0.99) continue;
    const C3dRotKey ka{0, float(a.x), float(a.y), float(a.z), float(a.w)};
    const C3dRotKey kb{0, float(b.x), float(b.y), float(b.z), float(b.w)};
    a = glm::dquat(ka.w, ka.x, ka.y, ka.z);
    b = glm::dquat(kb.w, kb.x, kb.y, kb.z);
    const float s = t01(gen);
    for (int spin : {0, 1}) {
      const C3dRotKey r = C3dRotKey::SlerpV1(s, ka, kb, spin);
      // glm's spin uses the full pi, the blend uses 3.141592.
      const glm::dquat w = glm::slerp(a, b, double(s), spin);
      const double tol = spin ? 1e-4 : 2e-6;
      EXPECT_NEAR(r.x, w.x, tol);
      EXPECT_NEAR(r.y, w.y, tol);
      EXPECT_NEAR(r.z, w.z, tol);
      EXPECT_NEAR(r.w, w.w, tol);
    }
  }
  // Nearly equal keys take the linear blend.
  const C3dRotKey k{0, 0, 0, 0, 1};
  EXPECT_EQ(C3dRotKey::SlerpV1(0.25f, k, k, 0), k);
}

TEST(KeyTrackV1, Scale) {
  C3dScaleTrack t;
  C3dMatrix out = Marker();
  t.GetScaleV1(0, out);
  EXPECT_TRUE(out.IsIdentity());
  t.AddScaleKey(0, 2, 3, 4, 1, 0, 0, 0);
  out = Marker();
  t.GetScaleV1(99, out);
  C3dMatrix want;
  want.MakeScale(2, 3, 4);
  EXPECT_EQ(out, want);
  t.AddScaleKey(10, 5, 5, 5, 1, 0, 0, 0);
  out = Marker();
  t.GetScaleV1(5, out);
  EXPECT_EQ(out, Marker());
}

// ---------------------------------------------------------------------------
// Version-2 evaluation
// ---------------------------------------------------------------------------

TEST(KeyTrackV2, Scale) {
  C3dVecTrack t;
  C3dMatrix out = Marker(), want;
  t.ApplyScale(3, out);
  EXPECT_TRUE(out.IsIdentity());
  t.Append({10, 3, 5, 7, 0});
  t.Append({20, 5, 9, 11, 0});
  struct Case {
    float frame;
    C3dVector want;
  } cases[] = {
      {5, {2, 3, 4}},      // before the first key: from (1, 1, 1) at frame 0
      {0, {1, 1, 1}},      //
      {15, {4, 7, 9}},     // between
      {20, {5, 9, 11}},    // at the last key
      {1e6f, {5, 9, 11}},  // past it: held
  };
  for (const Case& c : cases) {
    out = Marker();
    t.ApplyScale(c.frame, out);
    want.MakeScale(c.want.x, c.want.y, c.want.z);
    EXPECT_EQ(out, want) << c.frame;
  }
  // The first key on frame 0, asked for a frame before it: from and to share
  // frame 0, the virtual key holds.
  C3dVecTrack zero;
  zero.Append({0, 3, 3, 3, 0});
  zero.Append({10, 4, 4, 4, 0});
  out = Marker();
  zero.ApplyScale(-1, out);
  EXPECT_TRUE(out.IsIdentity());
}

TEST(KeyTrackV2, Rotation) {
  C3dMatrix base;
  base.MakeRotX(0.3f);
  base.SetTranslation({7, 8, 9});
  C3dRotTrack t;
  C3dMatrix out, want;
  t.ApplyRotation(0, base, out);  // no keys: the whole base matrix
  EXPECT_EQ(out, base);

  t.AddRotKeyFromAxisAngle(10, 0, 1, 0, 0);
  t.AddRotKeyFromAxisAngle(20, 0, 1, 0, kHalfPi);
  out = C3dMatrix{};
  t.ApplyRotation(15, base, out);
  want.MakeRotY(kHalfPi / 2);
  ExpectMatNear(out, want, 1e-6f, "between");
  out = C3dMatrix{};
  t.ApplyRotation(25, base, out);  // held
  ExpectMatNear(out, C3dMatrix::FromRotKey(t[1]), 0, "held");

  // Before the first key: from the base matrix's key at frame 0. At frame 0 that
  // is MakeFromRotKey of ToRotKey (base), the transposed rotation.
  out = C3dMatrix{};
  t.ApplyRotation(0, base, out);
  want.MakeRotX(-0.3f);
  ExpectMatNear(out, want, 1e-6f, "from base");

  // The result multiplies what the matrix held.
  C3dMatrix scale;
  scale.MakeScale(2, 3, 4);
  out = scale;
  t.ApplyRotation(15, base, out);
  C3dMatrix r;
  t.ApplyRotation(15, base, r);
  want.MakeProduct(scale, r);
  EXPECT_EQ(out, want);

  // Opposite signs blend along the shorter arc.
  C3dRotTrack flipped;
  flipped.Append(t[0]);
  flipped.Append({20, -t[1].x, -t[1].y, -t[1].z, -t[1].w});
  C3dMatrix f;
  flipped.ApplyRotation(15, base, f);
  ExpectMatNear(f, r, 1e-6f, "flipped");

  // Wide arcs use the spherical blend.
  C3dRotTrack wide;
  wide.AddRotKeyFromAxisAngle(0, 0, 0, 1, 0);
  wide.AddRotKeyFromAxisAngle(10, 0, 0, 1, 2.0f);
  out = C3dMatrix{};
  wide.ApplyRotation(2.5f, base, out);
  want.MakeRotZ(0.5f);
  ExpectMatNear(out, want, 1e-6f, "spherical");

  // The first key on frame 0 and a frame before it: no division by 0.
  C3dRotTrack zero;
  zero.AddRotKeyFromAxisAngle(0, 0, 0, 1, 1);
  zero.AddRotKeyFromAxisAngle(10, 0, 0, 1, 2);
  out = C3dMatrix{};
  zero.ApplyRotation(-1, base, out);
  EXPECT_TRUE(AllFinite(out));
}

TEST(KeyTrackV2, Translation) {
  C3dMatrix base;
  base.SetTranslation({10, 20, 30});
  C3dVecTrack t;
  C3dMatrix out = Marker();
  t.ApplyTranslation(0, base, out);
  EXPECT_EQ(out.Translation(), C3dVector(10, 20, 30));
  for (int k = 0; k < 9; ++k) EXPECT_EQ(out.m[k], Marker().m[k]);  // only the translation row

  t.Append({10, 0, 0, 0, 0});
  t.Append({20, 4, 8, 12, 0});
  struct Case {
    float frame;
    C3dVector want;
  } cases[] = {{0, {10, 20, 30}}, {5, {5, 10, 15}}, {15, {2, 4, 6}}, {20, {4, 8, 12}}, {50, {4, 8, 12}}};
  for (const Case& c : cases) {
    out = Marker();
    t.ApplyTranslation(c.frame, base, out);
    EXPECT_EQ(out.Translation(), c.want) << c.frame;
  }

  C3dVecTrack zero;
  zero.Append({0, 1, 1, 1, 0});
  zero.Append({10, 2, 2, 2, 0});
  out = Marker();
  zero.ApplyTranslation(-3, base, out);  // the virtual key and key 0 share frame 0
  EXPECT_EQ(out.Translation(), C3dVector(10, 20, 30));
}

TEST(KeyTrackV2, NodeCompositionIsScaleThenRotationWithThePositionTrack) {
  C3dVecTrack scale, pos;
  C3dRotTrack rot;
  scale.Append({0, 2, 2, 2, 0});
  rot.AddRotKeyFromAxisAngle(0, 0, 1, 0, kHalfPi);
  pos.Append({0, 1, 2, 3, 0});
  C3dMatrix base;
  base.SetTranslation({50, 50, 50});
  C3dMatrix local;
  scale.ApplyScale(7, local);
  rot.ApplyRotation(7, base, local);
  pos.ApplyTranslation(7, base, local);
  C3dMatrix s, want;
  s.MakeScale(2, 2, 2);
  want.MakeProduct(s, C3dMatrix::FromRotKey(rot[0]));
  want.SetTranslation({1, 2, 3});
  EXPECT_EQ(local, want);
}

TEST(TexAnimTrackEval, ChannelsBeforeBetweenAndAfterKeys) {
  TexAnimTrack t;
  t.AddKey(kTexAnimUOffset, {10, 1});
  t.AddKey(kTexAnimUOffset, {20, 3});
  t.AddKey(kTexAnimVScale, {5, 0.5f});
  t.AddKey(kTexAnimRotation, {4, 2});
  t.AddKey(kTexAnimRotation, {4, 6});  // two keys on one frame
  t.AddKey(7, {0, 99});                // not one of the five channels
  struct Case {
    float frame;
    float u, vScale, rot;
  } cases[] = {{15, 2, 0.5f, 6}, {0, -1, 0.5f, 2}, {20, 3, 0.5f, 6}, {30, 3, 0.5f, 6}, {2, -0.6f, 0.5f, 2}};
  for (const Case& c : cases) {
    float out[kTexAnimChannelCount] = {-9, -9, -9, -9, -9};
    t.Evaluate(c.frame, out);
    EXPECT_FLOAT_EQ(out[kTexAnimUOffset], c.u) << c.frame;
    EXPECT_EQ(out[kTexAnimVOffset], -9);  // absent: unchanged
    EXPECT_EQ(out[kTexAnimUScale], -9);
    EXPECT_EQ(out[kTexAnimVScale], c.vScale) << c.frame;
    EXPECT_EQ(out[kTexAnimRotation], c.rot) << c.frame;
  }
}

TEST(TexAnimTrackEval, AppliedToATextureCoordinate) {
  float values[kTexAnimChannelCount] = {0.25f, -0.5f, 2, 1, 0};
  float u = 0.75f, v = 0.5f;
  TexAnimTrack::ApplyToTexCoord(values, u, v);
  EXPECT_EQ(u, 2 * 0.25f + 0.5f + 0.25f);
  EXPECT_EQ(v, 0.5f - 0.5f);

  const float quarter[kTexAnimChannelCount] = {0, 0, 1, 1, kHalfPi};  // a quarter turn about the centre
  u = 1;
  v = 0.5f;
  TexAnimTrack::ApplyToTexCoord(quarter, u, v);
  EXPECT_NEAR(u, 0.5f, 1e-6);
  EXPECT_NEAR(v, 1.0f, 1e-6);
}

// ---------------------------------------------------------------------------
// Through the file object
// ---------------------------------------------------------------------------

TEST(KeyTrackRead, FromTheFileObject) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cd(dir.Path());
  Bytes in;
  in.I32(2).Rot(3, 0, 0, 0, 1).Rot(9, 0.5f, 0.5f, 0.5f, 0.5f);  // rotation track
  in.I32(1).Vec(4, 1, 2, 3, 0);                                  // position track
  in.I32(1).I32(kTexAnimUScale).I32(1).Tex(0, 2.0f);             // texture channels
  in.I32(1000000);                                               // a count beyond the file
  dir.WriteFile("data/model/keys.bin", in.b);

  CFile f;
  ASSERT_TRUE(f.Open("model\\keys.bin", 0));
  C3dRotTrack rot;
  C3dVecTrack pos;
  TexAnimTrack tex;
  ASSERT_TRUE(rot.ReadRotKeys(f));
  ASSERT_TRUE(pos.ReadVecKeys(f));
  ASSERT_TRUE(tex.Read(f));
  EXPECT_EQ(rot.Size(), 2u);
  EXPECT_EQ(rot[1], (C3dRotKey{9, 0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(pos[0], (C3dVecKey{4, 1, 2, 3, 0}));
  EXPECT_TRUE(tex.HasChannel(kTexAnimUScale));
  C3dVecTrack more;
  EXPECT_FALSE(more.ReadVecKeys(f));
  EXPECT_TRUE(more.Empty());
}
