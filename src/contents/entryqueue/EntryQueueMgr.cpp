/*
 * Keeps the player's chosen battleground as an id and builds the queue requests from the table
 * record behind it. Current looks the record up afresh on each call, so a table that is missing or
 * lacks the id simply gives null. The packet methods then return an empty vector instead of a
 * request.
 */
#include "contents/entryqueue/EntryQueueMgr.h"

#include <cstring>

#include "requests/entryqueue/EntryQueueRequests.h"

namespace {

// The record's name: its text up to the first NUL of the field.
std::string_view NameOf(const ENTRY_QUEUE_INFO& entry) {
  // strnlen stops at the field's end, so a name that fills it without a NUL is still read within
  // bounds. The view points into the record and must not outlive it.
  return std::string_view(entry.text1, strnlen(entry.text1, sizeof entry.text1));
}

}  // namespace

std::string CEntryQueueMgr::Bounded(std::string_view name) {
  const size_t end = name.find('\0');
  if (end != std::string_view::npos) name = name.substr(0, end);
  // The cut counts bytes: a 30-byte name keeps its first 23.
  return std::string(name.substr(0, kNameField - 1));
}

std::vector<const ENTRY_QUEUE_INFO*> CEntryQueueMgr::Entries() const {
  std::vector<const ENTRY_QUEUE_INFO*> out;
  if (const CTableMng* table = Table())
    for (const auto& [id, record] : table->Records())
      if (record) out.push_back(record.get());
  return out;
}

const ENTRY_QUEUE_INFO* CEntryQueueMgr::Find(int32_t id) const {
  const CTableMng* table = Table();
  return table ? table->GetEntry(id) : nullptr;
}

// An optional marks "nothing chosen", so id 0 remains usable.
const ENTRY_QUEUE_INFO* CEntryQueueMgr::Current() const { return currentId_ ? Find(*currentId_) : nullptr; }

bool CEntryQueueMgr::SelectByName(std::string_view name) {
  for (const ENTRY_QUEUE_INFO* entry : Entries()) {
    if (NameOf(*entry) != name) continue;
    currentId_ = entry->id;
    return true;
  }
  return false;
}

std::vector<uint8_t> CEntryQueueMgr::ApplyPacket(uint16_t type) const {
  const ENTRY_QUEUE_INFO* entry = Current();
  return entry ? requests::RequestEntryQueueApply(type, NameOf(*entry)) : std::vector<uint8_t>();
}

std::vector<uint8_t> CEntryQueueMgr::CancelPacket() const {
  const ENTRY_QUEUE_INFO* entry = Current();
  return entry ? requests::RequestEntryQueueCancel(NameOf(*entry)) : std::vector<uint8_t>();
}

std::vector<uint8_t> CEntryQueueMgr::StateRequestPacket() const {
  const ENTRY_QUEUE_INFO* entry = Current();
  return entry ? requests::RequestEntryQueueState(NameOf(*entry)) : std::vector<uint8_t>();
}

std::vector<uint8_t> CEntryQueueMgr::EntryAnswerPacket(uint8_t answer) {
  const ENTRY_QUEUE_INFO* entry = Current();
  if (!entry) return {};
  // Without a current entry this is not reached, and the queued state stays as it was. Accepting
  // leaves it unchanged too.
  if (answer == kDecline) queued_ = false;
  return requests::RequestEntryQueueAnswer(answer, NameOf(*entry), notifiedSecondName_);
}
