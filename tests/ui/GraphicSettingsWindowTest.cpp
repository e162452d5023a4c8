// The game settings window (305): switches act at once with their reactions,
// the mail switch asks the server (0x0B93), sliders set volumes within 0-127,
// and Apply puts the advanced settings into effect: texture quality reloads
// the textures without a device reset, trilinear resets the device, and
// display changes are stored for the next start.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/settings/UIGraphicSettingWnd.h"
#include "fakes/ui/settings/SettingsWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using W = UIGraphicSettingWnd;
using Bytes = std::vector<uint8_t>;

// Records what the window changes; the device and texture calls are spied.
class SpySettings : public ui::FakeGraphicSettingsFacts {
 public:
  // An unset option reads as 0 without being added to the map. The mail test relies on this when
  // it checks that no entry for its option exists.
  int32_t Option(const std::string& name) override { return options.count(name) ? options[name] : 0; }
  // Option writes stay out of the call list, so a switch that merely stores its value leaves that
  // list empty.
  void SetOption(const std::string& name, int32_t value) override { options[name] = value; }
  void ApplyFog(bool on) override { calls.push_back(std::string("fog ") + (on ? "on" : "off")); }
  void RefreshJobEffects() override { calls.push_back("job effects"); }
  void SetZoomOutDistance(float d) override { calls.push_back("zoom " + std::to_string(int(d))); }
  int32_t MusicVolume() override { return music; }
  void SetMusicVolume(int32_t v) override { music = v; }
  int32_t EffectVolume() override { return effect; }
  void SetEffectVolume(int32_t v) override { effect = v; }
  std::vector<std::string> BackEnds() override { return {"OpenGL"}; }
  int32_t AppliedBackEnd() override { return 0; }
  std::vector<std::string> Displays(int32_t) override { return {"Screen 1", "Screen 2"}; }
  int32_t AppliedDisplay() override { return 0; }
  // The first mode matches the width, height and depth in the starting options, which makes row 0
  // the selected one when the window opens.
  std::vector<ui::DisplayMode> Modes(int32_t, int32_t) override {
    return {{1024, 768, 32, "1024 x 768 x 32"}, {1600, 900, 32, "1600 x 900 x 32"}};
  }
  // The divisor is kept as a value and not logged as a call; the reload that has to follow it is
  // logged.
  void SetTextureDivisor(int32_t d) override { divisor = d; }
  int32_t TextureDivisor() override { return divisor; }
  void ReloadTextures() override { calls.push_back("reload textures"); }
  void ResetDevice() override { calls.push_back("reset device"); }
  // Logged instead of carried out, so the test goes on and can look at what was stored.
  void QuitForRestart() override { calls.push_back("quit"); }
  std::vector<std::string> Skins() override { return skins; }
  int32_t CurrentSkin() override { return skin; }
  // The new index is kept as well as logged, so the window compares a later choice with the skin
  // now in use; -1 is the basic skin.
  void SelectSkin(int32_t index) override {
    calls.push_back("skin " + std::to_string(index));
    skin = index;
  }

  std::map<std::string, int32_t> options{{"WIDTH", 1024}, {"HEIGHT", 768}, {"BITPERPIXEL", 32},
                                         {"SPRITEMODE", 2}, {"TEXTUREMODE", 2}, {"/fog", 0}};
  std::vector<std::string> calls;
  // The effect volume starts one below the top of 127, so a single step reaches the end of the
  // range.
  int32_t music = 100, effect = 126, divisor = 1;
  std::vector<std::string> skins;
  int32_t skin = -1;
};

class GraphicSettingsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterGraphicSettingWindow(m.Registry(), &spy);
    RegisterComboBoxWindows(m.Registry());
  }
  void TearDown() override { m.RemoveAllWindows(); }
  // Calls made while the window opens are dropped, so the list holds what the test itself causes.
  // Options and volumes changed during opening are kept.
  W* Open() {
    auto* w = dynamic_cast<W*>(m.MakeWindow(WindowId::GraphicSetting));
    if (w) spy.calls.clear();
    return w;
  }
  // Flips the box through SetCheck, which also sets off the window's reaction, so no mouse
  // position is needed.
  void Click(W* w, W::Switch which) {
    UICheckBox* box = w->SwitchBox(which);
    box->SetCheck(box->GetState() ? 0 : 1);
  }
  SpySettings spy;
};

}  // namespace

