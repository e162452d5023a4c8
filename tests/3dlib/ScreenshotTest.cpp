// Screenshots: the BMP file read back field by field, JPEG files decoded again,
// the logo stamped at the lower right with its transparent colour, the
// rectangle form, the screenshot names of the modes and a mode's whole
// screenshot with its stamp and chat line.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CursorDraw.h"
#include "3dlib/ScreenDraw.h"
#include "3dlib/ScreenshotFiles.h"
#include "RendererFixtures.h"
#include "RendererTestEnv.h"
#include "TempDir.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/WallClock.h"
#include "resource/BitmapRes.h"
#include "resource/ResMgr.h"
#include "shell/ClientInfo.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "../shell/ShellFakes.h"

namespace {

// Reads a little-endian value, as BMP headers store them; the caller makes sure the file is long
// enough.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16At(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// rgb holds three bytes a pixel, top row first, and stays empty when decoding fails, even if the
// header gave a size.
struct Jpeg {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};
// Reads the header first for the size the output buffer needs. The pitch of 0 means rows without
// padding, so pixel (x, y) starts at (y * width + x) * 3.
Jpeg DecodeJpeg(const std::vector<uint8_t>& bytes) {
  Jpeg out;
  tjhandle tj = tjInitDecompress();
  int sub = 0, space = 0;
  if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &out.width, &out.height, &sub, &space) == 0) {
    out.rgb.resize(size_t(out.width) * out.height * 3);
    if (tjDecompress2(tj, bytes.data(), bytes.size(), out.rgb.data(), out.width, 0, out.height, TJPF_RGB, 0) != 0) {
      out.rgb.clear();
    }
  }
  tjDestroy(tj);
  return out;
}

TEST(ScreenshotFilesTest, BmpRowsArePaddedAndStoredBottomUp) {
  // 800 * 3 = 2400 bytes is already a multiple of four, and 2400 * 600 + 54 = 1440054. A row of
  // 1366 pixels takes 4098 bytes and is padded to 4100.
  EXPECT_EQ(Bmp24FileSize(800, 600), 1440054u);
  EXPECT_EQ(Bmp24FileSize(1366, 1), 54u + 4100u);
  std::vector<uint8_t> bgr(1366 * 2 * 3, 0);
  bgr[0] = 1;                 // top row, first pixel, blue
  bgr[1366 * 3 + 2] = 9;      // bottom row, first pixel, red
  std::vector<uint8_t> file = EncodeBmp24(1366, 2, bgr.data());
  ASSERT_EQ(file.size(), 54u + 2 * 4100u);
  EXPECT_EQ(file[54 + 2], 9);          // the bottom row comes first
  EXPECT_EQ(file[54 + 4100], 1);
  EXPECT_EQ(file[54 + 4098], 0);       // padding
  EXPECT_TRUE(EncodeBmp24(0, 5, bgr.data()).empty());
  EXPECT_TRUE(EncodeJpeg(-1, 5, bgr.data()).empty());
}

