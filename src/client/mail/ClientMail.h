#pragma once
// The in-game mail in the running client: the mail packets fill the client
// state's mailboxes and the attachments of the mail being written, the
// new-mail mark of the menu follows the unread count, and the compose window
// learns its receiver.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/mail/MailPort.h"

class ClientMapHandlers;
class UIQydexComposeWnd;

class ClientMail : public MailPort {
 public:
  explicit ClientMail(ClientMapAccess& access) : a_(access) {}
  void BeginMailList(MailListForm form, int kind, bool listEnd) override;
  void ListMail(int kind, const state::MailListEntry& mail) override;
  bool OpenMail(const MailContents& mail) override;
  void MarkMailDeleted(int kind, int64_t id) override;
  void RemoveReturnedMail(int64_t id) override;
  void ClearMailFlags(int kind, int64_t id, uint8_t flags) override;
  void AttachMailItem(const ITEM_INSTANCE& item, uint16_t weight) override;
  void DetachMailItem(int index, int count, uint16_t weight) override;
  void ClearMailAttachments(bool back) override;
  void SetMailReceiver(std::string_view name) override;
  void ShowMailReceiver(int32_t charId, int job, int level, std::string_view name) override;

 private:
  state::MailBoxes& Boxes();
  // The menu's new-mail mark on while any mail is unread.
  void FollowUnread();
  UIQydexComposeWnd* Compose();
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterMail(ClientMapHandlers& map);
