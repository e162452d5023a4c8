// A monster's HP gauge in the composed client: drawn in its colours while
// the player lives, blank (the key colour) while the player lies dead in
// state 3.
#include <gtest/gtest.h>

#include <memory>

#include "3dlib/text/DC.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "shell/ActorMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIGauges.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

constexpr uint32_t kMonster = 110001;

class ClientMonsterGaugeTest : public roottest::FieldClientTest {};

TEST_F(ClientMonsterGaugeTest, TheGaugeIsBlankWhileThePlayerIsDead) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  ASSERT_NE(game->World()->player, nullptr);
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kMonster, false, 1002, 5));
  CGameActor* monster = game->World()->GetActor(kMonster);
  ASSERT_NE(monster, nullptr);
  // The numbers are 50 out of 100, so the gauge is partly filled. The monster has to be in the
  // world first, since the message goes to its actor.
  monster->SendMsg(nullptr, int64_t(ActorMsg::MonsterHpGauge), 50, 100, 0, 0);
  UIMonsterGage* gauge = nullptr;
  for (UIWindow* w : client.WindowManager().Windows())
    if (auto* found = dynamic_cast<UIMonsterGage*>(w)) gauge = found;
  ASSERT_NE(gauge, nullptr);
  // Samples the top left pixel after a forced repaint, so each case sees the player's present
  // state and not an earlier drawing. The mask drops the top byte, leaving the colour alone to
  // compare.
  const auto corner = [gauge] {
    gauge->Invalidate();
    gauge->OnDraw();
    return gauge->GetSurface()->GetPixels()[0] & 0xFFFFFF;
  };
  // The last case returns to state 0 to prove that the blanking is undone.
  const struct {
    int state;
    bool blank;
  } cases[] = {{0, false}, {3, true}, {0, false}};
  for (const auto& c : cases) {
    game->World()->player->state = c.state;
    EXPECT_EQ(corner() == 0xFF00FFu, c.blank) << c.state;
  }
  // The mode is owned by this function and dies before the fixture's client, so the shell must not
  // keep pointing at it.
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
}

}  // namespace
