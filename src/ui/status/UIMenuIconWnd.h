#pragma once
// The menu icon bar (id 307): twenty icons that open and close the game's
// main windows (or send a request), each with a "new" badge, and a menu
// button that folds the bar; the folded bar shows one badge when any icon
// has one. The edition look is a 374 x 286 panel at the screen's bottom-right
// corner (folded to a 70 x 62 button), the classic look a 220-wide drawer
// below the basic information window (197 high open, 15 folded).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/status/StatusWindowPorts.h"

class UIBitmapButton;
class UIStaticBitmap;
class UIMenuIconWnd;

// What one icon does when clicked.
enum class MenuAction { Toggle, Party, Guild, Navigation, Bank, Replay, Mail, Shop, Attendance };

struct MenuIconRow {
  int controlId;
  int nameMessage;
  int windowId;  // the toggled window and the key of the hover text
  const char* stem;
  MenuAction action;
  int toggled;  // the window a Toggle opens (the quest icon's differs from its hover key)
};

// The twenty icons in grid order.
const std::vector<MenuIconRow>& MenuIconRows();

class UIMenuIcon : public UIWindow {
 public:
  UIMenuIcon(UIMenuIconWnd& bar, const MenuIconRow& row, bool doram);
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override { OnLBtnDown(x, y); }
  void OnLBtnUp(int x, int y) override;
  void OnMouseLeave() override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  // Runs the icon's action (the replay playback filter first).
  void OnClick();

  const MenuIconRow& Row() const { return row_; }
  const std::string& Art(int look) const { return art_[look & 7]; }
  std::string Name() const;
  bool isNew = false;

 private:
  UIMenuIconWnd& bar_;
  const MenuIconRow& row_;
  std::string art_[8];
};

class UIMenuIconWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MenuIcon;
  static constexpr int kMenuButton = 505, kToggle = 197, kFold = 212, kBadge = 281, kCart = 242, kChatRoom = 209;
  static constexpr int kOpenWidth = 374, kOpenHeight = 286;

  explicit UIMenuIconWnd(ui::StatusWindowData& data) : data_(data) { width_ = kOpenWidth, height_ = kOpenHeight; }

  bool IsClickThrough() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override { (void)x, (void)y; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  bool EditionLook() const;
  bool Open() { return data_.MenuBarOpen(); }
  bool BadgeShown() const;
  const std::vector<UIMenuIcon*>& Icons() const { return icons_; }
  UIMenuIcon* Icon(int controlId) const;
  ui::StatusWindowData& Data() { return data_; }

  // Toggles a window: closes it when open, otherwise opens it.
  void ToggleWindow(int id);

 private:
  void UpdateNewBadge();
  void Layout();

  ui::StatusWindowData& data_;
  std::vector<UIMenuIcon*> icons_;
  UIBitmapButton* menuButton_ = nullptr;
  UIStaticBitmap* badge_ = nullptr;
};
