// The OpenAL back end on a loopback device: what it mixes is read back and
// measured, and time moves only as the test renders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "TempDir.h"
#include "platform/audio/AudioOpenAL.h"
#include "platform/audio/AudioSilent.h"
#include "platform/audio/AudioWave.h"

using namespace platform;

namespace {

// Judges the OpenAL back end by measured loudness and by counted frames rather than by exact
// samples. The base fixture opens the driver; Play2d and Play3d each take one voice from
// allocation to release around a render and pass the mix to Measure, so tests can compare two
// levels as a ratio. Positional tests call Open3d first, because Play3d needs the provider it
// returns. The stream fixture adds a folder of sound files and times a stream by the frames
// rendered until it is done. The last two tests need no device: they cover the silent back end and
// the fallback to it.
constexpr int kRate = 22050;

// The total sums the power of both channels without halving it, so two equal channels give a total
// of about 1.41 times either one. Compare totals only with totals.
struct Levels {
  double left = 0, right = 0, total = 0;
};

// Root mean square of each channel (and of both together) over [from, to) frames.
Levels Measure(const std::vector<int16_t>& stereo, size_t from, size_t to) {
  // The range must not be empty (n would be 0 and the result not a number), and the buffer must
  // hold at least 2 * to samples, left and right interleaved.
  double l = 0, r = 0;
  for (size_t i = from; i < to; ++i) {
    l += double(stereo[2 * i]) * stereo[2 * i];
    r += double(stereo[2 * i + 1]) * stereo[2 * i + 1];
  }
  double n = double(to - from);
  return {std::sqrt(l / n), std::sqrt(r / n), std::sqrt((l + r) / n)};
}

class AudioOpenALTest : public testing::Test {
 protected:
  void SetUp() override {
    loop_ = CreateOpenALLoopbackBackend();
    ASSERT_TRUE(loop_.backend->Startup());
    ASSERT_TRUE(loop_.backend->OpenDriver(kRate, 16, 2)) << "OpenAL has no loopback device";
    // Half a second, 11025 frames, at 50 frames a period. It is rendered at the device's own rate,
    // and as a member the image stays in memory while voices play it.
    tone_ = MakePcm16WaveImage(1, kRate, testsupport::MakeTone(1, kRate, kRate / 2, 441.0, 10000));
  }
  void TearDown() override { loop_.backend->Shutdown(); }
  AudioBackend& al() { return *loop_.backend; }
  std::vector<int16_t> Render(size_t frames) { return loop_.render(frames); }

  // Plays the tone on a fresh voice and measures a stretch in its middle.
  Levels Play2d(int32_t volume) {
    // EXPECT, not ASSERT: gtest's fatal checks return without a value, which a function returning
    // Levels cannot do.
    AudioHandle voice = al().AllocateSample();
    EXPECT_NE(voice, 0u);
    al().InitSample(voice);
    EXPECT_TRUE(al().SetSampleFile(voice, tone_.data(), tone_.size()));
    al().SetSampleVolume(voice, volume);
    al().StartSample(voice);
    // The first 1000 frames are left out so that the start of the sound does not weigh in; the
    // 3000 measured are 60 whole periods and end well before the tone's 11025 frames do.
    Levels levels = Measure(Render(4000), 1000, 4000);
    // Released before the next call, so that each measurement hears one voice only.
    al().ReleaseSample(voice);
    return levels;
  }
  AudioHandle Open3d() {
    uint32_t cursor = 0;
    std::string name;
    AudioHandle provider = 0;
    EXPECT_TRUE(al().EnumerateProviders(cursor, name, provider));
    EXPECT_EQ(name, kPositionalProviderName);
    EXPECT_EQ(al().OpenProvider(provider), 0);
    listener_ = al().OpenListener(provider);
    EXPECT_NE(listener_, 0u);
    return provider;
  }
  Levels Play3d(AudioHandle provider, AudioVector at, int32_t volume = 127) {
    AudioHandle voice = al().Allocate3dSample(provider);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(al().Set3dSampleFile(voice, tone_.data(), tone_.size()));
    al().Set3dPosition(voice, at);
    al().Set3dSampleVolume(voice, volume);
    // The maximum distance comes first, then the minimum: full volume up to 40, silence from 250.
    al().Set3dSampleDistances(voice, 250, 40);
    al().Start3dSample(voice);
    Levels levels = Measure(Render(4000), 1000, 4000);
    al().Release3dSample(voice);
    return levels;
  }

