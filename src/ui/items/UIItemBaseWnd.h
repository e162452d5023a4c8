#pragma once
// The base of every item-list window: a grid of 32-pixel cells starting at
// (40, 17) with a scroll bar at the right edge and a resize grip in the
// bottom-right corner; scrolling by whole rows, the resize rule, the hit tests
// that map a window point to an entry, and the default drawing. A pet egg
// marked damaged is hidden: it takes no cell but keeps its list position.
#include <cstdint>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/replay/ReplayEvents.h"

class LayoutRecord;
class UIResizer;
class UIScrollBar;

class UIItemBaseWnd : public UIFrameWnd {
 public:
  void OnDraw() override;
  void OnWheel(int delta) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  // Keeps the place and size in the layout record (when one was handed over).
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void UpdateScroll();
  int IndexAtPoint(int x, int y) const;
  ITEM_INSTANCE ItemAtPoint(int x, int y) const;
  ITEM_INSTANCE ItemAt(int n) const;
  static bool IsHidden(const ITEM_INSTANCE& item);
  // Writes a move of the held object onto the window `target` (-1: this
  // one) at (x, y) into the replay being recorded, when this window's
  // item-event flag (5) is set; nothing otherwise.
  void RecordReplayItemEvent(int x, int y, const replay_events::HeldObject& held, int target);

  const std::vector<ITEM_INSTANCE>& Entries() const { return entries_; }
  int FirstRow() const { return firstRow_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  bool Scrollable() const { return scrollable_; }

 protected:
  // The list position taking a visible cell, or -1 (the walk of the drawing).
  int PositionAtCell(int cell) const;
  // Builds the grip and the scroll bar at the present size.
  void MakeGripAndBar();
  // Builds the resize grip alone in the bottom-right corner (direction 7 both
  // ways, 3 height only).
  void MakeGrip(int direction);
  // Takes the layout record a message handed over and validates it; false
  // when none came. *valid (when asked) says whether it validated.
  bool TakeLayout(intptr_t record, bool* valid = nullptr);
  // Moves the grip and the scroll bar after a resize (bar length barLength).
  void PlaceGripAndBar(int barLength);
  void DrawEntries();
  // The frame of a one-column list (shops and their picks): the title bar,
  // the edges, the panels (the list ends listBottom above the bottom, and the
  // part row under its whole rows takes the panel too), the button bar in
  // barStyle and one slot back a row at the left (the slots end slotBottom
  // above the bottom).
  void DrawOneColumnFrame(int listBottom, int slotBottom, int barStyle, bool fillToBar);
  // The part row under the list's whole rows (the list ends listBottom above
  // the bottom) in the panel colour, from the left edge to the right one.
  void FillUnderRows(int listBottom);

  bool showCounts_ = true;
  // The bottom button bar in style 2 instead of style 0.
  bool alternateButtonBar_ = false;
  LayoutRecord* layout_ = nullptr;
  UIResizer* grip_ = nullptr;
  UIScrollBar* scrollBar_ = nullptr;
  int scrollBarTop_ = 17;  // where the scroll bar's top stands
  int firstRow_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  bool scrollable_ = false;
  std::vector<ITEM_INSTANCE> entries_;
};
