/*
 * Keeps the character being made in one byte record, which the controls edit, the preview reads
 * and the submission receives. OnCreate fills the record first, lets the head lookup settle its
 * hair style, then sets the scroll bars from it. HandleMsg writes bar movements back and
 * invalidates the window, so OnDraw builds the next preview from the changed bytes. The facing is
 * kept outside the record, in act_, so turning the preview leaves the record unchanged.
 */
#include "ui/login/UIOldMakeCharWnd.h"

#include <algorithm>
#include <cstring>

#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/login/UIMakeCharWnd.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

const std::string kUi = "유저인터페이스\\";

}  // namespace

void UIMakeCharWnd::OnCreate(int, int) {
  created_ = NowMs();
  alpha_ = 128;
  SetTargetAlpha(255);
  const ui::WindowContext* c = Context();
  // The record must be filled before TakeHeadStyle, which reads its job, sex and style, and before
  // the bars below take their positions from it.
  StartNewCharacterRecord(record_, c, facts_);
  TakeHeadStyle();

  name_ = NewChild<UIBitmapEditCtrl>();
  name_->Create(1, 1);
  name_->SetBitmap(kUi + "login_interface\\name-edit.bmp");
  name_->Move(40, 142);
  name_->maxLength = 24;
  name_->SetId(179);
  AddChild(name_);
  auto button = [&](int id, const std::string& normal, const std::string& over, const std::string& press, int x,
                    int y, bool fromBottom) {
    auto* b = NewChild<UIBitmapButton>();
    b->SetBitmapName(normal, 0);
    b->SetBitmapName(over, 1);
    b->SetBitmapName(press, 2);
    // The size comes from the loaded art, so the bitmap names are set first; the floor of 1 keeps
    // a button from being created with a zero size.
    b->Create(std::max<int>(b->bitmapWidth, 1), std::max<int>(b->bitmapHeight, 1));
    b->Move(x, fromBottom ? height_ - b->GetHeight() - 5 : y);
    b->SetId(id);
    AddChild(b);
    return b;
  };
  button(179, kUi + "btn_ok.bmp", kUi + "btn_ok_a.bmp", kUi + "btn_ok_b.bmp", 57, 0, true);
  button(180, kUi + "btn_cancel.bmp", kUi + "btn_cancel_a.bmp", kUi + "btn_cancel_b.bmp", 104, 0, true);
  const std::string left = kUi + "scroll1left.bmp", right = kUi + "scroll1right.bmp";
  UIBitmapButton* l = button(222, left, left, left, 20, 80, false);
  l->SetToolTip(MsgText(2174));
  UIBitmapButton* r = button(221, right, right, right, 110, 80, false);
  r->Resize(l->GetWidth(), l->GetHeight());
  r->SetToolTip(MsgText(2175));
  hairBar_ = NewChild<UIScrollBar>();
  hairBar_->Create(10, 190, 0, 130);
  hairBar_->SetRange(kLastHair, 1, kLastHair + 1);
  // Bar positions count from 0 but hair styles from 1: style 5 sits at position 4, and a style of
  // 0 or less falls back to position 0.
  hairBar_->SetPos(std::max(HairStyle() - 1, 0));
  AddChild(hairBar_);
  colourBar_ = NewChild<UIScrollBar>();
  colourBar_->Create(10, 230, 0, 130);
  colourBar_->SetRange(kLastColour, 1, kLastColour + 1);
  colourBar_->SetPos(std::max(HairColour(), 0));
  AddChild(colourBar_);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(name_);
  firstDefaultId = 179;
}

void UIMakeCharWnd::OnDraw() {
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, kUi + "login_interface\\win_make2.bmp")) DrawBitmap(0, 17, bg, false);
  else ClearDC(0xF4EFE6);
  const char* title = MsgText(2368);
  DrawTitleBar(true, title ? title : "", 0);
  DrawButtonBar(2, 0, 1);
  if (!facts_) return;
  facts_->DrawCharacter(*this, NewCharacterLook(record_, act_, created_), 70, 123, 0);
}

void UIMakeCharWnd::TakeHeadStyle() {
  // The head paths are built again for the new style; the record keeps the
  // style the path builder settles on.
  if (facts_) SetI16(86, facts_->HeadStyle(int16_t(record_[84] | record_[85] << 8), record_[174], HairStyle()));
}

// Returns the movement left after clamping, not the one requested: from 20 with last 22, five
// steps give position 22 and return 2. At an end it returns 0.
int UIMakeCharWnd::Scroll(UIScrollBar* bar, int last, WindowMsg message, int steps) {
  const int old = bar->GetPos();
  int pos = message == WindowMsg::ScrollLeft ? old - 1 : message == WindowMsg::ScrollRight ? old + 1 : old + steps;
  pos = std::clamp(pos, 0, last);
  bar->SetPos(pos);
  bar->Invalidate();
  Invalidate();
  return pos - old;
}

intptr_t UIMakeCharWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
    case WindowMsg::Command:
      if (message == WindowMsg::DefaultCommand || a1 == 179) {
        if (name_) SubmitNewCharacter(*this, *name_, record_, facts_, true);
        return 0;
      }
      if (a1 == 180) {
        if (UIWindowMgr* m = Manager()) m->PostDeleteWindow(this);
        if (const ui::WindowContext* c = Context()) c->mode.SendModeMsg(LoginModeMsg::ButtonCommand, static_cast<int>(LoginCommand::CharacterSelect));
        return 0;
      }
      if (a1 == 221 || a1 == 222) {
        // Adding 7 modulo 8 steps back without going negative: 0 becomes 7, while the other arrow
        // takes 7 to 0.
        act_ = a1 == 221 ? (act_ + 7) % 8 : (act_ + 1) % 8;
        Invalidate();
        return 0;
      }
      return message == WindowMsg::DefaultCommand ? 0 : UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
    case WindowMsg::ScrollHorizontallyBy:
    case WindowMsg::ScrollLeft:
    case WindowMsg::ScrollRight:
      // The null test matters because the bar pointers are null until OnCreate sets them, and a
      // null sender would then match.
      if (sender && sender == hairBar_) {
        const int moved = Scroll(hairBar_, kLastHair, message, static_cast<int>(a1));
        // The chosen style goes into the record first, since TakeHeadStyle reads it from there and
        // may replace it.
        SetI16(86, hairBar_->GetPos() + 1);
        TakeHeadStyle();
        return moved;
      }
      if (sender && sender == colourBar_) {
        const int moved = Scroll(colourBar_, kLastColour, message, static_cast<int>(a1));
        // Colours start at 0, so the position is stored unchanged.
        SetI16(104, colourBar_->GetPos());
        return moved;
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// The factory keeps the raw facts pointer and hands it to each window, so facts must outlive both.
void RegisterOldMakeCharWindow(WindowRegistry& registry, ui::LoginRoadFacts* facts) {
  registry.RegisterClass("UIMakeCharWnd", [facts](int) -> UIWindow* { return new UIMakeCharWnd(facts); });
}
