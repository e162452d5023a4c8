// The map server's receive path as the client runs it: the bytes the socket
// left in the connection's receive queue, taken in one batch through the
// replay's link (ReplayLink, whose tap keeps and records the packets it must
// see) and the connection's link (ConnectionLink, whose one loop walks the
// queue, frames each packet where it lies, tests the tap's flag for its id
// and calls a routed id's handler from the dispatcher's direct table; the
// other ids go to the dispatcher), the handler reading the packet through its
// bounded PacketReader.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/replay/ClientReplay.h"
#include "mode/game/GameModePorts.h"
#include "mode/handlers/MapHandlerGroups.h"
#include "mode/handlers/common/MapGroupKit.h"
#include "mode/router/ConnectionLink.h"
#include "mode/router/MapDispatcher.h"
#include "mode/router/MapPacketRoutes.h"
#include "mode/router/PortSet.h"
#include "network/Connection.h"
#include "network/PacketLengthTable.h"
#include "network/PacketReader.h"
#include "platform/input/EventPump.h"
#include "BenchFloor.h"
#include "fakes/mode/game/GameModePortsFakes.h"

namespace {

const PacketLengthTable& BenchLengths() {
  static const PacketLengthTable table = PacketLengthTable::BuiltIn();
  return table;
}

struct Stream {
  std::vector<uint8_t> bytes;
  size_t packets = 0;
};

uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// The ids of the stream: each one the dispatcher routes to a handler.
constexpr uint16_t kFixedIds[] = {0x0087, 0x0088, 0x00B0, 0x0080, 0x01C7, 0x0086, 0x08C8, 0x02E1};
constexpr uint16_t kVariableIds[] = {0x008D, 0x008E, 0x00B4, 0x0AFF, 0x09DB};

// About 256 KB of typical map-server traffic (a stream and each side's copy
// of it fit in one core's cache beside each other): short fixed packets (moves, stats,
// acks, actions) mixed with variable ones (chat lines, lists) of 4 to 600 bytes.
const Stream& MixedStream() {
  static const Stream stream = [] {
    Stream s;
    const PacketLengthTable& table = BenchLengths();
    const auto& fixedIds = kFixedIds;
    const auto& variableIds = kVariableIds;
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) & 0x7FFF;
    };
    while (s.bytes.size() < (1u << 18)) {
      if (next() % 3 != 0) {
        uint16_t id = fixedIds[next() % (sizeof fixedIds / sizeof fixedIds[0])];
        int length = table.SendLength(id);
        Put16(s.bytes, id);
        for (int i = 2; i < length; ++i) s.bytes.push_back(static_cast<uint8_t>(next()));
      } else {
        uint16_t id = variableIds[next() % (sizeof variableIds / sizeof variableIds[0])];
        int base = table.SendLength(id);
        uint16_t length = static_cast<uint16_t>(base + next() % 600);
        Put16(s.bytes, id);
        Put16(s.bytes, length);
        for (int i = 4; i < length; ++i) s.bytes.push_back(static_cast<uint8_t>(next()));
      }
      ++s.packets;
    }
    return s;
  }();
  return stream;
}

// The fields the handlers read, a sum for each of the four handlers: the
// client's path and each of the floor's loops read the same field of the
// same packets, so their sums must match.
struct FloorSums {
  uint64_t field[4] = {};
  bool operator==(const FloorSums&) const = default;
};

