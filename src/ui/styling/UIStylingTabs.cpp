/*
 * Holds the contents of the shop's tabs: the character display, the list of changes with their
 * prices, and the hair, costume and headgear pages. A page creates its display first and then a
 * change list attached to it. Clicks arrive as Command messages, mostly told apart by the sender,
 * and change the look stored in the display. The change list reads that look whenever it is judged
 * or drawn, compares it with the player's current look and works out which rows can be paid. The
 * buy request is then built from the list as last judged.
 */
#include "ui/styling/UIStylingTabs.h"

#include <algorithm>
#include <cstdio>

#include "script/ItemInstance.h"
#include "state/ClientState.h"
#include "ui/controls/UIListBox.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

const std::string kArt = std::string(ui_art::kUiFolder) + "styleshop\\";
constexpr uint32_t kGrey = 0xBFBFBF, kPayable = 0x5A5A84;
// Messages: not enough zeny (with or without the bank), no coupon, open the
// coupon box, the dye removal row, the hint, not dyeable.
constexpr int kMsgNoZeny = 2780, kMsgZenyInBank = 2820, kMsgNoCoupon = 2814, kMsgOpenBox = 2815;
constexpr int kMsgFreeDye = 3912, kMsgHint = 2835, kMsgNotDyeable = 2834;
// The look was kept; all favourite columns are taken.
constexpr int kMsgKept = 2819, kMsgSlotsFull = 2817;
constexpr int kMsgBasicStyle = 2837, kMsgSecondCostume = 2832;

UIBitmapButton* ArtButton(UIWindow& parent, int id, const std::string& normal, const std::string& over,
                          const std::string& pressed, int x, int y) {
  // An empty over name stays empty; with the folder put in front it would no longer count as
  // missing.
  std::vector<std::string> looks = {kArt + normal, over.empty() ? std::string() : kArt + over, kArt + pressed};
  UIBitmapButton* b = AddLookButton(parent, id, looks);
  b->Move(x, y);
  return b;
}

// A dye button (see UIStylingShopButton) at its place; no over name: none.
UIBitmapButton* DyeButton(UIWindow& parent, int id, const std::string& normal, const std::string& over,
                          const std::string& pressed, int x, int y) {
  auto* b = parent.NewChild<UIStylingShopButton>();
  b->SetBitmapName(kArt + normal, 0);
  // Look 1 is left unset when there is no over art. UIStylingShopButton::OnMouseHover tests for
  // exactly this to decide whether to show its balloon text.
  if (!over.empty()) b->SetBitmapName(kArt + over, 1);
  b->SetBitmapName(kArt + pressed, 2);
  // The names are set first because the button takes its size from the bitmap. The minimum of 1
  // keeps a bitmap without a size from giving an empty button.
  b->Create(std::max(b->bitmapWidth, 1), std::max(b->bitmapHeight, 1));
  b->SetId(id);
  parent.AddChild(b);
  b->Move(x, y);
  return b;
}

// Gives null without a manager, or when the window found is missing or of another type, so callers
// must test the result.
UIStylingShopWnd* Shop(const UIWindow& w) {
  UIWindowMgr* m = w.Manager();
  return m ? dynamic_cast<UIStylingShopWnd*>(m->GetWindow(WindowId::StylingShop)) : nullptr;
}

}  // namespace

// A headgear goods of the showcase: a right click asks for its description.
class UIAccBitmapButton : public UIBitmapButton {
 public:
  void OnRBtnUp(int, int) override {
    // The button passes itself as sender, and the showcase hands the message on unchanged, so the
    // tab can find the goods by comparing button pointers.
    if (parent_) parent_->SendMsg(this, WindowMsg::Describe, id_, value);
  }
};

// --- the display

