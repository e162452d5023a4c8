/*
 * Answers the whole AudioBackend interface without a device, keeping state only for streams.
 * Samples, listeners and PCM queues are bare numbers from one counter, with no record behind them,
 * so their setters and releases have nothing to do. A stream has an entry in a map from OpenStream
 * to CloseStream, and its status is worked out from that entry's flags on each query, not from
 * elapsed time. One mutex guards both the counter and the map.
 */
#pragma once
// The silent back end: opens everything and plays nothing. Voices are done as
// soon as they start, a looping stream plays forever and a counted one is done
// at once, queued PCM is dropped; streams still only open files that exist.
// Tests derive from it to make back ends that fail in chosen places.
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"
#include "platform/FileSystem.h"

namespace platform {

class SilentAudioBackend : public AudioBackend {
 public:
  bool Startup() override { return true; }
  void Shutdown() override {}
  bool OpenDriver(int32_t, int32_t, int32_t) override { return true; }
  void CloseDriver() override {}

  AudioHandle AllocateSample() override { return NewHandle(); }
  void ReleaseSample(AudioHandle) override {}
  void InitSample(AudioHandle) override {}
  // Checks the arguments only: the image is neither read nor kept, and any nonzero handle passes,
  // even one that was not handed out here.
  bool SetSampleFile(AudioHandle sample, const uint8_t* image, size_t size) override {
    return sample != 0 && image != nullptr && size > 0;
  }
  void SetSampleVolume(AudioHandle, int32_t) override {}
  void StartSample(AudioHandle) override {}
  // Does not depend on StartSample, so a caller polling for the end of a sound gets it on the
  // first query.
  int32_t SampleStatus(AudioHandle) override { return kAudioDone; }
  void EndSample(AudioHandle) override {}

  // Lists a single provider. A cursor of 0 yields it and becomes 1; the next call sees 1 and
  // returns false, leaving name and provider untouched.
  bool EnumerateProviders(uint32_t& cursor, std::string& name, AudioHandle& provider) override {
    if (cursor != 0) return false;
    cursor = 1;
    name = std::string(kPositionalProviderName);
    provider = kProvider;
    return true;
  }
  // Zero means success here; any handle but kProvider gets -1.
  int32_t OpenProvider(AudioHandle provider) override { return provider == kProvider ? 0 : -1; }
  void CloseProvider(AudioHandle) override {}
  int32_t SpeakerType(AudioHandle) override { return -1; }
  void SetSpeakerType(AudioHandle, int32_t) override {}
  int32_t RoomType(AudioHandle) override { return -1; }
  void SetRoomType(AudioHandle, int32_t) override {}
  AudioHandle OpenListener(AudioHandle provider) override { return provider == kProvider ? NewHandle() : 0; }
  void CloseListener(AudioHandle) override {}
  void SetOrientation(AudioHandle, AudioVector, AudioVector) override {}

  AudioHandle Allocate3dSample(AudioHandle provider) override { return provider == kProvider ? NewHandle() : 0; }
  void Release3dSample(AudioHandle) override {}
  bool Set3dSampleFile(AudioHandle sample, const uint8_t* image, size_t size) override {
    return sample != 0 && image != nullptr && size > 0;
  }
  void Set3dSampleEffectsLevel(AudioHandle, float) override {}
  void Set3dPosition(AudioHandle, AudioVector) override {}
  void Set3dSampleVolume(AudioHandle, int32_t) override {}
  void Set3dSampleDistances(AudioHandle, float, float) override {}
  void Start3dSample(AudioHandle) override {}
  int32_t Sample3dStatus(AudioHandle) override { return kAudioDone; }
  void End3dSample(AudioHandle) override {}

  // The path is checked before the lock is taken, and a missing file or a directory gives 0. The
  // file itself is not opened or decoded, so its contents don't matter.
  AudioHandle OpenStream(std::string_view fileName) override {
    auto path = ResolveExisting(fileName, NameSource::Outside);
    if (!path || IsDirectory(fileName, NameSource::Outside)) return 0;
    std::lock_guard lock(mutex_);
    // Counts up directly because NewHandle would lock mutex_ again, and std::mutex is not
    // recursive.
    AudioHandle h = ++lastHandle_;
    streams_[h] = Stream{};
    return h;
  }
  void CloseStream(AudioHandle stream) override {
    std::lock_guard lock(mutex_);
    streams_.erase(stream);
  }
  // The value is stored as given, without clamping, and an unknown handle is ignored.
  void SetStreamVolume(AudioHandle stream, int32_t volume) override {
    std::lock_guard lock(mutex_);
    if (auto it = streams_.find(stream); it != streams_.end()) it->second.volume = volume;
  }
  int32_t StreamVolume(AudioHandle stream) override {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(stream);
    return it == streams_.end() ? 0 : it->second.volume;
  }
  void SetStreamLoopCount(AudioHandle stream, int32_t loops) override {
    std::lock_guard lock(mutex_);
    if (auto it = streams_.find(stream); it != streams_.end()) it->second.loops = loops;
  }
  // Leaves paused alone, so a stream paused before its start stays stopped until it is unpaused.
  int32_t StartStream(AudioHandle stream) override {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(stream);
    if (it == streams_.end()) return 0;
    it->second.started = true;
    return 1;
  }
  // The order of the tests matters: an unknown or closed handle is free, then unstarted or paused
  // gives stopped, and only then does the loop count decide. Once started, loops 0 reports
  // playing, while 1 or 3 reports done. Changing the count later changes the next answer.
  int32_t StreamStatus(AudioHandle stream) override {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(stream);
    if (it == streams_.end()) return kAudioFree;
    const Stream& s = it->second;
    if (!s.started || s.paused) return kAudioStopped;
    return s.loops == 0 ? kAudioPlaying : kAudioDone;
  }
  void PauseStream(AudioHandle stream, bool pause) override {
    std::lock_guard lock(mutex_);
    if (auto it = streams_.find(stream); it != streams_.end()) it->second.paused = pause;
  }

  AudioHandle OpenPcmQueue(int32_t rate, int32_t channels) override {
    return rate > 0 && channels > 0 ? NewHandle() : 0;
  }
  void QueuePcm(AudioHandle, const int16_t*, size_t) override {}
  // Nothing is ever pending, so a caller waiting for the queue to drain goes on at once.
  size_t PendingPcmFrames(AudioHandle) override { return 0; }
  void SetPcmQueueVolume(AudioHandle, int32_t) override {}
  void PausePcmQueue(AudioHandle, bool) override {}
  void ClosePcmQueue(AudioHandle) override {}

 protected:
  static constexpr AudioHandle kProvider = 1;
  struct Stream {
    int32_t volume = 127;
    // A stream that is never given a loop count is therefore done as soon as it starts.
    int32_t loops = 1;
    bool started = false;
    bool paused = false;
  };

  // Takes mutex_ itself, so it must not be called with the lock already held.
  AudioHandle NewHandle() {
    std::lock_guard lock(mutex_);
    return ++lastHandle_;
  }

  std::mutex mutex_;
  // Starts at kProvider, so the first handle given out is 2 and differs from both the provider and
  // the failure value 0.
  AudioHandle lastHandle_ = kProvider;
  std::unordered_map<AudioHandle, Stream> streams_;
};

}  // namespace platform
