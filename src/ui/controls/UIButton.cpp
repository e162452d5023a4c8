/*
 * Turns mouse events into clicks and draws the buttons for each of their looks. state_ holds the
 * look: 0 at rest, 1 under the pointer, 2 pressed; disabled is kept apart from it. A press takes
 * the mouse capture, and a release counts as a click only if the button still holds the capture
 * and the pointer is inside. The click goes to the parent as a Command message, or to the current
 * mode if there is no parent. The derived buttons share this handling and differ in how they draw
 * pictures and captions.
 */
#include "ui/controls/UIButton.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "script/SafeFormat.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"

using ui_art::kKeyColour;

namespace {

const std::string kFolder = ui_art::kUiFolder;

}  // namespace

// --- UIButton ---

void UIButton::SetLook(int look) {
  state_ = look;
  Invalidate();
}

// Also shows or hides the button. The disabled pictures are therefore seen only if the button is
// shown again afterwards or disabled is set directly.
void UIButton::SetEnable(bool enable) {
  disabled = enable ? 0 : 1;
  Invalidate();
  SetShow(enable);
}

// The capture taken here is what OnLBtnUp and ReleaseToParent test, so a release without a press
// on this same button does nothing.
void UIButton::OnLBtnDown(int, int) {
  if (disabled) return;
  if (UIWindowMgr* m = Manager()) m->SetCapture(this);
  state_ = 2;
  Invalidate();
}

void UIButton::OnMouseMove(int x, int y) {
  if (disabled) return;
  UIWindowMgr* m = Manager();
  // Dragging a pressed button's pointer outside shows it at rest, and coming back shows it pressed
  // again as long as the capture is held.
  const int look = !Inside(x, y) ? 0 : (m && m->GetCapture() == this ? 2 : 1);
  if (look != state_) {
    state_ = look;
    Invalidate();
  }
  // Parents 0 and 182 are told at each move whether the pointer is on the button, even when the
  // look has not changed.
  if (parent_ && (parent_->GetId() == 0 || parent_->GetId() == 182))
    parent_->SendMsg(this, WindowMsg::Command, 266, state_ != 0 ? 1 : 0);
}

// Finishes a click. A release outside cancels it and only resets the look. With a parent, the
// message is sent only if behaviour flag 3 is set for that parent's window; otherwise the look and
// the capture are still settled but nothing is sent.
void UIButton::OnLBtnUp(int x, int y) {
  UIWindowMgr* m = Manager();
  const bool holds = m && m->GetCapture() == this;
  if (disabled) {
    // The button may have been disabled during the press, so the capture still has to be given
    // back.
    if (holds) m->ReleaseCapture();
    return;
  }
  if (!holds) return;
  if (!Inside(x, y)) {
    state_ = 0;
  } else {
    state_ = 1;
    if (!parent_) {
      if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(LoginModeMsg::ButtonCommand, id_, value, 0, 0);
    } else if (m->GetBehaviorFlag(3, parent_->GetId()) != 0) {
      // The edit texts are recorded before the command goes out, while the parent and its edits
      // still exist.
      if (id_ == 179 || id_ == 316) parent_->RecordReplayEditTexts();
      // The parent may delete this button while it handles the click.
      const uint32_t serial = serial_;
      parent_->SendMsg(this, WindowMsg::Command, id_, value);
      // The serial was copied to a local because this object may be gone by now. Here the pointer
      // is only compared, never followed, and the method leaves without reading a member. A
      // capture still held under the old pointer is released first.
      if (m->FindWindowBySerial(serial) != this) {
        if (m->GetCapture() == this) m->ReleaseCapture();
        return;
      }
    }
  }
  Invalidate();
  // Tested again because the handler may have passed the capture to another window, which must
  // keep it.
  if (m->GetCapture() == this) m->ReleaseCapture();
}

// Does the same release for buttons that report with a message other than Command. It checks no
// behaviour flag, and a button without a parent sends nothing. The serial guards against deletion
// by the parent as in OnLBtnUp.
void UIButton::ReleaseToParent(WindowMsg message, int x, int y, intptr_t value) {
  UIWindowMgr* m = Manager();
  if (disabled || !m || m->GetCapture() != this) return;
  const uint32_t serial = serial_;
  if (Inside(x, y)) {
    state_ = 1;
    if (parent_) parent_->SendMsg(this, message, id_, value);
    if (m->FindWindowBySerial(serial) != this) {
      if (m->GetCapture() == this) m->ReleaseCapture();
      return;
    }
  } else {
    state_ = 0;
  }
  Invalidate();
  m->ReleaseCapture();
}

