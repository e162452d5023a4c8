// The positional provider's rooms and speakers on OpenAL Soft: its types as
// the sound manager sees them on a loopback device, and a click recorded by
// OpenAL Soft's own file output ("wave" driver), dry and in a reverberating
// room, read back from the files it wrote.
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "MediaFixtures.h"
#include "TempDir.h"
#include "platform/audio/AudioOpenAL.h"
#include "platform/audio/AudioWave.h"

extern char** environ;

using namespace platform;

namespace {

constexpr int kRate = 22050;

AudioHandle OpenPositional(AudioBackend& al) {
  uint32_t cursor = 0;
  std::string name;
  AudioHandle provider = 0;
  EXPECT_TRUE(al.EnumerateProviders(cursor, name, provider));
  EXPECT_EQ(al.OpenProvider(provider), 0);
  return provider;
}

TEST(AudioRoomTypes, TheProviderKeepsItsRoomAndSpeakerTypesWhileOpen) {
  OpenALLoopback loop = CreateOpenALLoopbackBackend();
  AudioBackend& al = *loop.backend;
  ASSERT_TRUE(al.Startup());
  ASSERT_TRUE(al.OpenDriver(kRate, 16, 2));
  uint32_t cursor = 0;
  std::string name;
  AudioHandle provider = 0;
  ASSERT_TRUE(al.EnumerateProviders(cursor, name, provider));
  // Not opened yet: nothing to ask, no listener.
  EXPECT_EQ(al.RoomType(provider), -1);
  EXPECT_EQ(al.SpeakerType(provider), -1);
  EXPECT_EQ(al.OpenListener(provider), 0u);

  ASSERT_EQ(al.OpenProvider(provider), 0);
  EXPECT_EQ(al.RoomType(provider), 0) << "a room opens generic";
  struct Case {
    int32_t set;
    int32_t after;  // the room type then in force
  };
  const Case rooms[] = {{8, 8}, {25, 25}, {26, 25}, {-1, 25}, {0, 0}, {7, 7}};
  for (const Case& c : rooms) {
    al.SetRoomType(provider, c.set);
    EXPECT_EQ(al.RoomType(provider), c.after) << "set " << c.set;
  }
  EXPECT_EQ(al.SpeakerType(provider), 0) << "two speakers on the loopback device";
  al.SetSpeakerType(provider, 4);  // 5.1
  EXPECT_EQ(al.SpeakerType(provider), 4);
  al.SetSpeakerType(provider, 6);  // no such type
  EXPECT_EQ(al.SpeakerType(provider), 4);
  al.SetSpeakerType(provider, 0);
  EXPECT_EQ(al.SpeakerType(provider), 0);
  AudioHandle listener = al.OpenListener(provider);
  EXPECT_NE(listener, 0u);

  // Closing takes the room and the listener with it; opening again starts afresh.
  al.CloseProvider(provider);
  EXPECT_EQ(al.RoomType(provider), -1);
  EXPECT_EQ(al.SpeakerType(provider), -1);
  EXPECT_EQ(al.OpenListener(provider), 0u);
  ASSERT_EQ(al.OpenProvider(provider), 0);
  EXPECT_EQ(al.RoomType(provider), 0);
  al.Shutdown();
}

// Headphones switch on OpenAL Soft's head-related filters (its data sets are
// for 44.1 and 48 kHz): a tone to the listener's right then reaches the left
// ear too, filtered and late, where two speakers leave the left channel
// silent. At a rate without a data set the type stays two speakers.
TEST(AudioRoomTypes, HeadphonesFilterForTheHeadWhereADataSetFitsTheRate) {
  struct Case {
    int rate;
    int32_t heard;  // the speaker type in force after asking for headphones
  };
  for (const Case& c : {Case{44100, 1}, Case{22050, 0}}) {
    SCOPED_TRACE(c.rate);
    OpenALLoopback loop = CreateOpenALLoopbackBackend();
    AudioBackend& al = *loop.backend;
    ASSERT_TRUE(al.Startup());
    ASSERT_TRUE(al.OpenDriver(c.rate, 16, 2));
    AudioHandle provider = OpenPositional(al);
    ASSERT_NE(al.OpenListener(provider), 0u);
    const std::vector<uint8_t> tone =
        MakePcm16WaveImage(1, uint32_t(c.rate), testsupport::MakeTone(1, c.rate, c.rate / 4, 441.0, 12000));
    auto leftEar = [&] {
      AudioHandle voice = al.Allocate3dSample(provider);
      EXPECT_TRUE(al.Set3dSampleFile(voice, tone.data(), tone.size()));
      al.Set3dPosition(voice, {10, 0, 0});
      al.Set3dSampleDistances(voice, 250, 40);
      al.Start3dSample(voice);
      std::vector<int16_t> mix = loop.render(size_t(c.rate) / 8);
      al.Release3dSample(voice);
      double left = 0;
      for (size_t i = 2 * 1000; i < mix.size(); i += 2) left += std::abs(double(mix[i]));
      return left / double(mix.size() / 2 - 1000);
    };
    al.SetSpeakerType(provider, 0);
    const double speakers = leftEar();
    al.SetSpeakerType(provider, 1);
    EXPECT_EQ(al.SpeakerType(provider), c.heard);
    const double headphones = leftEar();
    if (c.heard == 1) {
      EXPECT_LT(speakers, 50.0);
      EXPECT_GT(headphones, 200.0);
    } else {
      EXPECT_NEAR(headphones, speakers, 5.0);
    }
    al.Shutdown();
  }
}

// A click: 5 ms of full-scale square wave, then silence.
std::vector<uint8_t> Click() {
  std::vector<int16_t> samples(size_t(kRate) / 2, 0);
  for (size_t i = 0; i < size_t(kRate) / 200; ++i) samples[i] = (i / 8) % 2 ? 30000 : -30000;
  return MakePcm16WaveImage(1, kRate, samples);
}

// Plays the click on a 3D voice of the real back end (whose device is then
// OpenAL Soft's file output) in the room type given (-1: dry, no send) and
// lets the mixer run on until the tail has had time to fade.
void RecordClick(int32_t roomType) {
  auto backend = CreateOpenALAudioBackend();
  ASSERT_NE(backend, nullptr);
  AudioBackend& al = *backend;
  ASSERT_TRUE(al.Startup());
  ASSERT_TRUE(al.OpenDriver(kRate, 16, 2)) << "OpenAL Soft's wave output did not open";
  AudioHandle provider = OpenPositional(al);
  ASSERT_NE(al.OpenListener(provider), 0u);
  ASSERT_NE(al.RoomType(provider), -1) << "the device has no effects";
  AudioHandle voice = al.Allocate3dSample(provider);
  ASSERT_NE(voice, 0u);
  const std::vector<uint8_t> click = Click();
  ASSERT_TRUE(al.Set3dSampleFile(voice, click.data(), click.size()));
  if (roomType >= 0) al.SetRoomType(provider, roomType);
  al.Set3dSampleEffectsLevel(voice, roomType >= 0 ? 1.0f : 0.0f);
  al.Set3dPosition(voice, {0, 0, 10});
  al.Set3dSampleDistances(voice, 250, 40);
  al.Start3dSample(voice);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  al.Release3dSample(voice);
  al.CloseProvider(provider);
  al.Shutdown();  // the driver closes, and the file gets its sizes
}

struct Tail {
  size_t clickAt = 0;      // the first loud frame
  size_t audible = 0;      // frames from 100 ms after the click on that are above -60 dB
  double energy = 0;       // their summed squares, both channels
};

Tail MeasureTail(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::optional<PcmSound> pcm = DecodeAnyWave(bytes, &error);
  Tail tail;
  EXPECT_TRUE(pcm.has_value()) << file << ": " << error;
  if (!pcm || pcm->channels == 0) return tail;
  const size_t channels = pcm->channels;
  const size_t frames = pcm->samples.size() / channels;
  auto level = [&](size_t frame) {
    int peak = 0;
    for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(int(pcm->samples[frame * channels + c])));
    return peak;
  };
  while (tail.clickAt < frames && level(tail.clickAt) < 3000) ++tail.clickAt;
  EXPECT_LT(tail.clickAt, frames) << file << " holds no click";
  for (size_t f = tail.clickAt + pcm->sampleRate / 10; f < frames; ++f) {
    if (level(f) > 32) ++tail.audible;
    for (size_t c = 0; c < channels; ++c) tail.energy += double(pcm->samples[f * channels + c]) * pcm->samples[f * channels + c];
  }
  return tail;
}

