#pragma once
// The chat-room make window (27) and the change window (30) of the room the
// player hosts: a title, the number of persons (a drop-down list), public or
// private, and a password for a private room. OK checks the settings and
// hands them to the game mode (make or change); a refusal shows a message
// box and keeps the window.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/chatroom/ChatRoomFormPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/info/InfoWindowPorts.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UIRadioBtn;
class UIEditCtrl;
class UIStaticText;
class WindowRegistry;

namespace ui::chatroom {
// The message that refuses the settings (0 when they may be sent): an empty
// title 13, a forbidden word 14, a title not in English on service type 1
// 190, a private room's password of 3 bytes or fewer 15 (empty) or 16.
int RefusalOf(const std::string& title, const std::string& password, bool isPrivate, bool forbiddenWord,
              int serviceType);
}  // namespace ui::chatroom

class UIChatRoomMakeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ChatRoomMake;
  static constexpr int kOk = 179, kCancel = 180, kClose = 196, kRadio = 210, kPersonsList = 223, kKindList = 224;
  static constexpr size_t kTitleChars = 36, kPasswordChars = 8;
  explicit UIChatRoomMakeWnd(ui::ChatRoomFormData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int32_t PersonLimit() const { return personLimit_; }
  bool IsPrivate() const { return private_ != 0; }
  UIEditCtrl* TitleEdit() const { return title_; }
  UIEditCtrl* PasswordEdit() const { return password_; }
  const std::string& PersonsLabel() const;
  UIRadioBtn* Radio(int index) const { return radio_[index == 1 ? 1 : 0]; }

 protected:
  // The window's own id and the mode message OK sends.
  virtual int OwnId() const { return kWindowId; }
  virtual int OkMessage() const;
  void Select(int index);
  void PressOk();
  void OpenList(int which);
  void Close();

  ui::ChatRoomFormData& data_;
  std::string caption_;
  UIEditCtrl* title_ = nullptr;
  UIEditCtrl* password_ = nullptr;
  UIRadioBtn* radio_[2] = {};
  UIStaticText* persons_ = nullptr;
  UIStaticText* kind_ = nullptr;
  UIBitmapButton* close_ = nullptr;
  int openList_ = 0;
  int32_t personLimit_ = 20, private_ = 0;
  std::vector<std::string> personLabels_, kindLabels_;
  // The kind list names the one kind of room; the room record has no kind.
  std::vector<int32_t> personValues_;
};

class UIChatRoomChangeWnd : public UIChatRoomMakeWnd {
 public:
  static constexpr int kWindowId = WindowId::ChatRoomChange;
  using UIChatRoomMakeWnd::UIChatRoomMakeWnd;
  void OnCreate(int width, int height) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  int OwnId() const override { return kWindowId; }
  int OkMessage() const override;
};

void RegisterChatRoomFormWindows(WindowRegistry& registry, ui::ChatRoomFormData* data);
