// Wave decoding checked against sox: sox makes the files and decodes them to
// 16-bit samples; our decoders must give the same samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "TempDir.h"
#include "platform/audio/AudioWave.h"

using namespace platform;

namespace {

class WaveDecodeTest : public testing::Test {
 protected:
  // Runs sox with the arguments inside the test folder.
  void Sox(const std::string& args) {
    int status = testsupport::RunCommand("cd '" + dir_.Path() + "' && sox " + args + " 2>/dev/null");
    ASSERT_EQ(status, 0) << "sox " << args << " (is sox installed? scripts/install-deps.sh adds it)";
  }
  std::vector<uint8_t> Read(const std::string& name) { return dir_.ReadFile(name); }
  // sox's own decode of a file into signed 16-bit samples, without dither.
  std::vector<int16_t> SoxSamples(const std::string& name) {
    Sox("'" + name + "' -D -t raw -e signed -b 16 -L ref.raw");
    std::vector<uint8_t> raw = Read("ref.raw");
    std::vector<int16_t> out(raw.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(raw[2 * i] | (raw[2 * i + 1] << 8));
    return out;
  }

  testsupport::TempDir dir_;
};

TEST_F(WaveDecodeTest, ImaAdpcmMatchesSox) {
  struct Case {
    int channels, rate, frames;
  };
  // Whole blocks, a cut last block, and more than one channel.
  const Case cases[] = {{1, 22050, 1000}, {1, 8000, 2041}, {2, 11025, 2049}, {2, 22050, 4000}, {1, 44100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.rate << " Hz " << c.frames << " frames");
    std::string make = "-r " + std::to_string(c.rate) + " -c " + std::to_string(c.channels) +
                       " -n -e ima-adpcm a.wav synth " + std::to_string(c.frames) + "s sine 440 sine 1300 vol 0.8";
    Sox(make);
    std::vector<uint8_t> image = Read("a.wav");
    EXPECT_EQ(GetAudioFileType(image), kAudioFileAdpcmWave);
    std::string error;
    auto pcm = DecodeImaAdpcm(image, &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, c.channels);
    EXPECT_EQ(pcm->sampleRate, uint32_t(c.rate));
    // sox decodes whole blocks; the "fact" chunk's count ends the sound inside
    // the last one, and every sample before is the same.
    std::vector<int16_t> reference = SoxSamples("a.wav");
    ASSERT_EQ(pcm->samples.size(), size_t(c.frames) * c.channels);
    ASSERT_GE(reference.size(), pcm->samples.size());
    reference.resize(pcm->samples.size());
    EXPECT_EQ(pcm->samples, reference);

    // The decompressed image is a plain 16-bit wave of the same samples.
    auto decompressed = DecompressToPcmWave(image, &error);
    ASSERT_TRUE(decompressed) << error;
    EXPECT_EQ(GetAudioFileType(*decompressed), kAudioFilePcmWave);
    auto again = DecodePcmWave(*decompressed);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples, reference);
    auto info = ParseWaveImage(*decompressed);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->blockAlign, 2 * c.channels);
    EXPECT_EQ(info->byteRate, uint32_t(2 * c.channels * c.rate));
  }
}

TEST_F(WaveDecodeTest, PcmOfEveryWidthMatchesSox) {
  const char* encodings[] = {"-e unsigned -b 8", "-e signed -b 16", "-e signed -b 24", "-e signed -b 32",
                             "-e floating-point -b 32"};
  for (const char* encoding : encodings) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << encoding << ", " << channels << " ch");
      Sox("-r 16000 -c " + std::to_string(channels) + " -n " + encoding +
          " p.wav synth 777s sine 300 sine 2000 vol 0.9");
      std::vector<uint8_t> image = Read("p.wav");
      std::string error;
      auto pcm = DecodePcmWave(image, &error);
      ASSERT_TRUE(pcm) << error;
      std::vector<int16_t> reference = SoxSamples("p.wav");
      ASSERT_EQ(pcm->samples.size(), reference.size());
      ASSERT_EQ(pcm->samples.size(), size_t(777) * channels);
      // Float samples pass through sox's 32-bit form and are rounded twice.
      const int tolerance = std::strstr(encoding, "floating") ? 1 : 0;
      int worst = 0;
      for (size_t i = 0; i < reference.size(); ++i) worst = std::max(worst, std::abs(pcm->samples[i] - reference[i]));
      EXPECT_LE(worst, tolerance);
    }
  }
}

