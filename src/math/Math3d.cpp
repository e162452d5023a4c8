/*
 * Builds, combines and inverts 4x3 transforms, converts them to and from quaternions, blends
 * rotation keys, tests rays against boxes and triangles, and fills a perspective matrix. The
 * scalar wrappers sit underneath: matrix rotations take radians through SinF and CosF, while the
 * whole-degree lookups read tables filled by those same wrappers. Make methods overwrite the
 * matrix, whereas Append methods edit it in place as if another transform were multiplied on the
 * right. Axis and key rotations share one quaternion-to-matrix helper; the way back is ToRotKey,
 * which falls back on C3dQuat::FromMatrix near half turns. The degree tables are the one piece of
 * state built at run time, on first use, so no setup call is required.
 */
#include "math/Math3d.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// Scalar functions
// ---------------------------------------------------------------------------

// Sine and cosine are worked out in double and rounded to float: that gives the
// float of the extended-precision value (double's error lies far below half a
// float step; a sweep of every 61st float below 4096 in size, both signs, found
// no difference), at a fraction of the cost of the extended-precision routines,
// which the effects' primitives call for every vertex.
float CosF(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float SinF(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
// A square root rounded once to float is the same value as one rounded first to
// extended precision (64 bits hold more than twice float's 24, plus two).
float SqrtF(float a) { return std::sqrt(a); }
int32_t ScreenPixel(float v) {
  constexpr float limit = static_cast<float>(kScreenPixelLimit);
  if (!(v > -limit)) return -kScreenPixelLimit;  // NaN too
  if (v >= limit) return kScreenPixelLimit;
  return static_cast<int32_t>(v);
}

// The clamp matters for dot products of unit values, which rounding can push just past 1, where
// acos would return NaN. A NaN argument passes both comparisons and comes back as NaN.
float AcosF(float a) {
  long double v = a;
  if (v > 1.0L) v = 1.0L;
  if (v < -1.0L) v = -1.0L;
  return static_cast<float>(std::acos(v));
}

namespace {

// Slightly below pi, so the table sine at 180 degrees is a tiny positive number rather than 0.
// SlerpV1 uses the same constant for its half turns.
constexpr float kTablePi = 3.141592f;

// The order is the memory layout that TrigTableData hands out, so reordering entries changes what
// its readers see. kTableCount must stay last because it sizes the array.
enum TrigTable { kAngle = 0, kNegAngle, kSine, kNegSine, kCosine, kNegCosine, kTableCount };

struct TrigTables {
  float data[kTableCount * kTrigTableSize];
  // Table t starts at t * 361; kSine (2), for example, begins at element 722.
  float* Table(TrigTable t) { return data + t * kTrigTableSize; }
  const float* Table(TrigTable t) const { return data + t * kTrigTableSize; }
};

TrigTables BuildTrigTables() {
  TrigTables t{};
  for (int d = 0; d < kTrigTableSize; ++d) {
    // Divides before multiplying, and the order fixes the rounded bits. For d = 90 this is 0.5 *
    // 3.141592 = 1.570796.
    const float angle = static_cast<float>(d) / 180.0f * kTablePi;
    const float s = SinF(angle);
    const float c = CosF(angle);
    t.Table(kAngle)[d] = angle;
    t.Table(kNegAngle)[d] = -angle;
    t.Table(kSine)[d] = s;
    t.Table(kNegSine)[d] = -s;
    t.Table(kCosine)[d] = c;
    t.Table(kNegCosine)[d] = -c;
  }
  return t;
}

const TrigTables& Tables() {
  // A function-local static is built once, on the first call, even if several threads arrive
  // together or the call comes from another static initializer.
  static const TrigTables tables = BuildTrigTables();
  return tables;
}

// Reduces d into -360..360 with the sign of d.
inline int ReduceDegrees(int d) {
  // 360 and -360 are left as they are, which is why each table needs 361 entries instead of 360.
  if (d > 360 || d < -360) d %= 360;
  return d;
}

// Entry for d >= 0 from `positive`; for d < 0 the value of the angle d itself:
// the mirrored table at -d (odd functions) or the positive table at -d (even).
inline float Lookup(int d, TrigTable positive, TrigTable negative) {
  // Reducing first keeps the index within the table and also makes the later -d free of overflow,
  // even for the smallest int.
  d = ReduceDegrees(d);
  const TrigTables& t = Tables();
  if (d >= 0) return t.Table(positive)[d];
  // For example, SinDeg(-400) reduces to -40 and reads entry 40 of the negated sine table.
  return t.Table(negative)[-d];
}

}  // namespace

void InitTrigTables() { (void)Tables(); }
// The pointer refers to static storage, so it stays valid until the program's statics are
// destroyed.
const float* TrigTableData() { return Tables().data; }

float DegToRad(int d) { return Lookup(d, kAngle, kNegAngle); }
float SinDeg(int d) { return Lookup(d, kSine, kNegSine); }
// Cosine is even, so the same table serves both signs. The negated cosine table is reached only
// through the raw data.
float CosDeg(int d) { return Lookup(d, kCosine, kCosine); }

// ---------------------------------------------------------------------------
// Vector
// ---------------------------------------------------------------------------

const C3dVector g_upVector{0.0f, 1.0f, 0.0f};
const C3dMatrix g_identityMatrix{};

C3dVector C3dVector::Normalized() const {
  const float len = Length();
  // The negated comparison also catches NaN. Callers can't assume a unit result: with x = 1e20 the
  // squared length overflows to infinity and the vector comes back at its full size.
  if (!(len > 0.0f) || !std::isfinite(len)) return *this;
  return {x / len, y / len, z / len};
}

// ---------------------------------------------------------------------------
// Matrix
// ---------------------------------------------------------------------------

C3dVector C3dMatrix::TransformPoint(const C3dVector& p) const {
  return {p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9], p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
          p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]};
}

