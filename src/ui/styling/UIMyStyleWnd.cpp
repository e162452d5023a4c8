/*
 * Runs the favourites tab: three fixed places, each empty or holding a column with a display and a
 * change list. A transparent layer above the columns turns clicks into messages, from which the
 * tab sets selected_; trying on and buying then act on that column. A null entry in columns_ means
 * a free place, and the buttons of a place are enabled only while it is filled. Looks come from
 * the favourites text on creation and go back through SaveFavourites.
 */
#include "ui/styling/UIMyStyleWnd.h"

#include "shell/Helpers.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

const std::string kArt = std::string(ui_art::kUiFolder) + "styleshop\\";
// "Delete this style?"
constexpr int kMsgConfirmDelete = 2816;

UIBitmapButton* ArtButton(UIWindow& parent, int id, const char* stem, int x, int y) {
  const std::string base = kArt + stem;
  UIBitmapButton* b = AddLookButton(parent, id, {base + "_out.bmp", base + "_over.bmp", base + "_press.bmp"});
  b->Move(x, y);
  return b;
}

// Null without a manager or when the shop window is not found, so callers test the result.
UIStylingShopWnd* Shop(const UIWindow& w) {
  UIWindowMgr* m = w.Manager();
  return m ? dynamic_cast<UIStylingShopWnd*>(m->GetWindow(WindowId::StylingShop)) : nullptr;
}

// A layer over the whole tab turning clicks into messages to the tab.
class UISlotForSelectWnd : public UIWindow {
 public:
  void OnDraw() override {}
  void OnLBtnDown(int x, int y) override {
    if (parent_) parent_->SendMsg(this, WindowMsg::Command, UIMyStyleWnd::kSelectLayer, x, y);
  }
  // Carries no position: the tab acts on the column that selected_ already names.
  void OnLBtnDblClk(int, int) override {
    if (parent_) parent_->SendMsg(this, WindowMsg::RowActivated);
  }
};

}  // namespace

// The display takes 60% of the height and the change list 40% below it, both shifted by 5: at
// height 200 the display is 120 high from y 5, the list 80 high from y 125.
void UISlotOfMyStyleWnd::OnCreate(int width, int height) {
  UIWindow::OnCreate(width, height);
  display_ = NewChild<UIDisplayCharacter>(facts_, true);
  display_->Create(width, static_cast<int>(height * 0.6));
  display_->Move(0, 5);
  display_->SetShadowPlace(30, 76);
  AddChild(display_);
  MakeChanges(width, static_cast<int>(height * 0.4), 0, static_cast<int>(height * 0.6) + 5, 491);
}

intptr_t UISlotOfMyStyleWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  // Commands from the column's own children end here with a repaint and do not reach the base
  // class.
  if (message == WindowMsg::Command) {
    Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIMyStyleWnd::OnCreate(int width, int height) {
  UIWindow::OnCreate(width, height);
  // The order of creation sets the stacking: loaded columns first, then the click layer, then the
  // buttons. A layer added after the buttons would lie over them and take their clicks.
  LoadFavourites();
  auto* layer = NewChild<UISlotForSelectWnd>();
  layer->Create(width, height);
  layer->Move(0, 0);
  layer->SetId(kSelectLayer);
  AddChild(layer);
  for (int i = 0; i < kColumns; ++i) {
    // The three buttons of a kind share one id, so SendMsg tells the column by comparing the
    // sender with these arrays.
    delete_[size_t(i)] = ArtButton(*this, kDelete, "btn_delete", static_cast<int>((width * 0.33 - 1) * i + 7), 4);
    const int a = i * (width / 3 - 1);
    turnLeft_[size_t(i)] = ArtButton(*this, kTurnLeft, "btn_rotatearrow_l", a + 40, 111);
    turnRight_[size_t(i)] = ArtButton(*this, kTurnRight, "btn_rotatearrow_r", a + 61, 111);
    SyncButtons(i);
  }
}

void UIMyStyleWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  for (int i = 1; i <= 2; ++i)
    DrawBitmap(static_cast<int>(width_ * 0.33 * i), 0, ui_art::Bitmap(*this, kArt + "line_dotted_2px.bmp"), true);
}

