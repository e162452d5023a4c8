/*
 * Answers a sound manager's audio calls from a record shared with the test. Apart from the PCM
 * queue stubs, each back-end call takes the record's mutex, notes what was asked and replies from
 * set-up fields the test can change. ScopedFakeAudio swaps the back-end factory, so a manager
 * built within its scope gets a fake tied to that record. Voices and streams are marked released
 * or closed but not erased, so they stay readable later. No sound is produced: a started voice or
 * stream stays playing until it is ended or the test changes its status. SteppingClock separately
 * gates a worker thread's sleeps.
 */
#pragma once
// A recording sound library for the sound manager's tests. Its state lives in a
// shared record that outlives the back end, so a test can look at what
// happened after the manager (which owns the back end) is gone.
#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/Clock.h"

namespace soundtest {

using platform::AudioHandle;
using platform::AudioVector;

struct FakeVoice {
  bool is3d = false;
  // A fresh voice counts as done, so it is free for use and PlayingCount skips it.
  int32_t status = platform::kAudioDone;
  // Here and in the float levels below, -1 means the value was never set; 0 would look like a real
  // level.
  int32_t volume = -1;
  int inits = 0;
  int starts = 0;
  size_t fileSize = 0;
  // Only the address is kept, so a test can tell which wave was loaded by comparing pointers.
  const uint8_t* file = nullptr;
  float effectsLevel = -1;
  AudioVector position;
  AudioVector front, up;
  float maximum = -1, minimum = -1;
  // Find hides a released voice from the back end, while Allocated and Handles still include it.
  bool released = false;
};

struct FakeStream {
  std::string name;
  std::vector<int32_t> volumes;  // every volume set, in order
  int32_t loops = -1;
  int starts = 0;
  int32_t status = platform::kAudioStopped;
  bool paused = false;
  bool closed = false;
};

struct FakeAudioState {
  // Guards the whole record, since a fade thread can call the back end while a test reads. It is
  // not recursive: code that holds it must not call the helpers below or the manager.
  std::mutex mutex;
  // Set-up.
  bool driverOpens = true;
  int sampleLimit = 1000;          // 2D voices the library hands out
  int sample3dLimit = 1000;        // 3D voices
  std::vector<std::string> providerNames = {std::string(platform::kPositionalProviderName)};
  // 0 means success; any other value is returned as it is and leaves openedProvider at 0.
  int32_t openProviderResult = 0;
  bool listenerOpens = true;
  int32_t speakerType = -1;
  int32_t roomType = -1;
  bool setFileFails = false;
  std::set<std::string> missingStreams;

  // Record.
  int startups = 0, shutdowns = 0;
  bool driverOpen = false;
  int32_t driverRate = 0, driverBits = 0, driverChannels = 0;
  // The call that finds the end of the list is not counted.
  uint32_t enumerated = 0;  // providers handed out by the enumeration
  AudioHandle openedProvider = 0;
  bool providerClosed = false;
  // A value no test passes in, so finding it unchanged shows that SetSpeakerType was not called.
  int32_t speakerTypeSet = -1000;
  std::vector<int32_t> roomTypesSet;
  AudioHandle listener = 0;
  bool listenerClosed = false;
  AudioVector listenerFront, listenerUp;
  int listenerOrientations = 0;
  // Entries are added but not erased, and a map keeps its elements in place, so pointers handed
  // out by LastStarted, Stream and LastStream survive later allocations.
  std::map<AudioHandle, FakeVoice> voices;
  std::map<AudioHandle, FakeStream> streams;
  std::vector<AudioHandle> streamOrder;  // in the order they opened
  int callsAfterClose = 0;               // any call once the driver is closed for good
  bool closedForGood = false;
  // Voices and streams draw from the same counter, so no handle names both. The first one given
  // out is 101, clear of the listener's 7 and the provider handles that start at 10.
  AudioHandle lastHandle = 100;

