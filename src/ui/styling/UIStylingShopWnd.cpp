/*
 * Builds the shop window with one page per tab and keeps the tried look, the buy button and the
 * server in step. OnCreate makes the tabs first, then the hidden holder and the buy button, so the
 * first ShowTab runs while those two are still null. Switching tabs copies the look from the old
 * display into the holder and from there to the new display. The buy state is judged again on tab
 * changes, on drawing and around a purchase. The close request goes out at most once, whether the
 * close button or the destruction of the window comes first.
 */
#include "ui/styling/UIStylingShopWnd.h"

#include <string>

#include "requests/styling/StylingRequests.h"
#include "shell/Helpers.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"
#include "ui/styling/UIMyStyleWnd.h"
#include "ui/styling/UIStylingTabs.h"

namespace {

const std::string kArt = std::string(ui_art::kUiFolder) + "styleshop\\";
constexpr uint32_t kMoneyColour = 0x5A5A84;  // red 132, green 90, blue 90
// "Pay and apply the present style? (the cost is not returned)"
constexpr int kMsgConfirmBuy = 2818;

// A page of a tab: its controls come with the tab's own window.
class StylingTabPage : public UIWindow {
 public:
  void OnDraw() override { FillRect(0, 0, width_, height_, 0xFFFFFF); }
};

}  // namespace

void UIStylingShopWnd::AddTab(const std::string& normal, const std::string& over, const std::string& pressed, int id,
                              const char* toolTip) {
  Tab tab;
  tab.id = id;
  tab.normal = kArt + normal;
  tab.pressed = kArt + pressed;
  tab.button = AddLookButton(*this, id, {tab.normal, kArt + over, tab.pressed});
  // Buttons stack by the number of tabs already added: with a height of 40 the first sits at y 21
  // and the second at 61. So tabs_ may grow only after this line.
  tab.button->Move(3, static_cast<int>(tabs_.size()) * tab.button->GetHeight() + 21);
  tab.button->SetToolTip(toolTip);
  // The page: 362 x 204 at (40, 17).
  UIStylingTabPage* page = nullptr;
  if (id == kHairTab) page = NewChild<UIBasicStylingWnd>(facts_);
  if (id == kHeadgearTab) page = NewChild<UIAccessoryCusWnd>(facts_);
  if (id == kCostumeTab) page = NewChild<UI2ndCostumeWnd>(facts_);
  if (id == kFavouritesTab) page = favourites_ = NewChild<UIMyStyleWnd>(facts_);
  if (page)
    tab.page = page;
  else
    tab.page = NewChild<StylingTabPage>();
  tab.page->Create(static_cast<int>(kWidth * 0.905), static_cast<int>(kHeight * 0.885 - 17));
  tab.page->Move(static_cast<int>(kWidth * 0.1), 17);
  tab.page->SetShow(false);
  AddChild(tab.page);
  if (page) {
    // The pages build their display and change list in OnCreate, so both pointers are fetched
    // after Create. A tab without them takes no part in look copying.
    tab.display = page->Display();
    tab.changes = page->Changes();
  }
  tabs_.push_back(tab);
}

void UIStylingShopWnd::OnCreate(int width, int height) {
  UIFrameWnd::OnCreate(width, height);
  MakeCloseButton("");
  const bool third = facts_.ThirdJob();
  AddTab("tab_hair_off.bmp", "tab_hair_off.bmp", "tab_hair_on.bmp", kHairTab, MsgText(2837));
  AddTab("tab_accessories_off.bmp", "tab_accessories_off_over.bmp", "tab_accessories_on.bmp", kHeadgearTab,
         MsgText(2831));
  AddTab("tab_2ndcostume_off.bmp", third ? "tab_2ndcostume_on_over.bmp" : "tab_2ndcostume_off.bmp",
         third ? "tab_2ndcostume_on.bmp" : "tab_2ndcostume_off.bmp", kCostumeTab, MsgText(2832));
  AddTab("tab_favorite_off.bmp", "tab_favorite_off_over.bmp", "tab_favorite_on.bmp", kFavouritesTab, MsgText(2833));
  // holder_ and buy_ are still null here, so this call copies no look and only stores the buy
  // state. SetBuyEnabled below applies that stored state to the new button.
  ShowTab(kHairTab);
  holder_ = NewChild<UIDisplayCharacter>(facts_);
  holder_->Create(120, 120);
  holder_->SetShow(false);
  AddChild(holder_);
  buy_ = AddLookButton(*this, kBuy, {kArt + "btn_buy_out.bmp", kArt + "btn_buy_over.bmp", kArt + "btn_buy_down.bmp"});
  buy_->Move(316, 226);
  SetBuyEnabled(buyEnabled_);
  char amount[32];
  const int64_t zeny = facts_.Zeny();
  // The formatter gets an int, so the 64-bit sum is clamped first: 3000000000 zeny is formatted as
  // 2147483647, and a negative sum as 0.
  FormatIntComma(static_cast<int>(zeny < 0 ? 0 : zeny > INT32_MAX ? INT32_MAX : zeny), amount);
  money_ = std::string(MsgText(2773)) + " " + amount + "\tz";
}

UIDisplayCharacter* UIStylingShopWnd::Display(int tab) const {
  for (const Tab& t : tabs_)
    if (t.id == tab) return t.display;
  return nullptr;
}

UIShowInfoWnd* UIStylingShopWnd::Changes(int tab) const {
  for (const Tab& t : tabs_)
    if (t.id == tab) return t.changes;
  return nullptr;
}