void UIDisplayCharacter::OnCreate(int width, int height) {
  UIWindow::OnCreate(width, height);
  start_ = facts_.Now();
  // Without buttons favourite_ stays null, and the favourite methods and OnDraw test for that
  // before using it.
  if (!noButtons_) {
    struct Spec {
      int id, x, y;
      const char *normal, *over, *pressed;
    } const buttons[] = {
        {kHairBack, 15, 30, "arrow_chr_l_upper_out.bmp", "arrow_chr_l_upper_over.bmp", "arrow_chr_l_upper_over.bmp"},
        {kHairNext, 95, 30, "arrow_chr_r_upper_out.bmp", "arrow_chr_r_upper_over.bmp", "arrow_chr_r_upper_over.bmp"},
        {kPaletteBack, 15, 59, "arrow_chr_l_upper_out.bmp", "arrow_chr_l_upper_over.bmp",
         "arrow_chr_l_upper_over.bmp"},
        {kPaletteNext, 95, 59, "arrow_chr_r_upper_out.bmp", "arrow_chr_r_upper_over.bmp",
         "arrow_chr_r_upper_over.bmp"},
        {kFavourite, 7, 83, "btn_favorite_off.bmp", "btn_favorite_off_over.bmp", "btn_favorite_on.bmp"},
        {kReset, 7, 101, "btn_refresh_out.bmp", "btn_refresh_over.bmp", "btn_refresh_press.bmp"},
        {kTurnLeft, 39, 108, "btn_rotatearrow_l_out.bmp", "btn_rotatearrow_l_over.bmp",
         "btn_rotatearrow_l_press.bmp"},
        {kTurnRight, 60, 108, "btn_rotatearrow_r_out.bmp", "btn_rotatearrow_r_over.bmp",
         "btn_rotatearrow_r_press.bmp"},
    };
    for (const Spec& b : buttons) {
      UIBitmapButton* button = ArtButton(*this, b.id, b.normal, b.over, b.pressed, b.x, b.y);
      if (b.id == kFavourite) favourite_ = button;
    }
  }
  ResetToCurrentLook();
}

// The current look comes without goods item ids, so the three held by the tried look are carried
// over while every other field is replaced. The facing direction is not touched.
void UIDisplayCharacter::ResetToCurrentLook() {
  const styling::Look current = facts_.CurrentLook();
  const int32_t goods[3] = {look_.topGoods, look_.middleGoods, look_.bottomGoods};
  look_ = current;
  look_.topGoods = goods[0];
  look_.middleGoods = goods[1];
  look_.bottomGoods = goods[2];
  Invalidate();
}

// The direction travels with the look, so the figure keeps facing the same way when the player
// changes tabs. The animation start time stays the display's own.
void UIDisplayCharacter::CopyLook(const UIDisplayCharacter& other) {
  direction_ = other.direction_;
  look_ = other.look_;
  Invalidate();
}

// Picking the view already worn takes it off, and another view replaces it. With an empty slot,
// view 20 gives 20, then view 31 gives 31, and 31 again gives 0. View and goods id change
// together, so an empty slot has no goods id left. A category other than top or middle goes to the
// bottom slot.
void UIDisplayCharacter::ToggleHeadgear(int category, int32_t view, int32_t goods) {
  int32_t* slot = category == styling::kTopHeadgear      ? &look_.top
                  : category == styling::kMiddleHeadgear ? &look_.middle
                                                         : &look_.bottom;
  int32_t* item = category == styling::kTopHeadgear      ? &look_.topGoods
                  : category == styling::kMiddleHeadgear ? &look_.middleGoods
                                                         : &look_.bottomGoods;
  if (*slot == view) {
    *slot = *item = 0;
  } else {
    *slot = view;
    *item = goods;
  }
  Invalidate();
}

void UIDisplayCharacter::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  // The mark is refreshed on each draw because the look can change by arrows, goods, dyes or a
  // copy from another tab. SetFavouriteMark returns early when nothing changed, so drawing does
  // not keep asking for another draw.
  if (favourite_)
    if (UIStylingShopWnd* shop = Shop(*this)) SetFavouriteMark(shop->HasFavourite(look_));
  DrawBitmap(shadowX_, shadowY_, ui_art::Bitmap(*this, kArt + (shadowSelected_ ? "shadow_chr_on.bmp" : "shadow_chr_off.bmp")),
             true);
  // The feet follow the size of the display: on a tab page it is 119 x 122, which puts them at
  // (60, 89).
  facts_.DrawFigure(*this, look_, width_ / 2 + 1, height_ - 33, direction_, start_);
}