// Place i must be free, as its pointer is overwritten. Despite its name, atFront puts the column
// at the bottom of the stacking, needed once the layer and buttons exist.
UISlotOfMyStyleWnd* UIMyStyleWnd::MakeColumn(int i, const styling::Look& look, bool atFront) {
  auto* column = NewChild<UISlotOfMyStyleWnd>(facts_);
  column->Create(static_cast<int>(width_ * 0.31), height_);
  column->Move(static_cast<int>(width_ * 0.33 * i + 4), 0);
  // Beneath the click layer and the buttons.
  if (atFront)
    AddChildAtBottom(column);
  else
    AddChild(column);
  // The display is made in the column's OnCreate, so the look can be set only after Create.
  column->Display()->Look() = look;
  columns_[size_t(i)] = column;
  return column;
}

void UIMyStyleWnd::SyncButtons(int i) {
  const bool on = columns_[size_t(i)] != nullptr;
  for (UIBitmapButton* b : {delete_[size_t(i)], turnLeft_[size_t(i)], turnRight_[size_t(i)]})
    if (b) b->SetEnable(on);
}

bool UIMyStyleWnd::AddSlot(const styling::Look& look) {
  for (int i = 0; i < kColumns; ++i) {
    if (columns_[size_t(i)]) continue;
    MakeColumn(i, look, true);
    SyncButtons(i);
    Invalidate();
    return true;
  }
  return false;
}

bool UIMyStyleWnd::IsFull() const {
  for (UISlotOfMyStyleWnd* c : columns_)
    if (!c) return false;
  return true;
}

// SameLook leaves out the robe, so a look differing only in its robe counts as already kept.
bool UIMyStyleWnd::HasLook(const styling::Look& look) const {
  for (UISlotOfMyStyleWnd* c : columns_)
    if (c && c->Display()->Look().SameLook(look)) return true;
  return false;
}

void UIMyStyleWnd::RemoveColumn(int i) {
  if (i < 0 || i >= kColumns || !columns_[size_t(i)]) return;
  RemoveChild(columns_[size_t(i)], true);
  // Cleared before SyncButtons, which reads it to disable the buttons. The other columns keep
  // their places and selected_ stays, so it may now name an empty place.
  columns_[size_t(i)] = nullptr;
  SyncButtons(i);
  Invalidate();
}

bool UIMyStyleWnd::IsSelectedAffordable() {
  UISlotOfMyStyleWnd* c = Column(selected_);
  return c && c->IsAffordable();
}

// The column goes only once the request was sent; on failure it stays and can be tried again.
bool UIMyStyleWnd::BuySelected() {
  UISlotOfMyStyleWnd* c = Column(selected_);
  if (!c || !c->Changes() || !c->Changes()->SendBuyRequest()) return false;
  RemoveColumn(selected_);
  return true;
}

void UIMyStyleWnd::SelectColumnAt(int x) {
  if (!IsShown() || width_ < 3) return;
  // At width 300, x 250 gives 250 / 100 = 2. With a width not divisible by three the last pixels
  // can give 3 (301 / 100 at width 302), which Column() answers with null.
  selected_ = x / (width_ / 3);
}