// The stream's packets in other orders, the first in the stream's own: the
// benchmark takes them in turn, so that the order in which the handlers are
// called is not one the processor has seen before (a stream taken again and
// again in the same order, the processor learns the order of its calls,
// which traffic from a server never lets it do).
std::vector<Stream> StreamOrders(const Stream& s, size_t count) {
  std::vector<std::pair<size_t, size_t>> packets;  // start, length
  const PacketLengthTable& lengths = BenchLengths();
  for (size_t at = 0; at < s.bytes.size();) {
    const int32_t code = lengths.LengthCode(Load16(&s.bytes[at]));
    const size_t length = code > 0 ? static_cast<size_t>(code) : Load16(&s.bytes[at + 2]);
    packets.push_back({at, length});
    at += length;
  }
  std::vector<Stream> orders(1, s);
  uint32_t seed = 4242;
  for (size_t k = 1; k < count; ++k) {
    for (size_t i = packets.size(); i > 1; --i) {
      seed = seed * 1103515245u + 12345u;
      std::swap(packets[i - 1], packets[(seed >> 8) % i]);
    }
    Stream order;
    order.packets = packets.size();
    for (const auto& [start, length] : packets)
      order.bytes.insert(order.bytes.end(), s.bytes.begin() + std::ptrdiff_t(start),
                         s.bytes.begin() + std::ptrdiff_t(start + length));
    orders.push_back(std::move(order));
  }
  return orders;
}

// The handlers of the stream's ids, registered on the dispatcher's router as
// a feature's group registers its own: each reads one field of its packet
// through its bounded reader (an actor id, a list's first word, a text's
// length, the id), as the floor's four functions read theirs.
void OnFields(PacketReader& in, FloorSums& r) { r.field[0] += in.U32(); }
void OnList(PacketReader& in, FloorSums& r) { r.field[1] += in.U32(); }
void OnText(PacketReader& in, FloorSums& r) { r.field[2] += in.DeclaredLength(); }
void OnBare(PacketReader& in, FloorSums& r) { r.field[3] += in.Id(); }

FloorSums* g_read = nullptr;  // the one benchmark's sums, set before the dispatcher is made

void RegisterStream(MapGroupKit& kit) {
  auto group = kit.router.Group("stream", *g_read);
  group.On<&OnFields>({0x0087, 0x0088, 0x00B0, 0x0080, 0x0086, 0x08C8, 0x02E1});
  group.On<&OnBare>({0x01C7});
  group.On<&OnList>({0x008D, 0x00B4, 0x0AFF, 0x09DB});
  group.On<&OnText>({0x008E});
}
constexpr MapHandlerGroup kStreamGroups[] = {{&RegisterStream}};

class NoLog : public MapLog {
 public:
  void Line(std::string_view) override { ++lines; }
  int lines = 0;
};

// The client's map handlers hand each packet on to their dispatcher, and
// the link their dispatcher's direct table.
class Forward : public FakeMapPacketHandlers {
 public:
  explicit Forward(MapPacketDispatcher& to) : to_(to) {}
  bool Handle(const uint8_t* packet, size_t length) override { return to_.Handle(packet, length); }
  PacketRouter* DirectRoutes() override { return &to_.Router(); }

 private:
  MapPacketDispatcher& to_;
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}


uint32_t Load32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// The floor's four handlers, one for each of the stream's handlers, each
// reading the same field of its packet where it lies into its own sum.
__attribute__((noinline)) void FloorFields(const uint8_t* p, FloorSums& s) { s.field[0] += Load32(p + 2); }
__attribute__((noinline)) void FloorList(const uint8_t* p, FloorSums& s) { s.field[1] += Load32(p + 4); }
__attribute__((noinline)) void FloorText(const uint8_t* p, FloorSums& s) { s.field[2] += Load16(p + 2); }
__attribute__((noinline)) void FloorBare(const uint8_t* p, FloorSums& s) { s.field[3] += Load16(p); }
using FloorCall = void (*)(const uint8_t*, FloorSums&);

