// The graphic settings window in the composed client: its display options are
// those of the options file (saved at exit), the sprite quality reaches the
// sprite loader at once, and a change that needs a restart closes the client
// with the start page asked for at exit; the effect, shading and zoom boxes
// act on the running map at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "ResTestSupport.h"
#include "ScopedX11Video.h"
#include "VirtualDisplay.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/Surface.h"
#include "resource/ModelTexture.h"
#include "effect/ambience/MapAmbient.h"
#include "client/Client.h"
#include "client/ports/SoundPorts.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "resource/ResMgr.h"
#include "shell/Environment.h"
#include "shell/Mode.h"
#include "shell/SoundMgr.h"
#include "world/view/View.h"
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

// A texture mode applied in the window makes the 3D models' textures again at
// the new reduction, the same texture objects the models hold.
TEST_F(ClientGraphicSettingsTest, AnAppliedTextureModeRemakesTheModelsTexturesInPlace) {
  roottest::ClientNullRenderer null(client, 640, 480);
  dir_.WriteFile("data/texture/wall.bmp", restest::MakeBmp24(128, 64, std::vector<uint32_t>(128 * 64, 0xFF808080)));
  DisplaySettings& ds = client.State().Display();
  ds.textureMode = 2;
  ds.textureReduction = 1;
  ModelTextureStore& store = client.Render().modelTextures;
  ModelTexture* wall = store.GetTexture("wall.bmp", 0, 0, 1, 0);
  ASSERT_NE(wall, store.GetSharedTexture());
  CTexture* made = TextureOfResTexture(wall->GetTexture());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->imageWidth, 128u);
  W* w = Open();
  ASSERT_NE(w, nullptr);
  w->SendMsg(w->SliderBar(W::kTextureMode), WindowMsg::ScrollLeft);  // 2 -> 1: halved
  w->questionAnswer = 182;
  w->SendMsg(nullptr, WindowMsg::Command, W::kApply);
  ASSERT_EQ(ds.textureReduction, 2);
  EXPECT_EQ(TextureOfResTexture(wall->GetTexture()), made);
  EXPECT_EQ(made->imageWidth, 64u);
  EXPECT_EQ(made->imageHeight, 32u);
  client.WindowManager().DeleteWindow(WindowId::GraphicSetting);
  store.Clear();
}

// The basic tab's switches are the chat commands' switches the game reads,
// and the options file's values: a box the player changes is what the game
// and the saved options then hold, and a chat command's change shows in the box.
TEST_F(ClientGraphicSettingsTest, TheSwitchesAreTheChatCommandsSwitchesAndTheSavedOptions) {
  CommandToggles* toggles = client.GameContext().slash->Toggles();
  ASSERT_NE(toggles, nullptr);
  state::OptionsRecord& options = client.State().Options();
  W* w = dynamic_cast<W*>(client.WindowManager().MakeWindow(WindowId::GraphicSetting));
  ASSERT_NE(w, nullptr);
  w->SwitchBox(W::kAura2)->SetCheck(0);  // "aura on" off: the aura-off switch
  EXPECT_EQ(toggles->Get(CmdSwitch::kAuraOff), 1);
  w->SwitchBox(W::kNoShift)->SetCheck(1);
  EXPECT_EQ(toggles->Get(CmdSwitch::kNoShift), 1);
  w->SwitchBox(W::kEmblemFrame)->SetCheck(1);
  EXPECT_EQ(toggles->Get(CmdSwitch::kFrame), 1);
  EXPECT_EQ(options.saved.effectOptions[1], 1);
  w->SwitchBox(W::kZoomOut)->SetCheck(1);
  EXPECT_EQ(options.saved.effectOptions[0], 1);
  w->SwitchBox(W::kShowMapName)->SetCheck(0);
  EXPECT_EQ(options.saved.effectOptions[3], 0);
  w->SwitchBox(W::kExtendDamage)->SetCheck(0);
  EXPECT_EQ(options.saved.effectOptions[2], 0);
  // A chat command's switch shows when the window refreshes.
  toggles->Set(CmdSwitch::kLightmap, 1);
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  EXPECT_EQ(w->SwitchBox(W::kLightmap)->GetState(), 1);
}

