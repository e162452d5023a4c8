#pragma once
// The player's side of the battleground queue: which battleground the list
// window shows (the current entry), the names the server last named, whether
// the player waits in a queue, and the requests the queue windows send. The
// battlegrounds themselves come from the entry-queue table that the data
// script fills at start-up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/EntryQueue.h"

class CEntryQueueMgr {
 public:
  // Application types of 0x08D7.
  static constexpr uint16_t kApplyIndividual = 1, kApplyParty = 2, kApplyGuild = 4;
  // Answers of 0x08E0.
  static constexpr uint8_t kAccept = 1, kDecline = 2;
  // Names travel in 24-byte fields: at most 23 bytes and the terminator.
  static constexpr size_t kNameField = 24;

  using TableSource = std::function<const CTableMng*()>;

  CEntryQueueMgr() = default;
  virtual ~CEntryQueueMgr() = default;
  CEntryQueueMgr(const CEntryQueueMgr&) = delete;
  CEntryQueueMgr& operator=(const CEntryQueueMgr&) = delete;

  // Where the table of the run is found (it is made later than the manager).
  void SetTableSource(TableSource source) { source_ = std::move(source); }
  const CTableMng* Table() const { return source_ ? source_() : nullptr; }
  // The table's entries in id order (empty without a table).
  std::vector<const ENTRY_QUEUE_INFO*> Entries() const;
  const ENTRY_QUEUE_INFO* Find(int32_t id) const;

  // The current entry: null, or the table's record of that id.
  const ENTRY_QUEUE_INFO* Current() const;
  void SetCurrent(int32_t id) { currentId_ = id; }
  void ClearCurrent() { currentId_.reset(); }
  // Makes the first entry (in id order) whose name equals name exactly the
  // current one; false (nothing changes) when none has it.
  bool SelectByName(std::string_view name);

  bool Queued() const { return queued_; }
  void SetQueued(bool queued) { queued_ = queued; }
  const std::string& NotifiedName() const { return notifiedName_; }
  const std::string& NotifiedSecondName() const { return notifiedSecondName_; }
  void SetNotifiedName(std::string_view name) { notifiedName_ = Bounded(name); }
  void SetNotifiedSecondName(std::string_view name) { notifiedSecondName_ = Bounded(name); }
  // The return to the login screen.
  void ResetForLogin() {
    queued_ = false;
    ClearCurrent();
  }

  // The requests for the current entry; each is empty when there is none.
  // The application of the given type.
  std::vector<uint8_t> ApplyPacket(uint16_t type) const;
  // Leave the queue.
  std::vector<uint8_t> CancelPacket() const;
  // Ask for the queue state.
  std::vector<uint8_t> StateRequestPacket() const;
  // The answer to an entry request (declining also leaves the queue).
  std::vector<uint8_t> EntryAnswerPacket(uint8_t answer);

 private:
  static std::string Bounded(std::string_view name);

  TableSource source_;
  std::optional<int32_t> currentId_;
  std::string notifiedName_;
  std::string notifiedSecondName_;
  bool queued_ = false;
};
