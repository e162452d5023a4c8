/*
 * Plays wave effects on fixed pools of voices and one music stream, all through a single audio
 * back end. Init reads the sound mode and opens the library, the driver and, for mode 2, a 3D
 * provider with its listener; the play calls branch on that mode. PlayWave looks the wave up and
 * hands it to the 2D or 3D path, which takes the first voice that is done or drops the sound. The
 * music calls share the current stream name and an atomic stream handle, which the fade thread
 * also reads while it steps the volume.
 */
#include "shell/SoundMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "math/Math3d.h"
#include "platform/Clock.h"
#include "shell/ClientInfo.h"

namespace {

int32_t ClampVolume(int32_t level) { return std::clamp(level, 0, CSoundMgr::kMaxVolume); }

}  // namespace

std::unique_ptr<CSoundMgr> CSoundMgr::Make(SoundWaveLookup waves, SetupValues* settings) {
  auto mgr = std::make_unique<CSoundMgr>(std::move(waves), settings);
  if (!mgr->Init()) return nullptr;
  return mgr;
}

// The manager owns a default set of settings only when none is handed in, so settings_ is never
// null afterwards.
CSoundMgr::CSoundMgr(SoundWaveLookup waves, SetupValues* settings)
    : waveLookup_(std::move(waves)),
      settings_(settings),
      ownSettings_(settings ? nullptr : std::make_unique<SetupValues>()) {
  if (!settings_) settings_ = ownSettings_.get();
}

// The fade thread uses the back end and the stream, so it is joined before Shutdown closes them.
CSoundMgr::~CSoundMgr() {
  StopFade();
  Shutdown();
}

// A failure part way needs no cleanup here: libraryStarted_, driverOpen_ and the handles record
// how far it came, and Shutdown, run by the destructor, undoes just that.
bool CSoundMgr::Init() {
  std::fill(std::begin(samples2d_), std::end(samples2d_), 0);
  std::fill(std::begin(samples3d_), std::end(samples3d_), 0);
  std::fill(std::begin(providers_), std::end(providers_), 0);
  for (auto& name : providerNames_) name.clear();

  SetupValues& settings = *settings_;
  soundMode_ = int32_t(settings.soundMode);
  if (soundMode_ == 0) {
    return true;  // no sound at all: the library is never started
  }

  // The largest count, 48, equals kMaxSamples, so the loops over the voice arrays stay within
  // bounds.
  const int32_t count = settings.numSampleType == 0 ? 48 : settings.numSampleType == 1 ? 32 : 16;
  sampleCount2d_ = count;
  sampleCount3d_ = count;

  backend_ = platform::CreateAudioBackend();
  if (!backend_ || !backend_->Startup()) return false;
  libraryStarted_ = true;

  outputChannels_ = soundMode_ == 1 ? 1 : 2;
  outputRate_ = settings.digitalRateType == 0 ? 22050 : settings.digitalRateType == 1 ? 11025 : 8000;
  outputBits_ = settings.digitalBitsType == 0 ? 16 : 8;
  if (!backend_->OpenDriver(outputRate_, outputBits_, outputChannels_)) return false;
  driverOpen_ = true;

  StopBgm();

  auto allocate = [&](bool is3d) {
    for (int i = 0; i < count; ++i) {
      platform::AudioHandle h = is3d ? backend_->Allocate3dSample(provider3d_) : backend_->AllocateSample();
      if (h == 0) break;  // the pool is as large as the library gave
      (is3d ? samples3d_ : samples2d_)[i] = h;
    }
  };

  if (soundMode_ == 1) {
    allocate(false);
    return true;
  }
  if (soundMode_ == 2) {
    std::snprintf(settings.providerName, sizeof settings.providerName, "%s",
                  std::string(platform::kPositionalProviderName).c_str());
    // The search ends at the first provider with the wanted name, at the end of the list or after
    // kMaxProviders entries; providers behind the match are not recorded.
    uint32_t cursor = 0;
    platform::AudioHandle found = 0;
    for (int i = 0; i < kMaxProviders; ++i) {
      std::string name;
      platform::AudioHandle handle = 0;
      if (!backend_->EnumerateProviders(cursor, name, handle)) break;
      providerNames_[i] = name;
      providers_[i] = handle;
      if (name == std::string_view(settings.providerName)) {
        found = handle;
        break;
      }
    }
    // This still counts as success: the driver is open, so music plays even though effects do not.
    if (found == 0) {
      return true;  // no provider: nothing plays in 3D
    }
    if (backend_->OpenProvider(found) != 0) return false;
    // Set before the listener is opened, so that Shutdown closes the provider even when
    // OpenListener fails.
    provider3d_ = found;
    if (backend_->SpeakerType(provider3d_) != -1) backend_->SetSpeakerType(provider3d_, int32_t(settings.speakerType));
    listener_ = backend_->OpenListener(provider3d_);
    if (listener_ == 0) return false;
    allocate(true);
    return true;
  }
  return true;
}

