// The movie window: the clip's texture and letterboxed picture, the skip
// button, Escape's question, the music muted while it plays and given back
// when it goes, and closing itself at the clip's end.
#include <memory>

#include "UiFixture.h"
#include "platform/MessageBox.h"
#include "platform/gfx/VideoDecoder.h"
#include "ui/media/UIVideoWnd.h"
#include "fakes/ui/media/UIVideoWndFakes.h"

namespace uitest {
namespace {

// A clip of a given shape and frame count that is always due.
class FakeClip final : public platform::VideoDecoder {
 public:
  FakeClip(uint32_t width, uint32_t height, uint32_t frames) : width_(width), height_(height), frames_(frames) {}
  uint32_t Width() const override { return width_; }
  uint32_t Height() const override { return height_; }
  uint32_t FrameCount() const override { return frames_; }
  uint32_t FrameNumber() const override { return number_; }
  void SetFrameNumber(uint32_t n) override { number_ = n; }
  // True means the next frame is not due yet, so an unpaused clip is ready at every poll and real
  // time plays no part in the tests.
  bool Wait() override { return paused_; }
  void DoFrame() override {}
  bool ShouldSkip() override { return false; }
  // Frames count from 1 and wrap after the last: with three frames the numbers run 1, 2, 3, 1.
  void NextFrame() override { number_ = number_ >= frames_ ? 1 : number_ + 1; }
  bool CopyToBuffer(uint8_t*, int32_t, uint32_t, uint32_t) override { return true; }
  void SetVolume(int32_t, int32_t volume) override { lastVolume = volume; }
  void Pause(bool pause) override { paused_ = pause; }
  bool IsPaused() const override { return paused_; }
  // Static because the window holds the clip and the tests have no FakeClip of their own to ask.
  // The value carries over from one test to the next within a run.
  static inline int32_t lastVolume = -1;

 private:
  uint32_t width_, height_, frames_;
  uint32_t number_ = 1;
  bool paused_ = false;
};

class FakeMovieTexture : public ui::MovieTexture {
 public:
  // The width is widened to size_t before the multiplication, and the vector starts with every
  // pixel zero.
  FakeMovieTexture(int width, int height) : width(width), height(height), pixels(size_t(width) * height) {}
  bool Lock(VideoLockRecord& record) override {
    // A row is width * 4 bytes because each pixel is one uint32_t, so a clip 4 wide has 16-byte
    // rows.
    record = {true, reinterpret_cast<uint8_t*>(pixels.data()), width * 4, uint32_t(width), uint32_t(height)};
    ++copies;
    return true;
  }
  void Unlock() override {}
  void UpdateMips(int32_t, int32_t, int32_t, int32_t) override {}
  CTexture* Texture() override { return nullptr; }
  int width, height, copies = 0;
  std::vector<uint32_t> pixels;
};

class FakeMovies : public ui::FakeMovieServices {
 public:
  std::unique_ptr<ui::MovieTexture> MakeTexture(int width, int height) override {
    ++made;
    return std::make_unique<FakeMovieTexture>(width, height);
  }
  int32_t MusicVolume() override { return music; }
  void SetMusicVolume(int32_t volume) override { music = volume; }
  int made = 0;
  int32_t music = 100;
};

class VideoWndTest : public UiTest {
 protected:
  VideoWndTest() {
    // The lambda reads clipWidth, clipHeight and frames when a clip is opened, so a test must set
    // them before it calls Play.
    previous_ = platform::SetVideoDecoderFactory(
        [this](const platform::VideoSource& source, std::shared_ptr<platform::AudioBackend>, std::string* error)
            -> std::unique_ptr<platform::VideoDecoder> {
          if (source.fileName == "missing.bik") {
            *error = "no such clip";
            // Failure is a null decoder together with a filled error text.
            return nullptr;
          }
          return std::make_unique<FakeClip>(clipWidth, clipHeight, frames);
        });
    RegisterVideoWindow(m.Registry(), &movies);
    uiharness::RegisterHarnessWindows(m);  // the message boxes
  }
  // The installed factory captures this fixture, so it has to be replaced before the fixture goes.
  ~VideoWndTest() override { platform::SetVideoDecoderFactory(previous_); }
  // Yields null if no window of this type could be made, but still returns the window when the
  // clip fails to open. The name travels as a bare pointer in the message parameter; the tests
  // pass string literals, which outlive the window.
  UIVideoWnd* Play(const char* name) {
    auto* video = dynamic_cast<UIVideoWnd*>(m.MakeWindow(UIVideoWnd::kWindowId));
    if (video) video->SendMsg(nullptr, WindowMsg::OpenVideo, reinterpret_cast<intptr_t>(name));
    return video;
  }

