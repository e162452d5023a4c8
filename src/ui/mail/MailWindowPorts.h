#pragma once
// What the mail windows read of the client: the mailboxes, the clock, the
// names the player knows, job names and character codes, and whether an item-work
// window (item box, upgrade box, enchanting, item reform) blocks taking
// attachments, and the five attachment slots that hold the items of the
// mail being read.
#include <cstdint>
#include <string>
#include <string_view>

#include "script/ItemInstance.h"
#include "state/mail/MailBoxes.h"
#include "ui/core/WindowContext.h"

class MailWindowData : public ui::WindowPort {
 public:
  virtual state::MailBoxes* Boxes() = 0;
  // Seconds of the clock the expiry times count in.
  virtual int64_t Now() = 0;
  virtual bool ItemWorkOpen() = 0;
  // A character of the account, the player, a friend, a guild member or a
  // system sender.
  virtual bool KnownName(std::string_view name) = 0;
  virtual std::string JobName(int job) = 0;
  virtual std::string CharacterCode(int32_t charId) = 0;
  // Attachment slot 0-4 (a count of 0: empty).
  virtual ITEM_INSTANCE MailAttachment(int slot) = 0;
};
