#pragma once
// The captcha windows: the registration (284) lists the bitmaps of the
// captcha folder, shows the chosen one, keeps it compressed and sends its
// answer with the compressed size (0x0A52); the upload follows once the
// server accepts. The preview (288) shows a registered picture the server
// sends back in pieces; it stays hidden until the picture is whole.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/macro/CaptchaPicture.h"
#include "ui/core/UIFrameWnd.h"

class CaptchaFiles;
class UIBitmapButton;
class UICaptchaImage;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIStaticText;
class WindowRegistry;

class UICaptchaRegisterWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 284;
  static constexpr int kOkId = 340, kCloseId = 196;
  static constexpr size_t kAnswerBytes = 16;

  explicit UICaptchaRegisterWnd(CaptchaFiles& files) : files_(files) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The OK button comes back (the registration finished) or goes away.
  void SetOkEnabled(bool enabled);
  // The server accepted the answer: the compressed picture goes up under its key.
  void Upload(const state::macro::CaptchaKey& key);

  const std::string& Chosen() const { return chosen_; }
  const std::vector<uint8_t>& Compressed() const { return compressed_; }
  UIComboBoxDefWnd* Files() const { return list_; }
  UIEditCtrl* Answer() const { return answer_; }
  UIBitmapButton* Ok() const { return ok_; }
  UICaptchaImage* Image() const { return picture_; }

 private:
  void Choose();
  void Send();
  void Box(int message);
  CaptchaFiles& files_;
  UIStaticText* folder_ = nullptr;
  UIComboBoxDefWnd* list_ = nullptr;
  UICaptchaImage* picture_ = nullptr;
  UIEditCtrl* answer_ = nullptr;
  UIBitmapButton* ok_ = nullptr;
  std::string chosen_;
  std::vector<uint8_t> compressed_;
};

class UICaptchaPreviewWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 288;
  static constexpr int kCloseId = 196;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // 0x0A6A: a new picture of the announced size; the window hides and the
  // earlier picture stays until the new one is whole.
  void BeginPicture(const state::macro::CaptchaKey& key, uint16_t size);
  // 0x0A6B: a piece (another key, too long or past the size: dropped). The
  // window shows once the picture is whole; a picture that does not inflate
  // or decode keeps the earlier one.
  void AddPiece(const state::macro::CaptchaKey& key, std::span<const uint8_t> piece);

  const state::macro::CaptchaPicture& Transfer() const { return transfer_; }
  UICaptchaImage* Image() const { return image_; }

 private:
  UICaptchaImage* image_ = nullptr;
  state::macro::CaptchaPicture transfer_;
};

void RegisterCaptchaWindows(WindowRegistry& registry, CaptchaFiles* files);
