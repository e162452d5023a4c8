#pragma once
// The mail being written: its attachments and the money sent with it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "script/ItemInstance.h"

constexpr size_t kMailAttachmentCount = 5;

namespace state {

struct MailRecord {
  std::array<ITEM_INSTANCE, kMailAttachmentCount> attachments;
  int32_t money = 0;
};

}  // namespace state
