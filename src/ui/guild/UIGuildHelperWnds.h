#pragma once
// The windows of a player without a guild: the guild helper (212), which
// says so and offers the guild tips (214) and the creation window (213) that
// docks at its right side and follows it; the same creation window made as
// 215 asks the guild master for the guild's name to disband it.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIEditCtrl;
class UITextViewer;
class WindowRegistry;

namespace ui {
class GuildExtraData;
}

class UIGuildHelperWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::GuildHelper;
  static constexpr int kOk = 179, kHelp = 338, kCreate = 443;
  // The creation window's alpha while the helper is dragged.
  static constexpr uint32_t kDragAlpha = 128;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void StoreLayout() override;
  // 6 with OK closes the helper group, with Help toggles the tips, with
  // Create toggles the creation window; 34 takes the layout record.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  // The open creation window moved to the helper's right side.
  void DockCreateWindow();

 private:
  LayoutRecord* layout_ = nullptr;
};

class UICreateGuildWnd : public UIGuildHelperWnd {
 public:
  enum Mode { kFound = 0, kDisband = 1 };
  static constexpr int kCancel = 180;
  static constexpr uint32_t kNameChars = 23;

  explicit UICreateGuildWnd(int mode) : mode_(mode == kDisband ? kDisband : kFound) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // It follows the helper: it cannot be dragged and keeps no place.
  void OnLBtnDown(int, int) override {}
  void OnMouseMove(int, int) override {}
  void OnLBtnUp(int, int) override {}
  void StoreLayout() override {}
  // 6 with OK: the name is checked and goes to the game mode (found: the
  // window stays; disband: it closes); 6 with Cancel closes it.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  int GetMode() const { return mode_; }
  UIEditCtrl* NameEdit() const { return nameEdit_; }

 private:
  int OwnId() const { return mode_ == kDisband ? WindowId::CreateGuild2 : WindowId::CreateGuild; }
  void Submit();

  UIEditCtrl* nameEdit_ = nullptr;
  int mode_;
};

class UIGuildTipWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::GuildTip;
  static constexpr int kClose = 196;

  explicit UIGuildTipWnd(ui::GuildExtraData* data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UITextViewer* Viewer() const { return viewer_; }

 private:
  ui::GuildExtraData* data_;
  UITextViewer* viewer_ = nullptr;
};

void RegisterGuildHelperWindows(WindowRegistry& registry, ui::GuildExtraData* data);
