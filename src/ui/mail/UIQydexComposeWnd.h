#pragma once
// The window in which the player writes a mail (window 264): a receiver the
// server must confirm, a title, a body of up to 1000 characters that may
// carry item links, and a send button that hands the mail to the game mode.
// The server opens it (the answer to a write or reply request).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/mail/MailWindowPorts.h"

class UIBasicButton;
class UIEditCtrl;
class UIEditCtrl3;

class UIQydexComposeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 264;
  static constexpr int kCheckNameId = 208, kSendId = 340, kBodyId = 486;
  static constexpr size_t kBodyMax = 1000, kNameMax = 24;

  explicit UIQydexComposeWnd(MailWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The receiver the server named when it opened the window.
  void SetRecipient(const std::string& name);
  // The server confirmed the receiver: its level, job and code are shown and
  // the name is fixed.
  void ShowRecipient(int32_t charId, int job, int level, const std::string& name);
  // An item link put at the end of the body; false when its name no longer fits.
  bool AddItemLink(const ITEM_INSTANCE& item);

  UIEditCtrl* Recipient() const { return recipient_; }
  UIEditCtrl* Title() const { return title_; }
  UIEditCtrl3* Body() const { return body_; }
  const std::string& ConfirmedName() const { return confirmed_; }
  // The body as sent: each linked item's label replaced by its link code.
  std::string SendText();

 private:
  void CheckName();
  void Send();

  MailWindowData& data_;
  UIEditCtrl* recipient_ = nullptr;
  UIEditCtrl* title_ = nullptr;
  UIEditCtrl3* body_ = nullptr;
  UIBasicButton* check_ = nullptr;
  int32_t receiverId_ = 0;
  std::string confirmed_, level_, job_, code_;
  // The linked items: their label in the body and their link code.
  std::vector<std::pair<std::string, std::string>> links_;
};
