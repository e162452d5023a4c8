// Screenshot sharing in the composed client: the posting window and the
// capture layer are registered, a whole-screen capture on the null render
// back end (which has no frame to read) says the file failed and leaves the
// window without a picture; the captures' file names count past the files
// that exist; a JPEG written to the folder reads back at its size, and a
// file that is no picture reads as none. The chat command's web page opens
// in the desktop's browser only for http and https addresses, also before
// the in-game browsers exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "3dlib/ScreenshotFiles.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "client/game/ClientGameSlash.h"
#include "state/ClientState.h"
#include "ui/core/WindowContext.h"
#include "client/sns/ClientSnsWindows.h"
#include "contents/web/WebUserData.h"
#include "resource/BitmapRes.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/sns/UIConnectSnsWnds.h"
#include "fakes/state/FakeClientState.h"
#include "fakes/ui/core/WindowContextFakes.h"

namespace {

class ClientSnsTest : public roottest::FieldClientTest {};

bool SaidInChat(Client& client, const std::string& text) {
  for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
    if (line.text == text) return true;
  return false;
}

// No key is held and nothing is typed.
class NoKeys : public ui::FakeKeyboard {
 public:
  bool IsKeyDown(uint32_t) override { return false; }
  void SetTextInput(bool) override {}
  void SetCompositionPlace(int, int, int, int) override {}
};

}  // namespace

TEST_F(ClientSnsTest, AWholeScreenCaptureOnTheNullBackEndFailsCleanly) {
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  auto* posting = dynamic_cast<UIConnectTwitterWnd*>(windows.MakeWindow(UIConnectTwitterWnd::kWindowId));
  ASSERT_NE(posting, nullptr);
  posting->SendMsg(nullptr, WindowMsg::Command, UIConnectTwitterWnd::kFullCaptureId);
  auto* layer = dynamic_cast<UIControlRectWnd*>(windows.GetWindow(UIControlRectWnd::kWindowId));
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(posting->IsShown());
  layer->OnMouseMove(10, 10);
  EXPECT_TRUE(posting->CapturePending());
  // No frame is shown here: the picture is asked for after a bounded wait.
  for (int step = 0; step < 1000 && posting->CapturePending(); ++step) windows.OnProcess();
  EXPECT_FALSE(posting->CapturePending());
  EXPECT_TRUE(SaidInChat(client, "ScreenShot\\ForSnsscreen000.jpg failed to save"));
  EXPECT_TRUE(posting->IsShown());
  EXPECT_TRUE(posting->ImagePath().empty());
  EXPECT_EQ(posting->GetWidth(), 318);
  EXPECT_TRUE(platform::IsDirectory("ScreenShot"));
}

TEST(ClientSnsWindows, CaptureNamesCountPastExistingFilesAndJpegsReadBackAtTheirSize) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  int32_t counter = 0;
  ClientSnsWindows sns([] { return nullptr; }, counter);
  // No renderer: nothing to read.
  EXPECT_FALSE(sns.SaveScreenArea("ScreenShot\\a.jpg", {0, 0, 10, 10}));

  dir.WriteFile("ScreenShot/ForSnsscreen001.jpg", std::string("taken"));
  EXPECT_EQ(sns.NextCaptureFile(), "ScreenShot\\ForSnsscreen000.jpg");
  EXPECT_EQ(sns.NextCaptureFile(), "ScreenShot\\ForSnsscreen002.jpg");
  EXPECT_EQ(counter, 3);

  // A 24 x 36 picture as the renderer writes it.
  std::vector<uint8_t> bgr(24 * 36 * 3, 0x80);
  ASSERT_TRUE(WriteScreenshotFile("ScreenShot\\ForSnsscreen002.jpg", EncodeJpeg(24, 36, bgr.data())));
  std::shared_ptr<CBitmapRes> picture = sns.LoadPicture("ScreenShot\\ForSnsscreen002.jpg");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetWidth(), 24);
  EXPECT_EQ(picture->GetHeight(), 36);

  // Not a picture, a cut picture, a missing file.
  EXPECT_EQ(sns.LoadPicture("ScreenShot\\ForSnsscreen001.jpg"), nullptr);
  std::vector<uint8_t> jpeg = EncodeJpeg(24, 36, bgr.data());
  jpeg.resize(jpeg.size() / 3);
  dir.WriteFile("ScreenShot/cut.jpg", jpeg);
  EXPECT_EQ(sns.LoadPicture("ScreenShot\\cut.jpg"), nullptr);
  EXPECT_EQ(sns.LoadPicture("ScreenShot\\none.jpg"), nullptr);
}

