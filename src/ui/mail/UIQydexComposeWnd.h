#pragma once
// The window in which the player writes a mail (window 264): a receiver the
// server must confirm, a title, a body of up to 1000 characters that may
// carry item links, and a send button that hands the mail to the game mode.
// The server opens it (the answer to a write or reply request). While it is
// open it is the window manager's mail window for item links: the links'
// buttons lie over the body, and the body's item-tag control, made with the
// first link, builds the text that is sent.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/UIItemTag.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/mail/MailWindowPorts.h"

class UIBasicButton;
class UIEditCtrl;
class UIEditCtrl_Custom;
class UIEditCtrl3;

class UIQydexComposeWnd : public UIFrameWnd, public ItemTagHost {
 public:
  static constexpr int kWindowId = 264;
  static constexpr int kCheckNameId = 208, kSendId = 340, kBodyId = 486;
  static constexpr size_t kBodyMax = 1000, kNameMax = 24;

  static constexpr uint32_t kItemLinkColour = 0xD630A9;

  explicit UIQydexComposeWnd(MailWindowData& data) : data_(data) {}
  ~UIQydexComposeWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The receiver the server named when it opened the window.
  void SetRecipient(const std::string& name);
  // The server confirmed the receiver: its level, job and code are shown and
  // the name is fixed.
  void ShowRecipient(int32_t charId, int job, int level, const std::string& name);
  // An item link put at the end of the body; false when the body holds
  // three links already or the bracketed name no longer fits.
  bool AddItemLink(const ITEM_INSTANCE& item);

  UIEditCtrl_Custom* Recipient() const { return recipient_; }
  // The receiver's name once the server has confirmed it (hidden until then).
  UIEditCtrl_Custom* ConfirmedRecipient() const { return confirmedEdit_; }
  UIEditCtrl_Custom* Title() const { return title_; }
  UIEditCtrl3* Body() const { return body_; }
  // The body as sent: each linked item's label replaced by its link code.
  std::string SendText();
  // The body's item-tag control (null while the body holds no link).
  const UIItemTagOnMail* ItemTags() const { return itemTags_.get(); }

  // ItemTagHost
  UIWindow& HostWindow() override { return *this; }
  ItemTagEditorView TagEditor() override;

 private:
  void CheckName();
  void Send();
  // Hands the body to the item-tag control and rebuilds its send text; the
  // control goes when no tag is left.
  void SyncItemTags();

  MailWindowData& data_;
  UIEditCtrl_Custom* recipient_ = nullptr;
  UIEditCtrl_Custom* confirmedEdit_ = nullptr;
  UIEditCtrl_Custom* title_ = nullptr;
  UIEditCtrl3* body_ = nullptr;
  UIBasicButton* check_ = nullptr;
  int32_t receiverId_ = 0;
  std::string confirmed_, level_, job_, code_;
  std::unique_ptr<UIItemTagOnMail> itemTags_;
};
