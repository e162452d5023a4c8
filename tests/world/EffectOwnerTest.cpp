// Effects carried by their owner: launching, the named slots, ending by id,
// value and all, the manager's types, and the two sides forgetting each other.
#include "ActorFixture.h"

namespace actortest {
namespace {

// Sends numbered messages to one actor and checks its effect list, its two slots and each effect's
// owner link after every step. The world holds the launched effects as objects while the actor
// keeps only pointers to them, so ending an effect and deleting it are separate steps. Ending
// takes the effect off the list, clears a slot that names it and cuts its link to the owner; the
// object itself goes later, through Process or DeleteObject. The fakes record what was made,
// stopped and received, and the tests compare those logs in order.
class EffectOwner : public ActorWorld {
 protected:
  // The cast is unchecked and back() needs a non-empty list, so callers first assert that an
  // effect is carried.
  RecordingEffect* Last() { return static_cast<RecordingEffect*>(owner->effectList.back()); }
  size_t Count(int32_t id) const {
    size_t n = 0;
    for (const AttachedEffect* e : owner->effectList) n += e->effectId == id;
    return n;
  }
  TestActor* owner = AddActor(700, 1002);
};

TEST_F(EffectOwner, LaunchRefusalsOffsetAndHistory) {
  EffectLaunchHistory history;
  services.launchHistory = &history;
  effects.refused = {127};
  EXPECT_EQ(owner->LaunchEffect(127, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(owner->effect127Launched, 1);  // set although nothing was made
  EXPECT_EQ(owner->LaunchEffect(-1, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(owner->LaunchEffect(60001, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(owner->LaunchEffect(166, 0, 0, 0, 0), nullptr);  // not a player character
  // The sideways offset is turned by the angle: 10 along x at 90 degrees becomes x 0, z 10, while
  // the height of 3 is untouched. Rounding in the turn is why x and z are compared with a
  // tolerance.
  AttachedEffect* e = owner->LaunchEffect(60000, 10, 3, 0, 90);
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->offset.x, 0.0f, 1e-4);
  EXPECT_EQ(e->offset.y, 3.0f);
  EXPECT_NEAR(e->offset.z, 10.0f, 1e-4);
  EXPECT_EQ(e->Owner(), owner);
  // The newest id comes first. The refused 127 and 166 are in the history too, while the
  // out-of-range -1 and 60001 left no entry between them.
  EXPECT_EQ(history.Ids()[0], 60000);
  EXPECT_EQ(history.Ids()[1], 166);
  EXPECT_EQ(history.Ids()[2], 127);
  EXPECT_NE(std::find(world->objects.begin(), world->objects.end(), e), world->objects.end());
}

TEST_F(EffectOwner, FirstSlotRestartsAndPassesItsValue) {
  owner->SendMsg(owner, 85, 0, 7, 0, 0);
  ASSERT_EQ(owner->effectList.size(), 1u);
  EXPECT_EQ(owner->firstSlotEffect, owner->effectList.front());
  EXPECT_EQ(Last()->messages, (std::vector<std::pair<int32_t, int64_t>>{{80, 7}}));
  owner->SendMsg(owner, 84, 0, 0, 0, 0);
  EXPECT_TRUE(owner->effectList.empty());
  EXPECT_EQ(owner->firstSlotEffect, nullptr);

  // Id 5 into an empty slot: launched, ended by message 109 and launched again.
  owner->SendMsg(owner, 85, 5, 9, 0, 0);
  EXPECT_EQ(effects.made, (std::vector<int32_t>{0, 5, 5}));
  EXPECT_EQ(owner->sent109, (std::vector<int32_t>{5}));
  ASSERT_EQ(owner->effectList.size(), 1u);
  EXPECT_EQ(owner->firstSlotEffect, owner->effectList.front());
  // Only the surviving copy's log is read, so this proves that the value 9 reached the relaunched
  // effect and not just the one that was ended.
  EXPECT_EQ(Last()->messages, (std::vector<std::pair<int32_t, int64_t>>{{80, 9}}));
}

TEST_F(EffectOwner, EndByIdEndsOneCopyAndTheQueryAnswers) {
  owner->LaunchEffect(30, 0, 0, 0, 0);
  owner->LaunchEffect(30, 0, 0, 0, 0);
  owner->LaunchEffect(31, 0, 0, 0, 0);
  int32_t query = 30;
  // The query works in place: the message carries the address of the id, which becomes -1 when
  // such an effect is found and keeps its value when none is.
  owner->SendMsg(nullptr, 120, reinterpret_cast<intptr_t>(&query), 0, 0, 0);
  EXPECT_EQ(query, -1);
  owner->SendMsg(nullptr, 109, 30, 0, 0, 0);
  EXPECT_EQ(Count(30), 1u);
  owner->EndEffectCopies(30, nullptr);
  EXPECT_EQ(Count(30), 0u);
  query = 30;
  owner->SendMsg(nullptr, 120, reinterpret_cast<intptr_t>(&query), 0, 0, 0);
  EXPECT_EQ(query, 30);

  // A type the manager runs is stopped there for the sender's id.
  effects.registered = {31};
  effects.running = {{700, 31}};
  query = 31;
  owner->SendMsg(owner, 120, reinterpret_cast<intptr_t>(&query), 0, 0, 0);
  EXPECT_EQ(query, -1);
  owner->SendMsg(owner, 109, 31, 0, 0, 0);
  EXPECT_EQ(effects.stopped, (std::vector<std::pair<uint32_t, int32_t>>{{700, 31}}));
  EXPECT_EQ(Count(31), 1u);  // the carried copy stays
}

TEST_F(EffectOwner, EndByLaunchValueAndForward) {
  owner->LaunchEffectValue(40, 1);
  AttachedEffect* second = owner->LaunchEffectValue(40, 2);
  owner->SendMsg(nullptr, 143, 40, 6, 0, 0);
  // Message 159 takes the launch value first and the effect id second, so 2, 40 ends the second
  // copy and leaves the one launched with 1.
  owner->SendMsg(nullptr, 159, 2, 40, 0, 0);
  ASSERT_EQ(owner->effectList.size(), 1u);
  EXPECT_EQ(owner->effectList.front()->launchValue, 1);
  EXPECT_EQ(static_cast<RecordingEffect*>(second)->messages,
            (std::vector<std::pair<int32_t, int64_t>>{{143, 40}, {24, 0}}));
}

TEST_F(EffectOwner, EndAllThenSecondSlotLaunchesAFreshEffect) {
  owner->SendMsg(nullptr, 86, 50, 1, 0, 0);
  AttachedEffect* first = owner->secondSlotEffect;
  owner->SendMsg(nullptr, 24, 0, 0, 0, 0);
  EXPECT_TRUE(owner->effectList.empty());
  EXPECT_EQ(owner->secondSlotEffect, nullptr);
  EXPECT_EQ(first->Owner(), nullptr);
  owner->SendMsg(nullptr, 86, 50, 2, 0, 0);
  EXPECT_NE(owner->secondSlotEffect, nullptr);
  // This comparison means something only because the first effect is still alive: no Process has
  // run since it ended, so its address cannot have been reused.
  EXPECT_NE(owner->secondSlotEffect, first);
}

TEST_F(EffectOwner, EndedEffectsLeaveTheListAndTheSlots) {
  owner->SendMsg(nullptr, 86, 50, 1, 0, 0);
  AttachedEffect* slot = owner->secondSlotEffect;
  owner->LaunchEffect(51, 0, 0, 0, 0);
  // The effect ends and the world deletes it: message 23 drops it.
  world->DeleteObject(slot);
  EXPECT_EQ(owner->secondSlotEffect, nullptr);
  EXPECT_EQ(owner->effectList.size(), 1u);

  // An effect ended by id and deleted later cannot leave the slot pointing at it.
  owner->SendMsg(nullptr, 86, 52, 1, 0, 0);
  AttachedEffect* ended = owner->secondSlotEffect;
  // Ending already cuts the link to the owner, so the later delete cannot be relied on to clear
  // the slot; it has to be empty at this point.
  owner->SendMsg(nullptr, 109, 52, 0, 0, 0);
  EXPECT_EQ(owner->secondSlotEffect, nullptr);
  world->DeleteObject(ended);
  owner->SendMsg(nullptr, 86, 52, 3, 0, 0);
  EXPECT_EQ(static_cast<RecordingEffect*>(owner->secondSlotEffect)->messages,
            (std::vector<std::pair<int32_t, int64_t>>{{80, 3}}));
}

TEST_F(EffectOwner, EffectsOutliveTheirOwnerAndHearItsEndOnce) {
  auto* e = static_cast<RecordingEffect*>(owner->LaunchEffect(60, 0, 0, 0, 0));
  world->RemoveActor(700);
  EXPECT_EQ(e->messages, (std::vector<std::pair<int32_t, int64_t>>{{24, 0}}));
  EXPECT_EQ(e->Owner(), nullptr);
  world->Process();  // the ended effect goes; it tells nobody
  // Only the pointer's value is compared here. The effect may already be freed after Process, so
  // it must not be dereferenced.
  EXPECT_EQ(std::find(world->objects.begin(), world->objects.end(), e), world->objects.end());
}

}  // namespace
}  // namespace actortest
