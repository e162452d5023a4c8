#pragma once
// The private airship window (338): pay a flight to the map of the entry
// selected in the navigation window with one of two items or the free pass,
// or obtain the pass; a notice line says why a flight is not possible.
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class PrivateAirshipData;
class UIBmpTextButton2;
class WindowRegistry;

class UIPrivateAirplaneWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::PrivateAirplane;
  static constexpr int kClose = 196, kPayItem = 495, kFreePass = 518;
  // WindowMsg::Recheck with this value: check the selection again; with any other
  // value it carries a text (const char*) that becomes the notice.
  static constexpr int kRecheck = 505;

  explicit UIPrivateAirplaneWnd(PrivateAirshipData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Checks the selected entry and the player again (buttons, notice).
  void Recheck();
  // A text of the map server's answer becomes the notice.
  void ShowNotice(const std::string& text);
  const std::string& Notice() const { return notice_; }
  // The free pass button's tool tip (the pass bought).
  void SetFreePassTip(const std::string& text);
  const std::vector<UIBmpTextButton2*>& PaymentButtons() const { return payments_; }

 private:
  std::string Text(int number) const;
  void Pay(int control, int32_t itemId);

  PrivateAirshipData& data_;
  std::string notice_;
  std::vector<UIBmpTextButton2*> payments_;
  uint32_t lastTimer_ = 0;
};

void RegisterPrivateAirplaneWindow(WindowRegistry& registry, PrivateAirshipData* data);
