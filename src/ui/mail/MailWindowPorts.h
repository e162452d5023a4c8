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
  virtual state::MailBoxes* Boxes() { return nullptr; }
  // Seconds of the clock the expiry times count in.
  virtual int64_t Now() { return 0; }
  virtual bool ItemWorkOpen() { return false; }
  // A character of the account, the player, a friend, a guild member or a
  // system sender.
  virtual bool KnownName(std::string_view name) { (void)name; return false; }
  virtual std::string JobName(int job) { (void)job; return {}; }
  virtual std::string CharacterCode(int32_t charId) { (void)charId; return {}; }
};