// The result is not renormalized, so any scale in the matrix changes the length of the direction.
C3dVector C3dMatrix::TransformDir(const C3dVector& d) const {
  return {d.x * m[0] + d.y * m[3] + d.z * m[6], d.x * m[1] + d.y * m[4] + d.z * m[7],
          d.x * m[2] + d.y * m[5] + d.z * m[8]};
}

void C3dMatrix::MakeIdentity() { *this = C3dMatrix{}; }

void C3dMatrix::MakeTranslate(float x, float y, float z) {
  MakeIdentity();
  m[9] = x;
  m[10] = y;
  m[11] = z;
}

void C3dMatrix::MakeScale(float x, float y, float z) {
  MakeIdentity();
  m[0] = x;
  m[4] = y;
  m[8] = z;
}

// A positive angle turns +y towards +z: at a quarter turn row 1 becomes (0, 0, 1), apart from
// rounding.
void C3dMatrix::MakeRotX(float a) {
  const float c = CosF(a), s = SinF(a);
  MakeIdentity();
  m[4] = c;
  m[5] = s;
  m[7] = -s;
  m[8] = c;
}

// A positive angle turns +z towards +x, hence the minus sign sits in row 0 here and not in the
// lower row as in the X and Z versions.
void C3dMatrix::MakeRotY(float a) {
  const float c = CosF(a), s = SinF(a);
  MakeIdentity();
  m[0] = c;
  m[2] = -s;
  m[6] = s;
  m[8] = c;
}

// A positive angle turns +x towards +y.
void C3dMatrix::MakeRotZ(float a) {
  const float c = CosF(a), s = SinF(a);
  MakeIdentity();
  m[0] = c;
  m[1] = s;
  m[3] = -s;
  m[4] = c;
}

void C3dMatrix::MakeProduct(const C3dMatrix& a, const C3dMatrix& b) {
  // Results are gathered here because this may be a or b; writing straight into m would destroy
  // inputs still to be read.
  float r[12];
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 3; ++c) {
      r[row * 3 + c] = a.m[row * 3] * b.m[c] + a.m[row * 3 + 1] * b.m[3 + c] + a.m[row * 3 + 2] * b.m[6 + c];
    }
  }
  for (int c = 0; c < 3; ++c) {
    // Row 3 acts as if it had a fourth element of 1, which brings in b's own translation. If a
    // moves by (1, 0, 0) and b scales by 2, the product moves by (2, 0, 0).
    r[9 + c] = a.m[9] * b.m[c] + a.m[10] * b.m[3 + c] + a.m[11] * b.m[6 + c] + b.m[9 + c];
  }
  std::copy(r, r + 12, m);
}

