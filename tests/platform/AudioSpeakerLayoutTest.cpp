// The speaker types of four, 5.1 and 7.1 speakers: a click placed around the
// listener is mixed in the layout of the type and heard in the channels that
// face it (SDL's channel order: FL FR, then FC LFE for 5.1 and 7.1, then the
// rear pair, then 7.1's side pair).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "SoundOutputs.h"
#include "TempDir.h"
#include "platform/audio/AudioOpenAL.h"

using namespace platform;
using testsupport::ChannelShares;

namespace {

constexpr int kRate = 22050;

AudioHandle OpenPositional(AudioBackend& al) {
  uint32_t cursor = 0;
  std::string name;
  AudioHandle provider = 0;
  EXPECT_TRUE(al.EnumerateProviders(cursor, name, provider));
  EXPECT_EQ(al.OpenProvider(provider), 0);
  EXPECT_NE(al.OpenListener(provider), 0u);
  return provider;
}

// Channels in SDL's order (OpenAL Soft renders its loopback layouts in it).
enum Channel : int { FL = 0, FR = 1, LFE = 3, QuadBR = 3, BL = 4, BR = 5, SL = 6, SR = 7 };
constexpr int kSideL51 = 4, kSideR51 = 5;  // 5.1's surround pair
constexpr int kFrontPair = -1;             // FL and FR alike

struct Heard {
  int32_t type;
  size_t channels;
  AudioVector at;  // the game's space: x right, z ahead
  int loudest;     // the channel with most of the energy, or the front pair
  int away;        // a channel facing away from the click: next to nothing
};

const Heard kHeard[] = {
    {3, 4, {-10, 0, 10}, FL, QuadBR},        {3, 4, {10, 0, -10}, QuadBR, FL},
    {3, 4, {0, 0, 10}, kFrontPair, QuadBR},  {4, 6, {-10, 0, 10}, FL, kSideR51},
    {4, 6, {10, 0, -10}, kSideR51, FL},      {4, 6, {0, 0, 10}, kFrontPair, kSideL51},
    {5, 8, {-10, 0, 10}, FL, BR},            {5, 8, {10, 0, -10}, BR, FL},
    {5, 8, {0, 0, 10}, kFrontPair, BL},      {5, 8, {10, 0, 0}, SR, SL},
};

// The click's energy as the layout's channels share it: the loudest channel
// (or the front pair) holds most of it, the channel facing away next to none,
// and a positional sound gives the low-frequency channel nothing.
void ExpectHeard(const Heard& c, const std::vector<double>& share) {
  ASSERT_EQ(share.size(), c.channels);
  if (c.loudest == kFrontPair) {
    EXPECT_GT(share[FL] + share[FR], 0.9);
    EXPECT_NEAR(share[FL], share[FR], 0.01);
  } else {
    for (size_t ch = 0; ch < share.size(); ++ch) {
      if (int(ch) == c.loudest) continue;
      EXPECT_LT(share[ch], share[size_t(c.loudest)]) << "channel " << ch;
    }
    EXPECT_GT(share[size_t(c.loudest)], 0.5);
  }
  EXPECT_LT(share[size_t(c.away)], 0.01);
  if (c.channels > 4) {
    EXPECT_LT(share[LFE], 0.001);
  }
}

std::string Where(const Heard& c) {
  return "type " + std::to_string(c.type) + " at (" + std::to_string(int(c.at.x)) + ", " +
         std::to_string(int(c.at.z)) + ")";
}

TEST(AudioSpeakerLayouts, AClickIsHeardInTheChannelsThatFaceIt) {
  for (const Heard& c : kHeard) {
    SCOPED_TRACE(Where(c));
    OpenALLoopback loop = CreateOpenALLoopbackBackend();
    AudioBackend& al = *loop.backend;
    ASSERT_TRUE(al.Startup());
    ASSERT_TRUE(al.OpenDriver(kRate, 16, 2));
    AudioHandle provider = OpenPositional(al);
    al.SetSpeakerType(provider, c.type);
    EXPECT_EQ(al.SpeakerType(provider), c.type);
    const std::vector<uint8_t> click = testsupport::MakeClickWave(kRate);
    AudioHandle voice = al.Allocate3dSample(provider);
    ASSERT_TRUE(al.Set3dSampleFile(voice, click.data(), click.size()));
    al.Set3dPosition(voice, c.at);
    al.Set3dSampleDistances(voice, 250, 40);
    al.Start3dSample(voice);
    const size_t frames = size_t(kRate) / 20;
    const std::vector<int16_t> mix = loop.render(frames);
    ASSERT_EQ(mix.size(), c.channels * frames) << "frames of the layout's channels";
    ExpectHeard(c, ChannelShares(mix, c.channels));
    al.Shutdown();
  }
}

// The type changes while the driver runs: the device is reset to the new
// layout and keeps its buffers and sources, so a voice loaded before plays on
// in each layout; two speakers mix to stereo again.
TEST(AudioSpeakerLayouts, AVoiceLoadedBeforeATypeChangePlaysInTheNewLayout) {
  OpenALLoopback loop = CreateOpenALLoopbackBackend();
  AudioBackend& al = *loop.backend;
  ASSERT_TRUE(al.Startup());
  ASSERT_TRUE(al.OpenDriver(kRate, 16, 2));
  AudioHandle provider = OpenPositional(al);
  const std::vector<uint8_t> click = testsupport::MakeClickWave(kRate);
  AudioHandle voice = al.Allocate3dSample(provider);
  ASSERT_TRUE(al.Set3dSampleFile(voice, click.data(), click.size()));
  al.Set3dPosition(voice, {10, 0, -10});
  al.Set3dSampleDistances(voice, 250, 40);
  struct Step {
    int32_t type;
    size_t channels;
    int loudest;
  };
  for (const Step& s : {Step{5, 8, BR}, Step{0, 2, FR}, Step{3, 4, QuadBR}, Step{4, 6, kSideR51}, Step{0, 2, FR}}) {
    SCOPED_TRACE(s.type);
    al.SetSpeakerType(provider, s.type);
    EXPECT_EQ(al.SpeakerType(provider), s.type);
    al.Start3dSample(voice);
    const size_t frames = size_t(kRate) / 20;
    const std::vector<int16_t> mix = loop.render(frames);
    ASSERT_EQ(mix.size(), s.channels * frames);
    const std::vector<double> share = ChannelShares(mix, s.channels);
    EXPECT_GT(share[size_t(s.loudest)], 0.5);
    loop.render(size_t(kRate) / 10);  // the rest of the click
    EXPECT_EQ(al.Sample3dStatus(voice), kAudioDone);
  }
  al.Shutdown();
}

// Plays the click at a place on a 3D voice of the real back end and lets the
// output play it.
void PlayClickThrough(AudioBackend& al, AudioHandle provider, AudioVector at) {
  const std::vector<uint8_t> click = testsupport::MakeClickWave(kRate);
  AudioHandle voice = al.Allocate3dSample(provider);
  ASSERT_NE(voice, 0u);
  ASSERT_TRUE(al.Set3dSampleFile(voice, click.data(), click.size()));
  al.Set3dPosition(voice, at);
  al.Set3dSampleDistances(voice, 250, 40);
  al.Start3dSample(voice);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  al.Release3dSample(voice);
}

// 16-bit stereo plays on OpenAL's own device (here one of ALSA's), whose
// layout the system gives: 5.1 speakers move the driver, room and all, to a
// loopback device mixing in 5.1 into a six-channel SDL output (here SDL's
// file output, whose bytes are what a sound card would get).
TEST(AudioSpeakerOutputs, FivePointOneSpeakersPlayThroughASixChannelOutput) {
  testsupport::TempDir dir;
  testsupport::ScopedSoundOutputs outputs(dir, "", "disk", dir.Join("out.raw"));
  {
    auto backend = CreateOpenALAudioBackend();
    ASSERT_NE(backend, nullptr);
    AudioBackend& al = *backend;
    ASSERT_TRUE(al.Startup());
    ASSERT_TRUE(al.OpenDriver(kRate, 16, 2)) << "OpenAL's own device did not open";
    AudioHandle provider = OpenPositional(al);
    ASSERT_NE(al.RoomType(provider), -1) << "the device has no effects";
    al.SetRoomType(provider, 8);
    al.SetSpeakerType(provider, 4);
    EXPECT_EQ(al.SpeakerType(provider), 4);
    EXPECT_EQ(al.RoomType(provider), 8) << "the room moves with the driver";
    al.SetRoomType(provider, 0);
    PlayClickThrough(al, provider, {10, 0, -10});
    al.Shutdown();
  }
  const std::vector<int16_t> mix = testsupport::Samples16(dir.ReadFile("out.raw"));
  ASSERT_GT(mix.size(), size_t(kRate) / 4 * 6) << "SDL's output got too little";
  ASSERT_EQ(mix.size() % 6, 0u);
  ExpectHeard({4, 6, {10, 0, -10}, kSideR51, FL}, ChannelShares(mix, 6));
}

// A system's device with fewer channels than the speakers asked for: the mix
// is in the widest layout it holds (two channels here), said once, and the
// type in force says so.
TEST(AudioSpeakerOutputs, ADeviceWithFewerChannelsGetsItsOwnLayoutSaidOnce) {
  testsupport::TempDir dir;
  testsupport::ScopedSoundOutputs outputs(dir, dir.Join("out.raw"), "alsa");
  {
    auto backend = CreateOpenALAudioBackend();
    ASSERT_NE(backend, nullptr);
    AudioBackend& al = *backend;
    ASSERT_TRUE(al.Startup());
    ASSERT_TRUE(al.OpenDriver(kRate, 16, 2));
    AudioHandle provider = OpenPositional(al);
    testing::internal::CaptureStderr();
    al.SetSpeakerType(provider, 5);
    EXPECT_EQ(al.SpeakerType(provider), 0);
    al.SetSpeakerType(provider, 4);
    EXPECT_EQ(al.SpeakerType(provider), 0);
    // (ALSA may add lines of its own about the surround devices SDL looks for.)
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "audio: the sound device has 2 channels; 8-channel speakers are mixed as two speakers\n";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find("audio:", said.find(line) + 1), std::string::npos) << "said more than once: " << said;
    PlayClickThrough(al, provider, {10, 0, 0});
    al.Shutdown();
  }
  const std::vector<int16_t> mix = testsupport::Samples16(dir.ReadFile("out.raw"));
  ASSERT_GT(mix.size(), size_t(kRate) / 4 * 2) << "the device got too little";
  const std::vector<double> share = ChannelShares(mix, 2);
  EXPECT_GT(share[FR], 0.9) << "a click to the right, on two speakers";
}

}  // namespace