// The sign-in page's address carries the account's token: it is opened only
// where the posts would send the token, judged by the host the address really
// names (a user name before the host hides the real one).
TEST(ClientSnsWindows, TheSignInPageCarriesTheTokenOnlyOverHttpsOrToThisComputer) {
  class Identity : public web::WebIdentity {
   public:
    std::string ServiceAddress() override { return address; }
    web::AuthToken Token() override { return {7, 0, 255}; }
    uint32_t AccountId() override { return 2000001; }
    std::string WorldName() override { return "w"; }
    std::string address;
  } identity;
  int32_t counter = 0;
  ClientSnsWindows sns([] { return nullptr; }, counter, ClientSnsWindows::Services{.canPost = {}, .post = {}, .identity = &identity});
  const struct {
    const char* service;
    bool opened;
  } cases[] = {
      {"https://svc.example", true},
      {"http://127.0.0.1:3000", true},
      {"http://localhost:1@example.com", false},
      {"http://127.0.0.1:80@example.com", false},
      {"http://[::1]@example.com", false},
      {"HTTP://LOCALHOST:1@EXAMPLE.COM", false},
      {"http://localhost:1\\@example.com", false},
      {"http://example.com\\@127.0.0.1", false},
      {"http://svc.example", false},
      {"", false},
  };
  for (const auto& c : cases) {
    identity.address = c.service;
    const std::string address = sns.SignInAddress();
    EXPECT_EQ(!address.empty(), c.opened) << c.service;
    if (c.opened) { EXPECT_EQ(address.rfind(std::string(c.service) + "/twitter/user-auth?AID=2000001&AuthToken=", 0), 0u)
        << address; }
  }
}

TEST(ClientWebPages, TheChatCommandsPageOpensOnlyForHttpAddressesWithoutTheBrowsers) {
  const char* was = std::getenv("TIRNAVEL_HEADLESS");
  const std::string previous = was ? was : "";
  setenv("TIRNAVEL_HEADLESS", "1", 1);  // the page is logged, not opened
  FakeClientState state;
  NoKeys keyboard;
  ClientSlashCommands slash(state, [] { return nullptr; }, keyboard, nullptr, nullptr);
  const struct {
    const char* address;
    bool opened;
  } cases[] = {
      {"https://example.org/guide", true},
      {"HTTP://example.org/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://example.org/\nrm -rf", false},  // control characters: refused
      {"https://example.org/a\x01b", false},
      {"", false},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    slash.BrowseWeb(c.address);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("[web page] ") != std::string::npos, c.opened) << c.address << ": " << said;
    EXPECT_EQ(said.find("not built yet"), std::string::npos) << said;
  }
  if (was) setenv("TIRNAVEL_HEADLESS", previous.c_str(), 1); else unsetenv("TIRNAVEL_HEADLESS");
}

// A drag over the capture layer hands the posting window an area whose width
// is a whole number of 12-pixel steps toward the start, whichever way the drag
// went, and the layer goes; a click without a drag hands no area, and the
// posting window comes back at once without a picture.
TEST_F(ClientSnsTest, ADragOverTheLayerPicksAnAreaInStepsOfTwelvePixels) {
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  auto* posting = dynamic_cast<UIConnectTwitterWnd*>(windows.MakeWindow(UIConnectTwitterWnd::kWindowId));
  ASSERT_NE(posting, nullptr);
  const struct {
    int fromX, fromY, toX, toY;
    CaptureRect area;
    bool pending;  // a picture is asked for
  } kDrags[] = {
      {100, 100, 125, 150, {100, 100, 124, 150}, true},
      {100, 100, 112, 130, {100, 100, 112, 130}, true},
      {300, 200, 275, 120, {276, 120, 300, 200}, true},
      {200, 200, 200, 200, {200, 200, 200, 200}, false},
  };
  for (const auto& d : kDrags) {
    SCOPED_TRACE(testing::Message() << d.fromX << "," << d.fromY << " to " << d.toX << "," << d.toY);
    posting->SendMsg(nullptr, WindowMsg::Command, UIConnectTwitterWnd::kAreaCaptureId);
    auto* layer = dynamic_cast<UIControlRectWnd*>(windows.GetWindow(UIControlRectWnd::kWindowId));
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(posting->IsShown());
    layer->OnLBtnDown(d.fromX, d.fromY);
    layer->OnMouseMove(d.toX, d.toY);
    layer->OnLBtnUp(d.toX, d.toY);
    EXPECT_EQ(windows.GetWindow(UIControlRectWnd::kWindowId), nullptr);
    EXPECT_EQ(posting->captureRect.left, d.area.left);
    EXPECT_EQ(posting->captureRect.top, d.area.top);
    EXPECT_EQ(posting->captureRect.right, d.area.right);
    EXPECT_EQ(posting->captureRect.bottom, d.area.bottom);
    EXPECT_EQ(posting->CapturePending(), d.pending);
    for (int step = 0; step < 1000 && posting->CapturePending(); ++step) windows.OnProcess();
    EXPECT_TRUE(posting->IsShown());
    EXPECT_TRUE(posting->ImagePath().empty());  // the null back end has no frame to save
  }
}
