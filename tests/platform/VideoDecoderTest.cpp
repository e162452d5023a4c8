// The libavcodec video decoder on short clips made in the test, timed by a
// fake clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "TempDir.h"
#include "platform/audio/AudioOpenAL.h"
#include "platform/Clock.h"
#include "platform/gfx/VideoDecoder.h"

using namespace platform;
using testsupport::ClipFrameColour;

namespace {

// Clips are written to a temporary folder, mostly read back as bytes, opened with OpenVideo and
// played by a loop of Wait, DoFrame, ShouldSkip and NextFrame. Time passes only when a test
// advances the shared fake clock, so due, late and paused frames come out the same on each run.
// Pictures are checked against ClipFrameColour, which counts frames from 0 while FrameNumber
// counts from 1.
class VideoDecoderTest : public testing::Test {
 protected:
  // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one; a failed write marks the test failed, but the test goes on.
  std::vector<uint8_t> MakeClip(const testsupport::ClipSpec& spec, const std::string& name = "clip.bin") {
    std::string error;
    EXPECT_TRUE(testsupport::WriteVideoClip(dir_.Join(name), spec, &error)) << error;
    return dir_.ReadFile(name);
  }
  std::vector<uint32_t> Picture(VideoDecoder& d) {
    // The filler makes a pixel the copy left unwritten show up as a wrong colour.
    std::vector<uint32_t> pixels(size_t(d.Width()) * d.Height(), 0x12345678);
    EXPECT_TRUE(d.CopyToBuffer(reinterpret_cast<uint8_t*>(pixels.data()), int32_t(d.Width() * 4), d.Width(),
                               d.Height()));
    return pixels;
  }
  // Compares byte by byte, alpha included, so one channel's difference cannot carry into the next:
  // 0x00FF against 0x0100 differs by 255 and by 1, not by 1 in all.
  static bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
      int x = int((a >> shift) & 0xFF), y = int((b >> shift) & 0xFF);
      if (std::abs(x - y) > tolerance) return false;
    }
    return true;
  }

  testsupport::TempDir dir_;
  FakeClock clock_;
  // Takes the address of clock_, so it must stay declared after it; members are destroyed in
  // reverse order, which also ends it before the clock.
  ScopedClock scopedClock_{&clock_};
};

TEST_F(VideoDecoderTest, FramesComeOnTimeWithTheirColours) {
  testsupport::ClipSpec spec;  // 32 x 16, 5 frames at 10 per second, lossless
  std::vector<uint8_t> image = MakeClip(spec);
  std::string error;
  auto d = OpenVideo({"", image.data(), image.size()}, nullptr, &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->Width(), 32u);
  EXPECT_EQ(d->Height(), 16u);
  EXPECT_EQ(d->FrameCount(), 5u);
  EXPECT_EQ(d->FrameNumber(), 1u);

  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(d->Wait()) << "frame due";
    d->DoFrame();
    EXPECT_FALSE(d->ShouldSkip());
    std::vector<uint32_t> pixels = Picture(*d);
    EXPECT_EQ(pixels.front(), ClipFrameColour(k));
    EXPECT_EQ(pixels.back(), ClipFrameColour(k));
    d->NextFrame();
    EXPECT_TRUE(d->Wait()) << "the next frame is 100 ms away";
    // 99 ms and then 1 ms pin the due time to the millisecond: at 10 frames per second the next
    // picture may come at 100 ms, not before.
    clock_.Advance(99);
    EXPECT_TRUE(d->Wait());
    clock_.Advance(1);
  }
  // Past the last frame the clip starts over.
  EXPECT_EQ(d->FrameNumber(), 1u);
  EXPECT_FALSE(d->Wait());
  d->DoFrame();
  EXPECT_EQ(Picture(*d).front(), ClipFrameColour(0));
}

