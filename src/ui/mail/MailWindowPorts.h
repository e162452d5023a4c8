#pragma once
// What the mail windows read of the client: the mailboxes, the clock, the
// names the player knows, job names and character codes, and whether an item-work
// window (item box, upgrade box, enchanting, item reform) blocks taking
// attachments.
#include <cstdint>
#include <string>
#include <string_view>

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
};