TEST_F(WaveDecodeTest, OtherCodecsMatchSoxThroughLibsndfile) {
  struct Case {
    const char* encoding;
    int channels, rate, frames;
  };
  // Microsoft ADPCM (whole blocks, a cut last block, stereo) and the G.711 laws.
  const Case cases[] = {{"-e ms-adpcm", 1, 22050, 1000},
                        {"-e ms-adpcm", 2, 11025, 3001},
                        {"-e a-law", 1, 8000, 500},
                        {"-e u-law", 2, 8000, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.encoding << ", " << c.channels << " ch, " << c.frames << " frames");
    Sox("-r " + std::to_string(c.rate) + " -c " + std::to_string(c.channels) + " -n " + c.encoding +
        " m.wav synth " + std::to_string(c.frames) + "s sine 440 sine 1300 vol 0.8");
    std::vector<uint8_t> image = Read("m.wav");
    EXPECT_EQ(GetAudioFileType(image), kAudioFileOtherWave);
    std::string error;
    auto pcm = DecodeWaveCodec(image, &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, c.channels);
    EXPECT_EQ(pcm->sampleRate, uint32_t(c.rate));
    std::vector<int16_t> reference = SoxSamples("m.wav");
    ASSERT_EQ(pcm->samples.size(), size_t(c.frames) * c.channels);
    ASSERT_GE(reference.size(), pcm->samples.size());
    reference.resize(pcm->samples.size());
    EXPECT_EQ(pcm->samples, reference);
    // The playback path and the decompressed image give the same samples.
    auto any = DecodeAnyWave(image);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->samples, reference);
    auto decompressed = DecompressToPcmWave(image);
    ASSERT_TRUE(decompressed);
    auto again = DecodePcmWave(*decompressed);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples, reference);
  }
  // Cut and broken images are errors, never a crash.
  Sox("-r 8000 -c 1 -n -e ms-adpcm m.wav synth 2000s sine 300");
  std::vector<uint8_t> image = Read("m.wav");
  for (size_t cut : {size_t(20), size_t(50), image.size() / 2}) {
    std::vector<uint8_t> part(image.begin(), image.begin() + cut);
    DecodeWaveCodec(part);
  }
  std::vector<uint8_t> junk = image;
  for (size_t i = 60; i < junk.size(); i += 7) junk[i] ^= 0xA5;
  DecodeWaveCodec(junk);
}

TEST_F(WaveDecodeTest, PcmImageIsLeftAlone) {
  Sox("-r 22050 -c 1 -n -b 16 p.wav synth 100s sine 500");
  std::vector<uint8_t> image = Read("p.wav");
  EXPECT_EQ(GetAudioFileType(image), kAudioFilePcmWave);
  EXPECT_FALSE(DecompressToPcmWave(image)) << "only compressed sounds are decompressed";
}

// A wave image with a "fmt " chunk of the MPEG layer 3 format around an MP3 stream.
std::vector<uint8_t> WrapMp3InWave(const std::vector<uint8_t>& mp3, int channels, int rate) {
  std::vector<uint8_t> out;
  out.reserve(64 + mp3.size());
  auto put = [&](const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
  };
  auto u16 = [&](uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  put("RIFF");
  u32(uint32_t(4 + 8 + 30 + 8 + mp3.size()));
  put("WAVE");
  put("fmt ");
  u32(30);
  u16(0x55);
  u16(uint32_t(channels));
  u32(uint32_t(rate));
  u32(8000);
  u16(1);
  u16(0);
  u16(12);
  u16(1);     // id
  u32(2);     // flags
  u16(417);   // block size
  u16(1);     // frames per block
  u16(1393);  // codec delay
  put("data");
  u32(uint32_t(mp3.size()));
  out.insert(out.end(), mp3.begin(), mp3.end());
  return out;
}

// Zero crossings per second of one channel over the middle of the sound (the
// encoder's delay and padding lie at the ends): twice the frequency of a tone.
double CrossingsPerSecond(const PcmSound& pcm, int channel) {
  size_t frames = pcm.samples.size() / pcm.channels;
  size_t from = frames / 4, to = frames / 2;
  int crossings = 0;
  bool positive = pcm.samples[from * pcm.channels + channel] >= 0;
  for (size_t i = from; i < to; ++i) {
    int16_t v = pcm.samples[i * pcm.channels + channel];
    if (positive && v < -2000) {
      positive = false;
      ++crossings;
    } else if (!positive && v > 2000) {
      positive = true;
      ++crossings;
    }
  }
  return crossings * double(pcm.sampleRate) / double(to - from);
}

TEST_F(WaveDecodeTest, MpegAudioBareAndInsideAWave) {
  for (bool layer3 : {true, false}) {
    SCOPED_TRACE(layer3 ? "layer 3" : "layer 2");
    const int rate = 22050, channels = 2, frames = rate / 2;
    std::vector<uint8_t> mp3 = testsupport::EncodeMpegAudio(testsupport::MakeTone(channels, rate, frames), channels,
                                                             rate, layer3);
    ASSERT_FALSE(mp3.empty()) << "no MPEG audio encoder in libavcodec";
    EXPECT_EQ(GetAudioFileType(mp3), kAudioFileMpegLayer3);
    std::string error;
    auto bare = DecodeMpegAudio(mp3, &error);
    ASSERT_TRUE(bare) << error;
    EXPECT_EQ(bare->channels, channels);
    EXPECT_EQ(bare->sampleRate, uint32_t(rate));
    size_t decodedFrames = bare->samples.size() / channels;
    EXPECT_GE(decodedFrames, size_t(frames));
    EXPECT_LE(decodedFrames, size_t(frames) + 4 * 1152);  // encoder delay and padding
    EXPECT_NEAR(CrossingsPerSecond(*bare, 0), 880.0, 40.0);
    EXPECT_NEAR(CrossingsPerSecond(*bare, 1), 1320.0, 60.0);

    std::vector<uint8_t> wave = WrapMp3InWave(mp3, channels, rate);
    EXPECT_EQ(GetAudioFileType(wave), kAudioFileMpegLayer3);
    auto image = DecompressToPcmWave(wave, &error);
    ASSERT_TRUE(image) << error;
    auto inside = DecodePcmWave(*image);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->samples, bare->samples);
  }
}

