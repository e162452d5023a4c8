#pragma once
// The small single-precision math library of the rendering layer: a 4x3 matrix,
// a three-float vector, quaternions, picking tests and per-degree trigonometry
// tables.
//
// Conventions:
// - Points and directions are row vectors multiplied on the left: p' = p x M,
//   x' = x*m0 + y*m3 + z*m6 + m9. A direction is transformed without the
//   translation row (m9, m10, m11).
// - Products compose left to right: in a x b, a is applied first. The frame is
//   left-handed.
// - All arithmetic is single precision; sine, cosine, arc cosine and square root
//   take a float, are computed in extended precision and rounded back to float.
//   Several callers rely on the exact bits, so expressions keep a fixed order
//   (the build disables floating-point contraction).
#include <cstdint>

// ---------------------------------------------------------------------------
// Scalar functions
// ---------------------------------------------------------------------------

float CosF(float a);
float SinF(float a);
float SqrtF(float a);
float AcosF(float a);  // argument clamped to [-1, 1]

// A projected screen coordinate as a whole pixel (truncated), kept within
// +-kScreenPixelLimit: a point next to the camera plane projects to huge or
// non-finite values, and positions are offset and added after. NaN counts as
// far off screen (-kScreenPixelLimit).
constexpr int32_t kScreenPixelLimit = 1 << 24;
int32_t ScreenPixel(float v);

// The six degree tables (361 floats each, one after the other): angle in
// radians (d / 180 * 3.141592), negated angle, sine, negated sine, cosine,
// negated cosine. Filled on first use; InitTrigTables fills them eagerly.
constexpr int kTrigTableSize = 361;
void InitTrigTables();
const float* TrigTableData();  // 6 * kTrigTableSize floats in the order above

// Whole-degree lookups. Angles beyond +-360 are reduced by the truncated
// remainder (400 -> 40, -400 -> -40, 720 -> 0). A negative angle gives the value
// of that angle (sine and radians negated, cosine unchanged).
float DegToRad(int d);
float SinDeg(int d);
float CosDeg(int d);

// ---------------------------------------------------------------------------
// Vector
// ---------------------------------------------------------------------------

