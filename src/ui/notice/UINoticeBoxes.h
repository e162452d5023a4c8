#pragma once
// The remaining small boxes of play and login: the lost-connection box (332)
// that returns to the login screen, the login's notice box (20) over its
// warning picture, the one-line entry of the automatic whisper reply (116)
// and the placeholder list box (9) that only closes itself.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UIEditCtrl;
class UIListBox;
class UITextViewer;
class WindowRegistry;

namespace ui {
// The automatic reply to whispers, kept for the whole run.
class AutoReplyText : public WindowPort {
 public:
  virtual std::string Text() = 0;
  virtual void SetText(const std::string& text) = 0;
};
}  // namespace ui

class UIDisconnectedServerMsgWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::DisconnectedServerMsg;
  static constexpr int kOk = 179;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UITextViewer* View() const { return view_; }

 private:
  UITextViewer* view_ = nullptr;
};

class UINoticeConfirmWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NoticeConfirm;
  static constexpr int kOk = 179, kCancel = 180;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UITextViewer* View() const { return view_; }

 private:
  UITextViewer* view_ = nullptr;
  int32_t okMessage_ = 28;
};

class UIAutoMessageWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::AutoMessage;
  static constexpr int kOk = 179;
  static constexpr uint32_t kMaxBytes = 100;
  static constexpr uint32_t kConfirmColour = 0x64FFFF;
  explicit UIAutoMessageWnd(ui::AutoReplyText& reply) : reply_(reply) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Edit() const { return edit_; }

 private:
  ui::AutoReplyText& reply_;
  UIEditCtrl* edit_ = nullptr;
};

class UIToolTipWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Tooltip;
  static constexpr int kOk = 179, kCancel = 180;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIListBox* List() const { return list_; }

 private:
  UIListBox* list_ = nullptr;
};

void RegisterNoticeBoxes(WindowRegistry& registry, ui::AutoReplyText* reply);