// Each test starts from a drawn frame with red at the upper left, green at the lower right and the
// clear colour in the other two quarters.
class ScreenshotTest : public rtest::GlRenderTest {
 protected:
  explicit ScreenshotTest(int kind = 2) : GlRenderTest(kind) {}
  void SetUp() override {
    GlRenderTest::SetUp();
    // A skip in the base SetUp returns just from that call, so without this check the null
    // renderer_ would be used below.
    if (IsSkipped()) return;
    // A frame of four coloured quarters.
    renderer_->SetClearColor(0xFF102030u);
    renderer_->ClearBackground();
    // The numbers are x, y, width and height: the rectangles cover (0, 0) to (399, 299) and (400,
    // 300) to (799, 599).
    DrawSolidRect(renderer_, 0, 0, 400, 300, 0xFFFF0000u);
    DrawSolidRect(renderer_, 400, 300, 400, 300, 0xFF00FF00u);
    ASSERT_TRUE(renderer_->BeginScene());
  }
  void TearDown() override {
    resources_.UnloadAll();
    GlRenderTest::TearDown();
  }
  std::string Path(const std::string& name) { return dir_.Join(name); }
  // A 100 x 40 logo: the left half magenta (transparent), the right half blue.
  std::unique_ptr<CBitmapRes> Logo() {
    std::vector<uint32_t> pixels(100 * 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x) pixels[y * 100 + x] = x < 50 ? 0xFF00FF : 0x0000FF;
    auto bytes = rtest::MakeBmp24(100, 40, pixels);
    auto logo = std::make_unique<CBitmapRes>();
    EXPECT_TRUE(logo->LoadBmp(bytes.data(), bytes.size(), false));
    return logo;
  }
  // The BMP's pixel at screen (x, y) as 0xRRGGBB.
  static uint32_t BmpPixel(const std::vector<uint8_t>& file, int x, int y) {
    // Rows are stored bottom up, so screen row y is row height - 1 - y of the file. At 800 x 600,
    // pixel (0, 0) lies at 54 + 2400 * 599 = 1437654.
    int32_t height = int32_t(U32At(file, 22));
    size_t row = (size_t(U32At(file, 18)) * 3 + 3) / 4 * 4;
    size_t at = 54 + row * size_t(height - 1 - y) + size_t(x) * 3;
    return uint32_t(file[at + 2]) << 16 | uint32_t(file[at + 1]) << 8 | file[at];
  }
  // Checks the header and then single pixels. The 100 x 40 logo covers x 700 to 799 and y 560 to
  // 599, and its blue half starts at x = 750; only the last two checks depend on withLogo.
  void CheckBmp(bool withLogo) {
    std::vector<uint8_t> file = dir_.ReadFile("shot.bmp");
    ASSERT_EQ(file.size(), 1440054u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32At(file, 2), 1440054u);
    EXPECT_EQ(U32At(file, 10), 54u);
    EXPECT_EQ(U32At(file, 14), 40u);
    EXPECT_EQ(U32At(file, 18), 800u);
    EXPECT_EQ(U32At(file, 22), 600u);
    EXPECT_EQ(U16At(file, 26), 1);
    EXPECT_EQ(U16At(file, 28), 24);
    // The six remaining header fields, from the compression to the colour counts, are 0; the
    // format allows an image size of 0 for an uncompressed picture.
    for (size_t at = 30; at < 54; at += 4) EXPECT_EQ(U32At(file, at), 0u) << at;
    EXPECT_EQ(BmpPixel(file, 0, 0), 0xFF0000u);
    EXPECT_EQ(BmpPixel(file, 399, 299), 0xFF0000u);
    EXPECT_EQ(BmpPixel(file, 400, 0), 0x102030u);
    EXPECT_EQ(BmpPixel(file, 400, 300), 0x00FF00u);
    EXPECT_EQ(BmpPixel(file, 699, 599), 0x00FF00u);
    EXPECT_EQ(BmpPixel(file, 740, 599), 0x00FF00u);  // the logo's transparent half
    EXPECT_EQ(BmpPixel(file, 799, 559), 0x00FF00u);  // above the logo
    EXPECT_EQ(BmpPixel(file, 760, 570), withLogo ? 0x0000FFu : 0x00FF00u);
    EXPECT_EQ(BmpPixel(file, 799, 599), withLogo ? 0x0000FFu : 0x00FF00u);
  }

  testsupport::TempDir dir_;
};

TEST_F(ScreenshotTest, BmpOfTheBackBufferWithAndWithoutLogo) {
  ASSERT_TRUE(renderer_->SaveScreenShot(Path("shot.bmp").c_str(), nullptr));
  CheckBmp(false);
  auto logo = Logo();
  ASSERT_TRUE(renderer_->SaveScreenShot(Path("shot.bmp").c_str(), logo.get()));
  CheckBmp(true);
}

TEST_F(ScreenshotTest, JpegsOfTheWholePictureAndOfARectangle) {
  ASSERT_TRUE(renderer_->SaveScreenShot2(Path("shot.jpg").c_str(), nullptr));
  Jpeg whole = DecodeJpeg(dir_.ReadFile("shot.jpg"));
  ASSERT_EQ(whole.width, 800);
  ASSERT_EQ(whole.height, 600);
  ASSERT_FALSE(whole.rgb.empty());
  // Pixel (100, 100) is well inside the red quarter; JPEG is lossy, so the channels are compared
  // with a margin.
  const uint8_t* p = &whole.rgb[(100 * 800 + 100) * 3];
  EXPECT_NEAR(p[0], 255, 6);
  EXPECT_NEAR(p[1], 0, 6);
  // The numbers are left, top, right and bottom, the last two exclusive: 480 - 380 = 100 and 330 -
  // 280 = 50.
  ASSERT_TRUE(renderer_->SaveScreenShotRect(Path("rect.jpg").c_str(), 380, 280, 480, 330));
  Jpeg rect = DecodeJpeg(dir_.ReadFile("rect.jpg"));
  EXPECT_EQ(rect.width, 100);
  EXPECT_EQ(rect.height, 50);
  const uint8_t* q = &rect.rgb[(40 * 100 + 90) * 3];  // screen (470, 320): green
  EXPECT_NEAR(q[1], 255, 6);
  // A file that cannot be written.
  EXPECT_FALSE(renderer_->SaveScreenShot2(Path("missing/dir/shot.jpg").c_str(), nullptr));
}

