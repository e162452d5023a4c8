// The dressed characters' looks over the client state: the data scripts'
// answers for arrows, robes, riding, layer priorities and Doram offsets, the
// defaults when a script lacks the function, and the hide-other-players switch.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "MapFixture.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "world/sprites/ClientCharacterLooks.h"
#include "fakes/state/FakeClientState.h"

namespace {

// The rules the client state answers; the game mode answers the rest, which
// these tests do not ask.
class StateRules : public ClientStatePlayerRules {
 public:
  using ClientStatePlayerRules::ClientStatePlayerRules;
  int32_t AttackRange() const override { return 1; }
  int32_t ClickActionKind() const override { return 0; }
  bool PickRequested(uint32_t) const override { return false; }
  void AddPickRequest(uint32_t) override {}
  void PlayBgm(const char*) override {}
  void LaunchEffectAt(int32_t, const C3dVector&, int32_t) override {}
  int32_t MoveSpeed() const override { return 150; }
  void SkillCellWindow(int32_t, const int32_t*) override {}
  void PlayerDestination(int, int) override {}
  void RefreshCameraInfo() override {}
};

class ClientLooksScripts : public ::testing::Test {
 protected:
  void Load(const char* code) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>();
    state.m_luaBridge->Open();
    ASSERT_TRUE(state.m_luaBridge->LoadBuffer(code, std::char_traits<char>::length(code)));
  }
  worldtest::MapFolder folder;
  FakeClientState state;
  ClientStateCharacterLooks looks{state, folder.Resources()};
};

TEST_F(ClientLooksScripts, AnswersComeFromTheDataScripts) {
  Load(R"(
    function IsItemUsingArrow(v) return v == 11 end
    TB_Layer_Priority = {
      IsHelmRobe = function(r) return r == 3 end,
      IsIgnoredRidingState = function(i) return i == 5 end,
    }
    function DrawOnTop(robe, sex, job, action, frame) return action ~= 16 end
    function _New_DrawOnTop(robe, sex, job, action, frame) return frame == 0 and job == 4001, 0 end
    function GetLayerPriority(dir, layer, view) return dir * 1000 + layer * 10 + view end
    function OffsetItemPos_GetOffsetForDoram(view, dir, sex) return view + dir, sex - 1 end
    function IsTopLayer(v) return v == 9 end
  )");
  EXPECT_TRUE(looks.IsItemUsingArrow(11));
  EXPECT_FALSE(looks.IsItemUsingArrow(12));
  EXPECT_TRUE(looks.IsHelmRobe(3));
  EXPECT_FALSE(looks.IsHelmRobe(4));
  EXPECT_TRUE(looks.IsIgnoredRidingState(5));
  EXPECT_FALSE(looks.IsIgnoredRidingState(6));
  // The older draw-on-top function until the newer layer tables are loaded.
  EXPECT_TRUE(looks.RobeOnTop(2, 0, 4001, 0, 3));
  EXPECT_FALSE(looks.RobeOnTop(2, 0, 4001, 16, 0));
  state.Character().useNewDrawOnTop = 1;  // the head-gear query's switch: not the garment's
  EXPECT_FALSE(looks.NewLayerTable());
  EXPECT_FALSE(looks.RobeOnTop(2, 0, 4001, 16, 0));
  state.m_newLayerTable = 1;  // the start-up loaded the newer tables
  EXPECT_TRUE(looks.NewLayerTable());
  EXPECT_TRUE(looks.RobeOnTop(2, 0, 4001, 16, 0));
  EXPECT_FALSE(looks.RobeOnTop(2, 0, 4001, 0, 3));
  EXPECT_FALSE(looks.RobeOnTop(2, 0, 4002, 0, 0));
  EXPECT_EQ(looks.LayerPriority(4, 7), 47);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(looks.DoramOffset(20, 3, 1, &x, &y));
  EXPECT_EQ(x, 23);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(looks.IsTopLayer(9));
  EXPECT_FALSE(looks.IsTopLayer(8));
}

TEST_F(ClientLooksScripts, MissingScriptsKeepTheDefaults) {
  auto defaults = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_FALSE(looks.IsItemUsingArrow(11));
    EXPECT_FALSE(looks.IsHelmRobe(3));
    EXPECT_FALSE(looks.IsIgnoredRidingState(5));
    EXPECT_TRUE(looks.RobeOnTop(2, 0, 4001, 16, 0));
    EXPECT_EQ(looks.LayerPriority(4, 7), -1);
    int32_t x = 5, y = 6;
    EXPECT_FALSE(looks.DoramOffset(20, 3, 1, &x, &y));
    EXPECT_EQ(x, 5);
    EXPECT_FALSE(looks.IsTopLayer(9));
  };
  defaults("no script state");
  Load("x = 1");
  defaults("a script without the functions");
  // A function that fails keeps the default too.
  Load("function DrawOnTop() error('broken') end");
  EXPECT_TRUE(looks.RobeOnTop(2, 0, 4001, 16, 0));
}

TEST_F(ClientLooksScripts, ThePlayersOwnLookIsTheClientStatesCopy) {
  state.Character().head = 12;
  state.Character().garment = 5;
  state.Character().weapon = (int64_t{2104} << 32) | 1201;
  state.Character().effectState = 0x400;
  state.Actors().lastBodyState = 3;
  state.Actors().healthState = 0x4;
  state.Character().bodyStyle = 1;
  state.Map().startX = 33, state.Map().startY = 44, state.Map().startDir = 2;
  StateRules rules(state);
  PcLookRecord look;
  ASSERT_TRUE(rules.OwnLook(look));
  EXPECT_EQ(look.head, 12);
  EXPECT_EQ(look.robe, 5);
  EXPECT_EQ(look.bodyStyle, 1);
  EXPECT_EQ(look.weapon, 1201);
  EXPECT_EQ(look.weaponHigh, 2104);
  EXPECT_EQ(look.bodyState, 3);
  EXPECT_EQ(look.healthState, 0x4);
  EXPECT_EQ(look.option, 0x400u);
  EXPECT_EQ(look.bodyVariant, 0);
  // The player starts on the client state's cell, facing its direction.
  EXPECT_EQ(std::make_tuple(look.x, look.y, look.dir), std::make_tuple(33, 44, 2));
}

TEST_F(ClientLooksScripts, OtherPlayersFadeWithTheHideSwitch) {
  EXPECT_FALSE(looks.OtherPlayersFaded());
  state.Options().hideOtherPlayers = 1;
  EXPECT_TRUE(looks.OtherPlayersFaded());
}

}  // namespace
