// The renderer's projection of points, vertices and picking rays, and the
// triangle records it queues.
#include <gtest/gtest.h>

#include <cmath>

#include "math/Math3d.h"
#include "3dlib/Renderer.h"

namespace {

// A renderer that only files primitives.
class FilingRenderer : public CRenderer {
 public:
  void SetViewPoint(const float*, const float*, const float*) override {}
  void SetLight(const float*, const float*, const float*) override {}
  void SetClearColor(uint32_t) override {}
  void SetFog(int32_t) override {}
  void Clear(int32_t) override {}
  void ClearBackground() override {}
  bool BeginScene() override { return true; }
  int32_t CountFrame(int32_t) override { return 0; }
  float GetFps() override { return 0; }
  void SaveBackBuffer() override {}
  void RestoreBackBuffer() override {}
  void DrawPrimList(RenderPrim2*) override {}
  void DrawPrimList2(RenderPrim2*) override {}
  void DrawPrimItem(RenderPrim*) override {}
  bool RenderListToTexture(int32_t, int32_t, std::vector<RenderPrim*>&, CTexture*&) override { return false; }
  bool SaveScreenShot(const char*, const void*) override { return false; }
  bool SaveScreenShot2(const char*, const void*) override { return false; }
  void DrawFps() override {}
  bool SaveScreenShotRect(const char*, int32_t, int32_t, int32_t, int32_t) override { return false; }
  bool SaveScreenShotLogo(const char*) override { return false; }
  void SetupFullScreenQuad() override {}
  void DrawFullScreenQuad() override {}
  bool LockBackBuffer() override { return false; }
  void UnlockBackBuffer() override {}
};

TEST(RendererProjectTest, PointsVerticesAndRays) {
  FilingRenderer r;
  r.SetSize(800, 600);
  C3dMatrix view;  // identity: the view depth is z
  view.SetTranslation({0, 0, 100});
  float x = 0, y = 0, rhw = 0;
  r.ProjectPoint({0, 0, 0}, view, &x, &y, &rhw);
  EXPECT_FLOAT_EQ(x, 400.0f);
  EXPECT_FLOAT_EQ(y, 300.0f);
  EXPECT_FLOAT_EQ(rhw, 0.01f);
  r.ProjectPoint({10, -20, 0}, view, &x, &y, &rhw);
  EXPECT_FLOAT_EQ(x, 10.0f * 0.01f * r.HorizontalFocal() + 400.0f);
  EXPECT_FLOAT_EQ(y, -20.0f * 0.01f * r.VerticalFocal() + 300.0f);
  // Behind the eye: a negative 1/w, nothing clipped.
  r.ProjectPoint({0, 0, -200}, view, &x, &y, &rhw);
  EXPECT_LT(rhw, 0.0f);
  // Into a rectangle of its own centre.
  r.ProjectPointToRect({0, 0, 0}, view, &x, &y, &rhw, 64, 32);
  EXPECT_FLOAT_EQ(x, 32.0f);
  EXPECT_FLOAT_EQ(y, 16.0f);
  // A vertex gets its depth-buffer z.
  TLVertex v;
  r.ProjectVertex({0, 0, -90}, view, &v);
  EXPECT_FLOAT_EQ(v.rhw, 0.1f);
  EXPECT_NEAR(v.z, 0.0f, 1e-6);
  EXPECT_NEAR(ProjectDepth(1.0f / 1500.0f), 1.0f, 1e-5);
  // The picking ray under the screen's centre runs along the third row.
  C3dMatrix inverse;
  float ray[6];
  r.UnprojectRay(400, 300, {1, 2, 3}, inverse, ray);
  EXPECT_FLOAT_EQ(ray[0], 1.0f);
  EXPECT_FLOAT_EQ(ray[2], 3.0f);
  EXPECT_FLOAT_EQ(ray[5], 1.0f);
  r.UnprojectRay(400 + r.HorizontalFocal(), 300, {0, 0, 0}, inverse, ray);
  EXPECT_FLOAT_EQ(ray[3], std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(ray[5], std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(r.GetPerspectiveScale(0.5f), r.HorizontalFocal() * 0.5f / 7.0f);
}

TEST(RendererProjectTest, TrianglesGoThroughPooledRecords) {
  FilingRenderer r;
  RenderTriangle triangle;
  for (TLVertex& v : triangle.vertices) v.rhw = 0.5f;
  triangle.srcBlend = 2;
  triangle.destBlend = 6;
  r.AddTriangle(&triangle, 0x1 | 0x4);
  ASSERT_EQ(r.List(13).prims.size(), 1u);
  const RenderPrim* p = r.List(13).prims[0];
  EXPECT_EQ(p->vertices, triangle.vertices);
  EXPECT_EQ(p->vertexCount, 3);
  EXPECT_EQ(p->srcBlend, 2);
  EXPECT_EQ(p->destBlend, 6);
  EXPECT_EQ(p->primitiveType, kPrimTriangleList);
  EXPECT_EQ(r.PrimPool().InUse(), 1u);
  r.ClearLists();
  EXPECT_EQ(r.PrimPool().InUse(), 0u);
  // A record's own fog factors.
  FogStart = 0.0f;
  FogEnd = 1.0f;
  RenderPrim prim;
  prim.vertices = triangle.vertices;
  prim.vertexCount = 3;
  triangle.vertices[0].rhw = 0.1f;
  prim.FillVertexFog();
  EXPECT_EQ(triangle.vertices[0].specular, 0xFF000000u);
}

}  // namespace
