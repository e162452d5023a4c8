#pragma once
// What the NPC shop windows and the para shop windows share: one column of
// 32-pixel rows, sizes in 32-pixel steps, a row picked by a press, the list
// filled from a client-state list, the saved layout, and the chat lines of a
// refused pick.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/items/UIItemBaseWnd.h"

class UIStaticText;

namespace state {
class ItemListRecord;
}

class UIGoodsListWnd : public UIItemBaseWnd {
 public:
  static constexpr int kCell = 32;
  static constexpr uint32_t kErrorColour = 0x0000FF;
  // The widths and heights a list window takes (280..312 by 32; 120..312 by 32).
  static int StepWidth(int width);
  static int StepHeight(int height);
  // The price column: " 5,000 Z", or " 6000 -> 5,000 Z" when the price was cut.
  static std::string PriceText(const ITEM_INSTANCE& item, const std::string& mark);

  // Message 23 refills the list; 34 takes the saved layout.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  virtual void Refill() {}
  // The size asked by the grip or the layout, brought to the steps.
  virtual void StepTo(int width, int height) { (void)width, (void)height; }
  // Resizes to the steps with the list ending `below` pixels over the bottom;
  // true when the size changed.
  bool StepResize(int width, int height, int below);
  // The entries of a list that hold an item.
  void FillFrom(const state::ItemListRecord& list);
  // A press: the title bar drags, a row is selected. False while a replay
  // plays back (nothing more may happen then).
  bool PressRow(int x, int y);
  // Selects the row under the point (redrawn when it changes) and gives its item.
  ITEM_INSTANCE SelectAt(int x, int y);
  // The frame of a list of picks (the NPC and para purchase lists): the
  // one-column frame (its part row under the rows goes under the button bar),
  // then the panel from the slot column across the rows to 10 pixels short of
  // the right edge, over the edge art, and slot backs only down to the line
  // the list leaves below its rows.
  void DrawPicksFrame();
  // The title label at (16, 2), with its white shadow.
  UIStaticText* AddTitle(int width, const char* text);
  // Tells a refused pick's messages in the chat; `sameItemMessage` carries the limit.
  void SayMessages(const std::vector<int>& messages, int sameItemMessage, int32_t limit);
  // Asks the window `id` to refill.
  void RefreshOther(int id);
  void EndDrag();

  int selected_ = -1;
};
