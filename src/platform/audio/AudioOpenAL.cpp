// The OpenAL back end of the sound library. One device and context; each voice
// is an OpenAL source with a buffer of its own; streams and PCM queues are
// streaming sources whose buffers a service thread refills every 10 ms.
// Positions arrive in the game's left-handed space (x right, y up, z ahead) and
// are mirrored in z for OpenAL's right-handed one.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>
#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioOpenAL.h"
#include "platform/audio/AudioWave.h"
#include "platform/FileSystem.h"
#include "platform/LoadedLibrary.h"

namespace platform {
namespace {

// OpenAL is loaded when a sound device is first opened, not when the program
// starts (a run with the silent back end never loads it). The functions used
// are these pointers, set once by LoadOpenAlLibrary.
#define TV_AL_FUNCTIONS(X)                                                                                          \
  X(alBufferData) X(alDeleteBuffers) X(alDeleteSources) X(alDistanceModel) X(alGenBuffers) X(alGenSources)         \
  X(alGetError) X(alGetProcAddress) X(alGetSourcei) X(alListener3f) X(alListenerfv) X(alSource3f) X(alSource3i)     \
  X(alSourcePause) X(alSourcePlay) X(alSourceQueueBuffers) X(alSourceStop) X(alSourceUnqueueBuffers) X(alSourcef)  \
  X(alSourcei) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) X(alcGetIntegerv) X(alcGetProcAddress)   \
  X(alcIsExtensionPresent) X(alcMakeContextCurrent) X(alcOpenDevice)

TV_LIBRARY_FUNCTIONS(TV_AL_FUNCTIONS, LoadOpenAlFunctions, TV_OPENAL_FILE)

// False (said once) when the library or one of its functions is missing.
bool LoadOpenAlLibrary() {
  static const bool loaded = [] {
    const bool ok = LoadOpenAlFunctions();
    if (!ok) std::fprintf(stderr, "audio: %s cannot be loaded; no sound device is opened\n", TV_OPENAL_FILE);
    return ok;
  }();
  return loaded;
}

constexpr AudioHandle kProvider = 1;
constexpr AudioHandle kListener = 2;
constexpr size_t kStreamBuffers = 4;
constexpr size_t kStreamChunkFrames = 8192;
constexpr size_t kMaxQueueBuffers = 64;

ALenum FormatFor(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

// The room types of the positional provider, in their numbering: the
// reverberation of each kind of place (0 the generic one, as music changes
// set it).
const EFXEAXREVERBPROPERTIES kRoomReverbs[] = {
    EFX_REVERB_PRESET_GENERIC,    EFX_REVERB_PRESET_PADDEDCELL,      EFX_REVERB_PRESET_ROOM,
    EFX_REVERB_PRESET_BATHROOM,   EFX_REVERB_PRESET_LIVINGROOM,      EFX_REVERB_PRESET_STONEROOM,
    EFX_REVERB_PRESET_AUDITORIUM, EFX_REVERB_PRESET_CONCERTHALL,     EFX_REVERB_PRESET_CAVE,
    EFX_REVERB_PRESET_ARENA,      EFX_REVERB_PRESET_HANGAR,          EFX_REVERB_PRESET_CARPETEDHALLWAY,
    EFX_REVERB_PRESET_HALLWAY,    EFX_REVERB_PRESET_STONECORRIDOR,   EFX_REVERB_PRESET_ALLEY,
    EFX_REVERB_PRESET_FOREST,     EFX_REVERB_PRESET_CITY,            EFX_REVERB_PRESET_MOUNTAINS,
    EFX_REVERB_PRESET_QUARRY,     EFX_REVERB_PRESET_PLAIN,           EFX_REVERB_PRESET_PARKINGLOT,
    EFX_REVERB_PRESET_SEWERPIPE,  EFX_REVERB_PRESET_UNDERWATER,      EFX_REVERB_PRESET_DRUGGED,
    EFX_REVERB_PRESET_DIZZY,      EFX_REVERB_PRESET_PSYCHOTIC,
};
constexpr int32_t kRoomTypeCount = int32_t(std::size(kRoomReverbs));

// The speaker types of the positional provider, in their numbering. Two
// speakers and surround mix to the driver's own channels (on OpenAL's own
// device, to the layout the system gives it); headphones add the
// head-related filters; four, 5.1 and 7.1 are mixed in their layout by a
// loopback device and played through an SDL output of that many channels.
constexpr int32_t kSpeakersTwo = 0;
constexpr int32_t kSpeakersHeadphones = 1;
constexpr int32_t kSpeakerTypeCount = 6;  // two, headphones, surround, four, 5.1, 7.1

struct SpeakerLayout {
  int32_t type;
  ALCenum layout;
  int channels;  // in SDL's order, which is OpenAL Soft's for these layouts
  const char* name;
};
const SpeakerLayout kSpeakerLayouts[] = {
    {5, ALC_7POINT1_SOFT, 8, "7.1 speakers"},
    {4, ALC_5POINT1_SOFT, 6, "5.1 speakers"},
    {3, ALC_QUAD_SOFT, 4, "four speakers"},
};

// The layout a speaker type mixes to; 0 for the types that keep the driver's.
ALCenum LayoutOfSpeakerType(int32_t type) {
  for (const SpeakerLayout& s : kSpeakerLayouts)
    if (s.type == type) return s.layout;
  return 0;
}

int ChannelsOfLayout(ALCenum layout) {
  for (const SpeakerLayout& s : kSpeakerLayouts)
    if (s.layout == layout) return s.channels;
  return layout == ALC_MONO_SOFT ? 1 : 2;
}

// The effect extension's functions, found through the library once a context
// is current; all null when the device has no effects.
struct EfxFunctions {
  LPALGENEFFECTS alGenEffects = nullptr;
  LPALDELETEEFFECTS alDeleteEffects = nullptr;
  LPALEFFECTI alEffecti = nullptr;
  LPALEFFECTF alEffectf = nullptr;
  LPALEFFECTFV alEffectfv = nullptr;
  LPALGENAUXILIARYEFFECTSLOTS alGenAuxiliaryEffectSlots = nullptr;
  LPALDELETEAUXILIARYEFFECTSLOTS alDeleteAuxiliaryEffectSlots = nullptr;
  LPALAUXILIARYEFFECTSLOTI alAuxiliaryEffectSloti = nullptr;
  LPALGENFILTERS alGenFilters = nullptr;
  LPALDELETEFILTERS alDeleteFilters = nullptr;
  LPALFILTERI alFilteri = nullptr;
  LPALFILTERF alFilterf = nullptr;

  bool Load() {
    auto get = [](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(alGetProcAddress(name));
      return fn != nullptr;
    };
    return get(alGenEffects, "alGenEffects") && get(alDeleteEffects, "alDeleteEffects") &&
           get(alEffecti, "alEffecti") && get(alEffectf, "alEffectf") && get(alEffectfv, "alEffectfv") &&
           get(alGenAuxiliaryEffectSlots, "alGenAuxiliaryEffectSlots") &&
           get(alDeleteAuxiliaryEffectSlots, "alDeleteAuxiliaryEffectSlots") &&
           get(alAuxiliaryEffectSloti, "alAuxiliaryEffectSloti") && get(alGenFilters, "alGenFilters") &&
           get(alDeleteFilters, "alDeleteFilters") && get(alFilteri, "alFilteri") && get(alFilterf, "alFilterf");
  }
};

// Where a stream's samples come from.
class StreamSource {
 public:
  virtual ~StreamSource() = default;
  virtual int Rate() const = 0;
  virtual int Channels() const = 0;
  // Up to frameCount frames; 0 at the end.
  virtual size_t Read(int16_t* out, size_t frameCount) = 0;
  virtual bool Rewind() = 0;
};

class MemoryStreamSource final : public StreamSource {
 public:
  explicit MemoryStreamSource(PcmSound sound) : sound_(std::move(sound)) {}
  int Rate() const override { return int(sound_.sampleRate); }
  int Channels() const override { return sound_.channels; }
  size_t Read(int16_t* out, size_t frameCount) override {
    size_t total = sound_.samples.size() / sound_.channels;
    size_t n = std::min(frameCount, total - position_);
    std::memcpy(out, sound_.samples.data() + position_ * sound_.channels, n * sound_.channels * 2);
    position_ += n;
    return n;
  }
  bool Rewind() override {
    position_ = 0;
    return true;
  }

 private:
  PcmSound sound_;
  size_t position_ = 0;
};

class Mp3StreamSource final : public StreamSource {
 public:
  ~Mp3StreamSource() override {
    if (mh_) {
      mpg123_close(mh_);
      mpg123_delete(mh_);
    }
  }
  bool Open(const std::string& path) {
    if (!StartMpegDecoder()) return false;
    int err = MPG123_OK;
    mh_ = mpg123_new(nullptr, &err);
    if (!mh_) return false;
    mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh_);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
      mpg123_format(mh_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(mh_, path.c_str()) != MPG123_OK) return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
        channels > 2) {
      return false;
    }
    rate_ = int(rate);
    channels_ = channels;
    return true;
  }
  int Rate() const override { return rate_; }
  int Channels() const override { return channels_; }
  size_t Read(int16_t* out, size_t frameCount) override {
    size_t wanted = frameCount * channels_ * 2;
    size_t got = 0;
    while (got < wanted) {
      size_t done = 0;
      int r = mpg123_read(mh_, reinterpret_cast<unsigned char*>(out) + got, wanted - got, &done);
      got += done;
      if (r == MPG123_NEW_FORMAT) continue;
      if (r != MPG123_OK) break;  // the end, or a broken frame that ends the music
      if (done == 0) break;
    }
    return got / (channels_ * 2);
  }
  bool Rewind() override { return mpg123_seek(mh_, 0, SEEK_SET) >= 0; }

