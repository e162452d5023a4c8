#pragma once
// The item description windows: one item record in full (its picture, name,
// description, random options, card slots, expiry and, for a pet egg, its
// pet). Four windows share the class: 12 any item, 234 the worn item that
// window 12's item would replace (docked to its left), 82 a card taken from
// a card slot and 250 the card in the same slot of window 234's item.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/itemdesc/ItemDescriptionPorts.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UIItemMoveInfo;
class UIResizer;
class UISpriteButton;
class UITextViewer;
class WindowRegistry;

namespace ui::itemdesc {
// A random option's script text filled with its value and parameter. The
// text is used as a format only when its conversions are at most two plain
// integer ones (d, i, u, x, X, c, and "%%"); anything else shows as it stands.
std::string FillOptionText(const std::string& format, int16_t value, uint8_t parameter);
// A table text with its "%s" and "%d" places filled in order by the values;
// a text whose places do not match the values shows as it stands.
std::string FillTableText(const std::string& text, const std::vector<std::string>& values);
// The message of the intimacy word of a pet egg (its third card field).
int IntimacyMessage(int32_t value);
// The height limits of the window.
constexpr int kMinHeight = 120, kMinGearHeight = 175, kMaxHeight = 450;
}  // namespace ui::itemdesc

class UIItemCollectionWnd : public UIFrameWnd {
 public:
  static constexpr int kClose = 196, kView = 245, kEquipLook = 349;
  static constexpr int kRead = 282, kAutoRead = 283, kMoveInfo = 482;
  // The chat line when a book item has no book file.
  static constexpr const char* kNoBook = "책이 없습니다";
  UIItemCollectionWnd(ui::ItemDescriptionData& data, int ownId) : data_(data), ownId_(ownId) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  void Move(int x, int y) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Message 24: shows a record (refresh: a server refresh of the shown item;
  // noComparison: no comparison window, window 234 closes).
  void ShowItem(const ITEM_INSTANCE& item, bool refresh, bool noComparison);
  void SetHeight(int height);
  // The card slot under a window point (its index), -1 when none holds a card.
  int HitCardSlot(int x, int y) const;
  // Message 29 after the pet fields are set: the pet-egg contents.
  struct PetInfo {
    int16_t level = -1;
    std::string name;
    uint16_t accessory = 0;
    int32_t renamed = 0;
    std::string hungerText, intimacyText;
  };
  void ShowPet(const PetInfo& pet);

  const ITEM_INSTANCE& Item() const { return item_; }
  // Whether the shown item is the record's: the same item id text, refine
  // level and four cards (counts, flags and options are not compared).
  bool IsShowingItem(const ITEM_INSTANCE& item) const;
  bool Gear() const { return gear_; }
  int OptionBoxHeight() const { return optionHeight_; }
  const std::map<int, std::vector<std::string>>& OptionLines() const { return optionLines_; }
  // The texts handed to the viewer, in order.
  const std::vector<std::string>& ViewerTexts() const { return viewerTexts_; }
  bool ViewButtonShown() const;
  // The book buttons (read, auto-read) are placed in the window.
  bool BookButtonsShown() const;
  bool AutoReadAnimating() const { return autoReadTime_ != 0; }
  // The item has a move-restriction entry and its button shows under the text.
  bool MoveInfoShown() const;
  const UIItemMoveInfo* MoveInfoButton() const { return moveInfo_; }
  const UIResizer* Grip() const { return grip_; }

 private:
  bool IsComparison() const {
    return ownId_ == WindowId::ItemCollectionComparison || ownId_ == WindowId::CombinedCardItemCollectionComparison;
  }
  // The window that docks to this one's left (234 to 12, 250 to 82).
  int DockedPartner() const;
  void Dock();
  void FadeDockedPartner();
  void AddViewerText(const std::string& text, int rowBytes);
  void FitHeightToViewer();
  void PlaceButtons(bool animate);
  void OpenBook(int control);
  bool Restricted() const { return shown_ && data_.HasMoveRestriction(item_.GetItemId()); }
  int MoveInfoExtra() const;
  ITEM_INSTANCE CardRecord(int slot) const;

  ui::ItemDescriptionData& data_;
  int ownId_;
  UITextViewer* viewer_ = nullptr;
  UIBitmapButton* view_ = nullptr;
  UISpriteButton* books_[2] = {nullptr, nullptr};
  UIResizer* grip_ = nullptr;
  UIItemMoveInfo* moveInfo_ = nullptr;
  uint32_t autoReadTime_ = 0;
  UIWindow* equipLook_ = nullptr;
  LayoutRecord* layout_ = nullptr;
  ITEM_INSTANCE item_;
  bool shown_ = false;
  std::string picture_;
  bool gear_ = false;
  std::map<int, std::vector<std::string>> optionLines_;
  int optionHeight_ = 0;
  std::vector<std::string> viewerTexts_;
};

void RegisterItemDescriptionWindows(WindowRegistry& registry, ui::ItemDescriptionData* data);
