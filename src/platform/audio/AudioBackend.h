#pragma once
// The sound library of the client: one output driver, pools of 2D and 3D
// voices that play wave images from memory, a 3D provider with its listener,
// music streams read from files on disk and PCM queues fed by the video
// decoder. The sound manager calls only this interface; the real back end sits
// on OpenAL (with mpg123 for MP3 streams), a silent back end takes its place
// when no output device opens, and tests install fakes.
//
// Handles are small numbers, 0 meaning "none". Volumes of voices and streams
// are on the 0..127 scale (127 = full gain); PCM queues use 0..32768.
// Every operation may be called from any thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

using AudioHandle = uint32_t;

// Voice and stream states, numbered as the system's sound library numbers them.
enum AudioStatus : int32_t {
  kAudioFree = 1,
  kAudioDone = 2,      // allocated and idle, or played to the end
  kAudioPlaying = 4,
  kAudioStopped = 8,   // paused, or a stream not started yet
};

struct AudioVector {
  float x = 0, y = 0, z = 0;
};

// The one provider the real back ends offer; the sound manager looks for its
// 3D provider by this name.
inline constexpr std::string_view kPositionalProviderName = "Miles Fast 2D Positional Audio";

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // The library as a whole.
  virtual bool Startup() = 0;
  virtual void Shutdown() = 0;

  // The output driver: rate in Hz, 8 or 16 bits, 1 or 2 channels. False when no
  // output can be opened.
  virtual bool OpenDriver(int32_t rate, int32_t bits, int32_t channels) = 0;
  virtual void CloseDriver() = 0;

  // 2D voices: played centred, volume only. A voice that has nothing to play
  // reports kAudioDone.
  virtual AudioHandle AllocateSample() = 0;  // 0 when none is left
  virtual void ReleaseSample(AudioHandle sample) = 0;
  virtual void InitSample(AudioHandle sample) = 0;
  // The image is a complete wave file in memory; it is read at once and need not
  // outlive the call. False when it cannot be played.
  virtual bool SetSampleFile(AudioHandle sample, const uint8_t* image, size_t size) = 0;
  virtual void SetSampleVolume(AudioHandle sample, int32_t volume) = 0;
  virtual void StartSample(AudioHandle sample) = 0;
  virtual int32_t SampleStatus(AudioHandle sample) = 0;
  virtual void EndSample(AudioHandle sample) = 0;

  // 3D providers. Enumeration walks the providers from cursor 0; false at the end.
  virtual bool EnumerateProviders(uint32_t& cursor, std::string& name, AudioHandle& provider) = 0;
  virtual int32_t OpenProvider(AudioHandle provider) = 0;  // 0 on success
  virtual void CloseProvider(AudioHandle provider) = 0;
  virtual int32_t SpeakerType(AudioHandle provider) = 0;  // -1: the provider has none
  virtual void SetSpeakerType(AudioHandle provider, int32_t type) = 0;
  virtual int32_t RoomType(AudioHandle provider) = 0;  // -1: the provider has none
  virtual void SetRoomType(AudioHandle provider, int32_t type) = 0;
  virtual AudioHandle OpenListener(AudioHandle provider) = 0;  // 0 on failure
  virtual void CloseListener(AudioHandle listener) = 0;
  // Orientation of the listener or of a 3D voice (left-handed, y up).
  virtual void SetOrientation(AudioHandle object, AudioVector front, AudioVector up) = 0;

  // 3D voices: positioned relative to the listener at the origin. Full volume up
  // to the minimum distance, then minimum / distance, silent from the maximum on.
  virtual AudioHandle Allocate3dSample(AudioHandle provider) = 0;  // 0 when none is left
  virtual void Release3dSample(AudioHandle sample) = 0;
  virtual bool Set3dSampleFile(AudioHandle sample, const uint8_t* image, size_t size) = 0;
  virtual void Set3dSampleEffectsLevel(AudioHandle sample, float level) = 0;
  virtual void Set3dPosition(AudioHandle sample, AudioVector position) = 0;
  virtual void Set3dSampleVolume(AudioHandle sample, int32_t volume) = 0;
  virtual void Set3dSampleDistances(AudioHandle sample, float maximum, float minimum) = 0;
  virtual void Start3dSample(AudioHandle sample) = 0;
  virtual int32_t Sample3dStatus(AudioHandle sample) = 0;
  virtual void End3dSample(AudioHandle sample) = 0;

  // Music streams read from a file on disk by its game name (MP3, or a PCM wave).
  // Names come from data files and the network: absolute names and ".." are
  // refused. A stream starts at volume 127 with loop count 1.
  virtual AudioHandle OpenStream(std::string_view fileName) = 0;  // 0 on failure
  virtual void CloseStream(AudioHandle stream) = 0;
  virtual void SetStreamVolume(AudioHandle stream, int32_t volume) = 0;
  virtual int32_t StreamVolume(AudioHandle stream) = 0;
  // 0 plays endlessly, n plays n times.
  virtual void SetStreamLoopCount(AudioHandle stream, int32_t loops) = 0;
  virtual int32_t StartStream(AudioHandle stream) = 0;  // 1 when it started
  virtual int32_t StreamStatus(AudioHandle stream) = 0;
  virtual void PauseStream(AudioHandle stream, bool pause) = 0;

  // PCM queues: interleaved signed 16-bit frames played as they are queued.
  virtual AudioHandle OpenPcmQueue(int32_t rate, int32_t channels) = 0;  // 0 on failure
  virtual void QueuePcm(AudioHandle queue, const int16_t* frames, size_t frameCount) = 0;
  // Frames queued and not played yet.
  virtual size_t PendingPcmFrames(AudioHandle queue) = 0;
  virtual void SetPcmQueueVolume(AudioHandle queue, int32_t volume) = 0;  // 0..32768
  virtual void PausePcmQueue(AudioHandle queue, bool pause) = 0;
  virtual void ClosePcmQueue(AudioHandle queue) = 0;
};

// The silent back end (platform/AudioSilent.h).
std::unique_ptr<AudioBackend> CreateSilentAudioBackend();

// The OpenAL back end; null when OpenAL is not usable at all. Its driver fails
// to open when there is no output device.
std::unique_ptr<AudioBackend> CreateOpenALAudioBackend();

// Wraps a back end so that it turns into the silent one (with one line on
// stderr) when its driver cannot open an output device.
std::unique_ptr<AudioBackend> CreateFallbackAudioBackend(std::unique_ptr<AudioBackend> primary);

// The back end for this process: the factory in force when one is set, else
// the silent one under SDL_AUDIODRIVER=dummy (or TIRNAVEL_AUDIO=none), else the
// OpenAL one, which turns into the silent one (with one line on stderr) when its
// driver finds no output device.
std::unique_ptr<AudioBackend> CreateAudioBackend();

using AudioBackendFactory = std::function<std::unique_ptr<AudioBackend>()>;
// Installs a factory (empty restores the default); returns the previous one.
AudioBackendFactory SetAudioBackendFactory(AudioBackendFactory factory);

}  // namespace platform