 private:
  mpg123_handle* mh_ = nullptr;
  int rate_ = 0;
  int channels_ = 0;
};

std::unique_ptr<StreamSource> OpenStreamSource(const std::string& path, std::string_view gameName) {
  // A wave file is decoded whole; anything else goes to mpg123 frame by frame.
  uint8_t head[12] = {};
  {
    FileHandle file;
    if (!file.OpenResolved(path, FileHandle::Mode::Read)) return nullptr;
    file.Read(head, sizeof head);
  }
  if (std::memcmp(head, "RIFF", 4) == 0) {
    auto bytes = ReadWholeFile(gameName, NameSource::Outside);
    if (!bytes) return nullptr;
    std::optional<PcmSound> pcm = DecodeAnyWave(*bytes);
    if (!pcm || pcm->channels < 1 || pcm->channels > 2 || pcm->samples.empty()) return nullptr;
    return std::make_unique<MemoryStreamSource>(std::move(*pcm));
  }
  auto mp3 = std::make_unique<Mp3StreamSource>();
  if (!mp3->Open(path)) return nullptr;
  return mp3;
}

class OpenALAudioBackend final : public AudioBackend {
 public:
  explicit OpenALAudioBackend(bool loopback = false) : loopback_(loopback) {}
  ~OpenALAudioBackend() override { CloseDriver(); }

  // Loopback devices only: mixes the next frames (in the layout of the
  // speaker type in force) and services the streams.
  std::vector<int16_t> Render(size_t frames) {
    std::lock_guard lock(mutex_);
    if (!context_ || !loopback_) return {};
    std::vector<int16_t> out(frames * size_t(ChannelsOfLayout(loopbackFormat_[1])));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    render(device_, out.data(), ALCsizei(frames));
    for (auto& [handle, stream] : streams_) ServiceStream(stream);
    for (auto& [handle, queue] : queues_) Reclaim(queue);
    return out;
  }

  // The library is loaded when the driver opens: nothing to start before.
  bool Startup() override { return true; }
  void Shutdown() override { CloseDriver(); }

  // 16-bit stereo output plays on OpenAL's own device, in the layout the
  // device has. Mono and 8-bit output are mixed by a loopback device in that
  // format and played through SDL's audio output, as OpenAL Soft's playback
  // devices take their format from the system; so are the speaker types of
  // more than two channels (SetSpeakerType).
  bool OpenDriver(int32_t rate, int32_t bits, int32_t channels) override {
    std::lock_guard lock(mutex_);
    if (context_) return true;
    if (!LoadOpenAlLibrary()) return false;
    const ALCint frequency = rate > 0 ? rate : 22050;
    driverRate_ = frequency;
    driverLayout_ = ALC_STEREO_SOFT;
    if (!loopback_ && (bits == 8 || channels == 1)) {
      const ALCenum layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
      if (OpenRenderedOutput(frequency, layout, bits == 8 ? ALC_UNSIGNED_BYTE_SOFT : ALC_SHORT_SOFT)) {
        driverLayout_ = layout;
        return StartContext();
      }
      std::fprintf(stderr, "audio: %d-bit %s output cannot be opened; sound plays in 16-bit stereo\n",
                   bits == 8 ? 8 : 16, channels == 1 ? "mono" : "stereo");
    }
    if (loopback_) {
      if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
      auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
      device_ = open ? open(nullptr) : nullptr;
    } else {
      device_ = alcOpenDevice(nullptr);
    }
    if (!device_) return false;
    ALCint attributes[] = {ALC_FREQUENCY, frequency, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                           ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, 0};
    if (!loopback_) attributes[2] = 0;
    loopbackFormat_[0] = loopback_ ? frequency : 0;
    loopbackFormat_[1] = ALC_STEREO_SOFT;
    loopbackFormat_[2] = ALC_SHORT_SOFT;
    context_ = alcCreateContext(device_, attributes);
    return StartContext();
  }

