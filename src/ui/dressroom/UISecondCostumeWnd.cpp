#include "ui/dressroom/UISecondCostumeWnd.h"

#include "platform/Clock.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kCategoryTexts[UISecondCostumeWnd::kCategories] = {2763, 2764, 2765, 2766};
// The list's place: (4, 40), (width - 212) x 160.
constexpr int kListX = 4, kListY = 40, kListHeight = 160;

}  // namespace

void UISecondCostumeWnd::LoadLists() {
  for (int c = 0; c < kCategories; ++c) {
    entries_[static_cast<size_t>(c)] = data_.Entries(c);
    selections_[static_cast<size_t>(c)] = FindEntryByValue(c, data_.CurrentValue(c));
  }
}

int32_t UISecondCostumeWnd::SelectedValue(int category) const {
  const auto& list = entries_[static_cast<size_t>(category)];
  const int at = selections_[static_cast<size_t>(category)];
  return at >= 0 && at < static_cast<int>(list.size()) ? list[static_cast<size_t>(at)].value : 0;
}

int UISecondCostumeWnd::FindEntryByValue(int category, int32_t value) const {
  const auto& list = entries_[static_cast<size_t>(category)];
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].value == value) return static_cast<int>(i);
  return 0;
}

void UISecondCostumeWnd::OnCreate(int width, int) {
  if (const ui::WindowContext* c = Context()) created_ = c->clock.TickMs();
  LoadLists();
  if (UIBitmapButton* close = MakeCloseButton("Close", width)) close->SetId(kClose);
  combo_ = NewChild<UIComboBoxDefWnd>();
  combo_->Create(width - 212, 18);
  combo_->Move(4, 20);
  AddChild(combo_);
  for (int c = 0; c < kCategories; ++c) combo_->AddItem(MsgText(kCategoryTexts[c]) ? MsgText(kCategoryTexts[c]) : "", c);
  combo_->SetCurSel(category_);
  for (auto [id, name, x] : {std::tuple{kTurnLeft, "scroll1left.bmp", width - 202},
                             std::tuple{kTurnRight, "scroll1right.bmp", width - 19}}) {
    const std::string art = ui_art::Ui(name);
    UIBitmapButton* button = AddLookButton(*this, id, {art, art, art});
    button->Move(x, 110);
  }
  FillList();
}

void UISecondCostumeWnd::FillList() {
  const int rows = kListHeight / kRowHeight;
  const int chosen = selections_[static_cast<size_t>(category_)];
  firstRow_ = chosen >= rows ? chosen - rows + 1 : 0;
  Invalidate();
}

void UISecondCostumeWnd::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(entries_[static_cast<size_t>(category_)].size())) return;
  selections_[static_cast<size_t>(category_)] = row;
  Invalidate();
}

void UISecondCostumeWnd::OnLBtnDown(int x, int y) {
  if (y < 17) return UIFrameWnd::OnLBtnDown(x, y);
  if (x >= kListX && x < kListX + width_ - 212 && y >= kListY && y < kListY + kListHeight)
    SelectRow(firstRow_ + (y - kListY) / kRowHeight);
}

intptr_t UISecondCostumeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == WindowMsg::Command) {
    switch (a1) {
      case kClose:
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(WindowId::SecondCostume);
        return 0;
      case kTurnRight: direction_ = (direction_ + 7) % 8, Invalidate(); return 0;
      case kTurnLeft: direction_ = (direction_ + 1) % 8, Invalidate(); return 0;
      default: return 0;
    }
  }
  if (message == WindowMsg::ChooseListRow) {
    if (a1 >= 0 && a1 < kCategories) {
      category_ = static_cast<int>(a1);
      FillList();
    }
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UISecondCostumeWnd::OnDraw() {
  DrawTitleBar(false, "Dress Room");
  DrawBodyBack(17);
  DrawBitmap(width_ - 204, 20, ui_art::Bitmap(*this, ui_art::Basic("dressroomback.bmp")), true);
  // The entry list.
  FillRect(kListX, kListY, width_ - 212, kListHeight, 0xFFFFFF);
  const auto& list = entries_[static_cast<size_t>(category_)];
  const int chosen = selections_[static_cast<size_t>(category_)];
  for (int r = 0; r < kListHeight / kRowHeight && firstRow_ + r < static_cast<int>(list.size()); ++r) {
    const int y = kListY + kRowHeight * r;
    if (firstRow_ + r == chosen) FillRect(kListX, y, width_ - 212, kRowHeight, 0xD2D2D2);
    DrawText(kListX + 4, y + 2, MakeEllipsisString(list[static_cast<size_t>(firstRow_ + r)].name, width_ - 220), -1, 0,
             12, 0x000000, false, false);
  }
  DressLook look;
  look.hairColour = SelectedValue(0);
  look.hairStyle = SelectedValue(1);
  look.clothesColour = SelectedValue(2);
  look.clothesStyle = SelectedValue(3);
  look.direction = direction_;
  look.since = created_;
  data_.DrawFigure(*this, width_ - 104, height_ - 35, look);
}

void RegisterDressRoomWindow(WindowRegistry& registry, DressRoomData* data) {
  registry.RegisterClass("UISecondCostumeWnd", [data](int) -> UIWindow* { return new UISecondCostumeWnd(*data); });
}