struct C3dVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr C3dVector() = default;
  constexpr C3dVector(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  C3dVector operator+(const C3dVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
  C3dVector operator-(const C3dVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
  C3dVector operator-() const { return {-x, -y, -z}; }
  C3dVector operator*(float s) const { return {x * s, y * s, z * s}; }
  C3dVector operator/(float s) const { return {x / s, y / s, z / s}; }
  C3dVector& operator+=(const C3dVector& o) { x += o.x; y += o.y; z += o.z; return *this; }
  C3dVector& operator-=(const C3dVector& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  bool operator==(const C3dVector& o) const = default;

  float Dot(const C3dVector& o) const { return x * o.x + y * o.y + z * o.z; }
  // this x o
  C3dVector Cross(const C3dVector& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  float LengthSq() const { return x * x + y * y + z * z; }
  float Length() const { return SqrtF(LengthSq()); }
  // Each component divided by the length. A vector of length 0 (or one whose
  // length is not finite) is returned unchanged instead of turning into NaN.
  C3dVector Normalized() const;
};

// The global up vector (0, 1, 0).
extern const C3dVector g_upVector;

// ---------------------------------------------------------------------------
// Rotation key of the node key tracks: an integer time, then the quaternion in
// the order x, y, z, w. The default key is time 0 with the identity rotation.
// ---------------------------------------------------------------------------

struct C3dRotKey {
  int32_t frame = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;
  bool operator==(const C3dRotKey& o) const = default;

  // The blend of the version-1 rotation tracks: a * wa + b * wb along the
  // shorter arc (the weight of b flips sign when a . b < 0), with `spin` extra
  // half turns. The frame of the result is 0.
  static C3dRotKey SlerpV1(float s, const C3dRotKey& a, const C3dRotKey& b, int spin);
};

struct C3dQuat;

// ---------------------------------------------------------------------------
// Matrix: twelve floats, row-major. Rows 0..2 hold the 3x3 rotation/scale part,
// row 3 (m[9], m[10], m[11]) the translation.
// ---------------------------------------------------------------------------

struct C3dMatrix {
  float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

  // Element of row r (0..3), column c (0..2).
  float& At(int r, int c) { return m[r * 3 + c]; }
  float At(int r, int c) const { return m[r * 3 + c]; }
  C3dVector Row(int r) const { return {m[r * 3], m[r * 3 + 1], m[r * 3 + 2]}; }
  void SetRow(int r, const C3dVector& v) { m[r * 3] = v.x; m[r * 3 + 1] = v.y; m[r * 3 + 2] = v.z; }
  void SetColumn(int c, const C3dVector& v) { m[c] = v.x; m[3 + c] = v.y; m[6 + c] = v.z; }
  C3dVector Translation() const { return Row(3); }
  void SetTranslation(const C3dVector& v) { SetRow(3, v); }

  bool operator==(const C3dMatrix& o) const = default;

  // p x M (with translation) and d x M (without).
  C3dVector TransformPoint(const C3dVector& p) const;
  C3dVector TransformDir(const C3dVector& d) const;

  void MakeIdentity();
  void MakeTranslate(float x, float y, float z);
  void MakeTranslate(const C3dVector& v) { MakeTranslate(v.x, v.y, v.z); }
  void MakeScale(float x, float y, float z);
  void MakeRotX(float a);
  void MakeRotY(float a);
  void MakeRotZ(float a);
  // this = a x b. this may be a or b.
  void MakeProduct(const C3dMatrix& a, const C3dMatrix& b);

  void AppendScale(float x, float y, float z);
  void AppendTranslate(const C3dVector& v);
  void AppendRotX(float a);
  void AppendRotY(float a);
  void AppendRotZ(float a);

  // Inverse by adjugate over determinant. A singular source (determinant 0 or
  // an inverse that is not finite) gives the all-zero matrix and false.
  bool MakeInverse(const C3dMatrix& src);
  bool IsIdentity() const;

  // Look-at view matrix.
  void MakeView(const C3dVector& eye, const C3dVector& target, const C3dVector& up);

  void MakeRotAxis(const C3dVector& axis, float a);
  void MakeRotAxisAt(const C3dVector& position, const C3dVector& axis, float a);
  void MakeFromRotKey(const C3dRotKey& key);
  static C3dMatrix FromRotKey(const C3dRotKey& key);
  // Rotation key (time 0) of the 3x3 part. The key is the conjugate of the one
  // that MakeFromRotKey turns into this matrix.
  void ToRotKey(C3dRotKey& key) const;
};

// The global identity matrix.
extern const C3dMatrix g_identityMatrix;

// ---------------------------------------------------------------------------
// Quaternion, scalar first.
// ---------------------------------------------------------------------------

struct C3dQuat {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  bool operator==(const C3dQuat& o) const = default;

  static float Dot(const C3dQuat& a, const C3dQuat& b);
  // The rotation of the 3x3 part as a quaternion; w >= 0.
  static void FromMatrix(C3dQuat& out, const C3dMatrix& m);
};

// ---------------------------------------------------------------------------
// Picking
// ---------------------------------------------------------------------------

struct C3dRay {
  C3dVector origin;
  C3dVector dir;
  float length = 0.0f;
};

struct C3dOrientedBox {
  float halfExtent[3] = {0, 0, 0};
  C3dVector center;
  C3dVector axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit vectors
};

// 1 = hit, 0 = miss.
int RayHitsBox(const C3dRay& ray, const C3dOrientedBox& box);
int RayHitsTriangle(const C3dRay& ray, const C3dVector& a, const C3dVector& b, const C3dVector& c,
                    float& u, float& v, float& t);
int RayHitsTriangleAnyDistance(const C3dRay& ray, const C3dVector& a, const C3dVector& b,
                               const C3dVector& c, float& u, float& v, float& t);

// ---------------------------------------------------------------------------
// Projection (DirectDraw 7 renderer)
// ---------------------------------------------------------------------------

constexpr int32_t kMath3dInvalidArg = static_cast<int32_t>(0x80070057u);

// Fills a row-major 4x4 perspective matrix. Returns kMath3dInvalidArg when
// |far - near| < 0.01 or |sin(fov / 2)| < 0.01 (out untouched), else 0.
int32_t MakeProjectionMatrix(float out[16], float fov, float aspect, float nearZ, float farZ);
