// Screenshot sharing: the dragged area (width in whole steps of 12, either
// way, clamped to the screen, nothing for a click), the preview's fit, the
// captures of the posting window (the picture read from a frame drawn after
// the capture layer went away, a low screen, a failed save, a click without
// a drag), the
// connect box's sign-in in the single in-game browser (refused without a
// service or a hosted page) and the send rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "FakeWebPages.h"
#include "harness/UiHarness.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/media/WebBrowser.h"
#include "ui/sns/SnsCapture.h"
#include "ui/sns/UIConnectSnsWnds.h"
#include "fakes/ui/sns/SnsWindowPortsFakes.h"

namespace {

using uiharness::UiHarness;

TEST(SnsCapture, TheDraggedAreaStepsByTwelveAndStaysOnTheScreen) {
  struct Case {
    int startX, startY, mouseX, mouseY;
    CaptureRect area;
  };
  const Case cases[] = {
      {100, 100, 125, 150, {100, 100, 124, 150}},     // 25 to the right: 24 wide
      {100, 100, 112, 150, {100, 100, 112, 150}},     // 12: 12
      {100, 100, 111, 150, {100, 100, 100, 150}},     // 11: nothing
      {300, 200, 275, 150, {276, 150, 300, 200}},     // up and to the left: 24 wide
      {300, 200, 300, 200, {300, 200, 300, 200}},     // a click: no area
      {600, 400, 700, 520, {600, 400, 640, 480}},     // past the lower right corner
      {50, 30, -100, -40, {0, 0, 50, 30}},            // past the upper left corner
      {10, 10, -2000000000, 20, {0, 10, 10, 20}},     // far outside: no overflow
  };
  for (const Case& c : cases) {
    const CaptureRect area = sns::DraggedArea(c.startX, c.startY, c.mouseX, c.mouseY, 640, 480);
    EXPECT_EQ(area, c.area) << c.startX << "," << c.startY << " to " << c.mouseX << "," << c.mouseY << ": "
                            << area.left << "," << area.top << "," << area.right << "," << area.bottom;
  }
}

TEST(SnsCapture, ThePreviewFitsInto582By436AndAtLeast300By226) {
  struct Case {
    int width, height, fitWidth, fitHeight, shownWidth, shownHeight;
  };
  const Case cases[] = {
      {1024, 768, 581, 436, 581, 436},  // 768 / 1024 x 582 = 436.5, then cut to 436
      {800, 600, 581, 436, 581, 436},
      {2000, 100, 582, 29, 582, 226},
      {100, 1000, 43, 436, 300, 436},
      {120, 60, 120, 60, 300, 226},
      {0, 0, 0, 0, 300, 226},
  };
  for (const Case& c : cases) {
    int w = c.width, h = c.height;
    sns::FitImageSize(w, h);
    EXPECT_EQ(w, c.fitWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.fitHeight) << c.width << "x" << c.height;
    sns::ClampMinSize(w, h);
    EXPECT_EQ(w, c.shownWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.shownHeight) << c.width << "x" << c.height;
  }
}

class FakeSns : public FakeSnsWindowData {
 public:
  explicit FakeSns(UiHarness& h) : h_(h) {}
  int64_t FramesShown() override { return static_cast<int64_t>(h_.FrameCount()); }
  std::string NextCaptureFile() override { return "ScreenShot\\ForSnsscreen00" + std::to_string(files++) + ".jpg"; }
  bool SaveScreenArea(const std::string& file, const CaptureRect& area) override {
    saves.push_back(area);
    savedAtFrame = h_.FrameCount();
    UIWindow* layer = h_.Mgr().GetWindow(UIControlRectWnd::kWindowId);
    layerShownAtSave = layer && layer->IsShown();
    UIWindow* posting = h_.Mgr().GetWindow(UIConnectTwitterWnd::kWindowId);
    postingShownAtSave = posting && posting->IsShown();
    lastFile = file;
    return saveWorks;
  }
  std::shared_ptr<CBitmapRes> LoadPicture(const std::string&) override {
    const CaptureRect area = saves.back();
    return std::make_shared<uiharness::SyntheticBitmap>(area.Width(), area.Height(),
                                                        [](int, int) { return 0xFF336699u; });
  }
  bool Connected() override { return connected; }
  void SetConnected(bool value) override { connected = value; }
  bool CanPost() override { return canPost; }
  std::string SignInAddress() override { return signInAddress; }
  WebBrowserMap* WebBrowsers() override { return browsers; }
  void Post(const std::string& text, const std::string& file) override { posts.push_back({text, file}); }

