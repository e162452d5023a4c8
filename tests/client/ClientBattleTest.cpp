// The battle packets in the composed client: the player's PvP rank is kept on
// its actor with the first-rank time, and the play screen's ranking overlay
// reads them back; another actor keeps its rank. The two side scores are drawn
// over the frame on a map of property 19.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "3dlib/null/RendererNull.h"
#include "mode/game/GameMode.h"
#include "mode/game/overlay/PlayOverlaysGame.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "state/ClientState.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Rank(uint32_t id, int32_t rank, int32_t second) {
  Bytes p{0x9A, 0x01};
  for (uint32_t v : {id, static_cast<uint32_t>(rank), static_cast<uint32_t>(second)})
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(v >> (8 * i)));
  return p;
}

class ClientBattleTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
    ASSERT_NE(game_->World()->player, nullptr);
  }
  void TearDown() override {
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    if (game_) game_->OnExit();
  }
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
};

// The same on the client's own renderer (the null back end), whose frames the
// game mode draws.
class ClientBattleScreenTest : public ClientBattleTest {
 protected:
  void TearDown() override {
    ClientBattleTest::TearDown();
    mode_.reset();
  }
  roottest::ClientNullRenderer null_{client, 640, 480};
};

Bytes Scores(int16_t a, int16_t b) {
  return Bytes{0xDE, 0x02, uint8_t(a), uint8_t(uint16_t(a) >> 8), uint8_t(b), uint8_t(uint16_t(b) >> 8)};
}

}  // namespace

// The score packet's two sides are drawn after the frame (their icons reach
// the next frame's draws) on a map of property 19 while both are 0 or more.
TEST_F(ClientBattleScreenTest, TheSideScoresAreDrawnOverTheFrameOnAScoreMap) {
  struct Case {
    int32_t property19;
    int16_t a, b;
    bool drawn;
  };
  const Case cases[] = {{1, 7, 12, true}, {0, 7, 12, false}, {1, -1, 12, false}, {1, 0, 0, true}};
  auto* renderer = dynamic_cast<CRendererNull*>(client.Render().Renderer());
  ASSERT_NE(renderer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.property19 << " " << c.a << ":" << c.b);
    game_->World()->mapFlags[2] = c.property19;
    Deliver(Scores(c.a, c.b));
    for (int frame = 0; frame < 2; ++frame) {
      clock_.Advance(40);
      game_->OnUpdate();
    }
    bool lion = false, eagle = false;
    for (const NullDraw& draw : renderer->Draws()) {
      if (!draw.texture) continue;
      lion = lion || std::string(draw.texture->name) == "effect\\사자(A).bmp";
      eagle = eagle || std::string(draw.texture->name) == "effect\\독수리(B).bmp";
    }
    EXPECT_EQ(lion, c.drawn);
    EXPECT_EQ(eagle, c.drawn);
  }
}

// Each map entered starts without scores in the client state as on the
// screen, until the server sends them again.
TEST_F(ClientBattleTest, AMapEnteredStartsWithoutScores) {
  Deliver(Scores(7, 12));
  ASSERT_EQ(client.State().Battle().teamScoreA, 7);
  ASSERT_EQ(client.State().Battle().teamScoreB, 12);
  game_->OnExit();
  game_ = nullptr;
  mode_ = roottest::EnterFieldMap(client);
  game_ = dynamic_cast<CGameMode*>(mode_.get());
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(client.State().Battle().teamScoreA, -1);
  EXPECT_EQ(client.State().Battle().teamScoreB, -1);
}

TEST_F(ClientBattleTest, TheOwnRankIsKeptOnThePlayerAndShownByTheRankingOverlay) {
  const uint32_t self = client.State().Character().accountId;
  CPlayer* player = game_->World()->player;
  // Off a battle map the rank is not taken.
  Deliver(Rank(self, 1, 8));
  EXPECT_EQ(player->value114A, 0);
  game_->World()->mapFlags[0] = 1;
  Deliver(Rank(self, 1, 8));
  EXPECT_EQ(player->value114A, 1);
  EXPECT_EQ(player->value114B, 8);
  GameOverlayPorts* overlays = game_->Game().overlays;
  ASSERT_NE(overlays, nullptr);
  int32_t points = 0, position = 0;
  uint32_t firstRankTime = 0;
  overlays->Ranking(points, position, firstRankTime);
  EXPECT_EQ(points, 8);
  EXPECT_EQ(position, 1);
  EXPECT_NE(firstRankTime, 0u);
  // Losing the first rank clears the time.
  Deliver(Rank(self, 2, 8));
  overlays->Ranking(points, position, firstRankTime);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(firstRankTime, 0u);

  constexpr uint32_t kOther = 110042;
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kOther, true, 0, 0));
  Deliver(Rank(kOther, 4, 9));
  auto* other = dynamic_cast<CPc*>(game_->World()->GetActor(kOther));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->value114A, 4);
  EXPECT_EQ(other->value114B, 9);
}