// Takes things down in the reverse order of their making: 3D voices and listener before their
// provider, the stream and 2D voices before the driver, the driver before the library. Handles and
// flags are cleared on the way, so a second call finds nothing left to release.
void CSoundMgr::Shutdown() {
  if (soundMode_ == 0 || !backend_) return;
  if (provider3d_ != 0) {
    for (auto& h : samples3d_) {
      if (h != 0) backend_->Release3dSample(h);
      h = 0;
    }
    if (listener_ != 0) backend_->CloseListener(listener_);
    listener_ = 0;
    backend_->CloseProvider(provider3d_);
    provider3d_ = 0;
  }
  StopBgm();
  for (auto& h : samples2d_) {
    if (h != 0) backend_->ReleaseSample(h);
    h = 0;
  }
  if (driverOpen_) backend_->CloseDriver();
  driverOpen_ = false;
  if (libraryStarted_) backend_->Shutdown();
  libraryStarted_ = false;
}

// The span does not own its bytes and the callers read them after the lock is released, so the
// lookup must return data that stays in place beyond the call.
std::span<const uint8_t> CSoundMgr::FindWave(std::string_view name) {
  std::lock_guard lock(lookupMutex_);
  if (waveLookup_) return waveLookup_(name);
  return {};
}

void CSoundMgr::PlayWave(std::string_view waveName, float x, float y, float z, int32_t maximum,
                         int32_t minimum, float factor) {
  if (soundMode_ == 0 || !m_isSoundOn || !backend_) return;
  if (m_isButtonSoundOnly && waveName != kButtonSoundName) return;
  std::span<const uint8_t> wave = FindWave(waveName);
  if (wave.empty()) return;
  if (soundMode_ == 1) {
    Play2dSample(wave, &x, &y, &z, &maximum, &minimum, &factor);
  } else if (soundMode_ == 2 && provider3d_ == 0) {
    // No 2D voices exist in this mode, so this plays nothing.
    int32_t maxDistance = 250, minDistance = 40;
    float one = 1.0f;
    Play2dSample(wave, &x, &y, &z, &maxDistance, &minDistance, &one);
  } else if (soundMode_ == 2) {
    Play3dSample(wave, &x, &y, &z, &maximum, &minimum, &factor);
  }
}

// Distance is left to the back end here: the volume is the 3D effect level times the factor, and
// the position and the two distances are passed on.
bool CSoundMgr::Play3dSample(std::span<const uint8_t> wave, const float* x, const float* y, const float* z,
                             const int32_t* maximum, const int32_t* minimum, const float* factor) {
  if (!backend_ || provider3d_ == 0) return false;
  const int32_t volume = static_cast<int32_t>(static_cast<float>(effect3dVolume_) * *factor);
  platform::AudioHandle voice = 0;
  for (int i = 0; i < sampleCount3d_; ++i) {
    if (samples3d_[i] != 0 && backend_->Sample3dStatus(samples3d_[i]) == platform::kAudioDone) {
      voice = samples3d_[i];
      break;
    }
  }
  if (voice == 0) return false;
  if (!backend_->Set3dSampleFile(voice, wave.data(), wave.size())) return false;
  backend_->Set3dSampleEffectsLevel(voice, 0.0f);
  backend_->Set3dPosition(voice, {*x, *y, *z});
  // Turns the source towards the origin, where the player is: a sound at (10, 2, 5) faces along
  // (-10, -2, -5).
  backend_->SetOrientation(voice, {-*x, -*y, -*z}, {0.0f, 1.0f, 0.0f});
  backend_->Set3dSampleVolume(voice, volume);
  backend_->Set3dSampleDistances(voice, static_cast<float>(*maximum), static_cast<float>(*minimum));
  backend_->Start3dSample(voice);
  return true;
}