  std::vector<CaptureRect> saves;
  std::vector<std::pair<std::string, std::string>> posts;
  std::string lastFile;
  uint64_t savedAtFrame = 0;
  bool layerShownAtSave = true, postingShownAtSave = true;
  bool saveWorks = true, connected = false, canPost = false;
  int files = 0;
  std::string signInAddress;
  WebBrowserMap* browsers = nullptr;

 private:
  UiHarness& h_;
};

class SnsWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> texts(4099);
    texts[2844] = "no picture";
    texts[2845] = "Share";
    texts[3234] = "not connected";
    texts[3235] = "no service";
    texts[3038] = "Shot";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    h.State().MsgStrings().LoadText(table);
    RegisterSnsWindows(m.Registry(), &data);
    posting = dynamic_cast<UIConnectTwitterWnd*>(m.MakeWindow(UIConnectTwitterWnd::kWindowId));
    ASSERT_NE(posting, nullptr);
    h.Frame();
  }
  void TearDown() override { m.RemoveAllWindows(); }
  UIControlRectWnd* Layer() { return dynamic_cast<UIControlRectWnd*>(m.GetWindow(UIControlRectWnd::kWindowId)); }
  void Press(int control) { posting->SendMsg(nullptr, WindowMsg::Command, control); }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& [text, colour] : h.Chat().lines) out.push_back(text);
    return out;
  }

  UiHarness h{1024, 768};
  UIWindowMgr& m = h.Mgr();
  FakeSns data{h};
  UIConnectTwitterWnd* posting = nullptr;
};

TEST_F(SnsWindowsTest, AWholeScreenCaptureWaitsForAMoveAndReadsAFrameWithoutTheLayer) {
  EXPECT_EQ(posting->GetWidth(), 318);
  Press(UIConnectTwitterWnd::kFullCaptureId);
  EXPECT_FALSE(posting->IsShown());
  ASSERT_NE(Layer(), nullptr);
  EXPECT_EQ(Layer()->mode, UIControlRectWnd::kWholeScreen);
  EXPECT_EQ(Layer()->GetWidth(), 1024);
  h.Frames(3);  // no move yet: nothing is taken
  EXPECT_TRUE(data.saves.empty());
  ASSERT_NE(Layer(), nullptr);

  h.MoveTo(500, 300);
  h.Frame();  // the move hands the whole screen over; this frame is drawn without the layer
  EXPECT_TRUE(data.saves.empty());
  const uint64_t handedOver = h.FrameCount();
  h.Frame();
  ASSERT_EQ(data.saves.size(), 1u);
  EXPECT_EQ(data.saves[0], (CaptureRect{0, 0, 1024, 768}));
  EXPECT_EQ(data.savedAtFrame, handedOver);  // read in the input step of the frame after
  EXPECT_FALSE(data.layerShownAtSave);
  EXPECT_FALSE(data.postingShownAtSave);
  EXPECT_EQ(Layer(), nullptr);

  EXPECT_TRUE(posting->IsShown());
  EXPECT_EQ(posting->ImagePath(), "ScreenShot\\ForSnsscreen000.jpg");
  ASSERT_FALSE(h.Chat().lines.empty());
  EXPECT_EQ(h.Chat().lines.back(), (std::pair<std::string, uint32_t>{"ScreenShot\\ForSnsscreen000.jpg is Saved.", 0x00FF00}));
  h.Frame();
  EXPECT_EQ(posting->PreviewWidth(), 581);
  EXPECT_EQ(posting->PreviewHeight(), 436);
  EXPECT_EQ(posting->GetWidth(), 581 + 18);
  EXPECT_EQ(posting->GetX(), (1024 - posting->GetWidth()) / 2);
  EXPECT_EQ(h.Mode().cursorActions.empty(), false);
}

