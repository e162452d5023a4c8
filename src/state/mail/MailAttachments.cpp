// The attachments of the mail being written: five item slots matched by
// inventory index (a slot is used while its count is not 0) and the money
// sent with the mail.
#include "state/ClientState.h"
#include "state/StateNotify.h"
#include "state/items/ItemListHelpers.h"
#include "state/queries/QueryServices.h"

using namespace state::items;

void CClientState::AddMailAttachment(const ITEM_INSTANCE& record) {
  // A matching index is tried before a free slot, so one stack stays in one slot. With no match
  // and no free slot the record is not stored.
  if (ITEM_INSTANCE* same = UsedSlotWithIndex(Mail().attachments, record.index)) {
    same->count = AddCount(same->count, record.count);
  } else if (ITEM_INSTANCE* free = FirstFreeSlot(Mail().attachments)) {
    *free = record;
  }
  ports_.Queries().SendToWindow(state::QueryWindow::QydexCompose, WindowMsg::Rebuild);
}

// Takes a free slot even if the index is already attached, and sends no window message.
void CClientState::AddMailAttachmentUnmerged(const ITEM_INSTANCE& record) {
  if (ITEM_INSTANCE* free = FirstFreeSlot(Mail().attachments)) *free = record;
}

void CClientState::ReturnMailAttachments() {
  bool returned = false;
  for (const ITEM_INSTANCE& attached : Mail().attachments) {
    if (!IsUsedSlot(attached) || Mail().openedMailItems) continue;
    Items().inventory.Add(attached, false);
    returned = true;
  }
  // Must follow the loop, which still reads the counts and openedMailItems that this resets.
  ClearMailAttachments();
  if (returned) ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::ClearMailAttachments() {
  // A count of 0 is enough to free a slot; its other fields keep their old values.
  for (ITEM_INSTANCE& record : Mail().attachments) record.count = 0;
  Mail().money = 0;
  Mail().openedMailItems = false;
}

int CClientState::CountMailAttachments() const { return UsedSlotCount(Mail().attachments); }

ITEM_INSTANCE CClientState::GetMailAttachment(int slot) const {
  // A slot outside 0 to 4 gives a default item.
  if (slot < 0 || static_cast<size_t>(slot) >= kMailAttachmentCount) return ITEM_INSTANCE();
  return Mail().attachments[static_cast<size_t>(slot)];
}
