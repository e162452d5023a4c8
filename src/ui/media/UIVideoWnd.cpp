/*
 * Plays a movie clip in a window driven by messages: OpenVideo opens the clip and makes a texture
 * of its size, OnProcess copies new frames into that texture, and OnDraw stretches it over black.
 * The clip's end, the skip button and a confirmed question each ask the manager to delete the
 * window. VideoVolume may silence the music, and the destructor gives it its volume back.
 */
#include "ui/media/UIVideoWnd.h"

#include <algorithm>

#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kSkipWidth = 127, kSkipHeight = 43;
constexpr int kEscape = 27;

}  // namespace

void UISkipButton::OnDraw() {
  ClearDC(0xFF000000);
  const char* text = "SKIP>";
  const int width = GetTextWidth(text, 0, 0, 30, true, false);
  const int height = GetTextHeight(text, 0, 0, 30, true, false);
  const int x = int(float(width_ - width) * 0.5f + 5.0f);
  const int y = int(float(height_ - height) * 0.5f);
  DrawText(x, y, text, 0, 0, 30, state_ == 1 ? 0x4EC7FF : 0xFFFFFF, true, false);
}

UIVideoWnd::UIVideoWnd(ui::MovieServices* services)
    : UIWindow(true), services_(services),
      clip_(std::make_unique<CVideoClip>(services ? services->ClipServices() : nullptr,
                                         services ? services->ErrorBoxes() : nullptr)) {}

UIVideoWnd::~UIVideoWnd() {
  // The texture and the clip go before the music's volume returns; -1 means that this window did
  // not mute it.
  texture_.reset();
  clip_.reset();
  if (savedMusicVolume_ != -1 && services_) services_->SetMusicVolume(savedMusicVolume_);
}

void UIVideoWnd::OnCreate(int width, int height) {
  auto* skip = NewChild<UISkipButton>();
  skip->Create(kSkipWidth, kSkipHeight);
  // In a window of 1024 x 768 the button stands at (864, 615): 1024 - 127 - 33 and 768 - 43 - 110.
  skip->Move(width - kSkipWidth - 33, height - kSkipHeight - 110);
  skip->SetId(kSkipId);
  AddChild(skip);
}

void UIVideoWnd::OnProcess() {
  // Advance is asked first because the clip has to move on even without a texture; a copy is tried
  // only after it answers true.
  if (clip_->Advance() && texture_ && clip_->CopyToTexture(texture_.get())) Invalidate();
  // This stays the last step, since the window may be gone after it.
  if (clip_->GetState() == CVideoClip::kEnded)
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
}

void UIVideoWnd::PictureRect(int* y, int* height) const {
  const float clipWidth = float(clip_->GetWidth()), clipHeight = float(clip_->GetHeight());
  // A 1920 x 800 clip in a 1024 x 768 window gets height 426 and y 171. A 640 x 480 clip in 1920 x
  // 1080 would need 1440, so it is capped at 1080 and stretched sideways. A clip without a width
  // fills the window.
  const float shaped = clipWidth > 0.0f ? clipHeight / clipWidth * float(width_) : float(height_);
  *height = int(std::min(float(height_), shaped));
  *y = int(float(height_ - *height) * 0.5f);
}

void UIVideoWnd::OnDraw() {
  SetSolidQuad(width_, height_, 0xFF000000);
  if (clip_->GetState() != CVideoClip::kPlaying || !texture_) return;
  int y = 0, height = 0;
  PictureRect(&y, &height);
  AddTextureQuadStretched(0, y, texture_->Texture(), 0xFFFFFFFF, width_, height);
}

intptr_t UIVideoWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  UIWindowMgr* m = Manager();
  switch (message) {
    case WindowMsg::VideoKey:
      if (a1 == kEscape) SendMsg(this, WindowMsg::AskStop);
      break;
    case WindowMsg::AskStop:
      if (m) {
        // The question runs frames: the movie may end and the window go meanwhile.
        const uint32_t serial = serial_;
        const int answer = m->AskYesNo(MsgText(3142));
        if (answer == kAnswerYes) m->DeleteWindow(kWindowId);
        // The manager pointer and the serial are locals, so this test reads no member of a window
        // that may be gone.
        if (m->FindWindowBySerial(serial) != this) return 0;
      }
      break;
    case WindowMsg::Command:
      if (a1 == kSkipId && m) m->DeleteWindow(kWindowId);
      break;
    case WindowMsg::OpenVideo: {
      const char* name = reinterpret_cast<const char*>(a1);
      // A clip that fails to open leaves the old texture in place. The new one is made after the
      // opening because its size comes from the clip.
      if (name && clip_->Open(name, 0, false)) {
        texture_.reset();
        if (services_) texture_ = services_->MakeTexture(int(clip_->GetWidth()), int(clip_->GetHeight()));
        Invalidate();
      }
      break;
    }
    case WindowMsg::PauseVideo:
      if (clip_->IsOpen()) clip_->Pause(!clip_->IsPaused());
      break;
    case WindowMsg::VideoVolume:
      // Without an open clip neither volume changes, so this message has to follow a successful
      // OpenVideo.
      if (clip_->IsOpen()) {
        clip_->SetVolume(int32_t(a1) * 256);
        // A second mute keeps the volume saved by the first.
        if (a2 == 0 && services_ && savedMusicVolume_ == -1) {
          savedMusicVolume_ = services_->MusicVolume();
          services_->SetMusicVolume(0);
        }
      }
      break;
    default:
      break;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void RegisterVideoWindow(WindowRegistry& registry, ui::MovieServices* services) {
  registry.Register(UIVideoWnd::kWindowId,
                    WindowRow{[services](UIWindowMgr& manager, int id) {
                                // The renderer's size is read when the window is made, not when
                                // the row is registered.
                                const int w = manager.Context().screen.Width();
                                const int h = manager.Context().screen.Height();
                                return manager.RunStandardRow(
                                    id, [services] { return new UIVideoWnd(services); }, w, h, 0, 0, -1);
                              },
                              false});
}
