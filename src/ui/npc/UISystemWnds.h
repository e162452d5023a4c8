#pragma once
// The small system windows: the one pop-up menu of the client (18), the quit
// choice (48), the restart choice after death (19), the panel of buttons that
// open the main windows (182) and the balloon of label and value pairs.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"
#include "ui/overlay/UIBalloons.h"

class UIBitmapButton;
class WindowRegistry;

namespace ui {
class NpcTalkServices;
}

// The pop-up menu: text items and separators kept as typed entries (a text
// item takes a row of 14 pixels, a separator half a row); the chosen item's
// number (separators not counted) goes to the window that opened it, or to
// the game mode.
class UIMenuWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Menu;
  static constexpr int kRowHeight = 14;
  static constexpr int kModeOwner = 10007;
  struct Entry {
    bool separator = false;
    std::string text;
  };

  void Move(int x, int y) override;
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override { OnMouseMove(x, y); }
  void OnLBtnDown(int x, int y) override { (void)x; (void)y; }
  void OnLBtnUp(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  const std::vector<Entry>& Entries() const { return entries_; }
  // The entry under a point (-1 outside the menu) and the item number it
  // chooses (-1 for a separator or no entry).
  int EntryAt(int x, int y) const;
  int ItemNumberOf(int entry) const;
  int HalfRows() const;

 private:
  int TopHalfRow(int entry) const;
  std::vector<Entry> entries_;
  int hover_ = -1;
  int32_t owner_ = kModeOwner;
  int32_t ownerKey_ = 0;
};

// The quit choice: character select, exit, cancel.
class UIQuitWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::QuitMenu;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// The restart choice: the save point, character select, exit, cancel.
class UIRestartWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Restart;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// The translucent panel of sixteen buttons that open the main windows.
// The panel's own surface never goes on the screen: the manager's drawing
// lays each shown button's look there, modulated by the panel colour.
class UIButtonsOfBasicWnd : public UIFrameWnd, public WindowDrawParts {
 public:
  static constexpr int kWindowId = WindowId::ButtonsOfBasic;
  static constexpr int kBattleFieldCommand = 371;
  explicit UIButtonsOfBasicWnd(ui::NpcTalkServices& services) : services_(services) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void LayoutButtons();
  const std::vector<UIBitmapButton*>& Buttons() const { return buttons_; }
  UIBitmapButton* ButtonOf(int command) const;
  bool DrawComposite() override;
  uint32_t panelColour = 0x90FFFFFF;  // white at alpha 0x90

 private:
  bool TakenDuringPlayback(int command);
  void Command(int command);
  void Toggle(int id);
  ui::NpcTalkServices& services_;
  std::vector<UIBitmapButton*> buttons_;  // in the order of the art table
};

// A balloon of label and value pairs (labels at x 6, values at x 50).
class UICharInfoBalloonText : public UITransBalloonText {
 public:
  void OnDraw() override;
  // The whole line list is replaced; the owner sizes the balloon.
  void SetLines(const std::vector<std::string>& lines) {
    lines_ = lines;
    Invalidate();
  }
};

void RegisterSystemWindows(WindowRegistry& registry, ui::NpcTalkServices* services);