TEST_F(ScreenshotTest, TheLogoOfTheGameFolder) {
  testsupport::ScopedCurrentDir cwd(dir_.Path());
  platform::RecordingMessageBoxSink boxes;
  std::vector<uint32_t> pixels(100 * 40, 0x0000FF);
  dir_.WriteFile("data/texture/scr_logo.bmp", rtest::MakeBmp24(100, 40, pixels));
  ASSERT_TRUE(renderer_->SaveScreenShotLogo(Path("logo.jpg").c_str()));
  Jpeg shot = DecodeJpeg(dir_.ReadFile("logo.jpg"));
  ASSERT_EQ(shot.width, 800);
  const uint8_t* p = &shot.rgb[(590 * 800 + 720) * 3];
  EXPECT_NEAR(p[2], 255, 8);  // blue logo
  EXPECT_NEAR(p[1], 0, 8);
}

class Screenshot7Test : public ScreenshotTest {
 protected:
  Screenshot7Test() : ScreenshotTest(1) {}
};

TEST_F(Screenshot7Test, BmpOfTheBackBufferWithAndWithoutLogo) {
  ASSERT_TRUE(renderer_->SaveScreenShot(Path("shot.bmp").c_str(), nullptr));
  CheckBmp(false);
  auto logo = Logo();
  ASSERT_TRUE(renderer_->SaveScreenShot(Path("shot.bmp").c_str(), logo.get()));
  CheckBmp(true);
  ASSERT_TRUE(renderer_->SaveScreenShotRect(Path("rect.jpg").c_str(), 700, 550, 900, 650));
  Jpeg rect = DecodeJpeg(dir_.ReadFile("rect.jpg"));
  EXPECT_EQ(rect.width, 100);  // cut at the screen's edge
  EXPECT_EQ(rect.height, 50);
}

TEST_F(Screenshot7Test, WithoutTheLogoFileNothingIsWritten) {
  testsupport::ScopedCurrentDir cwd(dir_.Path());
  platform::RecordingMessageBoxSink boxes;
  // A missing logo fails the whole shot instead of leaving it without a stamp.
  EXPECT_FALSE(renderer_->SaveScreenShotLogo(Path("logo.jpg").c_str()));
  EXPECT_FALSE(platform::FileExists(Path("logo.jpg")));
}

// ------------------------------------------------------------------ mode screenshots

TEST(ScreenshotNameTest, TakenNumbersAreSkippedAndNamesMadeSafe) {
  testsupport::TempDir dir;
  int32_t counter = 0;
  // Numbers 000 to 004 are taken under S_1, the form that S:1 gets in a file name, so the search
  // ends at 005.
  for (int i = 0; i < 5; ++i) dir.WriteFile("screen" + std::string("S_1") + "00" + std::to_string(i) + ".jpg", "x");
  EXPECT_EQ(NextScreenshotName(dir.Path(), "", "S:1", counter), dir.Path() + "\\screenS_1005.jpg");
  // 005 was never written, yet the next name is 006: the counter moves past each number handed
  // out.
  EXPECT_EQ(NextScreenshotName(dir.Path(), "", "S:1", counter), dir.Path() + "\\screenS_1006.jpg");
  // Characters that Windows forbids in file names become underscores, one for one: the six after x
  // give six.
  EXPECT_EQ(NextScreenshotName(dir.Path(), "a/b|", "x\"*<>?\\", counter),
            dir.Path() + "\\a_b_screenx______007.jpg");
  EXPECT_EQ(counter, 8);
  EXPECT_EQ(PlayerIdLetters(0), "");
  EXPECT_EQ(PlayerIdLetters(2004), "RHHS");
}

