// The attachments of the mail being written: five item slots matched by
// inventory index (a slot is used while its count is not 0) and the money
// sent with the mail.
#include <algorithm>

#include "state/ClientState.h"
#include "state/StateNotify.h"
#include "state/items/ItemListHelpers.h"

namespace {

bool IsUsed(const ITEM_INSTANCE& slot) { return slot.count != 0; }

ITEM_INSTANCE* FirstFree(state::MailRecord& mail) {
  for (ITEM_INSTANCE& slot : mail.attachments)
    if (!IsUsed(slot)) return &slot;
  return nullptr;
}

}  // namespace

void CClientState::AddMailAttachment(const ITEM_INSTANCE& record) {
  auto& slots = Mail().attachments;
  auto same = std::find_if(slots.begin(), slots.end(),
                           [&](const ITEM_INSTANCE& slot) { return IsUsed(slot) && slot.index == record.index; });
  if (same != slots.end()) {
    same->count = state::items::AddCount(same->count, record.count);
  } else if (ITEM_INSTANCE* free = FirstFree(Mail())) {
    *free = record;
  }
  ports_.Queries().SendToWindow(state::QueryWindow::QydexCompose, state::kWndMsgRebuild);
}

void CClientState::AddMailAttachmentUnmerged(const ITEM_INSTANCE& record) {
  if (ITEM_INSTANCE* free = FirstFree(Mail())) *free = record;
}

void CClientState::ReturnMailAttachments() {
  bool returned = false;
  for (const ITEM_INSTANCE& attached : Mail().attachments) {
    if (!IsUsed(attached)) continue;
    Items().inventory.Add(attached, false);
    returned = true;
  }
  ClearMailAttachments();
  if (returned) ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::ClearMailAttachments() {
  for (ITEM_INSTANCE& record : Mail().attachments) record.count = 0;
  Mail().money = 0;
}

int CClientState::CountMailAttachments() const {
  return static_cast<int>(std::count_if(Mail().attachments.begin(), Mail().attachments.end(), IsUsed));
}

ITEM_INSTANCE CClientState::GetMailAttachment(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= kMailAttachmentCount) return ITEM_INSTANCE();
  return Mail().attachments[static_cast<size_t>(slot)];
}
