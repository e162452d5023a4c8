#pragma once
// The sound manager: every sound of the client. Effect sounds are wave
// resources played on a fixed pool of 2D or 3D voices; one music stream is read
// from a file on disk; the music fades in and out on a short-lived thread; the
// 3D listener turns with the camera. The program's owner makes the one of the
// run and hands it to those who play sounds.
//
// The settings come from the setup values that start-up reads (handed in:
// "SOUNDMODE" 0 off / 1 2D voices / 2 3D provider, "DIGITALRATETYPE",
// "DIGITALBITSTYPE", "NUMSAMPLETYPE", "SPEAKERTYPE", "PROVIDERNAME").
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/AudioBackend.h"

// Where the manager finds the wave data of a sound name (the program gives the
// resource manager's wave resources; without one no wave plays). Tests install
// their own.
struct SetupValues;

using SoundWaveLookup = std::function<std::span<const uint8_t>(std::string_view name)>;

class CSoundMgr {
 public:
  static constexpr int kMaxSamples = 48;
  static constexpr int kMaxProviders = 64;
  static constexpr int32_t kMaxVolume = 127;

  // A manager that finds its waves through the lookup, initialised; null when
  // Init fails. Deleting it stops a running fade first, then Shutdown runs.
  // The settings are read at Init (the chosen provider's name is written
  // back); they outlive the manager. Without them the defaults apply.
  static std::unique_ptr<CSoundMgr> Make(SoundWaveLookup waves, SetupValues* settings);

  // The sound name that still plays while "button sound only" is set.
  static constexpr std::string_view kButtonSoundName = "버튼소리.wav";

  explicit CSoundMgr(SoundWaveLookup waves = {}, SetupValues* settings = nullptr);
  virtual ~CSoundMgr();
  CSoundMgr(const CSoundMgr&) = delete;
  CSoundMgr& operator=(const CSoundMgr&) = delete;

  bool Init();
  void Shutdown();

  // Plays a wave resource once. Position relative to the player; callers pass
  // the distances 250 and 40 and the factor 1.0.
  void PlayWave(std::string_view waveName, float x, float y, float z, int32_t maximum, int32_t minimum,
                float factor);
  bool Play3dSample(std::span<const uint8_t> wave, const float* x, const float* y, const float* z,
                    const int32_t* maximum, const int32_t* minimum, const float* factor);
  bool Play2dSample(std::span<const uint8_t> wave, const float* x, const float* y, const float* z,
                    const int32_t* maximum, const int32_t* minimum, const float* factor);
  void StopAllSamples();

  // Music.
  void PlayBgm(std::string_view name);
  // nullptr plays the map music name. 1 when a new stream started, else 0.
  int32_t PlayStream(const char* name, int32_t loopCount);
  void StopBgm();
  bool IsBgmFinished();
  // A one-off piece of music (an NPC's, played by name with one loop) sets
  // m_isTemporaryBgm: once that piece has ended this answers true, one time,
  // and clears the flag; the game's frame then starts the map's music again.
  bool TakeTemporaryMusicEnd();
  void PauseBgm(int32_t pause);
  void FadeInBgm();
  void FadeOutBgm();

  // Volumes, clamped to 0..127.
  void SetBgmVolume(int32_t level);
  int32_t GetBgmVolume() const { return musicVolume_.load(); }
  void SetBgmFadeVolume(int32_t level);
  int32_t GetBgmFadeVolume() const { return fadeTarget_.load(); }
  void SetEffectVolume(int32_t level);
  int32_t GetEffectVolume() const { return effectVolume_; }
  void SetEffect3dVolume(int32_t level);
  int32_t GetEffect3dVolume() const { return effect3dVolume_; }

  void SetListenerOrientation(float angleDegrees);
  void SetRoomType(int32_t roomType);

  // Flags (options and chat commands set them).
  int32_t m_isSoundOn = 1;
  int32_t m_isButtonSoundOnly = 0;
  int32_t m_isBgmOn = 1;
  int32_t m_isTemporaryBgm = 0;

  // Read-only views for the options and for tests.
  // The "SOUNDMODE" setting as Init found it (0: no sound at all).
  int32_t SoundModeSetting() const { return soundMode_; }
  const std::string& GetCurrentStreamName() const { return currentStreamName_; }
  const std::string& GetMapBgmName() const { return mapBgmName_; }
  bool HasProvider() const { return provider3d_ != 0; }
  // Waits until a running fade has ended by itself (tests).
  void WaitForFade();
  // The back end for users that may outlive the manager (video clips).
  std::shared_ptr<platform::AudioBackend> SharedBackend() const { return backend_; }

 private:
  void StopFade();
  void StartFade(bool fadeIn);
  void FadeLoop(bool fadeIn);
  void OpenAndStartStream(int32_t loopCount, int32_t* startResult);
  std::span<const uint8_t> FindWave(std::string_view name);

  int32_t soundMode_ = 0;  // the setting as Init found it
  std::shared_ptr<platform::AudioBackend> backend_;
  bool libraryStarted_ = false;
  bool driverOpen_ = false;
  std::atomic<platform::AudioHandle> stream_{0};
  platform::AudioHandle samples2d_[kMaxSamples] = {};
  std::atomic<int32_t> fadeTarget_{100};
  std::atomic<int32_t> musicVolume_{100};
  int32_t effectVolume_ = 100;
  int32_t outputRate_ = 0;
  int32_t outputBits_ = 0;
  int32_t outputChannels_ = 0;
  int32_t sampleCount2d_ = 0;
  std::string currentStreamName_;
  std::string mapBgmName_;
  int32_t effect3dVolume_ = 100;
  std::string providerNames_[kMaxProviders];
  platform::AudioHandle providers_[kMaxProviders] = {};
  platform::AudioHandle provider3d_ = 0;
  platform::AudioHandle samples3d_[kMaxSamples] = {};
  platform::AudioHandle listener_ = 0;
  int32_t sampleCount3d_ = 0;

  // The fade thread. It is always joined before it is replaced and before the
  // manager goes away; it reads the volumes and the stream through atomics.
  std::thread fadeThread_;
  std::atomic<bool> fadeStop_{false};

  std::mutex lookupMutex_;
  SoundWaveLookup waveLookup_;
  SetupValues* settings_;
  std::unique_ptr<SetupValues> ownSettings_;
};
