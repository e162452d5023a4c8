// 3D math against glm (double precision) on random inputs, plus the exact
// single-precision values that callers rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/intersect.hpp>

#include "math/Math3d.h"

namespace {

// Our row-vector matrix as the column-vector 4x4 matrix G with G * (p, 1) = p x M:
// column c of G is row c of M.
glm::dmat4 ToGlm(const C3dMatrix& m) {
  // glm's constructor takes columns, so each group of three floats becomes one column. The fourth
  // components 0, 0, 0, 1 are the constant part that the 12-float matrix does not store; the 1
  // under m[9..11] makes those three act as the translation.
  return glm::dmat4(glm::dvec4(m.m[0], m.m[1], m.m[2], 0), glm::dvec4(m.m[3], m.m[4], m.m[5], 0),
                    glm::dvec4(m.m[6], m.m[7], m.m[8], 0), glm::dvec4(m.m[9], m.m[10], m.m[11], 1));
}

// g[c][r] indexes the column first, which undoes ToGlm. The bottom row of g is dropped, so the
// result only stands for g when that row is 0, 0, 0, 1, as it is for products of translations,
// rotations and scales.
C3dMatrix FromGlm(const glm::dmat4& g) {
  C3dMatrix m;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) m.m[c * 3 + r] = static_cast<float>(g[c][r]);
  return m;
}

// The allowed error is tol * (1 + |want|): absolute for small elements, relative for large ones.
// With tol 1e-5, an expected 50 may be off by 5.1e-4 and an expected 0 by 1e-5. A tol of 0 demands
// equality.
void ExpectNear(const C3dMatrix& got, const glm::dmat4& want, double tol, const char* what) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 3; ++r) {
      EXPECT_NEAR(got.m[c * 3 + r], want[c][r], tol * (1.0 + std::fabs(want[c][r])))
          << what << ": element " << c * 3 + r;
    }
  }
}

// Elements are compared with ==, without a tolerance, so a single differing rounding step shows
// up. Zeros of either sign count as equal, and a NaN fails even against a NaN.
void ExpectSameBits(const C3dMatrix& got, const C3dMatrix& want, const char* what) {
  for (int k = 0; k < 12; ++k) EXPECT_EQ(got.m[k], want.m[k]) << what << ": element " << k;
}

bool AllFinite(const C3dMatrix& m) {
  for (float v : m.m)
    if (!std::isfinite(v)) return false;
  return true;
}

// Inputs come from one generator with a fixed seed, so a failing round can be repeated. Every draw
// advances that generator: adding, removing or reordering a draw in a test changes all inputs that
// follow it.
class Random {
 public:
  explicit Random(uint32_t seed) : gen_(seed) {}
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }
  C3dVector Vec(float lo, float hi) { return {Uniform(lo, hi), Uniform(lo, hi), Uniform(lo, hi)}; }
  // Rejection sampling: points outside the unit ball are redrawn, so directions do not cluster
  // towards the corners of the cube. Points within 0.2 of the centre are redrawn too, which keeps
  // the divisor well away from zero.
  C3dVector UnitVec() {
    for (;;) {
      C3dVector v = Vec(-1, 1);
      double len = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
      if (len > 0.2 && len <= 1.0) return v / static_cast<float>(len);
    }
  }
  // All twelve elements are independent, so the matrix may shear, mirror or be close to singular.
  // A caller that inverts it has to check the determinant first.
  C3dMatrix General() {
    C3dMatrix m;
    for (float& v : m.m) v = Uniform(-3, 3);
    return m;
  }
  // Rotation about a random axis, a scale in [0.5, 2] per axis, a translation.
  C3dMatrix Affine() {
    const C3dVector axis = UnitVec();
    // glm's translate, rotate and scale multiply on the right, so g ends up as T * R * S and a
    // point is scaled first, then turned, then moved. Each scale is at least 0.5, so the
    // determinant is at least 0.125 and the matrix can be inverted.
    glm::dmat4 g = glm::translate(glm::dmat4(1.0), glm::dvec3(Uniform(-50, 50), Uniform(-50, 50), Uniform(-50, 50)));
    g = glm::rotate(g, double(Uniform(-3.1f, 3.1f)), glm::dvec3(axis.x, axis.y, axis.z));
    g = glm::scale(g, glm::dvec3(Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)));
    return FromGlm(g);
  }
  // The same rejection as in UnitVec, in four dimensions. The quaternion is listed w first, unlike
  // C3dRotKey, which the tests fill as frame, x, y, z, w.
  C3dQuat UnitQuat() {
    for (;;) {
      C3dQuat q{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
      double len = std::sqrt(double(C3dQuat::Dot(q, q)));
      if (len > 0.2 && len <= 1.0) {
        const float f = static_cast<float>(len);
        return {q.w / f, q.x / f, q.y / f, q.z / f};
      }
    }
  }

 private:
  std::mt19937 gen_;
};

