// The game mode's message router: groups add their messages, a message added
// twice keeps its first handler and is a fault, and every group of the mode
// registers without one.
#include <gtest/gtest.h>

#include "mode/game/messages/GameMsgKit.h"
#include "mode/game/messages/GameMsgRouter.h"

namespace {

struct Counter {
  int calls = 0;
  intptr_t last = 0;
};

intptr_t Answer(const GameMsg& m, Counter& c) {
  ++c.calls;
  c.last = m.a1 + m.a2 + m.a3 + m.a4;
  return 7;
}

intptr_t Other(const GameMsg&, Counter& c) {
  c.calls += 100;
  return 8;
}

}  // namespace

TEST(GameMsgRouter, RoutesToTheFirstHandlerAndRefusesASecond) {
  GameMsgRouter router;
  Counter first, second;
  router.Group("first", first).On<&Answer>(GameModeMsg::DropItem, GameModeMsg::Whisper);
  router.Group("second", second).On<&Other>(GameModeMsg::DropItem);

  EXPECT_EQ(router.Dispatch(GameMsg{GameModeMsg::DropItem, 1, 2, 3, 4}), 7);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(first.last, 10);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(router.GroupOf(GameModeMsg::Whisper), "first");
  EXPECT_FALSE(router.Dispatch(GameMsg{GameModeMsg::Quit}).has_value());
  EXPECT_FALSE(router.Handles(GameModeMsg::Quit));

  const std::vector<std::string> faults = router.Check();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("first and second"), std::string::npos) << faults[0];
}