  // Includes released voices, so the pool size can still be checked after the manager is
  // destroyed.
  int Allocated(bool is3d) {
    std::lock_guard lock(mutex);
    return int(std::count_if(voices.begin(), voices.end(), [&](auto& kv) { return kv.second.is3d == is3d; }));
  }
  // Handles come back in ascending order, which is also the order of allocation because the
  // counter only grows.
  std::vector<AudioHandle> Handles(bool is3d) {
    std::lock_guard lock(mutex);
    std::vector<AudioHandle> out;
    for (auto& [h, v] : voices) {
      if (v.is3d == is3d) out.push_back(h);
    }
    return out;
  }
  int PlayingCount(bool is3d) {
    std::lock_guard lock(mutex);
    return int(std::count_if(voices.begin(), voices.end(), [&](auto& kv) {
      return kv.second.is3d == is3d && kv.second.status == platform::kAudioPlaying;
    }));
  }
  // The voice that started last.
  const FakeVoice* LastStarted(bool is3d) {
    std::lock_guard lock(mutex);
    // The flag indexes the array: false is slot 0 for 2D, true is slot 1 for 3D. Handle 0 is not
    // given to a voice, so it stands for "none started".
    return lastStarted[is3d] ? &voices[lastStarted[is3d]] : nullptr;
  }
  void FinishAll() {
    std::lock_guard lock(mutex);
    for (auto& [h, v] : voices) v.status = platform::kAudioDone;
  }
  FakeStream* Stream(size_t i) {
    std::lock_guard lock(mutex);
    return i < streamOrder.size() ? &streams[streamOrder[i]] : nullptr;
  }
  FakeStream* LastStream() {
    std::lock_guard lock(mutex);
    return streamOrder.empty() ? nullptr : &streams[streamOrder.back()];
  }
  // Copies the list under the lock, so it can be read while a fade is still adding volumes; a
  // pointer from Stream is read after the lock is gone.
  std::vector<int32_t> StreamVolumes(size_t i) {
    std::lock_guard lock(mutex);
    return i < streamOrder.size() ? streams[streamOrder[i]].volumes : std::vector<int32_t>{};
  }
  AudioHandle lastStarted[2] = {0, 0};
};

class FakeAudioBackend final : public platform::AudioBackend {
 public:
  explicit FakeAudioBackend(std::shared_ptr<FakeAudioState> state) : s_(std::move(state)) {}

  bool Startup() override {
    auto l = Lock();
    ++s_->startups;
    return true;
  }
  void Shutdown() override {
    auto l = Lock();
    ++s_->shutdowns;
    // Set after Lock has made its check, so this call does not count itself in callsAfterClose,
    // but whatever follows does.
    s_->closedForGood = true;
  }
  bool OpenDriver(int32_t rate, int32_t bits, int32_t channels) override {
    auto l = Lock();
    s_->driverRate = rate;
    s_->driverBits = bits;
    s_->driverChannels = channels;
    // The requested format is recorded even when the driver is set to refuse.
    s_->driverOpen = s_->driverOpens;
    return s_->driverOpens;
  }
  void CloseDriver() override {
    auto l = Lock();
    s_->driverOpen = false;
  }

  AudioHandle AllocateSample() override { return Allocate(false); }
  void ReleaseSample(AudioHandle h) override { Release(h); }
  void InitSample(AudioHandle h) override {
    auto l = Lock();
    if (auto* v = Find(h)) ++v->inits;
  }
  bool SetSampleFile(AudioHandle h, const uint8_t* image, size_t size) override { return SetFile(h, image, size); }
  void SetSampleVolume(AudioHandle h, int32_t volume) override {
    auto l = Lock();
    if (auto* v = Find(h)) v->volume = volume;
  }
  void StartSample(AudioHandle h) override { Start(h); }
  int32_t SampleStatus(AudioHandle h) override { return Status(h); }
  void EndSample(AudioHandle h) override { End(h); }

  // The caller owns the cursor, and it moves on only when a provider is returned. The handle is 10
  // plus the position, so the second name gets 11.
  bool EnumerateProviders(uint32_t& cursor, std::string& name, AudioHandle& provider) override {
    auto l = Lock();
    if (cursor >= s_->providerNames.size()) return false;
    name = s_->providerNames[cursor];
    provider = 10 + cursor;
    ++cursor;
    ++s_->enumerated;
    return true;
  }
  int32_t OpenProvider(AudioHandle provider) override {
    auto l = Lock();
    if (s_->openProviderResult == 0) s_->openedProvider = provider;
    return s_->openProviderResult;
  }
  void CloseProvider(AudioHandle) override {
    auto l = Lock();
    s_->providerClosed = true;
  }
  int32_t SpeakerType(AudioHandle) override {
    auto l = Lock();
    return s_->speakerType;
  }
  void SetSpeakerType(AudioHandle, int32_t type) override {
    auto l = Lock();
    s_->speakerTypeSet = type;
  }
  int32_t RoomType(AudioHandle) override {
    auto l = Lock();
    return s_->roomType;
  }
  void SetRoomType(AudioHandle, int32_t type) override {
    auto l = Lock();
    s_->roomTypesSet.push_back(type);
  }
  AudioHandle OpenListener(AudioHandle) override {
    auto l = Lock();
    s_->listener = s_->listenerOpens ? 7 : 0;
    return s_->listener;
  }
  void CloseListener(AudioHandle) override {
    auto l = Lock();
    s_->listenerClosed = true;
  }
  void SetOrientation(AudioHandle object, AudioVector front, AudioVector up) override {
    auto l = Lock();
    // The zero check keeps handle 0 from matching a listener that was not opened, whose field is
    // also 0.
    if (object == s_->listener && object != 0) {
      s_->listenerFront = front;
      s_->listenerUp = up;
      ++s_->listenerOrientations;
    } else if (auto* v = Find(object)) {
      v->front = front;
      v->up = up;
    }
  }