intptr_t UIDisplayCharacter::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  const bool doram = facts_.Doram(), fourth = facts_.FourthJob();
  const std::string hair = styling::CategoryName(styling::kHeadStyle, doram);
  const std::string palette = styling::CategoryName(styling::kBodyPalette, doram);
  switch (static_cast<int>(a1)) {
    case kReset: ResetToCurrentLook(); break;
    // Directions run from 0 to 7 and wrap at both ends: turning right goes from 0 to 7, turning
    // left from 7 to 0.
    case kTurnRight: direction_ = direction_ <= 0 ? 7 : direction_ - 1; break;
    case kTurnLeft: direction_ = direction_ >= 7 ? 0 : direction_ + 1; break;
    case kHairBack: look_.headStyle = styling::StepGoods(facts_, hair, look_.headStyle, -1, fourth); break;
    case kHairNext: look_.headStyle = styling::StepGoods(facts_, hair, look_.headStyle, 1, fourth); break;
    case kPaletteBack: look_.bodyPalette = styling::StepGoods(facts_, palette, look_.bodyPalette, -1, fourth); break;
    case kPaletteNext: look_.bodyPalette = styling::StepGoods(facts_, palette, look_.bodyPalette, 1, fourth); break;
    case kFavourite: KeepAsFavourite(); break;
    default: break;
  }
  Invalidate();
  // The change list and the buy button depend on the look just changed, so the whole shop is
  // redrawn and not only this display.
  if (UIStylingShopWnd* shop = Shop(*this)) shop->InvalidateAll();
  return 0;
}

void UIDisplayCharacter::SetFavouriteMark(bool on) {
  UIStylingShopWnd* shop = Shop(*this);
  if (!favourite_ || !shop) return;
  // A column freed since the "slots full" tip was set takes the tip away.
  if (!shop->AreFavouritesFull()) favourite_->SetToolTip("");
  // The button's value holds the mark, 1 for a kept look; KeepAsFavourite reads it too.
  if ((favourite_->value != 0) == on) return;
  const std::string look = kArt + (on ? "btn_favorite_on.bmp" : "btn_favorite_off.bmp");
  // All three looks get the same bitmap, so hovering or pressing does not hide whether the look is
  // kept.
  for (int state = 0; state < 3; ++state) favourite_->SetBitmapName(look, state);
  favourite_->value = on ? 1 : 0;
  favourite_->Invalidate();
}

void UIDisplayCharacter::KeepAsFavourite() {
  // A look already kept does nothing.
  UIStylingShopWnd* shop = Shop(*this);
  // A value other than 0 means the look was marked as kept, so a second click adds no duplicate.
  if (!favourite_ || favourite_->value != 0 || !shop) return;
  if (shop->AddFavourite(look_)) {
    SetFavouriteMark(true);
    // SetFavouriteMark clears the tip only while a column is free. When this look took the last
    // one the tip would stay, so it is cleared here as well.
    favourite_->SetToolTip("");
    if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(kMsgKept), 0, false, false, 0, "메시지", 280, 120, 0);
  } else if (shop->AreFavouritesFull()) {
    favourite_->SetToolTip(MsgText(kMsgSlotsFull));
  }
}

// --- the change list

void UIShowInfoWnd::OnCreate(int width, int height) {
  UIWindow::OnCreate(width, height);
  for (int i = 0; i < styling::ChangeList::kRows; ++i) {
    auto* box = NewChild<UICheckBox>();
    box->Create(17, 13);
    box->SetBitmaps(kArt + "check_able.bmp", kArt + "Notcheck.bmp");
    // These places are provisional: SetLayout moves the boxes once the list has its size. All
    // boxes share one id, so SendMsg finds the row by comparing the sender with boxes_.
    box->Move(static_cast<int>(width * 0.1), i * (height / 7) + rowTop_);
    box->SetId(kRowBox);
    AddChild(box);
    boxes_.push_back(box);
  }
}

// Takes the id of the tab the list belongs to. Hair and costume get wide rows with icons, dotted
// lines and the hint; favourites and headgear get small rows without them. Any other value changes
// nothing. It must run after Create, which makes the boxes and sets the height used here.
void UIShowInfoWnd::SetLayout(int layout) {
  std::string checked, unchecked;
  int boxX = 0, boxY = 0;
  if (layout == 195 || layout == 493) {
    rowTop_ = 6, fontSize_ = 12, hint_ = icons_ = lines_ = true;
    iconX_ = 35, iconY_ = 1, textX_ = 62, textY_ = 8;
    rowFrame_ = kArt + "checkbox_off.bmp";
    checked = kArt + "check_able.bmp", unchecked = kArt + "Notcheck.bmp";
    boxX = 2, boxY = 6;
  } else if (layout == 491 || layout == 492) {
    rowTop_ = 1, fontSize_ = 11, hint_ = icons_ = lines_ = false;
    iconX_ = 0, iconY_ = 0, textX_ = 24, textY_ = 0;
    rowFrame_ = kArt + "checkbox_mini_off.bmp";
    checked = kArt + "checkbox_mini_on.bmp", unchecked = kArt + "checkbox_mini_non.bmp";
    boxX = 7, boxY = 1;
  } else {
    return;
  }
  // The height is split into seven rows. At a height of 182 a row takes 26, so in the wide layout
  // the box of row 3 lands at y 84; at 81 a row takes 11, and in the small layout it lands at y
  // 34.
  const int step = height_ / 7;
  for (size_t i = list_.Categories().size(); i < boxes_.size(); ++i) {
    boxes_[i]->SetBitmaps(checked, unchecked);
    boxes_[i]->Move(boxX, int(i) * step + boxY);
  }
}