TEST_F(GraphicSettingsTest, SwitchesActAtOnce) {
  W* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetWidth(), W::kWidth);
  const struct {
    W::Switch which;
    const char* option;
    int32_t value;      // the option after one click
    const char* call;   // the reaction, or null
  } cases[] = {
      {W::kFog, "/fog", 1, "fog on"},
      {W::kAura, "/aura", 1, "job effects"},  // shown inverted: the box was on for 0
      {W::kZoomOut, "ZoomOut", 1, "zoom 480"},
      {W::kSnap, "/snap", 1, nullptr},
      {W::kShowMapName, "bShowMapName", 1, nullptr},
  };
  for (const auto& c : cases) {
    spy.calls.clear();
    Click(w, c.which);
    EXPECT_EQ(spy.options[c.option], c.value) << c.option;
    // A null call means that the switch stores its option and does nothing else, which the empty
    // list then proves.
    if (c.call) {
      EXPECT_EQ(spy.calls, (std::vector<std::string>{c.call})) << c.option;
    }
    else EXPECT_TRUE(spy.calls.empty()) << c.option;
  }
  // The theme box stores the new interface's switch.
  w->ThemeBox()->SetCheck(1);
  EXPECT_EQ(spy.options["NewUI_Dakk"], 1);
}

TEST_F(GraphicSettingsTest, TheMailSwitchOnlyAsksTheServer) {
  W* w = Open();
  Click(w, W::kMail);
  Click(w, W::kMail);
  // struct.pack('<HHii', 0x0B93, 0, 1, 1) and then with 0
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  // Little-endian: the packet number, a two-byte 0, a four-byte 1 and the wanted state as four
  // bytes. The state is 1 for the first click and 0 for the second, so the box itself flips
  // although no option is stored.
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0x93, 0x0B, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(h.Commands().packets[1], (Bytes{0x93, 0x0B, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(spy.options.count("MailAll"), 0u);
}

TEST_F(GraphicSettingsTest, SlidersSetVolumesWithinTheirRange) {
  W* w = Open();
  UIScrollBar* music = w->SliderBar(W::kMusicVolume);
  UIScrollBar* effect = w->SliderBar(W::kEffectVolume);
  EXPECT_EQ(music->GetPos(), 100);
  // The return value is the distance really moved, not the one asked for: 100 - 30 gives 70 and
  // returns -30.
  EXPECT_EQ(w->SendMsg(music, WindowMsg::ScrollHorizontallyBy, -30), -30);
  EXPECT_EQ(spy.music, 70);
  EXPECT_EQ(w->SendMsg(effect, WindowMsg::ScrollRight), 1);
  EXPECT_EQ(w->SendMsg(effect, WindowMsg::ScrollRight), 0);  // already at 127
  EXPECT_EQ(spy.effect, 127);
  // From 70 a move of -500 is cut to -70, which ends at 0.
  EXPECT_EQ(w->SendMsg(music, WindowMsg::ScrollHorizontallyBy, -500), -70);
  EXPECT_EQ(spy.music, 0);
}

TEST_F(GraphicSettingsTest, TextureQualityReloadsTexturesWithoutResettingTheDevice) {
  W* w = Open();
  // Tab 1 holds the advanced settings, whose changes wait for Apply.
  w->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  EXPECT_EQ(w->UpdateApplyState(), 0);
  // The sender tells the window which slider moved, so the slider itself is passed along.
  w->SendMsg(w->SliderBar(W::kTextureMode), WindowMsg::ScrollLeft);  // mode 2 -> 1
  EXPECT_EQ(w->UpdateApplyState(), 1);
  // 182 is the yes to the question that Apply asks, and it has to be set before the command. The
  // value stays in the window, so the second Apply below is answered by it too.
  w->questionAnswer = 182;
  w->SendMsg(nullptr, WindowMsg::Command, W::kApply);
  EXPECT_EQ(spy.calls, (std::vector<std::string>{"reload textures"}));
  // Texture mode 2 goes with divisor 1, and mode 1 with divisor 2.
  EXPECT_EQ(spy.divisor, 2);
  EXPECT_EQ(spy.options["TEXTUREMODE"], 1);
  // Once applied, the new mode is the one to compare with, so nothing is pending any more.
  EXPECT_EQ(w->UpdateApplyState(), 0);

  // A change of the trilinear filter resets the device and reloads.
  spy.calls.clear();
  Click(w, W::kTrilinear);
  w->SendMsg(nullptr, WindowMsg::Command, W::kApply);
  // The comparison fixes the order too: the device is reset before the textures are loaded again.
  EXPECT_EQ(spy.calls, (std::vector<std::string>{"reset device", "reload textures"}));

  // A no leaves everything as it was.
  spy.calls.clear();
  w->SendMsg(w->SliderBar(W::kSpriteMode), WindowMsg::ScrollLeft);
  w->questionAnswer = 183;
  w->SendMsg(nullptr, WindowMsg::Command, W::kApply);
  EXPECT_TRUE(spy.calls.empty());
  // The slider has moved, but its value reaches the options after a yes; 183 is the no.
  EXPECT_EQ(spy.options["SPRITEMODE"], 2);
}

TEST_F(GraphicSettingsTest, ADisplayModeChangeIsStoredForTheNextStart) {
  W* w = Open();
  w->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  ASSERT_EQ(w->Modes().size(), 2u);
  EXPECT_EQ(w->SelectedMode(), 0);
  // A chosen row belongs to the list opened last, so the mode list has to be opened before row 1
  // is sent.
  w->SendMsg(nullptr, WindowMsg::Command, W::kModeList);
  w->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);
  // State 2 marks a change that waits for the next start, where 1 above stood for one that takes
  // effect at once.
  EXPECT_EQ(w->UpdateApplyState(), 2);
  w->questionAnswer = 182;
  w->SendMsg(nullptr, WindowMsg::Command, W::kApply);
  EXPECT_EQ(spy.options["WIDTH"], 1600);
  EXPECT_EQ(spy.options["HEIGHT"], 900);
  EXPECT_EQ(spy.options["RENDERSYSTEM"], 0);
  // No reset and no reload: the running device keeps its mode, and the stored values are read
  // after the restart.
  EXPECT_EQ(spy.calls, (std::vector<std::string>{"quit"}));
}

// The skin list: "<Basic Skin>" first, then every skin; the selected line is
// the chosen skin + 1; at most five lines tall. A line chooses skin line - 1.
TEST_F(GraphicSettingsTest, TheSkinListOffersTheBasicSkinAndEverySkinFound) {
  const struct {
    std::vector<std::string> skins;
    int32_t current;
    int selectedLine, height;
  } cases[] = {
      {{}, -1, 0, 16},
      {{"Blue", "Red"}, 1, 2, 48},
      {{"a", "b", "c", "d", "e", "f"}, 0, 1, 80},
  };
  for (const auto& c : cases) {
    spy.skins = c.skins;
    spy.skin = c.current;
    W* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::Command, W::kSkinList);
    auto* list = dynamic_cast<UIComboBoxWnd*>(m.GetWindow(UIComboBoxWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List()->RowCount(), int(c.skins.size()) + 1);
    EXPECT_EQ(list->List()->RowText(0), "<Basic Skin>");
    for (size_t i = 0; i < c.skins.size(); ++i) EXPECT_EQ(list->List()->RowText(int(i) + 1), c.skins[i]);
    EXPECT_EQ(list->List()->GetSelected(), c.selectedLine);
    EXPECT_EQ(list->GetHeight(), c.height);
    // Takes the open list away together with the window, so the next case builds both from its own
    // skins.
    m.RemoveAllWindows();
  }
}

TEST_F(GraphicSettingsTest, ChoosingASkinLineSelectsItOnlyWhenItChanges) {
  spy.skins = {"Blue", "Red"};
  spy.skin = 0;
  W* w = Open();
  w->SendMsg(nullptr, WindowMsg::Command, W::kSkinList);
  w->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);  // the chosen skin again
  EXPECT_TRUE(spy.calls.empty());
  w->SendMsg(nullptr, WindowMsg::Command, W::kSkinList);
  w->SendMsg(nullptr, WindowMsg::ChooseListRow, 0);  // the basic skin
  w->SendMsg(nullptr, WindowMsg::Command, W::kSkinList);
  w->SendMsg(nullptr, WindowMsg::ChooseListRow, 2);
  EXPECT_EQ(spy.calls, (std::vector<std::string>{"skin -1", "skin 1"}));
  // A skin answer does not touch the display choice.
  w->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  // The last row chosen was 2; had it been taken for a display mode, a change would now be
  // pending.
  EXPECT_EQ(w->UpdateApplyState(), 0);
}

TEST_F(GraphicSettingsTest, ResetChoosesTheFirstSkin) {
  spy.skins = {"Blue", "Red"};
  spy.skin = 1;
  W* w = Open();
  w->questionAnswer = 182;
  w->SendMsg(nullptr, WindowMsg::Command, W::kReset);
  // Reset goes to index 0, the first skin found, and not to the basic skin at -1.
  EXPECT_EQ(spy.skin, 0);
}

TEST_F(GraphicSettingsTest, TheThemeBoxSwitchesTheWindowsLookAndFollowsTheOption) {
  spy.options["NewUI_Dakk"] = 1;
  W* w = Open();
  ASSERT_NE(w, nullptr);
  std::vector<std::pair<int, WindowMsg>> told;
  std::map<int, uiharness::ProbeWindow*> windows;
  for (int id : {int(WindowId::MapName), int(WindowId::ExpBar), int(WindowId::BasicInfo), int(WindowId::MenuIcon), 273}) {
    // The fixture's own Open hides the base class's version that takes a window id, so the base
    // has to be named.
    windows[id] = UiTest::Open(id);
    ASSERT_NE(windows[id], nullptr) << id;
    // The id is captured by value because the loop variable is gone when the messages arrive; the
    // shared log is captured by reference.
    windows[id]->onMessage = [&told, id](uiharness::ProbeWindow&, WindowMsg message, intptr_t, intptr_t) -> intptr_t {
      told.emplace_back(id, message);
      return 0;
    };
  }
  w->ThemeBox()->SetCheck(0);
  EXPECT_EQ(spy.options["NewUI_Dakk"], 0);
  EXPECT_FALSE(windows[WindowId::MapName]->IsShown());
  EXPECT_FALSE(windows[WindowId::ExpBar]->IsShown());
  // The exact list checks the order and also that the map name and the experience bar are hidden
  // without being sent a message.
  EXPECT_EQ(told, (std::vector<std::pair<int, WindowMsg>>{{273, WindowMsg::ArtChanged},
                                                          {WindowId::BasicInfo, WindowMsg::Resize},
                                                          {WindowId::MenuIcon, WindowMsg::Refresh}}));
  // A refresh shows the option as it stands now and applies it again.
  spy.options["NewUI_Dakk"] = 1;
  // The option is changed behind the window's back, so the box can show 1 only if the rebuild
  // reads it again.
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  EXPECT_EQ(w->ThemeBox()->GetState(), 1);
  EXPECT_TRUE(windows[WindowId::MapName]->IsShown());
  EXPECT_TRUE(windows[WindowId::ExpBar]->IsShown());
}

TEST_F(GraphicSettingsTest, TheWindowReopensWhereItWasLeft) {
  // A reference, so the reads after the window is deleted see the place written back into this
  // same record.
  LayoutRecord& record = *m.GetLayoutRecord("DETAILLEVELWNDINFO");
  record.SetRect(120, 90, 400, 350);
  W* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetX(), 120);
  EXPECT_EQ(w->GetY(), 90);
  w->Move(33, 44);
  m.DeleteWindow(WindowId::GraphicSetting);
  // The record is read after a frame has passed, when the deletion is complete.
  h.Frame();
  EXPECT_EQ(record.Get("X"), 33);
  EXPECT_EQ(record.Get("Y"), 44);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetX(), 33);
  EXPECT_EQ(w->GetY(), 44);
  // A place off the screen gives the default place.
  w->Move(5000, 44);
  m.DeleteWindow(WindowId::GraphicSetting);
  h.Frame();
  w = Open();
  ASSERT_NE(w, nullptr);
  // Only x was off the screen, yet y returns to its default as well and does not stay at 44.
  EXPECT_EQ(w->GetX(), 200);
  EXPECT_EQ(w->GetY(), 200);
}
