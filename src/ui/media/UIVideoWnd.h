#pragma once
// The movie window (window 304): a full-screen clip drawn letterboxed on
// black with a skip button in its lower right corner. It advances the clip
// every frame, copies new frames into its texture and closes itself when the
// clip ends, when the skip button is pressed or when the player confirms the
// question that Escape raises. While it plays the music may be muted; the
// window gives the music its volume back when it goes.
#include <cstdint>
#include <memory>

#include "shell/VideoClip.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/WindowId.h"

class CTexture;
class WindowRegistry;

namespace ui {

// A texture the movie's frames are copied into, and the renderer's texture
// that shows it.
class MovieTexture : public VideoFrameTexture {
 public:
  virtual CTexture* Texture() = 0;
};

// What the movie window needs around it: textures for its frames, the clip
// services (archive and sound; null for none) and the music volume.
class MovieServices : public WindowPort {
 public:
  // An empty 32-bit texture of that size; null when it cannot be made.
  virtual std::unique_ptr<MovieTexture> MakeTexture(int width, int height) = 0;
  virtual VideoClipServices* ClipServices() = 0;
  // The route of the clip's error boxes (none: plain boxes).
  virtual const ErrorBoxRoute* ErrorBoxes() = 0;
  virtual int32_t MusicVolume() = 0;
  virtual void SetMusicVolume(int32_t volume) = 0;
};

}  // namespace ui

// "SKIP>" on black, light blue while the mouse is over it.
class UISkipButton : public UIButton {
 public:
  void OnDraw() override;
};

class UIVideoWnd : public UIWindow {
 public:
  static constexpr int kWindowId = WindowId::Video;
  static constexpr int kSkipId = 516;
  explicit UIVideoWnd(ui::MovieServices* services);
  ~UIVideoWnd() override;

  bool IsRaisedOnClick() override { return true; }
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  CVideoClip& Clip() { return *clip_; }
  ui::MovieTexture* FrameTexture() const { return texture_.get(); }
  int32_t SavedMusicVolume() const { return savedMusicVolume_; }
  // The picture's place: the full width, centred vertically, keeping the
  // clip's shape unless it is narrower than the window.
  void PictureRect(int* y, int* height) const;

 private:
  ui::MovieServices* services_;
  std::unique_ptr<CVideoClip> clip_;
  std::unique_ptr<ui::MovieTexture> texture_;
  int32_t savedMusicVolume_ = -1;
};

// The factory row of window 304: the renderer's full size at (0, 0).
void RegisterVideoWindow(WindowRegistry& registry, ui::MovieServices* services);
