/*
 * Draws radio buttons with a bitmap and caption per look, draws the race choice with its text and
 * animated figure, and passes a button's drops and right clicks to its parent. Clicks on the radio
 * and race buttons do not select anything themselves: they send a command, and the chosen state
 * changes when a Select message comes back. Drawing then derives everything from that state.
 */
#include "ui/controls/UIRadioButtons.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

const std::string kRaceArt = "유저인터페이스\\make_character_ver2\\";

}  // namespace

// ---- UIBmpRadioBtn ----

bool UIBmpRadioBtn::SetBitmap(const std::string& name, int look) {
  // A missing bitmap changes nothing. Otherwise the button only grows, so that it holds its
  // largest look: 80 x 20 followed by 60 x 30 gives 80 x 30. A look outside 0 to 3 still affects
  // the size but is not stored.
  const CBitmapRes* bitmap = ui_art::Bitmap(*this, name);
  if (!bitmap) return false;
  Resize(std::max(width_, int32_t(bitmap->GetWidth())), std::max(height_, int32_t(bitmap->GetHeight())));
  if (look >= 0 && look <= 3) looks_[look] = name;
  return true;
}

void UIBmpRadioBtn::SetTextStyle(int look, int fontSize, uint32_t colour, bool bold, bool shadow, int x, int y) {
  CaptionStyle style;
  style.look = look;
  style.fontSize = fontSize;
  style.colour = colour;
  style.bold = bold;
  style.shadow = shadow;
  int w = 0, h = 0;
  GetTextExtent(&w, &h, caption_, 0, 0, fontSize, bold, false);
  // -1000 asks for centring, worked out once from the present size and caption, so set the bitmaps
  // and caption before the style. Width 100 and text width 41 give 29.5, cut to 29.
  style.x = x == -1000 ? static_cast<int>(float(width_ - w) * 0.5f) : x;
  style.y = y == -1000 ? static_cast<int>(float(height_ - h) * 0.5f) : y;
  // Keeps at most one style per look; a second call for the same look replaces the first.
  for (CaptionStyle& s : styles_)
    if (s.look == look) {
      s = style;
      return;
    }
  styles_.push_back(style);
}

// Disabled wins over selected, and selected over hovered. The result indexes both looks_ and the
// shadow colours, so it must stay within 0 to 3.
int UIBmpRadioBtn::CurrentLook() const {
  if (disabled == 1) return 3;
  if (state_ != 0) return 2;
  return hover_ ? 1 : 0;
}

void UIBmpRadioBtn::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const int look = CurrentLook();
  if (const CBitmapRes* bitmap = ui_art::Bitmap(*this, looks_[look])) DrawBitmap(0, 0, bitmap, false);
  if (caption_.empty()) return;
  // Shadow colour, and whether the shadow (rather than the caption) sits one
  // pixel down and right.
  static const uint32_t kShadow[4] = {0xD7D7D7, 0xC7A796, 0xFFFFFF, 0xE2E2E2};
  const bool shadowShifted = look <= 1;
  const CaptionStyle* style = nullptr;
  for (const CaptionStyle& s : styles_)
    if (s.look == look) {
      style = &s;
      break;
    }
  int x, y, size = 12;
  bool bold = false, shadow = true;
  uint32_t colour = look == 3 ? 0x6F6F6F : 0x000000;
  if (style) {
    x = style->x;
    y = style->y;
    size = style->fontSize;
    bold = style->bold != 0;
    shadow = style->shadow != 0;
    colour = style->colour;
  } else {
    // Without a style the caption is centred afresh at each drawing, so it follows later size
    // changes, unlike a stored position.
    int w = 0, h = 0;
    GetTextExtent(&w, &h, caption_, 0, 0, 12, false, false);
    x = static_cast<int>(float(width_ - w) * 0.5f);
    y = static_cast<int>(float(height_ - h) * 0.5f);
  }
  // Looks 0 and 1 put the shadow one pixel off; looks 2 and 3 move the caption instead, so it
  // seems pressed in. With x = 10, look 0 has its caption at 10 and shadow at 11, look 2 the
  // reverse.
  const int s = shadowShifted ? 1 : 0, c = shadowShifted ? 0 : 1;
  if (shadow) DrawText(x + s, y + s, caption_, 0, 0, size, kShadow[look], look == 3 ? false : bold, false);
  DrawText(x + c, y + c, caption_, 0, 0, size, colour, bold, false);
}

void UIBmpRadioBtn::OnLBtnDown(int, int) {
  if (parent_) parent_->SendMsg(this, WindowMsg::Command, id_, value);
}

void UIBmpRadioBtn::OnMouseHover(int, int) {
  if (!toolTip.empty()) ui_art::ShowTip(*this, toolTip, 0, -20);
}