void UIStylingShopWnd::SetBuyEnabled(bool enabled) {
  buyEnabled_ = enabled;
  if (!buy_) return;
  // A disabled buy button shows its grey look on all three and holds value 1.
  buy_->value = enabled ? 0 : 1;
  const char* const looks[3] = {"btn_buy_out.bmp", "btn_buy_over.bmp", "btn_buy_down.bmp"};
  for (int look = 0; look < 3; ++look) buy_->SetBitmapName(kArt + (enabled ? looks[look] : "btn_buy_disable.bmp"), look);
  buy_->Invalidate();
}

void UIStylingShopWnd::ShowTab(int tab) {
  // A refused tab returns before anything is copied, so the shown page, its look and shownTab_
  // stay as they were.
  if (tab == kCostumeTab && !facts_.ThirdJob()) {
    Invalidate();
    return;
  }
  // The tried look travels to the tab shown through the holder; the
  // favourites tab neither gives nor takes it.
  if (holder_) {
    if (UIDisplayCharacter* from = Display(shownTab_)) holder_->CopyLook(*from);
    if (UIDisplayCharacter* to = Display(tab)) to->CopyLook(*holder_);
  }
  // The copied look may carry another body style than the costume page last showed, so its two
  // boxes are set again after the copy.
  if (UIDisplayCharacter* to = Display(tab))
    if (auto* costume = dynamic_cast<UI2ndCostumeWnd*>(to->GetParent())) costume->SyncCheckBoxes();
  for (Tab& t : tabs_) {
    const bool shown = t.id == tab;
    t.page->SetShow(shown);
    // The shown tab's button keeps its pressed look.
    t.button->SetBitmapName(shown ? t.pressed : t.normal, 0);
  }
  // Changed only after the copying above, which needs the old tab, and before UpdateBuyButton,
  // which judges the new one.
  shownTab_ = tab;
  UpdateBuyButton();
  Invalidate();
}

void UIStylingShopWnd::UpdateBuyButton() {
  // The favourites tab is asked about its selected look; other tabs go by Judge, which also
  // rebuilds their change list. If neither exists, the button keeps its state.
  if (shownTab_ == kFavouritesTab && favourites_)
    SetBuyEnabled(favourites_->IsSelectedAffordable());
  else if (UIShowInfoWnd* changes = Changes(shownTab_))
    SetBuyEnabled(changes->Judge());
}

bool UIStylingShopWnd::AddFavourite(const styling::Look& look) { return favourites_ && favourites_->AddSlot(look); }

bool UIStylingShopWnd::HasFavourite(const styling::Look& look) const {
  return favourites_ && favourites_->HasLook(look);
}

bool UIStylingShopWnd::AreFavouritesFull() const { return favourites_ && favourites_->IsFull(); }

void UIStylingShopWnd::TryFavouriteLook(const UIDisplayCharacter& display) {
  // This works only from the favourites tab: it has no display, so ShowTab leaves the look placed
  // in the holder alone. From another tab, ShowTab would first overwrite the holder with that
  // tab's look.
  if (shownTab_ != kFavouritesTab || !holder_) return;
  holder_->CopyLook(display);
  ShowTab(kHairTab);
}

void UIStylingShopWnd::OnProcess() {
  if (shownTab_ == kFavouritesTab) return;
  if (UIDisplayCharacter* shown = Display(shownTab_)) shown->Invalidate();
}

void UIStylingShopWnd::OnDraw() {
  UpdateBuyButton();
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  DrawTitleBar(false, MsgText(2813));
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kArt + "bg_styling.bmp"), true);
  // The tab character (a tab stop in the original label) is drawn as a blank.
  std::string money = money_;
  for (char& c : money)
    if (c == '\t') c = ' ';
  DrawText(9, 230, money, -1, 0, 11, kMoneyColour, false, false);
}

void UIStylingShopWnd::SendClose() {
  if (closeSent_) return;
  // Set before sending, because the close button calls this and OnDestroy calls it again when the
  // window goes.
  closeSent_ = true;
  if (const ui::WindowContext* context = Context()) {
    const requests::Packet packet = requests::RequestStylingShopClose();
    context->commands.Send(packet.data(), packet.size());
  }
}

void UIStylingShopWnd::OnDestroy() {
  if (favourites_) favourites_->SaveFavourites();
  SendClose();
}

intptr_t UIStylingShopWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == WindowMsg::Command) {
    const int id = static_cast<int>(a1);
    if (id == kClose) {
      SendClose();
      if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(WindowId::StylingShop);
      return 0;
    }
    for (const Tab& tab : tabs_)
      if (tab.id == id) {
        ShowTab(id);
        return 0;
      }
    if (id == kBuy) {
      if (!buyEnabled_) return 0;
      UIShowInfoWnd* changes = Changes(shownTab_);
      const bool favourites = shownTab_ == kFavouritesTab && favourites_;
      if (!changes && !favourites) return 0;
      UIWindowMgr* manager = Manager();
      if (!manager || manager->ShowMessageBox(MsgText(kMsgConfirmBuy), 2, false, false, 0, "메시지", 280, 120, 0) ==
                          kAnswerNo)
        return 0;
      // Judge runs once more after the message box, since zeny or coupons may have changed while
      // it was open. It also rebuilds the list from which SendBuyRequest makes its rows.
      if (favourites)
        favourites_->BuySelected();
      else if (changes->Judge())
        changes->SendBuyRequest();
      UpdateBuyButton();
      return 0;
    }
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterStylingWindows(WindowRegistry& registry, ui::StylingShopFacts* facts) {
  // The lambda keeps only the pointer and each window a reference, so facts must outlive the
  // registration and the windows made from it.
  registry.RegisterClass("UIStylingShopWnd", [facts](int) -> UIWindow* { return new UIStylingShopWnd(*facts); });
}