// The floor: the plainest receiver that hands each packet to its id's
// handler. It frames the packets in place, one after another, by the length
// table's entry of the id (else the length field) and makes one call a
// packet through a table by id. It checks nothing: its bytes are whole
// packets it trusts, with room after the last (a 2-byte packet's length
// field is read and not used), so it does less than any receiver that must
// frame a stream it does not trust. Which function is called follows the
// stream's ids, so most calls are not foreseen; the client's path makes the
// same calls, so those cost both sides alike. The length is picked by a
// branch the compiler is told is not foreseen, and the empty statement
// keeps its two ways apart: so written the loop took the least time of the
// forms tried (see the goal). It asks for the bytes 1 KB ahead, as the
// client's walk does (without, the path took 0.97 to 0.99 times it for the
// whole stream).
__attribute__((noinline, aligned(64))) size_t FloorDispatch(const uint8_t* p, const uint8_t* end,
                                                            const int32_t* codes, const FloorCall* calls,
                                                            FloorSums& sums) {
  size_t packets = 0;
  while (p < end) {
    __builtin_prefetch(p + 1024);
    const uint16_t id = Load16(p);
    const int32_t code = codes[id];
    size_t length;
    if (__builtin_expect_with_probability(code > 0, 1, 0.5)) {
      length = static_cast<size_t>(code);
      asm volatile("" ::: "memory");
    } else {
      length = Load16(p + 2);
    }
    calls[id](p, sums);
    p += length;
    ++packets;
  }
  return packets;
}

// The floor's first check, written another way: the framing and the calls
// in two loops, up to 32 packets framed ahead (their starts and their
// handlers in a small array), then called one by one; its framing never
// waits behind a call.
__attribute__((noinline, aligned(64))) size_t SplitDispatch(const uint8_t* p, const uint8_t* end,
                                                            const PacketLengthTable& lengths,
                                                            const FloorCall* calls, FloorSums& sums) {
  struct Framed {
    const uint8_t* start;
    FloorCall call;
  };
  Framed framed[32];
  size_t packets = 0;
  while (p < end) {
    size_t n = 0;
    for (; n < 32 && p < end; ++n) {
      __builtin_prefetch(p + 1024);
      const uint16_t id = Load16(p);
      framed[n] = {p, calls[id]};
      const int32_t code = lengths.LengthCode(id);
      p += code > 0 ? static_cast<size_t>(code) : Load16(p + 2);
    }
    for (size_t i = 0; i < n; ++i) framed[i].call(framed[i].start, sums);
    packets += n;
  }
  return packets;
}

// The second check: no table of calls, a switch on the id to the same four
// functions, and the position kept as an offset.
__attribute__((noinline, aligned(64))) size_t SwitchDispatch(std::span<const uint8_t> bytes,
                                                             const PacketLengthTable& lengths, FloorSums& sums) {
  size_t at = 0, packets = 0;
  while (at < bytes.size()) {
    const uint8_t* p = bytes.data() + at;
    const uint16_t id = Load16(p);
    switch (id) {
      case 0x0087: case 0x0088: case 0x00B0: case 0x0080: case 0x0086: case 0x08C8: case 0x02E1:
        FloorFields(p, sums);
        break;
      case 0x01C7:
        FloorBare(p, sums);
        break;
      case 0x008D: case 0x00B4: case 0x0AFF: case 0x09DB:
        FloorList(p, sums);
        break;
      case 0x008E:
        FloorText(p, sums);
        break;
      default:
        return packets;
    }
    const int32_t code = lengths.LengthCode(id);
    at += code > 0 ? static_cast<size_t>(code) : Load16(p + 2);
    ++packets;
  }
  return packets;
}

// The batches a player's client mostly takes: the stream's first packets cut
// into batches of `size` packets, each batch's bytes by where it starts.
struct Batches {
  struct Piece {
    size_t start, length;
  };
  std::vector<Piece> pieces;  // in the order they are taken
  size_t packets = 0;
};
Batches CutIntoBatches(const Stream& s, size_t size, size_t packets) {
  Batches b;
  const PacketLengthTable& lengths = BenchLengths();
  size_t at = 0, start = 0, inBatch = 0;
  while (at < s.bytes.size() && b.packets < packets) {
    const int32_t code = lengths.LengthCode(Load16(&s.bytes[at]));
    at += code > 0 ? static_cast<size_t>(code) : Load16(&s.bytes[at + 2]);
    ++b.packets;
    if (++inBatch == size) {
      b.pieces.push_back({start, at - start});
      start = at;
      inBatch = 0;
    }
  }
  b.packets -= inBatch;  // whole batches only
  return b;
}

