// The damage-display tab of the equipment window: the damage-number skins in
// a row of four columns scrolled sideways, the four directions the numbers
// fly in, and the apply and close buttons. The choice is applied only by the
// apply button; nothing goes to the server.
#include <algorithm>
#include <string>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/items/UIEquipWnd.h"

namespace {

const std::string kUi = ui_art::kUiFolder;
constexpr int kColumns = 4;
constexpr int kColumnStep = 68;

int ColumnX(int k) { return 6 + kColumnStep * k; }

}  // namespace

void UIEquipWnd::CreateDamageTab() {
  auto button = [this](int id, const std::string& stem, int x) {
    auto* b = NewChild<UIBitmapButton>();
    b->SetBitmapName(kUi + stem + ".bmp", 0);
    b->SetBitmapName(kUi + stem + "_a.bmp", 1);
    b->SetBitmapName(kUi + stem + "_b.bmp", 2);
    b->Create(std::max(b->bitmapWidth, 1), std::max(b->bitmapHeight, 1));
    b->SetId(id);
    b->Move(x, 167);
    b->SetShow(false);
    b->SetEnable(false);
    AddChild(b);
    return b;
  };
  apply_ = button(kApply, "btn_apply", 160);
  closeSkins_ = button(kClose, "btn_close", 220);
  const int32_t count = data_.DamageSkinCount();
  for (int32_t i = 0; i < count; ++i) {
    std::string name, preview;
    if (!data_.DamageSkinName(i, &name, &preview)) continue;
    if (!name.empty()) skinNames_.push_back(name);
    if (!preview.empty()) skinPreviews_.push_back(preview);
  }
  // The bar spans every skin the scripts count, named or not: a nameless
  // skin moves the later names left but still takes its place in the row.
  skinBar_ = NewChild<UIScrollBar>();
  skinBar_->Create(1, 153, 0, width_);
  skinBar_->SetRange(std::max(count - kColumns, 0), kColumns, count);
  skinBar_->SetShow(false);
  AddChild(skinBar_);
  selectedSkin_ = data_.AppliedDamageSkin();
  selectedDirection_ = std::clamp(data_.AppliedDamageDirection(), 0, 3);
  const int xs[4] = {8, 88, 148, 208};
  const int labels[4] = {3994, 3993, 3992, 3991};
  for (int i = 0; i < 4; ++i) {
    auto* radio = NewChild<UIRadioBtn>();
    radio->Create(60, 12);
    radio->Move(xs[i], kTop + 20);
    radio->SetText(MsgText(labels[i]));
    radio->selectedName = kUi + "tipbox\\checkBox_check.bmp";
    radio->unselectedName = kUi + "tipbox\\checkBox.bmp";
    radio->value = i;
    radio->SetShow(false);
    AddChild(radio);
    radio->SendMsg(this, WindowMsg::Select, i == selectedDirection_ ? 1 : 0);
    directions_[i] = radio;
  }
}

void UIEquipWnd::ShowDamageTab(bool shown) {
  for (UIBitmapButton* b : {apply_, closeSkins_}) {
    if (!b) continue;
    b->SetShow(shown);
    b->SetEnable(shown);
  }
  if (skinBar_) skinBar_->SetShow(shown && data_.DamageSkinCount() > kColumns);
  for (UIRadioBtn* radio : directions_)
    if (radio) radio->SetShow(shown);
}

void UIEquipWnd::DrawDamageTab() {
  DrawBitmap(0, kTop + 14, ui_art::Bitmap(*this, kUi + "ShowDamage\\bg_damage.bmp"), false);
  const int applied = data_.AppliedDamageSkin();
  const int count = data_.DamageSkinCount();
  for (int k = 0; k < kColumns; ++k) {
    const int a = firstSkin_ + k;
    if (a >= count || a >= int(skinNames_.size()) || a >= int(skinPreviews_.size())) break;
    const int x = ColumnX(k);
    const char* frame = a == applied         ? "btn_damage_pick.bmp"
                        : a == selectedSkin_ ? "btn_damage_press.bmp"
                                             : "btn_damage.bmp";
    DrawBitmap(x, 58, ui_art::Bitmap(*this, kUi + "showdamage\\" + frame), true);
    const bool bold = a == applied;
    const int size = bold ? 14 : 12;
    DrawTextCentered(x + 1, 69, skinNames_[size_t(a)], 64, 0, size, 0xBABABA, bold);
    DrawTextCentered(x, 68, skinNames_[size_t(a)], 64, 0, size, 0x323232, bold);
    // The script gives the preview's whole path, the art folder included.
    DrawBitmap(x + 14, 90, ui_art::Bitmap(*this, skinPreviews_[size_t(a)] + ".bmp"), true);
  }
}

int UIEquipWnd::ScrollSkins(int delta) {
  if (delta == 0) return 0;
  const int before = firstSkin_;
  int first = firstSkin_ + delta;
  if (first < 0) first = 0;
  // The last four of the counted skins stay in view; with four or fewer
  // nothing scrolls.
  const int last = std::max(data_.DamageSkinCount() - kColumns, 0);
  if (first > last) first = last;
  firstSkin_ = first;
  if (skinBar_) {
    skinBar_->SetPos(firstSkin_);
    skinBar_->Invalidate();
  }
  Invalidate();
  return firstSkin_ - before;
}

void UIEquipWnd::PickSkin(int x, int y) {
  if (y <= 57 || y > 150) return;
  for (int k = 0; k < kColumns; ++k) {
    if (x < ColumnX(k) || x > ColumnX(k) + 64) continue;
    const int skin = firstSkin_ + k;
    if (skin >= 0) {
      selectedSkin_ = skin;
      Invalidate();
    }
    return;
  }
}

void UIEquipWnd::PickDirection(UIWindow* sender) {
  for (int i = 0; i < 4; ++i) {
    if (!directions_[i]) continue;
    const bool chosen = directions_[i] == sender;
    if (chosen) selectedDirection_ = i;
    directions_[i]->SendMsg(this, WindowMsg::Select, chosen ? 1 : 0);
  }
  Invalidate();
}

void UIEquipWnd::ApplySkin() {
  // A pick past the last skin (an empty column) keeps the applied skin: the
  // scripts know no such skin and the drawing would read names of none.
  const bool known = selectedSkin_ >= 0 && selectedSkin_ < data_.DamageSkinCount();
  const int skin = known ? selectedSkin_ : data_.AppliedDamageSkin();
  data_.ApplyDamageSkin(skin, selectedDirection_);
  Invalidate();
}
