/*
 * Applies the character server's answers about making and deleting characters to the shared
 * character list. A made character's record passes through the run state's pending record into the
 * list, and a deletion takes its slot from that same pending record. Failures pick a message by
 * code, and most paths end by requesting state 7.
 */
#include "mode/login/handlers/CharacterSlotHandlers.h"

#include <cstring>

#include "mode/login/handlers/LoginHandlerKit.h"
#include "mode/router/PacketRouter.h"
#include "network/PacketReader.h"
#include "state/ClientState.h"

using namespace loginhandlers;

namespace {

// The list and the client state each hold the number of records, so both are written here
// together. Changing one alone would let them disagree.
void KeepCount(CharacterSlotContext& c, int count) {
  c.characters.count = count;
  c.state.Login().charSlotRecordCount = count;
}

void OnMakeRefused(PacketReader& in, CharacterSlotContext& c) {
  const uint8_t code = in.U8();
  // Pairs of refusal code and message number: code 3 shows 1355, for example. A code not in the
  // table keeps message 11.
  static const std::pair<int, int> kCodes[] = {{0, 10}, {1, 298}, {2, 1272}, {3, 1355}, {11, 1363}, {12, 2018}};
  int message = 11;
  for (auto [known, number] : kCodes)
    if (known == code) message = number;
  Box(c.windows, Msg(c.windows, message), 0);
  c.steps.RequestState(7);
}

// The made character's record: kept as the pending one and added to the list.
void OnMade(PacketReader& in, CharacterSlotContext& c) {
  const std::span<const uint8_t> packet = PacketBytes(in);
  // The record follows the 2-byte packet id. A packet too short for it changes nothing and
  // requests no state.
  if (packet.size() < 2 + kCharRecordSize) return;
  CharacterList& list = c.characters;
  std::memcpy(c.run.pending.data(), packet.data() + 2, kCharRecordSize);
  // With a full list the new record stays in the pending one only, and state 7 is still requested.
  if (list.count < static_cast<int>(kMaxCharacters)) {
    CharRecord& record = list.records[static_cast<size_t>(list.count)];
    record = c.run.pending;
    // Only the list's copy gets the map name fix, as the pending record keeps the bytes received.
    charrec::FixMapName(record);
    KeepCount(c, list.count + 1);
  }
  c.steps.RequestState(7);
}

// The selected slot's character is gone: the others keep their order.
void OnDeleted(PacketReader&, CharacterSlotContext& c) {
  CharacterList& list = c.characters;
  // The packet itself is not read, so the pending record must still be that of the character whose
  // deletion was asked for.
  const uint8_t slot = c.run.pending[charrec::kSlot];
  int kept = 0;
  // Survivors move down in place. With slots 0, 1, 2 and slot 1 deleted, the third record moves to
  // index 1, kept ends at 2 and index 2 is zeroed below.
  for (int i = 0; i < list.count; ++i)
    if (list.records[static_cast<size_t>(i)][charrec::kSlot] != slot)
      list.records[static_cast<size_t>(kept++)] = list.records[static_cast<size_t>(i)];
  // The count goes down only when a record was removed.
  for (int i = kept; i < list.count; ++i) list.records[static_cast<size_t>(i)].fill(0);
  KeepCount(c, kept);
  c.steps.RequestState(7);
}

void OnDeleteRefused(PacketReader& in, CharacterSlotContext& c) {
  const uint8_t code = in.U8();
  // Code 0 depends on the language setting: 303 for language type 0, otherwise 301. Codes other
  // than 0, 1 and 2 show message 12.
  const int message =
      code == 0 ? (c.settings.languageType == 0 ? 303 : 301) : code == 1 ? 1356 : code == 2 ? 1928 : 12;
  Box(c.windows, Msg(c.windows, message), 0);
  c.steps.RequestState(7);
}

// Finds records by the id at offset 0. An id not in the list changes nothing, and a time of 0
// clears a reservation.
void SetDeleteTime(CharacterList& list, uint32_t id, uint32_t time) {
  for (int i = 0; i < list.count; ++i)
    if (charrec::U32(list.records[static_cast<size_t>(i)], 0) == id)
      charrec::PutU32(list.records[static_cast<size_t>(i)], charrec::kDeleteTime, time);
}

void OnDeletionReserved(PacketReader& in, CharacterSlotContext& c) {
  const uint32_t id = in.U32();
  const uint32_t result = in.U32();
  const uint32_t seconds = in.U32();
  if (result == 1) {
    // The packet carries a delay in seconds, while the record keeps a point in time: at 1000 with
    // a delay of 60 it stores 1060.
    SetDeleteTime(c.characters, id, UnixNow() + seconds);
    c.steps.RequestState(7);
  } else if (result != 2) {
    // Indexed by result. A zero entry or a result past the end falls back to 1816, and result 2
    // never gets here, so it passes silently.
    static const int kMessages[] = {1816, 0, 0, 1817, 1818, 1819, 2981, 3092};
    Box(c.windows, Msg(c.windows, result < 8 && kMessages[result] ? kMessages[result] : 1816), 0);
  }
}

void OnDeletionAnswer(PacketReader& in, CharacterSlotContext& c) {
  // The id is read only to move on to the result.
  in.U32();
  const uint32_t result = in.U32();
  if (result == 1) {
    // Success only raises the flag and leaves the list as it is, so the state request below is
    // held back.
    c.characters.waitFlag = true;
  } else {
    static const int kMessages[] = {1816, 0, 1820, 1817, 1821, 1822, 2369, 301, 3044};
    Box(c.windows, Msg(c.windows, result < 9 && kMessages[result] ? kMessages[result] : 1816), 0);
  }
  // The flag is tested rather than the result, so a failure also stays in the current state when
  // the flag was already up.
  if (!c.characters.waitFlag) c.steps.RequestState(7);
}

void OnDeletionCancelled(PacketReader& in, CharacterSlotContext& c) {
  const uint32_t id = in.U32();
  const uint32_t result = in.U32();
  if (result == 1) {
    SetDeleteTime(c.characters, id, 0);
    c.steps.RequestState(7);
  } else {
    Box(c.windows, Msg(c.windows, result == 2 ? 1817 : 1816), 0);
  }
}

void OnResultNotice(PacketReader& in, CharacterSlotContext& c) {
  if (in.U16() == 1) Box(c.windows, Msg(c.windows, 2017), 0);
}

}  // namespace

void CharacterSlotHandlers::Register(PacketRouter& router) {
  router.Group("character slots", context_)
      .On<&OnMakeRefused>(0x006E)
      .On<&OnMade>(0x0B6F)
      .On<&OnDeleted>(0x006F)
      .On<&OnDeleteRefused>(0x0070)
      .On<&OnDeletionReserved>(0x0828)
      .On<&OnDeletionAnswer>(0x082A)
      .On<&OnDeletionCancelled>(0x082C)
      .On<&OnResultNotice>(0x08D5, 0x0B70);
}