intptr_t UIMyStyleWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  if (message == WindowMsg::RowActivated) {
    if (UISlotOfMyStyleWnd* c = Column(selected_))
      if (UIStylingShopWnd* shop = Shop(*this)) shop->TryFavouriteLook(*c->Display());
    Invalidate();
    return 0;
  }
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  // The column of a button.
  auto columnOf = [&](const std::array<UIBitmapButton*, kColumns>& buttons) {
    for (int i = 0; i < kColumns; ++i)
      if (buttons[size_t(i)] == sender) return i;
    return -1;
  };
  switch (static_cast<int>(a1)) {
    case kDelete: {
      const int i = columnOf(delete_);
      UIWindowMgr* m = Manager();
      if (i >= 0 && m &&
          m->ShowMessageBox(MsgText(kMsgConfirmDelete), 2, false, false, 0, "메시지", 280, 120, 0) != kAnswerNo)
        RemoveColumn(i);
      break;
    }
    case kSelectLayer:
      SelectColumnAt(static_cast<int>(a2));
      // Goes through all columns so the earlier selection loses its mark; a click on an empty
      // place leaves none marked.
      for (int i = 0; i < kColumns; ++i)
        if (UISlotOfMyStyleWnd* c = columns_[size_t(i)]) {
          c->Display()->SetShadowSelected(i == selected_);
          c->InvalidateAll();
        }
      if (UIStylingShopWnd* shop = Shop(*this)) shop->Invalidate();
      break;
    case kTurnLeft:
    case kTurnRight: {
      int i = columnOf(turnLeft_);
      if (i < 0) i = columnOf(turnRight_);
      // a1 is passed on, so the display learns the direction from the button id. A sender in
      // neither array leaves i at -1, and Column() then gives null.
      if (UISlotOfMyStyleWnd* c = Column(i)) c->Display()->SendMsg(this, WindowMsg::Command, a1);
      break;
    }
    default: break;
  }
  Invalidate();
  return 0;
}

styling::Look UIMyStyleWnd::LookOf(const state::FavouriteLook& saved) {
  styling::Look look;
  look.robe = saved.robe;
  look.headStyle = saved.headStyle;
  look.bodyStyle = saved.bodyStyle;
  look.headPalette = saved.headPalette;
  look.bodyPalette = saved.bodyPalette;
  look.top = saved.top;
  look.middle = saved.middle;
  look.bottom = saved.bottom;
  // The goods are not kept in the file: the first goods of the category
  // showing that view.
  struct Slot {
    const char* table;
    int32_t view;
    int32_t* goods;
  } const slots[] = {{"TopAccessory", look.top, &look.topGoods},
                     {"MidAccessory", look.middle, &look.middleGoods},
                     {"BottomAccessory", look.bottom, &look.bottomGoods}};
  for (const Slot& s : slots) {
    if (s.view == 0) continue;
    const int32_t n = facts_.SizeInTable(s.table);
    // Sequence numbers start at 1, and the scan ends after 1000 goods at the latest. If the second
    // and third goods both show the saved view, the second is taken; without a match the goods id
    // stays 0.
    for (int32_t j = 1; j <= n && j <= 1000; ++j) {
      const int32_t goods = facts_.GoodsAt(s.table, j);
      if (facts_.ItemView(goods) == s.view) {
        *s.goods = goods;
        break;
      }
    }
  }
  return look;
}

void UIMyStyleWnd::LoadFavourites() {
  const state::FavouriteColumns saved = state::ReadFavourites(facts_.FavouriteText(), facts_.CharacterName());
  // Passes false because the layer and buttons do not exist yet: plain adding leaves the columns
  // beneath them.
  for (int i = 0; i < kColumns; ++i)
    if (saved[size_t(i)]) MakeColumn(i, LookOf(*saved[size_t(i)]), false);
}

void UIMyStyleWnd::SaveFavourites() {
  state::FavouriteColumns columns;
  for (int i = 0; i < kColumns; ++i) {
    const UISlotOfMyStyleWnd* c = columns_[size_t(i)];
    if (!c) continue;
    const styling::Look& l = c->Display()->Look();
    state::FavouriteLook f;
    // The place is saved with the look, so gaps survive: columns 0 and 2 come back as 0 and 2.
    f.slot = i;
    f.headPalette = l.headPalette;
    f.headStyle = l.headStyle;
    f.bodyStyle = l.bodyStyle;
    f.bodyPalette = l.bodyPalette;
    f.top = l.top;
    f.middle = l.middle;
    f.bottom = l.bottom;
    f.robe = l.robe;
    columns[size_t(i)] = f;
  }
  facts_.StoreFavouriteText(state::WriteFavourites(facts_.FavouriteText(), facts_.CharacterName(), columns));
}