// Rebuilds the list from the tried and the current look, then fills the text, tip and check of
// each row. Returns true only if there is at least one row and all rows can be paid. Without an
// attached display the answer is false and the old rows stay.
bool UIShowInfoWnd::Judge() {
  if (!display_) return canPay_ = false;
  const bool doram = facts_.Doram();
  const styling::Look& tried = display_->Look();
  list_.Build(tried, facts_.CurrentLook(), facts_, doram);
  canPay_ = true;
  int64_t total = 0;
  const int64_t held = facts_.Zeny();
  const std::vector<int>& rows = list_.Categories();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int category = rows[i];
    int32_t zeny = 0, coupon = 0, box = 0;
    facts_.Payment(styling::CategoryName(category, doram), styling::GoodsValue(tried, category), &zeny, &coupon,
                   &box);
    bool payable = true;
    std::string tip;
    std::string& text = texts_[i];
    boxed_[i] = false;
    if (zeny > 0) {
      // Judged against this row and the paid rows above it, in 64 bits.
      const int64_t need = total + zeny;
      payable = held >= need;
      // With 1000 zeny held and rows of 600, 500 and 300, the first is payable, the second needs
      // 1100 and fails, and the third needs 900 and passes. For the failed row, 100 or more in the
      // bank selects the message about banked zeny, less the one for too little zeny.
      if (!payable) tip = MsgText(held + facts_.BankZeny() < need ? kMsgNoZeny : kMsgZenyInBank);
      text = std::to_string(zeny) + " Reze";
    } else if (coupon != 0) {
      payable = facts_.HasItem(coupon);
      text = facts_.ItemName(coupon);
      if (!payable) {
        tip = MsgText(kMsgNoCoupon);
        // Three cases for a coupon that is not held: no box exists and the text is emptied, a box
        // exists but is not held and the coupon's name stays, or the box is held and its name is
        // shown instead.
        if (box == 0) {
          text.clear();
        } else if (facts_.HasItem(box)) {
          // A held coupon box: the row's box takes the disabled look.
          tip = MsgText(kMsgOpenBox);
          text = facts_.ItemName(box);
          boxed_[i] = true;
          if (i < boxes_.size()) boxes_[i]->SetBitmaps(kArt + "check_disable.bmp", kArt + "Notcheck.bmp");
        }
      }
    } else {
      // Neither a price nor a coupon: the row costs nothing and stays payable.
      text = MsgText(kMsgFreeDye);
    }
    payable_[i] = payable;
    if (i < boxes_.size()) {
      boxes_[i]->SetToolTip(tip.c_str());
      boxes_[i]->SetCheckQuiet(payable ? 1 : 0);
    }
    list_.SetChecked(i, payable);
    // Only payable rows join the running total, so a row that is too dear does not use up zeny for
    // the rows below it.
    if (payable && zeny > 0) total += zeny;
    if (!payable) canPay_ = false;
  }
  // The list may have been longer last time, so the ticks and texts of rows no longer used are
  // cleared.
  for (size_t i = rows.size(); i < boxes_.size(); ++i) {
    boxes_[i]->SetCheckQuiet(0);
    texts_[i].clear();
  }
  // An unchanged look gives no rows, and with nothing to buy the button must not be enabled.
  if (rows.empty()) canPay_ = false;
  return canPay_;
}

void UIShowInfoWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  if (!display_) return;
  const int step = height_ / 7;
  if (lines_)
    for (UICheckBox* box : boxes_)
      DrawBitmap(box->GetX(), box->GetY() + box->GetWidth(), ui_art::Bitmap(*this, kArt + "line_dotted_1px_light.bmp"),
                 true);
  // Must run before the rows are drawn: it rebuilds the categories and sets the text, payable and
  // boxed entries read below, so the drawing matches the present look and holdings.
  Judge();
  const bool doram = facts_.Doram();
  const styling::Look& tried = display_->Look();
  const std::vector<int>& rows = list_.Categories();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int y = int(i) * step;
    if (!rowFrame_.empty() && i < boxes_.size())
      DrawBitmap(boxes_[i]->GetX(), boxes_[i]->GetY(), ui_art::Bitmap(*this, rowFrame_), true);
    const uint32_t colour = payable_[i] ? kPayable : kGrey;
    int32_t zeny = 0, coupon = 0, box = 0;
    facts_.Payment(styling::CategoryName(rows[i], doram), styling::GoodsValue(tried, rows[i]), &zeny, &coupon, &box);
    std::string icon;
    // The range test relies on the headgear categories lying between the top and bottom constants.
    // Headgear rows show the goods' own icon, other rows that of zeny or the coupon.
    const bool headgear = rows[i] >= styling::kTopHeadgear && rows[i] <= styling::kBottomHeadgear;
    if (zeny > 0)
      icon = headgear ? facts_.ItemIcon(styling::GoodsValue(tried, rows[i])) : kArt + "icon_reze.bmp";
    else if (coupon != 0)
      icon = headgear ? facts_.ItemIcon(styling::GoodsValue(tried, rows[i])) : facts_.ItemIcon(coupon);
    else
      icon = kArt + "icon_color_off.bmp";
    // The small layout has icons_ off and draws an icon only for a free row.
    if (!icon.empty() && (icons_ || (zeny == 0 && coupon == 0))) {
      const CBitmapRes* bitmap = ui_art::Bitmap(*this, icon);
      // A row whose coupon box is held keeps its icon in full colour although it cannot be paid
      // yet; other unpayable rows are tinted.
      if (payable_[i] || boxed_[i])
        DrawBitmap(iconX_, y + iconY_, bitmap, true);
      else
        DrawBitmapTinted(1, iconX_, y + iconY_, bitmap, true, false);
    }
    DrawText(textX_, textY_ + y, texts_[i], -1, 0, fontSize_, colour, false, false);
    // Strikes out an unpayable row with a line one pixel high, from 2 pixels left of the text to
    // its end. Free rows and rows with a held coupon box are left without it.
    if (!payable_[i] && !boxed_[i] && (zeny > 0 || coupon != 0)) {
      const int w = GetTextWidth(texts_[i], -1, 0, fontSize_, false, false);
      FillRect(textX_ - 2, textY_ + y + 5, w + 2, 1, colour);
    }
  }
  if (rows.empty() && hint_) {
    std::vector<std::string> lines;
    WrapColorTextToLines(MsgText(kMsgHint), lines, width_ - 20);
    // Each wrapped line takes the place of one row, so no more than seven are drawn. The wrap
    // width leaves out the 20 pixels by which the text is indented.
    for (size_t j = 0; j < lines.size() && j < 7; ++j)
      DrawText(20, textY_ + int(j) * step, lines[j], -1, 0, 11, 0x000000, false, false);
  }
}

intptr_t UIShowInfoWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  if (message == WindowMsg::Command) {
    if (a1 == kRowBox) {
      for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i] == sender) list_.SetChecked(i, a2 != 0);
      Invalidate();
    }
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// Uses the rows as the last Judge left them, so Judge must run first for the same look. False
// means there was no display or nothing to send; true says nothing about the server's answer.
bool UIShowInfoWnd::SendBuyRequest() {
  if (!display_) return false;
  const std::vector<styling::PurchaseRow> rows = list_.Purchase(display_->Look(), facts_, facts_.Doram());
  const std::vector<uint8_t> packet = styling::BuildPurchaseRequest(rows, display_->Look().headPalette);
  if (packet.empty()) return false;
  if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
  return true;
}

// --- the tab pages

void UIStylingTabPage::MakeDisplay() {
  // Must come before MakeChanges, which attaches this display to the change list.
  display_ = NewChild<UIDisplayCharacter>(facts_);
  display_->Create(static_cast<int>(width_ * 0.33), static_cast<int>(height_ * 0.6));
  display_->Move(0, 0);
  AddChild(display_);
}

void UIStylingTabPage::MakeChanges(int width, int height, int x, int y, int layout) {
  changes_ = NewChild<UIShowInfoWnd>(facts_);
  changes_->Create(width, height);
  // SetLayout needs the boxes and the height that Create provides, so it cannot be moved above it.
  changes_->SetLayout(layout);
  changes_->Move(x, y);
  changes_->Attach(display_);
  AddChild(changes_);
}