TEST_F(VideoDecoderTest, LateFramesAreSkippedButNotThePastLast) {
  testsupport::ClipSpec spec;
  spec.frames = 8;
  std::vector<uint8_t> image = MakeClip(spec);
  auto d = OpenVideo({"", image.data(), image.size()}, nullptr, nullptr);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->Wait());
  // Frames fall due at 0, 100, 200 and 300 ms, and frame 5 only at 400. From frame 1 that makes
  // three skips, ending on frame 4, whose colour index is 3.
  clock_.Advance(350);  // frames 2, 3 and 4 are due as well
  d->DoFrame();
  int skipped = 0;
  while (d->ShouldSkip()) {
    d->NextFrame();
    d->DoFrame();
    ++skipped;
  }
  EXPECT_EQ(skipped, 3);
  EXPECT_EQ(d->FrameNumber(), 4u);
  EXPECT_EQ(Picture(*d).front(), ClipFrameColour(3));

  clock_.Advance(10000);
  d->NextFrame();
  d->DoFrame();
  while (d->ShouldSkip()) {
    d->NextFrame();
    d->DoFrame();
  }
  EXPECT_EQ(d->FrameNumber(), 8u) << "the last frame is never skipped";
  EXPECT_EQ(Picture(*d).front(), ClipFrameColour(7));
  // Number 0 stands before the first frame, so the NextFrame that follows lands on frame 1.
  d->SetFrameNumber(0);
  d->NextFrame();
  EXPECT_EQ(d->FrameNumber(), 1u);
  d->DoFrame();
  EXPECT_EQ(Picture(*d).front(), ClipFrameColour(0));
}

TEST_F(VideoDecoderTest, PauseHoldsTheClock) {
  std::vector<uint8_t> image = MakeClip({});
  auto d = OpenVideo({"", image.data(), image.size()}, nullptr, nullptr);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->Wait());
  d->DoFrame();
  d->NextFrame();
  d->Pause(true);
  EXPECT_TRUE(d->IsPaused());
  // No time passed between NextFrame and the pause, so the whole 100 ms is still to wait after it,
  // however long the pause was.
  clock_.Advance(5000);
  EXPECT_TRUE(d->Wait());
  d->Pause(false);
  EXPECT_TRUE(d->Wait()) << "the paused time does not count";
  clock_.Advance(100);
  EXPECT_FALSE(d->Wait());
}

TEST_F(VideoDecoderTest, FilesOnDiskAndLossyClips) {
  testsupport::ClipSpec spec;
  spec.lossless = false;  // MPEG-4 in AVI
  spec.width = 48;
  spec.height = 32;
  dir_.MakeDir("Video");
  MakeClip(spec, "Video/Movie.AVI");
  testsupport::ScopedCurrentDir cwd(dir_.Path());
  std::string error;
  // The file was written as Video/Movie.AVI: the name is found from the current folder with
  // backslashes and with its case ignored.
  auto d = OpenVideo({"video\\movie.avi"}, nullptr, &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->FrameCount(), 5u);
  for (int k = 0; k < 5; ++k) {
    while (d->Wait()) clock_.Advance(10);
    d->DoFrame();
    std::vector<uint32_t> pixels = Picture(*d);
    // Lossy coding shifts colours a little, hence up to 12 per channel. Index 1536 / 2 = 768 is
    // the first pixel of row 16, halfway down.
    EXPECT_TRUE(Near(pixels[pixels.size() / 2], ClipFrameColour(k), 12)) << k << std::hex << " " << pixels[0];
    EXPECT_EQ(pixels[0] >> 24, 0xFFu) << "opaque";
    d->NextFrame();
  }
  EXPECT_FALSE(OpenVideo({"video\\missing.avi"}, nullptr, &error));
  EXPECT_NE(error.find("video\\missing.avi"), std::string::npos);
  EXPECT_FALSE(OpenVideo({"..\\video\\movie.avi"}, nullptr, &error));
  EXPECT_FALSE(OpenVideo({"video"}, nullptr, &error));
}