// Same as multiplying by a scale matrix on the right. The loop includes row 3, so the translation
// already in the matrix is scaled too.
void C3dMatrix::AppendScale(float x, float y, float z) {
  for (int row = 0; row < 4; ++row) {
    m[row * 3] *= x;
    m[row * 3 + 1] *= y;
    m[row * 3 + 2] *= z;
  }
}

void C3dMatrix::AppendTranslate(const C3dVector& v) {
  m[9] += v.x;
  m[10] += v.y;
  m[11] += v.z;
}

// Equals this x MakeRotX(a) without a temporary matrix. Rotating row 3 as well swings the existing
// translation around the origin.
void C3dMatrix::AppendRotX(float a) {
  const float c = CosF(a), s = SinF(a);
  for (int row = 0; row < 4; ++row) {
    // Both old values are read before either is overwritten, since each new column needs both.
    const float r1 = m[row * 3 + 1], r2 = m[row * 3 + 2];
    m[row * 3 + 1] = r1 * c - r2 * s;
    m[row * 3 + 2] = r1 * s + r2 * c;
  }
}

void C3dMatrix::AppendRotY(float a) {
  const float c = CosF(a), s = SinF(a);
  for (int row = 0; row < 4; ++row) {
    const float r0 = m[row * 3], r2 = m[row * 3 + 2];
    m[row * 3] = r0 * c + r2 * s;
    m[row * 3 + 2] = r2 * c - r0 * s;
  }
}

void C3dMatrix::AppendRotZ(float a) {
  const float c = CosF(a), s = SinF(a);
  for (int row = 0; row < 4; ++row) {
    const float r0 = m[row * 3], r1 = m[row * 3 + 1];
    m[row * 3] = r0 * c - r1 * s;
    m[row * 3 + 1] = r0 * s + r1 * c;
  }
}

namespace {

// translation = -(t x r's 3x3)
void SetInverseTranslation(float r[12], const C3dVector& t) {
  // Needs the inverted 3x3 part already in r[0..8]. From p' = p x R + t follows p = p' x R^-1 - t
  // x R^-1, and the last term is this row.
  for (int c = 0; c < 3; ++c) r[9 + c] = -(t.x * r[c] + t.y * r[3 + c] + t.z * r[6 + c]);
}

}  // namespace

bool C3dMatrix::MakeInverse(const C3dMatrix& src) {
  const float a = src.m[0], b = src.m[1], c = src.m[2];
  const float d = src.m[3], e = src.m[4], f = src.m[5];
  const float g = src.m[6], h = src.m[7], i = src.m[8];
  // These three cofactors serve twice: they expand the determinant along the first row and form
  // the first column of the inverse. For a scale of (2, 4, 1), c0 is 4 and det is 8, so r[0] is
  // 0.5.
  const float c0 = e * i - f * h;
  const float c3 = f * g - d * i;
  const float c6 = d * h - e * g;
  const float det = a * c0 + b * c3 + c * c6;
  float r[12];
  bool ok = det != 0.0f && std::isfinite(det);
  if (ok) {
    r[0] = c0 / det;
    r[1] = (c * h - b * i) / det;
    r[2] = (b * f - c * e) / det;
    r[3] = c3 / det;
    r[4] = (a * i - c * g) / det;
    r[5] = (c * d - a * f) / det;
    r[6] = c6 / det;
    r[7] = (b * g - a * h) / det;
    r[8] = (a * e - b * d) / det;
    SetInverseTranslation(r, src.Translation());
    // A tiny but nonzero determinant can still make a division overflow, so each result is checked
    // as well.
    for (float v : r) ok = ok && std::isfinite(v);
  }
  if (!ok) std::fill(r, r + 12, 0.0f);
  // m is written only at the end, so src may be this matrix.
  std::copy(r, r + 12, m);
  return ok;
}

bool C3dMatrix::IsIdentity() const {
  for (int k = 0; k < 12; ++k) {
    // Written as a negated <= so that a NaN element counts as not identity. The tolerance is
    // absolute and covers the translation too.
    if (!(std::fabs(m[k] - g_identityMatrix.m[k]) <= 1e-5f)) return false;
  }
  return true;
}

