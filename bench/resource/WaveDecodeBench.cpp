// Decoding cost of wave files: IMA ADPCM decoded once at load, and the 16-bit
// conversion every voice does when a wave starts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/audio/AudioWave.h"

namespace {

// A stereo IMA ADPCM image of `seconds` at 22050 Hz with arbitrary nibbles.
std::vector<uint8_t> MakeAdpcmImage(int seconds) {
  const uint16_t channels = 2, blockAlign = 1024;
  // A block starts with 4 bytes per channel that carry its first sample; each later byte holds two
  // 4-bit samples. Here that is 1 + (1024 - 8) * 2 / 2 = 1017 samples per channel.
  const uint16_t samplesPerBlock = uint16_t(1 + (blockAlign - 4 * channels) * 2 / channels);
  const uint32_t frames = 22050u * uint32_t(seconds);
  // Rounds up to whole blocks: 10 seconds are 220,500 frames, which need 217 blocks with room for
  // 220,689.
  const uint32_t blocks = (frames + samplesPerBlock - 1) / samplesPerBlock;
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
  };
  const uint32_t dataSize = blocks * blockAlign;
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for the WAVE tag, 28 for the fmt chunk, 12
  // for fact, 8 for the data header, then the data.
  u32(4 + 28 + 12 + 8 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(20);
  u16(0x11);
  u16(channels);
  u32(22050);
  u32(22050 * blockAlign / samplesPerBlock);
  u16(blockAlign);
  u16(4);
  u16(2);
  u16(samplesPerBlock);
  tag("fact");
  u32(4);
  // The true frame count, without the spare samples of the last block.
  u32(frames);
  tag("data");
  u32(dataSize);
  uint32_t seed = 12345;
  for (uint32_t b = 0; b < blocks; ++b) {
    // Each channel's block header: starting sample 0, step index 20 (the valid range is 0 to 88)
    // and a reserved zero byte.
    for (int c = 0; c < channels; ++c) {
      u16(0);
      out.push_back(20);
      out.push_back(0);
    }
    for (int i = 0; i < blockAlign - 4 * channels; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The fixed seed gives the same image on each run; bits 16 to 23 are taken because this
      // generator's lowest bits repeat quickly.
      out.push_back(uint8_t(seed >> 16));
    }
  }
  return out;
}

void BM_DecodeImaAdpcm(benchmark::State& state) {
  std::vector<uint8_t> image = MakeAdpcmImage(10);
  for (auto _ : state) {
    auto pcm = platform::DecompressToPcmWave(image);
    benchmark::DoNotOptimize(pcm);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
  state.counters["sound_s_per_s"] =
      benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeImaAdpcm)->Unit(benchmark::kMillisecond);

void BM_DecodePcm16(benchmark::State& state) {
  // Decompressed once outside the loop, so only the conversion is timed. The throughput below
  // counts PCM bytes, whereas BM_DecodeImaAdpcm counts compressed ones.
  auto pcm = platform::DecompressToPcmWave(MakeAdpcmImage(2));
  for (auto _ : state) {
    auto samples = platform::DecodePcmWave(*pcm);
    benchmark::DoNotOptimize(samples);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pcm->size()));
}
BENCHMARK(BM_DecodePcm16)->Unit(benchmark::kMicrosecond);

}  // namespace
