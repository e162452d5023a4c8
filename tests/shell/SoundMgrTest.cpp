/*
 * Checks the sound manager through the calls it makes on a recording audio back end. The fixture
 * installs that back end first, Create writes the setup values and builds a manager, and the tests
 * drive it and then read the shared record for pools, voices, volumes and streams. Tests that run
 * several cases in a loop open an inner ScopedFakeAudio, so each case starts with an empty record
 * and the fixture's own stays unused. Fade tests with a substitute clock install it before the
 * manager and end the fade, or destroy the manager, before that clock goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/audio/AudioWave.h"
#include "platform/Clock.h"
#include "shell/ClientInfo.h"
#include "shell/SoundMgr.h"
#include "SoundFakeBackend.h"

using soundtest::FakeAudioState;
using soundtest::ScopedFakeAudio;
using soundtest::SteppingClock;

namespace {

// The two waves have the same length but different addresses, so a voice's file pointer tells
// which was loaded. They live as long as the program, so the spans handed out stay valid.
const std::vector<uint8_t> kWaveBytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
const std::vector<uint8_t> kButtonBytes = {'R', 'I', 'F', 'F', 1, 1, 1, 1};

// A sound manager on the fake library with two known waves.
class SoundMgrTest : public testing::Test {
 protected:
  // Runs after the test body's locals are gone, including any clock, so a test that fades on a
  // local clock must finish the fade or call Destroy itself.
  void TearDown() override { Destroy(); }
  // The manager's wave lookup; an empty span means the name is unknown.
  static std::span<const uint8_t> Waves(std::string_view name) {
    if (name == "hit.wav") return kWaveBytes;
    if (name == CSoundMgr::kButtonSoundName) return kButtonBytes;
    return {};
  }
  // The default sample type 2 gives a pool of 16 voices. A new manager is built before the
  // assignment drops the old one, so loops call Destroy between cases.
  CSoundMgr* Create(uint32_t mode, uint32_t numSampleType = 2) {
    settings_.soundMode = mode;
    settings_.numSampleType = numSampleType;
    mgr_ = CSoundMgr::Make(Waves, &settings_);
    EXPECT_NE(mgr_, nullptr);
    return mgr_.get();
  }
  void Destroy() { mgr_.reset(); }
  FakeAudioState& fake() { return *audio_.state; }

  ScopedFakeAudio audio_;
  std::unique_ptr<CSoundMgr> mgr_;
  // The setup values the manager is handed.
  SetupValues settings_;
};

TEST_F(SoundMgrTest, ModeZeroNeverStartsTheLibraryButKeepsSettings) {
  bool factoryCalled = false;
  // Replaces the fixture's factory with one that raises a flag, so any request for a back end in
  // mode 0 shows up.
  auto previous = platform::SetAudioBackendFactory([&] {
    factoryCalled = true;
    return platform::CreateSilentAudioBackend();
  });
  CSoundMgr* mgr = Create(0);
  ASSERT_NE(mgr, nullptr);
  mgr->PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);
  mgr->PlayBgm("bgm\\01.mp3");
  EXPECT_EQ(mgr->PlayStream("bgm\\02.mp3", 1), 0);
  EXPECT_FALSE(mgr->IsBgmFinished());
  mgr->SetBgmVolume(60);
  mgr->SetEffectVolume(70);
  mgr->SetEffect3dVolume(80);
  mgr->SetBgmFadeVolume(90);
  EXPECT_EQ(mgr->GetBgmVolume(), 60);
  EXPECT_EQ(mgr->GetEffectVolume(), 70);
  EXPECT_EQ(mgr->GetEffect3dVolume(), 80);
  EXPECT_EQ(mgr->GetBgmFadeVolume(), 90);
  // The map music name is remembered although nothing could play it.
  EXPECT_EQ(mgr->GetMapBgmName(), "bgm\\01.mp3");
  Destroy();
  EXPECT_FALSE(factoryCalled);
  // Puts the fixture's factory back before factoryCalled, which the lambda refers to, goes out of
  // scope.
  platform::SetAudioBackendFactory(std::move(previous));
}

TEST_F(SoundMgrTest, DriverSettingsAndPoolSizes) {
  struct Case {
    int32_t mode, rateType, bitsType, numSampleType;
    int32_t rate, bits, channels, pool;
  };
  // Rate types 0, 1 and 2 give 22050, 11025 and 8000; bits type 0 gives 16 and the other values
  // tried give 8. Sample types 0, 1 and 2 ask for 48, 32 and 16 voices, and the out-of-range 9
  // falls to 16. The channel count follows the mode: one in mode 1, two in mode 2.
  const Case cases[] = {
      {1, 0, 0, 0, 22050, 16, 1, 48}, {1, 1, 1, 1, 11025, 8, 1, 32}, {1, 2, 5, 2, 8000, 8, 1, 16},
      {1, 0, 0, 9, 22050, 16, 1, 16}, {2, 0, 0, 1, 22050, 16, 2, 32},
  };
  for (const Case& c : cases) {
    ScopedFakeAudio audio;
    settings_.digitalRateType = c.rateType;
    settings_.digitalBitsType = c.bitsType;
    CSoundMgr* mgr = Create(c.mode, c.numSampleType);
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(audio.state->driverRate, c.rate);
    EXPECT_EQ(audio.state->driverBits, c.bits);
    EXPECT_EQ(audio.state->driverChannels, c.channels);
    EXPECT_EQ(audio.state->Allocated(c.mode == 2), c.pool) << "mode " << c.mode << " type " << c.numSampleType;
    // Only the kind of voice that the mode uses is allocated.
    EXPECT_EQ(audio.state->Allocated(c.mode != 2), 0);
    Destroy();
    EXPECT_EQ(audio.state->shutdowns, 1);
    EXPECT_FALSE(audio.state->driverOpen);
  }
}

TEST_F(SoundMgrTest, FewerVoicesThanAskedMakeASmallerPool) {
  // Sample type 0 asks for 48 voices, but the sixth request gets handle 0. The manager must keep
  // the five it has and not fail.
  fake().sampleLimit = 5;
  CSoundMgr* mgr = Create(1, 0);
  EXPECT_EQ(fake().Allocated(false), 5);
  for (int i = 0; i < 5; ++i) mgr->PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);
  EXPECT_EQ(fake().PlayingCount(false), 5);
  mgr->PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);
  EXPECT_EQ(fake().PlayingCount(false), 5);
}

TEST_F(SoundMgrTest, ProviderSearchStopsAtTheWantedName) {
  fake().providerNames = {"Dolby Surround", std::string(platform::kPositionalProviderName), "Later"};
  fake().speakerType = 1;
  settings_.speakerType = 4;
  // The search overwrites this name with that of the provider it found, as checked below.
  std::snprintf(settings_.providerName, sizeof settings_.providerName, "something the user chose");
  CSoundMgr* mgr = Create(2);
  EXPECT_TRUE(mgr->HasProvider());
  EXPECT_EQ(fake().enumerated, 2u) << "the enumeration ends at the match";
  // The match is at position 1, and the fake numbers its providers from 10.
  EXPECT_EQ(fake().openedProvider, 11u);
  // The 4 comes from the settings; the 1 above is what the provider reports.
  EXPECT_EQ(fake().speakerTypeSet, 4);
  EXPECT_EQ(std::string_view(settings_.providerName), platform::kPositionalProviderName);
  EXPECT_EQ(fake().Allocated(true), 16);
  Destroy();
  EXPECT_TRUE(fake().providerClosed);
  EXPECT_TRUE(fake().listenerClosed);
}

TEST_F(SoundMgrTest, WithoutTheProviderNothingPlays) {
  // A missing provider is no set-up failure: the manager is still created, but it stays silent.
  fake().providerNames = {"Dolby Surround", "EAX"};
  CSoundMgr* mgr = Create(2);
  EXPECT_FALSE(mgr->HasProvider());
  EXPECT_EQ(fake().speakerTypeSet, -1000) << "speaker type untouched when the provider has none";
  mgr->PlayWave("hit.wav", 10, 0, 10, 250, 40, 1.0f);
  EXPECT_EQ(fake().PlayingCount(false) + fake().PlayingCount(true), 0);
}

TEST_F(SoundMgrTest, InitFailuresLeaveNoInstance) {
  for (int failure = 0; failure < 3; ++failure) {
    ScopedFakeAudio audio;
    // The three failures follow the order of set-up: driver, provider, listener. Each must give a
    // null manager and exactly one shutdown.
    if (failure == 0) audio.state->driverOpens = false;
    if (failure == 1) audio.state->openProviderResult = 5;
    if (failure == 2) audio.state->listenerOpens = false;
    settings_.soundMode = 2;
    EXPECT_EQ(CSoundMgr::Make(Waves, &settings_), nullptr) << failure;
    EXPECT_EQ(audio.state->shutdowns, 1) << "the library is shut down again";
  }
}

// 2D volume by distance: silent from the maximum on, full up to the minimum,
// effect volume x minimum / distance between, then the factor; truncated.
TEST_F(SoundMgrTest, TwoDimensionalVolumeByDistance) {
  struct Case {
    float x, y, z;
    int32_t maximum, minimum;
    float factor;
    int32_t effectVolume;
    int32_t expected;  // -1: nothing plays
  };
  const Case cases[] = {
      {250, 0, 0, 250, 40, 1.0f, 100, -1},       // exactly the maximum: silent
      {0, 0, 249.9f, 250, 40, 1.0f, 100, 16},    // 4000 / 249.9
      {40, 0, 0, 250, 40, 1.0f, 100, 100},       // exactly the minimum: full
      {0, 0, 0, 250, 40, 1.0f, 100, 100},        // at the listener
      {80, 0, 0, 250, 40, 1.0f, 100, 50},        // twice the minimum: half
      {30, 0, 40, 250, 40, 1.0f, 100, 80},       // 50 away
      {0, 70, 0, 250, 40, 1.0f, 100, 57},        // height counts: 4000 / 70 = 57.1
      {18, 40, 24, 250, 40, 1.0f, 100, 80},      // r = 30, then 50 with the height
      {80, 0, 0, 250, 40, 0.5f, 100, 25},        // the factor after the distance
      {80, 0, 0, 250, 40, 0.5f, 99, 24},         // 49 x 0.5 truncated
      {0, 0, 0, 250, 40, 1.0f, 127, 127},
      {100, 0, 0, 100, 40, 1.0f, 100, -1},
  };
  for (const Case& c : cases) {
    // With a fresh record for each case, a null LastStarted proves that this case started nothing.
    ScopedFakeAudio audio;
    CSoundMgr* mgr = Create(1);
    mgr->SetEffectVolume(c.effectVolume);
    mgr->PlayWave("hit.wav", c.x, c.y, c.z, c.maximum, c.minimum, c.factor);
    const auto* voice = audio.state->LastStarted(false);
    if (c.expected < 0) {
      EXPECT_EQ(voice, nullptr) << c.x << "," << c.y << "," << c.z;
    } else {
      ASSERT_NE(voice, nullptr) << c.x << "," << c.y << "," << c.z;
      EXPECT_EQ(voice->volume, c.expected) << c.x << "," << c.y << "," << c.z;
      EXPECT_EQ(voice->file, kWaveBytes.data());
      EXPECT_EQ(voice->fileSize, kWaveBytes.size());
      // The voice is initialised once for the one sound it plays.
      EXPECT_EQ(voice->inits, 1);
    }
    Destroy();
  }
}

TEST_F(SoundMgrTest, ThreeDimensionalVoiceGetsPositionDistancesAndVolume) {
  CSoundMgr* mgr = Create(2);
  mgr->SetEffect3dVolume(90);
  mgr->SetEffectVolume(10);  // the 2D volume plays no part
  mgr->PlayWave("hit.wav", 300, 2, -40, 250, 40, 0.7f);  // beyond the maximum still starts: the library mutes it
  const auto* voice = fake().LastStarted(true);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->volume, 63);  // 90 x 0.7f rounds to 63.0 in single precision
  EXPECT_FLOAT_EQ(voice->position.x, 300);
  EXPECT_FLOAT_EQ(voice->position.y, 2);
  EXPECT_FLOAT_EQ(voice->position.z, -40);
  // The front is the negated position, so the voice faces the origin, where the listener is.
  EXPECT_FLOAT_EQ(voice->front.x, -300);
  EXPECT_FLOAT_EQ(voice->front.y, -2);
  EXPECT_FLOAT_EQ(voice->front.z, 40);
  EXPECT_FLOAT_EQ(voice->up.y, 1);
  EXPECT_FLOAT_EQ(voice->maximum, 250);
  EXPECT_FLOAT_EQ(voice->minimum, 40);
  EXPECT_FLOAT_EQ(voice->effectsLevel, 0);
}

TEST_F(SoundMgrTest, AFullPoolDropsNewSoundsAndNeverCutsOne) {
  for (int mode = 1; mode <= 2; ++mode) {
    ScopedFakeAudio audio;
    CSoundMgr* mgr = Create(mode);
    const bool is3d = mode == 2;
    // Sixteen sounds fill the default pool, and none ends by itself on the fake.
    for (int i = 0; i < 16; ++i) mgr->PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);
    EXPECT_EQ(audio.state->PlayingCount(is3d), 16);
    auto handles = audio.state->Handles(is3d);
    mgr->PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);  // the 17th
    // A voice that had been cut and reused for the 17th sound would show two starts.
    for (auto h : handles) EXPECT_EQ(audio.state->voices[h].starts, 1);
    // One ends: the next sound takes its voice.
    {
      // The lock must be dropped before the next PlayWave, because the back end takes the same
      // mutex and would otherwise wait forever.
      std::lock_guard lock(audio.state->mutex);
      audio.state->voices[handles[5]].status = platform::kAudioDone;
    }
    mgr->PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);
    // Index 5 is the only voice that is done, so the new sound can go nowhere else.
    EXPECT_EQ(audio.state->voices[handles[5]].starts, 2);
    EXPECT_EQ(audio.state->PlayingCount(is3d), 16);
    mgr->StopAllSamples();
    EXPECT_EQ(audio.state->PlayingCount(is3d), 0);
    Destroy();
  }
}

TEST_F(SoundMgrTest, FlagsAndMissingWaves) {
  CSoundMgr* mgr = Create(1);
  mgr->PlayWave("missing.wav", 0, 0, 0, 250, 40, 1.0f);
  EXPECT_EQ(fake().PlayingCount(false), 0);

  // With this flag set, every name but the button sound is dropped.
  mgr->m_isButtonSoundOnly = 1;
  mgr->PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);
  EXPECT_EQ(fake().PlayingCount(false), 0);
  mgr->PlayWave(CSoundMgr::kButtonSoundName, 0, 0, 0, 250, 40, 1.0f);
  ASSERT_NE(fake().LastStarted(false), nullptr);
  EXPECT_EQ(fake().LastStarted(false)->file, kButtonBytes.data());
  EXPECT_EQ(fake().PlayingCount(false), 1);

  mgr->m_isButtonSoundOnly = 0;
  // Turning sound off silences the button sound too. The count stays at 1 because the earlier
  // button voice is still playing.
  mgr->m_isSoundOn = 0;
  mgr->PlayWave(CSoundMgr::kButtonSoundName, 0, 0, 0, 250, 40, 1.0f);
  EXPECT_EQ(fake().PlayingCount(false), 1);

  mgr->m_isSoundOn = 1;
  fake().setFileFails = true;
  mgr->PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);
  EXPECT_EQ(fake().PlayingCount(false), 1) << "a failed set-file skips the sound";
}

TEST_F(SoundMgrTest, ButtonSoundNameIsTheCodePageText) {
  // "버튼소리.wav" as CP949 bytes.
  EXPECT_EQ(CSoundMgr::kButtonSoundName, std::string_view("\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav"));
}

TEST_F(SoundMgrTest, MapMusicIsNotRestartedAndWaitsForMusicOn) {
  fake().roomType = 3;
  CSoundMgr* mgr = Create(2);
  mgr->SetBgmVolume(77);
  mgr->PlayBgm("bgm\\01.mp3");
  ASSERT_NE(fake().LastStream(), nullptr);
  EXPECT_EQ(fake().LastStream()->name, "bgm\\01.mp3");
  EXPECT_EQ(fake().LastStream()->loops, 0);
  // A volume set before any music exists is stored and then applied once when the stream opens.
  EXPECT_EQ(fake().LastStream()->volumes, std::vector<int32_t>{77});
  EXPECT_EQ(fake().LastStream()->starts, 1);
  EXPECT_EQ(fake().roomTypesSet, std::vector<int32_t>{0});

  mgr->PlayBgm("bgm\\01.mp3");
  EXPECT_EQ(fake().streamOrder.size(), 1u) << "the same name is not restarted";
  EXPECT_EQ(fake().roomTypesSet.size(), 2u) << "the room type is set on every call";

  // Music off: the name is only remembered.
  mgr->m_isBgmOn = 0;
  // Clearing the flag is not relied on to end the music; the stream is closed by this call.
  mgr->StopBgm();
  EXPECT_TRUE(fake().Stream(0)->closed);
  mgr->PlayBgm("bgm\\02.mp3");
  EXPECT_EQ(fake().streamOrder.size(), 1u);
  EXPECT_EQ(mgr->GetMapBgmName(), "bgm\\02.mp3");
  // The current name is empty while the map name is kept, and that difference lets the null
  // request below start the map music.
  EXPECT_EQ(mgr->GetCurrentStreamName(), "");
  // Turning music on plays the map music.
  mgr->m_isBgmOn = 1;
  // A null name asks for the remembered map music. The result is 1 when a stream starts and 0 when
  // there is nothing to do.
  EXPECT_EQ(mgr->PlayStream(nullptr, 0), 1);
  ASSERT_EQ(fake().streamOrder.size(), 2u);
  EXPECT_EQ(fake().Stream(1)->name, "bgm\\02.mp3");
  EXPECT_EQ(fake().Stream(1)->loops, 0);
  EXPECT_EQ(mgr->PlayStream(nullptr, 0), 0) << "already playing";
}

TEST_F(SoundMgrTest, OneOffMusicReturnsToTheMapMusic) {
  CSoundMgr* mgr = Create(1);
  mgr->PlayBgm("bgm\\map.mp3");
  // The map-server handler plays a piece once and marks it temporary.
  EXPECT_EQ(mgr->PlayStream("bgm\\fanfare.mp3", 1), 1);
  mgr->m_isTemporaryBgm = 1;
  // Starting another piece closes the stream before it. Stream 0 is the map music and stream 1 the
  // fanfare, which gets loop count 1 where map music gets 0.
  EXPECT_TRUE(fake().Stream(0)->closed);
  EXPECT_EQ(fake().Stream(1)->loops, 1);
  EXPECT_FALSE(mgr->IsBgmFinished());
  EXPECT_FALSE(mgr->TakeTemporaryMusicEnd()) << "the piece still plays";
  {
    std::lock_guard lock(fake().mutex);
    // The fake does not finish a stream by itself, so the test marks the end of the piece.
    fake().streams[fake().streamOrder[1]].status = platform::kAudioDone;
  }
  // The game mode's frame: done and temporary -> back to the map music, once.
  ASSERT_TRUE(mgr->IsBgmFinished());
  ASSERT_TRUE(mgr->TakeTemporaryMusicEnd());
  EXPECT_EQ(mgr->m_isTemporaryBgm, 0);
  // The first call cleared the temporary flag, so the end is reported once and the map music is
  // not restarted on every frame.
  EXPECT_FALSE(mgr->TakeTemporaryMusicEnd());
  mgr->PlayBgm("bgm\\map.mp3");
  ASSERT_EQ(fake().streamOrder.size(), 3u);
  EXPECT_EQ(fake().Stream(2)->name, "bgm\\map.mp3");
  EXPECT_EQ(fake().Stream(2)->loops, 0);
  EXPECT_FALSE(mgr->IsBgmFinished());
}

TEST_F(SoundMgrTest, AMusicFileThatCannotOpenIsNotTriedAgain) {
  fake().missingStreams = {"bgm\\gone.mp3"};
  CSoundMgr* mgr = Create(1);
  mgr->PlayBgm("bgm\\gone.mp3");
  // The name becomes current even though the stream did not open, which is how a repeated request
  // is recognised. Without a stream, pausing and setting the volume must do no harm and the music
  // must not count as finished.
  EXPECT_EQ(mgr->GetCurrentStreamName(), "bgm\\gone.mp3");
  EXPECT_FALSE(mgr->IsBgmFinished());
  mgr->PauseBgm(1);
  mgr->SetBgmVolume(20);
  mgr->PlayBgm("bgm\\gone.mp3");
  EXPECT_TRUE(fake().streamOrder.empty());
}

TEST_F(SoundMgrTest, VolumesAreClamped) {
  CSoundMgr* mgr = Create(1);
  mgr->PlayBgm("bgm\\01.mp3");
  mgr->SetBgmVolume(200);
  EXPECT_EQ(mgr->GetBgmVolume(), 127);
  mgr->SetBgmVolume(-5);
  EXPECT_EQ(mgr->GetBgmVolume(), 0);
  // 100 is the starting volume, applied when the stream opened. The stream receives the clamped
  // values, not the 200 and -5 asked for.
  EXPECT_EQ(fake().LastStream()->volumes, (std::vector<int32_t>{100, 127, 0}));
  mgr->SetBgmFadeVolume(128);
  EXPECT_EQ(mgr->GetBgmFadeVolume(), 127);
  mgr->SetEffectVolume(-1);
  EXPECT_EQ(mgr->GetEffectVolume(), 0);
  mgr->SetEffect3dVolume(1000);
  EXPECT_EQ(mgr->GetEffect3dVolume(), 127);
  mgr->PauseBgm(1);
  EXPECT_TRUE(fake().LastStream()->paused);
  mgr->PauseBgm(0);
  EXPECT_FALSE(fake().LastStream()->paused);
}

TEST_F(SoundMgrTest, ListenerTurnsWithTheCamera) {
  CSoundMgr* mgr = Create(2);
  struct Case {
    float angle, frontX, frontZ;
  };
  // The expected fronts fit a turn of d = 180 - angle, cut to whole degrees, with x = sin d and z
  // = -cos d: 270 gives d = -90 and x = -1. Uncut, 89.6 would give z of about 0.007, far outside
  // the tolerance.
  const Case cases[] = {{180.0f, 0.0f, -1.0f}, {90.0f, 1.0f, 0.0f}, {270.0f, -1.0f, 0.0f}, {89.6f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    mgr->SetListenerOrientation(c.angle);
    EXPECT_NEAR(fake().listenerFront.x, c.frontX, 1e-5) << c.angle;
    EXPECT_EQ(fake().listenerFront.y, 0.0f);
    EXPECT_NEAR(fake().listenerFront.z, c.frontZ, 1e-5) << c.angle;
    EXPECT_EQ(fake().listenerUp.y, 1.0f);
  }
  // 180 - 89.6 = 90.4 is cut to 90 whole degrees.
  mgr->SetListenerOrientation(89.6f);
  EXPECT_FLOAT_EQ(fake().listenerFront.x, 1.0f);
}

TEST_F(SoundMgrTest, NoListenerWithoutProvider) {
  CSoundMgr* mgr = Create(1);
  // Mode 1 opens no provider and no listener, so neither call may reach the back end.
  mgr->SetListenerOrientation(45);
  mgr->SetRoomType(2);
  EXPECT_EQ(fake().listenerOrientations, 0);
  EXPECT_TRUE(fake().roomTypesSet.empty());
}

// The fade thread: one unit per 10 ms step, the stream follows every step.
TEST_F(SoundMgrTest, FadeOutStepsDownToZeroAndFadeInUpToTheTarget) {
  platform::FakeClock clock;
  // Declared after the clock so that it is removed first, while the clock still exists.
  platform::ScopedClock scoped(&clock);
  CSoundMgr* mgr = Create(1);
  mgr->PlayBgm("bgm\\01.mp3");
  // Sleeps move this clock forward, so the ticks that pass count the steps of the fade.
  const uint32_t start = platform::GetTickMs();
  mgr->FadeOutBgm();
  mgr->WaitForFade();
  EXPECT_EQ(mgr->GetBgmVolume(), 0);
  std::vector<int32_t> volumes = fake().StreamVolumes(0);
  ASSERT_EQ(volumes.size(), 101u);  // the start volume, then 100 steps
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(volumes[i], 100 - i);
  EXPECT_EQ(platform::GetTickMs() - start, 1000u) << "100 steps of 10 ms";

  // The fade-in starts from the 0 left by the fade-out and climbs to this target, adding 30
  // volumes to the 101 already recorded.
  mgr->SetBgmFadeVolume(30);
  mgr->FadeInBgm();
  mgr->WaitForFade();
  EXPECT_EQ(mgr->GetBgmVolume(), 30);
  EXPECT_EQ(fake().StreamVolumes(0).size(), 131u);
}

TEST_F(SoundMgrTest, FadeInAtOrAboveTheTargetEndsAtOnce) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  CSoundMgr* mgr = Create(1);
  mgr->PlayBgm("bgm\\01.mp3");
  // The volume is already 100, and a fade-in must not lower it to 50. The one recorded volume is
  // the one from opening the stream.
  mgr->SetBgmFadeVolume(50);
  mgr->FadeInBgm();
  mgr->WaitForFade();
  EXPECT_EQ(mgr->GetBgmVolume(), 100);
  EXPECT_EQ(fake().StreamVolumes(0).size(), 1u);
  // A fade-out from 0 also ends at once.
  mgr->SetBgmVolume(0);
  mgr->FadeOutBgm();
  mgr->WaitForFade();
  // The second entry comes from SetBgmVolume(0); the fade-out adds none.
  EXPECT_EQ(fake().StreamVolumes(0).size(), 2u);
}

TEST_F(SoundMgrTest, ANewFadeReplacesTheRunningOne) {
  SteppingClock clock;
  platform::ScopedClock scoped(&clock);
  CSoundMgr* mgr = Create(1);
  mgr->PlayBgm("bgm\\01.mp3");
  mgr->FadeOutBgm();
  // Each step changes the volume and then sleeps, so a worker in its 30th sleep has taken 30
  // steps: 100 - 30 = 70.
  clock.Grant(29);
  ASSERT_TRUE(clock.WaitEntered(30));
  EXPECT_EQ(mgr->GetBgmVolume(), 70);
  // The old fade may take a few more steps while it is being stopped, but it
  // ends before the new one starts: from then on the volume only rises.
  clock.Release();
  // The clock must be released before this call, which waits for the old fade to end; a worker
  // held in its sleep would block it.
  mgr->FadeInBgm();
  mgr->WaitForFade();
  EXPECT_EQ(mgr->GetBgmVolume(), 100);
  std::vector<int32_t> volumes = fake().StreamVolumes(0);
  // The turning point is searched for because the number of extra steps depends on thread timing.
  // It belongs to both ranges checked below, so the volumes must fall to it and rise from it.
  auto lowest = std::min_element(volumes.begin(), volumes.end());
  ASSERT_LE(*lowest, 70);
  EXPECT_TRUE(std::is_sorted(volumes.begin(), lowest + 1, std::greater<int32_t>()));
  EXPECT_TRUE(std::is_sorted(lowest, volumes.end()));
  EXPECT_EQ(volumes.back(), 100);
}

TEST_F(SoundMgrTest, DestroyingTheManagerDuringAFadeStopsTheThreadFirst) {
  SteppingClock clock;
  platform::ScopedClock scoped(&clock);
  CSoundMgr* mgr = Create(1);
  mgr->PlayBgm("bgm\\01.mp3");
  mgr->FadeOutBgm();
  // Four sleeps pass and the fifth holds, so the fade is well under way when the manager is
  // destroyed.
  clock.Grant(4);
  ASSERT_TRUE(clock.WaitEntered(5));
  // Destruction waits for the fade thread, so its sleep has to be let go first.
  clock.Release();
  Destroy();
  // A thread that outlived the manager would reach the back end after Shutdown and be counted
  // here.
  EXPECT_EQ(fake().callsAfterClose, 0);
  EXPECT_EQ(fake().shutdowns, 1);
}

TEST_F(SoundMgrTest, DestroyingTheManagerDuringARealTimeFade) {
  // On the real clock: the fade sleeps 10 ms per step and is stopped mid-way.
  CSoundMgr* mgr = Create(1);
  mgr->PlayBgm("bgm\\01.mp3");
  // Each call replaces the fade before it, so three threads start and stop in quick succession
  // before the manager goes.
  mgr->FadeOutBgm();
  mgr->FadeInBgm();
  mgr->FadeOutBgm();
  Destroy();
  EXPECT_EQ(fake().callsAfterClose, 0);
  std::vector<int32_t> volumes = fake().StreamVolumes(0);
  // A complete fade-out alone would record 100 steps, so a short list shows that the fades were
  // cut off and not waited out.
  EXPECT_LT(volumes.size(), 20u);
}

}  // namespace