void UIButton::OnMouseOut(int x, int y) {
  // The point is compared with the button's own position and size, edges included; a leave event
  // still within that rectangle keeps the look.
  if (x >= x_ && x <= x_ + width_ && y >= y_ && y <= y_ + height_) return;
  if (state_ != 0) {
    state_ = 0;
    Invalidate();
  }
}

void UIButton::OnSetCursor(int, int) { ui_art::SetCursor(*this, disabled ? 0 : 2); }

void UIButton::OnMouseHover(int x, int y) {
  UIWindowMgr* m = Manager();
  // Fills the tip of buttons 196 and 197 from the text of the parent window's behaviour. For 197
  // that holds only under parent 0; elsewhere its tip is cleared.
  if (parent_ && m && (id_ == 196 || id_ == 197) && parent_->GetId() != 203) {
    const int parentId = parent_->GetId();
    if (id_ == 197 && parentId != 0) {
      toolTip.clear();
    } else if (m->behaviorOfWindow) {
      std::string text;
      if (m->behaviorOfWindow(parentId, &text)) toolTip = text;
      // Parents 34 and 321 prefer the text of windows 69 and 134. If that lookup fails, the text
      // found just before stays.
      if (parentId == 34 && m->behaviorOfWindow(69, &text)) toolTip = text;
      if (parentId == 321 && m->behaviorOfWindow(134, &text)) toolTip = text;
    }
  }
  // Runs after the block above on purpose: under parents 1 and 356 it gives button 197 a tip again
  // after that block has cleared it.
  if (parent_ && m && (parent_->GetId() == 1 || parent_->GetId() == 356) && Context() &&
      Context()->state.Options().saved.newUiDakk != 0) {
    // The hot-key texts of the new interface's buttons.
    if (id_ == 207) {
      const std::string key = m->hotKeyText ? m->hotKeyText(1, 19) : std::string();
      // Without a hot-key text the tip keeps what it had.
      if (!key.empty()) toolTip = FormatDataText(MsgText(3942), "s", key.c_str());
    } else if (id_ == 197) {
      toolTip = MsgText(3953);
    }
  }
  if (!toolTip.empty()) ui_art::ShowTip(*this, toolTip, 0, -20);
  if (!disabled) OnMouseMove(x, y);
}

void UIButton::OnDraw() {
  if (!defaultLook) return;
  static const char* const kLooks[] = {"sml_button_up.bmp", "sml_button_act.bmp", "sml_button_down.bmp"};
  if (state_ >= 0 && state_ <= 2) DrawBitmap(0, 0, ui_art::Bitmap(*this, kFolder + kLooks[state_]), false);
  DrawText(0, 0, caption, 0, 0, 12, 0, false, false);
}

// Gives the top-left point that centres the text. A button 100 wide with a text of 41 gives 29; a
// text wider than the button gives a negative offset.
void UIButton::CentreText(const std::string& text, int size, bool bold, int* x, int* y) const {
  int w = 0, h = 0;
  GetTextExtent(&w, &h, text, 0, 0, size, bold, false);
  *x = static_cast<int>((width_ - w) * 0.5);
  *y = static_cast<int>((height_ - h) * 0.5);
}

// Draws the caption twice, one pixel apart, for a relief effect; the copy drawn last lies on top.
// At rest and under the pointer the light copy is offset and the black one stays in place. When
// pressed the black copy is the offset one, so the caption seems to sink.
void UIButton::DrawTwoCopies(const std::string& text, int cx, int cy) {
  if (disabled) {
    DrawText(cx, cy, text, 0, 0, 12, 0xE2E2E2, false, false);
    DrawText(cx + 1, cy + 1, text, 0, 0, 12, 0x6F6F6F, false, false);
  } else if (state_ == 2) {
    DrawText(cx, cy, text, 0, 0, 12, 0xFFFFFF, false, false);
    DrawText(cx + 1, cy + 1, text, 0, 0, 12, 0x000000, false, false);
  } else if (state_ == 1) {
    DrawText(cx + 1, cy + 1, text, 0, 0, 12, 0xC7A796, false, false);
    DrawText(cx, cy, text, 0, 0, 12, 0x000000, false, false);
  } else {
    DrawText(cx + 1, cy + 1, text, 0, 0, 12, 0xD7D7D7, false, false);
    DrawText(cx, cy, text, 0, 0, 12, 0x000000, false, false);
  }
}

// --- UINoneVisibleButton ---

void UINoneVisibleButton::OnDraw() { ClearDC(kKeyColour); }

// --- UIBasicButton ---

UIBasicButton::UIBasicButton() { height_ = 20; }