void UIStylingShopButton::OnLBtnUp(int, int) {
  UIWindowMgr* m = Manager();
  if (disabled || !m || m->GetCapture() != this) return;
  // The pressed look stays after the release and marks the chosen dye. The page puts the other dye
  // buttons back when the command reaches it.
  SetState(2);
  // The command may delete this button. Its serial is copied beforehand and looked up afterwards;
  // if the lookup no longer gives this button, only the pointer value is compared and no member is
  // touched.
  const uint32_t serial = serial_;
  if (parent_) {
    if (m->GetBehaviorFlag(3, parent_->GetId()) != 0) {
      if (id_ == 179 || id_ == 316) parent_->RecordReplayEditTexts();
      parent_->SendMsg(this, WindowMsg::Command, id_, value);
      if (m->FindWindowBySerial(serial) != this) {
        if (m->GetCapture() == this) m->ReleaseCapture();
        return;
      }
    }
  } else if (const ui::WindowContext* context = Context()) {
    context->mode.SendModeMsg(LoginModeMsg::ButtonCommand, id_, value, 0, 0);
  }
  Invalidate();
  if (m->GetCapture() == this) m->ReleaseCapture();
}

void UIStylingShopButton::OnMouseMove(int x, int y) {
  UIWindowMgr* m = Manager();
  // Only a button that holds the capture reacts, when the pointer is inside it. A button already
  // in state 2 is left alone, which saves a redraw for every movement.
  if (disabled || !m || m->GetCapture() != this || !Inside(x, y) || GetState() == 2) return;
  SetState(2);
  Invalidate();
}

void UIStylingShopButton::OnMouseHover(int, int) {
  // Only a button made without over art gets the balloon; on the hair page that is the one that
  // removes the dye. The text appears 20 pixels above the button's top left corner.
  if (!BitmapName(1).empty()) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText("염색제거", ax, ay - 20, -1, false, true);
}

void UIBasicStylingWnd::OnCreate(int width, int height) {
  UIWindow::OnCreate(width, height);
  MakeDisplay();
  const int n = facts_.SizeInTable(styling::CategoryName(styling::kHeadPalette, facts_.Doram()));
  // One button per table entry, up to 64, with file names counted from 1, so index 0 uses color01.
  for (int i = 0; i < n && i < 64; ++i) {
    char normal[64], over[64], pressed[64];
    std::snprintf(normal, sizeof normal, "color%02d_off.bmp", i + 1);
    std::snprintf(over, sizeof over, "color%02d_off_over.bmp", i + 1);
    std::snprintf(pressed, sizeof pressed, "color%02d_on.bmp", i + 1);
    UIBitmapButton* b = DyeButton(*this, kDye, normal, over, pressed, 0, 0);
    // Four buttons to a row with gaps of 4, placed once their size is known. For a 16 x 16 button,
    // index 5 is column 1 of row 1 and lands at (60, 154).
    b->Move((b->GetWidth() + 4) * (i % 4) + 40, (b->GetHeight() + 4) * (i / 4) + 134);
    dyes_.push_back(b);
  }
  noDye_ = DyeButton(*this, kDye, "color00_off.bmp", "", "color00_on.bmp", 11, 152);
  MakeChanges(194, 182, 142, 13, 195);
}

void UIBasicStylingWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  DrawBitmap(119, 0, ui_art::Bitmap(*this, kArt + "line_dotted_2px.bmp"), true);
  DrawBitmap(4, 129, ui_art::Bitmap(*this, kArt + "bg_styling_color.bmp"), true);
}

intptr_t UIBasicStylingWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kDye && display_) {
    const int n = facts_.SizeInTable("HeadPalette");
    for (int i = 0; i < n && i < int(dyes_.size()); ++i) {
      // Dye buttons keep their pressed look after a click, so all but the clicked one are reset
      // here to leave a single one marked.
      if (dyes_[size_t(i)] != sender) {
        dyes_[size_t(i)]->SetLook(0);
        continue;
      }
      // A Doram's hair style may refuse dye; then the palette stays as it was and a message
      // appears. Other characters are not asked.
      const bool colourable = !facts_.Doram() || facts_.HairDyeable(display_->Look().headStyle);
      if (colourable) {
        // Palette values count from 1 because 0 stands for no dye, which the separate button sets
        // below.
        display_->Look().headPalette = i + 1;
        display_->Invalidate();
      } else if (UIWindowMgr* m = Manager()) {
        m->ShowMessageBox(MsgText(kMsgNotDyeable), 0, false, false, 0, "메시지", 280, 120, 0);
      }
    }
    if (noDye_ && sender != noDye_) noDye_->SetLook(0);
    if (sender == noDye_) {
      display_->Look().headPalette = 0;
      display_->Invalidate();
    }
    if (changes_) changes_->Invalidate();
  }
  Invalidate();
  return 0;
}

