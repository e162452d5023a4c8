// The graphic settings window in the composed client: its display options are
// those of the options file (saved at exit), the sprite quality reaches the
// sprite loader at once, and a change that needs a restart closes the client
// with the start page asked for at exit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldMap.h"
#include "3dlib/DisplaySettings.h"
#include "client/Client.h"
#include "resource/ResMgr.h"
#include "shell/Environment.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/settings/UIGraphicSettingWnd.h"

namespace {

using W = UIGraphicSettingWnd;

class ClientGraphicSettingsTest : public roottest::FieldClientTest {
 protected:
  W* Open() {
    auto* w = dynamic_cast<W*>(client.WindowManager().MakeWindow(WindowId::GraphicSetting));
    if (w) w->SendMsg(nullptr, WindowMsg::TabChanged, 1);  // the display tab
    return w;
  }
};

TEST_F(ClientGraphicSettingsTest, TheDisplayOptionsAreThoseOfTheOptionsFile) {
  DisplaySettings& ds = client.State().Display();
  ds.spriteMode = 2;
  ds.textureMode = 2;
  W* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SpriteMode(), 2);
  w->SendMsg(w->SliderBar(W::kSpriteMode), WindowMsg::ScrollLeft);  // 2 -> 1
  w->SendMsg(w->SliderBar(W::kTextureMode), WindowMsg::ScrollLeft);
  w->questionAnswer = 182;
  w->SendMsg(nullptr, WindowMsg::Command, W::kApply);
  EXPECT_EQ(ds.spriteMode, 1);
  EXPECT_EQ(ds.textureMode, 1);
  EXPECT_EQ(ds.textureReduction, 2);
  // Mode 1 halves the sprites' height only, from now on.
  const SpriteReduction reduction = client.Resources().GetSpriteReduction();
  EXPECT_FALSE(reduction.halveWidth);
  EXPECT_TRUE(reduction.halveHeight);
}

TEST_F(ClientGraphicSettingsTest, ARestartChangeQuitsAndAsksForTheStartPage) {
  DisplaySettings& ds = client.State().Display();
  ds.fullScreen = 0;
  W* w = Open();
  ASSERT_NE(w, nullptr);
  UICheckBox* fullScreen = w->SwitchBox(W::kFullScreen);
  ASSERT_NE(fullScreen, nullptr);
  fullScreen->SetCheck(1);
  ASSERT_EQ(w->UpdateApplyState(), 2);
  w->questionAnswer = 182;
  w->SendMsg(nullptr, WindowMsg::Command, W::kApply);
  EXPECT_EQ(ds.fullScreen, 1);
  EXPECT_TRUE(client.Environment().startup.exitPageFlag);
}

}  // namespace