glm::dquat ToGlm(const C3dQuat& q) { return glm::dquat(q.w, q.x, q.y, q.z); }

// The tolerance is purely absolute here, which suits unit quaternions because no component exceeds
// 1 in magnitude.
void ExpectNear(const C3dQuat& got, const glm::dquat& want, double tol, const char* what) {
  EXPECT_NEAR(got.w, want.w, tol) << what;
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

constexpr int kRounds = 200;

}  // namespace

// A projected coordinate next to the camera plane is huge or not a number:
// as a pixel it stays within the limit, so offsets added to it cannot overflow.
TEST(ScreenPixelTest, TruncatesAndStaysWithinTheLimit) {
  const float inf = std::numeric_limits<float>::infinity();
  // The pair around 2^24 pins the edge: 16777215 passes through unchanged, 16777216 already gives
  // the limit. Converting 3e9, an infinity or a NaN straight to int32_t is undefined in C++, so
  // the range has to be settled before the cast. NaN fails every ordered comparison and is
  // expected at the negative limit.
  const struct {
    float in;
    int32_t out;
  } cases[] = {{0.0f, 0}, {319.9f, 319}, {-0.5f, 0}, {-12.7f, -12}, {16777215.0f, 16777215},
               {16777216.0f, kScreenPixelLimit}, {3e9f, kScreenPixelLimit}, {-3e9f, -kScreenPixelLimit},
               {inf, kScreenPixelLimit}, {-inf, -kScreenPixelLimit}, {std::nanf(""), -kScreenPixelLimit}};
  for (const auto& c : cases) EXPECT_EQ(ScreenPixel(c.in), c.out) << c.in;
  EXPECT_GT(INT32_MAX - kScreenPixelLimit, kScreenPixelLimit);  // room for offsets of a screen
}

// ---------------------------------------------------------------------------
// Degree tables
// ---------------------------------------------------------------------------

TEST(TrigTables, EntriesAreTheFloatValuesOfTheTableAngle) {
  InitTrigTables();
  const float* t = TrigTableData();
  // Both ends are included, which makes 361 entries per table. 360 degrees has its own entry and
  // does not share the one for 0.
  for (int d = 0; d <= 360; ++d) {
    // The order of the float operations matters: divide by 180 first, then multiply. Another order
    // can round differently, and the exact comparisons below would fail.
    const float angle = static_cast<float>(d) / 180.0f * 3.141592f;
    // The sine is taken of the angle already rounded to float, in long double, and rounded to
    // float once. The expected entry therefore belongs to the table's angle, not to exactly d
    // degrees.
    const float s = static_cast<float>(std::sin(static_cast<long double>(angle)));
    const float c = static_cast<float>(std::cos(static_cast<long double>(angle)));
    ASSERT_EQ(DegToRad(d), angle) << d;
    ASSERT_EQ(SinDeg(d), s) << d;
    ASSERT_EQ(CosDeg(d), c) << d;
    // The six tables, one after the other.
    ASSERT_EQ(t[0 * 361 + d], angle);
    ASSERT_EQ(t[1 * 361 + d], -angle);
    ASSERT_EQ(t[2 * 361 + d], s);
    ASSERT_EQ(t[3 * 361 + d], -s);
    ASSERT_EQ(t[4 * 361 + d], c);
    ASSERT_EQ(t[5 * 361 + d], -c);
  }
  EXPECT_EQ(CosDeg(0), 1.0f);
  EXPECT_EQ(CosDeg(360), static_cast<float>(std::cos(static_cast<long double>(2.0f * 3.141592f))));
  EXPECT_EQ(DegToRad(180), 3.141592f);  // the table's pi, not the full-precision one
}