void UI2ndCostumeWnd::OnCreate(int width, int height) {
  UIWindow::OnCreate(width, height);
  MakeDisplay();
  auto box = [this](int y, int message) {
    auto* b = NewChild<UICheckBox>();
    b->Create(17, 13);
    b->SetBitmaps(kArt + "check_able.bmp", kArt + "Notcheck.bmp");
    b->Move(6, y);
    AddChild(b);
    auto* label = NewChild<UIStaticText>();
    label->Create(100, 12);
    label->SetFont(0, 11, false, false);
    label->SetText(MsgText(message), false);
    label->Move(26, y + 3);
    AddChild(label);
    return b;
  };
  basic_ = box(140, kMsgBasicStyle);
  second_ = box(170, kMsgSecondCostume);
  MakeChanges(194, 182, 142, 13, 493);
  // Runs last because it needs both boxes and the display, and returns without effect if one is
  // missing.
  SyncCheckBoxes();
}

void UI2ndCostumeWnd::SyncCheckBoxes() {
  if (!basic_ || !second_ || !display_) return;
  // Body style 0 ticks the basic box and any other value the second one, so exactly one is ticked.
  // ShowTab calls this too, after copying in a look from another tab.
  const bool basic = display_->Look().bodyStyle == 0;
  basic_->SetCheckQuiet(basic ? 1 : 0);
  second_->SetCheckQuiet(basic ? 0 : 1);
}

void UI2ndCostumeWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  DrawBitmap(5, 140, ui_art::Bitmap(*this, kArt + "checkbox.bmp"), true);
  DrawBitmap(5, 170, ui_art::Bitmap(*this, kArt + "checkbox.bmp"), true);
  DrawBitmap(119, 0, ui_art::Bitmap(*this, kArt + "line_dotted_2px.bmp"), true);
}

intptr_t UI2ndCostumeWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kBox && display_) {
    // The two boxes act as a pair: a checked box is unchecked only by its partner.
    UICheckBox* other = sender == basic_ ? second_ : sender == second_ ? basic_ : nullptr;
    if (other && a2 == 0) {
      static_cast<UICheckBox*>(sender)->SetCheckQuiet(1);
    } else if (other) {
      // Reached only when a box of the pair was ticked: the look takes its style and the partner
      // loses its tick. Ticking the second box gives body style 1.
      display_->Look().bodyStyle = sender == second_ ? 1 : 0;
      other->SetCheckQuiet(0);
      display_->Invalidate();
    }
    if (changes_) changes_->Invalidate();
  }
  Invalidate();
  return 0;
}

int UIAccessoryCusWnd::PerRow(int showcaseWidth, int buttonWidth) {
  // The original fit leaves one place free and reaches 0 for a narrow showcase.
  return std::max(1, showcaseWidth / (buttonWidth + 7) - 1);
}

void UIAccessoryCusWnd::OnCreate(int width, int height) {
  UIWindow::OnCreate(width, height);
  MakeDisplay();
  // The list starts at six tenths of the height, where the display ends. On a page of 362 x 204 it
  // is 126 x 81 at (0, 122).
  MakeChanges(static_cast<int>(width * 0.35), static_cast<int>(height * 0.4), 0, static_cast<int>(height * 0.6), 492);
  const int w = static_cast<int>(width * 0.6);
  showcase_ = NewChild<UIAccessoryShowCase>(w, height);
  showcase_->Move(static_cast<int>(width * 0.38), 5);
  AddChild(showcase_);
  FillShowcase(w, height);
}