TEST_F(WaveDecodeTest, BrokenImagesAreErrorsNotCrashes) {
  Sox("-r 8000 -c 2 -n -e ima-adpcm a.wav synth 3000s sine 440 vol 0.8");
  Sox("-r 8000 -c 1 -n -b 16 p.wav synth 300s sine 440");
  const std::vector<uint8_t> adpcm = Read("a.wav");
  const std::vector<uint8_t> pcm = Read("p.wav");
  auto full = DecodeImaAdpcm(adpcm);
  ASSERT_TRUE(full);

  // Every cut of the ADPCM file: an error or a prefix of the full decode.
  for (size_t cut = 0; cut < adpcm.size(); cut += 7) {
    std::vector<uint8_t> part(adpcm.begin(), adpcm.begin() + cut);
    auto decoded = DecodeImaAdpcm(part);
    if (decoded) {
      ASSERT_LE(decoded->samples.size(), full->samples.size()) << cut;
      EXPECT_TRUE(std::equal(decoded->samples.begin(), decoded->samples.end(), full->samples.begin())) << cut;
    }
    DecompressToPcmWave(part);
    GetAudioFileType(part);
  }
  for (size_t cut = 0; cut < pcm.size(); cut += 5) {
    std::vector<uint8_t> part(pcm.begin(), pcm.begin() + cut);
    auto decoded = DecodePcmWave(part);
    if (decoded) {
      EXPECT_LE(decoded->samples.size(), size_t(300)) << cut;
    }
  }

  auto patched = [&](const std::vector<uint8_t>& base, size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> out = base;
    std::copy(bytes.begin(), bytes.end(), out.begin() + at);
    return out;
  };
  // Header fields that lie.
  EXPECT_FALSE(ParseWaveImage(patched(pcm, 16, {0xFF, 0xFF, 0xFF, 0x7F})));  // fmt size past the end
  EXPECT_FALSE(ParseWaveImage(patched(pcm, 22, {0, 0})));                    // no channels
  EXPECT_FALSE(ParseWaveImage(patched(pcm, 0, {'R', 'I', 'F', 'X'})));
  EXPECT_FALSE(DecodePcmWave(patched(pcm, 32, {7, 0})));                     // block size off
  auto longData = DecodePcmWave(patched(pcm, 40, {0xFF, 0xFF, 0xFF, 0xFF}));  // data size past the end
  ASSERT_TRUE(longData);
  EXPECT_EQ(longData->samples.size(), 300u);
  EXPECT_FALSE(DecodeImaAdpcm(patched(adpcm, 32, {2, 0})));                  // block smaller than its headers
  std::vector<uint8_t> junk(4096);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = uint8_t(i * 131 + 7);
  EXPECT_FALSE(DecompressToPcmWave(junk));
  std::vector<uint8_t> fakeMp3 = {0xFF, 0xFB, 0x90, 0x00};
  fakeMp3.resize(2000, 0x55);
  EXPECT_FALSE(DecodeMpegAudio(fakeMp3));
}

