/*
 * Lets the player try on looks by choosing one entry in each category. OnCreate loads the entries
 * of every category from data_ and starts from the player's present values. selections_ keeps a
 * row per category, so a change of category refills the one shared list without losing the other
 * choices. HandleMsg updates category_, selections_ or direction_, and OnDraw turns these into a
 * DressLook that data_ paints.
 */
#include "ui/dressroom/UISecondCostumeWnd.h"

#include "platform/Clock.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIListBox.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kCategoryTexts[UISecondCostumeWnd::kCategories] = {2763, 2764, 2765, 2766};
constexpr uint32_t kHighlight = 0xD2D2D2;

}  // namespace

void UISecondCostumeWnd::LoadLists() {
  for (int c = 0; c < kCategories; ++c) {
    entries_[static_cast<size_t>(c)] = data_.Entries(c);
    // The entries must be stored first, because FindEntryByValue searches entries_.
    selections_[static_cast<size_t>(c)] = FindEntryByValue(c, data_.CurrentValue(c));
  }
}

int32_t UISecondCostumeWnd::SelectedValue(int category) const {
  const auto& list = entries_[static_cast<size_t>(category)];
  const int at = selections_[static_cast<size_t>(category)];
  // An empty category still has selection 0, so this bounds check is what prevents a read past the
  // end of its list.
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
  list_ = NewChild<UIListBoxNavi>();
  list_->CreateList(4, 40, width - 212, 160, 0);
  list_->selectionColour = kHighlight;
  list_->SetId(kList);
  AddChild(list_);
  FillList();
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
}

void UISecondCostumeWnd::FillList() {
  if (!list_) return;
  list_->ClearItems();
  for (const DressEntry& entry : entries_[static_cast<size_t>(category_)]) list_->AddItem(entry.name);
  list_->selected = selections_[static_cast<size_t>(category_)];
  list_->Invalidate();
  Invalidate();
}

void UISecondCostumeWnd::SelectRow(int row) {
  if (!list_ || row < 0 || row >= list_->RowCount()) return;
  list_->selected = row;
  // The row must be marked before the message goes out: HandleMsg does not look at the row
  // argument but reads list_->GetSelected().
  SendMsg(list_, WindowMsg::Command, kList, row);
}

intptr_t UISecondCostumeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == WindowMsg::Command) {
    switch (a1) {
      case kClose:
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(WindowId::SecondCostume);
        return 0;
      // Adding 7 modulo 8 is one step back without a negative value: 0 becomes 7 and 7 becomes 6.
      case kTurnRight: direction_ = (direction_ + 7) % 8, Invalidate(); return 0;
      case kTurnLeft: direction_ = (direction_ + 1) % 8, Invalidate(); return 0;
      case kList:
        // -1 means that no row is marked; the category then keeps its earlier choice.
        if (list_ && list_->GetSelected() != -1) selections_[static_cast<size_t>(category_)] = list_->GetSelected();
        Invalidate();
        return 0;
      default: return 0;
    }
  }
  if (message == WindowMsg::ChooseListRow) {
    // category_ indexes the arrays unchecked in FillList, so an out-of-range row is dropped here.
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
  DressLook look;
  look.hairColour = SelectedValue(0);
  look.hairStyle = SelectedValue(1);
  look.clothesColour = SelectedValue(2);
  look.clothesStyle = SelectedValue(3);
  look.direction = direction_;
  look.since = created_;
  data_.DrawFigure(*this, width_ - 104, height_ - 35, look);
}

// data is dereferenced when a window is made and then held by reference, so it must be non-null by
// then and outlive the windows.
void RegisterDressRoomWindow(WindowRegistry& registry, DressRoomData* data) {
  registry.RegisterClass("UISecondCostumeWnd", [data](int) -> UIWindow* { return new UISecondCostumeWnd(*data); });
}