  // Opens a loopback device that mixes in the format asked for and an SDL
  // output of that format whose callback has the device mix; false (nothing
  // left open, device_ and context_ null) when either is not to be had. A
  // layout of more than two channels becomes the widest one the SDL device
  // holds when it has fewer. The output starts paused.
  bool OpenRenderedOutput(ALCint frequency, ALCenum layout, ALCenum type) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (!open || !renderSamples_ || !supported) return false;
    device_ = open(nullptr);
    if (!device_) return false;
    if (!supported(device_, frequency, layout, type) || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      alcCloseDevice(device_);
      device_ = nullptr;
      return false;
    }
    sdlAudio_ = true;
    loopbackFormat_[0] = frequency;
    loopbackFormat_[2] = type;
    loopbackFormat_[1] = OpenSdlOutput(layout);
    if (loopbackFormat_[1] != 0) {
      ALCint attributes[] = {ALC_FREQUENCY, frequency, ALC_FORMAT_CHANNELS_SOFT, loopbackFormat_[1],
                             ALC_FORMAT_TYPE_SOFT, type, 0};
      context_ = alcCreateContext(device_, attributes);
    }
    if (!context_) {
      CloseRenderedOutput();
      alcCloseDevice(device_);
      device_ = nullptr;
      loopbackFormat_[0] = 0;
      return false;
    }
    return true;
  }

  // Opens SDL's output (paused) for frames of the loopback device's rate and
  // sample type in the layout asked for, and answers the layout it plays: the
  // one asked for, or, where the system's device has fewer channels than a
  // layout of four or more, the widest layout it holds (said once). 0 when no
  // output opens.
  ALCenum OpenSdlOutput(ALCenum layout) {
    const bool eightBit = loopbackFormat_[2] == ALC_UNSIGNED_BYTE_SOFT;
    SDL_AudioSpec wanted{};
    wanted.freq = loopbackFormat_[0];
    wanted.format = eightBit ? AUDIO_U8 : AUDIO_S16SYS;
    wanted.channels = Uint8(ChannelsOfLayout(layout));
    wanted.samples = 1024;
    wanted.userdata = this;
    wanted.callback = [](void* self, Uint8* out, int length) {
      auto* backend = static_cast<OpenALAudioBackend*>(self);
      backend->renderSamples_(backend->device_, out, ALCsizei(length / backend->renderFrameBytes_));
    };
    // SDL converts to what the system's output takes; the mix is in the
    // format asked for. Past two channels SDL says what the device has.
    SDL_AudioSpec got{};
    const bool wide = wanted.channels > 2;
    output_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, wide ? SDL_AUDIO_ALLOW_CHANNELS_CHANGE : 0);
    if (output_ && wide && got.channels != wanted.channels) {
      SDL_CloseAudioDevice(output_);
      if (got.channels < wanted.channels) {
        const SpeakerLayout* fits = nullptr;
        for (const SpeakerLayout& s : kSpeakerLayouts)
          if (!fits && s.channels <= got.channels) fits = &s;
        if (!layoutSaid_) {
          std::fprintf(stderr, "audio: the sound device has %d channels; %d-channel speakers are mixed as %s\n",
                       int(got.channels), int(wanted.channels), fits ? fits->name : "two speakers");
          layoutSaid_ = true;
        }
        layout = fits ? fits->layout : ALC_STEREO_SOFT;
        wanted.channels = Uint8(ChannelsOfLayout(layout));
      }
      output_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (output_ == 0) return 0;
    renderFrameBytes_ = (eightBit ? 1 : 2) * wanted.channels;
    return layout;
  }

  // Makes the new context current and sets it up; on failure closes the
  // device (and the SDL output) again.
  bool StartContext() {
    if (!context_ || !alcMakeContextCurrent(context_)) {
      CloseRenderedOutput();
      if (context_) alcDestroyContext(context_);
      alcCloseDevice(device_);
      context_ = nullptr;
      device_ = nullptr;
      return false;
    }
    SetUpContext();
    stopService_ = false;
    if (!loopback_) service_ = std::thread([this] { ServiceLoop(); });
    return true;
  }

  // The current context's listener and distance model, the device's reset,
  // and the speaker type its head-related filters give; then SDL's output
  // (where there is one) starts to play.
  void SetUpContext() {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    resetDevice_ = nullptr;
    if (alcIsExtensionPresent(device_, "ALC_SOFT_HRTF"))
      resetDevice_ = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device_, "alcResetDeviceSOFT"));
    ALCint hrtf = ALC_FALSE;
    if (resetDevice_) alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &hrtf);
    speakerType_ = hrtf == ALC_TRUE ? kSpeakersHeadphones : kSpeakersTwo;
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerfv(AL_ORIENTATION, listenerOrientation_);
    if (output_) SDL_PauseAudioDevice(output_, 0);
  }

  void CloseDriver() override {
    {
      std::lock_guard lock(mutex_);
      if (!context_) return;
      stopService_ = true;
    }
    serviceWake_.notify_all();
    if (service_.joinable()) service_.join();
    std::lock_guard lock(mutex_);
    CloseRoom();
    providerOpen_ = false;
    for (auto& [handle, voice] : voices_) DeleteVoice(voice);
    voices_.clear();
    for (auto& [handle, stream] : streams_) DeleteStream(stream);
    streams_.clear();
    for (auto& [handle, queue] : queues_) DeleteQueue(queue);
    queues_.clear();
    CloseRenderedOutput();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
    listenerOpen_ = false;
    const ALfloat ahead[] = {0, 0, -1, 0, 1, 0};
    std::copy(std::begin(ahead), std::end(ahead), listenerOrientation_);
  }

  // 2D and 3D voices share one table.
  AudioHandle AllocateSample() override { return AllocateVoice(false); }
  void ReleaseSample(AudioHandle sample) override { ReleaseVoice(sample); }
  void InitSample(AudioHandle sample) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(sample, false)) {
      alSourceStop(v->source);
      v->volume = 127;
      v->started = false;
      ApplyGain(*v);
    }
  }
  bool SetSampleFile(AudioHandle sample, const uint8_t* image, size_t size) override {
    return SetVoiceFile(sample, false, image, size);
  }
  void SetSampleVolume(AudioHandle sample, int32_t volume) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(sample, false)) {
      v->volume = std::clamp(volume, 0, 127);
      ApplyGain(*v);
    }
  }
  void StartSample(AudioHandle sample) override { StartVoice(sample, false); }
  int32_t SampleStatus(AudioHandle sample) override { return VoiceStatus(sample, false); }
  void EndSample(AudioHandle sample) override { EndVoice(sample, false); }

  bool EnumerateProviders(uint32_t& cursor, std::string& name, AudioHandle& provider) override {
    if (cursor != 0) return false;
    cursor = 1;
    name = std::string(kPositionalProviderName);
    provider = kProvider;
    return true;
  }
  // The positional provider plays on the driver's context. Opening it makes
  // the room's reverberation (an effect on an auxiliary slot, where the device
  // has effects) that 3D voices send to by their effects level.
  int32_t OpenProvider(AudioHandle provider) override {
    std::lock_guard lock(mutex_);
    if (provider != kProvider || !context_) return -1;
    if (!providerOpen_) {
      providerOpen_ = true;
      OpenRoom();
    }
    return 0;
  }
  // Closes the listener and the room the provider opened; its 3D voices play
  // dry from then on.
  void CloseProvider(AudioHandle provider) override {
    std::lock_guard lock(mutex_);
    if (provider != kProvider || !providerOpen_) return;
    CloseRoom();
    listenerOpen_ = false;
    providerOpen_ = false;
  }
  // -1 (no speaker types) where the device cannot switch its head-related
  // filters; else the type in force, headphones while they are on.
  int32_t SpeakerType(AudioHandle provider) override {
    std::lock_guard lock(mutex_);
    if (provider != kProvider || !providerOpen_ || !resetDevice_) return -1;
    return speakerType_;
  }
  // Four, 5.1 and 7.1 mix in their layout (the widest the system's device
  // holds, where it has fewer channels); the other types mix to the driver's
  // own channels, headphones with the head-related filters where a data set
  // fits the rate.
  void SetSpeakerType(AudioHandle provider, int32_t type) override {
    std::lock_guard lock(mutex_);
    if (provider != kProvider || !providerOpen_ || !resetDevice_ || type < 0 || type >= kSpeakerTypeCount) return;
    const ALCenum wide = LayoutOfSpeakerType(type);
    if (loopbackFormat_[0] == 0 && wide) {
      if (MoveToRenderedOutput(wide)) {
        speakerType_ = SpeakerTypeOfLayout(loopbackFormat_[1]);
        return;
      }
      type = kSpeakersTwo;  // OpenAL's own device keeps the system's layout
    } else if (loopbackFormat_[0] != 0) {
      const ALCenum layout = wide ? wide : driverLayout_;
      if (layout != loopbackFormat_[1]) ChangeLayout(layout);
      if (ChannelsOfLayout(loopbackFormat_[1]) > 2) {
        speakerType_ = SpeakerTypeOfLayout(loopbackFormat_[1]);
        return;
      }
      if (wide) type = kSpeakersTwo;  // the system's device has two channels or one
    }
    ResetHeadFilters(type == kSpeakersHeadphones);
    ALCint hrtf = ALC_FALSE;
    alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &hrtf);
    if (type == kSpeakersHeadphones && hrtf != ALC_TRUE) {
      // No data set for the device's rate: two speakers, mixed as two speakers.
      ResetHeadFilters(false);
      type = kSpeakersTwo;
    }
    speakerType_ = type;
  }
  // -1 (no room types) on a device without effects.
  int32_t RoomType(AudioHandle provider) override {
    std::lock_guard lock(mutex_);
    if (provider != kProvider || !roomSlot_) return -1;
    return roomType_;
  }
  void SetRoomType(AudioHandle provider, int32_t type) override {
    std::lock_guard lock(mutex_);
    if (provider != kProvider || !roomSlot_ || type < 0 || type >= kRoomTypeCount) return;
    roomType_ = type;
    LoadRoomEffect();
  }
  AudioHandle OpenListener(AudioHandle provider) override {
    std::lock_guard lock(mutex_);
    if (provider != kProvider || !providerOpen_) return 0;
    listenerOpen_ = true;
    return kListener;
  }
  void CloseListener(AudioHandle) override {
    std::lock_guard lock(mutex_);
    listenerOpen_ = false;
  }
  void SetOrientation(AudioHandle object, AudioVector front, AudioVector up) override {
    std::lock_guard lock(mutex_);
    if (object == kListener && listenerOpen_) {
      const ALfloat orientation[] = {front.x, front.y, -front.z, up.x, up.y, -up.z};
      std::copy(std::begin(orientation), std::end(orientation), listenerOrientation_);
      alListenerfv(AL_ORIENTATION, listenerOrientation_);
    }
    // Voices are heard from every direction alike: their facing changes nothing.
  }

  AudioHandle Allocate3dSample(AudioHandle provider) override {
    return provider == kProvider ? AllocateVoice(true) : 0;
  }
  void Release3dSample(AudioHandle sample) override { ReleaseVoice(sample); }
  bool Set3dSampleFile(AudioHandle sample, const uint8_t* image, size_t size) override {
    return SetVoiceFile(sample, true, image, size);
  }
  // How much of the voice goes to the room's reverberation (0 dry, 1 full).
  void Set3dSampleEffectsLevel(AudioHandle sample, float level) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(sample, true)) {
      v->effectsLevel = std::clamp(level, 0.0f, 1.0f);
      ApplySend(*v);
    }
  }
  void Set3dPosition(AudioHandle sample, AudioVector position) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(sample, true)) {
      v->position = position;
      alSource3f(v->source, AL_POSITION, position.x, position.y, -position.z);
      ApplyGain(*v);
    }
  }
  void Set3dSampleVolume(AudioHandle sample, int32_t volume) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(sample, true)) {
      v->volume = std::clamp(volume, 0, 127);
      ApplyGain(*v);
    }
  }
  void Set3dSampleDistances(AudioHandle sample, float maximum, float minimum) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(sample, true)) {
      v->maximum = maximum;
      alSourcef(v->source, AL_REFERENCE_DISTANCE, std::max(minimum, 0.001f));
      alSourcef(v->source, AL_MAX_DISTANCE, std::max(maximum, 0.001f));
      ApplyGain(*v);
    }
  }
  void Start3dSample(AudioHandle sample) override { StartVoice(sample, true); }
  int32_t Sample3dStatus(AudioHandle sample) override { return VoiceStatus(sample, true); }
  void End3dSample(AudioHandle sample) override { EndVoice(sample, true); }

  AudioHandle OpenStream(std::string_view fileName) override {
    auto path = ResolveExisting(fileName, NameSource::Outside);
    if (!path) return 0;
    auto source = OpenStreamSource(*path, fileName);
    if (!source) return 0;
    std::lock_guard lock(mutex_);
    if (!context_) return 0;
    Stream stream;
    alGetError();
    alGenSources(1, &stream.source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alGenBuffers(ALsizei(kStreamBuffers), stream.buffers);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &stream.source);
      return 0;
    }
    alSourcei(stream.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(stream.source, AL_ROLLOFF_FACTOR, 0);
    stream.input = std::move(source);
    AudioHandle handle = NewHandle();
    streams_.emplace(handle, std::move(stream));
    return handle;
  }
  void CloseStream(AudioHandle stream) override {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(stream);
    if (it == streams_.end()) return;
    DeleteStream(it->second);
    streams_.erase(it);
  }
  void SetStreamVolume(AudioHandle stream, int32_t volume) override {
    std::lock_guard lock(mutex_);
    if (Stream* s = FindStream(stream)) {
      s->volume = std::clamp(volume, 0, 127);
      alSourcef(s->source, AL_GAIN, float(s->volume) / 127.0f);
    }
  }
  int32_t StreamVolume(AudioHandle stream) override {
    std::lock_guard lock(mutex_);
    Stream* s = FindStream(stream);
    return s ? s->volume : 0;
  }
  void SetStreamLoopCount(AudioHandle stream, int32_t loops) override {
    std::lock_guard lock(mutex_);
    if (Stream* s = FindStream(stream)) s->loops = std::max(loops, 0);
  }
  int32_t StartStream(AudioHandle stream) override {
    std::lock_guard lock(mutex_);
    Stream* s = FindStream(stream);
    if (!s) return 0;
    if (s->started) return 1;
    s->started = true;
    s->paused = false;
    alSourcef(s->source, AL_GAIN, float(s->volume) / 127.0f);
    for (size_t i = 0; i < kStreamBuffers; ++i) {
      if (!FillStreamBuffer(*s, s->buffers[i])) break;
    }
    alSourcePlay(s->source);
    WakeService();
    return 1;
  }
  int32_t StreamStatus(AudioHandle stream) override {
    std::lock_guard lock(mutex_);
    Stream* s = FindStream(stream);
    if (!s) return kAudioFree;
    if (!s->started || s->paused) return kAudioStopped;
    if (s->ended) {
      ALint queued = 0, processed = 0, state = 0;
      alGetSourcei(s->source, AL_BUFFERS_QUEUED, &queued);
      alGetSourcei(s->source, AL_BUFFERS_PROCESSED, &processed);
      alGetSourcei(s->source, AL_SOURCE_STATE, &state);
      if (queued == processed && state != AL_PLAYING) return kAudioDone;
    }
    return kAudioPlaying;
  }
  void PauseStream(AudioHandle stream, bool pause) override {
    std::lock_guard lock(mutex_);
    Stream* s = FindStream(stream);
    if (!s || !s->started || s->paused == pause) return;
    s->paused = pause;
    if (pause) {
      alSourcePause(s->source);
    } else {
      alSourcePlay(s->source);
      WakeService();
    }
  }

  AudioHandle OpenPcmQueue(int32_t rate, int32_t channels) override {
    if (rate <= 0 || channels < 1 || channels > 2) return 0;
    std::lock_guard lock(mutex_);
    if (!context_) return 0;
    Queue queue;
    alGetError();
    alGenSources(1, &queue.source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(queue.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(queue.source, AL_ROLLOFF_FACTOR, 0);
    queue.rate = rate;
    queue.channels = channels;
    AudioHandle handle = NewHandle();
    queues_.emplace(handle, std::move(queue));
    return handle;
  }
  void QueuePcm(AudioHandle queue, const int16_t* frames, size_t frameCount) override {
    if (!frames || frameCount == 0) return;
    std::lock_guard lock(mutex_);
    Queue* q = FindQueue(queue);
    if (!q) return;
    Reclaim(*q);
    ALuint buffer = 0;
    if (!q->free.empty()) {
      buffer = q->free.back();
      q->free.pop_back();
    } else if (q->all.size() < kMaxQueueBuffers) {
      alGetError();
      alGenBuffers(1, &buffer);
      if (alGetError() != AL_NO_ERROR) return;
      q->all.push_back(buffer);
    } else {
      return;  // the decoder runs far ahead: drop rather than grow without bound
    }
    alBufferData(buffer, FormatFor(q->channels), frames, ALsizei(frameCount * q->channels * 2), q->rate);
    alSourceQueueBuffers(q->source, 1, &buffer);
    q->pending.push_back(frameCount);
    q->pendingFrames += frameCount;
    ALint state = 0;
    alGetSourcei(q->source, AL_SOURCE_STATE, &state);
    if (!q->paused && state != AL_PLAYING) alSourcePlay(q->source);
    if (q->pending.size() == 1) WakeService();
  }
  size_t PendingPcmFrames(AudioHandle queue) override {
    std::lock_guard lock(mutex_);
    Queue* q = FindQueue(queue);
    if (!q) return 0;
    Reclaim(*q);
    return q->pendingFrames;
  }
  void SetPcmQueueVolume(AudioHandle queue, int32_t volume) override {
    std::lock_guard lock(mutex_);
    if (Queue* q = FindQueue(queue)) alSourcef(q->source, AL_GAIN, float(std::clamp(volume, 0, 32768)) / 32768.0f);
  }
  void PausePcmQueue(AudioHandle queue, bool pause) override {
    std::lock_guard lock(mutex_);
    Queue* q = FindQueue(queue);
    if (!q) return;
    q->paused = pause;
    if (pause) {
      alSourcePause(q->source);
    } else if (q->pendingFrames > 0) {
      alSourcePlay(q->source);
    }
  }
  void ClosePcmQueue(AudioHandle queue) override {
    std::lock_guard lock(mutex_);
    auto it = queues_.find(queue);
    if (it == queues_.end()) return;
    DeleteQueue(it->second);
    queues_.erase(it);
  }

 private:
  struct Voice {
    ALuint source = 0;
    ALuint buffer = 0;
    bool is3d = false;
    bool loaded = false;
    bool started = false;
    int32_t volume = 127;
    float maximum = 0;
    float effectsLevel = 0;  // the send to the room's reverberation
    AudioVector position;
  };
  struct Stream {
    ALuint source = 0;
    ALuint buffers[kStreamBuffers] = {};
    std::unique_ptr<StreamSource> input;
    int32_t volume = 127;
    int32_t loops = 1;  // 0 endless
    int32_t played = 0; // whole passes decoded
    bool started = false;
    bool paused = false;
    bool ended = false;  // decoding has finished; the queued buffers still play
  };
  struct Queue {
    ALuint source = 0;
    std::vector<ALuint> all;
    std::vector<ALuint> free;
    std::deque<size_t> pending;  // frames per queued buffer
    size_t pendingFrames = 0;
    int rate = 0;
    int channels = 0;
    bool paused = false;
  };

  AudioHandle NewHandle() { return ++lastHandle_; }

  // Resets the device with the head-related filters on or off; a loopback
  // device is told its format again with every reset.
  void ResetHeadFilters(bool on) {
    const ALCint wanted = on ? ALC_TRUE : ALC_FALSE;
    const ALCint playback[] = {ALC_HRTF_SOFT, wanted, 0};
    const ALCint loopback[] = {ALC_HRTF_SOFT, wanted, ALC_FREQUENCY, loopbackFormat_[0], ALC_FORMAT_CHANNELS_SOFT,
                               loopbackFormat_[1], ALC_FORMAT_TYPE_SOFT, loopbackFormat_[2], 0};
    resetDevice_(device_, loopbackFormat_[0] == 0 ? playback : loopback);
  }

  static int32_t SpeakerTypeOfLayout(ALCenum layout) {
    for (const SpeakerLayout& s : kSpeakerLayouts)
      if (s.layout == layout) return s.type;
    return kSpeakersTwo;
  }

  // A loopback device mixes in another layout from now on: SDL's output (where
  // there is one) is opened again with that many channels, and the device is
  // reset to the layout the output plays. Buffers and sources stay.
  void ChangeLayout(ALCenum layout) {
    if (output_) {
      SDL_CloseAudioDevice(output_);
      output_ = 0;
      const ALCenum before = ALCenum(loopbackFormat_[1]);
      ALCenum opened = OpenSdlOutput(layout);
      if (!opened) opened = OpenSdlOutput(before);
      if (!opened) {
        std::fprintf(stderr, "audio: the sound output cannot be opened again; sound is off\n");
        return;
      }
      layout = opened;
    }
    loopbackFormat_[1] = layout;
    ResetHeadFilters(false);
    if (output_) SDL_PauseAudioDevice(output_, 0);
  }

  // OpenAL's own device takes its layout from the system: for a speaker type
  // of more than two channels the driver moves to a loopback device that mixes
  // in it and plays through SDL. Done while the driver holds no voices,
  // streams or queues (their buffers live on the device, and the sound
  // manager sets the type before it makes any); the room is made again on the
  // new device. False (said once) where the driver stays where it was.
  bool MoveToRenderedOutput(ALCenum layout) {
    if (!voices_.empty() || !streams_.empty() || !queues_.empty()) {
      SayLayoutOnce("audio: the speaker layout cannot change while sounds are loaded; the device's own plays\n");
      return false;
    }
    ALCdevice* ownDevice = device_;
    ALCcontext* ownContext = context_;
    const int32_t room = roomType_;
    const bool hadRoom = roomSlot_ != 0;
    CloseRoom();
    device_ = nullptr;
    context_ = nullptr;
    const bool opened = OpenRenderedOutput(driverRate_, layout, ALC_SHORT_SOFT);
    const bool moved = opened && alcMakeContextCurrent(context_);
    if (opened && !moved) {
      CloseRenderedOutput();
      alcDestroyContext(context_);
      alcCloseDevice(device_);
    }
    if (moved) {
      alcDestroyContext(ownContext);
      alcCloseDevice(ownDevice);
      SetUpContext();
    } else {
      device_ = ownDevice;
      context_ = ownContext;
      loopbackFormat_[0] = 0;
      loopbackFormat_[1] = ALC_STEREO_SOFT;
      loopbackFormat_[2] = ALC_SHORT_SOFT;
      alcMakeContextCurrent(context_);
      SayLayoutOnce("audio: more than two speakers need SDL's sound output, which cannot be opened; the device's "
                    "own layout plays\n");
    }
    if (hadRoom) {
      OpenRoom();
      if (roomSlot_) {
        roomType_ = room;
        LoadRoomEffect();
      }
    }
    return moved;
  }

  void SayLayoutOnce(const char* line) {
    if (layoutSaid_) return;
    std::fputs(line, stderr);
    layoutSaid_ = true;
  }

  // Stops SDL's output (its callback no longer mixes) before the device goes.
  void CloseRenderedOutput() {
    if (output_) SDL_CloseAudioDevice(output_);
    output_ = 0;
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
  }

  // The room: a reverberation effect on an auxiliary slot, and the filter that
  // carries each voice's effects level on its send. Nothing on a device
  // without effects (RoomType then says -1). Called with the mutex held.
  void OpenRoom() {
    if (!alcIsExtensionPresent(device_, "ALC_EXT_EFX") || !efx_.Load()) return;
    alGetError();
    efx_.alGenAuxiliaryEffectSlots(1, &roomSlot_);
    efx_.alGenEffects(1, &roomEffect_);
    efx_.alGenFilters(1, &sendFilter_);
    if (alGetError() != AL_NO_ERROR) {
      CloseRoom();
      return;
    }
    efx_.alFilteri(sendFilter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    efx_.alEffecti(roomEffect_, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    eaxReverb_ = alGetError() == AL_NO_ERROR;
    if (!eaxReverb_) efx_.alEffecti(roomEffect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    roomType_ = 0;
    LoadRoomEffect();
    for (auto& [handle, voice] : voices_)
      if (voice.is3d) ApplySend(voice);
  }

  void CloseRoom() {
    if (roomSlot_)
      for (auto& [handle, voice] : voices_)
        if (voice.is3d) alSource3i(voice.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    if (roomSlot_) efx_.alDeleteAuxiliaryEffectSlots(1, &roomSlot_);
    if (roomEffect_) efx_.alDeleteEffects(1, &roomEffect_);
    if (sendFilter_) efx_.alDeleteFilters(1, &sendFilter_);
    roomSlot_ = roomEffect_ = sendFilter_ = 0;
  }

  // Loads the preset of the room type into the effect and the effect into the
  // slot (which takes a copy).
  void LoadRoomEffect() {
    const EFXEAXREVERBPROPERTIES& r = kRoomReverbs[roomType_];
    const ALuint e = roomEffect_;
    if (eaxReverb_) {
      efx_.alEffectf(e, AL_EAXREVERB_DENSITY, r.flDensity);
      efx_.alEffectf(e, AL_EAXREVERB_DIFFUSION, r.flDiffusion);
      efx_.alEffectf(e, AL_EAXREVERB_GAIN, r.flGain);
      efx_.alEffectf(e, AL_EAXREVERB_GAINHF, r.flGainHF);
      efx_.alEffectf(e, AL_EAXREVERB_GAINLF, r.flGainLF);
      efx_.alEffectf(e, AL_EAXREVERB_DECAY_TIME, r.flDecayTime);
      efx_.alEffectf(e, AL_EAXREVERB_DECAY_HFRATIO, r.flDecayHFRatio);
      efx_.alEffectf(e, AL_EAXREVERB_DECAY_LFRATIO, r.flDecayLFRatio);
      efx_.alEffectf(e, AL_EAXREVERB_REFLECTIONS_GAIN, r.flReflectionsGain);
      efx_.alEffectf(e, AL_EAXREVERB_REFLECTIONS_DELAY, r.flReflectionsDelay);
      efx_.alEffectfv(e, AL_EAXREVERB_REFLECTIONS_PAN, r.flReflectionsPan);
      efx_.alEffectf(e, AL_EAXREVERB_LATE_REVERB_GAIN, r.flLateReverbGain);
      efx_.alEffectf(e, AL_EAXREVERB_LATE_REVERB_DELAY, r.flLateReverbDelay);
      efx_.alEffectfv(e, AL_EAXREVERB_LATE_REVERB_PAN, r.flLateReverbPan);
      efx_.alEffectf(e, AL_EAXREVERB_ECHO_TIME, r.flEchoTime);
      efx_.alEffectf(e, AL_EAXREVERB_ECHO_DEPTH, r.flEchoDepth);
      efx_.alEffectf(e, AL_EAXREVERB_MODULATION_TIME, r.flModulationTime);
      efx_.alEffectf(e, AL_EAXREVERB_MODULATION_DEPTH, r.flModulationDepth);
      efx_.alEffectf(e, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF);
      efx_.alEffectf(e, AL_EAXREVERB_HFREFERENCE, r.flHFReference);
      efx_.alEffectf(e, AL_EAXREVERB_LFREFERENCE, r.flLFReference);
      efx_.alEffectf(e, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor);
      efx_.alEffecti(e, AL_EAXREVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
    } else {
      efx_.alEffectf(e, AL_REVERB_DENSITY, r.flDensity);
      efx_.alEffectf(e, AL_REVERB_DIFFUSION, r.flDiffusion);
      efx_.alEffectf(e, AL_REVERB_GAIN, r.flGain);
      efx_.alEffectf(e, AL_REVERB_GAINHF, r.flGainHF);
      efx_.alEffectf(e, AL_REVERB_DECAY_TIME, r.flDecayTime);
      efx_.alEffectf(e, AL_REVERB_DECAY_HFRATIO, r.flDecayHFRatio);
      efx_.alEffectf(e, AL_REVERB_REFLECTIONS_GAIN, r.flReflectionsGain);
      efx_.alEffectf(e, AL_REVERB_REFLECTIONS_DELAY, r.flReflectionsDelay);
      efx_.alEffectf(e, AL_REVERB_LATE_REVERB_GAIN, r.flLateReverbGain);
      efx_.alEffectf(e, AL_REVERB_LATE_REVERB_DELAY, r.flLateReverbDelay);
      efx_.alEffectf(e, AL_REVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF);
      efx_.alEffectf(e, AL_REVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor);
      efx_.alEffecti(e, AL_REVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
    }
    efx_.alAuxiliaryEffectSloti(roomSlot_, AL_EFFECTSLOT_EFFECT, ALint(roomEffect_));
  }

  // A voice's send to the room: the filter's gain is its effects level (the
  // source takes a copy of the filter); no send at level 0 or without a room.
  void ApplySend(Voice& v) {
    if (!roomSlot_) return;
    if (v.effectsLevel <= 0.0f) {
      alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
      return;
    }
    efx_.alFilterf(sendFilter_, AL_LOWPASS_GAIN, v.effectsLevel);
    efx_.alFilterf(sendFilter_, AL_LOWPASS_GAINHF, 1.0f);
    alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, ALint(roomSlot_), 0, ALint(sendFilter_));
  }

  Voice* FindVoice(AudioHandle h, bool is3d) {
    auto it = voices_.find(h);
    return it != voices_.end() && it->second.is3d == is3d ? &it->second : nullptr;
  }
  Stream* FindStream(AudioHandle h) {
    auto it = streams_.find(h);
    return it == streams_.end() ? nullptr : &it->second;
  }
  Queue* FindQueue(AudioHandle h) {
    auto it = queues_.find(h);
    return it == queues_.end() ? nullptr : &it->second;
  }

  AudioHandle AllocateVoice(bool is3d) {
    std::lock_guard lock(mutex_);
    if (!context_) return 0;
    Voice voice;
    voice.is3d = is3d;
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alGenBuffers(1, &voice.buffer);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &voice.source);
      return 0;
    }
    if (is3d) {
      alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_FALSE);
      alSourcef(voice.source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
      alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(voice.source, AL_POSITION, 0, 0, 0);
      alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0);
    }
    AudioHandle handle = NewHandle();
    voices_.emplace(handle, voice);
    return handle;
  }

  void ReleaseVoice(AudioHandle h) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(h);
    if (it == voices_.end()) return;
    DeleteVoice(it->second);
    voices_.erase(it);
  }

  bool SetVoiceFile(AudioHandle h, bool is3d, const uint8_t* image, size_t size) {
    if (!image || size == 0) return false;
    // Plain PCM as a rule; a wave of another codec kept as read is decoded here.
    std::optional<PcmSound> pcm = DecodePcmWave({image, size});
    if (!pcm) pcm = DecodeAnyWave({image, size});
    if (!pcm || pcm->samples.empty() || pcm->channels > 2) return false;
    if (is3d && pcm->channels == 2) {
      // Only single-channel sounds are placed in space: mix stereo down.
      std::vector<int16_t> mono(pcm->samples.size() / 2);
      for (size_t i = 0; i < mono.size(); ++i) {
        mono[i] = int16_t((int32_t(pcm->samples[2 * i]) + pcm->samples[2 * i + 1]) / 2);
      }
      pcm->samples = std::move(mono);
      pcm->channels = 1;
    }
    std::lock_guard lock(mutex_);
    Voice* v = FindVoice(h, is3d);
    if (!v) return false;
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    alGetError();
    alBufferData(v->buffer, FormatFor(pcm->channels), pcm->samples.data(), ALsizei(pcm->samples.size() * 2),
                 ALsizei(pcm->sampleRate));
    if (alGetError() != AL_NO_ERROR) {
      v->loaded = false;
      return false;
    }
    alSourcei(v->source, AL_BUFFER, ALint(v->buffer));
    v->loaded = true;
    v->started = false;
    return true;
  }

  void ApplyGain(Voice& v) {
    float gain = float(v.volume) / 127.0f;
    if (v.is3d) {
      const AudioVector& p = v.position;
      float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      if (distance >= v.maximum) gain = 0;  // out of hearing
    }
    alSourcef(v.source, AL_GAIN, gain);
  }

  void StartVoice(AudioHandle h, bool is3d) {
    std::lock_guard lock(mutex_);
    Voice* v = FindVoice(h, is3d);
    if (!v || !v->loaded) return;
    ApplyGain(*v);
    alSourcePlay(v->source);
    v->started = true;
  }

  int32_t VoiceStatus(AudioHandle h, bool is3d) {
    std::lock_guard lock(mutex_);
    Voice* v = FindVoice(h, is3d);
    if (!v) return kAudioFree;
    if (!v->started) return kAudioDone;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return kAudioPlaying;
    if (state == AL_PAUSED) return kAudioStopped;
    return kAudioDone;
  }

  void EndVoice(AudioHandle h, bool is3d) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(h, is3d)) {
      alSourceStop(v->source);
      v->started = false;
    }
  }

  void DeleteVoice(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    alDeleteBuffers(1, &v.buffer);
  }

  // Decodes the next chunk of a stream into a buffer and queues it; false when
  // the stream has nothing more.
  bool FillStreamBuffer(Stream& s, ALuint buffer) {
    if (s.ended) return false;
    const int channels = s.input->Channels();
    std::vector<int16_t>& pcm = scratch_;
    pcm.resize(kStreamChunkFrames * channels);
    size_t frames = 0;
    bool rewoundEmpty = false;
    while (frames < kStreamChunkFrames) {
      size_t n = s.input->Read(pcm.data() + frames * channels, kStreamChunkFrames - frames);
      frames += n;
      if (n > 0) {
        rewoundEmpty = false;
        continue;
      }
      // The end of one pass.
      ++s.played;
      bool again = s.loops == 0 || s.played < s.loops;
      if (!again || rewoundEmpty || !s.input->Rewind()) {
        s.ended = true;
        break;
      }
      rewoundEmpty = true;  // a pass that yields nothing ends an endless loop
    }
    if (frames == 0) return false;
    alBufferData(buffer, FormatFor(channels), pcm.data(), ALsizei(frames * channels * 2), s.input->Rate());
    alSourceQueueBuffers(s.source, 1, &buffer);
    return true;
  }

  void ServiceStream(Stream& s) {
    if (!s.started || s.paused) return;
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !s.ended) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(s.source, 1, &buffer);
      if (!FillStreamBuffer(s, buffer)) break;
    }
    ALint queued = 0, state = 0;
    alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    if (state != AL_PLAYING && queued > processed) alSourcePlay(s.source);  // ran dry: go on
  }

  void Reclaim(Queue& q) {
    ALint processed = 0;
    alGetSourcei(q.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !q.pending.empty()) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(q.source, 1, &buffer);
      q.free.push_back(buffer);
      q.pendingFrames -= q.pending.front();
      q.pending.pop_front();
    }
  }

  void DeleteStream(Stream& s) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
    alDeleteBuffers(ALsizei(kStreamBuffers), s.buffers);
  }

  void DeleteQueue(Queue& q) {
    alSourceStop(q.source);
    alSourcei(q.source, AL_BUFFER, 0);
    alDeleteSources(1, &q.source);
    if (!q.all.empty()) alDeleteBuffers(ALsizei(q.all.size()), q.all.data());
  }

  // How long the service may sleep between rounds: PCM queues with buffers
  // playing are looked at often (what they played is freed for the next
  // ones), playing streams well within a chunk (over 85 ms of sound up to
  // 96 kHz, kStreamBuffers of them queued). With nothing playing it sleeps
  // until something starts (no period).
  std::chrono::milliseconds ServicePeriod() const {
    using std::chrono::milliseconds;
    for (const auto& [handle, queue] : queues_) {
      if (!queue.pending.empty()) return milliseconds(10);
    }
    for (const auto& [handle, stream] : streams_) {
      if (!stream.started || stream.paused) continue;
      if (!stream.ended) return milliseconds(40);
      // Decoded to the end: looked at until what is queued has played.
      ALint queued = 0, processed = 0;
      alGetSourcei(stream.source, AL_BUFFERS_QUEUED, &queued);
      alGetSourcei(stream.source, AL_BUFFERS_PROCESSED, &processed);
      if (queued > processed) return milliseconds(40);
    }
    return milliseconds(0);
  }
  // Something started to play: the service, perhaps sleeping with nothing to
  // do, looks at it. Called with the mutex held.
  void WakeService() {
    serviceWanted_ = true;
    serviceWake_.notify_all();
  }

  void ServiceLoop() {
    std::unique_lock lock(mutex_);
    while (!stopService_) {
      for (auto& [handle, stream] : streams_) ServiceStream(stream);
      for (auto& [handle, queue] : queues_) Reclaim(queue);
      serviceWanted_ = false;
      const auto period = ServicePeriod();
      if (period.count() > 0) {
        serviceWake_.wait_for(lock, period, [this] { return stopService_ || serviceWanted_; });
      } else {
        serviceWake_.wait(lock, [this] { return stopService_ || serviceWanted_; });
      }
    }
  }

  const bool loopback_;
  std::mutex mutex_;
  std::condition_variable serviceWake_;
  std::thread service_;
  bool stopService_ = false;
  bool serviceWanted_ = false;  // something started: the service looks now
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  // Mono or 8-bit output: SDL's device, whose callback has the loopback
  // device mix frames of renderFrameBytes_ bytes (0: OpenAL plays itself).
  SDL_AudioDeviceID output_ = 0;
  bool sdlAudio_ = false;  // SDL's audio is started for the output
  LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
  int renderFrameBytes_ = 4;
  // A loopback device's rate, channels and sample type (rate 0: a playback device).
  ALCint loopbackFormat_[3] = {0, 0, 0};
  bool listenerOpen_ = false;
  // The listener's facing (OpenAL's space), kept for a device made again.
  ALfloat listenerOrientation_[6] = {0, 0, -1, 0, 1, 0};
  bool providerOpen_ = false;
  // The device's reset (the head-related filters' switch); null without it.
  LPALCRESETDEVICESOFT resetDevice_ = nullptr;
  int32_t speakerType_ = kSpeakersTwo;
  // The driver's rate and channels (mono or stereo) as it was opened: the
  // speaker types of two channels go back to them.
  ALCint driverRate_ = 0;
  ALCenum driverLayout_ = ALC_STEREO_SOFT;
  bool layoutSaid_ = false;  // a layout the system's device cannot play was said
  EfxFunctions efx_;
  bool eaxReverb_ = false;  // the room effect is the EAX reverberation (else the standard one)
  ALuint roomSlot_ = 0;     // 0: no room (no effects, or the provider is closed)
  ALuint roomEffect_ = 0;
  ALuint sendFilter_ = 0;
  int32_t roomType_ = 0;
  AudioHandle lastHandle_ = kListener;
  std::map<AudioHandle, Voice> voices_;
  std::map<AudioHandle, Stream> streams_;
  std::map<AudioHandle, Queue> queues_;
  std::vector<int16_t> scratch_;
};