TEST(TrigTables, LargeAnglesReduceByTheTruncatedRemainder) {
  // The remainder keeps the sign of the angle, as % does in C++: -725 gives -5, not 355. Exactly
  // 360 stays 360 while 720 becomes 0, and the two differ: DegToRad gives about 6.283184 for the
  // first and 0 for the second.
  struct Case {
    int d, reduced;
  } cases[] = {{400, 40}, {-400, -40}, {720, 0}, {725, 5}, {-361, -1}, {360, 360}, {-360, -360}, {-725, -5},
               {1081, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(SinDeg(c.d), SinDeg(c.reduced)) << c.d;
    EXPECT_EQ(CosDeg(c.d), CosDeg(c.reduced)) << c.d;
    EXPECT_EQ(DegToRad(c.d), DegToRad(c.reduced)) << c.d;
  }
}

TEST(TrigTables, NegativeDegreesGiveTheValueOfThatAngle) {
  for (int d = -720; d < 0; ++d) {
    // -361 gives -1 and -400 gives -40. At -720 the remainder is 0, and the sine check then
    // compares zeros, whose sign does not matter to ==.
    const int r = d < -360 ? d % 360 : d;  // -360..-1
    // Sine and radians change sign with the angle, cosine does not, so each negative angle is
    // checked against its positive mirror.
    ASSERT_EQ(SinDeg(d), -SinDeg(-r)) << d;
    ASSERT_EQ(CosDeg(d), CosDeg(-r)) << d;
    ASSERT_EQ(DegToRad(d), -DegToRad(-r)) << d;
    // The reference uses the same shortened pi as the tables. With full pi it would be off by
    // about 1.3e-6 at 360 degrees, more than the tolerance of 1e-6.
    const double rad = r * 3.141592 / 180.0;
    ASSERT_NEAR(SinDeg(d), std::sin(rad), 1e-6) << d;
    ASSERT_NEAR(CosDeg(d), std::cos(rad), 1e-6) << d;
    ASSERT_NEAR(DegToRad(d), rad, 1e-6) << d;
  }
  // Not the value of d + 1 degrees.
  EXPECT_LT(SinDeg(-1), 0.0f);
  EXPECT_EQ(CosDeg(-361), CosDeg(1));
}

// ---------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------

TEST(C3dMatrixTest, BuildersAndProductsMatchGlm) {
  Random rnd(11);
  for (int i = 0; i < kRounds; ++i) {
    const C3dMatrix a = rnd.General(), b = rnd.General();
    C3dMatrix p;
    p.MakeProduct(a, b);
    // With row vectors the product reads left to right, p x a x b. In glm's column form the same
    // chain is G(b) * G(a), hence the swapped operands.
    ExpectNear(p, ToGlm(b) * ToGlm(a), 1e-5, "product");  // a applied first

    const C3dVector v = rnd.Vec(-10, 10);
    const glm::dvec4 gp = ToGlm(a) * glm::dvec4(v.x, v.y, v.z, 1);
    const C3dVector tp = a.TransformPoint(v);
    EXPECT_NEAR(tp.x, gp.x, 1e-4);
    EXPECT_NEAR(tp.y, gp.y, 1e-4);
    EXPECT_NEAR(tp.z, gp.z, 1e-4);
    // A fourth component of 0 cancels the translation, which is what separates a direction from
    // the point transformed above with a 1.
    const glm::dvec4 gd = ToGlm(a) * glm::dvec4(v.x, v.y, v.z, 0);
    EXPECT_NEAR(a.TransformDir(v).z, gd.z, 1e-4);

    const float ang = rnd.Uniform(-7, 7);
    const C3dVector axis = rnd.UnitVec();
    // One matrix is reused for all the builders below, so each must set every element: anything
    // left over from the previous one would show as a mismatch.
    C3dMatrix m;
    m.MakeRotX(ang);
    ExpectNear(m, glm::rotate(glm::dmat4(1), double(ang), glm::dvec3(1, 0, 0)), 1e-6, "rot x");
    m.MakeRotY(ang);
    ExpectNear(m, glm::rotate(glm::dmat4(1), double(ang), glm::dvec3(0, 1, 0)), 1e-6, "rot y");
    m.MakeRotZ(ang);
    ExpectNear(m, glm::rotate(glm::dmat4(1), double(ang), glm::dvec3(0, 0, 1)), 1e-6, "rot z");
    m.MakeRotAxis(axis, ang);
    ExpectNear(m, glm::rotate(glm::dmat4(1), double(ang), glm::dvec3(axis.x, axis.y, axis.z)), 1e-5, "rot axis");
    // The turn comes first and the move to v second, so v is where the origin ends up. It is not a
    // pivot that stays fixed; that would need a further move by -v before the turn.
    m.MakeRotAxisAt(v, axis, ang);
    ExpectNear(m,
               glm::translate(glm::dmat4(1), glm::dvec3(v.x, v.y, v.z)) *
                   glm::rotate(glm::dmat4(1), double(ang), glm::dvec3(axis.x, axis.y, axis.z)),
               1e-5, "rot axis at");
    m.MakeScale(v.x, v.y, v.z);
    // Tolerance 0: a scale or translation only stores its inputs, so nothing may be rounded.
    ExpectNear(m, glm::scale(glm::dmat4(1), glm::dvec3(v.x, v.y, v.z)), 0, "scale");
    m.MakeTranslate(v);
    ExpectNear(m, glm::translate(glm::dmat4(1), glm::dvec3(v.x, v.y, v.z)), 0, "translate");
  }
}

TEST(C3dMatrixTest, AppendsEqualTheProductsBitForBit) {
  Random rnd(12);
  for (int i = 0; i < kRounds; ++i) {
    const C3dMatrix a = rnd.General();
    const float ang = rnd.Uniform(-4, 4);
    const C3dVector v = rnd.Vec(-5, 5);
    C3dMatrix op, want, got;

    // Each builder is paired with its append, so one loop can check that appending to a equals
    // building op and multiplying a x op. The results must agree exactly, so an append may not
    // round differently from the full product.
    struct Step {
      const char* name;
      void (C3dMatrix::*make)(float);
      void (C3dMatrix::*append)(float);
    } steps[] = {{"x", &C3dMatrix::MakeRotX, &C3dMatrix::AppendRotX},
                 {"y", &C3dMatrix::MakeRotY, &C3dMatrix::AppendRotY},
                 {"z", &C3dMatrix::MakeRotZ, &C3dMatrix::AppendRotZ}};
    for (const Step& s : steps) {
      (op.*s.make)(ang);
      want.MakeProduct(a, op);
      got = a;
      (got.*s.append)(ang);
      ExpectSameBits(got, want, s.name);
    }

    op.MakeScale(v.x, v.y, v.z);
    want.MakeProduct(a, op);
    got = a;
    got.AppendScale(v.x, v.y, v.z);
    ExpectSameBits(got, want, "append scale");

    op.MakeTranslate(v);
    want.MakeProduct(a, op);
    got = a;
    got.AppendTranslate(v);
    ExpectSameBits(got, want, "append translate");

    // Products may write into one of their operands.
    got = a;
    // The output is also the left operand here. Writing elements straight into it would let later
    // sums read values already replaced, so the product must keep its inputs until it has used
    // them. op still holds the translation by v.
    got.MakeProduct(got, op);
    want.MakeProduct(a, op);
    ExpectSameBits(got, want, "aliased product");
  }
}

TEST(C3dMatrixTest, ExactValues) {
  Random rnd(13);
  for (int i = 0; i < 50; ++i) {
    const C3dMatrix a = rnd.General();
    C3dMatrix p;
    // Multiplying by 1 and adding zeros is exact in floating point, so no tolerance is needed.
    p.MakeProduct(a, g_identityMatrix);
    ExpectSameBits(p, a, "a x identity");

    const float ang = rnd.Uniform(-7, 7);
    C3dMatrix ry;
    ry.MakeRotY(ang);
    // The point (1, 0, 0) picks out row 0 of the rotation, so its coordinates show the matrix
    // elements directly and fix the sign: a positive angle turns +x towards -z.
    const C3dVector r = ry.TransformPoint({1, 0, 0});
    EXPECT_EQ(r.x, CosF(ang));
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.z, -SinF(ang));
  }
  EXPECT_TRUE(g_identityMatrix.IsIdentity());
  EXPECT_EQ(g_upVector, C3dVector(0, 1, 0));
  EXPECT_EQ(CosF(0.5f), static_cast<float>(std::cos(0.5L)));
  EXPECT_EQ(SqrtF(2.0f), std::sqrt(2.0f));
}