TEST_F(SnsWindowsTest, ADraggedAreaIsCapturedAndAClickWithoutADragBringsTheWindowBack) {
  Press(UIConnectTwitterWnd::kAreaCaptureId);
  ASSERT_NE(Layer(), nullptr);
  EXPECT_EQ(Layer()->GetAlpha(), 128);
  h.MoveTo(400, 300);
  h.Frame();
  h.PressLeft();
  h.Frame();
  EXPECT_TRUE(Layer()->Dragging());
  h.MoveTo(375, 250);  // 25 to the left and 50 up
  h.Frame();
  h.ReleaseLeft();
  h.Frames(3);
  ASSERT_EQ(data.saves.size(), 1u);
  EXPECT_EQ(data.saves[0], (CaptureRect{376, 250, 400, 300}));
  EXPECT_FALSE(data.layerShownAtSave);
  EXPECT_EQ(posting->captureRect, data.saves[0]);
  EXPECT_TRUE(posting->IsShown());
  EXPECT_EQ(posting->GetWidth(), 318);  // a small picture keeps the least size

  // A click without a drag: no area, no file, the window shows again.
  Press(UIConnectTwitterWnd::kAreaCaptureId);
  h.MoveTo(200, 200);
  h.Frame();
  h.PressLeft();
  h.Frame();
  h.ReleaseLeft();
  h.Frames(3);
  EXPECT_EQ(data.saves.size(), 1u);
  EXPECT_EQ(Layer(), nullptr);
  EXPECT_TRUE(posting->IsShown());
  EXPECT_EQ(posting->PreviewWidth(), 0);
  EXPECT_TRUE(posting->ImagePath().empty());
}

TEST_F(SnsWindowsTest, OnALowScreenThePreviewShrinksSoTheButtonsStayOnTheScreen) {
  m.SetScreenSize(720, 540);
  posting->captureRect = {0, 0, 720, 540};
  posting->CaptureScreenshot();
  h.Frames(3);
  ASSERT_EQ(data.saves.size(), 1u);
  EXPECT_LE(posting->GetHeight(), 540);
  EXPECT_GE(posting->GetY(), 0);
  EXPECT_EQ(posting->GetWidth(), 581 + 18);
  // The 4:3 picture keeps its shape in the lower space.
  EXPECT_LT(posting->PreviewHeight(), 436);
  EXPECT_NEAR(posting->PreviewWidth() * 3, posting->PreviewHeight() * 4, 4);
  EXPECT_LE(posting->Editor()->GetY() + posting->Editor()->GetHeight(), posting->GetHeight());
}

TEST_F(SnsWindowsTest, AFailedSaveLeavesTheWindowWithoutAPicture) {
  data.saveWorks = false;
  posting->captureRect = {0, 0, 1024, 768};
  posting->CaptureScreenshot();
  EXPECT_TRUE(posting->CapturePending());
  h.Frames(2);
  EXPECT_FALSE(posting->CapturePending());
  EXPECT_EQ(h.Chat().lines.back().first, "ScreenShot\\ForSnsscreen000.jpg failed to save");
  EXPECT_TRUE(posting->ImagePath().empty());
  EXPECT_EQ(posting->Picture(), nullptr);
  EXPECT_EQ(posting->GetWidth(), 318);
  EXPECT_TRUE(posting->IsShown());
}

