#pragma once
// The shortcut bar (window 36): one to four rows of nine slots of one of two
// bars, turned by whole rows, and the two quick slots beside it (window 159).
// A slot holds a skill (with the level it is used at) or an inventory item
// (by its item id); the slots live in the client state. Things are dragged in,
// moved within a row, copied to another row, cleared by a drop on the frame,
// used by a double click or the shortcut keys; skills cooling down show a
// clock wipe over their slots.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"
#include "state/skills/ShortcutSlots.h"
#include "ui/skills/ShortcutWindowPorts.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class WindowRegistry;

namespace ui {

// The clock wipes of one window's frame: each queued overlay's vertices are
// copied and moved to the screen, then handed to the renderer after the
// window. The records are kept for the next frames.
class CooltimerQueue {
 public:
  // Queues a clearing wipe of a slot overlay (half size 12) whose slot place is
  // at (ox, oy) on the screen; nothing once its y reaches the limit (a hidden
  // row) or when the overlay has nothing to draw.
  bool QueueSlot(CCooltimer& overlay, int yLimit, int ox, int oy, uint32_t now, CTexture* texture);
  // Hands the queued wipes to the renderer (flags 0x201) and empties the queue.
  void Flush(ScreenRenderer& screen);
  size_t Queued() const { return used_; }
  const RenderPrim& At(size_t i) const { return records_[i].prim; }

 private:
  struct Record {
    RenderPrim prim;
    std::array<TLVertex, CCooltimer::kVertexCount> vertices{};
  };
  std::deque<Record> records_;
  size_t used_ = 0;
};

// Item types a slot takes: use items always, gear only when it has a place to
// be worn; cards, pet eggs and the rest never.
bool ShortcutTakesItem(const ITEM_INSTANCE& item);

class UIShortCutWnd : public UIFrameWnd, public WindowDrawParts {
 public:
  static constexpr int kWindowId = WindowId::Shortcut;
  static constexpr int kWidth = 290;
  static constexpr int kRowHeight = 33;
  explicit UIShortCutWnd(ShortcutData& data) : data_(data) {}

  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void SetShow(bool show) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void DrawAfterQuads() override;

  // The column under a window point (-1 none); sets the hovered row and the
  // client state's current row.
  int GetSlotAt(int x, int y);
  int Rows() const { return rows_; }
  int HoveredRow() const { return hoveredRow_; }
  const CooltimerQueue& Overlays() const { return overlays_; }

 private:
  int Bar();
  void Refresh() override;
  void PlaceButtons();
  void UseSlot(int column, int row);
  void TurnPages(intptr_t rows, intptr_t bar);
  void Report(const std::vector<state::ChangedSlot>& changed);
  void DrawCooldowns();

  ShortcutData& data_;
  LayoutRecord* layout_ = nullptr;
  UICheckBox* barSwitch_ = nullptr;
  UIBitmapButton* minus_ = nullptr;
  UIBitmapButton* plus_ = nullptr;
  std::array<ShortcutSlot*, kShortcutSlotCount> slots_{};
  int hoveredColumn_ = -1;
  int hoveredRow_ = -1;
  int rows_ = 1;
  CooltimerQueue overlays_;
};

class UIQuikSlotWnd : public UIFrameWnd, public WindowDrawParts {
 public:
  static constexpr int kWindowId = WindowId::QuickSlot;
  explicit UIQuikSlotWnd(ShortcutData& data) : data_(data) {}

  void OnCreate(int width, int height) override { (void)width, (void)height; }
  void OnProcess() override { Invalidate(); }
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void DrawAfterQuads() override;

  int GetSlotAt(int x, int y) const;
  static int GetSlotX(int slot) { return slot == 0 ? 5 : slot == 1 ? 34 : -1; }
  const CooltimerQueue& Overlays() const { return overlays_; }

 private:
  void Refresh() override;
  void UseSlot(int slot);
  void Report(const std::vector<state::ChangedSlot>& changed);

  ShortcutData& data_;
  LayoutRecord* layout_ = nullptr;
  std::array<ShortcutSlot, kQuickSlotCount> copies_{};
  int hovered_ = -1;
  CooltimerQueue overlays_;
};

}  // namespace ui

void RegisterShortcutWindowClasses(WindowRegistry& registry, ui::ShortcutData* data);
