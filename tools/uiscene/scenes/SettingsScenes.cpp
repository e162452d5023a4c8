// The game settings window (305) on its basic tab: the snap, effect and
// control switches, the music and effect volumes with their switches, the
// zoom-out and the mail switch; and a second one on its advanced tab with the
// OpenGL back end, a display, a mode, the quality sliders and the Apply
// button of a changed texture quality.
#include <map>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/settings/UIGraphicSettingWnd.h"
#include "fakes/ui/settings/SettingsWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneSettings : public ui::FakeGraphicSettingsFacts {
 public:
  int32_t Option(const std::string& name) override { return options.count(name) ? options[name] : 0; }
  void SetOption(const std::string& name, int32_t value) override { options[name] = value; }
  int32_t MusicVolume() override { return 90; }
  int32_t EffectVolume() override { return 110; }
  std::vector<std::string> BackEnds() override { return {"OpenGL"}; }
  int32_t AppliedBackEnd() override { return 0; }
  std::vector<std::string> Displays(int32_t) override { return {"Built-in display"}; }
  int32_t AppliedDisplay() override { return 0; }
  std::vector<ui::DisplayMode> Modes(int32_t, int32_t) override {
    return {{1280, 720, 32, "1280 x 720 x 32"}, {1600, 900, 32, "1600 x 900 x 32"}};
  }
  std::vector<std::string> Skins() override { return {"Autumn", "Night"}; }
  int32_t CurrentSkin() override { return 1; }
  std::string CurrentSkinName() override { return "Night"; }
  std::map<std::string, int32_t> options{{"/snap", 1}, {"/fog", 1}, {"/effect", 1}, {"/lightmap", 1},
                                         {"/bgm", 1},  {"/sound", 1}, {"bShowMapName", 1}, {"WIDTH", 1600},
                                         {"HEIGHT", 900}, {"BITPERPIXEL", 32}, {"SPRITEMODE", 2},
                                         {"TEXTUREMODE", 2}, {"Trilinear", 1}};
};

}  // namespace

void SettingsScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  AddCrossCheckBoxArt(b);
  const struct {
    const char* stem;
    uint32_t fill;
  } buttons[] = {{"btn_reset", 0xFFE8E0C8}, {"btn_apply", 0xFFD8E8F8}, {"btn_close", 0xFFF0E0D8}};
  for (const auto& button : buttons)
    for (const char* look : {"", "_a", "_b"}) b[kUi + button.stem + look + ".bmp"] = Block(42, 20, button.fill, 0xFF505050);

  // The horizontal slider: arrows, track and a four-pixel-piece thumb.
  b[kUi + "scroll1left.bmp"] = Block(13, 11, 0xFFD0D0D0, 0xFF606060);
  b[kUi + "scroll1right.bmp"] = Block(13, 11, 0xFFD0D0D0, 0xFF606060);
  b[kUi + "scroll1mid.bmp"] = Art(13, 11, [](int, int y) -> uint32_t { return y == 5 ? 0xFF808080 : 0xFFF0F0F0; });
  for (const char* piece : {"scroll1bar_left.bmp", "scroll1bar_mid.bmp", "scroll1bar_right.bmp"})
    b[kUi + piece] = Art(4, 11, [](int, int y) -> uint32_t { return y == 0 || y == 10 ? 0xFF303030 : 0xFF6080C0; });

  // The list box's drop-down arrow.
  b[kUi + "basic_interface\\txtbox_btn_a.bmp"] = Art(16, 18, [](int x, int y) -> uint32_t {
    if (y == 0 || y == 17 || x == 0 || x == 15) return 0xFF808080;
    return y >= 7 && y <= 10 && x >= 4 + (y - 7) && x <= 11 - (y - 7) ? 0xFF303030 : 0xFFE0E0E0;
  });

  // The theme switch: a 34 x 9 slide, its knob left (old) or right (new).
  for (int on = 0; on <= 1; ++on)
    b[kUi + "UIRenewal\\BasicInfo\\btn_tema_" + std::to_string(on) + ".bmp"] =
        Art(34, 9, [on](int x, int y) -> uint32_t {
          const bool knob = on ? x >= 22 : x < 12;
          if (y == 0 || y == 8 || x == 0 || x == 33) return 0xFF505050;
          return knob ? 0xFF3070C0 : 0xFFD8D8D8;
        });

  static SceneSettings basic, advanced;
  auto* first = Place(m, new UIGraphicSettingWnd(basic), 10, 10, UIGraphicSettingWnd::kWidth,
                      UIGraphicSettingWnd::kHeight);
  (void)first;
  auto* second = Place(m, new UIGraphicSettingWnd(advanced), 420, 10, UIGraphicSettingWnd::kWidth,
                       UIGraphicSettingWnd::kHeight);
  second->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  second->SendMsg(second->SliderBar(UIGraphicSettingWnd::kTextureMode), WindowMsg::ScrollLeft);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