// On a screen of another depth than 32 bits the window still finds the size
// the client plays at (the options ask for 32 bits) and shows it, with nothing
// to apply (the Apply button stays put away).
TEST_F(ClientGraphicSettingsTest, OnAScreenOfAnyDepthTheWindowShowsThePlayedSizeWithNothingToApply) {
  for (const char* screen : {"1280x1024x16", "1280x1024x24"}) {
    testsupport::VirtualDisplay display(screen);
    if (!display.Ready()) GTEST_SKIP() << display.Why();
    testsupport::ScopedX11Video video;
    ASSERT_TRUE(video.Started()) << video.Error();
    DisplaySettings& ds = client.State().Display();
    ds.width = 1024;
    ds.height = 768;
    ds.bitsPerPixel = 32;
    ds.fullScreen = 0;
    W* w = Open();
    ASSERT_NE(w, nullptr) << screen;
    const int selected = w->SelectedMode();
    ASSERT_GE(selected, 0) << screen;
    EXPECT_EQ(w->Modes()[size_t(selected)].text, "1024 x 768 x 32") << screen;
    EXPECT_EQ(w->UpdateApplyState(), 0) << screen;
    w->SendMsg(nullptr, WindowMsg::Command, W::kClose);
    EXPECT_EQ(client.WindowManager().GetWindow(WindowId::GraphicSetting), nullptr) << screen;
  }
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

// The music slider sets the level the music fades back to after a mode's
// fade-out, and so the level the options file keeps for the next start.
TEST_F(ClientGraphicSettingsTest, TheMusicSliderIsTheLevelTheFadesReturnToAndTheSavedOne) {
  ShellEnvironment& env = client.Environment();
  env.setup.soundMode = 0;  // the volumes are kept without a sound device
  ASSERT_TRUE(env.sound.CreateSoundMgr());
  CSoundMgr* sound = dynamic_cast<SoundManagerControl&>(env.sound).Manager();
  ASSERT_NE(sound, nullptr);
  sound->SetBgmVolume(100);
  sound->SetBgmFadeVolume(100);
  W* w = Open();
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 3; ++i) w->SendMsg(w->SliderBar(W::kMusicVolume), WindowMsg::ScrollLeft);
  EXPECT_EQ(sound->GetBgmVolume(), 97);
  // The options file keeps the fade level as "Bgm_Volume".
  EXPECT_EQ(sound->GetBgmFadeVolume(), 97);
  // A mode's end fades the music out; the next mode's first frame fades it in.
  sound->FadeOutBgm();
  sound->WaitForFade();
  EXPECT_EQ(sound->GetBgmVolume(), 0);
  sound->FadeInBgm();
  sound->WaitForFade();
  EXPECT_EQ(sound->GetBgmVolume(), 97) << "the fade-in brought the old level back";
  env.sound.DestroySoundMgr();
}

}  // namespace

// The boxes that act on the map at once: the effect box starts and ends the
// Christmas maps' snow, the shading box switches the map's light maps (the
// renderer draws the ground's light layer only while it is on), and the zoom
// box sets how far the camera may go out of doors.
TEST_F(ClientGraphicSettingsTest, TheMapBoxesActOnTheRunningMapAtOnce) {
  roottest::ClientNullRenderer screen(client, 800, 600);
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World()->player, nullptr);
  W* w = Open();
  ASSERT_NE(w, nullptr);
  CMapAmbient& ambient = client.MapAmbient();

  // Off a Christmas map the effect box starts no snow.
  w->SwitchBox(W::kEffect)->SetCheck(0);
  w->SwitchBox(W::kEffect)->SetCheck(1);
  EXPECT_TRUE(ambient.Weather().Empty());
  game->mapName = "xmas.rsw";
  w->SwitchBox(W::kEffect)->SetCheck(0);
  w->SwitchBox(W::kEffect)->SetCheck(1);
  EXPECT_FALSE(ambient.Weather().Empty()) << "the snow starts on the player";

  const struct {
    W::Switch box;
    int check;
    bool lightmapOff;
    float outdoorMaxDistance;
  } cases[] = {
      {W::kLightmap, 0, true, 400.0f},
      {W::kLightmap, 1, false, 400.0f},
      {W::kZoomOut, 1, false, 480.0f},
      {W::kZoomOut, 0, false, 400.0f},
  };
  CRenderer* renderer = client.Render().Renderer();
  ASSERT_NE(renderer, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << int(c.box) << " set to " << c.check);
    w->SwitchBox(c.box)->SetCheck(c.check);
    EXPECT_EQ(ambient.isLightMapOff, c.lightmapOff);
    EXPECT_EQ(game->Camera().outdoorMaxDistance, c.outdoorMaxDistance);
    // The next frame draws the ground with its light layer only while shading is on.
    game->OnUpdate();
    EXPECT_EQ(renderer->LightmapOption(), c.lightmapOff ? 0 : 1);
  }
}

// The camera a map starts with is the one the options file restored (the
// pair of outdoor maps and, with the zoom option, the wider limit), and the
// camera a map ends with is what the options file writes back at exit.
TEST_F(ClientGraphicSettingsTest, TheCameraStartsFromTheSavedViewAndLeavesItsLastViewToBeSaved) {
  CameraMemory& saved = client.State().Options().saved.camera;
  saved.outdoorLatitude = -30.0f;
  saved.outdoorDistance = 450.0f;
  saved.outdoorMaxDistance = 480.0f;
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->View(), nullptr);
  EXPECT_FLOAT_EQ(game->View()->latitude, -30.0f);
  EXPECT_FLOAT_EQ(game->View()->distance, 450.0f);

  game->Camera().latitude = -50.0f;
  game->Camera().distance = 320.0f;
  client.GetShell().modes.currentMode = nullptr;
  game->OnExit();
  EXPECT_FLOAT_EQ(saved.outdoorLatitude, -50.0f);
  EXPECT_FLOAT_EQ(saved.outdoorDistance, 320.0f);
}