// Computes the fall-off itself, as a 2D voice has no position. Up to the minimum distance the full
// effect volume applies; beyond it the volume is effectVolume_ * minimum / distance. With volume
// 100, minimum 40 and maximum 250, a sound at (48, 0, 64) is 80 away and plays at 100 * 40 / 80 =
// 50; a factor of 0.5 makes that 25. At 250 or more it is not played.
bool CSoundMgr::Play2dSample(std::span<const uint8_t> wave, const float* x, const float* y, const float* z,
                             const int32_t* maximum, const int32_t* minimum, const float* factor) {
  if (!backend_) return false;
  const float r = std::sqrt(*x * *x + *z * *z);
  const float distance = std::sqrt(*y * *y + r * r);
  if (distance >= static_cast<float>(*maximum)) return false;  // out of hearing
  int32_t volume;
  if (static_cast<float>(*minimum) >= distance) {
    volume = effectVolume_;
  } else {
    volume = static_cast<int32_t>(static_cast<float>(effectVolume_ * *minimum) / distance);
  }
  volume = static_cast<int32_t>(static_cast<float>(volume) * *factor);

  platform::AudioHandle voice = 0;
  for (int i = 0; i < sampleCount2d_; ++i) {
    if (samples2d_[i] != 0 && backend_->SampleStatus(samples2d_[i]) == platform::kAudioDone) {
      voice = samples2d_[i];
      break;
    }
  }
  if (voice == 0) return false;  // dropped: playing sounds are never cut short
  backend_->InitSample(voice);
  if (!backend_->SetSampleFile(voice, wave.data(), wave.size())) return false;
  backend_->SetSampleVolume(voice, volume);
  backend_->StartSample(voice);
  return true;
}

// Ends the effect voices only; the music stream goes on.
void CSoundMgr::StopAllSamples() {
  if (!backend_) return;
  for (int i = 0; i < sampleCount2d_; ++i) {
    if (samples2d_[i] != 0) backend_->EndSample(samples2d_[i]);
  }
  if (provider3d_ != 0) {
    for (int i = 0; i < sampleCount3d_; ++i) {
      if (samples3d_[i] != 0) backend_->End3dSample(samples3d_[i]);
    }
  }
}

// Callers must have checked backend_, closed the old stream and set currentStreamName_. When the
// stream does not open, startResult is left as it was, which is why PlayStream starts it at 0.
void CSoundMgr::OpenAndStartStream(int32_t loopCount, int32_t* startResult) {
  platform::AudioHandle stream = backend_->OpenStream(currentStreamName_);
  stream_.store(stream);
  if (stream == 0) return;  // the name stays current, so it is not tried again
  // A new piece takes the present music volume before it starts, so after a finished fade-out it
  // begins at 0 until the volume is raised.
  backend_->SetStreamVolume(stream, musicVolume_.load());
  backend_->SetStreamLoopCount(stream, loopCount);
  int32_t result = backend_->StartStream(stream);
  if (startResult) *startResult = result;
}

void CSoundMgr::PlayBgm(std::string_view name) {
  // Kept even when music is off or the mode is 0, so that PlayStream with a null name can find the
  // map's piece later.
  mapBgmName_ = std::string(name);
  // Asking for the piece that is already current does not restart it.
  if (m_isBgmOn && soundMode_ != 0 && backend_ && mapBgmName_ != currentStreamName_) {
    StopBgm();
    currentStreamName_ = mapBgmName_;
    OpenAndStartStream(0, nullptr);
  }
  if (backend_ && provider3d_ != 0 && backend_->RoomType(provider3d_) != -1) backend_->SetRoomType(provider3d_, 0);
}

// Leaves mapBgmName_ alone, so the map's music can be resumed after a one-off piece. A piece that
// has ended keeps its name current, and asking for it again returns 0 until StopBgm clears the
// name.
int32_t CSoundMgr::PlayStream(const char* name, int32_t loopCount) {
  if (soundMode_ == 0 || !backend_) return 0;
  std::string wanted = name ? std::string(name) : mapBgmName_;
  if (wanted == currentStreamName_) return 0;
  StopBgm();
  currentStreamName_ = std::move(wanted);
  int32_t result = 0;
  OpenAndStartStream(loopCount, &result);
  return result;
}

