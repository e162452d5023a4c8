// Ground items: set-up from the appear record, the drop arc, the flash, the
// drop effects by kind, the pick rectangle and a second record for the same
// object.
#include <cstring>

#include "ActorFixture.h"
#include "world/ground/GroundItem.h"
#include "fakes/world/ground/GroundItemFakes.h"

namespace actortest {
namespace {

// Feeds appear records to ground items as message 4 and compares their position, flash, effects
// and label with worked values. The fixture installs the item looks and writes a matching sprite
// before any item exists, and Drop looks the object id up first, so a repeated id reaches the same
// item. Time moves by advancing the clock and then calling OnProcess, which lets a test stop on an
// exact tick. The pick rectangle is tested apart, without a world.
class TestItemLooks : public FakeItemLooks {
 public:
  std::string SpriteName(const char* text, bool) const override { return std::string("item_") + text; }
  int32_t DropEffectId(int32_t itemId) const override { return itemId == 501 ? 77 : -1; }
};

class GroundItems : public ActorWorld {
 protected:
  GroundItems() {
    services.itemLooks = &looks;
    // The name has to equal what SpriteName builds from the record's text, "item_" and "501", or
    // the item would find no sprite file.
    WriteWalker(folder, "item_501", 1, 1);
  }
  ItemAppearInfo Record(uint32_t id, int falling, uint8_t dropEffect = 0, uint16_t kind = 0) {
    ItemAppearInfo r;
    std::strcpy(r.itemIdText, "501");
    r.objectId = id;
    r.cellX = 10, r.cellY = 10;
    r.falling = falling;
    r.count = 3;
    r.dropEffect = dropEffect;
    r.dropKind = kind;
    return r;
  }
  CItem* Drop(const ItemAppearInfo& r) {
    CItem* item = world->GetItem(r.objectId);
    if (!item) item = world->AddItem(std::make_unique<CItem>(Context()));
    // The record travels as a bare address, so it must outlive this call; a temporary passed to
    // Drop does.
    item->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
    return item;
  }
  TestItemLooks looks;
};

TEST_F(GroundItems, DroppedItemFallsInAnArcAndLands) {
  CItem* item = Drop(Record(1, 1));
  const float ground = grid->GetHeight(item->pos.x, item->pos.z);
  EXPECT_FLOAT_EQ(item->pos.y, ground - 15.0f);
  EXPECT_EQ(item->GetActName(), std::string("sprite\\item_501.act"));
  EXPECT_EQ(item->itemId, 501);
  float highest = item->pos.y;
  int frames = 0;
  // The frame limit ends the loop after 3.2 seconds of game time if the item never lands, and the
  // check on frames below then fails instead of hanging.
  while (item->falling && frames < 200) {
    clock.Advance(16);
    item->OnProcess();
    highest = std::min(highest, item->pos.y);
    ++frames;
  }
  EXPECT_LT(highest, ground - 15.0f);  // it rises first (height grows downward)
  EXPECT_FLOAT_EQ(item->pos.y, ground);
  EXPECT_LT(frames, 200);
  // Already lying there: on the ground at once.
  CItem* lying = Drop(Record(2, 0));
  EXPECT_EQ(lying->falling, 0);
  EXPECT_FLOAT_EQ(lying->pos.y, grid->GetHeight(lying->pos.x, lying->pos.z));
}

TEST_F(GroundItems, FlashesTwoTicksInNinetyTwo) {
  CItem* item = Drop(Record(1, 0));
  // A tick is 24 ms. Tick 89 is still dark, tick 90 flashes, and 48 ms later tick 92 starts the
  // next round dark again.
  clock.Advance(24 * 89);
  item->OnProcess();
  EXPECT_EQ(item->flashing, 0);
  clock.Advance(24);
  item->OnProcess();
  EXPECT_EQ(item->flashing, 1);
  clock.Advance(48);
  item->OnProcess();
  EXPECT_EQ(item->flashing, 0);
}

TEST_F(GroundItems, DropEffectsByItemAndKind) {
  effects.registered = {77, 1869, 1871};
  Drop(Record(1, 1, 1, 1));
  Drop(Record(2, 1, 1, 5));
  Drop(Record(3, 1, 1, 0));
  Drop(Record(4, 1, 1, 6));
  Drop(Record(5, 1, 0, 1));  // no drop-effect flag
  // Pairs are object id and effect id, in launch order. The item's own effect 77 comes first, then
  // one for the kind: 1 adds 1869 and 5 adds 1871, while 0 and 6 add nothing.
  const std::vector<std::pair<uint32_t, int32_t>> expected = {{1, 77}, {1, 1869}, {2, 77}, {2, 1871}, {3, 77}, {4, 77}};
  EXPECT_EQ(effects.launched, expected);
}

TEST_F(GroundItems, SecondRecordMovesTheSameObject) {
  CItem* item = Drop(Record(1, 0));
  ItemAppearInfo again = Record(1, 0);
  again.cellX = 12;
  again.count = 9;
  EXPECT_EQ(Drop(again), item);
  EXPECT_EQ(world->items.size(), 1u);
  float x = 0, z = 0;
  world->CellToWorldCorner(12, 10, x, z);
  EXPECT_FLOAT_EQ(item->pos.x, x + 2.5f);
  EXPECT_EQ(item->label, "501 : 9");
  // A full 32-byte id text without its terminator is read up to its end.
  ItemAppearInfo full = Record(1, 0);
  // This also overwrites the terminator that Record copied in, leaving sevens in the whole field.
  std::memset(full.itemIdText, '7', sizeof full.itemIdText);
  Drop(full);
  EXPECT_EQ(item->label.substr(0, 32), std::string(32, '7'));
}

TEST(GroundItemPick, NarrowSpritesGetTheMinimumRectangle) {
  const PickBox small = CItem::PickRect(ScreenBox(100, 50, 110, 60, 0.5f), 9, 34.0f);
  EXPECT_FLOAT_EQ(small.right - small.left, 34.0f);
  EXPECT_FLOAT_EQ(small.bottom - small.top, 34.0f);
  // The box is 10 wide with its centre at 105, so widening it to 34 puts the left edge at 105 - 17
  // = 88.
  EXPECT_FLOAT_EQ(small.left, 88.0f);
  EXPECT_EQ(small.id, 9u);
  EXPECT_EQ(small.job, 32003);
  EXPECT_EQ(small.kind, 1);
  EXPECT_EQ(small.value, 0);
  EXPECT_FLOAT_EQ(small.depth1, 300.5f);
  // Left and right arrive swapped and must come out in order. At 50 by 70 the box already exceeds
  // the minimum of 34, so its size is kept.
  const PickBox mirrored = CItem::PickRect(ScreenBox(200, 10, 150, 80, 0.0f), 9, 34.0f);
  EXPECT_FLOAT_EQ(mirrored.left, 150.0f);
  EXPECT_FLOAT_EQ(mirrored.right, 200.0f);
  EXPECT_FLOAT_EQ(mirrored.bottom - mirrored.top, 70.0f);
}

}  // namespace
}  // namespace actortest
