#pragma once
// The store search (window 181): the player names an item (and a card, a
// price range) and asks the server which vending or buying stores of the map
// offer it; the offers come back in pages and are listed ten a page. A double
// click on a store name opens that store, a right click shows the item.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/storesearch/StoreSearchPorts.h"

class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UITextButton;
class WindowRegistry;

namespace ui::storesearch {
// A price text as the search takes it: empty is 0; otherwise only a plain
// decimal number, a minus sign allowed in front (its value printed back gives
// the text: no letters, no plus sign, no leading 0, no "-0", nothing past
// signed 32 bits).
bool ReadPlainNumber(const std::string& text, int32_t* value);
// The most item and card ids one search may name.
constexpr size_t kMaxSearchIds = 20;
// The search request (15 bytes and 4 a id); empty when more ids are named
// than one search takes.
std::vector<uint8_t> SearchPacket(uint8_t type, uint32_t maxPrice, uint32_t minPrice,
                                  const std::vector<int32_t>& itemIds, const std::vector<int32_t>& cardIds);
// The part of a store name before its first carriage return.
std::string ShownStoreName(const std::string& name);
// A table text with its one "%d" filled (a text with any other conversion
// shows as it stands: table texts are never used as formats).
std::string WithNumber(const std::string& text, int number);
}  // namespace ui::storesearch

class UISerachStoreInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SearchStoreInfo;
  static constexpr int kClose = 196, kContains = 208, kRadio = 210, kFind = 360, kPrevious = 311, kNext = 312;
  static constexpr int kRowHeight = 25, kRowsPerPage = 10;
  explicit UISerachStoreInfoWnd(ui::StoreSearchData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The offer under a window point (its index, -1 when none); the row under
  // the mouse follows it.
  int ResultIndexAt(int x, int y);
  // The item of the offer under a point, or an empty record.
  ITEM_INSTANCE GetResultAt(int x, int y);

  int Page() const { return page_; }
  bool Searching() const { return searching_; }
  const std::string& Status() const { return status_; }
  bool PreviousEnabled() const;
  bool NextEnabled() const;
  UIEditCtrl* ItemEdit() const { return itemEdit_; }
  UIEditCtrl* CardEdit() const { return cardEdit_; }
  UIEditCtrl* MinEdit() const { return minEdit_; }
  UIEditCtrl* MaxEdit() const { return maxEdit_; }
  void SelectType(int type);

 private:
  void Find();
  void Turn(int step);
  void ApplyStatus(int code);
  void ApplyStatusText(int message);
  void UpdateControls();
  void Send(const std::vector<uint8_t>& bytes);
  void Close();
  std::string EditText(UIEditCtrl* edit) const;

  ui::StoreSearchData& data_;
  UIRadioBtn* radios_[2] = {};
  UIEditCtrl* itemEdit_ = nullptr;
  UIEditCtrl* cardEdit_ = nullptr;
  UIEditCtrl* minEdit_ = nullptr;
  UIEditCtrl* maxEdit_ = nullptr;
  UIWindow* find_ = nullptr;
  UITextButton* previous_ = nullptr;
  UITextButton* next_ = nullptr;
  int page_ = 1;
  int hoverRow_ = -1;
  int type_ = 0;
  bool searching_ = false;
  bool containsWord_ = true;
  std::string status_;
};

void RegisterStoreSearchWindows(WindowRegistry& registry, ui::StoreSearchData* data);