// The OpenAL back end until its driver finds no device; the silent one after.
class FallbackAudioBackend final : public AudioBackend {
 public:
  explicit FallbackAudioBackend(std::unique_ptr<AudioBackend> primary)
      : primary_(std::move(primary)), active_(primary_.get()) {}

  bool Startup() override { return active_->Startup(); }
  void Shutdown() override { active_->Shutdown(); }
  bool OpenDriver(int32_t rate, int32_t bits, int32_t channels) override {
    if (active_->OpenDriver(rate, bits, channels)) return true;
    if (active_ != primary_.get()) return false;
    std::fprintf(stderr, "tirnavel: no sound output device could be opened; sound is off\n");
    silent_ = CreateSilentAudioBackend();
    active_ = silent_.get();
    return active_->Startup() && active_->OpenDriver(rate, bits, channels);
  }
  void CloseDriver() override { active_->CloseDriver(); }
  AudioHandle AllocateSample() override { return active_->AllocateSample(); }
  void ReleaseSample(AudioHandle s) override { active_->ReleaseSample(s); }
  void InitSample(AudioHandle s) override { active_->InitSample(s); }
  bool SetSampleFile(AudioHandle s, const uint8_t* i, size_t n) override { return active_->SetSampleFile(s, i, n); }
  void SetSampleVolume(AudioHandle s, int32_t v) override { active_->SetSampleVolume(s, v); }
  void StartSample(AudioHandle s) override { active_->StartSample(s); }
  int32_t SampleStatus(AudioHandle s) override { return active_->SampleStatus(s); }
  void EndSample(AudioHandle s) override { active_->EndSample(s); }
  bool EnumerateProviders(uint32_t& c, std::string& n, AudioHandle& p) override {
    return active_->EnumerateProviders(c, n, p);
  }
  int32_t OpenProvider(AudioHandle p) override { return active_->OpenProvider(p); }
  void CloseProvider(AudioHandle p) override { active_->CloseProvider(p); }
  int32_t SpeakerType(AudioHandle p) override { return active_->SpeakerType(p); }
  void SetSpeakerType(AudioHandle p, int32_t t) override { active_->SetSpeakerType(p, t); }
  int32_t RoomType(AudioHandle p) override { return active_->RoomType(p); }
  void SetRoomType(AudioHandle p, int32_t t) override { active_->SetRoomType(p, t); }
  AudioHandle OpenListener(AudioHandle p) override { return active_->OpenListener(p); }
  void CloseListener(AudioHandle l) override { active_->CloseListener(l); }
  void SetOrientation(AudioHandle o, AudioVector f, AudioVector u) override { active_->SetOrientation(o, f, u); }
  AudioHandle Allocate3dSample(AudioHandle p) override { return active_->Allocate3dSample(p); }
  void Release3dSample(AudioHandle s) override { active_->Release3dSample(s); }
  bool Set3dSampleFile(AudioHandle s, const uint8_t* i, size_t n) override {
    return active_->Set3dSampleFile(s, i, n);
  }
  void Set3dSampleEffectsLevel(AudioHandle s, float l) override { active_->Set3dSampleEffectsLevel(s, l); }
  void Set3dPosition(AudioHandle s, AudioVector p) override { active_->Set3dPosition(s, p); }
  void Set3dSampleVolume(AudioHandle s, int32_t v) override { active_->Set3dSampleVolume(s, v); }
  void Set3dSampleDistances(AudioHandle s, float mx, float mn) override { active_->Set3dSampleDistances(s, mx, mn); }
  void Start3dSample(AudioHandle s) override { active_->Start3dSample(s); }
  int32_t Sample3dStatus(AudioHandle s) override { return active_->Sample3dStatus(s); }
  void End3dSample(AudioHandle s) override { active_->End3dSample(s); }
  AudioHandle OpenStream(std::string_view f) override { return active_->OpenStream(f); }
  void CloseStream(AudioHandle s) override { active_->CloseStream(s); }
  void SetStreamVolume(AudioHandle s, int32_t v) override { active_->SetStreamVolume(s, v); }
  int32_t StreamVolume(AudioHandle s) override { return active_->StreamVolume(s); }
  void SetStreamLoopCount(AudioHandle s, int32_t l) override { active_->SetStreamLoopCount(s, l); }
  int32_t StartStream(AudioHandle s) override { return active_->StartStream(s); }
  int32_t StreamStatus(AudioHandle s) override { return active_->StreamStatus(s); }
  void PauseStream(AudioHandle s, bool p) override { active_->PauseStream(s, p); }
  AudioHandle OpenPcmQueue(int32_t r, int32_t c) override { return active_->OpenPcmQueue(r, c); }
  void QueuePcm(AudioHandle q, const int16_t* f, size_t n) override { active_->QueuePcm(q, f, n); }
  size_t PendingPcmFrames(AudioHandle q) override { return active_->PendingPcmFrames(q); }
  void SetPcmQueueVolume(AudioHandle q, int32_t v) override { active_->SetPcmQueueVolume(q, v); }
  void PausePcmQueue(AudioHandle q, bool p) override { active_->PausePcmQueue(q, p); }
  void ClosePcmQueue(AudioHandle q) override { active_->ClosePcmQueue(q); }

 private:
  std::unique_ptr<AudioBackend> primary_;
  std::unique_ptr<AudioBackend> silent_;
  AudioBackend* active_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenALAudioBackend() { return std::make_unique<OpenALAudioBackend>(); }

OpenALLoopback CreateOpenALLoopbackBackend() {
  auto backend = std::make_unique<OpenALAudioBackend>(true);
  OpenALAudioBackend* raw = backend.get();
  OpenALLoopback out;
  out.render = [raw](size_t frames) { return raw->Render(frames); };
  out.backend = std::move(backend);
  return out;
}

std::unique_ptr<AudioBackend> CreateFallbackAudioBackend(std::unique_ptr<AudioBackend> primary) {
  return std::make_unique<FallbackAudioBackend>(std::move(primary));
}

}  // namespace platform
