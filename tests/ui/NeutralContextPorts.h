#pragma once
// Window-context ports that answer as if nothing were there, for the tests
// that make a window context of their own instead of the UI harness: no
// window art, text measuring 0, a 640 x 480 screen drawing nothing, no mode,
// nothing recorded or played back, no key down. Each completes the port's
// fake with the answers of the methods it leaves to the test.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/WindowContext.h"
#include "fakes/ui/core/WindowContextFakes.h"

namespace uitest {

class NeutralUiResources : public ui::FakeUiResources {
 public:
  std::string GetUIPath(const std::string& name) override { return name; }
  bool GetBitmapSize(const std::string&, int*, int*) override { return false; }
};

class NeutralTextServices : public ui::FakeTextServices {
 public:
  int TextWidth(std::string_view, int) override { return 0; }
};

class NeutralScreenRenderer : public ui::FakeScreenRenderer {
 public:
  int Width() override { return 640; }
  int Height() override { return 480; }
  RenderPrimQuad* NewQuad() override { return nullptr; }
  void AddPrim(RenderPrim*, int) override {}
  bool RenderListToTexture(int, int, std::vector<RenderPrim*>&, CTexture*&) override { return false; }
  void UploadSurface(CDCBitmap&, CTexture*&) override {}
  void DrawSurface(CDCBitmap&, int, int, int, int, uint32_t) override {}
  void DrawTexture(CTexture*, int, int, int, int, uint32_t) override {}
  void DrawTextureStretched(CTexture*, int, int, int, int, uint32_t) override {}
  void DrawSolidRect(int, int, int, int, uint32_t) override {}
  CTexture* GetTexture(const std::string&) override { return nullptr; }
  CSurface* CreateWallpaperSurface(int, int) override { return nullptr; }
  void DestroySurface(CSurface*) override {}
};

class NeutralModeAccess : public ui::FakeModeAccess {
 public:
  int CurrentModeType() override { return -1; }
  intptr_t SendModeMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
  using ui::ModeAccess::SendModeMsg;
  void RunModeFrame() override {}
  void SetCursorAction(int) override {}
  bool ProgramClosing() override { return false; }
};

class NeutralReplayStatus : public ui::FakeReplayStatus {
 public:
  bool IsPlayingBack() override { return false; }
  bool IsRecording() override { return false; }
};

class NeutralKeyboard : public ui::FakeKeyboard {
 public:
  bool IsKeyDown(uint32_t) override { return false; }
  void SetTextInput(bool) override {}
  void SetCompositionPlace(int, int, int, int) override {}
};

}  // namespace uitest