// Null returns false and changes nothing. A text wider than width also returns false, but by then
// the new width and caption are already stored.
bool UIBasicButton::SetText(int width, const char* text) {
  if (!text) return false;
  Resize(width, height_);
  caption = text;
  if (GetTextWidth(caption, 0, 0, 12, false, false) > width) return false;
  Invalidate();
  return true;
}

void UIBasicButton::OnDraw() {
  ClearDC(kKeyColour);
  const char* set = disabled ? "btn_disable" : state_ == 2 ? "btn_press" : state_ == 1 ? "btn_over" : "btn_out";
  const std::string base = kFolder + "basic_interface\\" + set;
  const CBitmapRes* mid = ui_art::Bitmap(*this, base + "_mid.bmp");
  DrawBitmap(0, 0, ui_art::Bitmap(*this, base + "_left.bmp"), true);
  // Fills the space between the 6-pixel ends. At width 50, n is 7: six pieces go at 6 to 36, and
  // the last at 38 instead of 42, so that it overlaps its neighbour and ends exactly where the
  // right end starts, at 44.
  const int n = (width_ - 12) / 6 + 1;
  for (int i = 1; i <= n; ++i) DrawBitmap(i == n ? width_ - 12 : 6 * i, 0, mid, true);
  DrawBitmap(width_ - 6, 0, ui_art::Bitmap(*this, base + "_right.bmp"), true);
  int cx = 0, cy = 0;
  CentreText(caption, 12, false, &cx, &cy);
  DrawTwoCopies(caption, cx, cy);
  InvalidateParentIfAsked(invalidateParent);
}

// --- UIBitmapButton ---

bool UIBitmapButton::SetBitmapName(const std::string& name, int look, bool exact) {
  const CBitmapRes* bitmap = ui_art::OwnerBitmap(*this, name);
  // A picture that cannot be found leaves the look's name and the stored size as they were.
  if (!bitmap) return false;
  if (exact) {
    bitmapWidth = bitmap->GetWidth();
    bitmapHeight = bitmap->GetHeight();
  } else {
    // The size grows to the largest picture named so far; with exact it becomes that of this
    // picture alone.
    bitmapWidth = std::max(bitmapWidth, int32_t(bitmap->GetWidth()));
    bitmapHeight = std::max(bitmapHeight, int32_t(bitmap->GetHeight()));
  }
  names_[look & 3] = name;
  return true;
}

void UIBitmapButton::DrawLookBitmap() {
  // A disabled button without a fourth picture falls back to its current look. The clamp matters
  // for UIBmpTextButton2, which sets state_ to 3.
  const std::string& name = disabled && !names_[3].empty() ? names_[3] : names_[std::clamp(state_, 0, 2)];
  DrawBitmap(0, 0, ui_art::OwnerBitmap(*this, name), false);
}

void UIBitmapButton::OnDraw() {
  DrawLookBitmap();
  InvalidateParentIfAsked(invalidateParent);
}

// --- UIBmpTextButton ---

void UIBmpTextButton::AddCaptionLayout(int key, int fontSize, uint32_t colour, bool bold, bool shadow, int x, int y) {
  // The first layout for a key wins; a later call with the same key is ignored.
  for (const CaptionLayout& layout : layouts_)
    if (layout.key == key) return;
  int w = 0, h = 0;
  GetTextExtent(&w, &h, text, 0, 0, fontSize, bold, false);
  CaptionLayout layout;
  layout.key = key;
  // -1000 asks for centring. It is worked out once, from the text and size of this moment, so both
  // must be set before the call.
  layout.x = x == -1000 ? static_cast<int>((width_ - w) * 0.5) : x;
  layout.y = y == -1000 ? static_cast<int>((height_ - h) * 0.5) : y;
  layout.fontSize = fontSize;
  layout.bold = bold;
  layout.colour = colour;
  layout.shadow = shadow;
  layouts_.push_back(layout);
}

