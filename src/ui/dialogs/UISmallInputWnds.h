#pragma once
// Three small windows that each take one answer and pass it to the game mode:
// the text of a skill use (84), a count (made by its opener) and the answer to
// a guild's alliance request (72).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/trade/UIAcceptBox.h"

class UIEditCtrl;
class UIStaticText;
class WindowRegistry;

class UITalkboxTrapInputWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::TalkboxTrapInput;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Field() const { return field_; }

 private:
  int32_t values_[4] = {};
  UIEditCtrl* field_ = nullptr;
};

class UICntWnd : public UIFrameWnd {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Field() const { return field_; }

 private:
  int32_t modeMessage_ = 0;
  UIEditCtrl* field_ = nullptr;
  UIStaticText* prompt_ = nullptr;
};

// Reads a decimal number as atoi does: optional blanks and sign, then digits
// up to the first other character; 0 when there are none (bounded, no overflow).
int32_t ReadLeadingNumber(const std::string& text);

// Opens a count window near the screen centre for a mode message and prompt.
UICntWnd* OpenCountWindow(UIWindowMgr& manager, int modeMessage, int promptMessage);
// The same at (x, y) with a prompt text: sent 80 (the mode message), 29 (the
// prompt) and 81 (1).
UICntWnd* OpenCountWindowAt(UIWindowMgr& manager, int modeMessage, const std::string& prompt, int x, int y);

// The alliance request: a request box (the message-box picture, the question
// in the shared text view, OK and Cancel) whose answer goes to the game mode
// with the requesting guild's identifier. It keeps no replay record and
// leaves every other message to the frame window.
class UIAllyGuildAcceptWnd : public UIAcceptBox {
 public:
  static constexpr int kWindowId = WindowId::AllyGuildAccept;
  UIAllyGuildAcceptWnd() : UIAcceptBox(kWindowId) {}
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  WindowMsg RequestMsg() const override { return WindowMsg::AllianceRequest; }
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;

 private:
  int32_t requesterId_ = 0;
};

void RegisterSmallInputWindows(WindowRegistry& registry);
