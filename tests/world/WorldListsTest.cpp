// The world's object list and its typed indexes: lookups, removal from every
// list an object is in, objects that end themselves, lingering ground skills.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "world/view/World.h"

namespace {

// An actor that asks to be removed after a number of frames.
class ShortLivedActor : public CGameActor {
 public:
  // The deleted counter may be null; otherwise it must outlive the actor, because the destructor
  // writes through it.
  ShortLivedActor(const ObjectContext& context, int frames, int* deleted)
      : CGameActor(context), frames_(frames), deleted_(deleted) {}
  ~ShortLivedActor() override {
    if (deleted_) ++*deleted_;
  }
  // The count drops before the test: with frames at 2, the first call leaves 1 and returns true,
  // the second leaves 0 and returns false.
  bool OnProcess() override { return --frames_ > 0; }

 private:
  int frames_;
  int* deleted_;
};

// Ends on its very first frame, whatever its constructor arguments.
class ShortLivedItem : public CItem {
 public:
  using CItem::CItem;
  bool OnProcess() override { return false; }
};

// The world's object context holds the address of serials, so serials is declared first: members
// are destroyed in reverse order, and the world goes before what it points to.
class WorldListsTest : public ::testing::Test {
 protected:
  // Builds an object on the world's own context and sets its gid before the caller hands it over,
  // so it is added under its final id. The first argument is the gid and the rest go to the
  // constructor: Make<CSkill>(3, 3) passes 3 for both.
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
  // Id 5 is not the account id 77, so this call answers with the ordinary actor.
  EXPECT_EQ(world.GetActorOrPlayer(5, 77)->gid, 5);
  // The player counts as an object too: one player and one actor make 2.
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
  // Removing an id a second time is an ordinary miss, answered with false.
  EXPECT_FALSE(world.RemoveActor(1));
  EXPECT_FALSE(world.RemoveItem(2));
  EXPECT_FALSE(world.RemoveSkill(3));
}

TEST_F(WorldListsTest, DeletingAnObjectDirectlyAlsoDropsItFromItsIndex) {
  CItem* item = world.AddItem(Make<CItem>(9));
  // The item pointer must not be followed after this call, so the checks below go by id 9 and by
  // the list.
  world.DeleteObject(item);
  EXPECT_EQ(world.GetItem(9), nullptr);
  EXPECT_TRUE(world.items.empty());
}

TEST_F(WorldListsTest, AnObjectThatEndsItselfIsGoneFromAllListsAfterTheFrame) {
  int deleted = 0;
  // With 2 frames the actor outlives the first Process and goes in the second, while the item goes
  // in the first. One run thus covers both a kept and an ended object.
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
  // Due 1000000 ms ahead, so the message is still waiting during both Process calls and only the
  // clear() below lets the skill go.
  pending.dueTime = platform::GetTickMs() + 1000000;
  skill->delayedActions.push_back(pending);
  EXPECT_FALSE(world.RemoveSkill(12));
  // Asking again while the skill lingers must not file it a second time; the size of 1 below
  // checks that.
  EXPECT_FALSE(world.RemoveSkill(12));
  EXPECT_EQ(world.lingering.size(), 1u);
  EXPECT_EQ(skill->endRequested, 1);
  world.Process();
  EXPECT_EQ(world.GetSkill(12), skill);  // still drawable
  skill->delayedActions.clear();
  world.Process();
  // By now skill points to a deleted object, so the lookup is compared with null and not with the
  // pointer.
  EXPECT_EQ(world.GetSkill(12), nullptr);
  EXPECT_TRUE(world.lingering.empty());
  EXPECT_TRUE(world.objects.empty());
}

TEST_F(WorldListsTest, ClearObjectsLeavesNoPlayerAndNoOldIds) {
  world.CreatePlayer();
  world.AddActor(Make<CGameActor>(1));
  world.AddItem(Make<CItem>(2));
  // The indexes have to be emptied together with the list, or a lookup by an old id would answer
  // with an object that is gone.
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
  // Both actors answer a character id; only the object type, 0 against 1, decides which of them
  // the lookup may find.
  npc->objectType = 1;
  world.AddActor(std::move(npc));
  EXPECT_EQ(world.GetPcByCharId(500)->gid, 1);
  EXPECT_EQ(world.GetPcByCharId(600), nullptr);  // not a player character
}

// The lookups by id answer from indexes kept beside the lists; whatever
// happens to the actors (ids shared, changed, faded out, removed in any
// order, the world cleared), each answers what a walk over the list in its
// order finds first.
TEST_F(WorldListsTest, TheLookupsByIdAnswerAsAWalkOverTheListInItsOrder) {
  class Pc : public CGameActor {
   public:
    using CGameActor::CGameActor;
    uint32_t GetCharId() const override { return charId; }
    uint32_t charId = 0;
  };
  enum Kind { Add, AddItem, SetId, SetCharId, SetItemId, Fade, Remove, Delete, Clear };
  struct Step {
    Kind kind;
    int who;  // the n-th actor (or item) added
    int32_t value;
  };
  // Order matters here. Actors 0 and 1 share id 1; when actor 0 goes to 3 and back to 1, it must
  // win again, being earlier in the list. Likewise actor 1 takes id 2 after actor 3 did, yet comes
  // first. Remove takes the first match, so id 1 removes actor 0 and leaves actor 2 for the later
  // Delete. A new step must not name an actor already removed.
  const Step steps[] = {
      {Add, 0, 1},      {Add, 1, 1},       {Add, 2, 2},      {SetCharId, 0, 500}, {SetCharId, 1, 500},
      {AddItem, 0, 7},  {AddItem, 1, 7},   {SetId, 0, 3},    {SetId, 0, 1},       {SetCharId, 0, 501},
      {Fade, 1, 0},     {SetId, 2, 1},     {Remove, 0, 1},   {SetItemId, 0, 8},   {Add, 3, 2},
      {SetId, 1, 2},    {Delete, 2, 0},    {SetCharId, 3, 501}, {Remove, 0, 2},   {Clear, 0, 0},
      {Add, 4, 1},      {SetCharId, 4, 500},
  };
  // Plain pointers into objects the world owns; entries stay behind after a removal and must not
  // be followed then.
  std::vector<Pc*> added;
  std::vector<CItem*> items;
  // Works out each expected answer by a plain walk over the world's lists, independent of the
  // indexes, and names the step on a mismatch.
  auto check = [&](size_t at) {
    // 0xFFFFFFFF is gid -1 read as unsigned, the id a faded actor is left with.
    for (uint32_t id : {1u, 2u, 3u, 0xFFFFFFFFu}) {
      CGameActor* walked = nullptr;
      for (CGameActor* a : world.actors)
        if (!walked && static_cast<uint32_t>(a->gid) == id) walked = a;
      EXPECT_EQ(world.GetActor(id), walked) << "step " << at << ", id " << id;
    }
    for (uint32_t charId : {500u, 501u}) {
      CGameActor* walked = nullptr;
      for (CGameActor* a : world.actors)
        if (!walked && a->objectType == 0 && a->GetCharId() == charId) walked = a;
      EXPECT_EQ(world.GetPcByCharId(charId), walked) << "step " << at << ", character " << charId;
    }
    for (uint32_t id : {7u, 8u}) {
      CItem* walked = nullptr;
      for (CItem* i : world.items)
        if (!walked && static_cast<uint32_t>(i->gid) == id) walked = i;
      EXPECT_EQ(world.GetItem(id), walked) << "step " << at << ", item " << id;
    }
  };
  for (size_t at = 0; at < std::size(steps); ++at) {
    const Step& s = steps[at];
    switch (s.kind) {
      case Add: {
        auto pc = Make<Pc>(s.value);
        pc->objectType = 0;
        // Add steps must number their actors in rising order, since a smaller number would shrink
        // the vector and drop later pointers.
        added.resize(static_cast<size_t>(s.who) + 1);
        // Taken before the move below, which leaves pc null.
        added[static_cast<size_t>(s.who)] = pc.get();
        world.AddActor(std::move(pc));
        break;
      }
      case AddItem:
        items.resize(static_cast<size_t>(s.who) + 1);
        items[static_cast<size_t>(s.who)] = world.AddItem(Make<CItem>(s.value));
        break;
      case SetId: added[static_cast<size_t>(s.who)]->SetId(s.value); break;
      case SetCharId:
        added[static_cast<size_t>(s.who)]->charId = static_cast<uint32_t>(s.value);
        // charId is a bare field, so the change has to be announced by hand for the index to
        // follow it.
        added[static_cast<size_t>(s.who)]->IdsChanged();
        break;
      case SetItemId:
        items[static_cast<size_t>(s.who)]->gid = s.value;
        // The gid was written directly, so the world is told to file the item anew.
        world.IdChanged(items[static_cast<size_t>(s.who)]);
        break;
      // Fading out lets the id go (-1).
      case Fade: added[static_cast<size_t>(s.who)]->SendMsg(nullptr, ActorMsg::FadeOut, 0, 0, 0, 0); break;
      case Remove: world.RemoveActor(static_cast<uint32_t>(s.value)); break;
      case Delete: world.DeleteObject(added[static_cast<size_t>(s.who)]); break;
      case Clear: world.ClearObjects(); break;
    }
    check(at);
  }
  // The list keeps the order of adding.
  ASSERT_EQ(world.actors.size(), 1u);
  // Clear emptied the list, and actor 4 is the only one added after it.
  EXPECT_EQ(world.actors.front(), added[4]);
}

}  // namespace