  AudioHandle Allocate3dSample(AudioHandle) override { return Allocate(true); }
  void Release3dSample(AudioHandle h) override { Release(h); }
  bool Set3dSampleFile(AudioHandle h, const uint8_t* image, size_t size) override { return SetFile(h, image, size); }
  void Set3dSampleEffectsLevel(AudioHandle h, float level) override {
    auto l = Lock();
    if (auto* v = Find(h)) v->effectsLevel = level;
  }
  void Set3dPosition(AudioHandle h, AudioVector p) override {
    auto l = Lock();
    if (auto* v = Find(h)) v->position = p;
  }
  void Set3dSampleVolume(AudioHandle h, int32_t volume) override {
    auto l = Lock();
    if (auto* v = Find(h)) v->volume = volume;
  }
  void Set3dSampleDistances(AudioHandle h, float maximum, float minimum) override {
    auto l = Lock();
    if (auto* v = Find(h)) {
      v->maximum = maximum;
      v->minimum = minimum;
    }
  }
  void Start3dSample(AudioHandle h) override { Start(h); }
  int32_t Sample3dStatus(AudioHandle h) override { return Status(h); }
  void End3dSample(AudioHandle h) override { End(h); }

  AudioHandle OpenStream(std::string_view fileName) override {
    auto l = Lock();
    // A refused name uses up no handle and leaves no entry in streamOrder.
    if (s_->missingStreams.count(std::string(fileName))) return 0;
    AudioHandle h = ++s_->lastHandle;
    FakeStream stream;
    stream.name = std::string(fileName);
    s_->streams[h] = stream;
    s_->streamOrder.push_back(h);
    return h;
  }
  void CloseStream(AudioHandle h) override {
    auto l = Lock();
    // Later calls on this handle find nothing, so the volume history ends at the close.
    if (auto* st = FindStream(h)) st->closed = true;
  }
  void SetStreamVolume(AudioHandle h, int32_t volume) override {
    auto l = Lock();
    if (auto* st = FindStream(h)) st->volumes.push_back(volume);
  }
  int32_t StreamVolume(AudioHandle h) override {
    auto l = Lock();
    auto* st = FindStream(h);
    return st && !st->volumes.empty() ? st->volumes.back() : 0;
  }
  void SetStreamLoopCount(AudioHandle h, int32_t loops) override {
    auto l = Lock();
    if (auto* st = FindStream(h)) st->loops = loops;
  }
  int32_t StartStream(AudioHandle h) override {
    auto l = Lock();
    auto* st = FindStream(h);
    if (!st) return 0;
    ++st->starts;
    st->status = platform::kAudioPlaying;
    return 1;
  }
  int32_t StreamStatus(AudioHandle h) override {
    auto l = Lock();
    auto* st = FindStream(h);
    return st ? st->status : platform::kAudioFree;
  }
  void PauseStream(AudioHandle h, bool pause) override {
    auto l = Lock();
    if (auto* st = FindStream(h)) st->paused = pause;
  }

  // No PCM queue can be opened here. These stubs skip Lock, so they are not counted after shutdown
  // either.
  AudioHandle OpenPcmQueue(int32_t, int32_t) override { return 0; }
  void QueuePcm(AudioHandle, const int16_t*, size_t) override {}
  size_t PendingPcmFrames(AudioHandle) override { return 0; }
  void SetPcmQueueVolume(AudioHandle, int32_t) override {}
  void PausePcmQueue(AudioHandle, bool) override {}
  void ClosePcmQueue(AudioHandle) override {}