namespace {

// Columns 0..2 = s, u, f; translation = (-s.eye, -u.eye, -f.eye).
void SetViewColumns(C3dMatrix& out, const C3dVector& eye, const C3dVector& s, const C3dVector& u,
                    const C3dVector& f) {
  out.SetColumn(0, s);
  out.SetColumn(1, u);
  out.SetColumn(2, f);
  // These terms move the eye to the origin: eye.s - s.eye = 0, and likewise for u and f.
  out.m[9] = -s.Dot(eye);
  out.m[10] = -u.Dot(eye);
  out.m[11] = -f.Dot(eye);
}

}  // namespace

// f points forward and becomes the view z axis, so points ahead of the eye get positive z. The eye
// must differ from the target and up must not be parallel to the view direction; with eye equal to
// target, all three axes become zero vectors.
void C3dMatrix::MakeView(const C3dVector& eye, const C3dVector& target, const C3dVector& up) {
  const C3dVector f = (target - eye).Normalized();
  const C3dVector s = up.Cross(f).Normalized();
  // Needs no normalizing, because f and s are already unit length and perpendicular.
  const C3dVector u = f.Cross(s);
  MakeIdentity();
  SetViewColumns(*this, eye, s, u, f);
}

namespace {

// The rotation matrix of the quaternion (x, y, z, w) in the key layout.
void SetRotationFromKeyQuat(float m[12], float x, float y, float z, float c) {
  // Expects a unit quaternion and doesn't normalize it. With z = c = 0.7071 (a quarter turn about
  // z), m[0] is 0 and m[1] is 1, so +x goes to +y, matching MakeRotZ.
  m[0] = 1.0f - 2.0f * (y * y + z * z);
  m[1] = 2.0f * (x * y + c * z);
  m[2] = 2.0f * (x * z - c * y);
  m[3] = 2.0f * (x * y - c * z);
  m[4] = 1.0f - 2.0f * (x * x + z * z);
  m[5] = 2.0f * (y * z + c * x);
  m[6] = 2.0f * (x * z + c * y);
  m[7] = 2.0f * (y * z - c * x);
  m[8] = 1.0f - 2.0f * (x * x + y * y);
  m[9] = m[10] = m[11] = 0.0f;
}

}  // namespace

// The axis must have unit length, otherwise the quaternion isn't unit and the result is no pure
// rotation.
void C3dMatrix::MakeRotAxis(const C3dVector& axis, float a) {
  const float half = a / 2.0f;
  const float s = SinF(half), c = CosF(half);
  SetRotationFromKeyQuat(m, axis.x * s, axis.y * s, axis.z * s, c);
}

void C3dMatrix::MakeRotAxisAt(const C3dVector& position, const C3dVector& axis, float a) {
  MakeRotAxis(axis, a);
  // Has to follow MakeRotAxis, which zeroes the translation. Points turn about the origin first
  // and are then moved to position.
  SetTranslation(position);
}

void C3dMatrix::MakeFromRotKey(const C3dRotKey& key) { SetRotationFromKeyQuat(m, key.x, key.y, key.z, key.w); }

C3dMatrix C3dMatrix::FromRotKey(const C3dRotKey& key) {
  C3dMatrix r;
  r.MakeFromRotKey(key);
  return r;
}

// Below this w (a rotation within about 0.1 degree of a half turn) the
// trace-based extraction loses all precision.
constexpr float kMinRotKeyW = 1e-3f;

void C3dMatrix::ToRotKey(C3dRotKey& key) const {
  key.frame = 0;
  // For a rotation the trace is 4w^2 - 1, which gives this formula. If rounding takes the sum
  // below 0, the root is NaN, the test below fails and the fallback handles it.
  const float w = SqrtF(1.0f + m[0] + m[4] + m[8]) / 2.0f;
  if (w > kMinRotKeyW) {
    const float w4 = 4.0f * w;
    key.w = w;
    key.x = (m[7] - m[5]) / w4;
    key.y = (m[2] - m[6]) / w4;
    key.z = (m[3] - m[1]) / w4;
    return;
  }
  // At or near a half turn (trace -1) the formula above divides by 0 or by a
  // value so small that the result is meaningless. Take the largest-component
  // extraction instead, with the same sign convention.
  C3dQuat q;
  C3dQuat::FromMatrix(q, *this);
  key.w = q.w;
  key.x = q.x;
  key.y = q.y;
  key.z = q.z;
}

// ---------------------------------------------------------------------------
// Rotation key blend
// ---------------------------------------------------------------------------

