#pragma once
// The storage (window 33): the stored items of the selected category in one
// column with their names, eight category tabs, eight check boxes that open
// the category windows (146 to 152, 309), a search box that opens the search
// window (153), the shared sort order, the capacity and a loading notice
// until the list is complete. Items come in by drops from the inventory and
// the cart and go out by drags or Alt + right click; every move is a request
// the server answers. The server opens and closes the storage: the window's
// close button only asks it to.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/items/UIItemBaseWnd.h"
#include "ui/items/storage/StorageWindowPorts.h"
#include "ui/manager/WindowFactory.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UIBitmapEditCtrl;
class UICheckBox;
class UIItemStoreComboBoxWnd;
class UIStaticText;
class UITab;
class WindowRegistry;

class UIItemStoreWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemStore;
  explicit UIItemStoreWnd(ui::StorageData& data);
  ~UIItemStoreWnd() override;

  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  // The state a replay records: the begin block and the rebuild block, both empty.
  std::vector<uint8_t> GetReplayStateBytes() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The entry in the one column of icons (x 40 to 71), or the empty record.
  ITEM_INSTANCE ItemAtPoint(int x, int y) const;
  // The category window n was closed by the window manager: its box unchecks
  // (quietly) and, when the window was remembered, its layout bit flips.
  void SubWindowClosed(int n);
  // Closes the category and search windows and keeps the open-category bits,
  // so that they reopen with the storage next time.
  void CloseCompanions();
  // The storage list is complete: the entries show instead of the loading notice.
  void SetLoaded();
  // The storage's own name from the server, cut to fit the title label.
  void SetTitle(const std::string& title);

  int Category() const { return category_; }
  int Count() const { return count_; }
  int Maximum() const { return maximum_; }
  UICheckBox* CheckBox(int n) const { return boxes_[n]; }
  UITab* CategoryTabs() const { return tabs_; }
  UIBitmapEditCtrl* SearchEdit() const { return edit_; }
  UIItemStoreComboBoxWnd* SortSelector() const { return sort_; }
  const std::string& Title() const { return title_; }

 private:
  void Rebuild();
  void SendToCompanions(WindowMsg message);
  void OnCategoryBox(int n, bool checked);
  void Search();
  void SetSortMode(int index);
  void ResizeHeightByGrip(int height);
  void PlaceBottomControls();
  void Deposit();
  void ReplayState(const uint8_t* data, size_t length);

  ui::StorageData& data_;
  UITab* tabs_ = nullptr;
  UIBitmapEditCtrl* edit_ = nullptr;
  UIItemStoreComboBoxWnd* sort_ = nullptr;
  UICheckBox* boxes_[8] = {};
  bool subOpen_[8] = {};
  bool findOpen_ = false;
  UIStaticText* titleLabel_ = nullptr;
  UIBitmapButton* closeButton_ = nullptr;
  UIBitmapButton* searchButton_ = nullptr;
  std::string title_;
  int category_ = 0;
  int count_ = 0;
  int maximum_ = 0;
  bool loaded_ = false;
};

// The one-column companions of the storage: a category window (146 to 152,
// 309) lists the stored items of its category; the search window (153) the
// stored items whose names contain a text. Both follow the storage's sort
// order, resize by their corner grip and hand their entries out by drags.
class UIItemStoreListWnd : public UIItemBaseWnd {
 public:
  explicit UIItemStoreListWnd(ui::StorageData& data) : data_(data) {}
  bool WantsRefresh() override { return true; }
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  ITEM_INSTANCE ItemAtPoint(int x, int y) const;

 protected:
  void CreateParts(int width, int height);
  virtual void Rebuild() = 0;
  // The size rule of the corner grip: 140 + 32k wide up to 300, 145 + 32k high up to 305.
  void ResizeByGrip(int width, int height, bool saved = false);
  virtual void RestoreDefault(LayoutRecord& record) = 0;

  ui::StorageData& data_;
  UIStaticText* titleLabel_ = nullptr;
  UIBitmapButton* closeButton_ = nullptr;
  std::string caption_;
};

class UIItemStoreSubWnd : public UIItemStoreListWnd, public FactoryWindowParts {
 public:
  using UIItemStoreListWnd::UIItemStoreListWnd;
  void OnCreate(int width, int height) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void SetCategory(int n) { category_ = n; }
  void SetCaption(const std::string& caption);
  void SetStoreIndex(int32_t index) override { SetCategory(index); }
  void SetTitle(const std::string& title) override { SetCaption(title); }
  int Category() const { return category_; }

 protected:
  void Rebuild() override;
  void RestoreDefault(LayoutRecord& record) override;

 private:
  int category_ = 0;
};

class UIItemStoreFindWnd : public UIItemStoreListWnd, public FactoryWindowParts {
 public:
  static constexpr int kWindowId = WindowId::ItemStoreFind;
  using UIItemStoreListWnd::UIItemStoreListWnd;
  void OnCreate(int width, int height) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void SetCaption(const std::string& caption);
  void SetTitle(const std::string& title) override { SetCaption(title); }
  void SetSearchText(const std::string& text) { search_ = text; }
  const std::string& SearchText() const { return search_; }

 protected:
  void Rebuild() override;
  void RestoreDefault(LayoutRecord& record) override;

 private:
  std::string search_;
};

// The storage window classes (33, the category windows and the search
// window) and the cart window (40) over one port.
void RegisterStorageWindowClasses(WindowRegistry& registry, ui::StorageData* data);