TEST_F(VideoDecoderTest, CopyNeverWritesPastTheDestination) {
  std::vector<uint8_t> image = MakeClip({});
  auto d = OpenVideo({"", image.data(), image.size()}, nullptr, nullptr);
  ASSERT_TRUE(d);
  d->Wait();
  d->DoFrame();
  // A destination of 10 x 4 with a pitch of 12 pixels: the rest stays.
  std::vector<uint32_t> small(12 * 5, 0xDEADBEEF);
  EXPECT_TRUE(d->CopyToBuffer(reinterpret_cast<uint8_t*>(small.data()), 12 * 4, 10, 4));
  // Columns 10 and 11 are the pitch's padding and row 4 lies below the copied height; both must
  // keep the filler.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 12; ++x) {
      uint32_t expected = (y < 4 && x < 10) ? ClipFrameColour(0) : 0xDEADBEEF;
      EXPECT_EQ(small[y * 12 + x], expected) << x << "," << y;
    }
  }
  EXPECT_FALSE(d->CopyToBuffer(nullptr, 128, 32, 16));
}

TEST_F(VideoDecoderTest, TheSoundTrackGoesToAPcmQueue) {
  testsupport::ClipSpec spec;
  spec.withAudio = true;
  std::vector<uint8_t> image = MakeClip(spec);
  OpenALLoopback loop = CreateOpenALLoopbackBackend();
  ASSERT_TRUE(loop.backend->OpenDriver(8000, 16, 2));
  // Moving the back end out leaves no reference in loop, which the ownership check at the end
  // relies on.
  std::shared_ptr<AudioBackend> backend = std::move(loop.backend);
  auto d = OpenVideo({"", image.data(), image.size()}, backend, nullptr);
  ASSERT_TRUE(d);
  d->SetVolume(0, 32768);
  for (int k = 0; k < 5; ++k) {
    while (d->Wait()) clock_.Advance(10);
    d->DoFrame();
    d->NextFrame();
  }
  std::vector<int16_t> out = loop.render(2000);
  double energy = 0;
  for (int16_t s : out) energy += double(s) * s;
  // A mean square above 1e5 is an average level of about 316 out of 32767, well clear of silence.
  EXPECT_GT(energy / out.size(), 1e5) << "the tone is heard";
  // The decoder keeps the back end alive; a closed driver leaves it harmless.
  backend->CloseDriver();
  std::weak_ptr<AudioBackend> watch = backend;
  // From here the decoder holds the only reference, so the back end must live until d is reset and
  // no longer.
  backend.reset();
  EXPECT_FALSE(watch.expired());
  d->SetVolume(0, 0);
  d->NextFrame();
  d->DoFrame();
  d.reset();
  EXPECT_TRUE(watch.expired());
}

TEST_F(VideoDecoderTest, BrokenClipsFailOrEndCleanly) {
  std::string error;
  std::vector<uint8_t> junk(5000);
  // A fixed pattern rather than random bytes, so a failure can be repeated.
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = uint8_t(i * 37 + 11);
  EXPECT_FALSE(OpenVideo({"", junk.data(), junk.size()}, nullptr, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(OpenVideo({"", junk.data(), 0}, nullptr, &error));

  // Cut clips: Matroska (frames counted) and AVI (frame count from the header,
  // more than the cut file holds).
  int opened = 0;
  for (bool lossless : {true, false}) {
    testsupport::ClipSpec spec;
    spec.frames = 12;
    spec.lossless = lossless;
    std::vector<uint8_t> image = MakeClip(spec);
    for (size_t cut : {image.size() / 4, image.size() / 2, image.size() - 7}) {
      std::vector<uint8_t> part(image.begin(), image.begin() + cut);
      auto d = OpenVideo({"", part.data(), part.size()}, nullptr, &error);
      // A cut clip may be refused; of the six tried, at least three must open, or the playback
      // checks would prove little.
      if (!d) continue;
      ++opened;
      // Play to the end: the clip ends at its last decodable frame.
      for (int steps = 0; steps < 40; ++steps) {
        while (d->Wait()) clock_.Advance(10);
        d->DoFrame();
        // Stops before NextFrame, which would start the clip over. The 40 steps bound the loop
        // well above the 12 frames, should the count never be reached.
        if (d->FrameNumber() == d->FrameCount()) break;
        d->NextFrame();
      }
      EXPECT_EQ(d->FrameNumber(), d->FrameCount()) << cut;
      EXPECT_LE(d->FrameCount(), 12u);
    }
  }
  EXPECT_GE(opened, 3);
}

}  // namespace
