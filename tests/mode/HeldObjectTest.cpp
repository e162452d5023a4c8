// The held object: the begin operations replace what is held, an item without
// an index holds nothing, and a clear keeps the fields it is meant to keep.
#include <gtest/gtest.h>

#include "GameModeInputFixture.h"
#include "mode/game/HeldObject.h"
#include "script/ItemInstance.h"

namespace {

using modetest::InputTest;

TEST_F(InputTest, BeginOperationsReplaceTheHeldObject) {
  CGameMode& m = EnterMap();
  m.BeginDragSkill(8, 28, "AL_HEAL", 10, 3);
  GameHeldObject& held = m.heldObject;
  EXPECT_EQ(held.kind, 8);
  EXPECT_EQ(held.id, 28);
  EXPECT_EQ(held.isSkill, 1);
  EXPECT_EQ(held.spriteName, "skill\\AL_HEAL");
  EXPECT_EQ(held.itemIdText, "AL_HEAL");
  EXPECT_EQ(held.skillLevel, 10);

  ITEM_INSTANCE item;
  item.index = 7;
  item.itemIdText = "501";
  item.identified = 1;
  item.count = 12;
  item.type = 0;
  item.cards[0] = 0x01020304;
  item.optionCount = 9;  // more than the record holds
  item.hasIndex = 1;
  m.BeginDragItem(1, item, 1, -1);
  EXPECT_EQ(held.kind, 1);
  EXPECT_EQ(held.isSkill, 0);
  EXPECT_EQ(held.id, 7);
  EXPECT_EQ(held.count, 12);
  EXPECT_EQ(held.skillLevel, 0);
  EXPECT_EQ(held.spriteName, "item\\501");
  EXPECT_EQ(held.cards[0], 0x04);
  EXPECT_EQ(held.cards[3], 0x01);
  EXPECT_EQ(held.optionCount, 5);
  EXPECT_EQ(m.GetHeldItemIdText(), "501");

  // An item without an index: nothing is held, the amount prompt still hides.
  journal.lines.clear();
  item.index = 0;
  m.BeginDragItem(1, item, 1, -1);
  EXPECT_EQ(held.kind, 0);
  EXPECT_EQ(held.dragValue2, -1);
  EXPECT_EQ(held.listValue, -1);
  EXPECT_TRUE(held.itemIdText.empty());
  EXPECT_EQ(held.itemType, 0);  // kept by the clear
  EXPECT_EQ(held.skillName, "AL_HEAL");  // kept by the clear
  EXPECT_EQ(held.present, 1);            // kept by the clear
  EXPECT_NE(journal.Text().find("window 15 hidden"), std::string::npos);
  EXPECT_EQ(m.GetHeldItemIdText(), std::nullopt);

  BarterDragEntry entry;
  entry.itemIdText = "12000";
  entry.identified = 1;
  entry.count = 3;
  entry.listValue = 4;
  entry.extra = 9;
  m.BeginDragBarterItem(31, entry, 1, 2, false);
  EXPECT_EQ(held.listValue, 4);
  EXPECT_EQ(held.id, 0);
  EXPECT_EQ(held.extra, 0);
  m.BeginDragBarterItem(32, entry, 1, 2, true);
  EXPECT_EQ(held.extra, 9);
}

}  // namespace