// Keeps the text and the colour of message 1 and ignores the others. The text is copied, so the
// lines stay valid after the caller's buffer is gone.
class ChatServices : public shelltest::FakeServices {
 public:
  using FakeServices::FakeServices;
  void SendWindowMgrMsg(int message, intptr_t a, intptr_t b) override {
    if (message == 1) lines.emplace_back(reinterpret_cast<const char*>(a), uint32_t(b));
  }
  std::vector<std::pair<std::string, uint32_t>> lines;
};

TEST_F(ScreenshotTest, AModeSavesItsShotWithAStampAndSaysSo) {
  testsupport::ScopedCurrentDir cwd(dir_.Path());
  platform::RecordingMessageBoxSink boxes;
  dir_.WriteFile("data/texture/scr_logo.bmp", rtest::MakeBmp24(10, 10, 0x0000FF));
  shelltest::ShellFixtureOf<ChatServices> fakes;
  fakes.render.objects = &render_;
  ChatServices& services = fakes.services;
  platform::FakeWallClock wall(1700000000);
  platform::ScopedWallClock scopedWall(&wall);
  fakes.shell.mainWindow.startFolder = dir_.Path();
  fakes.clientInfo.languageType = 1;
  // The render objects are shared by the process, so the counter is reset to make the first name
  // end in 000.
  render_.screenshotCounter = 0;
  render_.screenshots = {[] { return 7u; }, [] { return std::string("Iris:2"); }};

  CMode mode(fakes.shell.modeContext);
  mode.SaveScreenShot();  // not asked for: nothing
  EXPECT_TRUE(services.lines.empty());
  mode.screenshotRequested = true;
  mode.modeText = "Prontera ";
  mode.SaveScreenShot();
  // One shot uses up both the request and the mode text, so the second shot below has no Prontera
  // in its name.
  EXPECT_FALSE(mode.screenshotRequested);
  EXPECT_TRUE(mode.modeText.empty());
  // The folder is named relative to the game folder, so the shot goes where
  // every write goes (the user's folder when one is set); the line names the
  // file where it is on disk.
  std::string name = "ScreenShot\\Prontera screenIris_2000.jpg";
  ASSERT_EQ(services.lines.size(), 1u);
  EXPECT_EQ(services.lines[0].first, dir_.Join("ScreenShot/Prontera screenIris_2000.jpg") + " is Saved.");
  EXPECT_EQ(services.lines[0].second, 0x00FF00u);
  ASSERT_TRUE(platform::FileExists(name));
  Jpeg shot = DecodeJpeg(*platform::ReadWholeFile(name));
  ASSERT_EQ(shot.width, 800);
  // The stamp: white text outlined in black near the top-left corner.
  int white = 0, black = 0;
  // The frame behind the stamp is red here, which counts as neither white nor black, so both
  // counts come from the stamp.
  for (int y = 2; y < 18; ++y)
    for (int x = 14; x < 200; ++x) {
      const uint8_t* p = &shot.rgb[(size_t(y) * 800 + x) * 3];
      white += p[0] > 200 && p[1] > 200 && p[2] > 200;
      black += p[0] < 60 && p[1] < 60 && p[2] < 60;
    }
  EXPECT_GT(white, 30);
  EXPECT_GT(black, 30);
  {
    platform::ScopedUserFolder user(dir_.Join("user"));
    // The request has to be set again for each shot; the counter now stands at 1, hence the 001 in
    // the name.
    mode.screenshotRequested = true;
    mode.SaveScreenShot();
    EXPECT_TRUE(platform::IsDirectory(dir_.Join("user/ScreenShot")));
    ASSERT_EQ(services.lines.size(), 2u);
    EXPECT_EQ(services.lines[1].first, dir_.Join("user/ScreenShot/screenIris_2001.jpg") + " is Saved.");
  }
  // A folder that cannot be made: no file and no line.
  dir_.WriteFile("blocked/ScreenShot", "a file in the way");
  {
    // The file named ScreenShot takes the folder's place, so the folder cannot be made here.
    testsupport::ScopedCurrentDir blocked(dir_.Join("blocked"));
    mode.screenshotRequested = true;
    mode.SaveScreenShot();
  }
  EXPECT_EQ(services.lines.size(), 2u);

  // The shared render objects outlive this test, so its callbacks are taken out again.
  render_.screenshots = {};
}

}  // namespace