// A Yamaha ADPCM wave (format 0x0020, four bits a sample, the low nibble
// first): no codec libsndfile knows. Each nibble is the one whose decoded
// value lands nearest the wanted sample.
std::vector<uint8_t> YamahaAdpcmWave(int channels, uint32_t rate, const std::vector<int16_t>& samples) {
  static const int kDiff[16] = {1, 3, 5, 7, 9, 11, 13, 15, -1, -3, -5, -7, -9, -11, -13, -15};
  static const int kScale[16] = {230, 230, 230, 230, 307, 409, 512, 614, 230, 230, 230, 230, 307, 409, 512, 614};
  struct State {
    int predictor = 0, step = 127;
  } state[2];
  auto encode = [&](State& st, int wanted) {
    int best = 0, bestError = 1 << 30, bestValue = 0;
    for (int n = 0; n < 16; ++n) {
      const int value = std::clamp(st.predictor + st.step * kDiff[n] / 8, -32768, 32767);
      if (std::abs(value - wanted) < bestError) bestError = std::abs(value - wanted), best = n, bestValue = value;
    }
    st.predictor = bestValue;
    st.step = std::clamp((st.step * kScale[best]) >> 8, 127, 24576);
    return best;
  };
  std::vector<uint8_t> data;
  const size_t frames = samples.size() / size_t(channels);
  if (channels == 1) {
    for (size_t i = 0; i + 1 < frames; i += 2) {
      const int low = encode(state[0], samples[i]);
      data.push_back(uint8_t(low | encode(state[0], samples[i + 1]) << 4));
    }
  } else {
    for (size_t i = 0; i < frames; ++i) {
      const int low = encode(state[0], samples[2 * i]);
      data.push_back(uint8_t(low | encode(state[1], samples[2 * i + 1]) << 4));
    }
  }
  std::vector<uint8_t> image;
  auto u16 = [&](uint32_t v) { image.push_back(uint8_t(v)), image.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  auto tag = [&](const char* t) {
    for (int k = 0; k < 4; ++k) image.push_back(uint8_t(t[k]));
  };
  tag("RIFF"), u32(uint32_t(4 + 8 + 20 + 8 + data.size())), tag("WAVE");
  tag("fmt "), u32(20), u16(0x0020), u16(uint16_t(channels)), u32(rate), u32(rate * uint32_t(channels) / 2),
      u16(uint16_t(channels)), u16(4), u16(2), u16(0);
  tag("data"), u32(uint32_t(data.size()));
  image.insert(image.end(), data.begin(), data.end());
  return image;
}

// A codec neither libsndfile nor our own decoders know goes to the video
// libraries' decoders: the sound comes back close to what was encoded, in the
// playback path and as a decompressed image, and broken files are errors.
TEST_F(WaveDecodeTest, CodecsLibsndfileLacksGoThroughTheVideoLibraries) {
  const struct {
    int channels;
    uint32_t rate;
    size_t frames;
  } cases[] = {{1, 22050, 4000}, {2, 11025, 3001}, {1, 8000, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.frames << " frames");
    std::vector<int16_t> wanted(c.frames * size_t(c.channels));
    for (size_t i = 0; i < wanted.size(); ++i)
      wanted[i] = int16_t(12000 * std::sin(double(i / size_t(c.channels)) * (0.05 + 0.02 * double(i % 2))));
    const std::vector<uint8_t> image = YamahaAdpcmWave(c.channels, c.rate, wanted);
    EXPECT_EQ(GetAudioFileType(image), kAudioFileOtherWave);
    std::string error;
    auto pcm = DecodeAnyWave(image, &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, c.channels);
    EXPECT_EQ(pcm->sampleRate, c.rate);
    const size_t frames = c.channels == 1 ? c.frames / 2 * 2 : c.frames;
    ASSERT_EQ(pcm->samples.size(), frames * size_t(c.channels));
    double noise = 0, signal = 1;
    for (size_t i = 0; i < pcm->samples.size(); ++i) {
      noise += std::pow(double(pcm->samples[i]) - wanted[i], 2);
      signal += std::pow(double(wanted[i]), 2);
    }
    if (frames > 100) {
      EXPECT_LT(noise / signal, 0.05) << "decoded far from what was encoded";
    }
    auto decompressed = DecompressToPcmWave(image);
    ASSERT_TRUE(decompressed);
    auto again = DecodePcmWave(*decompressed);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples, pcm->samples);
  }
  std::vector<int16_t> tone(8000);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(9000 * std::sin(double(i) * 0.07));
  const std::vector<uint8_t> image = YamahaAdpcmWave(1, 8000, tone);
  for (size_t cut : {size_t(20), size_t(40), size_t(47), image.size() / 2}) {
    std::vector<uint8_t> part(image.begin(), image.begin() + ptrdiff_t(cut));
    DecodeAnyWave(part);
  }
  std::vector<uint8_t> unknown = image;
  unknown[20] = 0x77, unknown[21] = 0x77;  // a format tag no library knows
  std::string error;
  EXPECT_FALSE(DecodeAnyWave(unknown, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
