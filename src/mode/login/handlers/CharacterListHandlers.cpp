#include "mode/login/handlers/CharacterListHandlers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "mode/login/handlers/LoginHandlerKit.h"
#include "requests/characters/CharacterRequests.h"
#include "mode/router/PacketRouter.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "state/ClientState.h"

using namespace loginhandlers;

namespace {

// The most 0x09A1 answers one 0x09A0 gets (see there).
constexpr uint32_t kMaxPageRequests = 100;

void KeepCount(CharacterListContext& c, int count) {
  c.characters.count = count;
  c.state.Login().charSlotRecordCount = count;
}

// The whole list in one packet: the play-time record, then the records from 27 on.
void OnList(PacketReader& in, CharacterListContext& c) {
  const std::span<const uint8_t> packet = PacketBytes(in);
  if (packet.size() < 27) return;
  CharacterList& list = c.characters;
  list.StorePlayTime(packet.subspan(4, 20));
  const size_t body = packet.size() - 27;
  const size_t count = std::min(body / kCharRecordSize, kMaxCharacters);
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(list.records[i].data(), packet.data() + 27 + i * kCharRecordSize, kCharRecordSize);
    charrec::FixMapName(list.records[i]);
  }
  if (body % kCharRecordSize != 0)
    Box(c.windows,
        FillNumbers("CHARACTER_INFO2 size error!! character num : %d  CHARACTER_INFO2 size : %d",
                    {static_cast<long long>(count), 175}),
        0);
  KeepCount(c, static_cast<int>(count));
}

// The start of a paged list: the slot counts and the play-time record.
void OnPageStart(PacketReader& in, CharacterListContext& c) {
  const std::span<const uint8_t> packet = PacketBytes(in);
  if (packet.size() < 29) return;
  CharacterList& list = c.characters;
  list.slots.normal = packet[4];
  list.slots.premium = packet[5];
  list.slots.billing = packet[6];
  list.slots.usable = packet[8];
  list.slots.creatable = packet[7];
  for (CharRecord& r : list.records) r.fill(0);
  list.pagedReceived = list.pagedCompanion = 0;
  list.StorePlayTime(packet.subspan(9, 20));
}

// One page; a page of 3 records means more follow.
void OnPage(PacketReader& in, CharacterListContext& c) {
  const std::span<const uint8_t> packet = PacketBytes(in);
  if (packet.size() < 4) return;
  CharacterList& list = c.characters;
  const size_t body = packet.size() - 4;
  if (body % kCharRecordSize != 0) {
    Box(c.windows, FillNumbers("CHARACTER_INFO2 size error!! CHARACTER_INFO2 size : %d", {175}), 0);
    return;
  }
  const size_t count = body / kCharRecordSize;
  if (list.pagedReceived + count > kMaxCharacters) {
    Box(c.windows,
        FillNumbers("CHARACTER_INFO2 Cnt Over %d / %d",
                    {static_cast<long long>(list.pagedReceived + count), static_cast<long long>(kMaxCharacters)}),
        0);
    return;
  }
  const uint32_t now = UnixNow();
  for (size_t i = 0; i < count; ++i) {
    CharRecord& r = list.records[static_cast<size_t>(list.pagedReceived) + i];
    std::memcpy(r.data(), packet.data() + 4 + i * kCharRecordSize, kCharRecordSize);
    if (r[charrec::kSex] == 99) r[charrec::kSex] = static_cast<uint8_t>(c.state.GetSex());
    const uint32_t deletion = charrec::U32(r, charrec::kDeleteTime);
    if (deletion != 0) charrec::PutU32(r, charrec::kDeleteTime, deletion + now);
    const int16_t job = charrec::I16(r, charrec::kJob);
    if (job >= 4001 && job <= 4007 && charrec::I16(r, charrec::kBodyColor) < 1)
      charrec::PutI16(r, charrec::kBodyColor, 1);
  }
  list.pagedReceived += static_cast<int>(count);
  if (count == 3) return;
  KeepCount(c, list.pagedReceived);
  list.pagedReceived = list.pagedCompanion = 0;
  list.waitFlag = false;
  for (int i = 0; i < list.count; ++i) charrec::FixMapName(list.records[static_cast<size_t>(i)]);
  c.steps.RequestState(7);
}

// The server asks for this many 0x09A1. The count is 32 bits wide and
// nothing bounds it: answered in full, a hostile count would have the client
// send up to four thousand million packets in one go (stepping the packet keys
// each time and piling them in the send queue). The character list has at most
// 68 records, 3 to a page, so an honest count stays far below the cap.
void OnPageRequests(PacketReader& in, CharacterListContext& c) {
  const uint32_t asked = in.U32();
  if (!in.Ok()) return;
  const uint32_t count = std::min(asked, kMaxPageRequests);
  if (count < asked)
    std::fprintf(stderr, "character server: 0x09A0 asks for %u answers; only %u are sent\n",
                 static_cast<unsigned>(asked), static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) Send(c.connection, requests::RequestCharacterListPage());
}

// A list that replaces the one kept: records from 4 on (state 7), or after a
// play-time record, the last records of the packet (state 19).
void ReplaceList(PacketReader& in, CharacterListContext& c, bool withTime) {
  const std::span<const uint8_t> packet = PacketBytes(in);
  const size_t length = packet.size();
  if (length < (withTime ? 24u : 4u)) return;
  CharacterList& list = c.characters;
  const size_t body = length - (withTime ? 24 : 4);
  const size_t count = std::min(body / kCharRecordSize, kMaxCharacters);
  const size_t from = withTime ? length - count * kCharRecordSize : 4;
  if (withTime) list.StorePlayTime(packet.subspan(4, 20));
  for (size_t i = 0; i < count; ++i)
    std::memcpy(list.records[i].data(), packet.data() + from + i * kCharRecordSize, kCharRecordSize);
  KeepCount(c, static_cast<int>(count));
  c.steps.RequestState(withTime ? 19 : 7);
}

void OnReplacedList(PacketReader& in, CharacterListContext& c) { ReplaceList(in, c, false); }
void OnReplacedListWithTime(PacketReader& in, CharacterListContext& c) { ReplaceList(in, c, true); }

}  // namespace

void CharacterListHandlers::Register(PacketRouter& router) {
  router.Group("character list", context_)
      .On<&OnList>(0x006B)
      .On<&OnPageStart>(0x082D)
      .On<&OnPage>(0x0B72)
      .On<&OnPageRequests>(0x09A0)
      .On<&OnReplacedList>(0x0448)
      .On<&OnReplacedListWithTime>(0x028B);
}
