#pragma once
// The neutral answers of the ports of ui/mail/MailWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/mail/MailWindowPorts.h"

class FakeMailWindowData : public MailWindowData {
 public:
  state::MailBoxes* Boxes() override { return nullptr; }
  int64_t Now() override { return 0; }
  bool ItemWorkOpen() override { return false; }
  bool KnownName(std::string_view name) override { (void)name; return false; }
  std::string JobName(int job) override { (void)job; return {}; }
  std::string CharacterCode(int32_t charId) override { (void)charId; return {}; }
  ITEM_INSTANCE MailAttachment(int slot) override { (void)slot; return {}; }
};
