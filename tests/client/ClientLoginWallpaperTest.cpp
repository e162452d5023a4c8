// The login mode's wallpaper in the composed client: the picture of a name is
// looked up through the skin's path and shown under the windows; an empty name
// or a picture that does not load leaves none.
#include <gtest/gtest.h>

#include <string>

#include "client/Client.h"
#include "client/login/ClientLogin.h"
#include "TempDir.h"
#include "3dlib/RenderSystem.h"
#include "platform/MessageBox.h"
#include "resource/BitmapRes.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/core/WindowContext.h"
#include "fakes/ui/core/WindowContextFakes.h"

namespace {

// One picture, found only under its skin path.
class LoginWallpaperArt : public ui::FakeUiResources {
 public:
  LoginWallpaperArt() { picture.CreateBlank(8, 4); }
  std::string GetUIPath(const std::string& name) override { return "skin\\" + name; }
  bool GetBitmapSize(const std::string&, int*, int*) override { return false; }
  const CBitmapRes* GetBitmap(const std::string& name) override {
    asked = name;
    return name == "skin\\warning.bmp" ? &picture : nullptr;
  }
  CBitmapRes picture;
  std::string asked;
};

}  // namespace

TEST(ClientLoginWallpaperTest, PictureThroughTheSkinPathOrNone) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  Client client(ClientOptions{.nullRenderBackEnd = true});
  UIWindowMgr& m = client.WindowManager();
  // A device for the wallpaper's surface.
  RenderSystem& render = client.Render().system;
  const bool started = !render.Backend();
  if (started) {
    ASSERT_EQ(render.InitNull(64, 48), kOk);
  }
  LoginWallpaperArt art;
  WindowManagerLoginWindows windows(m, nullptr, nullptr, &art);
  windows.SetWallpaper("warning.bmp");
  EXPECT_EQ(art.asked, "skin\\warning.bmp");
  EXPECT_TRUE(m.HasWallpaper());
  windows.SetWallpaper("");  // the wallpaper step of a state without a picture
  EXPECT_FALSE(m.HasWallpaper());
  windows.SetWallpaper("warning.bmp");
  windows.SetWallpaper("missing.bmp");
  EXPECT_FALSE(m.HasWallpaper());
  if (started) {
    render.Shutdown();
    render.Reset();
  }
}
