// Small play helpers: the drop rules of the held object, the Esc-menu items,
// the NPC illustration window and the held item's id text.
#include <gtest/gtest.h>

#include "GameModeInputFixture.h"
#include "mode/game/PlayHelpers.h"

namespace {

using modetest::InputTest;

TEST(DropRules, EachWindowTakesItsSourceKinds) {
  struct Row {
    int window, kind;
    bool shopFlag, accepted;
  } rows[] = {
      {8, 6, false, true},    {8, 1, false, false},  {22, 4, false, true},  {22, 4, true, false},
      {160, 4, true, true},   {24, 3, false, true},  {24, 3, true, false},  {23, 3, true, true},
      {31, 1, false, true},   {33, 9, false, true},  {40, 6, false, true},  {41, 11, false, true},
      {42, 10, false, true},  {43, 13, false, true}, {44, 22, false, true}, {178, 12, false, true},
      {175, 21, false, true}, {184, 6, false, true}, {318, 4, false, true}, {318, 5, false, false},
      {1, 1, false, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CanDropOnWindow(row.window, row.kind, row.shopFlag), row.accepted) << row.window << " " << row.kind;
}

TEST_F(InputTest, TheEscMenuItemNeedsOneOfItsItemsOffTheFlaggedMaps) {
  CGameMode& m = EnterMap();
  EXPECT_FALSE(m.CanUseEscMenuItem());
  facts.inventory[6316] = 0;  // held with count 0 counts as none
  EXPECT_FALSE(m.HasInventoryItem(6316));
  EXPECT_FALSE(m.CanUseEscMenuItem());
  facts.inventory[25310] = 2;
  EXPECT_TRUE(m.CanUseEscMenuItem());
  m.World()->mapFlags[3] = 1;
  EXPECT_FALSE(m.CanUseEscMenuItem());
}

TEST_F(InputTest, TheIllustrationIsShownOnceAndPlacedByItsPlacement) {
  CGameMode& m = EnterMap();
  m.illustrationValue = 1;
  m.illustrationName = "kafra.bmp";
  m.UpdateIllustration();
  ASSERT_EQ(facts.moves.size(), 1u);
  // 100 x 60 on a 640 x 480 screen: centred at the bottom.
  EXPECT_EQ(facts.moves[0].x, 320 - 50);
  EXPECT_EQ(facts.moves[0].y, 480 - 60);
  m.UpdateIllustration();  // the same request again: nothing changes
  EXPECT_EQ(facts.moves.size(), 1u);
  m.illustrationValue = 5;  // any other placement: at the top, without the picture
  m.UpdateIllustration();
  ASSERT_EQ(facts.moves.size(), 2u);
  EXPECT_EQ(facts.moves[1].x, 160 - 50);
  EXPECT_EQ(facts.moves[1].y, 0);
  m.illustrationValue = -1;
  m.UpdateIllustration();
  EXPECT_NE(journal.Text().find("window 78 closed"), std::string::npos);
}

}  // namespace
