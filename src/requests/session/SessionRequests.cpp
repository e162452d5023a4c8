/*
 * Builds the packets of a play session and the bare answers to two runs of received ids. The
 * session builders are written out one by one, while the rows for the bare answers are generated
 * at compile time and joined into one table. RequestBareAnswerTo turns a received id into an index
 * in that table, so the lookup and BareAnswerRequestList share the same rows.
 */
#include "requests/session/SessionRequests.h"

#include <array>
#include <utility>

namespace requests {

Packet RequestRestart(uint8_t kind) { return PacketBuilder(0x00B2).U8(kind).Fixed(); }

Packet RequestQuit() { return PacketBuilder(0x018A).U16(0).Fixed(); }

Packet RequestRiseHere() { return PacketBuilder(0x0292).Fixed(); }

Packet RequestUserCount() { return PacketBuilder(0x00C1).Fixed(); }

Packet RequestBillingInfo() { return PacketBuilder(0x01C0).Fixed(); }

Packet RequestMapLogin(uint32_t accountId, uint32_t charId, uint32_t loginKey, uint32_t clientTime, uint8_t sex) {
  // The constant 0 holds its place in the layout: without it clientTime and sex would move four
  // bytes forward.
  return PacketBuilder(0x0436)
      .U32(accountId)
      .U32(charId)
      .U32(loginKey)
      .U32(0)  // not filled by the client
      .U32(clientTime)
      .U8(sex)
      .Fixed();
}

Packet RequestMapLoaded() { return PacketBuilder(0x007D).Fixed(); }

Packet RequestTimeSync(uint32_t tick) { return PacketBuilder(0x0360).U32(tick).Fixed(); }

Packet RequestKeepAlive() { return PacketBuilder(0x0B1C).Fixed(); }

Packet RequestMapPropertiesTaken() { return PacketBuilder(0x0447).Fixed(); }

Packet RequestEchoAnswer(uint32_t value) { return PacketBuilder(0x0A2A).U32(value).Fixed(); }

std::span<const RequestEntry> SessionRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMapLogin>(0x0436, "RequestMapLogin"),
      Entry<&RequestMapLoaded>(0x007D, "RequestMapLoaded"),
      Entry<&RequestTimeSync>(0x0360, "RequestTimeSync"),
      Entry<&RequestKeepAlive>(0x0B1C, "RequestKeepAlive"),
      Entry<&RequestMapPropertiesTaken>(0x0447, "RequestMapPropertiesTaken"),
      Entry<&RequestEchoAnswer>(0x0A2A, "RequestEchoAnswer"),
      Entry<&RequestRestart>(0x00B2, "RequestRestart"),
      Entry<&RequestQuit>(0x018A, "RequestQuit"),
      Entry<&RequestRiseHere>(0x0292, "RequestRiseHere"),
      Entry<&RequestUserCount>(0x00C1, "RequestUserCount"),
      Entry<&RequestBillingInfo>(0x01C0, "RequestBillingInfo"),
  };
  return kList;
}

namespace {

// The two runs of answered ids: the first received id of each and how many.
constexpr uint16_t kFirstRunStart = 0x085A, kSecondRunStart = 0x0917, kRunLength = 0x2A, kAnswerStep = 0x2A;

// Expands the index pack into one row per I, each with its own instantiation of RequestBareAnswer.
// With Start 0x085A, I = 0 gives the answer id 0x0884 and I = 0x29 gives 0x08AD.
template <uint16_t Start, size_t... I>
constexpr std::array<RequestEntry, sizeof...(I)> AnswerEntries(std::index_sequence<I...>) {
  return {Entry<&RequestBareAnswer<static_cast<uint16_t>(Start + kAnswerStep + I)>>(
      static_cast<uint16_t>(Start + kAnswerStep + I), "RequestBareAnswer")...};
}

constexpr auto kFirstRun = AnswerEntries<kFirstRunStart>(std::make_index_sequence<kRunLength>());
constexpr auto kSecondRun = AnswerEntries<kSecondRunStart>(std::make_index_sequence<kRunLength>());

// Puts the second run straight after the first, so row 0x2A answers 0x0917. RequestBareAnswerTo
// computes its index from this order.
constexpr std::array<RequestEntry, 2 * kRunLength> Joined() {
  std::array<RequestEntry, 2 * kRunLength> all{};
  for (size_t i = 0; i < kRunLength; ++i) {
    all[i] = kFirstRun[i];
    all[kRunLength + i] = kSecondRun[i];
  }
  return all;
}

constexpr auto kBareAnswers = Joined();

}  // namespace

// The id is a template argument, so a value known only at run time reaches its builder through the
// table row. Received 0x0918 misses the first run, is 1 into the second, and takes row 0x2A + 1,
// whose id is 0x0942.
Packet RequestBareAnswerTo(uint16_t receivedId) {
  for (uint16_t start : {kFirstRunStart, kSecondRunStart})
    if (receivedId >= start && receivedId < start + kRunLength)
      return kBareAnswers[(start == kFirstRunStart ? 0 : kRunLength) + (receivedId - start)].sample();
  return {};
}

std::span<const RequestEntry> BareAnswerRequestList() { return kBareAnswers; }

}  // namespace requests
