// The party booking group: the server's answers to the booking windows'
// requests and the changes of the board.
#include "mode/handlers/booking/BookingHandlers.h"

#include <vector>

#include "mode/handlers/booking/BookingPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = BookingContext;

constexpr uint16_t kRegisterResult = 0x0803, kSearchResult = 0x0805, kCancelResult = 0x0807,
                   kBookingInsert = 0x0809, kBookingUpdate = 0x080A, kBookingDelete = 0x080B;
// The fixed part of 0x0805: id, length and the more flag.
constexpr size_t kSearchHeaderBytes = 5;

// Messages of the answers.
constexpr int kMsgRegisterWaiting = 1941, kMsgRegisterFailed = 1826, kMsgNothingFound = 1827,
              kMsgCancelFailed = 1828, kMsgNothingToCancel = 1829;

void Box(Ctx& c, int message) { c.windows.MessageBox(c.texts.Msg(message)); }

// One 48-byte record from the packet; false when fewer bytes remain.
bool ReadRecord(PacketReader& in, state::PartyBookingRecord& record) {
  if (!in.Has(state::PartyBookingRecord::kBytes)) return false;
  return state::PartyBookingRecord::Read(in.Bytes(state::PartyBookingRecord::kBytes), record);
}

// 0x0803: i16 result at 2.
void OnRegisterResult(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  if (!in.Ok()) return;
  if (result == 0) return c.booking.BookingAccepted();
  Box(c, result == 2 ? kMsgRegisterWaiting : kMsgRegisterFailed);
}

// 0x0805: u16 length at 2, u8 more at 4, records from 5. The records are the
// whole ones the packet holds; bytes short of a record are left.
void OnSearchResult(PacketReader& in, Ctx& c) {
  const bool more = in.U8() != 0;
  if (!in.Ok()) return;
  std::vector<state::PartyBookingRecord> records;
  for (state::PartyBookingRecord record; ReadRecord(in, record);) records.push_back(record);
  c.booking.BookingSearched();
  if (!c.windows.HasWindow(WindowId::SeekPartyList)) return;
  if (in.DeclaredLength() == kSearchHeaderBytes) {
    Box(c, kMsgNothingFound);
    c.booking.BookingFoundNothing();
  } else {
    c.booking.BookingResults(records, more);
  }
  c.booking.RedrawBookingList();
}

// 0x0807: i16 result at 2.
void OnCancelResult(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  if (!in.Ok()) return;
  switch (result) {
    case 0:
    case 1:
      c.windows.DeleteWindow(WindowId::SeekParty);
      break;
    case 2:
      Box(c, kMsgCancelFailed);
      break;
    case 3:
      Box(c, kMsgNothingToCancel);
      c.windows.DeleteWindow(WindowId::SeekParty);
      break;
    default:
      break;
  }
}

// 0x0809: one record at 2.
void OnBookingInsert(PacketReader& in, Ctx& c) {
  state::PartyBookingRecord record;
  if (!ReadRecord(in, record)) return;
  c.booking.BookingAdded(record);
  c.booking.RedrawBookingList();
}

// 0x080A: u32 booking index at 2, six i16 job ids at 6.
void OnBookingUpdate(PacketReader& in, Ctx& c) {
  const uint32_t index = in.U32();
  state::BookingJobs jobs{};
  for (int16_t& job : jobs) job = in.I16();
  if (!in.Ok()) return;
  c.booking.BookingJobsChanged(index, jobs);
  c.booking.RedrawBookingList();
}

// 0x080B: u32 booking index at 2.
void OnBookingDelete(PacketReader& in, Ctx& c) {
  const uint32_t index = in.U32();
  if (!in.Ok()) return;
  c.booking.BookingRemoved(index);
  c.booking.RedrawBookingList();
}

}  // namespace

void RegisterBooking(MapGroupKit& kit) {
  auto& c = kit.store.Make(
      BookingContext{kit.ports.Get<BookingPort>(), kit.ports.Get<WindowsPort>(), kit.ports.Get<TextsPort>()});
  kit.router.Group("booking", c)
      .On<&OnRegisterResult>(kRegisterResult)
      .On<&OnSearchResult>(kSearchResult)
      .On<&OnCancelResult>(kCancelResult)
      .On<&OnBookingInsert>(kBookingInsert)
      .On<&OnBookingUpdate>(kBookingUpdate)
      .On<&OnBookingDelete>(kBookingDelete);
}