TEST(C3dMatrixTest, InverseMatchesGlmAndUndoesTheMatrix) {
  Random rnd(14);
  for (int i = 0; i < kRounds; ++i) {
    const C3dMatrix a = rnd.Affine();
    C3dMatrix inv;
    ASSERT_TRUE(inv.MakeInverse(a));
    ExpectNear(inv, glm::inverse(ToGlm(a)), 1e-4, "inverse");
    C3dMatrix p;
    // a is applied first and its inverse second, so every point must come back to where it
    // started.
    p.MakeProduct(a, inv);
    ExpectNear(p, glm::dmat4(1), 1e-4, "a x inverse");

    const C3dMatrix g = rnd.General();
    const double det = glm::determinant(ToGlm(g));
    // A random matrix can be almost singular, and single precision then loses most digits of the
    // inverse. Only clearly invertible ones are compared, with a looser tolerance than the affine
    // case.
    if (std::fabs(det) > 0.5) {
      ASSERT_TRUE(inv.MakeInverse(g));
      ExpectNear(inv, glm::inverse(ToGlm(g)), 2e-3, "general inverse");
    }
  }
}

TEST(C3dMatrixTest, SingularInverseGivesZerosNotNonFiniteValues) {
  C3dMatrix zeroScale;
  zeroScale.MakeScale(1, 0, 1);
  // The translation gives the source a non-zero last row, so the zeros expected below must cover
  // that row of the result as well.
  zeroScale.AppendTranslate({3, 4, 5});
  C3dMatrix tinyDet;
  // 1e-20 cubed is 1e-60, far below the smallest positive float of about 1.4e-45.
  tinyDet.MakeScale(1e-20f, 1e-20f, 1e-20f);  // the determinant underflows to 0
  C3dMatrix hugeInverse;
  // The determinant 1e-39 is not zero, so a test for zero alone would let it through. Its
  // reciprocal, 1e39, is above the largest float of about 3.4e38 and would become infinite.
  hugeInverse.MakeScale(1e-39f, 1, 1);  // determinant subnormal, inverse overflows
  C3dMatrix rankTwo;  // rows 0 and 1 equal
  rankTwo.SetRow(0, {1, 2, 3});
  rankTwo.SetRow(1, {1, 2, 3});
  for (const C3dMatrix* src : {&zeroScale, &tinyDet, &hugeInverse, &rankTwo}) {
    C3dMatrix inv;
    // A non-zero start value shows that a failed inversion overwrites its output instead of
    // leaving it alone.
    inv.m[0] = 7;
    EXPECT_FALSE(inv.MakeInverse(*src));
    for (float v : inv.m) EXPECT_EQ(v, 0.0f);
  }
}

