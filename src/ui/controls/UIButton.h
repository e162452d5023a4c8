#pragma once
// Push buttons. A button tracks the mouse through the manager's capture,
// shows a normal (0), mouse-over (1) or pressed (2) look or its disabled
// look, and reports a click released inside it to its parent as window
// message 6 (control id, value), or to the running mode as mode message 0
// when it has no parent. The subclasses differ in how they draw.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/core/UIWindow.h"

class UIButton : public UIWindow {
 public:
  UIButton() = default;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override { OnLBtnDown(x, y); }
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnMouseOut(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  // Disabling also hides the button; enabling shows it.
  virtual void SetEnable(bool enable);

  void SetLook(int look);
  void SetToolTip(const char* text) {
    if (text) toolTip = text;
  }
  bool IsDisabled() const { return disabled != 0; }

  std::string caption;
  std::string toolTip;
  uint8_t disabled = 0;
  const uint8_t defaultLook = 0;
  int32_t value = 0;

 protected:
  bool Inside(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  // The centred place of a caption in face 0 at a size.
  void CentreText(const std::string& text, int size, bool bold, int* x, int* y) const;
  // The two copies of a caption that the basic look draws per state.
  void DrawTwoCopies(const std::string& text, int cx, int cy);
  void InvalidateParentIfAsked(uint8_t flag) {
    if (flag && parent_) parent_->Invalidate();
  }
  // The release of a captured press: inside, the parent is told (message, id,
  // value) and the pressed look stays; outside, the normal look. The parent
  // may remove the button while it handles the message.
  void ReleaseToParent(WindowMsg message, int x, int y, intptr_t value);
};

// An invisible click area.
class UINoneVisibleButton : public UIButton {
 public:
  void OnDraw() override;
};

// A button of three-slice art ("btn_out", "btn_over", "btn_press",
// "btn_disable") with a centred caption; 20 pixels high.
class UIBasicButton : public UIButton {
 public:
  UIBasicButton();
  void OnDraw() override;
  // Resizes to (width, present height) and stores the caption; false for a
  // null text or a caption wider than the width.
  bool SetText(int width, const char* text);
  uint8_t invalidateParent = 0;
};

// A button drawn from one bitmap per look (normal, over, pressed, disabled).
class UIBitmapButton : public UIButton {
 public:
  void OnDraw() override;
  // Loads the bitmap of a look (3 disabled); false when it cannot be loaded.
  // The size fields grow to the bitmap's size, or take it exactly.
  bool SetBitmapName(const std::string& name, int look, bool exact = false);
  const std::string& BitmapName(int look) const { return names_[look & 3]; }
  int32_t bitmapWidth = 0, bitmapHeight = 0;
  const uint8_t invalidateParent = 0;

 protected:
  // The bitmap of the look (the disabled one when disabled and set).
  void DrawLookBitmap();
  std::string names_[4];
};

// A picture button of the given looks (normal, under the mouse, pressed, and
// a disabled one where given) made as a child of `parent`, sized to its art
// (at least 1 x 1) and carrying `id`; the caller places it.
UIBitmapButton* AddLookButton(UIWindow& parent, int id, const std::vector<std::string>& looks);
// The same for an art stem of the interface folder: "<stem>.bmp",
// "<stem>_a.bmp" and "<stem>_b.bmp".
UIBitmapButton* AddStemButton(UIWindow& parent, int id, const std::string& stem);

// A bitmap button with a caption laid out per look.
class UIBmpTextButton : public UIBitmapButton {
 public:
  struct CaptionLayout {
    int32_t key = 0;  // 0 normal, 1 over, 2 pressed, 3 disabled
    int32_t x = 0, y = 0;
    int32_t fontSize = 12;
    uint8_t bold = 0;
    uint32_t colour = 0;
    uint8_t shadow = 0;
  };
  void OnDraw() override;
  // -1000 in x or y centres the stored caption; a second layout of a key is ignored.
  void AddCaptionLayout(int key, int fontSize, uint32_t colour, bool bold, bool shadow, int x, int y);
  std::string text;

 private:
  std::vector<CaptionLayout> layouts_;
};

// A bitmap button with any number of caption items.
class UIBmpTextButton2 : public UIBitmapButton {
 public:
  struct CaptionItem {
    std::string text;
    int32_t x = 0, y = 0;  // -1000: centred at drawing time
    int32_t fontSize = 12;
    uint8_t bold = 0;
    uint32_t colour = 0;
    uint8_t shadow = 0;
  };
  void OnDraw() override;
  void SetCaption(const std::string& text, int index, int fontSize, uint32_t colour, bool bold, bool shadow, int x,
                  int y);
  void SetCaptionText(const std::string& text, int index);
  // False for an index out of range (the outputs then stay as they were).
  bool GetCaption(int index, CaptionItem* out) const;

 private:
  std::vector<CaptionItem> items_;
};
