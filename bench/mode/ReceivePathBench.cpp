// The map server's receive path as the game mode runs it: the bytes the socket
// left in the connection's receive queue, framed and taken one packet at a
// time by ConnectionLink::ReceivePacket into the dispatcher's packet buffer
// (DispatchQueuedPackets), each handed to a handler that reads it through its
// bounded PacketReader.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstring>
#include <span>
#include <vector>

#include "mode/game/GameModePorts.h"
#include "mode/router/ConnectionLink.h"
#include "network/Connection.h"
#include "network/PacketLengthTable.h"
#include "network/PacketReader.h"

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

// About 1 MB of typical map-server traffic: short fixed packets (moves, stats,
// acks) mixed with variable ones (chat lines, lists) of 4 to 600 bytes.
const Stream& MixedStream() {
  static const Stream stream = [] {
    Stream s;
    const PacketLengthTable& table = BenchLengths();
    const uint16_t fixedIds[] = {0x0087, 0x0088, 0x00B0, 0x0080, 0x01C7, 0x0086, 0x0A00, 0x02E1};
    const uint16_t variableIds[] = {0x008D, 0x008E, 0x00B4, 0x0AFF, 0x09DB};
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

// A handler for every id: it reads the packet as the router's handlers do,
// through a PacketReader bounded by the declared length.
class ReadingHandlers : public MapPacketHandlers {
 public:
  bool Handle(const uint8_t* packet, size_t length) override {
    PacketReader in(std::span<const uint8_t>(packet, length), BenchLengths());
    sum += in.Id() + in.U8();  // a packet of its header alone reads 0
    ++handled;
    return true;
  }
  uint64_t sum = 0;
  size_t handled = 0;
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A receiver with nothing around it, over the same bytes in one buffer: frame
// each packet by its id's length code (or its length field), copy it into a
// buffer of its own and read its id and first byte, as the handlers' readers
// do. No receiver that copies each packet out once does less.
__attribute__((noinline)) size_t BareReceive(std::span<const uint8_t> bytes, uint8_t* buffer, uint64_t& sink) {
  const PacketLengthTable& lengths = BenchLengths();
  size_t at = 0, packets = 0;
  while (bytes.size() - at >= 4) {
    const uint8_t* p = bytes.data() + at;
    const int32_t code = lengths.LengthCode(static_cast<uint16_t>(p[0] | p[1] << 8));
    const size_t length = code > 0 ? static_cast<size_t>(code) : static_cast<size_t>(p[2] | p[3] << 8);
    if (length < 2 || length > bytes.size() - at) break;
    std::memcpy(buffer, p, length);
    benchmark::ClobberMemory();
    sink += static_cast<uint64_t>(buffer[0] | buffer[1] << 8) + buffer[2];
    at += length;
    ++packets;
  }
  return packets;
}

// The goal: the receive path within twice a plain memcpy of the same bytes,
// with at most one copy per packet. The reference is the floor of any
// receiver that hands its handlers packets in a buffer of their own: one
// memcpy of every byte out of the receive buffer (here of the whole stream at
// once, which no per-packet path can beat). Both run in every iteration and
// are timed in the thread's CPU time (the machine is shared). Filling the
// queue stands for the socket's own receive into it and is not timed.
// ratio_bare is the path against BareReceive, and bare_ratio BareReceive
// against the memcpy: what framing and one copy per packet cost by themselves
// (the packets follow one another, so each start waits for the length before
// it, and each copy is of another size).
void GoalReceivePath(benchmark::State& state) {
  const Stream& s = MixedStream();
  std::vector<uint8_t> target(s.bytes.size());
  std::vector<uint8_t> bareBuffer(65536);
  CTovConnection connection(BenchLengths());
  ConnectionLink link(connection, nullptr);
  ReadingHandlers handlers;
  std::vector<uint8_t> packet;
  double memcpySeconds = 0, pathSeconds = 0, bareSeconds = 0;
  size_t taken = 0, bareTaken = 0;
  uint64_t bareSink = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    std::memcpy(target.data(), s.bytes.data(), s.bytes.size());
    benchmark::ClobberMemory();
    const double t1 = ThreadSeconds();
    connection.ResetQueues();
    connection.InjectReceived(s.bytes.size(), s.bytes.data());
    const double t2 = ThreadSeconds();
    taken += DispatchQueuedPackets(link, handlers, packet);
    const double t3 = ThreadSeconds();
    bareTaken += BareReceive(s.bytes, bareBuffer.data(), bareSink);
    const double t4 = ThreadSeconds();
    memcpySeconds += t1 - t0;
    pathSeconds += t3 - t2;
    bareSeconds += t4 - t3;
    state.SetIterationTime(t3 - t2);
  }
  benchmark::DoNotOptimize(handlers.sum);
  benchmark::DoNotOptimize(bareSink);
  const size_t expected = s.packets * static_cast<size_t>(state.iterations());
  if (taken != expected || handlers.handled != expected || bareTaken != expected) state.SkipWithError("packets lost");
  state.counters["ratio"] = pathSeconds / memcpySeconds;
  state.counters["ratio_bare"] = pathSeconds / bareSeconds;
  state.counters["bare_ratio"] = bareSeconds / memcpySeconds;
  state.counters["ns_per_packet"] = pathSeconds * 1e9 / static_cast<double>(expected);
  state.SetItemsProcessed(static_cast<int64_t>(taken));
  state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size() * state.iterations()));
}
BENCHMARK(GoalReceivePath)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

}  // namespace