TEST(C3dMatrixTest, IsIdentityTolerance) {
  // The cases bracket the tolerance between 9e-6 and 2e-5. They touch the diagonal (0, 4), an
  // off-diagonal element (5) and the translation (9, 11), and start from a default matrix, which
  // is the identity.
  struct Case {
    int element;
    float delta;
    bool identity;
  } cases[] = {{0, 0, true}, {0, 5e-6f, true}, {4, -9e-6f, true}, {0, 2e-5f, false}, {9, 2e-5f, false},
               {11, -1e-4f, false}, {5, 1, false}};
  for (const Case& c : cases) {
    C3dMatrix m;
    m.m[c.element] += c.delta;
    EXPECT_EQ(m.IsIdentity(), c.identity) << c.element << " " << c.delta;
  }
}

TEST(C3dMatrixTest, ViewMatricesMatchGlmLookAtLeftHanded) {
  Random rnd(16);
  for (int i = 0; i < kRounds; ++i) {
    const C3dVector eye = rnd.Vec(-100, 100);
    const C3dVector target = rnd.Vec(-100, 100);
    const C3dVector up = rnd.UnitVec();
    C3dMatrix v;
    v.MakeView(eye, target, up);
    const glm::dmat4 want = glm::lookAtLH(glm::dvec3(eye.x, eye.y, eye.z), glm::dvec3(target.x, target.y, target.z),
                                          glm::dvec3(up.x, up.y, up.z));
    const glm::dvec3 f = glm::normalize(glm::dvec3(target.x - eye.x, target.y - eye.y, target.z - eye.z));
    // The cross product's length is the sine of the angle between up and the view direction. Below
    // 0.1, about 6 degrees, the sideways axis is a normalised tiny vector and magnifies rounding
    // errors.
    if (glm::length(glm::cross(glm::dvec3(up.x, up.y, up.z), f)) < 0.1) continue;  // ill-conditioned
    ExpectNear(v, want, 1e-4, "view");
  }
  C3dMatrix v;
  // The view direction has zero length, so there is no correct orientation to compare with; only
  // finite elements are required.
  v.MakeView({1, 1, 1}, {1, 1, 1}, {0, 1, 0});  // eye on the target: no NaN
  EXPECT_TRUE(AllFinite(v));
}

TEST(C3dMatrixTest, RotationKeysAndQuaternionsMatchGlm) {
  Random rnd(18);
  for (int i = 0; i < kRounds; ++i) {
    const C3dQuat q = rnd.UnitQuat();
    const C3dRotKey key{0, q.x, q.y, q.z, q.w};
    C3dMatrix m;
    m.MakeFromRotKey(key);
    ExpectNear(m, glm::mat4_cast(ToGlm(q)), 1e-5, "from rot key");
    ExpectSameBits(C3dMatrix::FromRotKey(key), m, "from rot key (returning)");

    // ToRotKey gives the conjugate of the key that made the matrix.
    C3dRotKey back;
    m.ToRotKey(back);
    // q and -q are the same rotation, and the extraction returns the one with non-negative w. For
    // q.w = -0.6 and q.x = 0.8 the expected key has w = 0.6 and x = 0.8: negated once for the sign
    // and once for the conjugate.
    const float sign = q.w < 0 ? -1.0f : 1.0f;
    // Near w = 0 rounding can decide which of q and -q comes back, so comparing components means
    // little there. The half-turn test below covers that range by comparing matrices.
    if (std::fabs(q.w) > 0.05f) {
      EXPECT_EQ(back.frame, 0);
      EXPECT_NEAR(back.w, sign * q.w, 1e-4);
      EXPECT_NEAR(back.x, -sign * q.x, 1e-4);
      EXPECT_NEAR(back.y, -sign * q.y, 1e-4);
      EXPECT_NEAR(back.z, -sign * q.z, 1e-4);
    }
  }
}

TEST(C3dMatrixTest, ToRotKeyNearAHalfTurnStaysFiniteAndFaithful) {
  for (const C3dVector axis : {C3dVector(1, 0, 0), C3dVector(0, 1, 0), C3dVector(0, 0, 1),
                               C3dVector(0.6f, 0.8f, 0), C3dVector(0.48f, 0.6f, 0.64f)}) {
    // w is the cosine of half the angle, so these are an exact half turn and two turns just short
    // of one. An extraction that divides by w would blow up here.
    for (const float w : {0.0f, 1e-5f, 5e-4f}) {
      const float s = std::sqrt(1 - w * w);
      C3dMatrix m;
      m.MakeFromRotKey({0, axis.x * s, axis.y * s, axis.z * s, w});
      C3dRotKey k;
      m.ToRotKey(k);
      EXPECT_TRUE(std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.z) && std::isfinite(k.w));
      // The conjugate turns back into the same matrix.
      C3dMatrix back;
      back.MakeFromRotKey({0, -k.x, -k.y, -k.z, k.w});
      // Matrices are compared, not keys, because at a half turn a key and its negative are equally
      // right. Only the nine rotation elements take part.
      for (int e = 0; e < 9; ++e) EXPECT_NEAR(back.m[e], m.m[e], 1e-4) << axis.x << " " << w << " " << e;
    }
  }
}