intptr_t UIAccessoryShowCase::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  // The goods buttons' clicks and right clicks are the tab's.
  if ((message == WindowMsg::Command && a1 == UIAccessoryCusWnd::kGoods) || message == WindowMsg::Describe)
    return parent_ ? parent_->SendMsg(sender, message, a1, a2, a3, a4) : 0;
  if (message == WindowMsg::Command) return 0;
  if (UIStylingShopWnd* shop = Shop(*this)) shop->InvalidateAll();
  return UIScrollWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIAccessoryCusWnd::FillShowcase(int w, int h) {
  constexpr int x0 = 0, y0 = 0;
  const bool doram = facts_.Doram();
  // Counts the buttons over all three categories, so the grid runs on from one to the next. Goods
  // a Doram may not wear are skipped before counting and leave no gap.
  int shown = 0;
  for (int category : {styling::kTopHeadgear, styling::kMiddleHeadgear, styling::kBottomHeadgear}) {
    const std::string name = styling::CategoryName(category, doram);
    const int n = facts_.SizeInTable(name);
    for (int j = 1; j <= n && j <= 1000; ++j) {
      const int32_t item = facts_.GoodsAt(name, j);
      if (doram && !facts_.DoramMayWear(name, item, false)) continue;
      const int k = shown;
      const std::string icon = facts_.ItemIcon(item);
      auto* b = showcase_->NewChild<UIAccBitmapButton>();
      for (int look = 0; look < 3; ++look) b->SetBitmapName(icon, look);
      b->Create(std::max(b->bitmapWidth, 1), std::max(b->bitmapHeight, 1));
      b->SetId(kGoods);
      const int bw = std::max(b->GetWidth(), 1), bh = std::max(b->GetHeight(), 1);
      const int r = PerRow(w, bw);
      auto* shadow = showcase_->NewChild<UIStaticBitmap>();
      shadow->SetBitmap(kArt + "shadow_item_off.bmp");
      shadow->Create(std::max(shadow->GetWidth(), 1), std::max(shadow->GetHeight(), 1));
      // Shadow and button share a cell, with the shadow 10 lower and the button 2.5 further right.
      // In a showcase of 217 x 204 with buttons of 24 x 24 and 6 per row, index 8 falls in column
      // 2 of row 1: shadow at (68, 47), button at (71, 37).
      shadow->Move(x0 + static_cast<int>((k % r) * (bw + 7) + w * 0.03),
                   y0 + static_cast<int>((k / r) * (bh + 7) + h * 0.03 + 10));
      showcase_->SetContents(shadow);  // under the button
      b->Move(x0 + static_cast<int>((k % r) * (bw + 7) + w * 0.03 + 2.5),
              y0 + static_cast<int>((k / r) * (bh + 7) + h * 0.03));
      showcase_->SetContents(b);
      b->value = k + 1;
      b->SetToolTip(facts_.ItemName(item).c_str());
      // Ties the button and its shadow to the category and item id; SendMsg searches this list for
      // the sender of a click.
      goods_.push_back({b, shadow, category, item});
      ++shown;
    }
  }
}

void UIAccessoryCusWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  DrawBitmap(119, 0, ui_art::Bitmap(*this, kArt + "line_dotted_2px.bmp"), true);
}

intptr_t UIAccessoryCusWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message == WindowMsg::Describe) {
    // A right click: the goods item's description (identified).
    for (const Goods& g : goods_) {
      if (g.button != sender) continue;
      // The item is built on the stack for this one description, so its address must not be used
      // after the loop step ends.
      ITEM_INSTANCE item;
      item.SetItemId(g.item);
      item.itemIdText = std::to_string(g.item);
      item.SetName(facts_.ItemName(g.item));
      item.identified = 1;
      // The place the goods would take, so that the comparison finds what is
      // worn there.
      if (const ui::WindowContext* c = Context()) item.location = static_cast<int32_t>(c->state.m_itemTables.Desc(g.item).slotMask);
      // With the comparison switched on, the item worn at that place beside it.
      OpenItemDescription(*this, reinterpret_cast<intptr_t>(&item), 0);
      break;
    }
    return 0;
  }
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kGoods) {
    // Runs over the goods of all categories, so only the shadow of the goods clicked last is lit.
    for (Goods& g : goods_) g.shadow->SetBitmap(kArt + (g.button == sender ? "shadow_item_on.bmp" : "shadow_item_off.bmp"));
    for (Goods& g : goods_) {
      if (g.button != sender || !display_) continue;
      const bool doram = facts_.Doram();
      // A Doram's goods are checked again on the click; a refusal leaves the tried look as it was.
      if (doram && !facts_.DoramMayWear(styling::CategoryName(g.category, doram), g.item, true)) break;
      display_->ToggleHeadgear(g.category, facts_.ItemView(g.item), g.item);
      break;
    }
    // Drawing the change list judges it again, so its rows and prices follow the headgear just put
    // on or taken off.
    if (changes_) changes_->Invalidate();
  }
  Invalidate();
  return 0;
}
