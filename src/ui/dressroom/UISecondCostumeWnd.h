#pragma once
// The dress room (259): hair colours, hair styles, clothes colours and
// clothes styles from the client's scripts, one category at a time in a
// list, tried on a turning figure of the player. Nothing is sent or saved.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UIComboBoxDefWnd;
class UIListBoxNavi;
class WindowRegistry;

struct DressEntry {
  std::string name;
  int32_t value = 0;
};

// The look the figure is drawn with.
struct DressLook {
  int32_t hairColour = 0, hairStyle = 0, clothesColour = 0, clothesStyle = 0;
  int direction = 0;
  uint32_t since = 0;  // the window's creation time (the figure's animation)
};

// What the dress room reads of the client.
class DressRoomData : public ui::WindowPort {
 public:
  // The entries of a category (0 hair colour, 1 hair style, 2 clothes colour,
  // 3 clothes style) as the scripts give them.
  virtual std::vector<DressEntry> Entries(int category) = 0;
  // The player's present value of a category.
  virtual int32_t CurrentValue(int category) = 0;
  // Draws the player's figure in the look with its feet at (x, y).
  virtual void DrawFigure(UIWindow& window, int x, int y, const DressLook& look) = 0;
};

class UISecondCostumeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SecondCostume;
  static constexpr int kCategories = 4, kClose = 196, kTurnLeft = 222, kTurnRight = 221, kList = 331;

  explicit UISecondCostumeWnd(DressRoomData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int Category() const { return category_; }
  int Selection(int category) const { return selections_[static_cast<size_t>(category)]; }
  int Direction() const { return direction_; }
  const std::vector<DressEntry>& Entries(int category) const { return entries_[static_cast<size_t>(category)]; }
  // The value of the category's chosen entry (0 when it has none).
  int32_t SelectedValue(int category) const;
  // The index of the first entry with the value, or 0.
  int FindEntryByValue(int category, int32_t value) const;
  // Picks a row of the current category's list (as a click on it does).
  void SelectRow(int row);
  UIListBoxNavi* List() const { return list_; }

 private:
  void LoadLists();
  void FillList();

  DressRoomData& data_;
  UIComboBoxDefWnd* combo_ = nullptr;
  UIListBoxNavi* list_ = nullptr;
  int category_ = 0;
  std::array<int, kCategories> selections_{};
  std::array<std::vector<DressEntry>, kCategories> entries_;
  uint32_t created_ = 0;
  int direction_ = 0;
};

void RegisterDressRoomWindow(WindowRegistry& registry, DressRoomData* data);
