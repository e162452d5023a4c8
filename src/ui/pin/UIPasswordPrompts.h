#pragma once
// The two one-line secret prompts: the chat-room password (window 29), asked
// before joining a private room, and the e-mail (or birth date) prompt of the
// character selection, run modally by the window manager. Both mask what is
// typed, hand it on once and empty their edit when they close.
#include <cstdint>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIEditCtrl;
class WindowRegistry;

class UIPasswordWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Password;
  static constexpr int kOk = 179, kMaxLength = 8;

  ~UIPasswordWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Edit() const { return edit_; }
  int32_t RoomId() const { return roomId_; }

 private:
  UIEditCtrl* edit_ = nullptr;
  int32_t roomId_ = 0;
};

class UIEmailAddressWnd : public UIFrameWnd {
 public:
  static constexpr int kOk = 179, kMaxLength = 49;

  ~UIEmailAddressWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Edit() const { return edit_; }

 private:
  UIEditCtrl* edit_ = nullptr;
};

// The class of window 29 and the manager's e-mail prompt.
void RegisterPasswordPrompts(WindowRegistry& registry);
