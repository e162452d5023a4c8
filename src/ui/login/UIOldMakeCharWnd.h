#pragma once
// The older, compact character creation window (window 4): a preview of the
// new character turned by two arrows, scroll bars for the hair style and the
// hair colour, the name field and OK and Cancel. The character takes the
// account's sex and the starting job; the name is checked and submitted as in
// the newer window.
#include <array>
#include <cstdint>

#include "ui/login/LoginRoadPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIBitmapEditCtrl;
class UIScrollBar;
class WindowRegistry;

class UIMakeCharWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MakeCharacter;
  static constexpr int kLastHair = 22, kLastColour = 8;

  explicit UIMakeCharWnd(ui::LoginRoadFacts* facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  const std::array<uint8_t, 175>& NewRecord() const { return record_; }
  int HairStyle() const { return int16_t(record_[86] | record_[87] << 8); }
  int HairColour() const { return int16_t(record_[104] | record_[105] << 8); }
  int ActIndex() const { return act_; }
  UIBitmapEditCtrl* NameField() const { return name_; }
  UIScrollBar* HairBar() const { return hairBar_; }
  UIScrollBar* ColourBar() const { return colourBar_; }

 private:
  void SetI16(size_t at, int v) {
    record_[at] = uint8_t(v);
    record_[at + 1] = uint8_t(v >> 8);
  }
  // The record takes the hair style of the rebuilt head paths.
  void TakeHeadStyle();
  // Moves a bar's position within 0..last; the steps really moved.
  int Scroll(UIScrollBar* bar, int last, WindowMsg message, int steps);

  ui::LoginRoadFacts* facts_;
  std::array<uint8_t, 175> record_{};
  UIBitmapEditCtrl* name_ = nullptr;
  UIScrollBar* hairBar_ = nullptr;
  UIScrollBar* colourBar_ = nullptr;
  int act_ = 0;
  uint32_t created_ = 0;
};

void RegisterOldMakeCharWindow(WindowRegistry& registry, ui::LoginRoadFacts* facts);