  FakeMovies movies;
  uint32_t clipWidth = 4, clipHeight = 2, frames = 3;
  platform::RecordingMessageBoxSink boxes;
  platform::VideoDecoderFactory previous_;
};

TEST_F(VideoWndTest, FillsTheScreenAndLetterboxesTheClipsShape) {
  struct Case {
    uint32_t width, height;
    int y, pictureHeight;
  };
  // 640 x 480: a wide clip gets bars above and below, a narrow one fills the window.
  for (const Case& c : {Case{4, 2, 80, 320}, Case{2, 4, 0, 480}, Case{640, 480, 0, 480}}) {
    // The picture keeps the clip's shape at full width: 4x2 gives 640 * 2 / 4 = 320 high, leaving
    // (480 - 320) / 2 = 80 above. For 2x4 the same sum gives 1280, more than the window has, so
    // the height stops at 480 and y is 0.
    clipWidth = c.width;
    clipHeight = c.height;
    UIVideoWnd* video = Play("openning.bik");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetWidth(), 640);
    EXPECT_EQ(video->GetHeight(), 480);
    ASSERT_NE(video->FrameTexture(), nullptr);
    // The cast holds because FakeMovies makes nothing but FakeMovieTexture.
    auto* texture = static_cast<FakeMovieTexture*>(video->FrameTexture());
    EXPECT_EQ(texture->width, int(c.width));
    EXPECT_EQ(texture->height, int(c.height));
    // Neither start value is a valid answer, so a result left unwritten fails the checks.
    int y = -1, height = -1;
    video->PictureRect(&y, &height);
    EXPECT_EQ(y, c.y) << c.width << "x" << c.height;
    EXPECT_EQ(height, c.pictureHeight);
    m.DeleteWindow(UIVideoWnd::kWindowId);
    h.Frame();
  }
}

TEST_F(VideoWndTest, SkipButtonSitsInTheCornerAndClosesTheWindow) {
  UIVideoWnd* video = Play("openning.bik");
  ASSERT_NE(video, nullptr);
  ASSERT_EQ(video->GetChildren().size(), 1u);
  UIWindow* skip = video->GetChildren().front();
  EXPECT_EQ(skip->GetId(), UIVideoWnd::kSkipId);
  // The corner works out at x = 480, y = 327, which leaves 33 pixels between the button's right
  // edge and the screen's.
  EXPECT_EQ(skip->GetX(), 640 - 127 - 33);
  EXPECT_EQ(skip->GetY(), 480 - 43 - 110);
  EXPECT_EQ(skip->GetWidth(), 127);
  video->SendMsg(skip, WindowMsg::Command, UIVideoWnd::kSkipId);
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIVideoWnd::kWindowId), nullptr);
}