  OpenALLoopback loop_;
  std::vector<uint8_t> tone_;
  AudioHandle listener_ = 0;
};

TEST_F(AudioOpenALTest, TwoDimensionalVolumeScalesLinearly) {
  Levels full = Play2d(127);
  // Fatal, because the ratios below divide by this level and would mean nothing over silence.
  ASSERT_GT(full.total, 1000);
  EXPECT_NEAR(full.left, full.right, full.left * 0.01) << "2D sounds play centred";
  EXPECT_NEAR(Play2d(64).total / full.total, 64.0 / 127.0, 0.02);
  EXPECT_NEAR(Play2d(0).total, 0.0, 1.0);
}

TEST_F(AudioOpenALTest, VoiceStatesFollowPlayback) {
  AudioHandle voice = al().AllocateSample();
  EXPECT_EQ(al().SampleStatus(voice), kAudioDone) << "a fresh voice is free to use";
  ASSERT_TRUE(al().SetSampleFile(voice, tone_.data(), tone_.size()));
  al().StartSample(voice);
  EXPECT_EQ(al().SampleStatus(voice), kAudioPlaying);
  // 5512 of the tone's 11025 frames: still playing. The second render brings the sum to 12024,
  // past the end by 999 frames.
  Render(kRate / 4);
  EXPECT_EQ(al().SampleStatus(voice), kAudioPlaying);
  Render(kRate / 4 + 1000);
  EXPECT_EQ(al().SampleStatus(voice), kAudioDone) << "half a second of sound has played";
  // A finished voice starts again without its file being set anew, and EndSample makes it done at
  // once, with no render in between.
  al().StartSample(voice);
  al().EndSample(voice);
  EXPECT_EQ(al().SampleStatus(voice), kAudioDone);

  std::vector<uint8_t> junk(100, 0x33);
  EXPECT_FALSE(al().SetSampleFile(voice, junk.data(), junk.size()));
  // Only the format tag changes; the rest of the image stays valid, so the refusal must come from
  // the format.
  std::vector<uint8_t> adpcm = tone_;
  adpcm[20] = 0x11;  // claims IMA ADPCM: not playable as it is
  EXPECT_FALSE(al().SetSampleFile(voice, adpcm.data(), adpcm.size()));
  EXPECT_EQ(al().SampleStatus(0), kAudioFree);
}

TEST_F(AudioOpenALTest, ThreeDimensionalVolumeByDistance) {
  AudioHandle provider = Open3d();
  // Facing +z puts the sources below straight ahead, so that only their distance changes between
  // the measurements.
  al().SetOrientation(listener_, {0, 0, 1}, {0, 1, 0});
  Levels atMinimum = Play3d(provider, {0, 0, 40});
  ASSERT_GT(atMinimum.total, 1000);
  EXPECT_NEAR(Play3d(provider, {0, 0, 20}).total / atMinimum.total, 1.0, 0.02) << "full inside the minimum";
  // Beyond the minimum the gain is minimum / distance: 40 / 80 = 0.5, 40 / 50 = 0.8 and 40 / 249 =
  // 0.16. At 250 it drops from there straight to nothing.
  EXPECT_NEAR(Play3d(provider, {0, 0, 80}).total / atMinimum.total, 0.5, 0.02);
  EXPECT_NEAR(Play3d(provider, {0, 0, 50}).total / atMinimum.total, 0.8, 0.02);
  EXPECT_NEAR(Play3d(provider, {0, 0, 249}).total / atMinimum.total, 40.0 / 249.0, 0.02);
  EXPECT_NEAR(Play3d(provider, {0, 0, 250}).total, 0.0, 1.0) << "silent from the maximum on";
  EXPECT_NEAR(Play3d(provider, {0, 0, 40}, 64).total / atMinimum.total, 64.0 / 127.0, 0.02);
}

TEST_F(AudioOpenALTest, ListenerOrientationIsLeftHanded) {
  AudioHandle provider = Open3d();
  // Facing +z with y up, +x is on the right.
  al().SetOrientation(listener_, {0, 0, 1}, {0, 1, 0});
  // OpenAL's own axes are right-handed: with these vectors taken over unchanged, +x would come out
  // on the left. Distance 40 is the minimum, so the level is not reduced.
  Levels right = Play3d(provider, {40, 0, 0});
  EXPECT_GT(right.right, right.left * 2);
  // Turned round, the same sound is on the left.
  al().SetOrientation(listener_, {0, 0, -1}, {0, 1, 0});
  // The second direction rules out a fixed pan to one side, which the first check alone would let
  // through.
  Levels left = Play3d(provider, {40, 0, 0});
  EXPECT_GT(left.left, left.right * 2);
}

TEST_F(AudioOpenALTest, StereoSoundsAreMixedDownForSpace) {
  AudioHandle provider = Open3d();
  // OpenAL gives a position only to mono buffers, so a stereo file has to become mono before a 3D
  // voice can use it. Here only its acceptance is checked, not its sound.
  std::vector<uint8_t> stereo = MakePcm16WaveImage(2, kRate, testsupport::MakeTone(2, kRate, 4410));
  AudioHandle voice = al().Allocate3dSample(provider);
  EXPECT_TRUE(al().Set3dSampleFile(voice, stereo.data(), stereo.size()));
  EXPECT_EQ(al().Allocate3dSample(999), 0u) << "no such provider";
}

class AudioOpenALStreamTest : public AudioOpenALTest {
 protected:
  void SetUp() override {
    AudioOpenALTest::SetUp();
    toneFrames_ = kRate / 5;
    std::vector<uint8_t> mp3 = testsupport::EncodeMpegAudio(testsupport::MakeTone(1, kRate, toneFrames_), 1, kRate);
    ASSERT_FALSE(mp3.empty());
    dir_.WriteFile("Bgm/Tone.mp3", mp3);
    dir_.WriteFile("Bgm/plain.wav", MakePcm16WaveImage(1, kRate, testsupport::MakeTone(1, kRate, toneFrames_)));
    // An MP3 round trip need not keep the 4410 frames that went in, so the expected length is
    // taken from decoding the file. The sound is mono: one sample is one frame.
    auto decoded = DecodeMpegAudio(mp3);
    ASSERT_TRUE(decoded);
    mp3Frames_ = decoded->samples.size();
  }
  // Renders until the stream is done; the frames that took (capped).
  size_t PlayToEnd(AudioHandle stream, size_t cap) {
    // The status is read before each block of 512, so the result is a multiple of 512 and can pass
    // the cap by up to 511. The cap is what ends the loop for an endless stream.
    size_t frames = 0;
    while (al().StreamStatus(stream) != kAudioDone && frames < cap) {
      Render(512);
      frames += 512;
    }
    return frames;
  }

