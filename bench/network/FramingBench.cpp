// Framing throughput: a stream of mixed fixed and variable packets cut into
// whole packets by CTovConnection::RecvPacket, against a plain memcpy of the
// same bytes.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstring>
#include <span>
#include <vector>

#include "network/Connection.h"
#include "network/PacketLengthTable.h"
#include "BenchFloor.h"

namespace {

// Where the copying receive path puts each packet.
uint8_t PacketBuffer[kPacketBufferSize];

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

void BM_RecvPacketFraming(benchmark::State& state) {
  const Stream& s = MixedStream();
  CTovConnection conn;
  size_t taken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    conn.ResetQueues();
    conn.InjectReceived(s.bytes.size(), s.bytes.data());
    state.ResumeTiming();
    uint16_t length = 0;
    while (conn.RecvPacket(PacketBuffer, &length)) {
      benchmark::DoNotOptimize(PacketBuffer[0]);
      ++taken;
    }
  }
  if (taken != s.packets * state.iterations()) state.SkipWithError("packets lost");
  state.SetItemsProcessed(static_cast<int64_t>(taken));
  state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size() * state.iterations()));
}
BENCHMARK(BM_RecvPacketFraming)->Unit(benchmark::kMicrosecond);

// Receive queue fill (as the receive pump appends 2048-byte chunks) plus framing.
void BM_AppendChunksAndFrame(benchmark::State& state) {
  const Stream& s = MixedStream();
  ByteQueue queue;
  queue.Reset(kConnectionQueueSize);
  const PacketLengthTable& lengths = BenchLengths();
  size_t taken = 0;
  uint8_t header[4];
  for (auto _ : state) {
    queue.Reset(kConnectionQueueSize);
    size_t at = 0;
    while (at < s.bytes.size()) {
      size_t n = std::min(kRecvChunkSize, s.bytes.size() - at);
      queue.Append(n, s.bytes.data() + at);
      at += n;
      // The dispatcher takes what is whole after every chunk.
      for (;;) {
        if (!queue.Peek(2, header)) break;
        uint16_t id = GetPacketId(header);
        PacketLengthInfo info = lengths.GetLength(id);
        size_t length;
        if (info.kind == kPacketFixed) {
          length = static_cast<size_t>(info.value);
        } else {
          if (!queue.Peek(4, header)) break;
          length = static_cast<size_t>(header[2] | (header[3] << 8));
        }
        if (!queue.Read(length, PacketBuffer)) break;
        benchmark::DoNotOptimize(PacketBuffer[0]);
        ++taken;
      }
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(taken));
  state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size() * state.iterations()));
}
BENCHMARK(BM_AppendChunksAndFrame)->Unit(benchmark::kMicrosecond);

// The reference: one plain copy of the same bytes.
void BM_MemcpyReference(benchmark::State& state) {
  const Stream& s = MixedStream();
  std::vector<uint8_t> target(s.bytes.size());
  for (auto _ : state) {
    std::memcpy(target.data(), s.bytes.data(), s.bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(s.packets * state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size() * state.iterations()));
}
BENCHMARK(BM_MemcpyReference)->Unit(benchmark::kMicrosecond);

// The goal: framing the stream within twice the time of a memcpy of the same
// bytes, both timed in every iteration. `ratio` frames the whole queue in one
// walk (FrameQueuedPackets, how a dispatcher takes every packet that arrived);
// `ratio_view` takes one view per call (RecvPacketView) and `ratio_copy` takes
// every packet into the shared packet buffer. Times are the thread's CPU time:
// the machine is shared, and neither side waits for anything.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A dispatcher's receive step: every packet that arrived, handed on in place.
__attribute__((noinline)) size_t DispatchQueued(CTovConnection& conn, uint64_t& sink) {
  return conn.FrameQueuedPackets([&sink](std::span<const uint8_t> packet) { sink += packet[0]; });
}

void GoalFraming(benchmark::State& state) {
  const Stream& s = MixedStream();
  std::vector<uint8_t> target(s.bytes.size());
  CTovConnection conn(BenchLengths());
  double memcpySeconds = 0, walkSeconds = 0, viewSeconds = 0, copySeconds = 0;
  size_t walked = 0, viewed = 0, copied = 0;
  uint64_t sink = 0;
  for (auto _ : state) {
    double t0 = ThreadSeconds();
    std::memcpy(target.data(), s.bytes.data(), s.bytes.size());
    benchmark::ClobberMemory();
    double t1 = ThreadSeconds();
    conn.ResetQueues();
    conn.InjectReceived(s.bytes.size(), s.bytes.data());
    double t2 = ThreadSeconds();
    walked += DispatchQueued(conn, sink);
    double t3 = ThreadSeconds();
    conn.ResetQueues();
    conn.InjectReceived(s.bytes.size(), s.bytes.data());
    double t4 = ThreadSeconds();
    std::span<const uint8_t> packet;
    while (conn.RecvPacketView(&packet)) {
      sink += packet[0];
      ++viewed;
    }
    double t5 = ThreadSeconds();
    conn.ResetQueues();
    conn.InjectReceived(s.bytes.size(), s.bytes.data());
    double t6 = ThreadSeconds();
    uint16_t length = 0;
    while (conn.RecvPacket(PacketBuffer, &length)) {
      benchmark::DoNotOptimize(PacketBuffer[0]);
      ++copied;
    }
    double t7 = ThreadSeconds();
    memcpySeconds += t1 - t0;
    const double walk = t3 - t2;
    walkSeconds += walk;
    viewSeconds += t5 - t4;
    copySeconds += t7 - t6;
    state.SetIterationTime(walk);
  }
  benchmark::DoNotOptimize(sink);
  const size_t expected = s.packets * static_cast<size_t>(state.iterations());
  if (walked != expected || viewed != expected || copied != expected) state.SkipWithError("packets lost");
  state.counters["ratio"] = walkSeconds / memcpySeconds;
  testsupport::CheckFloor(state, walkSeconds / memcpySeconds, "ratio");
  state.counters["ratio_view"] = viewSeconds / memcpySeconds;
  state.counters["ratio_copy"] = copySeconds / memcpySeconds;
  state.counters["ns_per_packet"] = walkSeconds * 1e9 / static_cast<double>(expected);
  state.SetItemsProcessed(static_cast<int64_t>(walked));
  state.SetBytesProcessed(static_cast<int64_t>(s.bytes.size() * state.iterations()));
}
BENCHMARK(GoalFraming)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40000);

}  // namespace