// ---------------------------------------------------------------------------
// Quaternions
// ---------------------------------------------------------------------------

TEST(C3dQuatTest, OperationsMatchGlm) {
  Random rnd(19);
  for (int i = 0; i < kRounds; ++i) {
    const C3dQuat p = rnd.UnitQuat(), q = rnd.UnitQuat();
    C3dQuat r;
    EXPECT_NEAR(C3dQuat::Dot(p, q), glm::dot(ToGlm(p), ToGlm(q)), 1e-6);

    // FromMatrix gives back the quaternion of the matrix that the conjugate
    // key makes (w made non-negative).
    C3dMatrix m;
    // FromMatrix and MakeFromRotKey use opposite senses of rotation, so the key is conjugated to
    // get p itself back.
    m.MakeFromRotKey({0, -p.x, -p.y, -p.z, p.w});
    C3dQuat::FromMatrix(r, m);
    const float sg = p.w < 0 ? -1.0f : 1.0f;
    ExpectNear(r, glm::dquat(sg * p.w, sg * p.x, sg * p.y, sg * p.z), 2e-5, "from matrix");
    EXPECT_GE(r.w, 0.0f);
  }
}

TEST(C3dQuatTest, EdgeCases) {
  C3dQuat r;
  // Each branch of the matrix extraction: half turns about x, y and z.
  for (int k = 0; k < 3; ++k) {
    // With w = 0 the matrix is diagonal, with +1 on the chosen axis and -1 on the other two. All
    // values are 0 or 1 in magnitude, so the round trip can be compared exactly.
    C3dQuat h{0, k == 0 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f, k == 2 ? 1.0f : 0.0f};
    C3dMatrix m;
    m.MakeFromRotKey({0, -h.x, -h.y, -h.z, h.w});
    C3dQuat::FromMatrix(r, m);
    EXPECT_EQ(r, h) << k;
  }
}

// ---------------------------------------------------------------------------
// Picking
// ---------------------------------------------------------------------------

TEST(Picking, TriangleCases) {
  const C3dVector a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
  // limited is the result expected of RayHitsTriangle, which requires 0 <= t <= length; any is
  // that of RayHitsTriangleAnyDistance, which ignores the length and takes negative t. "Behind
  // origin" has t = -2, so only the second reports it. Edges and corners count as hits, both faces
  // count, and a ray lying in the plane does not.
  struct Case {
    const char* name;
    C3dRay ray;
    int limited, any;
  } cases[] = {
      {"straight hit", {{0.25f, 0.25f, -2}, {0, 0, 1}, 10}, 1, 1},
      {"beyond length", {{0.25f, 0.25f, -2}, {0, 0, 1}, 1.5f}, 0, 1},
      {"exactly at length", {{0.25f, 0.25f, -2}, {0, 0, 1}, 2}, 1, 1},
      {"behind origin", {{0.25f, 0.25f, 2}, {0, 0, 1}, 10}, 0, 1},
      {"outside u", {{-0.1f, 0.25f, -2}, {0, 0, 1}, 10}, 0, 0},
      {"outside u + v", {{0.6f, 0.6f, -2}, {0, 0, 1}, 10}, 0, 0},
      {"in the plane", {{-1, 0.2f, 0}, {1, 0, 0}, 10}, 0, 0},
      {"from behind the face", {{0.25f, 0.25f, 2}, {0, 0, -1}, 10}, 1, 1},
      {"on a corner", {{0, 0, -1}, {0, 0, 1}, 10}, 1, 1},
  };
  for (const Case& k : cases) {
    float u = -9, v = -9, t = -9;
    EXPECT_EQ(RayHitsTriangle(k.ray, a, b, c, u, v, t), k.limited) << k.name;
    EXPECT_EQ(RayHitsTriangleAnyDistance(k.ray, a, b, c, u, v, t), k.any) << k.name;
  }
  float u, v, t;
  // The loop overwrites its own u, v and t, so the first case is run again to check them: from z =
  // -2 along +z the plane z = 0 is reached at t = 2.
  ASSERT_EQ(RayHitsTriangle(cases[0].ray, a, b, c, u, v, t), 1);
  EXPECT_EQ(u, 0.25f);
  EXPECT_EQ(v, 0.25f);
  EXPECT_EQ(t, 2.0f);
}