C3dRotKey C3dRotKey::SlerpV1(float s, const C3dRotKey& a, const C3dRotKey& b, int spin) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative describe the same rotation, so a negative dot product means that
  // -b is the nearer end.
  const bool flip = d < 0.0f;
  if (flip) d = -d;
  float wa, wb;
  // Nearly equal keys would divide by a sine close to 0, so they are blended linearly; spin has no
  // effect here. A dot product rounded above 1 also lands in this branch.
  if (1.0f - d < 1e-6f) {
    wa = 1.0f - s;
    wb = s;
  } else {
    const float theta = AcosF(d);
    // With spin 0 and 60 degrees between the keys, s = 0.5 gives phi = 30 degrees and both weights
    // 0.577. With spin 1 and s = 1, wa is about 0 and wb about -1, which is b's rotation again
    // with its sign reversed.
    const float phi = (static_cast<float>(spin) * kTablePi + theta) * s;
    const float sinTheta = SinF(theta);
    wa = SinF(theta - phi) / sinTheta;
    wb = SinF(phi) / sinTheta;
  }
  if (flip) wb = -wb;
  C3dRotKey r;
  r.frame = 0;
  r.x = a.x * wa + b.x * wb;
  r.y = a.y * wa + b.y * wb;
  r.z = a.z * wa + b.z * wb;
  r.w = a.w * wa + b.w * wb;
  return r;
}

// ---------------------------------------------------------------------------
// Quaternion
// ---------------------------------------------------------------------------

