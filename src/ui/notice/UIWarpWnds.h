#pragma once
// The warp list (308), the destinations the server names (a random place,
// "cancel", or maps shown by their display names), and the translucent menu
// (291): rows of text over a dark see-through rectangle, the row under the
// pointer highlighted, a click on an enabled row reporting its command.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIListBox;
class WindowRegistry;

class UIShowWarpWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ShowWarp;
  static constexpr int kClose = 196;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  const UIListBox* List() const { return list_; }

 private:
  UIListBox* list_ = nullptr;
};

class UITransMenuWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::TransMenu;
  struct Entry {
    std::string text;  // at most 23 bytes
    int32_t command = 0;
    bool enabled = true;
  };

  void OnCreate(int width, int height) override;
  void Move(int x, int y) override;
  void Resize(int width, int height) override;
  bool GetFillRect(WindowFillRect* out) override;
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void AddEntry(const std::string& text, int32_t command, bool enabled);
  void ClearEntries() { entries_.clear(); }
  void SetEntryEnabled(int32_t command, bool enabled);
  // The row under a window y; -1 above the first or below the last.
  int RowAt(int y) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  WindowFillRect fill_;
  const int fontSize_ = 12;
  const int margin_ = 5;
  int hovered_ = -1;
};

void RegisterWarpWindows(WindowRegistry& registry);