TEST(Picking, TriangleMatchesGlmOnRandomRays) {
  Random rnd(20);
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    const C3dVector a = rnd.Vec(-5, 5), b = rnd.Vec(-5, 5), c = rnd.Vec(-5, 5);
    const C3dVector o = rnd.Vec(-10, 10);
    // Aiming near the centroid with an offset of up to 3 per axis gives a mix of hits and misses.
    const C3dVector target = (a + b + c) / 3.0f + rnd.Vec(-3, 3);
    const C3dRay ray{o, (target - o).Normalized(), 8};
    glm::dvec2 bary;
    double dist;
    const glm::dvec3 ga(a.x, a.y, a.z), gb(b.x, b.y, b.z), gc(c.x, c.y, c.z);
    const glm::dvec3 go(o.x, o.y, o.z), gd(ray.dir.x, ray.dir.y, ray.dir.z);
    const bool want = glm::intersectRayTriangle(go, gd, ga, gb, gc, bary, dist);
    const double det = glm::dot(gb - ga, glm::cross(gd, gc - ga));
    // The determinant nears zero when the ray runs almost along the plane or the triangle is very
    // thin. Dividing by it would magnify float errors beyond the tolerances.
    if (std::fabs(det) < 1e-3) continue;
    if (want) {
      // margin is the smallest of the three corner weights, so it is small close to any edge. Hits
      // there, or with a distance close to 0 or to the ray's length, could be decided either way
      // by rounding and are skipped.
      const double margin = std::min({bary.x, bary.y, 1 - bary.x - bary.y});
      if (margin < 1e-4 || std::fabs(dist) < 1e-4 || std::fabs(dist - ray.length) < 1e-4) continue;
    } else {
      // Misses near an edge may go either way in single precision.
      const glm::dvec3 s = go - ga;
      const glm::dvec3 p = glm::cross(gd, gc - ga), q = glm::cross(s, gb - ga);
      // u and v are worked out again for a miss, to see how close it came to the limits u = 0, v =
      // 0, u + v = 1 and u = 1.
      const double uu = glm::dot(s, p) / det, vv = glm::dot(gd, q) / det;
      if (std::fabs(uu) < 1e-4 || std::fabs(vv) < 1e-4 || std::fabs(1 - uu - vv) < 1e-4 || std::fabs(uu - 1) < 1e-4)
        continue;
    }
    float u, v, t;
    ASSERT_EQ(RayHitsTriangleAnyDistance(ray, a, b, c, u, v, t), want ? 1 : 0) << i;
    if (want) {
      EXPECT_NEAR(u, bary.x, 1e-4);
      EXPECT_NEAR(v, bary.y, 1e-4);
      EXPECT_NEAR(t, dist, 1e-3);
      EXPECT_EQ(RayHitsTriangle(ray, a, b, c, u, v, t), (dist >= 0 && dist <= ray.length) ? 1 : 0) << i;
      ++hits;
    }
  }
  // Guards against a test that passes because nearly every round was skipped or missed.
  EXPECT_GT(hits, 100);
}

