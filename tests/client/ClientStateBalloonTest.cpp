// The state-icon balloon of the composed client: a status packet of the
// player puts its icon in the status-icon row, the mouse resting on the icon
// shows the state's description from the scripts, and the heat value status
// 373 carries is one more line of the balloon for ten seconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/game/ClientGameOverlay.h"
#include "client/map/ClientMap.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "script/LuaBridge.h"
#include "shell/Mouse.h"
#include "shell/Shell.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

constexpr uint32_t kSelf = 2000001;

// The descriptions and time limits the scripts give: state 373 has two lines
// and no time limit.
constexpr const char* kStateScripts = R"(
function GetTimeLimitInfo(state) return 0, -1 end
function GetStateIconDescript(state, line)
  if state == 373 and line == 1 then return "Overheat", 255, 255, 255 end
  if state == 373 and line == 2 then return "Cools down by itself", 200, 200, 200 end
  return "", 0, 0, 0
end
)";

class ClientStateBalloonTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
    // The built-in image of status 373 (its file name in UTF-8 on disk).
    const std::u8string iconFile = u8"data/texture/effect/오버히트.tga";
    dir_.WriteFile(std::string(iconFile.begin(), iconFile.end()), "x");
    // The status-icon row lays its icons out on the renderer's screen, the
    // balloon's hit test on the window manager's: both 800 x 600.
    renderer_.emplace(client, 800, 600);
    client.State().Character().accountId = kSelf;
    EnterField();
    client.GetShell().frameTimer.SetCatchUp(0);
    roottest::LoadMessageTexts(client, {{3026, "Heat %d"}}, 4000);
    client.State().LoadLuaDataFiles();
    std::string error;
    ASSERT_TRUE(client.State().m_luaBridge->RunChunk(kStateScripts, "states", &error)) << error;
    CommandToggles* toggles = client.GameContext().slash ? client.GameContext().slash->Toggles() : nullptr;
    ASSERT_NE(toggles, nullptr);
    if (!toggles->On(CmdSwitch::kStateInfo)) game_->RunSlashCommand(199, nullptr);
    ASSERT_TRUE(toggles->On(CmdSwitch::kStateInfo));
  }
  void TearDown() override {
    OnFieldMapTest::TearDown();
    mode_.reset();
    game_ = nullptr;
    client.Managers().DestroyManager(Manager::EffectMemoryMgr);
    client.Managers().DestroyManager(Manager::EffectMgr);
    renderer_.reset();
  }

  // 0x0983: a status of the player begins with its two values.
  void Status373(int32_t v1, int32_t v2) {
    std::vector<uint8_t> p(29, 0);
    auto put = [&](size_t at, uint32_t value, int width) {
      for (int i = 0; i < width; ++i) p[at + size_t(i)] = uint8_t(value >> (8 * i));
    };
    put(0, 0x0983, 2);
    put(2, 373, 2);
    put(4, kSelf, 4);
    put(8, 1, 1);
    put(9, 60000, 4);
    put(13, 60000, 4);
    put(17, uint32_t(v1), 4);
    put(21, uint32_t(v2), 4);
    Deliver(p);
  }

  // Frames with the mouse at a place of the screen.
  void FramesAt(int x, int y, int frames) {
    CMouse& mouse = client.GetShell().modeContext.mouse;
    mouse.curX = x, mouse.curY = y, mouse.curLeft = 0;
    for (int i = 0; i < frames; ++i) game_->OnUpdate();
  }

  // The state balloon's lines while it shows (none when hidden).
  std::vector<std::string> BalloonLines() {
    auto* overlay = dynamic_cast<ClientGameOverlay*>(client.GameContext().overlays);
    std::vector<std::string> lines;
    if (!overlay || !overlay->StateBalloonShown()) return lines;
    TipBalloon* balloon = overlay->StateBalloon(false);
    for (int n = 0; balloon && !balloon->Line(n).empty(); ++n) lines.push_back(balloon->Line(n));
    return lines;
  }

  std::optional<roottest::ClientNullRenderer> renderer_;
};

}  // namespace

// The heat value of status 373 is the balloon's last line while it is younger
// than 10,001 ms; an older one is dropped from the status record and the
// balloon. A packet whose second value is set carries no heat value.
TEST_F(ClientStateBalloonTest, TheHeatValueOfState373ShowsForTenSeconds) {
  // The first icon of the row layout (the interface's own): its right edge
  // 150 pixels from the screen's, its top at 16.
  constexpr int kIconX = 800 - 150 - 10, kIconY = 16 + 10;
  const struct {
    const char* what;
    int32_t v1, v2;
    uint32_t later;  // ms from the packet to the mouse on the icon
    std::vector<std::string> lines;
    int32_t valueAfter;  // the status record's value afterwards
  } cases[] = {
      {"at once", 5, 0, 0, {"Overheat", "Cools down by itself", "Heat 5"}, 5},
      {"ten seconds on", 8, 0, 10000, {"Overheat", "Cools down by itself", "Heat 8"}, 8},
      {"a millisecond more", 5, 0, 10001, {"Overheat", "Cools down by itself"}, 0},
      {"with a second value", 6, 2, 0, {"Overheat", "Cools down by itself"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FramesAt(10, 300, 2);  // away from the icons
    ASSERT_TRUE(BalloonLines().empty());
    Status373(c.v1, c.v2);
    clock_.Advance(c.later);
    FramesAt(kIconX, kIconY, 3);
    EXPECT_EQ(BalloonLines(), c.lines);
    EXPECT_EQ(client.State().Status().timedIconValue, c.valueAfter);
  }
}