// The same batches in other orders, the first as cut, for the same reason
// as the stream's orders.
std::vector<Batches> BatchOrders(const Batches& cut, size_t count) {
  std::vector<Batches> orders(count, cut);
  uint32_t seed = 99;
  for (size_t k = 1; k < count; ++k)
    for (size_t i = orders[k].pieces.size(); i > 1; --i) {
      seed = seed * 1103515245u + 12345u;
      std::swap(orders[k].pieces[i - 1], orders[k].pieces[(seed >> 8) % i]);
    }
  return orders;
}

// One round of the batches on each side, each loop in a function of its own
// that starts on a cache line: where such a loop lies in the code decides
// how the processor foresees its branches. Each batch's bytes are put in
// first (the path's receive queue by InjectReceived, the others' buffer by
// a memcpy), standing for the socket's receive.
__attribute__((noinline, aligned(64))) size_t PathBatches(const Batches& b, const uint8_t* bytes,
                                                          CTovConnection& connection, MapServerLink& link,
                                                          MapPacketHandlers& handlers, std::vector<uint8_t>& packet) {
  size_t taken = 0;
  for (const Batches::Piece& piece : b.pieces) {
    connection.InjectReceived(piece.length, bytes + piece.start);
    taken += DispatchQueuedPackets(link, handlers, packet);
  }
  return taken;
}
__attribute__((noinline, aligned(64))) size_t FloorBatches(const Batches& b, const uint8_t* bytes, uint8_t* received,
                                                           const int32_t* codes, const FloorCall* calls,
                                                           FloorSums& sums) {
  size_t taken = 0;
  for (const Batches::Piece& piece : b.pieces) {
    const size_t length = piece.length;
    std::memcpy(received, bytes + piece.start, length);
    taken += FloorDispatch(received, received + length, codes, calls, sums);
  }
  return taken;
}
__attribute__((noinline, aligned(64))) size_t SplitBatches(const Batches& b, const uint8_t* bytes, uint8_t* received,
                                                           const PacketLengthTable& lengths, const FloorCall* calls,
                                                           FloorSums& sums) {
  size_t taken = 0;
  for (const Batches::Piece& piece : b.pieces) {
    const size_t length = piece.length;
    std::memcpy(received, bytes + piece.start, length);
    taken += SplitDispatch(received, received + length, lengths, calls, sums);
  }
  return taken;
}
__attribute__((noinline, aligned(64))) size_t SwitchBatches(const Batches& b, const uint8_t* bytes,
                                                            uint8_t* received, const PacketLengthTable& lengths,
                                                            FloorSums& sums) {
  size_t taken = 0;
  for (const Batches::Piece& piece : b.pieces) {
    const size_t length = piece.length;
    std::memcpy(received, bytes + piece.start, length);
    taken += SwitchDispatch({received, length}, lengths, sums);
  }
  return taken;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The sides of the goal, timed in turns (the first of each round rotates).
enum Side { kPath, kFloor, kSplit, kSwitch, kSides };
// The orders the stream and the batches are taken in, in turn.
constexpr size_t kOrders = 16;
// 'orders' orders of the stream and of the batches, taken in turn; the
// floor is checked when 'checkFloor'.
void MeasureReceivePath(benchmark::State& state, size_t orders, bool checkFloor);

// The goal: the receive path within 1.1 times the floor for the whole
// stream, and within 1.3 times it for batches of 1 and of 4 packets, as they
// come in one frame after another. The path is the client's: the replay's
// link (whose tap keeps and records the packets it must see) over the
// connection's link (one loop over the receive queue: each packet framed
// where it lies, the tap's flag tested, a routed id's handler called from
// the dispatcher's direct table), the handler reading the packet through
// its bounded PacketReader. The floor frames the same bytes and makes one
// call a packet through a table by id to four functions that read the
// field the client's handlers read; it checks nothing. Every side takes the
// same bytes in the same order, put in first by a copy that is not timed
// for the whole stream and is timed for the batches (the path's
// InjectReceived into its receive queue, the others' memcpy into their
// buffer), standing for the socket's receive. The sides take turns, the
// first of each round rotating; each side's figure is the median of its
// rounds, in the thread's CPU time (the machine is shared).
// The rounds take the stream and the batches in 16 orders in turn (the
// same packets, the same batches, in orders drawn once), as a server's
// traffic comes in an order the processor has not seen. Taken in one order
// every round (ReceivePathOneOrder, an aside), the processor learns the
// order of the calls, and how well it learns it made each figure move from
// process to process and from build to build: the floor's whole stream 3.5
// to 4.5 ns a packet against 6.5 in 16 orders, its batch of one 6.0
// against 12.2; the path's whole stream 4.6 in some processes and 6.6 to
// 7.5 in others, and a change to the walk's end (not its loop) moved the
// one from the other; with a 64 KB stream (some 550 packets) no process
// took the slow form. In 16 orders the figures keep within 2 to 3% from
// process to process.
// The floor is the faster of two loops of its definition written apart
// (FloorDispatch, and SplitDispatch, which frames up to 32 packets before
// it calls their handlers), in each case (floor_is_split says which; in one
// order, FloorDispatch's batches of four took 6.4 to 6.9 ns a packet in
// about one process in five, where the split loop's took 6.0 to 6.3). The
// floor is checked in the same process: the client's path does all it
// does and more, so the benchmark fails with "floor not a floor" when the
// path is under 0.97 times it (the medians move by 2 to 3% between
// processes); every side's handlers read the same field of the same
// packets into a sum of their own, and the sums must match.
// FloorDispatch's form is the fastest of those tried: with the same code
// picking the length in one expression it took 5.8 ns a packet, with the
// call first 6.5, written as it is 4.3 (in one order).
// switch_ratio is an aside, not a check: SwitchDispatch calls the four
// functions by a switch on the id, without a table or an indirect call. In
// one order it took 0.70 to 0.90 times the floor, in 16 orders 1.1 to 1.5
// (its switch's jumps are foreseen no better than the floor's calls, and
// cost more when they are not). It is the floor of a receiver whose ids are
// compiled in; a router whose handlers are registered at start-up makes an
// indirect call a packet, as the floor does.
// Where the time goes (gcc RelWithDebInfo, one pinned core; measured by
// taking layers away in one process, and counted under callgrind): in 16
// orders most calls are foreseen wrong on either side, and each side's
// figure is what it does between them. The whole stream costs the floor
// 6.4 to 6.6 ns a packet and the path 6.9 to 7.1 (pinned; 7.0 to 7.3 free):
// the path's checks of each packet (the bytes left, the length, the tap's
// flag, the table's entry, the reader's bound, the termination flag, a stop
// asked for meanwhile). A batch of one packet costs the floor 12.3 to 12.7
// ns and the path 15.0 to 15.3: the two links' calls and set-up (the
// replay's playing test, its call of the connection's link, the handlers'
// router, the tap's table), the queue's bookkeeping and the packet's checks
// (before a packet alone was taken without the walk's loop, 15.6 to 16.1;
// a batch then took the path some 230 instructions, 37 of them conditional
// branches and 4.6 indirect calls, against the floor's 102, 11 and 2.6). A
// batch of four costs the floor 8.4 to 8.7 ns a packet and the path 10.0
// to 10.2.
// The queue's positions lie between the socket's bytes and the first
// packet's call, where the floor has a buffer at one address: a queue read
// to its end starts over at its buffer's start, so the next receive and
// walk find positions set to constants (in one order: 11 ns for a batch of
// one, 14 when the read position was set from the write position, more
// when it was moved on by the bytes framed).
void MeasureReceivePath(benchmark::State& state, size_t orderCount, bool checkFloor) {
  const Stream& s = MixedStream();
  for (uint16_t id : kFixedIds)
    if (ClassifyMapPacket(id) != MapRoute::Routed) state.SkipWithError("an id of the stream is not routed");
  for (uint16_t id : kVariableIds)
    if (ClassifyMapPacket(id) != MapRoute::Routed) state.SkipWithError("an id of the stream is not routed");
  const PacketLengthTable& lengths = BenchLengths();
  CTovConnection connection(lengths);
  ConnectionLink link(connection, platform::TerminationFlag());
  ClientReplay replay;
  ReplayLink replayLink(link, replay);
  FloorSums sums[kSides];
  g_read = &sums[kPath];
  NoLog log;
  PortSet ports;  // the stream's group reaches no feature port
  MapPacketDispatcher dispatcher(MapHandlerContext{replayLink, log, ports}, kStreamGroups);
  Forward handlers(dispatcher);
  std::vector<uint8_t> packet;
  // The floor's table: each of the stream's ids to the function standing for its handler.
  std::vector<FloorCall> calls(65536, nullptr);
  for (uint16_t id : {0x0087, 0x0088, 0x00B0, 0x0080, 0x0086, 0x08C8, 0x02E1}) calls[id] = &FloorFields;
  calls[0x01C7] = &FloorBare;
  for (uint16_t id : {0x008D, 0x00B4, 0x0AFF, 0x09DB}) calls[id] = &FloorList;
  calls[0x008E] = &FloorText;
  // Each side's own copy of the bytes, written just before it is timed, so
  // that each finds them as warm as the path finds its receive queue.
  std::vector<uint8_t> received(s.bytes.size() + 64);
  size_t taken[kSides] = {};
  std::vector<double> stream[kSides];
  std::vector<double> memcpyTimes;
  int round = 0;
  const std::vector<Stream> orders = StreamOrders(s, orderCount);
  for (auto _ : state) {
    const Stream& order = orders[static_cast<size_t>(round) % orders.size()];
    for (int k = 0; k < kSides; ++k) {
      const int side = (round + k) % kSides;
      double t0, t1;
      if (side == kPath) {
        connection.ResetQueues();
        connection.InjectReceived(order.bytes.size(), order.bytes.data());
        t0 = ThreadSeconds();
        taken[side] += DispatchQueuedPackets(replayLink, handlers, packet);
        t1 = ThreadSeconds();
        state.SetIterationTime(t1 - t0);
      } else {
        const double c0 = ThreadSeconds();
        std::memcpy(received.data(), order.bytes.data(), order.bytes.size());
        benchmark::ClobberMemory();
        t0 = ThreadSeconds();
        if (side == kFloor) memcpyTimes.push_back(t0 - c0);
        const uint8_t* begin = received.data();
        const uint8_t* end = begin + s.bytes.size();
        taken[side] += side == kFloor   ? FloorDispatch(begin, end, lengths.LengthCodes(), calls.data(), sums[side])
                       : side == kSplit ? SplitDispatch(begin, end, lengths, calls.data(), sums[side])
                                        : SwitchDispatch({begin, s.bytes.size()}, lengths, sums[side]);
        t1 = ThreadSeconds();
      }
      stream[side].push_back(t1 - t0);
    }
    ++round;
  }
  const size_t expected = s.packets * static_cast<size_t>(state.iterations());
  for (size_t t : taken)
    if (t != expected) state.SkipWithError("packets lost");
  // Batches of 1 and of 4 packets, every side's, taken in turns.
  const size_t sizes[] = {1, 4};
  double batchTime[2][kSides] = {};
  size_t batchPackets[2] = {}, batchExpected = 0;
  size_t batchTaken[kSides] = {};
  for (int b = 0; b < 2; ++b) {
    const std::vector<Batches> orders = BatchOrders(CutIntoBatches(s, sizes[b], 2048), orderCount);
    std::vector<double> times[kSides];
    const int rounds = 200;
    for (int r = 0; r < rounds; ++r) {
      const Batches& cut = orders[static_cast<size_t>(r) % orders.size()];
      for (int k = 0; k < kSides; ++k) {
        const int side = (r + k) % kSides;
        const double t0 = ThreadSeconds();
        batchTaken[side] +=
            side == kPath ? PathBatches(cut, s.bytes.data(), connection, replayLink, handlers, packet)
            : side == kFloor
                ? FloorBatches(cut, s.bytes.data(), received.data(), lengths.LengthCodes(), calls.data(), sums[side])
            : side == kSplit ? SplitBatches(cut, s.bytes.data(), received.data(), lengths, calls.data(), sums[side])
                             : SwitchBatches(cut, s.bytes.data(), received.data(), lengths, sums[side]);
        times[side].push_back(ThreadSeconds() - t0);
      }
    }
    for (int side = 0; side < kSides; ++side) batchTime[b][side] = Median(times[side]);
    batchPackets[b] = orders[0].packets;
    batchExpected += orders[0].packets * rounds;
  }
  g_read = nullptr;
  benchmark::DoNotOptimize(sums);
  for (size_t t : batchTaken)
    if (t != batchExpected) state.SkipWithError("packets of the batches lost");
  if (!(sums[kFloor] == sums[kSplit]) || !(sums[kFloor] == sums[kSwitch]))
    state.SkipWithError("the floor's loops read different fields");
  if (!(sums[kPath] == sums[kFloor])) state.SkipWithError("the client's handlers read other fields than the floor's");
  if (log.lines != 0) state.SkipWithError("the dispatcher logged a packet of the stream");

  double perPacket[3][kSides];  // whole stream, batches of 1, of 4: ns a packet
  for (int side = 0; side < kSides; ++side) {
    perPacket[0][side] = Median(stream[side]) * 1e9 / static_cast<double>(s.packets);
    for (int b = 0; b < 2; ++b)
      perPacket[b + 1][side] = batchTime[b][side] * 1e9 / static_cast<double>(batchPackets[b]);
  }
  const char* const cases[] = {"", "_batch1", "_batch4"};
  std::string error;
  for (int c = 0; c < 3; ++c) {
    const std::string suffix = cases[c];
    // The floor is the faster of the two loops of its definition, each
    // written apart from the other.
    const bool split = perPacket[c][kSplit] < perPacket[c][kFloor];
    const double floor = std::min(perPacket[c][kFloor], perPacket[c][kSplit]);
    state.counters["ratio" + suffix] = perPacket[c][kPath] / floor;
    state.counters["ns_per_packet" + suffix] = perPacket[c][kPath];
    state.counters["floor_ns_per_packet" + suffix] = floor;
    state.counters["floor_is_split" + suffix] = split ? 1 : 0;
    state.counters["split_ratio" + suffix] = perPacket[c][kSplit] / perPacket[c][kFloor];
    state.counters["switch_ratio" + suffix] = perPacket[c][kSwitch] / floor;
    // The client's path does all the floor does and more: under the floor
    // by more than the medians' spread (within 2% between processes) it
    // says the floor is not one. The error says every side's ns a packet.
    const std::string figures = std::string(" (") + (c == 0 ? "whole stream" : cases[c] + 1) +
                                ", ns a packet: path " + std::to_string(perPacket[c][kPath]) + ", floor loop " +
                                std::to_string(perPacket[c][kFloor]) + ", split loop " +
                                std::to_string(perPacket[c][kSplit]) + ")";
    if (checkFloor && perPacket[c][kPath] < testsupport::kFloorMargin * floor && error.empty())
      error = "floor not a floor: the client's path beat it" + figures;
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
  state.counters["memcpy_ratio"] = Median(stream[kPath]) / Median(memcpyTimes);
  state.counters["bytes_per_packet"] = static_cast<double>(s.bytes.size()) / static_cast<double>(s.packets);
  state.SetItemsProcessed(static_cast<int64_t>(taken[kPath]));
  state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size() * state.iterations()));
}
void GoalReceivePath(benchmark::State& state) { MeasureReceivePath(state, kOrders, true); }
BENCHMARK(GoalReceivePath)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

// An aside, not a goal: the same measure with the stream and the batches in
// one order every round, so that the processor learns the order of the
// calls (see the goal). No floor is checked: how well the order is learnt
// differs from process to process, and from build to build with where the
// loops lie.
void ReceivePathOneOrder(benchmark::State& state) { MeasureReceivePath(state, 1, false); }
BENCHMARK(ReceivePathOneOrder)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);


}  // namespace