void UIBmpRadioBtn::OnMouseEnter() {
  hover_ = 1;
  Invalidate();
}

void UIBmpRadioBtn::OnMouseLeave() {
  hover_ = 0;
  Invalidate();
}

intptr_t UIBmpRadioBtn::SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  // Messages other than Select are swallowed with 0 and do not reach the base class.
  if (message == WindowMsg::Select) {
    state_ = a1 != 0 ? 1 : 0;
    Invalidate();
  }
  return 0;
}

// ---- UIDescriptRace ----

UIDescriptRace::UIDescriptRace(int race, ui::LoginRoadFacts* facts)
    : race_(race), facts_(facts), chosen_(race == 0 ? 1 : 0) {}

void UIDescriptRace::OnCreate(int, int) {
  lastMotion_ = NowMs();
  // Sends itself the initial choice so that the matching bitmap is loaded before any click.
  SendMsg(this, WindowMsg::Select, chosen_);
}

intptr_t UIDescriptRace::SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  // A race that is not offered keeps its state and never gets its picture here.
  if (message != WindowMsg::Select || !Offered()) return 0;
  chosen_ = a1 != 0;
  const char* stem = race_ == 0 ? "img_human" : "img_doram";
  SetBitmapName(kRaceArt + stem + (chosen_ ? "_on.bmp" : "_off.bmp"), 0);
  Invalidate();
  return 0;
}

void UIDescriptRace::OnLBtnDown(int, int) {
  UIWindowMgr* m = Manager();
  if (UIWindow* make = m ? m->GetWindow(WindowId::NewMakeCharacter) : nullptr)
    make->SendMsg(this, WindowMsg::Command, 199);
}

// Steps at most one frame per call, however much time has passed, and holds frame 0 while the race
// is not chosen.
void UIDescriptRace::Advance(uint32_t now, int motionCount) {
  if (!chosen_) {
    motion_ = 0;
    return;
  }
  // The unsigned difference stays right when the clock wraps: last 0xFFFFFFF0 and now 20 give 36,
  // which is still too early.
  if (now - lastMotion_ < 60) return;
  lastMotion_ = now;
  // A count of zero must not reach the modulo, so it yields frame 0. With 8 frames, 7 is followed
  // by 0.
  motion_ = motionCount > 0 ? (motion_ + 1) % motionCount : 0;
}

void UIDescriptRace::OnDraw() {
  UIBitmapButton::OnDraw();
  if (Offered()) DrawDescription();
}

void UIDescriptRace::DrawDescription() {
  const std::string title = MsgText(race_ == 0 ? 3016 : 3018);
  DrawText(50, 23, title, 0, 0, 12, 0x99634C, true, false);
  // The white title goes over a darker copy one pixel down and right, so the order of the two
  // calls matters.
  DrawText(49, 22, title, 0, 0, 12, 0xFFFFFF, true, false);
  std::vector<std::string> lines;
  SplitTextIntoLines(MsgText(race_ == 0 ? 3020 : 3021), lines, 40, TextCodePage(), SIZE_MAX, TextCharsetMarks());
  for (size_t i = 0; i < lines.size(); ++i)
    DrawText(112, 22 + 20 * int(i), lines[i], 0, 0, 12, 0x000000, false, false);
  // Without facts only the texts appear, as both the frame count and the figure come from there.
  if (!facts_) return;
  // A novice of the race in the account's sex: walking while chosen.
  ui::WindowCharacterLook look;
  const ui::WindowContext* c = Context();
  look.sex = c ? c->state.GetSex() : 0;
  look.job = race_ == 0 ? 0 : 4218;
  look.head = 1;
  look.action = chosen_ ? 9 : 1;
  look.layerOffsets = true;
  // The look must be filled in before this call, because the frame count is asked for that very
  // look; the frame is set afterwards from the advanced motion_.
  Advance(NowMs(), facts_->MotionCount(look));
  look.motion = motion_;
  facts_->DrawCharacter(*this, look, 60, 140, 0);
}

// ---- UIBitmapButton2 ----

void UIBitmapButton2::OnDropObject(int x, int y, intptr_t object) {
  UIWindowMgr* m = Manager();
  // While the exchange window is open the drop takes the base class's path; otherwise the parent
  // gets it with the coordinates unchanged.
  if (m && m->GetWindow(WindowId::Exchange)) {
    UIWindow::OnDropObject(x, y, object);
    return;
  }
  if (parent_) parent_->OnDropObject(x, y, object);
}

void UIBitmapButton2::OnRBtnDown(int, int) {
  if (disabled) return;
  if (parent_) parent_->SendMsg(this, WindowMsg::RadioChosen, id_);
  // Runs after the parent has handled the message, so the button must still exist then.
  Invalidate();
}

void UIBitmapButton2::Release(WindowMsg message, int x, int y) { ReleaseToParent(message, x, y, 0); }
