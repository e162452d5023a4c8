#pragma once
// Bitmap buttons with behaviour of their own: the radio button of a group its
// owner keeps (UIBmpRadioBtn: four looks and a caption styled per look), the
// race choice of the character creation window with its description and a
// walking novice of that race (UIDescriptRace), and the bitmap button that
// reports its clicks as messages 100 and 101 (UIBitmapButton2).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/login/LoginRoadPorts.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIWindow.h"

class UIBmpRadioBtn : public UIWindow {
 public:
  struct CaptionStyle {
    int32_t look = 0;  // 0 normal, 1 over, 2 checked, 3 disabled
    int32_t x = 0, y = 0;
    int32_t fontSize = 12;
    int32_t bold = 0;
    uint32_t colour = 0;
    uint8_t shadow = 0;
  };
  UIBmpRadioBtn() { id_ = 210; }

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;

  // False when the bitmap cannot be loaded; otherwise the button grows to at
  // least its size and the name is kept for the look (0-3).
  bool SetBitmap(const std::string& name, int look);
  // x or y -1000 centres the caption on that axis; replaces the look's style.
  void SetTextStyle(int look, int fontSize, uint32_t colour, bool bold, bool shadow, int x, int y);
  void SetCaption(const std::string& text) {
    caption_ = text;
    Invalidate();
  }
  // The look OnDraw shows: 3 disabled, 2 checked, 1 hovered, 0 normal.
  int CurrentLook() const;
  bool Checked() const { return state_ != 0; }
  const std::string& BitmapName(int look) const { return looks_[look & 3]; }
  const std::vector<CaptionStyle>& Styles() const { return styles_; }

  std::string toolTip;
  int32_t disabled = 0;
  int32_t value = 0;

 private:
  std::string looks_[4];
  uint8_t hover_ = 0;
  std::vector<CaptionStyle> styles_;
  std::string caption_;
};

class UIDescriptRace : public UIBitmapButton {
 public:
  UIDescriptRace(int race, ui::LoginRoadFacts* facts);
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  bool Chosen() const { return chosen_ != 0; }
  int Race() const { return race_; }
  int Motion() const { return motion_; }
  // The motion the preview shows at a time: while chosen one step per 60 ms
  // or more since the last step, wrapping at the count; 0 otherwise.
  void Advance(uint32_t now, int motionCount);

 private:
  bool Offered() const { return race_ == 0 || (facts_ && facts_->DoramRaceEnabled()); }
  void DrawDescription();

  int32_t race_;
  ui::LoginRoadFacts* facts_;
  uint8_t chosen_;
  int32_t motion_ = 0;
  uint32_t lastMotion_ = 0;
};

class UIBitmapButton2 : public UIBitmapButton {
 public:
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnLBtnUp(int x, int y) override { Release(WindowMsg::IconClicked, x, y); }
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override { Release(WindowMsg::IconRightClicked, x, y); }

 private:
  void Release(WindowMsg message, int x, int y);
};
