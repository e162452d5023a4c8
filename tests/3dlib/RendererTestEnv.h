#pragma once
// The process's render system on a hidden 800 x 600 window for the renderer,
// texture and screenshot tests, with the render layer installed for each test.
// The facade keeps its back end for the process: a test that needs the other
// back end than the one started first is skipped (ctest runs each test in a
// process of its own, so every test runs there).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "3dlib/RenderObjects.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererSetup.h"
#include "resource/ResMgr.h"

namespace rtest {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The render objects that the GL tests of this test program share: their
// render system starts once (StartGlobalRenderSystem) and is shut down at exit.
RenderObjects& SharedRender();

// Starts the shared render system with that back end (2 Direct3D 9, 1
// DirectDraw 7) once; false with the reason when it cannot be had.
bool StartGlobalRenderSystem(int kind, std::string* why);

// A test over the shared render system and a renderer made for the test; the
// texture caches read their images through the test's resource manager.
class GlRenderTest : public ::testing::Test {
 protected:
  explicit GlRenderTest(int kind) : kind_(kind) {}
  void SetUp() override;
  void TearDown() override;

  // The back buffer's pixel at (x, y) as 0xFFRRGGBB.
  uint32_t Pixel(int x, int y);
  // Reads a rectangle of the back buffer (0x00RRGGBB, rows top to bottom).
  std::vector<uint32_t> ReadRect(int x, int y, int width, int height);

  int kind_;
  RenderObjects& render_ = SharedRender();
  CResMgr resources_;
  std::unique_ptr<RenderLayerInstallation> install_;
  CRenderer* renderer_ = nullptr;
};

class Gl9Test : public GlRenderTest {
 protected:
  Gl9Test() : GlRenderTest(2) {}
};

class Gl7Test : public GlRenderTest {
 protected:
  Gl7Test() : GlRenderTest(1) {}
};

}  // namespace rtest