class NoDesktopPages : public ui::PageOpener {
 public:
  bool OpenPage(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<std::string> opened;
};

TEST_F(SnsWindowsTest, TheConnectBoxShowsTheSignInInTheSingleBrowserWhichItsEndTicks) {
  UICheckBox* box = posting->ConnectBox();
  ASSERT_NE(box, nullptr);
  // No service: unticked again, and message 3235.
  box->OnLBtnDown(2, 2);
  EXPECT_EQ(box->GetState(), 0);
  EXPECT_EQ(Lines().back(), "no service");

  NoDesktopPages desktop;
  uitest::FakeWebPages pages;
  uitest::FakeSignIn signIn;
  WebBrowserMap browsers{desktop, &pages, h.Chat(), h.State().MsgStrings(), &signIn};
  data.browsers = &browsers;
  data.signInAddress = "http://svc.example.org:3000/twitter/user-auth?AID=7&AuthToken=t";
  h.Chat().lines.clear();
  m.SetScreenSize(1024, 768);
  box->OnLBtnDown(2, 2);
  // The box waits for the sign-in's end; the page is the single browser's,
  // 620 wide and as high as the screen at most.
  EXPECT_EQ(box->GetState(), 0);
  EXPECT_TRUE(h.Chat().lines.empty());
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(pages.pages[0]->madeWidth, 620);
  EXPECT_EQ(pages.pages[0]->madeHeight, 768);
  EXPECT_EQ(pages.pages[0]->navigated, std::vector<std::string>{data.signInAddress});
  ASSERT_NE(browsers.Single(), nullptr);
  EXPECT_EQ(browsers.Single()->SignInPrefix(), "http://svc.example.org");
  // The end ticks the box without a notice; unticking sends the browser to
  // the sign-in address once more and closes it.
  posting->SetConnectedCheck(true);
  data.connected = true;
  EXPECT_EQ(box->GetState(), 1);
  box->OnLBtnDown(2, 2);
  EXPECT_EQ(box->GetState(), 0);
  EXPECT_FALSE(data.connected);
  EXPECT_EQ(browsers.Single(), nullptr);
  EXPECT_FALSE(pages.pages[0]->alive);
  EXPECT_EQ(pages.pages[0]->navigated, (std::vector<std::string>{data.signInAddress, data.signInAddress}));
  // Unticked with no browser open, one is made for that request and closed.
  posting->SetConnectedCheck(true);
  box->OnLBtnDown(2, 2);
  ASSERT_EQ(pages.pages.size(), 2u);
  EXPECT_EQ(pages.pages[1]->navigated, std::vector<std::string>{data.signInAddress});
  EXPECT_FALSE(pages.pages[1]->alive);
  EXPECT_EQ(browsers.Single(), nullptr);

  // Without a hosted page the sign-in is refused; the token's address goes
  // to no desktop browser.
  pages.hosting = false;
  box->OnLBtnDown(2, 2);
  EXPECT_EQ(box->GetState(), 0);
  ASSERT_FALSE(h.Chat().lines.empty());
  EXPECT_EQ(h.Chat().lines.back(), (std::pair<std::string, uint32_t>{CWebBrowser::kSignInNotAvailable, 0x0000FF}));
  EXPECT_TRUE(desktop.opened.empty());
  data.browsers = nullptr;
  browsers.DeleteAll();
}

TEST_F(SnsWindowsTest, SendingNeedsAConnectionAPictureAndTheService) {
  struct Case {
    bool connected, picture, service;
    std::string line;
  };
  const Case cases[] = {
      {false, true, true, "not connected"},
      {true, false, true, "no picture"},
      {true, true, false, "no service"},
  };
  for (const Case& c : cases) {
    data.connected = c.connected, data.canPost = c.service;
    if (c.picture && posting->ImagePath().empty()) {
      posting->captureRect = {0, 0, 100, 100};
      posting->CaptureScreenshot();
      h.Frames(2);
    }
    if (!c.picture) {
      posting->captureRect = {};
      h.Frame();  // drawn without an area: the picture is dropped
    }
    h.Chat().lines.clear();
    Press(UIConnectTwitterWnd::kSendId);
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line}) << c.line;
  }
  EXPECT_TRUE(data.posts.empty());

  posting->captureRect = {0, 0, 100, 100};
  posting->CaptureScreenshot();
  h.Frames(2);
  data.connected = data.canPost = true;
  Press(UIConnectTwitterWnd::kSendId);
  ASSERT_EQ(data.posts.size(), 1u);
  EXPECT_EQ(data.posts[0].first, "   #Shot#Tirnavel");
  EXPECT_EQ(data.posts[0].second, data.lastFile);
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIConnectTwitterWnd::kWindowId), nullptr);
}

TEST_F(SnsWindowsTest, TheCommentStopsAt140CharactersAndCountsWhatIsLeft) {
  UITwitterEditCtrl3* editor = posting->Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->CharactersLeft(), 140 - 17);  // "   #Shot#Tirnavel"
  editor->SetText(std::string(150, 'a'));
  EXPECT_EQ(editor->GetTextLength(), 140);
  EXPECT_EQ(editor->CharactersLeft(), 0);
}

// The comment's bar is its own: 5 pixels from the editor's right edge, in
// the editor's background colour.
TEST_F(SnsWindowsTest, TheCommentsBarLiesAtTheRightEdgeInTheEditorsColour) {
  UITwitterEditCtrl3* editor = posting->Editor();
  ASSERT_NE(editor, nullptr);
  auto* bar = dynamic_cast<UITwitterScrollBar*>(editor->Bar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetX(), editor->GetWidth() - 5);
  EXPECT_EQ(bar->arrowSize, 5);
  EXPECT_EQ(bar->background, uint32_t(editor->backRed) | uint32_t(editor->backGreen) << 8 |
                                 uint32_t(editor->backBlue) << 16);
}

}  // namespace