void CSoundMgr::StopBgm() {
  currentStreamName_.clear();
  // The exchange takes the handle out in one step, so a given stream is closed once and later
  // volume steps find 0.
  platform::AudioHandle stream = stream_.exchange(0);
  if (stream != 0 && backend_) backend_->CloseStream(stream);
}

bool CSoundMgr::IsBgmFinished() {
  if (soundMode_ == 0 || !backend_) return false;
  platform::AudioHandle stream = stream_.load();
  // No stream counts as not finished, so silence is not mistaken for the end of a piece.
  return stream != 0 && backend_->StreamStatus(stream) == platform::kAudioDone;
}

bool CSoundMgr::TakeTemporaryMusicEnd() {
  if (m_isTemporaryBgm == 0 || !IsBgmFinished()) return false;
  m_isTemporaryBgm = 0;
  return true;
}

void CSoundMgr::PauseBgm(int32_t pause) {
  platform::AudioHandle stream = stream_.load();
  if (stream != 0 && backend_) backend_->PauseStream(stream, pause != 0);
}

void CSoundMgr::SetBgmVolume(int32_t level) {
  const int32_t volume = ClampVolume(level);
  // Stored even without a stream; the next one to open picks it up.
  musicVolume_.store(volume);
  platform::AudioHandle stream = stream_.load();
  if (stream != 0 && backend_) backend_->SetStreamVolume(stream, volume);
}

// Moves only the target, not the present volume; a running fade-in reads it at each step and
// follows the change.
void CSoundMgr::SetBgmFadeVolume(int32_t level) { fadeTarget_.store(ClampVolume(level)); }
void CSoundMgr::SetEffectVolume(int32_t level) { effectVolume_ = ClampVolume(level); }
void CSoundMgr::SetEffect3dVolume(int32_t level) { effect3dVolume_ = ClampVolume(level); }

void CSoundMgr::SetListenerOrientation(float angleDegrees) {
  if (listener_ == 0 || !backend_) return;
  // The angle is cut to whole degrees: 0 gives d = 180 and a front vector of (0, 0, 1), 90 gives d
  // = 90 and (1, 0, 0).
  const int d = static_cast<int>(180.0f - angleDegrees);
  backend_->SetOrientation(listener_, {SinDeg(d), 0.0f, -CosDeg(d)}, {0.0f, 1.0f, 0.0f});
}

void CSoundMgr::SetRoomType(int32_t roomType) {
  if (!backend_ || provider3d_ == 0) return;
  if (backend_->RoomType(provider3d_) != -1) backend_->SetRoomType(provider3d_, roomType);
}

// The fade thread. A fade call first stops the running fade: it asks the
// thread to end and joins it, so no two fades ever write the volume and no
// thread outlives the manager.
void CSoundMgr::FadeInBgm() { StartFade(true); }
// Goes down to 0 whatever the fade target is, and leaves the stream open.
void CSoundMgr::FadeOutBgm() { StartFade(false); }

void CSoundMgr::StopFade() {
  // A thread that has ended by itself is still joinable and must be joined too: assigning over a
  // joinable std::thread ends the program.
  if (!fadeThread_.joinable()) return;
  fadeStop_.store(true);
  fadeThread_.join();
  // Cleared only after the join; left set, it would make the next fade return at its first step.
  fadeStop_.store(false);
}

void CSoundMgr::WaitForFade() {
  if (fadeThread_.joinable()) fadeThread_.join();
}

void CSoundMgr::StartFade(bool fadeIn) {
  StopFade();
  fadeThread_ = std::thread([this, fadeIn] { FadeLoop(fadeIn); });
}

// Moves the volume by one about every 10 ms, so 0 to 100 takes about a second. A fade-in that
// starts at or above its target returns at once. The stream is loaded anew at each step, so a
// piece started during the fade is carried along.
void CSoundMgr::FadeLoop(bool fadeIn) {
  for (int step = 0; step < 1000; ++step) {
    if (fadeStop_.load()) return;
    int32_t volume = musicVolume_.load();
    if (fadeIn) {
      if (volume >= fadeTarget_.load()) return;
      ++volume;
    } else {
      if (volume <= 0) return;
      --volume;
    }
    volume = ClampVolume(volume);
    musicVolume_.store(volume);
    platform::AudioHandle stream = stream_.load();
    if (stream != 0 && backend_) backend_->SetStreamVolume(stream, volume);
    platform::SleepMs(10);
  }
}
