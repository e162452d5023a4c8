/*
 * Drives CVideoClip and CVideoClipCache with a scripted decoder, loose files in a temporary folder
 * and fake textures, then checks what was decoded, copied, heard and reported. Opening a clip goes
 * through the replaced decoder factory, which logs the request and then fails it or returns a
 * FakeDecoder. Advance, called by a test or through the cache's Update, moves that decoder on, and
 * its frame number ends up in the pixels of a FakeTexture. Factory, decoders and tests share one
 * FakeClipLog. The last test uses no fake decoder: it plays a generated clip against a fake clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MediaFixtures.h"
#include "TempDir.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/gfx/VideoDecoder.h"
#include "shell/ClientInfo.h"
#include "shell/SoundMgr.h"
#include "shell/VideoClip.h"
#include "SoundFakeBackend.h"
#include "fakes/shell/VideoClipFakes.h"

namespace {

// ---------------------------------------------------------------------------
// A scripted decoder: frames are numbered as the library numbers them, every
// call is recorded.

struct FakeClipLog {
  // Guards the open records and the alive count, which a loader thread can change. The playback
  // calls write their fields without it, so only one thread at a time may play clips that share a
  // log.
  std::mutex mutex;
  int opens = 0;
  std::vector<std::string> fileNames;  // disk opens
  std::vector<std::string> images;     // memory opens, as text
  std::set<std::string> failing;       // images or names that do not open
  // The frame sequences expected in the tests are worked out for this length of 4.
  uint32_t frames = 4;
  bool waiting = false;   // Wait answers this
  int skipBudget = 0;     // ShouldSkip answers true this often
  std::vector<uint32_t> decoded;  // frame numbers handed to DoFrame
  int nextFrames = 0;
  std::vector<uint32_t> setFrames;
  std::vector<int32_t> volumes;
  // Decoders that exist now: the constructor adds one and the destructor takes one away, so 0
  // after a close or a Clear shows that none was leaked.
  int alive = 0;
};

// Plays no media. It keeps two numbers: number_ is the frame that comes next, shown_ the one
// decoded last. They differ once NextFrame has run, and CopyToBuffer paints shown_, so a pixel
// tells which frame was really decoded.
class FakeDecoder final : public platform::VideoDecoder {
 public:
  explicit FakeDecoder(std::shared_ptr<FakeClipLog> log) : log_(std::move(log)) {
    std::lock_guard lock(log_->mutex);
    ++log_->alive;
  }
  ~FakeDecoder() override {
    std::lock_guard lock(log_->mutex);
    --log_->alive;
  }
  uint32_t Width() const override { return 4; }
  uint32_t Height() const override { return 2; }
  uint32_t FrameCount() const override { return log_->frames; }
  uint32_t FrameNumber() const override { return number_; }
  void SetFrameNumber(uint32_t n) override {
    log_->setFrames.push_back(n);
    number_ = n;
  }
  bool Wait() override { return log_->waiting; }
  void DoFrame() override {
    log_->decoded.push_back(number_);
    shown_ = number_;
  }
  bool ShouldSkip() override {
    // Uses up one unit of the budget per true answer, so a loop that decodes until it need not
    // skip comes to an end.
    if (log_->skipBudget <= 0) return false;
    --log_->skipBudget;
    return true;
  }
  void NextFrame() override {
    ++log_->nextFrames;
    // Frames count from 1 and wrap after the last: 1, 2, 3, 4, 1. Position 0 also leads to 1, so a
    // clip rewound with SetFrameNumber(0) decodes frame 1 after the next step.
    number_ = (number_ == 0 || number_ >= log_->frames) ? 1 : number_ + 1;
  }
  // Fills at most the 4 x 2 pixels of the clip and leaves the rest of a larger target as it was.
  // The pitch is in bytes, hence the row address is computed before the cast. Frame 3 gives
  // 0xFF000003 in each pixel written.
  bool CopyToBuffer(uint8_t* pixels, int32_t pitch, uint32_t width, uint32_t height) override {
    for (uint32_t y = 0; y < std::min(height, 2u); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(pixels + y * pitch);
      for (uint32_t x = 0; x < std::min(width, 4u); ++x) row[x] = 0xFF000000u | shown_;
    }
    return true;
  }
  void SetVolume(int32_t track, int32_t volume) override {
    // Only track 0 is logged, so volumes set on other tracks cannot disturb the expected values.
    if (track == 0) log_->volumes.push_back(volume);
  }
  void Pause(bool pause) override { paused_ = pause; }
  bool IsPaused() const override { return paused_; }

 private:
  std::shared_ptr<FakeClipLog> log_;
  uint32_t number_ = 1;
  uint32_t shown_ = 0;
  bool paused_ = false;
};

// Installs the fake factory for its lifetime and puts the previous one back at the end. Instances
// may nest, as in the loop mode test, provided they end in reverse order. The factory and each
// decoder hold the log by shared_ptr, so a decoder that outlives this object still has a valid
// log.
class ScopedFakeDecoder {
 public:
  ScopedFakeDecoder() : log(std::make_shared<FakeClipLog>()) {
    auto l = log;
    previous_ = platform::SetVideoDecoderFactory(
        [l](const platform::VideoSource& source, std::shared_ptr<platform::AudioBackend>,
            std::string* error) -> std::unique_ptr<platform::VideoDecoder> {
          {
            std::lock_guard lock(l->mutex);
            ++l->opens;
            // For a clip in memory the key is its whole contents, for a clip on disk its file
            // name. The same key is looked up in failing, so a test makes a memory clip fail by
            // listing its text, such as "BAD".
            std::string key = source.FromMemory()
                                  ? std::string(reinterpret_cast<const char*>(source.data), source.size)
                                  : std::string(source.fileName);
            (source.FromMemory() ? l->images : l->fileNames).push_back(key);
            if (l->failing.count(key)) {
              if (error) *error = "not a clip: " + key;
              return nullptr;
            }
          }
          // Must stay outside the block above: the FakeDecoder constructor locks the same mutex,
          // which is not recursive, so creating it under the lock would deadlock.
          return std::make_unique<FakeDecoder>(l);
        });
  }
  ~ScopedFakeDecoder() { platform::SetVideoDecoderFactory(std::move(previous_)); }
  std::shared_ptr<FakeClipLog> log;

 private:
  platform::VideoDecoderFactory previous_;
};

// A texture of 32-bit pixels with a recorded lock history.
class FakeTexture final : public VideoFrameTexture {
 public:
  FakeTexture(uint32_t w, uint32_t h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
  bool Lock(VideoLockRecord& record) override {
    // Counts refused attempts too, so with failLock set locks grows while unlocks should not.
    ++locks;
    if (failLock) return false;
    record.ok = true;
    record.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    // Bytes per row: 4 for each 32-bit pixel, with no padding.
    record.pitch = int32_t(width * 4);
    record.width = width;
    record.height = height;
    return true;
  }
  void Unlock() override { ++unlocks; }
  void UpdateMips(int32_t l, int32_t t, int32_t r, int32_t b) override { mips.push_back({l, t, r, b}); }

  uint32_t width, height;
  std::vector<uint32_t> pixels;
  bool failLock = false;
  int locks = 0, unlocks = 0;
  std::vector<std::vector<int32_t>> mips;
};

// Stands in for the game around the clips. Textures are owned by the map and handed out as raw
// pointers, so an entry must stay in place while a cache may still copy into it. The mutex covers
// texture lookups and the player position.
class FakeServices final : public FakeVideoClipServices {
 public:
  // Loose files under "data\\" of the current folder.
  std::optional<std::string> ReadGameFile(const std::string& name) override {
    // The path is relative, so it reaches the test's files only while the current folder is the
    // temporary one. An absent file gives nullopt, while an empty file gives an empty string;
    // OpenFailures covers both.
    auto bytes = platform::ReadWholeFile("data\\" + name, platform::NameSource::Outside);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }
  VideoFrameTexture* GetTexture(const std::string& name) override {
    std::lock_guard lock(mutex);
    asked.push_back(name);
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second.get();
  }
  bool GetPlayerPosition(float& x, float& y, float& z) override {
    std::lock_guard lock(mutex);
    if (!hasPlayer) return false;
    x = player[0];
    y = player[1];
    z = player[2];
    return true;
  }
  CSoundMgr* Sound() override { return sound; }
  CSoundMgr* sound = nullptr;
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<FakeTexture>> textures;
  std::vector<std::string> asked;
  bool hasPlayer = false;
  float player[3] = {0, 0, 0};
};

// Clip files are loose files under "data\video\" in a temporary game folder.
class VideoClipTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_.MakeDir("data");
    dir_.MakeDir("data/video");
  }
  void AddClipFile(const std::string& name, const std::string& contents) {
    dir_.WriteFile("data/video/" + name, contents);
  }

  testsupport::TempDir dir_;
  // Built from dir_.Path(), so it has to be declared after dir_. Members are destroyed in reverse
  // order, which also ends the folder change before the folder object goes.
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  ScopedFakeDecoder fake_;
  FakeServices services_;
  platform::RecordingMessageBoxSink boxes_;
};

// With loop mode 0 the fourth Advance still decodes frame 4, but it returns false and closes the
// clip instead of offering the frame. Hence four decoded frames, three fresh ones, and a texture
// left at frame 3. The two further calls find the clip ended and decode nothing.
TEST_F(VideoClipTest, PlayOnceShowsAllButTheLastFrameThenCloses) {
  AddClipFile("once.bik", "ONCE");
  CVideoClip clip(&services_);
  EXPECT_EQ(clip.GetState(), CVideoClip::kClosed);
  ASSERT_TRUE(clip.Open("video\\once.bik", 0, true));
  EXPECT_EQ(fake_.log->images, std::vector<std::string>{"ONCE"}) << "the archive image, read whole";
  EXPECT_EQ(clip.GetState(), CVideoClip::kPlaying);
  FakeTexture texture(4, 2);
  std::vector<bool> results;
  for (int i = 0; i < 6; ++i) {
    bool fresh = clip.Advance();
    results.push_back(fresh);
    if (fresh) {
      EXPECT_TRUE(clip.CopyToTexture(&texture));
    }
  }
  EXPECT_EQ(results, (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_EQ(fake_.log->decoded, (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(texture.pixels[0], 0xFF000003u) << "the last frame shown is the third";
  EXPECT_EQ(clip.GetState(), CVideoClip::kEnded);
  EXPECT_FALSE(clip.IsOpen());
  // Reaching the end releases the decoder at once, not only when the clip object is destroyed.
  EXPECT_EQ(fake_.log->alive, 0);
  EXPECT_FALSE(clip.CopyToTexture(&texture));
}

TEST_F(VideoClipTest, LoopModesAtTheLastFrame) {
  AddClipFile("loop.bik", "LOOP");
  for (int32_t mode : {1, 2}) {
    // A fresh log for each mode. It shadows the fixture's factory until the end of the iteration,
    // and clip is declared after it, so the clip is gone before the factory is switched back.
    ScopedFakeDecoder fake;
    CVideoClip clip(&services_);
    ASSERT_TRUE(clip.Open("video\\loop.bik", mode, true));
    // Nine steps pass the end of a 4-frame clip twice, after frames 4 and 8, and stop on the first
    // frame of the third round. Mode 1 therefore rewinds exactly twice, and the last frame is
    // shown in both modes, unlike in mode 0.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(clip.Advance()) << mode << " " << i;
    EXPECT_EQ(fake.log->decoded, (std::vector<uint32_t>{1, 2, 3, 4, 1, 2, 3, 4, 1}));
    if (mode == 1) {
      EXPECT_EQ(fake.log->setFrames, (std::vector<uint32_t>{0, 0})) << "starts over at each end";
    } else {
      EXPECT_TRUE(fake.log->setFrames.empty()) << "the library goes on by itself";
    }
    EXPECT_EQ(clip.GetState(), CVideoClip::kPlaying);
  }
}

TEST_F(VideoClipTest, WaitingAndSkipping) {
  AddClipFile("a.bik", "A");
  CVideoClip clip(&services_);
  ASSERT_TRUE(clip.Open("video\\a.bik", 1, true));
  fake_.log->waiting = true;
  // While the decoder asks to wait, Advance reports no new frame and must not decode.
  EXPECT_FALSE(clip.Advance());
  EXPECT_TRUE(fake_.log->decoded.empty());
  fake_.log->waiting = false;
  fake_.log->skipBudget = 2;  // running late by two frames
  // One Advance catches up by itself: it decodes 1 and 2, is told to skip each, then decodes 3 and
  // keeps it. The decoder already stands on 4 afterwards. Skipped frames are still decoded, not
  // jumped over.
  EXPECT_TRUE(clip.Advance());
  EXPECT_EQ(fake_.log->decoded, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(clip.GetFrameNumber(), 4u);
}

TEST_F(VideoClipTest, CopyNeedsATextureAndALock) {
  AddClipFile("a.bik", "A");
  CVideoClip clip(&services_);
  ASSERT_TRUE(clip.Open("video\\a.bik", 1, true));
  ASSERT_TRUE(clip.Advance());
  EXPECT_FALSE(clip.CopyToTexture(nullptr));
  FakeTexture texture(8, 4);
  texture.failLock = true;
  EXPECT_FALSE(clip.CopyToTexture(&texture));
  // A refused lock must not be paired with an Unlock, and there is nothing to rebuild mips from.
  EXPECT_EQ(texture.unlocks, 0);
  EXPECT_TRUE(texture.mips.empty());
  texture.failLock = false;
  EXPECT_TRUE(clip.CopyToTexture(&texture));
  EXPECT_EQ(texture.unlocks, 1);
  // The mip update covers the whole 8 x 4 texture, although the clip fills only its upper left 4 x
  // 2 pixels.
  EXPECT_EQ(texture.mips, (std::vector<std::vector<int32_t>>{{0, 0, 8, 4}}));
  EXPECT_EQ(texture.pixels[0], 0xFF000001u);
  EXPECT_EQ(texture.pixels[4], 0u) << "the clip is 4 wide";
}

TEST_F(VideoClipTest, OpenFailures) {
  // Not in the archive or the game folder: a failed open without a box.
  CVideoClip clip(&services_);
  EXPECT_FALSE(clip.Open("video\\missing.bik", 0, true));
  // The decoder factory is never reached when there are no bytes to give it.
  EXPECT_EQ(fake_.log->opens, 0);
  EXPECT_EQ(boxes_.Count(), 0u);
  // Empty image: the same.
  AddClipFile("empty.bik", "");
  EXPECT_FALSE(clip.Open("video\\empty.bik", 0, true));
  EXPECT_EQ(fake_.log->opens, 0);
  // Not a clip: the library's text in an error box.
  AddClipFile("bad.bik", "BAD");
  // Two kinds of key: the contents for the open from memory, the path for the open from disk.
  fake_.log->failing = {"BAD", "movies\\bad.bik"};
  EXPECT_FALSE(clip.Open("video\\bad.bik", 0, true));
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "not a clip: BAD");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Error");
  // From disk, as the movie window opens its clip.
  EXPECT_FALSE(clip.Open("movies\\bad.bik", 0, false));
  EXPECT_EQ(boxes_.Count(), 2u);
  // No such file was created. With false as the last argument the name goes to the decoder as it
  // is, and the fake accepts any name not listed as failing. The same clip object can be opened
  // again after failures.
  EXPECT_TRUE(clip.Open("movies\\good.bik", 0, false));
  EXPECT_EQ(fake_.log->fileNames.back(), "movies\\good.bik");
  EXPECT_EQ(clip.GetWidth(), 4u);
}

TEST_F(VideoClipTest, CacheKeepsOneEntryPerName) {
  AddClipFile("water.bik", "W");
  CVideoClipCache cache(services_);
  CVideoClipEntry* first = cache.GetClip("water.bik", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "water.bik");
  EXPECT_FLOAT_EQ(first->GetHearingRange(), 150.0f);
  // A second request returns the same entry without another open, so the loop mode of the first
  // request stays in force.
  EXPECT_EQ(cache.GetClip("water.bik", 0), first);
  EXPECT_EQ(first->GetClip()->GetLoopMode(), 1) << "a later loop mode is ignored";
  EXPECT_EQ(fake_.log->opens, 1);
  CVideoClipEntry* upper = cache.GetClip("WATER.bik", 1);
  EXPECT_NE(upper, first) << "names compare byte for byte (the file itself is found either way)";
  EXPECT_NE(upper, nullptr);
  EXPECT_EQ(cache.GetClip("", 1), nullptr);
  EXPECT_EQ(cache.GetCount(), 2u);

  AddClipFile("bad.bik", "BAD");
  fake_.log->failing = {"BAD"};
  EXPECT_EQ(cache.GetClip("bad.bik", 1), nullptr);
  EXPECT_EQ(cache.GetClip("bad.bik", 1), nullptr);
  // The four images are W for each of the two spellings and BAD twice. Failures are not remembered
  // as entries, which is why the count below stays at 2.
  EXPECT_EQ(fake_.log->images.size(), 4u) << "a failed clip is tried again";
  EXPECT_EQ(cache.GetCount(), 2u);

  cache.Clear();
  EXPECT_EQ(cache.GetCount(), 0u);
  EXPECT_EQ(fake_.log->alive, 0);
}

TEST_F(VideoClipTest, UpdateCopiesFramesIntoTheTextureOfTheName) {
  AddClipFile("a.bik", "A");
  AddClipFile("b.bik", "B");
  services_.textures["a.bik"] = std::make_unique<FakeTexture>(4, 2);
  CVideoClipCache cache(services_);
  ASSERT_NE(cache.GetClip("a.bik", 0), nullptr);
  ASSERT_NE(cache.GetClip("b.bik", 1), nullptr);  // no texture of that name
  // Five updates run the 4-frame clip a past its end, while b, which has no texture, must not stop
  // the others from being served.
  for (int i = 0; i < 5; ++i) cache.Update();
  FakeTexture& a = *services_.textures["a.bik"];
  EXPECT_EQ(a.locks, 3) << "frames 1 to 3; the fourth ends the clip";
  EXPECT_EQ(a.pixels[0], 0xFF000003u);
  EXPECT_EQ(cache.GetCount(), 2u) << "an ended clip stays";
  EXPECT_EQ(cache.GetClip("a.bik", 0)->GetClip()->GetState(), CVideoClip::kEnded);
}

// The volume falls in a straight line from the effect volume at a sound position to 0 at the
// hearing range of 150, is cut to a whole number and shifted left by 8. At distance 75 that is 127
// / 150 * 75 = 63.5, so 63 << 8 = 16128.
TEST_F(VideoClipTest, VolumeFromTheNearestPosition) {
  soundtest::ScopedFakeAudio audio;
  SetupValues setup;
  setup.soundMode = 1;
  std::unique_ptr<CSoundMgr> sound = CSoundMgr::Make({}, &setup);
  ASSERT_NE(sound, nullptr);
  services_.sound = sound.get();
  sound->SetEffectVolume(127);
  AddClipFile("a.bik", "A");
  CVideoClipCache cache(services_);
  CVideoClipEntry* entry = cache.GetClip("a.bik", 1);
  ASSERT_NE(entry, nullptr);
  auto& volumes = fake_.log->volumes;

  cache.Update();
  EXPECT_TRUE(volumes.empty()) << "no positions: the volume is not touched";
  entry->AddSoundPosition(100, 0, 0);
  entry->AddSoundPosition(0, 0, 40);
  cache.Update();
  EXPECT_TRUE(volumes.empty()) << "no player: the volume is not touched";

  services_.hasPlayer = true;
  struct Case {
    float x, y, z;
    int32_t expected;
  };
  // In the fourth case the other position is about 112 away, still within range, but only the
  // nearest counts: 127 / 150 * 120 = 101.6, so 101 << 8. The last case is out of range of both
  // and has to set 0, not leave the old volume.
  const Case cases[] = {
      {0, 0, 40, 127 << 8},                   // on a position
      {0, 0, 190, 0},                         // exactly the hearing range from the nearest
      {0, 0, 115, int32_t(127.0f / 150.0f * 75.0f) << 8},  // 75 from the second position
      {100, 30, 0, int32_t(127.0f / 150.0f * 120.0f) << 8},  // 30 from the first only
      {1000, 0, 1000, 0},
  };
  for (const Case& c : cases) {
    services_.player[0] = c.x;
    services_.player[1] = c.y;
    services_.player[2] = c.z;
    cache.Update();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back(), c.expected) << c.x << "," << c.y << "," << c.z;
  }
  EXPECT_EQ(32512, 127 << 8);
  // A changed effect volume takes effect at the next Update, with no need to reopen the clip.
  sound->SetEffectVolume(100);
  services_.player[0] = 0;
  services_.player[1] = 0;
  services_.player[2] = 40;
  cache.Update();
  EXPECT_EQ(volumes.back(), 100 << 8);
  // The sound manager is local and dies before services_, which is a fixture member. The clips go
  // first, then the raw pointer is cleared so that it never dangles.
  cache.Clear();
  services_.sound = nullptr;
}

TEST_F(VideoClipTest, ClipsAskedForByTheLoaderThread) {
  AddClipFile("a.bik", "A");
  AddClipFile("bad.bik", "BAD");
  fake_.log->failing = {"BAD"};
  CVideoClipCache cache(services_);
  CVideoClipEntry* fromLoader = nullptr;
  // Starts as a non-null dummy, so the later check for null proves that GetClip really returned
  // it. The dummy is never dereferenced.
  CVideoClipEntry* badFromLoader = reinterpret_cast<CVideoClipEntry*>(1);
  std::thread loader([&] {
    fromLoader = cache.GetClip("a.bik", 1);
    if (fromLoader) fromLoader->AddSoundPosition(1, 2, 3);
    badFromLoader = cache.GetClip("bad.bik", 1);
  });
  // The results are plain variables written by the other thread; only the join makes it valid to
  // read them here.
  loader.join();
  ASSERT_NE(fromLoader, nullptr);
  EXPECT_EQ(badFromLoader, nullptr);
  EXPECT_EQ(boxes_.Count(), 0u) << "no box on the loader thread";
  EXPECT_TRUE(fake_.log->decoded.empty()) << "the loader thread only opens";
  cache.Update();  // the main thread shows the box and plays the clip
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "not a clip: BAD");
  EXPECT_EQ(fake_.log->decoded.size(), 1u);
  EXPECT_EQ(cache.GetClip("a.bik", 0), fromLoader);
}

// Runs lookups that add entries against updates that walk them. Each clip is asked for twice and
// given the same position twice, and both positions are kept, so two per entry shows that no call
// was lost and no entry was made twice.
TEST_F(VideoClipTest, LoaderThreadAndMainThreadTogether) {
  const int kClips = 24;
  for (int i = 0; i < kClips; ++i) AddClipFile("c" + std::to_string(i) + ".bik", "C" + std::to_string(i));
  services_.hasPlayer = true;
  CVideoClipCache cache(services_);
  std::atomic<bool> done{false};
  std::thread loader([&] {
    for (int i = 0; i < kClips; ++i) {
      for (int repeat = 0; repeat < 2; ++repeat) {
        CVideoClipEntry* entry = cache.GetClip("c" + std::to_string(i) + ".bik", 1);
        if (entry) entry->AddSoundPosition(float(i), 0, 0);
      }
    }
    done = true;
  });
  while (!done) cache.Update();
  loader.join();
  // The loader may finish before the loop above has run even once, or add its last clips after the
  // final pass, so one more update covers them.
  cache.Update();
  EXPECT_EQ(cache.GetCount(), size_t(kClips));
  for (int i = 0; i < kClips; ++i) {
    CVideoClipEntry* entry = cache.GetClip("c" + std::to_string(i) + ".bik", 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetSoundPositions().size(), 2u);
  }
}

// The real decoder on a clip made by libavcodec, stored in the game folder.
TEST(VideoClipRealTest, ARealClipFeedsItsTexture) {
  testsupport::TempDir dir;
  dir.MakeDir("data");
  dir.MakeDir("data/video");
  testsupport::ClipSpec spec;  // 32 x 16, 5 frames at 10 per second
  std::string error;
  ASSERT_TRUE(testsupport::WriteVideoClip(dir.Join("data/video/flag.bik"), spec, &error)) << error;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  platform::FakeClock clock;
  // Put in place before the clip is opened, so that playback is timed by steps of this clock and
  // not by real time.
  platform::ScopedClock scopedClock(&clock);
  FakeServices services;
  services.textures["flag.bik"] = std::make_unique<FakeTexture>(32, 16);

  CVideoClipCache cache(services);
  CVideoClipEntry* entry = cache.GetClip("flag.bik", 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetClip()->GetWidth(), 32u);
  EXPECT_EQ(entry->GetClip()->GetFrameCount(), 5u);
  FakeTexture& texture = *services.textures["flag.bik"];
  std::vector<uint32_t> seen;
  for (int step = 0; step < 12; ++step) {
    cache.Update();
    // A higher lock count means that a frame was copied in this step. The sample is row 8, column
    // 16, the middle of the 32 x 16 picture. A step without a new frame adds nothing, which leaves
    // seen too short for the final comparison.
    if (texture.locks > int(seen.size())) seen.push_back(texture.pixels[32 * 8 + 16]);
    clock.Advance(100);
  }
  std::vector<uint32_t> expected;
  // Twelve steps over five frames give 0 to 4 twice, then 0 and 1.
  for (int i = 0; i < 12; ++i) expected.push_back(testsupport::ClipFrameColour(i % 5));
  EXPECT_EQ(seen, expected) << "one frame per 100 ms, looping";
}

}  // namespace