float C3dQuat::Dot(const C3dQuat& a, const C3dQuat& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

void C3dQuat::FromMatrix(C3dQuat& out, const C3dMatrix& mat) {
  const float* m = mat.m;
  // For a rotation matrix these four values are 4x^2, 4y^2, 4z^2 and 4w^2. They add up to 4, so
  // the largest is at least 1 apart from rounding, and dividing by its root loses no precision.
  const float cx = m[0] - m[4] - m[8] + 1.0f;
  const float cy = m[4] - m[0] - m[8] + 1.0f;
  const float cz = m[8] - m[4] - m[0] + 1.0f;
  const float cw = m[0] + m[4] + m[8] + 1.0f;
  float g = cz > cw ? cz : cw;
  if (cy > g) g = cy;
  if (cx > g) g = cx;
  // h is four times the largest component, so g / h is that component itself. A half turn about x
  // has cx = 4 and h = 4, giving x = 1.
  const float h = 2.0f * SqrtF(g);
  // Catches NaN and infinite elements and answers with the identity rotation.
  if (!(h > 0.0f) || !std::isfinite(h)) {
    out = C3dQuat{};
    return;
  }
  C3dQuat q;
  // Exact comparison works because g is a copy of one of the four values. On a tie, x is
  // preferred, then y, then z.
  if (g == cx) {
    q.x = g / h;
    q.y = (m[3] + m[1]) / h;
    q.z = (m[6] + m[2]) / h;
    q.w = (m[7] - m[5]) / h;
  } else if (g == cy) {
    q.y = g / h;
    q.x = (m[3] + m[1]) / h;
    q.z = (m[7] + m[5]) / h;
    q.w = (m[2] - m[6]) / h;
  } else if (g == cz) {
    q.z = g / h;
    q.x = (m[6] + m[2]) / h;
    q.y = (m[7] + m[5]) / h;
    q.w = (m[3] - m[1]) / h;
  } else {
    q.w = g / h;
    q.x = (m[7] - m[5]) / h;
    q.y = (m[2] - m[6]) / h;
    q.z = (m[3] - m[1]) / h;
  }
  // Negating all four components keeps the rotation and gives w its fixed sign.
  if (q.w < 0.0f) q = {-q.w, -q.x, -q.y, -q.z};
  out = q;
}

// ---------------------------------------------------------------------------
// Picking
// ---------------------------------------------------------------------------

namespace {

// Start limits of the ray interval; each slab can only narrow it.
constexpr float kSlabFar = 999999.0f;

// The slab test; false on a miss, else the entry and exit distances.
bool SlabTest(const C3dRay& ray, const C3dOrientedBox& box, float& tmin, float& tmax) {
  tmin = -kSlabFar;
  tmax = kSlabFar;
  const C3dVector toCenter = box.center - ray.origin;
  for (int k = 0; k < 3; ++k) {
    const float e = box.halfExtent[k];
    const float f = ray.dir.Dot(box.axis[k]);
    const float g = toCenter.Dot(box.axis[k]);
    if (std::fabs(f) > 1e-5f) {
      // With a ray along +x, the centre 10 ahead and a half extent of 2, this gives 12 and 8; the
      // swap orders them as entry 8 and exit 12. A ray running against the axis yields them
      // already in order.
      float t1 = (g + e) / f;
      float t2 = (g - e) / f;
      if (t1 > t2) std::swap(t1, t2);
      tmax = std::min(tmax, t2);
      tmin = std::max(tmin, t1);
      // An empty interval means the slabs are crossed at separate times; a negative exit means the
      // box lies wholly behind the origin.
      if (tmax < tmin || tmax < 0.0f) return false;
    } else if (g < -e || g > e) {
      // The ray runs parallel to this pair of faces, so it can hit only if its origin lies between
      // them.
      return false;
    }
  }
  return true;
}

// Moller-Trumbore; writes u, v, t as far as it gets. false on a miss.
bool TriangleTest(const C3dRay& ray, const C3dVector& a, const C3dVector& b, const C3dVector& c, float& u,
                  float& v, float& t) {
  const C3dVector e1 = b - a;
  const C3dVector e2 = c - a;
  const C3dVector p = ray.dir.Cross(e2);
  const float det = e1.Dot(p);
  // A determinant near 0 means the ray is parallel to the triangle or the triangle has no area.
  // Both signs pass, so triangles are hit from either side.
  if (det > -1e-5f && det < 1e-5f) return false;
  const C3dVector s = ray.origin - a;
  // u is the weight of b and v the weight of c; the hit point is a * (1 - u - v) + b * u + c * v.
  u = s.Dot(p) / det;
  if (u < 0.0f || u > 1.0f) return false;
  const C3dVector q = s.Cross(e1);
  v = ray.dir.Dot(q) / det;
  if (v < 0.0f || u + v > 1.0f) return false;
  t = e2.Dot(q) / det;
  return true;
}

}  // namespace

int RayHitsBox(const C3dRay& ray, const C3dOrientedBox& box) {
  float tmin, tmax;
  if (!SlabTest(ray, box, tmin, tmax)) return 0;
  // A positive entry means the origin is outside, and the entry must lie within the ray length.
  // Otherwise the origin is inside or on the box, and the exit distance is compared instead.
  if (tmin > 0.0f) return tmin <= ray.length ? 1 : 0;
  return tmax <= ray.length ? 1 : 0;
}

int RayHitsTriangle(const C3dRay& ray, const C3dVector& a, const C3dVector& b, const C3dVector& c, float& u,
                    float& v, float& t) {
  if (!TriangleTest(ray, a, b, c, u, v, t)) return 0;
  // u, v and t are already written when the distance test rejects the hit, so they mean something
  // only when 1 is returned.
  return (t > ray.length || t < 0.0f) ? 0 : 1;
}

int RayHitsTriangleAnyDistance(const C3dRay& ray, const C3dVector& a, const C3dVector& b,
                               const C3dVector& c, float& u, float& v, float& t) {
  // t is not checked, so a triangle behind the origin also counts, with negative t.
  return TriangleTest(ray, a, b, c, u, v, t) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Projection
// ---------------------------------------------------------------------------

int32_t MakeProjectionMatrix(float out[16], float fov, float aspect, float nearZ, float farZ) {
  const float h = fov / 2.0f;
  const float s = SinF(h);
  // Tested before anything is written, so that out keeps its contents on failure and neither
  // division below gets a divisor near 0.
  if (std::fabs(farZ - nearZ) < 0.01f || std::fabs(s) < 0.01f) return kMath3dInvalidArg;
  const float c = CosF(h);
  const float q = farZ / (farZ - nearZ);
  std::fill(out, out + 16, 0.0f);
  // aspect multiplies the x scale, so it acts as height over width: 0.75 suits a 4:3 view. fov is
  // the vertical angle in radians.
  out[0] = c / s * aspect;
  out[5] = c / s;
  out[10] = q;
  out[11] = 1.0f;
  // Together with out[10] this maps depth to 0 at the near plane and 1 at the far plane after
  // division by w, which out[11] sets to z. With near 1 and far 101, q is 1.01: z = 1 gives 0, and
  // z = 101 gives 101 / 101 = 1.
  out[14] = -q * nearZ;
  return 0;
}
