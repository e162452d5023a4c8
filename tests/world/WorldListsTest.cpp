// The world's object list and its typed indexes: lookups, removal from every
// list an object is in, objects that end themselves, lingering ground skills.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "world/view/World.h"

namespace {

// An actor that asks to be removed after a number of frames.
class ShortLivedActor : public CGameActor {
 public:
  ShortLivedActor(const ObjectContext& context, int frames, int* deleted)
      : CGameActor(context), frames_(frames), deleted_(deleted) {}
  ~ShortLivedActor() override {
    if (deleted_) ++*deleted_;
  }
  bool OnProcess() override { return --frames_ > 0; }

 private:
  int frames_;
  int* deleted_;
};

class ShortLivedItem : public CItem {
 public:
  using CItem::CItem;
  bool OnProcess() override { return false; }
};

class WorldListsTest : public ::testing::Test {
 protected:
  template <class T, class... Args>
  std::unique_ptr<T> Make(int32_t gid, Args... args) {
    auto object = std::make_unique<T>(world.ObjectsContext(), args...);
    object->gid = gid;
    return object;
  }
  ObjectSerials serials;
  CWorld world{WorldContext{nullptr, nullptr, nullptr, nullptr, ObjectContext{&serials}}};
};

TEST_F(WorldListsTest, ThePlayerIsFoundByItsAccountIdButNeverAsAnActor) {
  CPlayer* player = world.CreatePlayer();
  player->gid = 77;
  world.AddActor(Make<CGameActor>(5));
  EXPECT_EQ(world.GetActorOrPlayer(77, 77), player);
  EXPECT_EQ(world.GetActor(77), nullptr);
  EXPECT_EQ(world.GetActorOrPlayer(5, 77)->gid, 5);
  EXPECT_EQ(world.objects.size(), 2u);
}

TEST_F(WorldListsTest, RemovedObjectsLeaveEveryList) {
  world.AddActor(Make<CGameActor>(1));
  world.AddItem(Make<CItem>(2));
  world.AddSkill(Make<CSkill>(3, 3));
  EXPECT_TRUE(world.RemoveActor(1));
  EXPECT_TRUE(world.RemoveItem(2));
  EXPECT_TRUE(world.RemoveSkill(3));
  EXPECT_TRUE(world.objects.empty());
  EXPECT_TRUE(world.actors.empty());
  EXPECT_TRUE(world.items.empty());
  EXPECT_TRUE(world.skills.empty());
  EXPECT_FALSE(world.RemoveActor(1));
  EXPECT_FALSE(world.RemoveItem(2));
  EXPECT_FALSE(world.RemoveSkill(3));
}

TEST_F(WorldListsTest, DeletingAnObjectDirectlyAlsoDropsItFromItsIndex) {
  CItem* item = world.AddItem(Make<CItem>(9));
  world.DeleteObject(item);
  EXPECT_EQ(world.GetItem(9), nullptr);
  EXPECT_TRUE(world.items.empty());
}

TEST_F(WorldListsTest, AnObjectThatEndsItselfIsGoneFromAllListsAfterTheFrame) {
  int deleted = 0;
  world.AddActor(Make<ShortLivedActor>(4, 2, &deleted));
  world.AddItem(Make<ShortLivedItem>(6));
  world.Process();
  EXPECT_NE(world.GetActor(4), nullptr);
  EXPECT_EQ(world.GetItem(6), nullptr);  // not only out of the object list
  world.Process();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(world.GetActor(4), nullptr);
  EXPECT_TRUE(world.objects.empty());
}

TEST_F(WorldListsTest, ALingeringSkillIsFiledOnceAndDeletedWhenItLetsGo) {
  CSkill* skill = world.AddSkill(Make<CSkill>(12, 12));
  // A hit still queued on the unit keeps it.
  DelayedMsg pending;
  pending.msg = static_cast<ActorMsg>(9999);
  pending.dueTime = platform::GetTickMs() + 1000000;
  skill->delayedActions.push_back(pending);
  EXPECT_FALSE(world.RemoveSkill(12));
  EXPECT_FALSE(world.RemoveSkill(12));
  EXPECT_EQ(world.lingering.size(), 1u);
  EXPECT_EQ(skill->endRequested, 1);
  world.Process();
  EXPECT_EQ(world.GetSkill(12), skill);  // still drawable
  skill->delayedActions.clear();
  world.Process();
  EXPECT_EQ(world.GetSkill(12), nullptr);
  EXPECT_TRUE(world.lingering.empty());
  EXPECT_TRUE(world.objects.empty());
}

TEST_F(WorldListsTest, ClearObjectsLeavesNoPlayerAndNoOldIds) {
  world.CreatePlayer();
  world.AddActor(Make<CGameActor>(1));
  world.AddItem(Make<CItem>(2));
  world.ClearObjects();
  EXPECT_EQ(world.player, nullptr);
  EXPECT_EQ(world.GetActor(1), nullptr);
  EXPECT_EQ(world.GetItem(2), nullptr);
  EXPECT_TRUE(world.objects.empty());
}

TEST_F(WorldListsTest, PlayerCharactersAreFoundByCharacterId) {
  class Pc : public CGameActor {
   public:
    Pc(const ObjectContext& c, uint32_t charId) : CGameActor(c), charId_(charId) {}
    uint32_t GetCharId() const override { return charId_; }

   private:
    uint32_t charId_;
  };
  // Actors start as object type 4 until an appear packet names them.
  auto pc = Make<Pc>(1, 500u);
  pc->objectType = 0;
  world.AddActor(std::move(pc));
  auto npc = Make<Pc>(2, 600u);
  npc->objectType = 1;
  world.AddActor(std::move(npc));
  EXPECT_EQ(world.GetPcByCharId(500)->gid, 1);
  EXPECT_EQ(world.GetPcByCharId(600), nullptr);  // not a player character
}

}  // namespace
