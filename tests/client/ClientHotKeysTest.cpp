// The hot keys' facts as the composed client gives them: the client state's
// companions, map kind and hide-other-players switch; without a running game
// mode no window is the game mode's own; hot key 148's key-set byte is that
// bar's rotation.
#include <gtest/gtest.h>

#include "client/windows/ClientWindows.h"
#include "state/ClientState.h"
#include "fakes/state/FakeClientState.h"

namespace {

TEST(ClientHotKeysTest, FactsReadAndChangeTheClientState) {
  FakeClientState state;
  Later<ClientMapHandlers> map;  // no world's actors
  ClientHotKeyFacts facts(state, {}, map);  // no game mode runs
  state.Companions().homunId = 7;
  state.Companions().mercId = -1;
  state.Companions().homun.windowValues[0] = 5;
  EXPECT_TRUE(facts.HasHomunculus());
  EXPECT_FALSE(facts.HasMercenary());
  facts.DismissCompanion(false);
  EXPECT_EQ(state.Companions().homun.windowValues[0], 0);
  state.Map().key = 1;
  state.Options().hideOtherPlayers = 0;
  EXPECT_EQ(facts.MapKind(), 1);
  facts.SetHideOtherPlayers(true);
  EXPECT_TRUE(facts.HideOtherPlayers());
  EXPECT_EQ(state.Options().hideOtherPlayers, 1);
  EXPECT_FALSE(facts.ViewFlag());
  EXPECT_FALSE(facts.IsGameModeWindow(nullptr));
  facts.EndInterfaceEffect();  // nothing to reach: nothing happens
}

// Hot key 148's key-set request carries the selected bar's row rotation as
// the client state keeps it, each bar its own.
TEST(ClientHotKeysTest, TheKeySetByteIsThatBarsRotation) {
  FakeClientState state;
  Later<ClientMapHandlers> map;
  ClientHotKeyFacts facts(state, {}, map);
  state.Skills().barRotation = {3, 2};
  EXPECT_EQ(facts.KeySetByte(0), 3);
  EXPECT_EQ(facts.KeySetByte(1), 2);
}

}  // namespace
