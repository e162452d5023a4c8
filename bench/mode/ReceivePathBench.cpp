// The map server's receive path as the client runs it: the bytes the socket
// left in the connection's receive queue, taken in one batch through the
// replay's link (ReplayLink, whose tap keeps and records the packets it must
// see) and the connection's link (ConnectionLink, whose one loop walks the
// queue, frames each packet where it lies, tests the tap's flag for its id
// and calls a routed id's handler from the dispatcher's direct table; the
// other ids go to the dispatcher), the handler reading the packet through its
// bounded PacketReader.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstring>
#include <span>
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

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// The ids of the stream: each one the dispatcher routes to a handler.
constexpr uint16_t kFixedIds[] = {0x0087, 0x0088, 0x00B0, 0x0080, 0x01C7, 0x0086, 0x08C8, 0x02E1};
constexpr uint16_t kVariableIds[] = {0x008D, 0x008E, 0x00B4, 0x0AFF, 0x09DB};

// About 1 MB of typical map-server traffic: short fixed packets (moves, stats,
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
    while (s.bytes.size() < (1u << 20)) {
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

// The handlers of the stream's ids, registered on the dispatcher's router as
// a feature's group registers its own: each reads its packet's fields where
// they lie (an actor id and a value, or a text or list in place), as the
// client's handlers read theirs.
struct ReadPackets {
  uint64_t sum = 0;
  size_t handled = 0;
};

void OnFields(PacketReader& in, ReadPackets& r) {
  const uint32_t actor = in.U32();
  r.sum += in.Id() + actor + in.U8();
  ++r.handled;
}
void OnList(PacketReader& in, ReadPackets& r) {
  const uint32_t actor = in.U32();
  const std::span<const uint8_t> rest = in.Rest();
  r.sum += in.Id() + actor + rest.size() + (rest.empty() ? 0 : rest.back());
  ++r.handled;
}
void OnText(PacketReader& in, ReadPackets& r) {
  const std::span<const uint8_t> text = in.Rest();
  r.sum += in.Id() + text.size() + (text.empty() ? 0 : text.front());
  ++r.handled;
}
void OnBare(PacketReader& in, ReadPackets& r) {
  r.sum += in.Id();
  ++r.handled;
}

ReadPackets* g_read = nullptr;  // the one benchmark's record, set before the dispatcher is made

void RegisterStream(MapGroupKit& kit) {
  auto group = kit.router.Group("stream", *g_read);
  group.On<&OnFields>({0x0087, 0x0088, 0x00B0, 0x0080, 0x0086, 0x08C8, 0x02E1});
  group.On<&OnBare>({0x01C7});
  group.On<&OnList>({0x008D, 0x00B4, 0x0AFF, 0x09DB});
  group.On<&OnText>({0x008E});
}
constexpr MapHandlerGroup kStreamGroups[] = {{&RegisterStream}};

// The replay link, also with the dispatch every link had before it read
// packets in place: one packet at a time, each copied out by ReceivePacket.
class CopyingReplayLink : public ReplayLink {
 public:
  using ReplayLink::ReplayLink;
  size_t DispatchCopies(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) {
    return DispatchEach(handlers, buffer, PacketTap{});
  }
};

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

// The references' walk: frames the packets one after another where they lie
// (the length from the id's length code, or else the length field) and hands
// each to `each` (its start, id and length), which stops the walk by giving
// false; gives the number handed on. Inline, so that each reference is
// compiled as one loop written out.
template <class Each>
__attribute__((always_inline)) inline size_t WalkPackets(std::span<const uint8_t> bytes, bool prefetch, Each&& each) {
  const PacketLengthTable& lengths = BenchLengths();
  size_t at = 0, packets = 0;
  while (bytes.size() - at >= 2) {
    const uint8_t* p = bytes.data() + at;
    if (prefetch) __builtin_prefetch(p + 1024);
    const uint16_t id = static_cast<uint16_t>(p[0] | p[1] << 8);
    const int32_t code = lengths.LengthCode(id);
    if (code <= 0 && bytes.size() - at < 4) break;
    const size_t length = code > 0 ? static_cast<size_t>(code) : static_cast<size_t>(p[2] | p[3] << 8);
    if (length < 2 || length > bytes.size() - at || !each(p, id, length)) break;
    at += length;
    ++packets;
  }
  return packets;
}

// A receiver with nothing around it, over the same bytes in one buffer: frame
// each packet by its id's length code (or its length field), copy it into a
// buffer of its own and read its id and first byte, as the handlers' readers
// do. No receiver that copies each packet out once does less.
__attribute__((noinline)) size_t BareReceive(std::span<const uint8_t> bytes, uint8_t* buffer, uint64_t& sink) {
  return WalkPackets(bytes, false, [&](const uint8_t* p, uint16_t, size_t length) {
    std::memcpy(buffer, p, length);
    benchmark::ClobberMemory();
    sink += static_cast<uint64_t>(buffer[0] | buffer[1] << 8) + buffer[2];
    return true;
  });
}

// The same framing in place, with nothing around it: each packet's id and
// first field read where the packet lies, no copy. What the path costs
// beyond this is its layers (links, classification, router, handler).
__attribute__((noinline)) size_t BareWalk(std::span<const uint8_t> bytes, uint64_t& sink) {
  return WalkPackets(bytes, true, [&](const uint8_t* p, uint16_t, size_t length) {
    sink += static_cast<uint64_t>(p[0] | p[1] << 8) + p[length > 2 ? 2 : 0];
    return true;
  });
}

// The floor of any receiver that hands each packet to its id's handler one
// by one: BareWalk's framing and one call per packet through a table by id,
// to one of four functions that only count the packet (standing for the four
// handlers the stream's ids are routed to). Which function is called follows
// the stream's ids, so the processor cannot foresee most of the calls and
// throws away the work it began after each one it guessed wrong.
// dispatch_ratio is what the framing and the calls cost by themselves;
// dispatch_one_ratio is the same loop with every id routed to one function
// (each call foreseen): the difference is what the unforeseen calls cost.
struct Counted {
  uint64_t bytes[4] = {};
};
template <int Handler>
__attribute__((noinline)) void CountPacket(const uint8_t* packet, Counted& counted) {
  counted.bytes[Handler] += packet[0];
}
using BareRoute = void (*)(const uint8_t*, Counted&);
__attribute__((noinline, aligned(64))) size_t BareDispatch(std::span<const uint8_t> bytes, const BareRoute* routes,
                                              Counted& counted) {
  return WalkPackets(bytes, true, [&](const uint8_t* p, uint16_t id, size_t) {
    routes[id](p, counted);
    return true;
  });
}

// The path's layers fused into one loop per batch by hand, with nothing of
// the client around it: frame in place, the id's class from the
// dispatcher's table, a flag test standing for the replay's keep and record,
// the packet's bounded reader and one call through a route table to the same
// handlers. fused_ratio says how far such a loop is from the bound, and the
// client's path (which is such a loop, inside its links) how far from it.
using Route = void (*)(PacketReader&, ReadPackets&);
__attribute__((noinline)) size_t FusedReceive(std::span<const uint8_t> bytes, const Route* routes,
                                              const bool* keep, ReadPackets& read, uint64_t& sink) {
  const PacketLengthTable& lengths = BenchLengths();
  return WalkPackets(bytes, true, [&](const uint8_t* p, uint16_t id, size_t length) {
    const std::span<const uint8_t> packet(p, length);
    if (keep[id]) sink += p[length - 1];
    if (ClassifyMapPacket(id) != MapRoute::Routed || !routes[id]) return false;
    PacketReader in(packet, lengths);
    routes[id](in, read);
    return true;
  });
}

// The batches a player's client mostly takes: the stream's first packets cut
// into batches of `size` packets, each batch's bytes by where it starts.
struct Batches {
  std::vector<size_t> starts;  // one more than there are batches: the end of the last
  size_t packets = 0;
};
Batches CutIntoBatches(const Stream& s, size_t size, size_t packets) {
  Batches b;
  b.starts.push_back(0);
  size_t inBatch = 0;
  WalkPackets(s.bytes, false, [&](const uint8_t* p, uint16_t, size_t length) {
    if (b.packets == packets) return false;
    ++b.packets;
    if (++inBatch == size) {
      b.starts.push_back(static_cast<size_t>(p - s.bytes.data()) + length);
      inBatch = 0;
    }
    return true;
  });
  if (inBatch != 0) b.packets -= inBatch;  // whole batches only
  return b;
}

// One round of the batches, the path's and the floor's, each loop in a
// function of its own that starts on a cache line (as BareDispatch does):
// where such a loop lies in the code decides how the processor foresees its
// branches, and the floor's loop, written out in the benchmark's body, took
// 15 ns or 23 ns a batch of one as the code around it moved between builds.
// It stays at 15 ns now but for a process now and then (about one in ten)
// that finds it at 17 to 23 ns from its start: read the median of runs.
__attribute__((noinline, aligned(64))) size_t PathBatches(const Batches& b, const uint8_t* bytes,
                                                          CTovConnection& connection, MapServerLink& link,
                                                          MapPacketHandlers& handlers, std::vector<uint8_t>& packet) {
  size_t taken = 0;
  for (size_t i = 0; i + 1 < b.starts.size(); ++i) {
    connection.InjectReceived(b.starts[i + 1] - b.starts[i], bytes + b.starts[i]);
    taken += DispatchQueuedPackets(link, handlers, packet);
  }
  return taken;
}
__attribute__((noinline, aligned(64))) size_t FloorBatches(const Batches& b, const uint8_t* bytes, uint8_t* received,
                                                           const BareRoute* routes, Counted& counted) {
  size_t taken = 0;
  for (size_t i = 0; i + 1 < b.starts.size(); ++i) {
    const size_t length = b.starts[i + 1] - b.starts[i];
    std::memcpy(received, bytes + b.starts[i], length);
    taken += BareDispatch({received, length}, routes, counted);
  }
  return taken;
}

// The goal: the receive path within 1.1 times the floor of any receiver that
// hands each packet to its id's handler (BareDispatch: framing in place by a
// length table by id, one call per packet through a table by id, in the
// same process over the same bytes), and within 1.3 times that floor's for
// batches of 1 and of 4 packets, as they come in one frame after another.
// A receiver that calls a handler per packet cannot do less than that floor:
// it must read each id, find its length and make the call, and the calls
// follow the stream's ids. Both sides take the same bytes (the same packets,
// the same batches, in the same order) and both are warm: the stream's bytes
// are read by every side in each iteration, and the batches of the path and
// of the floor are taken in turns, round after round. What the floor leaves
// out is the path's own: the links and their tap, the direct table, the
// bounded reader of each packet and the fields the handlers read through it
// (the floor's four functions add one byte). The floor's per-batch work is
// one copy of the batch's bytes and one call. Filling the queue for a whole stream stands for
// the socket's own receive into it and is not timed; for the batches, each
// batch's bytes are put in first on both sides (the path's receive queue
// by InjectReceived, the floor's buffer by a memcpy), standing for the
// socket's receive, so what is timed beyond the floor is the path's set-up
// of a batch and its layers. Everything is timed in the thread's CPU time
// (the machine is shared), path and floor in the same iteration.
// ns_per_packet (and _batch1, _batch4) is the path's time a packet, and
// floor_ns_per_packet the floor's. Beside the goal, against one memcpy of
// the whole stream (which no receiver that frames packets one by one can
// beat): memcpy_ratio the path's, dispatch_ratio the floor's,
// dispatch_one_ratio the floor with every id routed to one function (the
// difference is what the unforeseen calls cost), bare_ratio BareReceive's
// (framing and one copy per packet), walk_ratio BareWalk's (framing in
// place), copy_ratio the same layers over a copy of each packet, fused_ratio
// the sketch of one fused loop (FusedReceive); ratio_bare is the path
// against BareReceive.
// Figures (gcc RelWithDebInfo, one pinned core, medians of five runs): the
// path 10.0 ns a packet against the floor's 9.3 (ratio 1.07), in batches of
// 4 11.4 ns against 9.8 (1.16), of 1 18.8 ns against 15.1 (1.24). A batch's
// set-up is one frame: the replay's link hands its kept tap on with a jump,
// the connection's link reads the handlers' router and jumps into the loop,
// and the connection counts the packets taken (the receive time follows
// that count), so nothing after the loop but a dropped stream needs the
// link. Before, the links built the tap, called each other and counted and
// checked after the walk: 23.7 ns a batch of 1 (1.56).
void GoalReceivePath(benchmark::State& state) {
  const Stream& s = MixedStream();
  for (uint16_t id : kFixedIds)
    if (ClassifyMapPacket(id) != MapRoute::Routed) state.SkipWithError("an id of the stream is not routed");
  for (uint16_t id : kVariableIds)
    if (ClassifyMapPacket(id) != MapRoute::Routed) state.SkipWithError("an id of the stream is not routed");
  std::vector<uint8_t> target(s.bytes.size());
  std::vector<uint8_t> bareBuffer(65536);
  CTovConnection connection(BenchLengths());
  ConnectionLink link(connection);
  ClientReplay replay;
  CopyingReplayLink replayLink(link, replay);
  ReadPackets read;
  g_read = &read;
  NoLog log;
  PortSet ports;  // the stream's group reaches no feature port
  MapPacketDispatcher dispatcher(MapHandlerContext{replayLink, log, ports}, kStreamGroups);
  Forward handlers(dispatcher);
  std::vector<uint8_t> packet;
  std::vector<Route> routes(65536, nullptr);
  for (uint16_t id : {0x0087, 0x0088, 0x00B0, 0x0080, 0x0086, 0x08C8, 0x02E1}) routes[id] = &OnFields;
  routes[0x01C7] = &OnBare;
  for (uint16_t id : {0x008D, 0x00B4, 0x0AFF, 0x09DB}) routes[id] = &OnList;
  routes[0x008E] = &OnText;
  std::vector<uint8_t> keep(65536, 0);
  // BareDispatch's tables: the stream's ids to the function of their handler,
  // and every one of them to the first.
  std::vector<BareRoute> bareRoutes(65536, nullptr), oneRoute(65536, nullptr);
  for (size_t id = 0; id < routes.size(); ++id) {
    if (!routes[id]) continue;
    bareRoutes[id] = routes[id] == &OnFields ? &CountPacket<0>
                     : routes[id] == &OnList ? &CountPacket<1>
                     : routes[id] == &OnText ? &CountPacket<2>
                                             : &CountPacket<3>;
    oneRoute[id] = &CountPacket<0>;
  }
  Counted counted;
  size_t dispatchTaken = 0, dispatchOneTaken = 0;
  double dispatchSeconds = 0, dispatchOneSeconds = 0;
  ReadPackets fusedRead;
  size_t fusedTaken = 0;
  double fusedSeconds = 0;
  double memcpySeconds = 0, pathSeconds = 0, bareSeconds = 0;
  size_t taken = 0, bareTaken = 0, walkTaken = 0, copyTaken = 0;
  double walkSeconds = 0, copySeconds = 0;
  uint64_t bareSink = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    std::memcpy(target.data(), s.bytes.data(), s.bytes.size());
    benchmark::ClobberMemory();
    const double t1 = ThreadSeconds();
    connection.ResetQueues();
    connection.InjectReceived(s.bytes.size(), s.bytes.data());
    const double t2 = ThreadSeconds();
    taken += DispatchQueuedPackets(replayLink, handlers, packet);
    const double t3 = ThreadSeconds();
    bareTaken += BareReceive(s.bytes, bareBuffer.data(), bareSink);
    const double t4 = ThreadSeconds();
    walkTaken += BareWalk(s.bytes, bareSink);
    const double t5 = ThreadSeconds();
    walkSeconds += t5 - t4;
    // The same layers taking one packet at a time by a copy (each link's
    // ReceivePacket), as the client did before it read packets in place.
    connection.ResetQueues();
    connection.InjectReceived(s.bytes.size(), s.bytes.data());
    const double t6 = ThreadSeconds();
    copyTaken += replayLink.DispatchCopies(handlers, packet);
    const double t7 = ThreadSeconds();
    copySeconds += t7 - t6;
    fusedTaken += FusedReceive(s.bytes, routes.data(), reinterpret_cast<const bool*>(keep.data()), fusedRead,
                               bareSink);
    const double t8 = ThreadSeconds();
    fusedSeconds += t8 - t7;
    dispatchTaken += BareDispatch(s.bytes, bareRoutes.data(), counted);
    const double t9 = ThreadSeconds();
    dispatchOneTaken += BareDispatch(s.bytes, oneRoute.data(), counted);
    dispatchSeconds += t9 - t8;
    dispatchOneSeconds += ThreadSeconds() - t9;
    memcpySeconds += t1 - t0;
    pathSeconds += t3 - t2;
    bareSeconds += t4 - t3;
    state.SetIterationTime(t3 - t2);
  }
  // Batches of 1 and of 4 packets, the path's and the floor's, taken in turns.
  const size_t handledStream = read.handled;
  const size_t sizes[] = {1, 4};
  double batchPath[2] = {}, batchFloor[2] = {};
  size_t batchPackets[2] = {}, batchTaken = 0, batchFloorTaken = 0, batchExpected = 0;
  std::vector<uint8_t> received(65536);
  for (int k = 0; k < 2; ++k) {
    const Batches b = CutIntoBatches(s, sizes[k], 2048);
    batchPackets[k] = b.packets;
    const size_t rounds = 200;
    for (size_t round = 0; round < rounds; ++round) {
      const double t0 = ThreadSeconds();
      batchTaken += PathBatches(b, s.bytes.data(), connection, replayLink, handlers, packet);
      const double t1 = ThreadSeconds();
      batchFloorTaken += FloorBatches(b, s.bytes.data(), received.data(), bareRoutes.data(), counted);
      const double t2 = ThreadSeconds();
      batchPath[k] += t1 - t0;
      batchFloor[k] += t2 - t1;
    }
    batchPackets[k] *= rounds;
    batchExpected += batchPackets[k];
  }
  g_read = nullptr;
  benchmark::DoNotOptimize(read.sum);
  benchmark::DoNotOptimize(fusedRead.sum);
  benchmark::DoNotOptimize(bareSink);
  benchmark::DoNotOptimize(counted.bytes);
  const size_t expected = s.packets * static_cast<size_t>(state.iterations());
  if (taken != expected || handledStream != 2 * expected || bareTaken != expected || walkTaken != expected ||
      copyTaken != expected || fusedTaken != expected || fusedRead.handled != expected ||
      dispatchTaken != expected || dispatchOneTaken != expected)
    state.SkipWithError("packets lost");
  if (batchTaken != batchExpected || batchFloorTaken != batchExpected || read.handled != handledStream + batchExpected)
    state.SkipWithError("packets of the batches lost");
  if (log.lines != 0) state.SkipWithError("the dispatcher logged a packet of the stream");
  state.counters["ratio"] = pathSeconds / dispatchSeconds;
  state.counters["ratio_batch1"] = batchPath[0] / batchFloor[0];
  state.counters["ratio_batch4"] = batchPath[1] / batchFloor[1];
  state.counters["ns_per_packet_batch1"] = batchPath[0] * 1e9 / static_cast<double>(batchPackets[0]);
  state.counters["ns_per_packet_batch4"] = batchPath[1] * 1e9 / static_cast<double>(batchPackets[1]);
  state.counters["floor_ns_per_packet"] = dispatchSeconds * 1e9 / static_cast<double>(expected);
  state.counters["floor_ns_per_packet_batch1"] = batchFloor[0] * 1e9 / static_cast<double>(batchPackets[0]);
  state.counters["floor_ns_per_packet_batch4"] = batchFloor[1] * 1e9 / static_cast<double>(batchPackets[1]);
  state.counters["memcpy_ratio"] = pathSeconds / memcpySeconds;
  state.counters["ratio_bare"] = pathSeconds / bareSeconds;
  state.counters["bare_ratio"] = bareSeconds / memcpySeconds;
  state.counters["walk_ratio"] = walkSeconds / memcpySeconds;
  state.counters["copy_ratio"] = copySeconds / memcpySeconds;
  state.counters["fused_ratio"] = fusedSeconds / memcpySeconds;
  state.counters["dispatch_ratio"] = dispatchSeconds / memcpySeconds;
  state.counters["dispatch_one_ratio"] = dispatchOneSeconds / memcpySeconds;
  state.counters["ns_per_packet"] = pathSeconds * 1e9 / static_cast<double>(expected);
  state.counters["bytes_per_packet"] = static_cast<double>(s.bytes.size()) / static_cast<double>(s.packets);
  state.SetItemsProcessed(static_cast<int64_t>(taken));
  state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size() * state.iterations()));
}
BENCHMARK(GoalReceivePath)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

}  // namespace