bool OpenAlIsLoaded() {
  void* handle = dlopen("libopenal.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(AudioRoomTypes, AReverberatingRoomLengthensTheTailOfAClick) {
  const char* childDir = std::getenv("TIRNAVEL_WAVE_RECORD_DIR");
  testsupport::TempDir temp;
  const std::filesystem::path dir = childDir ? std::filesystem::path(childDir) : std::filesystem::path(temp.Path());
  const std::filesystem::path out = dir / "mix.wav";
  const std::filesystem::path conf = dir / "alsoft.conf";
  if (!childDir) {
    std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=" << kRate
                        << "\n[wave]\nfile=" << out.string() << "\n";
  }
  if (!childDir && OpenAlIsLoaded()) {
    // OpenAL read its configuration when this process first loaded it: the
    // recording runs in a process of its own.
    const std::string filter = "--gtest_filter=AudioRoomTypes.AReverberatingRoomLengthensTheTailOfAClick";
    const std::string dirEnv = "TIRNAVEL_WAVE_RECORD_DIR=" + dir.string();
    const std::string confEnv = "ALSOFT_CONF=" + conf.string();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(dirEnv.c_str()));
    env.push_back(const_cast<char*>(confEnv.c_str()));
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, const_cast<char*>(filter.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the recording process failed";
  } else {
    if (!childDir) setenv("ALSOFT_CONF", conf.c_str(), 1);
    RecordClick(-1);
    std::filesystem::rename(out, dir / "dry.wav");
    RecordClick(7);  // a concert hall
    std::filesystem::rename(out, dir / "hall.wav");
    if (childDir) return;  // the parent reads the files
  }

  const Tail dry = MeasureTail(dir / "dry.wav");
  const Tail hall = MeasureTail(dir / "hall.wav");
  // Dry, the click is over within its 5 ms; in the hall it rings on (the
  // preset's decay is about two seconds: well over 200 ms of it above -60 dB).
  EXPECT_EQ(dry.audible, 0u) << "dry energy " << dry.energy;
  EXPECT_GT(hall.audible, size_t(kRate) / 5);
  EXPECT_GT(hall.energy, 100.0 * (dry.energy + 1.0));
}

// Mono 8-bit output, as sound mode 1 with the 8-bit setting asks for it:
// mixed by a loopback device in that format and played through SDL's output,
// here SDL's file output, whose bytes are what a sound card would get.
TEST(AudioOutputFormats, MonoEightBitOutputIsMixedInThatFormat) {
  testsupport::TempDir dir;
  const std::string raw = dir.Path() + "/out.raw";
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  {
    auto backend = CreateOpenALAudioBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(backend->Startup());
    ASSERT_TRUE(backend->OpenDriver(kRate, 8, 1));
    const std::vector<uint8_t> tone =
        MakePcm16WaveImage(1, kRate, testsupport::MakeTone(1, kRate, kRate / 2, 441.0, 16000));
    AudioHandle voice = backend->AllocateSample();
    ASSERT_NE(voice, 0u);
    ASSERT_TRUE(backend->SetSampleFile(voice, tone.data(), tone.size()));
    backend->StartSample(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    backend->ReleaseSample(voice);
    backend->Shutdown();
  }
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(raw, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), size_t(kRate) / 4) << "SDL's output got too little";
  // One byte a frame, unsigned around 128: the tone (about half of full scale)
  // swings well away from the middle, 50 samples (441 Hz at 22050 Hz) a period.
  // (Quiet stretches are dithered around the middle: a swing counts from
  // below 100 to above 156.)
  uint8_t low = 255, high = 0;
  size_t upward = 0;
  bool wasLow = false;
  for (uint8_t b : bytes) {
    low = std::min(low, b);
    high = std::max(high, b);
    if (b < 100) wasLow = true;
    if (b > 156 && wasLow) {
      ++upward;
      wasLow = false;
    }
  }
  EXPECT_LT(low, 90);
  EXPECT_GT(high, 166);
  // Half a second of tone: about 220 periods, each crossing the middle upward once.
  EXPECT_GT(upward, 180u);
  EXPECT_LT(upward, 260u);
}

}  // namespace