 private:
  // The caller must keep the returned lock in a local until it is done: Find and FindStream take
  // no lock of their own and rely on it.
  std::unique_lock<std::mutex> Lock() {
    std::unique_lock lock(s_->mutex);
    if (s_->closedForGood) ++s_->callsAfterClose;
    return lock;
  }
  FakeVoice* Find(AudioHandle h) {
    auto it = s_->voices.find(h);
    return it == s_->voices.end() || it->second.released ? nullptr : &it->second;
  }
  FakeStream* FindStream(AudioHandle h) {
    auto it = s_->streams.find(h);
    return it == s_->streams.end() || it->second.closed ? nullptr : &it->second;
  }
  AudioHandle Allocate(bool is3d) {
    auto l = Lock();
    int count = 0;
    // Released voices count as well, so the limit covers all voices handed out over the record's
    // life, not those held at one time.
    for (auto& [h, v] : s_->voices) count += v.is3d == is3d;
    if (count >= (is3d ? s_->sample3dLimit : s_->sampleLimit)) return 0;
    AudioHandle h = ++s_->lastHandle;
    s_->voices[h].is3d = is3d;
    return h;
  }
  void Release(AudioHandle h) {
    auto l = Lock();
    if (auto* v = Find(h)) v->released = true;
  }
  bool SetFile(AudioHandle h, const uint8_t* image, size_t size) {
    auto l = Lock();
    auto* v = Find(h);
    if (!v || s_->setFileFails) return false;
    v->file = image;
    v->fileSize = size;
    return true;
  }
  void Start(AudioHandle h) {
    auto l = Lock();
    if (auto* v = Find(h)) {
      v->status = platform::kAudioPlaying;
      ++v->starts;
      s_->lastStarted[v->is3d] = h;
    }
  }
  int32_t Status(AudioHandle h) {
    auto l = Lock();
    auto* v = Find(h);
    return v ? v->status : platform::kAudioFree;
  }
  void End(AudioHandle h) {
    auto l = Lock();
    if (auto* v = Find(h)) v->status = platform::kAudioDone;
  }

  std::shared_ptr<FakeAudioState> s_;
};

// Installs the fake for the lifetime of the scope.
class ScopedFakeAudio {
 public:
  ScopedFakeAudio() : state(std::make_shared<FakeAudioState>()) {
    auto s = state;
    // The lambda holds its own share of the record and not this object, so back ends it has made
    // do not depend on the scope. The former factory is kept for the destructor, so nested scopes
    // must end in reverse order.
    previous_ = platform::SetAudioBackendFactory([s] { return std::make_unique<FakeAudioBackend>(s); });
  }
  ~ScopedFakeAudio() { platform::SetAudioBackendFactory(std::move(previous_)); }
  std::shared_ptr<FakeAudioState> state;

 private:
  platform::AudioBackendFactory previous_;
};

// A clock whose sleeps wait until the test lets them pass, so a test can hold a
// worker thread between two of its steps. Release() lets every sleep pass.
class SteppingClock : public platform::Clock {
 public:
  // Time stands still on this clock; a worker's progress is measured in sleeps, not in ticks.
  uint32_t TickMs() override { return platform::kTickStartMs; }
  uint64_t PerfNs() override { return uint64_t(platform::kTickStartMs) * 1000000; }
  void Sleep(uint32_t) override {
    std::unique_lock lock(mutex_);
    // Counted before the wait, so WaitEntered(n) returns once the worker has reached its nth sleep
    // and finished the work before it. After Grant(29), WaitEntered(30) finds 29 sleeps passed and
    // the 30th holding.
    ++entered_;
    cv_.notify_all();
    cv_.wait(lock, [this] { return granted_ > 0 || released_; });
    if (granted_ > 0) --granted_;
  }
  void Grant(int steps) {
    std::lock_guard lock(mutex_);
    // Grants add up and may be given before the worker sleeps; each one lets a single sleep pass.
    granted_ += steps;
    cv_.notify_all();
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }
  // Waits until `count` sleeps have begun; false after a generous real-time limit.
  bool WaitEntered(int count) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return entered_ >= count; });
  }
  int Entered() {
    std::lock_guard lock(mutex_);
    return entered_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  int granted_ = 0;
  int entered_ = 0;
  bool released_ = false;
};

}  // namespace soundtest