void UIBmpTextButton::OnDraw() {
  ClearDC(kKeyColour);
  const std::string& name = disabled ? names_[3] : names_[std::clamp(state_, 0, 2)];
  DrawBitmap(0, 0, ui_art::OwnerBitmap(*this, name), false);
  if (!text.empty()) {
    // Layout keys are the looks 0 to 2, and 3 for disabled. A look without a layout is drawn
    // centred by DrawTwoCopies.
    const int key = disabled ? 3 : state_;
    const CaptionLayout* found = nullptr;
    for (const CaptionLayout& layout : layouts_)
      if (layout.key == key) found = &layout;
    if (found) {
      const CaptionLayout& l = *found;
      // When pressed or disabled, the two copies change places: the shadow stays at the layout's
      // point and the caption moves one pixel right and down.
      const bool swapped = disabled || state_ == 2;
      const uint32_t shadow = disabled ? 0xE2E2E2 : state_ == 2 ? 0xFFFFFF : state_ == 1 ? 0xC7A796 : 0xD7D7D7;
      if (l.shadow) {
        const int o = swapped ? 0 : 1;
        DrawText(l.x + o, l.y + o, text, 0, 0, l.fontSize, shadow, l.bold, false);
      }
      const int o = swapped ? 1 : 0;
      DrawText(l.x + o, l.y + o, text, 0, 0, l.fontSize, l.colour, l.bold, false);
    } else {
      int cx = 0, cy = 0;
      CentreText(text, 12, false, &cx, &cy);
      DrawTwoCopies(text, cx, cy);
    }
  }
  InvalidateParentIfAsked(invalidateParent);
}

// --- UIBmpTextButton2 ---

void UIBmpTextButton2::SetCaption(const std::string& text, int index, int fontSize, uint32_t colour, bool bold,
                                  bool shadow, int x, int y) {
  CaptionItem item{text, x, y, fontSize, uint8_t(bold), colour, uint8_t(shadow)};
  // An index outside the list appends instead: index 5 with two captions stored creates index 2.
  // Captions are therefore best added in order.
  if (index >= 0 && size_t(index) < items_.size())
    items_[index] = item;
  else
    items_.push_back(item);
}

void UIBmpTextButton2::SetCaptionText(const std::string& text, int index) {
  if (index >= 0 && size_t(index) < items_.size()) items_[index].text = text;
  Invalidate();
}

bool UIBmpTextButton2::GetCaption(int index, CaptionItem* out) const {
  // On failure only the text of out is cleared; its other fields keep their values.
  if (index < 0 || size_t(index) >= items_.size()) {
    out->text.clear();
    return false;
  }
  *out = items_[index];
  return true;
}

void UIBmpTextButton2::OnDraw() {
  // Look 3 selects the grey caption colours below. The picture is chosen by disabled in
  // DrawLookBitmap, not by this value.
  if (disabled) state_ = 3;
  DrawLookBitmap();
  InvalidateParentIfAsked(invalidateParent);
  for (const CaptionItem& item : items_) {
    if (item.text.empty()) continue;
    int w = 0, h = 0;
    GetTextExtent(&w, &h, item.text, 0, 0, item.fontSize, item.bold, false);
    // Centring is worked out at each draw, so a caption changed by SetCaptionText stays centred.
    const int x = item.x == -1000 ? (width_ - w) / 2 : item.x;
    const int y = item.y == -1000 ? (height_ - h) / 2 : item.y;
    const int look = std::clamp(state_, 0, 3);
    if (look == 3) {
      if (item.shadow) DrawText(x + 1, y + 1, item.text, 0, 0, item.fontSize, 0xD7D7D7, item.bold, false);
      DrawText(x, y, item.text, 0, 0, item.fontSize, 0xADADAD, item.bold, false);
    } else if (look == 2) {
      if (item.shadow) DrawText(x, y, item.text, 0, 0, item.fontSize, 0xFFFFFF, item.bold, false);
      DrawText(x + 1, y + 1, item.text, 0, 0, item.fontSize, item.colour, item.bold, false);
    } else {
      if (item.shadow)
        DrawText(x + 1, y + 1, item.text, 0, 0, item.fontSize, look == 1 ? 0xC7A796 : 0xD7D7D7, item.bold, false);
      DrawText(x, y, item.text, 0, 0, item.fontSize, item.colour, item.bold, false);
    }
  }
}

UIBitmapButton* AddLookButton(UIWindow& parent, int id, const std::vector<std::string>& looks) {
  auto* button = parent.NewChild<UIBitmapButton>();
  // The pictures are named before Create because the button takes its size from the largest of
  // them. If none is found, the size is 1 by 1. Names past the fourth are ignored.
  for (size_t i = 0; i < looks.size() && i < 4; ++i) button->SetBitmapName(looks[i], static_cast<int>(i));
  button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
  button->SetId(id);
  parent.AddChild(button);
  return button;
}

// Names the pictures for rest, hover and press from one stem: "ok" gives ok.bmp, ok_a.bmp and
// ok_b.bmp in the interface folder. There is no fourth picture, so a disabled button keeps its
// current look.
UIBitmapButton* AddStemButton(UIWindow& parent, int id, const std::string& stem) {
  const std::string base = std::string(ui_art::kUiFolder) + stem;
  return AddLookButton(parent, id, {base + ".bmp", base + "_a.bmp", base + "_b.bmp"});
}
