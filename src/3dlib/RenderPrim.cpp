/*
 * Fills and resets the records that drawing code queues on the renderer. A sprite drawer sets a
 * quad's texture and blend factors, works out the turned corners, then writes the four vertices
 * from them. A plain record points at vertices held elsewhere or allocated for it, while a quad
 * record points into itself, which its reset and its copy have to keep true.
 */
#include "3dlib/RenderPrim.h"

#include "math/Math3d.h"

uint32_t PrimitiveCount(int32_t type, int32_t count) {
  // Leaves before the cast, which would turn -1 into 4294967295.
  if (count <= 0) return 0;
  uint32_t n = static_cast<uint32_t>(count);
  switch (type) {
    case 1:  // points
      return n;
    case 2:  // line list
      return n / 2;
    case 3:  // line strip
      // The test keeps n - 1 from wrapping below zero for a single vertex.
      return n >= 2 ? n - 1 : 0;
    case kPrimTriangleList:
      return n / 3;
    case kPrimTriangleStrip:
    case 6:  // fan
      return n >= 3 ? n - 2 : 0;
    default:
      return 0;
  }
}

// Drops the vertex pointer without freeing it, so an array from AllocTriangles needs FreeVertices
// first.
void RenderPrim::Init() {
  vertices = nullptr;
  vertexCount = 0;
  texture = nullptr;
  indices = nullptr;
  indexCount = 0;
  listFlag = 1;
  solidFlag = 0;
  srcBlend = 0;
  destBlend = 0;
  blendKind = 0;
  primitiveType = kPrimTriangleList;
}

void RenderPrim::AllocTriangles(int32_t n) {
  FreeVertices();
  if (n <= 0) return;
  vertices = new TLVertex[static_cast<size_t>(n) * 3];
  for (int32_t i = 0; i < n * 3; ++i) vertices[i].specular = 0xFF000000u;
}

void RenderPrim::FreeVertices() {
  delete[] vertices;
  vertices = nullptr;
}

void RenderPrimQuad::Init() {
  RenderPrim::Init();
  for (TLVertex& v : quad) {
    v = TLVertex{};
    v.specular = 0xFF000000u;
  }
  vertices = quad;
  vertexCount = 4;
  primitiveType = kPrimTriangleStrip;
}

RenderPrimQuad& RenderPrimQuad::operator=(const RenderPrimQuad& other) {
  if (this == &other) return *this;
  static_cast<RenderPrim&>(*this) = other;
  for (int i = 0; i < 4; ++i) quad[i] = other.quad[i];
  // The base assignment copied a pointer into the other record's quad, so it is turned back to
  // this one's.
  vertices = quad;
  return *this;
}

void RenderPrim2::Init() {
  vertices = nullptr;
  vertexCount = 0;
  indices = nullptr;
  indexCount = 0;
  texture0 = nullptr;
  texture1 = nullptr;
  primitiveType = kPrimTriangleStrip;
}

void RenderPrim2Quad::Init() {
  RenderPrim2::Init();
  for (TLVertex2& v : quad) {
    v = TLVertex2{};
    v.specular = 0xFF000000u;
  }
  vertices = quad;
  vertexCount = 4;
}

void SetUpSpriteQuad(RenderPrimQuad& quad, CTexture* texture, int32_t listFlags) {
  quad.texture = texture;
  quad.primitiveType = kPrimTriangleStrip;
  quad.srcBlend = 5;
  quad.destBlend = listFlags == 5 ? 2 : 6;
}

void TurnedSpriteCorners(float cx, float cy, float hw, float hh, int degrees, float x[4], float y[4]) {
  // Brings negative angles into 0..359 too: -90 % 360 is -90, and adding 360 gives 270.
  const int theta = (degrees % 360 + 360) % 360;
  const float c = CosDeg(theta), s = SinDeg(theta);
  const float ox[4] = {-hw, hw, -hw, hw}, oy[4] = {-hh, -hh, hh, hh};
  for (int k = 0; k < 4; ++k) {
    // With y growing downwards this turns clockwise: at 90 degrees the left top offset (-hw, -hh)
    // becomes (hh, -hw), on the right.
    x[k] = ox[k] * c - oy[k] * s + cx + 0.5f;
    y[k] = ox[k] * s + oy[k] * c + cy + 0.5f;
  }
}

void SetSpriteVertices(RenderPrimQuad& quad, const float x[4], const float y[4], SpriteRowDepth top,
                       SpriteRowDepth bottom, uint32_t colour, const float uv[4]) {
  const float us[4] = {uv[0], uv[2], uv[0], uv[2]}, vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  for (int k = 0; k < 4; ++k) {
    TLVertex& v = quad.quad[k];
    const SpriteRowDepth& depth = k < 2 ? top : bottom;
    v.x = x[k];
    v.y = y[k];
    v.z = depth.z;
    v.rhw = depth.rhw;
    v.diffuse = colour;
    v.specular = 0xFF000000u;
    v.u = us[k];
    v.v = vs[k];
  }
}