  // Must stay ahead of cwd_, which is built from its path; destruction runs the other way, so cwd_
  // ends while the folder object still lives.
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  size_t toneFrames_ = 0;
  size_t mp3Frames_ = 0;
};

TEST_F(AudioOpenALStreamTest, StreamsPlayTheirLoopCount) {
  for (int loops : {1, 3}) {
    // On disk the name is Bgm/Tone.mp3: backslashes and a different case must still find it.
    AudioHandle stream = al().OpenStream("BGM\\tone.mp3");
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(al().StreamStatus(stream), kAudioStopped) << "not started";
    al().SetStreamLoopCount(stream, loops);
    EXPECT_EQ(al().StartStream(stream), 1);
    EXPECT_EQ(al().StreamStatus(stream), kAudioPlaying);
    size_t took = PlayToEnd(stream, 20 * mp3Frames_);
    EXPECT_EQ(al().StreamStatus(stream), kAudioDone);
    EXPECT_GE(took, loops * mp3Frames_);
    // The slack is four blocks of 512, for rounding and for the queue to run dry. It is less than
    // one pass of the sound, so a loop too many would show.
    EXPECT_LE(took, loops * mp3Frames_ + 2048) << loops;
    al().CloseStream(stream);
    EXPECT_EQ(al().StreamStatus(stream), kAudioFree);
  }
}

TEST_F(AudioOpenALStreamTest, EndlessStreamPauseAndVolume) {
  AudioHandle stream = al().OpenStream("bgm\\tone.mp3");
  ASSERT_NE(stream, 0u);
  // A count of 0 means without end.
  al().SetStreamLoopCount(stream, 0);
  al().SetStreamVolume(stream, 127);
  al().StartStream(stream);
  // The cap rounded up to whole blocks: 1000 would give 1000 + (512 - 488) = 1024, and the outer %
  // 512 adds nothing to an exact multiple. A stream that ended early would return less; one ending
  // in the last block is caught by the status check that follows.
  EXPECT_EQ(PlayToEnd(stream, 5 * mp3Frames_), 5 * mp3Frames_ + (512 - (5 * mp3Frames_) % 512) % 512);
  EXPECT_EQ(al().StreamStatus(stream), kAudioPlaying);
  Levels loud = Measure(Render(2048), 0, 2048);
  EXPECT_GT(loud.total, 500);
  al().SetStreamVolume(stream, 32);
  EXPECT_EQ(al().StreamVolume(stream), 32);
  // Volumes above 127 are clamped, not refused.
  al().SetStreamVolume(stream, 500);
  EXPECT_EQ(al().StreamVolume(stream), 127);
  al().SetStreamVolume(stream, 0);
  Render(1024);  // the mixer eases into a new gain
  EXPECT_LT(Measure(Render(2048), 0, 2048).total, loud.total * 0.01);
  // Back to full volume before the pause, so that the silence measured next can only come from the
  // pause.
  al().SetStreamVolume(stream, 127);
  al().PauseStream(stream, true);
  EXPECT_EQ(al().StreamStatus(stream), kAudioStopped);
  Render(256);
  EXPECT_LT(Measure(Render(2048), 0, 2048).total, loud.total * 0.01);
  al().PauseStream(stream, false);
  EXPECT_EQ(al().StreamStatus(stream), kAudioPlaying);
  Render(256);
  EXPECT_GT(Measure(Render(2048), 0, 2048).total, 500);
}

TEST_F(AudioOpenALStreamTest, WaveStreamsAndRefusedNames) {
  AudioHandle stream = al().OpenStream("bgm\\plain.wav");
  ASSERT_NE(stream, 0u);
  al().SetStreamLoopCount(stream, 2);
  al().StartStream(stream);
  size_t took = PlayToEnd(stream, 20 * toneFrames_);
  EXPECT_GE(took, 2 * toneFrames_);
  // Two passes are 8820 frames, or 18 blocks (9216). The limit of 9844 leaves room for one block
  // more, not two.
  EXPECT_LE(took, 2 * toneFrames_ + 1024);

  dir_.WriteFile("Bgm/broken.mp3", std::string(3000, 'x'));
  EXPECT_EQ(al().OpenStream("bgm\\missing.mp3"), 0u);
  EXPECT_EQ(al().OpenStream("bgm\\broken.mp3"), 0u);
  EXPECT_EQ(al().OpenStream("bgm"), 0u);
  EXPECT_EQ(al().OpenStream("..\\bgm\\tone.mp3"), 0u);
  // The same file opens by its relative name, so it is the form of the name that is refused here.
  EXPECT_EQ(al().OpenStream(dir_.Join("Bgm/Tone.mp3")), 0u) << "absolute names are refused";
}

TEST_F(AudioOpenALTest, PcmQueuesPlayWhatIsQueued) {
  AudioHandle queue = al().OpenPcmQueue(kRate, 1);
  ASSERT_NE(queue, 0u);
  std::vector<int16_t> tone = testsupport::MakeTone(1, kRate, 2205, 441.0, 10000);
  // Each block is 2205 frames, a tenth of a second. A queue has no start call: it plays once
  // frames are in it and something renders.
  al().QueuePcm(queue, tone.data(), 2205);
  al().QueuePcm(queue, tone.data(), 2205);
  EXPECT_EQ(al().PendingPcmFrames(queue), 4410u);
  Levels full = Measure(Render(2205), 500, 2205);
  EXPECT_GT(full.total, 1000);
  // One block has been played and one is left, so this brings the queue back to 4410 frames.
  al().QueuePcm(queue, tone.data(), 2205);
  // 16384 is half volume, as the ratio below shows.
  al().SetPcmQueueVolume(queue, 16384);
  Render(1024);  // the mixer eases into a new gain
  // 1024 + 1181 = 2205: the measurement ends exactly where the second block does and so never
  // crosses a join between tones.
  Levels half = Measure(Render(1181), 200, 1181);
  EXPECT_NEAR(half.total / full.total, 0.5, 0.03);
  Render(64);
  // With the 64 frames before it this renders 2269, a little more than the 2205 still queued, so
  // the queue must be empty.
  Render(2205);
  EXPECT_EQ(al().PendingPcmFrames(queue), 0u);
  al().ClosePcmQueue(queue);
  EXPECT_EQ(al().OpenPcmQueue(kRate, 3), 0u);
}

// A primary back end whose driver never opens.
class NoDeviceBackend : public SilentAudioBackend {
 public:
  bool OpenDriver(int32_t, int32_t, int32_t) override { return false; }
  AudioHandle AllocateSample() override { return 0; }
};

TEST(AudioFallbackTest, NoDeviceTurnsSilent) {
  auto backend = CreateFallbackAudioBackend(std::make_unique<NoDeviceBackend>());
  ASSERT_TRUE(backend->Startup());
  // The primary's failure is not passed on: the caller sees the driver open.
  EXPECT_TRUE(backend->OpenDriver(22050, 16, 2));
  EXPECT_NE(backend->AllocateSample(), 0u) << "the silent back end hands out voices";
  uint32_t cursor = 0;
  std::string name;
  AudioHandle provider = 0;
  EXPECT_TRUE(backend->EnumerateProviders(cursor, name, provider));
}

TEST(AudioFallbackTest, SilentStreamsOnlyOpenFilesThatExist) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  // Not a real MP3: the silent back end asks only whether the file exists, unlike the OpenAL one,
  // which refuses broken contents.
  dir.WriteFile("bgm/a.mp3", std::string("x"));
  auto silent = CreateSilentAudioBackend();
  EXPECT_EQ(silent->OpenStream("bgm\\b.mp3"), 0u);
  AudioHandle endless = silent->OpenStream("BGM\\A.mp3");
  ASSERT_NE(endless, 0u);
  silent->SetStreamLoopCount(endless, 0);
  silent->StartStream(endless);
  EXPECT_EQ(silent->StreamStatus(endless), kAudioPlaying);
  AudioHandle once = silent->OpenStream("bgm\\a.mp3");
  silent->SetStreamLoopCount(once, 1);
  silent->StartStream(once);
  // With nothing to render, a stream with a finite loop count is done as soon as it starts, while
  // an endless one keeps playing.
  EXPECT_EQ(silent->StreamStatus(once), kAudioDone);
}

}  // namespace