TEST_F(VideoWndTest, EscapeAsksAndOnlyYesCloses) {
  frames = 1000;  // the clip plays on while the question is open
  UIVideoWnd* video = Play("openning.bik");
  ASSERT_NE(video, nullptr);
  // The answer is queued before the key is sent, so that it is waiting when the question opens.
  h.Script([](uiharness::UiHarness& x) { x.Mgr().SetModalResult(kAnswerNo); });
  video->SendMsg(nullptr, WindowMsg::VideoKey, 27);
  h.Frame();
  ASSERT_EQ(m.GetWindow(UIVideoWnd::kWindowId), video);
  video->SendMsg(nullptr, WindowMsg::VideoKey, 'a');  // other keys ask nothing
  h.Script([](uiharness::UiHarness& x) { x.Mgr().SetModalResult(kAnswerYes); });
  video->SendMsg(nullptr, WindowMsg::VideoKey, 27);
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIVideoWnd::kWindowId), nullptr);
}

TEST_F(VideoWndTest, MutesTheMusicOnceAndGivesItBackWhenTheClipEnds) {
  UIVideoWnd* video = Play("openning.bik");
  ASSERT_NE(video, nullptr);
  video->SendMsg(nullptr, WindowMsg::VideoVolume, 127, 1);  // the clip's volume only
  // The message's volume is scaled by 256 on its way to the decoder: 127 arrives as 32512.
  EXPECT_EQ(FakeClip::lastVolume, 127 * 256);
  EXPECT_EQ(movies.music, 100);
  video->SendMsg(nullptr, WindowMsg::VideoVolume, 64, 0);
  // Saving again here would store the 0 already set by the first mute, and the 100 would be lost.
  video->SendMsg(nullptr, WindowMsg::VideoVolume, 64, 0);  // a second mute keeps the saved volume
  EXPECT_EQ(movies.music, 0);
  EXPECT_EQ(video->SavedMusicVolume(), 100);
  video->SendMsg(nullptr, WindowMsg::PauseVideo);
  EXPECT_TRUE(video->Clip().IsPaused());
  // The same message pauses and resumes. Without this second one Wait would stay true and the clip
  // would never reach its end.
  video->SendMsg(nullptr, WindowMsg::PauseVideo);
  // Three frames play, the window closes itself and the music returns.
  for (int i = 0; i < 6 && m.GetWindow(UIVideoWnd::kWindowId); ++i) h.Frame();
  // The loop gives up after six frames, so a window that fails to close is reported here instead
  // of hanging the test.
  EXPECT_EQ(m.GetWindow(UIVideoWnd::kWindowId), nullptr);
  h.Frame();  // deleted one frame after it closed
  EXPECT_EQ(movies.music, 100);
}

TEST_F(VideoWndTest, TheMovieEndingWhileEscapesQuestionIsOpenIsNoFault) {
  frames = 2;
  UIVideoWnd* video = Play("openning.bik");
  ASSERT_NE(video, nullptr);
  // The empty steps hold the question open without answering it, long enough for the two-frame
  // clip to run out before the Yes.
  for (int i = 0; i < 5; ++i) h.Script([](uiharness::UiHarness&) {});
  h.Script([](uiharness::UiHarness& x) { x.Mgr().SetModalResult(kAnswerYes); });
  video->SendMsg(nullptr, WindowMsg::VideoKey, 27);  // the window is gone when the answer comes
  h.Frame();
  // The window is looked up by id, since the video pointer may no longer be used at this point.
  EXPECT_EQ(m.GetWindow(UIVideoWnd::kWindowId), nullptr);
}

TEST_F(VideoWndTest, AClipThatCannotOpenShowsBlackUntilSkipped) {
  UIVideoWnd* video = Play("missing.bik");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->FrameTexture(), nullptr);
  EXPECT_EQ(boxes.Count(), 1u);
  // With a clip open, a last argument of 0 would have muted the music, so the 100 below shows the
  // message was ignored.
  video->SendMsg(nullptr, WindowMsg::VideoVolume, 10, 0);  // no clip: nothing happens
  EXPECT_EQ(movies.music, 100);
  // Three frames would be enough for the default clip to play through, yet with no clip there is
  // no end to close the window.
  for (int i = 0; i < 3; ++i) h.Frame();
  EXPECT_EQ(m.GetWindow(UIVideoWnd::kWindowId), video);
}

}  // namespace
}  // namespace uitest
