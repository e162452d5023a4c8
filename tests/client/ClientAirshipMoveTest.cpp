// An airship move of the map server in the composed client: the next map
// loads over the airplane picture, and the map entry after it over the usual
// picture again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"
#include "ui/trade/UIWaitBoxes.h"

namespace {

// Stands in for the loading window (which goes once the map has loaded):
// makes the client's own loading window on its creation and keeps the
// picture that window chose.
class LoadingPictureProbe : public UIWindow {
 public:
  LoadingPictureProbe(UIWindow* real, std::string* picture) : real_(real), picture_(picture) {}
  void OnCreate(int width, int height) override {
    if (!real_) return;
    real_->Create(width, height);
    if (auto* loading = dynamic_cast<UILoadingWnd*>(real_.get())) *picture_ = loading->Picture();
  }

 private:
  std::unique_ptr<UIWindow> real_;
  std::string* picture_;
};

class ClientAirshipMoveTest : public roottest::FieldClientTest {
 protected:
  // Enters the field map as the mode runner would and gives the picture its
  // loading window showed.
  std::string EnterAndTakePicture() {
    WindowRegistry& registry = client.WindowManager().Registry();
    const WindowClassConstructor* made = registry.FindClass("UILoadingWnd");
    if (!made) return "(no loading window)";
    const WindowClassConstructor real = *made;
    std::string picture = "(no loading window)";
    registry.RegisterClass("UILoadingWnd", [real, &picture](int id) -> UIWindow* {
      return new LoadingPictureProbe(real(id), &picture);
    });
    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    registry.RegisterClass("UILoadingWnd", real);
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (auto* game = dynamic_cast<CGameMode*>(mode.get())) game->OnExit();
    return picture;
  }
};

TEST_F(ClientAirshipMoveTest, TheNextMapLoadsOverTheAirplanePictureOnce) {
  roottest::WriteFieldMap(dir_);
  const std::string airplane = std::string(ui_art::kUiFolder) + "loading_airplane.jpg";
  // 0x0A4B: "field.gat" at cell 20, 30.
  std::vector<uint8_t> move = {0x4B, 0x0A, 'f', 'i', 'e', 'l', 'd', '.', 'g', 'a', 't'};
  move.resize(18, 0);
  move.insert(move.end(), {20, 0, 30, 0});
  Deliver(move);
  EXPECT_STREQ(client.GetShell().modes.nextMapName, "field.rsw");
  EXPECT_EQ(EnterAndTakePicture(), airplane);
  EXPECT_NE(EnterAndTakePicture(), airplane);
}

}  // namespace