TEST(Picking, BoxCases) {
  C3dOrientedBox box;
  box.center = {0, 0, 10};
  box.halfExtent[0] = box.halfExtent[1] = box.halfExtent[2] = 1;
  C3dOrientedBox turned = box;  // turned 45 degrees about y
  const float h = std::sqrt(0.5f);
  // Turned by 45 degrees, the box reaches sqrt(2), about 1.414, along x instead of 1. That is why
  // the ray at x = 1.3 hits it and the one at x = 1.5 does not.
  turned.axis[0] = {h, 0, -h};
  turned.axis[2] = {h, 0, h};
  // The upright box covers z from 9 to 11, so a ray from the origin along +z enters at 9: length 8
  // is too short, 9 is just enough. From inside, the distance to the exit counts instead: 1 from
  // the centre, so 0.5 fails and 2 hits. A zero direction gives no hit, even inside.
  struct Case {
    const char* name;
    const C3dOrientedBox* box;
    C3dRay ray;
    int limited;
  } cases[] = {
      {"hit in front", &box, {{0, 0, 0}, {0, 0, 1}, 20}, 1},
      {"entry beyond length", &box, {{0, 0, 0}, {0, 0, 1}, 8}, 0},
      {"entry exactly at length", &box, {{0, 0, 0}, {0, 0, 1}, 9}, 1},
      {"box behind", &box, {{0, 0, 20}, {0, 0, 1}, 20}, 0},
      {"passes beside", &box, {{1.5f, 0, 0}, {0, 0, 1}, 20}, 0},
      {"parallel inside slab", &box, {{0.5f, 0.5f, 0}, {0, 0, 1}, 20}, 1},
      {"parallel outside slab", &box, {{0.5f, 1.5f, 0}, {0, 0, 1}, 20}, 0},
      {"inside, exit beyond length", &box, {{0, 0, 10}, {0, 0, 1}, 0.5f}, 0},
      {"inside, exit within length", &box, {{0, 0, 10}, {0, 0, 1}, 2}, 1},
      {"parallel to z, below the box", &box, {{-5, -5, 5}, {h, h, 0}, 20}, 0},
      {"turned box, corner hit", &turned, {{1.3f, 0, 0}, {0, 0, 1}, 20}, 1},
      {"turned box, beside corner", &turned, {{1.5f, 0, 0}, {0, 0, 1}, 20}, 0},
      {"all parallel inside", &box, {{0, 0, 10}, {0, 0, 0}, 20}, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(RayHitsBox(k.ray, *k.box), k.limited) << k.name;
}

TEST(Picking, BoxMatchesALocalFrameSlabTestOnRandomRays) {
  Random rnd(21);
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    C3dOrientedBox box;
    C3dMatrix rot;
    rot.MakeRotAxis(rnd.UnitVec(), rnd.Uniform(-3, 3));
    for (int k = 0; k < 3; ++k) {
      // The rows of a rotation are unit length and perpendicular to each other, as the slab test
      // needs for its projections to be distances.
      box.axis[k] = rot.Row(k);
      box.halfExtent[k] = rnd.Uniform(0.2f, 3);
    }
    box.center = rnd.Vec(-5, 5);
    const C3dVector origin = rnd.Vec(-10, 10);
    const C3dVector aim = box.center + rnd.Vec(-4, 4);
    const C3dRay ray{origin, (aim - origin).Normalized(), rnd.Uniform(0, 25)};
    // Reference in double, in the box's own frame.
    double lo = -1e300, hi = 1e300;
    bool borderline = false;
    for (int k = 0; k < 3; ++k) {
      const glm::dvec3 ax(box.axis[k].x, box.axis[k].y, box.axis[k].z);
      const double o = glm::dot(glm::dvec3(ray.origin.x - box.center.x, ray.origin.y - box.center.y,
                                           ray.origin.z - box.center.z),
                                ax);
      const double d = glm::dot(glm::dvec3(ray.dir.x, ray.dir.y, ray.dir.z), ax);
      const double e = box.halfExtent[k];
      // A ray almost parallel to a pair of faces would divide by nearly zero below, so the round
      // is dropped.
      if (std::fabs(d) < 1e-3) {
        borderline = true;
        break;
      }
      const double t1 = (-e - o) / d, t2 = (e - o) / d;
      // Which face comes first depends on the sign of d, hence min and max. With o = -5, e = 1 and
      // d = -1 the line gives t1 = -4 and t2 = -6, so the interval is -6 to -4.
      lo = std::max(lo, std::min(t1, t2));
      hi = std::min(hi, std::max(t1, t2));
    }
    // Grazing an edge, or starting on a face, may turn out either way in single precision.
    if (borderline || std::fabs(hi - lo) < 1e-3 || std::fabs(hi) < 1e-3 || std::fabs(lo) < 1e-3) continue;
    const bool any = lo <= hi && hi >= 0;
    // Outside the box the entry distance is measured against the length; from inside, where lo is
    // negative, the exit distance is.
    const double reach = lo > 0 ? lo : hi;
    if (any && std::fabs(reach - ray.length) < 1e-3) continue;
    ASSERT_EQ(RayHitsBox(ray, box), (any && reach <= ray.length) ? 1 : 0) << i;
    // Counts boxes on the ray's path even if they lie beyond its length, so this is not the number
    // of times RayHitsBox returned 1.
    hits += any;
  }
  EXPECT_GT(hits, 100);
}

// ---------------------------------------------------------------------------
// Projection
// ---------------------------------------------------------------------------

TEST(Projection, ValuesAndRejectedArguments) {
  float m[16];
  ASSERT_EQ(MakeProjectionMatrix(m, 1.0f, 0.75f, 1.0f, 1001.0f), 0);
  const float s = SinF(0.5f), c = CosF(0.5f);
  // q is far / (far - near). In the expected matrix z becomes z * q - q * near and w becomes z, so
  // after the division near maps to 0 and far to 1: here (1001 * 1.001 - 1.001) / 1001 = 1.
  const float q = 1001.0f / 1000.0f;
  // The field of view is vertical: half of it gives the y scale c / s, about 1.83, and the ratio
  // 0.75 shrinks only the x scale, to about 1.37.
  const float want[16] = {c / s * 0.75f, 0, 0, 0, 0, c / s, 0, 0, 0, 0, q, 1, 0, 0, -q * 1.0f, 0};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], want[k]) << k;

  // Two cases have planes only 0.005 apart, in either order, which would make q huge; the other
  // two have a field of view of almost or exactly zero, where c / s blows up.
  struct Bad {
    float fov, nearZ, farZ;
  } bad[] = {{1.0f, 10.0f, 10.005f}, {1.0f, 10.0f, 9.995f}, {0.01f, 1, 100}, {0, 1, 100}};
  for (const Bad& b : bad) {
    float untouched[16];
    // The filler shows that a rejected call leaves the caller's matrix as it was.
    std::fill(untouched, untouched + 16, 7.0f);
    EXPECT_EQ(MakeProjectionMatrix(untouched, b.fov, 1, b.nearZ, b.farZ), kMath3dInvalidArg);
    EXPECT_EQ(untouched[0], 7.0f);
  }
}
