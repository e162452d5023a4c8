// The actor message handler: the hit schedule of actions and skills, hits and
// their numbers, the marks and windows of the show, hide and leave messages,
// status visuals, model-job actors and their corpses, and the job factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ActorFixture.h"
#include "platform/Clock.h"
#include "world/actors/ActorFactory.h"
#include "world/actors/ActorMessages.h"
#include "world/actors/GrannyActor.h"
#include "world/sprites/MsgEffect.h"
#include "world/actors/Player.h"
#include "world/ground/GroundSkill.h"
#include "PcFixture.h"
#include "fakes/world/actors/ActorPortsFakes.h"
#include "fakes/world/actors/ActorVisualPortsFakes.h"

namespace {

using namespace actortest;

// A mark that records its messages and, like the message sprites, tells its
// owner of its end with message 48.
class RecordingMark : public CRenderObject {
 public:
  explicit RecordingMark(const ObjectContext& context, int kind = -1) : CRenderObject(context), kind(kind) {}
  ~RecordingMark() override {
    if (owner) owner->SendMsg(this, 48, 0, 0, 0, 0);
  }
  bool OnProcess() override { return !ended; }
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t) override {
    messages.push_back(static_cast<int>(msg));
    if (msg == 50) owner = sender;
    if (msg == 49) owner = nullptr;
    if (msg == 53 || msg == 24) ended = true;
    if (msg == 22) numberKind = static_cast<int>(par2);
    if (msg == 64) sprite = static_cast<int>(par2), offset = static_cast<int>(par3);
    (void)par1;
  }
  int kind;
  CGameObject* owner = nullptr;
  bool ended = false;
  int numberKind = -1, sprite = -1, offset = 0;
  std::vector<int> messages;
};

class FakeWindow : public FakeActorWindow {
 public:
  void Move(int x, int y) override { this->x = x, this->y = y; }
  int Width() const override { return 60; }
  int Height() const override { return 5; }
  void SetHp(int32_t hp, int32_t maxHp) override { this->hp = hp, this->maxHp = maxHp; }
  void SetText(const std::string& t, int, bool, uint32_t) override { text = t; }
  int x = 0, y = 0, hp = 0, maxHp = 0;
  std::string text;
};

class RecordingVisuals : public FakeActorVisuals {
 public:
  explicit RecordingVisuals(std::unique_ptr<CWorld>& world) : world_(world) {}
  CRenderObject* MakeMsgEffect(int kind, C3dVector*, uint32_t, uint8_t) override {
    kinds.push_back(kind);
    return static_cast<CRenderObject*>(world_->AddObject(std::make_unique<RecordingMark>(world_->ObjectsContext(), kind)));
  }
  CRenderObject* MakeDamageSkinMark(C3dVector*, uint32_t colour, uint32_t) override {
    missColours.push_back(colour);
    return static_cast<CRenderObject*>(world_->AddObject(std::make_unique<RecordingMark>(world_->ObjectsContext())));
  }
  std::unique_ptr<CRenderObject> NewMsgEffect(const ObjectContext& context) override {
    return std::make_unique<RecordingMark>(context);
  }
  ActorWindow* MakeActorWindow(ActorWindowKind) override {
    windows.push_back(std::make_unique<FakeWindow>());
    return windows.back().get();
  }
  bool NumberAbbreviation() const override { return abbreviate; }
  bool RunStatusAction(int32_t status, bool on, int64_t, CGameActor*) override {
    statusActions.push_back({status, on});
    return true;
  }
  int CompanionKind(uint32_t id) const override { return id == homun ? 1 : id == merc ? 2 : 0; }
  void ClearCompanion(int kind) override { cleared.push_back(kind); }
  int32_t SkillHitEffect(int32_t skill) const override { return skill == 5 ? 186 : -1; }

  std::vector<int> kinds;
  std::vector<uint32_t> missColours;
  std::vector<std::unique_ptr<FakeWindow>> windows;
  std::vector<std::pair<int32_t, bool>> statusActions;
  std::vector<int> cleared;
  uint32_t homun = 0, merc = 0;
  bool abbreviate = false;

 private:
  std::unique_ptr<CWorld>& world_;
};

class ActorMessages : public ActorWorld {
 protected:
  ActorMessages() : visuals(world) { services.visuals = &visuals; }

  // The marks of the world's object list that are attached numbers.
  std::vector<RecordingMark*> Numbers(int kind) {
    std::vector<RecordingMark*> out;
    for (CGameObject* object : world->objects)
      if (auto* mark = dynamic_cast<RecordingMark*>(object); mark && mark->numberKind == kind && !mark->ended)
        out.push_back(mark);
    return out;
  }

  RecordingVisuals visuals;
};

struct Schedule {
  int type, count, damage, damage2, attackerJob;
  std::vector<uint32_t> offsets;  // due times after the first
  std::vector<int32_t> damages, totals, msgs;
};

// The falcon's mark is hidden and no longer displayed as it ends.
class FalconMarkVisuals : public FakeActorVisuals {
 public:
  explicit FalconMarkVisuals(CWorld& world) : world_(world) {}
  CRenderObject* MakeMsgEffect(int, C3dVector*, uint32_t, uint8_t) override {
    return static_cast<CRenderObject*>(world_.AddObject(std::make_unique<CMsgEffect>(world_.ObjectsContext())));
  }

 private:
  CWorld& world_;
};

TEST_F(ActorMessages, FalconMarkIsNoLongerDisplayedOnceHidden) {
  FalconMarkVisuals falcon(*world);
  services.visuals = &falcon;
  TestActor* actor = AddActor(7, 4012);
  actor->SendMsg(nullptr, 101, 0, 0, 0, 0);
  auto* mark = dynamic_cast<CMsgEffect*>(actor->marks.slots[ActorMarks::Falcon]);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->isDisplayed, 1);
  actor->SendMsg(nullptr, 102, 0, 0, 0, 0);
  EXPECT_EQ(actor->marks.slots[ActorMarks::Falcon], nullptr);
  EXPECT_EQ(mark->isDisplayed, 0);
  EXPECT_EQ(mark->removeRequested, 1);
  actor->SendMsg(nullptr, 102, 0, 0, 0, 0);  // nothing left to hide
}

TEST_F(ActorMessages, ActionsScheduleTheirHitsOnTheTarget) {
  const Schedule rows[] = {
      // A multi-hit of three: 100 each, 200 ms apart, delivered as running totals.
      {8, 3, 300, 0, 1002, {0, 200, 400}, {100, 100, 100}, {100, 200, 300}, {111, 111, 111}},
      // A single hit keeps its message and total 1.
      {0, 1, 50, 0, 1002, {0}, {50}, {1}, {26}},
      // Counts outside 1..36 are 1; counts are read for types 8, 9 and 13 only.
      {8, 0, 70, 0, 1002, {0}, {70}, {1}, {26}},
      {8, 37, 70, 0, 1002, {0}, {70}, {1}, {26}},
      {0, 3, 90, 0, 1002, {0}, {90}, {1}, {26}},
      {9, 2, 80, 0, 1002, {0, 200}, {40, 40}, {40, 80}, {111, 111}},
      {10, 1, 60, 0, 1002, {0}, {60}, {1}, {93}},
      {11, 1, 0, 0, 1002, {0}, {0}, {1}, {94}},
      {13, 2, 60, 0, 1002, {0, 200}, {30, 30}, {30, 60}, {148, 148}},
      // A second weapon of a job above 4000: hits at +100, then the second damage at +350.
      {8, 2, 100, 25, 4001, {0, 100, 350}, {50, 50, 25}, {50, 100, 125}, {111, 111, 111}},
  };
  for (const Schedule& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.type << " count " << row.count);
    TestActor* attacker = AddActor(500, row.attackerJob);
    TestActor* target = AddActor(501, 1002);
    ACTSTRUCT action;
    action.actionType = row.type;
    action.count = row.count;
    action.damage = row.damage;
    action.damage2 = row.damage2;
    action.targetGid = 501;
    action.attackMotion = 432;
    action.damageMotion = 288;
    attacker->SendMsg(nullptr, 11, RecordParam(&action), 0, 0, 0);
    ASSERT_EQ(target->delayedActions.size(), row.offsets.size());
    const uint32_t first = target->delayedActions.front().dueTime;
    size_t i = 0;
    for (const DelayedMsg& hit : target->delayedActions) {
      EXPECT_EQ(hit.dueTime - first, row.offsets[i]);
      EXPECT_EQ(hit.damage, row.damages[i]);
      EXPECT_EQ(hit.total, row.totals[i]);
      EXPECT_EQ(MsgNumber(hit.msg), row.msgs[i]);
      EXPECT_EQ(hit.sourceGid, 500u);
      ++i;
    }
    EXPECT_EQ(attacker->targetGid, 501);
    world->RemoveActor(500);
    world->RemoveActor(501);
  }
}

TEST_F(ActorMessages, AnUnknownOrAbsurdAttackMotionTimesTheHitWithinAMinute) {
  // An actor without an act file has no attack motion (-1); the time to its
  // hit frame is then 0, not a negative time turned unsigned. Absurd values
  // are held to a minute.
  TestActor* attacker = AddActor(500, 1002);
  const struct {
    float motion, delay;
    uint32_t hitAfterMs;
  } rows[] = {{-1.0f, 1.0f, 0}, {3.0f, -2.0f, 0}, {NAN, 1.0f, 0}, {1e30f, 1.0f, 60000}, {2.0f, 1.0f, 48}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.motion << " x " << row.delay);
    attacker->attackMotion = row.motion;
    attacker->motionDelay = row.delay;
    EXPECT_EQ(attacker->AttackHitDelayMs(), row.hitAfterMs);
  }
  // A hit on itself keeps the unknown motion (no attack state starts): it lands now.
  attacker->attackMotion = -1.0f;
  attacker->motionDelay = 1.0f;
  ACTSTRUCT action;
  action.targetGid = 500;
  action.damage = 10;
  const uint32_t now = platform::GetTickMs();
  attacker->SendMsg(nullptr, 11, RecordParam(&action), 0, 0, 0);
  ASSERT_EQ(attacker->delayedActions.size(), 1u);
  EXPECT_EQ(attacker->delayedActions.front().dueTime, now);
}

TEST_F(ActorMessages, ActionsWithoutTargetOrOfOtherKindsScheduleNothing) {
  TestActor* attacker = AddActor(500, 1002);
  ACTSTRUCT action;
  action.targetGid = 999;  // not in the world
  action.damage = 10;
  attacker->SendMsg(nullptr, 11, RecordParam(&action), 0, 0, 0);
  EXPECT_EQ(attacker->state, 2);  // still attacks
  TestActor* target = AddActor(501, 1002);
  action.targetGid = 501;
  for (int type : {1, 2, 3, 5, 7, 12}) {
    action.actionType = type;
    attacker->SendMsg(nullptr, 11, RecordParam(&action), 0, 0, 0);
  }
  EXPECT_TRUE(target->delayedActions.empty());
  EXPECT_EQ(attacker->state, 0);  // type 3 stands
}

TEST_F(ActorMessages, NumbersAreLaidOutFromTheRight) {
  struct Row {
    int64_t value;
    bool abbreviate;
    std::vector<int> sprites;  // right first
  };
  const Row rows[] = {
      {1234567, true, {10, 4, 3, 2, 1}},
      {1234567, false, {9, 9, 9, 9, 9, 9}},
      {0, false, {0}},
      {-5, false, {0}},
      {250000000, true, {11, 0, 5, 2}},
      {999999, true, {9, 9, 9, 9, 9, 9}},
  };
  for (const Row& row : rows) {
    const std::vector<NumberEntry> entries = LayOutNumber(row.value, row.abbreviate, 0);
    std::vector<int> sprites;
    for (const NumberEntry& e : entries) sprites.push_back(e.sprite);
    EXPECT_EQ(sprites, row.sprites) << row.value;
    const int n = static_cast<int>(entries.size());
    for (int i = 0; i < n; ++i) EXPECT_EQ(entries[size_t(i)].offset, 4 * n - 8 * i - 4);
  }
  // The damage-unit mode 2 moves the millions suffix.
  const std::vector<NumberEntry> unit = LayOutNumber(250000000, true, 2);
  EXPECT_EQ(unit[0].offset, 13);
  EXPECT_EQ(unit[1].offset, 1);
}

TEST_F(ActorMessages, HitsShowNumbersAndRunningTotalsReplaceEachOther) {
  TestActor* monster = AddActor(600, 1002);
  DelayedMsg hit;
  hit.sourceGid = client.accountId;  // the player hits
  hit.damage = 42;
  hit.total = 42;
  hit.msg = ActorMsg::MultiHit;
  monster->SendMsg(nullptr, 111, RecordParam(&hit), 0, 0, 0);
  EXPECT_EQ(Numbers(21).size(), 2u);  // "42"
  EXPECT_EQ(Numbers(22).size(), 2u);  // the total 42
  EXPECT_EQ(monster->lastPlayerDamage, 42);
  EXPECT_EQ(monster->state, 4);  // flinches
  hit.total = 142;
  monster->SendMsg(nullptr, 111, RecordParam(&hit), 0, 0, 0);
  EXPECT_EQ(Numbers(21).size(), 4u);
  EXPECT_EQ(Numbers(22).size(), 3u);  // the earlier total gave way to "142"
  // Every number is attached to the actor.
  size_t attached = 0;
  for (CRenderObject* object : monster->marks.msgObjects) attached += object != nullptr;
  EXPECT_EQ(attached, 7u);

  // A negative damage is shown as a heal in kind 0 and does not flinch;
  // -29999 shows nothing but still flinches.
  TestActor* other = AddActor(601, 1002);
  hit.msg = ActorMsg::Hit;
  hit.damage = -30;
  other->SendMsg(nullptr, 26, RecordParam(&hit), 0, 0, 0);
  EXPECT_EQ(Numbers(0).size(), 2u);
  EXPECT_EQ(other->state, 0);
  hit.damage = -29999;
  const size_t before = Numbers(14).size();
  other->SendMsg(nullptr, 26, RecordParam(&hit), 0, 0, 0);
  EXPECT_EQ(Numbers(14).size(), before);
  EXPECT_EQ(other->state, 4);
}

TEST_F(ActorMessages, MissesShowTheMissMarkAtTheAttacker) {
  TestActor* monster = AddActor(600, 1002);
  TestActor* pc = AddActor(601, 0);
  DelayedMsg hit;
  hit.damage = 0;
  hit.sourceGid = 600;
  pc->SendMsg(nullptr, 26, RecordParam(&hit), 0, 0, 0);  // a monster misses: white
  hit.sourceGid = 601;
  monster->SendMsg(nullptr, 26, RecordParam(&hit), 0, 0, 0);  // a character misses: red
  EXPECT_EQ(visuals.missColours, (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFF0000u}));
  EXPECT_EQ(monster->missCount, 1);
  // A lucky dodge shows its own mark and no number.
  hit.damage = 55;
  pc->SendMsg(nullptr, 94, RecordParam(&hit), 0, 0, 0);
  EXPECT_EQ(visuals.kinds.back(), 13);
  EXPECT_EQ(visuals.missColours.size(), 2u);
}

TEST_F(ActorMessages, MarksFillTheirSlotOnceAndForgetEndedObjects) {
  TestActor* actor = AddActor(700, 1002);
  actor->SendMsg(nullptr, 67, 0, 0, 0, 0);
  actor->SendMsg(nullptr, 67, 0, 0, 0, 0);  // the slot is filled: no second curse mark
  EXPECT_EQ(visuals.kinds, (std::vector<int>{6}));
  auto* curse = static_cast<RecordingMark*>(actor->marks.slots[ActorMarks::Curse]);
  ASSERT_NE(curse, nullptr);
  EXPECT_EQ(curse->owner, actor);
  actor->SendMsg(nullptr, 68, 0, 0, 0, 0);
  EXPECT_TRUE(curse->ended);
  EXPECT_EQ(actor->marks.slots[ActorMarks::Curse], nullptr);
  actor->SendMsg(nullptr, 68, 0, 0, 0, 0);  // hiding an empty slot is harmless

  // Message 48 from an object in no slot only takes it off the list; the
  // world's deletion of a slotted mark empties its slot.
  actor->SendMsg(nullptr, 62, 0, 0, 0, 0);  // one-shot mark
  actor->SendMsg(nullptr, 71, 0, 0, 0, 0);  // stun
  EXPECT_EQ(actor->marks.msgObjects.size(), 3u);
  CRenderObject* oneShot = *std::next(actor->marks.msgObjects.begin());
  world->DeleteObject(oneShot);
  EXPECT_EQ(actor->marks.msgObjects.size(), 2u);
  world->DeleteObject(actor->marks.slots[ActorMarks::Stun]);
  EXPECT_EQ(actor->marks.slots[ActorMarks::Stun], nullptr);

  // The cart mark follows the grade and the baby column; hidden actors show none.
  actor->cartGrade = 2;
  actor->SendMsg(nullptr, 51, 0, 0, 0, 0);
  EXPECT_EQ(visuals.kinds.back(), 16);
  EXPECT_EQ(CartMarkKind(2, 4023), 26);
  EXPECT_EQ(CartMarkKind(5, 23), 21);  // special level-up jobs have grade 0
  actor->SendMsg(nullptr, 52, 0, 0, 0, 0);
  actor->option = 0x2;
  const size_t made = visuals.kinds.size();
  actor->SendMsg(nullptr, 51, 0, 0, 0, 0);
  EXPECT_EQ(visuals.kinds.size(), made);
}

TEST_F(ActorMessages, LeavingViewAndTheMonsterGauge) {
  // A monster with hits still queued dies only after them.
  TestActor* monster = AddActor(800, 1002);
  monster->delayedActions.push_back(DelayedMsg{});
  monster->SendMsg(nullptr, 28, 0, 0, 0, 0);
  EXPECT_EQ(monster->deathPending, 1);
  EXPECT_NE(monster->state, 3);
  // The homunculus closes its windows and still dies; the mercenary does not die.
  visuals.homun = 801;
  visuals.merc = 802;
  TestActor* homun = AddActor(801, 6001);
  TestActor* merc = AddActor(802, 6017);
  homun->SendMsg(nullptr, 28, 0, 0, 0, 0);
  merc->SendMsg(nullptr, 28, 0, 0, 0, 0);
  EXPECT_EQ(visuals.cleared, (std::vector<int>{1, 2}));
  EXPECT_EQ(homun->state, 3);
  EXPECT_NE(merc->state, 3);

  // Message 145: the gauge is made, moved and fed; -1 in either value removes it.
  monster->screenX = 100, monster->screenY = 200;
  monster->SendMsg(nullptr, 145, 30, 90, 0, 0);
  ASSERT_NE(monster->hpGauge, nullptr);
  auto* gauge = static_cast<FakeWindow*>(monster->hpGauge);
  EXPECT_EQ(gauge->hp, 30);
  EXPECT_EQ(gauge->maxHp, 90);
  EXPECT_EQ(gauge->x, 70);
  EXPECT_EQ(gauge->y, 212);
  monster->SendMsg(nullptr, 145, 30, -1, 0, 0);
  EXPECT_EQ(monster->hpGauge, nullptr);
  EXPECT_EQ(mode.deleted, (std::vector<ActorWindow*>{gauge}));
}

TEST_F(ActorMessages, ElementBallStatusesPutTheirElementInTheirSlot) {
  TestActor* actor = AddActor(901, 1002);
  effects.registered = {1262, 1263, 1264, 1265};
  // Statuses 363-367 are slots 0-4; the value names the element (1 wind, 2 water).
  actor->SendMsg(nullptr, 110, 365, 1, 1, 0);
  actor->SendMsg(nullptr, 110, 365, 1, 1, 0);  // the same element again: nothing
  actor->SendMsg(nullptr, 110, 363, 1, 2, 0);
  EXPECT_EQ(effects.launched, (std::vector<std::pair<uint32_t, int32_t>>{{901, 1264}, {901, 1263}}));
  EXPECT_EQ(actor->elementalBalls[2], 1);
  EXPECT_EQ(actor->elementalBalls[0], 2);
  actor->SendMsg(nullptr, 110, 365, 0, 0, 0);
  EXPECT_EQ(actor->elementalBalls[2], 0);
  EXPECT_EQ(actor->elementalBalls[0], 2);
}

TEST_F(ActorMessages, StatusVisualsToggleTheirEffects) {
  TestActor* actor = AddActor(900, 1002);
  auto count = [&](int32_t id) {
    return std::count_if(actor->effectList.begin(), actor->effectList.end(),
                         [id](const AttachedEffect* e) { return e && e->effectId == id; });
  };
  // Repeated "on" leaves one copy; "off" drops it.
  for (int i = 0; i < 3; ++i) actor->SendMsg(nullptr, 110, 103, 1, 0, 0);
  EXPECT_EQ(count(367), 1);
  EXPECT_EQ(count(474), 1);
  actor->SendMsg(nullptr, 110, 103, 0, 0, 0);
  EXPECT_EQ(count(367), 0);
  // Swallowed ids, the registry for the rest (also ids outside the range).
  actor->SendMsg(nullptr, 110, 264, 1, 0, 0);
  actor->SendMsg(nullptr, 110, 519, 1, 0, 0);
  actor->SendMsg(nullptr, 110, 500, 1, 0, 0);
  actor->SendMsg(nullptr, 110, 5000, 0, 0, 0);
  EXPECT_EQ(visuals.statusActions, (std::vector<std::pair<int32_t, bool>>{{500, true}, {5000, false}}));
  // Effect-manager toggles: on launches at the owner, off stops.
  effects.registered = {998, 1151};
  actor->SendMsg(nullptr, 110, 645, 1, 0, 0);
  actor->SendMsg(nullptr, 110, 645, 1, 0, 0);
  EXPECT_TRUE(effects.HasEffect(900, 998));
  EXPECT_EQ(std::count(effects.stopped.begin(), effects.stopped.end(), std::make_pair(900u, 998)), 2);
  actor->SendMsg(nullptr, 110, 1016, 1, 0, 0);
  actor->SendMsg(nullptr, 110, 1016, 0, 0, 0);
  EXPECT_FALSE(effects.HasEffect(900, 1151));
  // Job overrides come and go with their status.
  actor->SendMsg(nullptr, 110, 651, 1, 1750, 0);
  EXPECT_EQ(actor->overrideJob[1], 1750);
  actor->SendMsg(nullptr, 110, 651, 0, 0, 0);
  EXPECT_EQ(actor->overrideJob[1], -1);
  // Status texts show a balloon.
  actor->SendMsg(nullptr, 110, 278, 1, 0, 0);
  ASSERT_NE(actor->chatBalloon, nullptr);
  EXPECT_EQ(static_cast<FakeWindow*>(actor->chatBalloon)->text, "ATK UP!");
  // Cart grade: a new grade rebuilds the mark.
  actor->SendMsg(nullptr, 110, 673, 1, 3, 0);
  EXPECT_EQ(actor->cartGrade, 3);
  EXPECT_EQ(visuals.kinds.back(), 17);
}

// Status 121 launches its effect only when on; status 339's on value 1 with a
// level outside 1 to 10 leaves the running level effect, any other off or on
// stops all twenty first.
TEST_F(ActorMessages, StatusesWithRulesOfTheirOwnKeepThem) {
  TestActor* actor = AddActor(900, 1002);
  auto count = [&](int32_t id) {
    return std::count_if(actor->effectList.begin(), actor->effectList.end(),
                         [id](const AttachedEffect* e) { return e && e->effectId == id; });
  };
  actor->SendMsg(nullptr, 110, 121, 1, 0, 0);
  EXPECT_EQ(count(396), 1);
  actor->SendMsg(nullptr, 110, 121, 0, 0, 0);
  EXPECT_EQ(count(396), 0);

  effects.registered = {1305};
  actor->SendMsg(nullptr, 110, 339, 1, 6, 0);
  EXPECT_TRUE(effects.HasEffect(900, 1305));
  const size_t stops = effects.stopped.size();
  for (int64_t level : {0, 11}) actor->SendMsg(nullptr, 110, 339, 1, level, 0);
  EXPECT_EQ(effects.stopped.size(), stops);
  EXPECT_TRUE(effects.HasEffect(900, 1305));
  actor->SendMsg(nullptr, 110, 339, 2, 6, 0);  // on, but not exactly 1
  EXPECT_EQ(effects.stopped.size(), stops + 20);
  EXPECT_FALSE(effects.HasEffect(900, 1305));
}

TEST_F(ActorMessages, SkillUsesQueueTheirHits) {
  TestActor* caster = AddActor(1000, 1002);
  TestActor* target = AddActor(1001, 1002);
  SkillUseRecord use;
  use.targetGid = 1001;
  use.attackMotion = 432;
  use.damageMotion = 288;
  use.level = 3;
  // Skill 413 is queued with message 130: delivered as 129 with the damage as total.
  use.skillId = 413;
  use.actionType = 8;
  use.count = 1;
  use.damage = 50;
  caster->SendMsg(nullptr, 37, RecordParam(&use), 0, 0, 0);
  ASSERT_EQ(target->delayedActions.size(), 1u);
  EXPECT_EQ(target->delayedActions.front().msg, ActorMsg::SkillHit);
  EXPECT_EQ(target->delayedActions.front().total, 50);
  target->delayedActions.clear();
  // Skill 170 becomes a critical hit and gets no further hits.
  use.skillId = 170;
  use.count = 1;
  use.damage = 90;
  caster->SendMsg(nullptr, 37, RecordParam(&use), 0, 0, 0);
  ASSERT_EQ(target->delayedActions.size(), 1u);
  EXPECT_EQ(target->delayedActions.front().msg, ActorMsg::CriticalHit);
  target->delayedActions.clear();
  // A critical action type shows nothing.
  use.actionType = 10;
  caster->SendMsg(nullptr, 37, RecordParam(&use), 0, 0, 0);
  EXPECT_TRUE(target->delayedActions.empty());
  // A plain multi-hit: totals as running sums, hit effect by level.
  use.skillId = 5;
  use.actionType = 8;
  use.count = 3;
  use.damage = 90;
  caster->SendMsg(nullptr, 37, RecordParam(&use), 0, 0, 0);
  ASSERT_EQ(target->delayedActions.size(), 3u);
  std::vector<int32_t> totals, hitEffects;
  for (const DelayedMsg& hit : target->delayedActions) totals.push_back(hit.total), hitEffects.push_back(hit.hitEffect);
  EXPECT_EQ(totals, (std::vector<int32_t>{30, 60, 90}));
  EXPECT_EQ(hitEffects, (std::vector<int32_t>{188, -1, -1}));
  EXPECT_EQ(target->delayedActions.back().skillId, 5);
  // A ground skill unit of the target id takes the hits as an actor does.
  CSkill* unit = world->AddSkill(std::make_unique<CSkill>(Context(), 9001));
  use.targetGid = 9001;
  use.skillId = 5;
  use.actionType = 6;
  use.count = 1;
  caster->SendMsg(nullptr, 37, RecordParam(&use), 0, 0, 0);
  ASSERT_EQ(unit->delayedActions.size(), 1u);
  EXPECT_EQ(unit->delayedActions.front().msg, ActorMsg::ColouredHitNoFlinch);
  EXPECT_EQ(unit->delayedActions.front().damage, 90);
}

TEST_F(ActorMessages, ModelActorsMapActionsToSlotsAndTurnTheirYaw) {
  struct Row {
    int action, slot;
  };
  for (Row row : {Row{0, 0}, Row{8, 1}, Row{24, 5}, Row{32, 11}, Row{40, 12}, Row{48, 4}, Row{64, 3}, Row{80, 2},
                  Row{88, 2}, Row{16, 0}}) {
    EXPECT_EQ(C3dGrannyGameActor::MotionSlotOfAction(row.action), row.slot) << row.action;
  }
  float yaw = 60.0f;
  std::vector<float> up;
  for (int i = 0; i < 6; ++i) up.push_back(yaw = C3dGrannyGameActor::TurnYaw(yaw, 90.0f));
  EXPECT_EQ(up, (std::vector<float>{66, 72, 78, 84, 90, 90}));
  yaw = 120.0f;
  std::vector<float> down;
  for (int i = 0; i < 4; ++i) down.push_back(yaw = C3dGrannyGameActor::TurnYaw(yaw, 90.0f));
  EXPECT_EQ(down, (std::vector<float>{114, 108, 102, 102}));

  auto* actor = static_cast<C3dGrannyGameActor*>(
      world->AddActor(std::make_unique<C3dGrannyGameActor>(Context(), "m.gr2")));
  actor->SetAction(24, 0, 0);
  EXPECT_EQ(actor->state, 5);
  actor->SetAction(64, 0, 1);
  EXPECT_EQ(actor->loopCount, 1);
  EXPECT_EQ(actor->GetAttackMotion(), 0);
}

TEST_F(ActorMessages, ModelCorpsesFadeAndGo) {
  CGrannyCorpse3d corpse(Context(), "m.gr2");
  std::vector<int> alphas;
  int calls = 0;
  while (corpse.OnProcess()) {
    ++calls;
    if (calls == 356 || calls == 357 || calls == 358 || calls == 601) alphas.push_back(corpse.alpha);
  }
  EXPECT_EQ(calls, 601);  // the 602nd call answers false
  EXPECT_EQ(alphas, (std::vector<int>{255, 244, 243, 0}));
}

TEST_F(ActorMessages, TheFactoryChoosesTheClassByJob) {
  EXPECT_EQ(NpcActorClassOf(4001, ""), NpcActorClass::CharacterNpc);
  EXPECT_EQ(NpcActorClassOf(1002, "poring"), NpcActorClass::Npc);
  EXPECT_EQ(NpcActorClassOf(1002, "x.gr2"), NpcActorClass::GrannyModel);
  EXPECT_EQ(NpcActorClassOf(1002, "a.gr2\\b"), NpcActorClass::GrannyModel);
  bool npcMade = false;
  NpcActorMakers makers;
  makers.npc = [&](const ObjectContext& c) {
    npcMade = true;
    return std::make_unique<CGameActor>(c);
  };
  EXPECT_NE(CreateNpcActorForJob(1002, Context(), makers), nullptr);
  EXPECT_TRUE(npcMade);
}

}  // namespace

namespace {

TEST(ActionRecords, BuildersApplyTheDefaultMotionTimes) {
  ACTSTRUCT a;
  EXPECT_FALSE(BuildAction(a, -30000, 0, 0, 1, 0, 1, 0, 0, 0));
  ASSERT_TRUE(BuildAction(a, 10, 0, 0x100, 1, 0, -2, 0, 0, 7));
  EXPECT_EQ(a.actionType, 0);
  EXPECT_EQ(a.attackMotion, 1440);
  EXPECT_EQ(a.damageMotion, 0);  // a plain attack keeps a flinch time of 0
  EXPECT_EQ(a.count, -2);
  EXPECT_EQ(a.blueNumbers, 1);
  EXPECT_EQ(a.cellX, -1);
  ASSERT_TRUE(BuildAction(a, 10, 0, 1, 1, 0, 1, 300, 0, 0));
  EXPECT_EQ(a.damageMotion, 1440);  // a pick-up gets 1440
  // The short form plays the normal motion timings and lands nowhere.
  EXPECT_FALSE(BuildShortAction(a, -30000, 8, 3, 0, 2));
  ASSERT_TRUE(BuildShortAction(a, -5, 8, 3, 0, 2));
  EXPECT_EQ(a.attackMotion, 432);
  EXPECT_EQ(a.damageMotion, 288);
  EXPECT_EQ(a.cellX, -1);
  EXPECT_EQ(a.cellY, -1);

  ActorAppearInfo look;
  for (int i = 0; i < ActorAppearInfo::kFields; ++i) look.fields[i] = i + 100;
  look.Clear();
  EXPECT_EQ(look.fields[0], 100);
  EXPECT_EQ(look.fields[9], 109);
  EXPECT_EQ(look.fields[1] + look.fields[8] + look.fields[10] + look.fields[30], 0);
}

}  // namespace

namespace {

// The client state's side of the status visuals: the player's riding form
// and the id set that spares actors the marker effect.
class StatusVisualClient : public actortest::RecordingClient {
 public:
  void SetPlayerMountFlag(int32_t value) override { mountFlag = value; }
  bool InIdSet(uint32_t id) const override { return idSet.count(id) != 0; }
  int32_t mountFlag = -1;
  std::set<uint32_t> idSet;
};

class StatusVisualLooks : public actortest::FakeLooks {
 public:
  int32_t BaseJob(int32_t job) const override { return job == 4060 ? 4008 : job; }
};

class StatusVisualActors : public ActorMessages {
 protected:
  StatusVisualActors() {
    services.client = &stateClient;
    services.looks = &looks;
  }
  StatusVisualClient stateClient;
  StatusVisualLooks looks;
};

}  // namespace

TEST_F(StatusVisualActors, FormsFlagsAndTheRidingForm) {
  CPc* pc = AddActor<CPc>(static_cast<int32_t>(stateClient.accountId), 4060);
  CPc* other = AddActor<CPc>(900, 4218);
  // 613: out of state 25, the alternate body, the displayed job and back to its base.
  pc->state = 25;
  pc->SendMsg(nullptr, 110, 613, 1, 0, 0);
  EXPECT_EQ(pc->state, 0);
  EXPECT_EQ(pc->formFlag, 1);
  EXPECT_EQ(pc->alternateBody, 1);
  EXPECT_EQ(pc->job, 4060);
  pc->SendMsg(nullptr, 110, 613, 0, 0, 0);
  EXPECT_EQ(pc->formFlag, 0);
  EXPECT_EQ(pc->alternateBody, 0);
  EXPECT_EQ(pc->job, 4008);
  // 982: the throw flag of Doram characters only.
  other->SendMsg(nullptr, 110, 982, 1, 0, 0);
  pc->SendMsg(nullptr, 110, 982, 1, 0, 0);
  EXPECT_EQ(other->throwFlag, 1);
  EXPECT_EQ(pc->throwFlag, 0);
  other->SendMsg(nullptr, 110, 982, 0, 0, 0);
  EXPECT_EQ(other->throwFlag, 0);
  // 149 and 160: the map's darkness follows the player's statuses alone.
  pc->SendMsg(nullptr, 110, 149, 1, 0, 0);
  other->SendMsg(nullptr, 110, 160, 0, 0, 0);
  pc->SendMsg(nullptr, 110, 160, 0, 0, 0);
  EXPECT_EQ(stateClient.mapDimmed, (std::vector<bool>{true, false}));
  // 1149: riding form 2 or 1 by the value, kept by the client state for the player only.
  pc->SendMsg(nullptr, 110, 1149, 1, 2, 0);
  EXPECT_EQ(pc->GetMountFlag(), 2);
  EXPECT_EQ(stateClient.mountFlag, 2);
  other->SendMsg(nullptr, 110, 1149, 1, 7, 0);
  EXPECT_EQ(other->GetMountFlag(), 1);
  EXPECT_EQ(stateClient.mountFlag, 2);
  pc->SendMsg(nullptr, 110, 1149, 0, 0, 0);
  EXPECT_EQ(pc->GetMountFlag(), 0);
  EXPECT_EQ(stateClient.mountFlag, 0);
}

TEST_F(StatusVisualActors, MarkerSparesTheIdSetAndTheRingGetsItsSizes) {
  TestActor* marked = AddActor(900, 1002);
  TestActor* spared = AddActor(901, 1002);
  stateClient.idSet = {901};
  effects.registered = {1061, 1075};
  marked->SendMsg(nullptr, 110, 755, 1, 0, 0);
  spared->SendMsg(nullptr, 110, 755, 1, 0, 0);
  const auto launched = [&](uint32_t owner, int32_t type) {
    return std::count(effects.launched.begin(), effects.launched.end(), std::make_pair(owner, type));
  };
  EXPECT_EQ(launched(900, 1061), 1);
  EXPECT_EQ(launched(900, 1075), 1);
  EXPECT_EQ(launched(901, 1061), 0);
  EXPECT_EQ(launched(901, 1075), 1);

  marked->SendMsg(nullptr, 110, 646, 1, 0, 0);
  ASSERT_EQ(marked->effectList.size(), 1u);
  auto* ring = static_cast<actortest::RecordingEffect*>(marked->effectList.front());
  ASSERT_EQ(ring->messages.size(), 1u);
  EXPECT_EQ(ring->messages[0].first, 14);
  const auto* sizes = reinterpret_cast<const float*>(ring->messages[0].second);
  EXPECT_EQ(sizes[0], 180.0f);
  EXPECT_EQ(sizes[1], 180.0f);
  EXPECT_EQ(sizes[2], -1.0f);
}

namespace {

class RevivalMode : public actortest::RecordingMode {
 public:
  void ClearRequestsBlocked() override { ++unblocked; }
  void ClearAttackFlag() override { ++attackCleared; }
  int unblocked = 0, attackCleared = 0;
};

class RevivalActors : public ActorMessages {
 protected:
  RevivalActors() { services.mode = &revival; }
  // The actors outlive this mode (the base holds them): they let it go first.
  ~RevivalActors() override { services.mode = nullptr; }
  RevivalMode revival;
};

}  // namespace

// A revival stands the actor up and clears the mode's attack flag; only the
// player's own lifts the request block.
TEST_F(RevivalActors, OnlyThePlayersRevivalLiftsTheRequestBlock) {
  TestActor* player = AddActor(static_cast<int32_t>(client.accountId), 1002);
  TestActor* other = AddActor(900, 1002);
  other->state = 3;
  other->SendMsg(nullptr, 98, 0, 0, 0, 0);
  EXPECT_EQ(other->state, 0);
  EXPECT_EQ(other->isPickable, 1);
  EXPECT_EQ(revival.unblocked, 0);
  EXPECT_EQ(revival.attackCleared, 1);
  player->state = 3;
  player->SendMsg(nullptr, 98, 0, 0, 0, 0);
  EXPECT_EQ(player->state, 0);
  EXPECT_EQ(revival.unblocked, 1);
  EXPECT_EQ(revival.attackCleared, 2);
}

// Message 144: a character dashing to a cell shows the dash effect 166 with
// its preset 243 for 100 frames and walks there at speed 15, its motion held
// at 7; a monster only walks.
TEST_F(ActorMessages, ADashShowsItsEffectAndHoldsTheMotion) {
  TestActor* runner = AddActor(900, 0);
  runner->isPlayerCharacter = 1;
  TestActor* monster = AddActor(901, 1002);
  for (TestActor* a : {runner, monster}) {
    a->pos = {2.5f, 0.0f, 2.5f};
    a->SendMsg(nullptr, 144, 4, 2, 0, 0);
    EXPECT_EQ(a->curMotion, 7);
    EXPECT_EQ(a->holdMotion, 1);
    EXPECT_EQ(a->cellX, 4);
    EXPECT_EQ(a->cellY, 2);
  }
  ASSERT_EQ(runner->effectList.size(), 1u);
  auto* dash = static_cast<actortest::RecordingEffect*>(runner->effectList.front());
  ASSERT_EQ(dash->params.size(), 1u);
  EXPECT_EQ(dash->messages[0].first, 44);
  EXPECT_EQ(dash->params[0], (std::array<int64_t, 3>{0xFFFF, 243, 100}));
  EXPECT_TRUE(monster->effectList.empty());
}

namespace {

// An actor whose own handler keeps every attached effect: message 109 never
// drops one.
class ActorMsgStubbornActor : public TestActor {
 public:
  using TestActor::TestActor;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override {
    if (msg == 109) return;
    TestActor::SendMsg(sender, msg, par1, par2, par3, par4);
  }
};

size_t ActorMsgQueuedPrims(const CRenderer& renderer) {
  size_t n = 0;
  for (int i = 1; i <= CRenderer::kListCount; ++i) n += renderer.List(static_cast<RenderList>(i)).Size();
  return n;
}

// The status table: each status has one handler only (a second claim would
// be shadowed silently), every one within the statuses the table covers.
TEST(StatusTable, EachStatusHasOneHandlerInRange) {
  std::vector<int> ids = ActorMessageHandler::StatusVisualIds();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "a status is claimed twice";
  ASSERT_FALSE(ids.empty());
  EXPECT_GE(ids.front(), 0);
  EXPECT_LT(ids.back(), ActorMessageHandler::kStatusVisualCount);
  // One of each kind: an attached effect, a manager effect, the manager range,
  // a hat, the hat by value, a status text, a status of its own.
  for (int status : {2, 645, 1020, 674, 895, 279, 1149})
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), status)) << status;
  // The two statuses without visuals are in no row.
  for (int status : {264, 519}) EXPECT_FALSE(std::binary_search(ids.begin(), ids.end(), status)) << status;
}

}  // namespace

// Message values: records and texts arrive as the whole 64-bit pointer,
// numbers are cut to their low 32 bits, and a message number with an upper
// half is not one of the table's.
TEST_F(ActorMessages, PointersStayWholeAndNumbersAreCut) {
  TestActor* actor = AddActor(950, 1002);
  auto text = std::make_unique<std::string>("hello there");
  actor->SendMsg(nullptr, 7, RecordParam(text->data()), 0, 0, 0);
  ASSERT_NE(actor->chatBalloon, nullptr);
  EXPECT_EQ(static_cast<FakeWindow*>(actor->chatBalloon)->text, "hello there");
  actor->SendMsg(nullptr, 81, (int64_t{7} << 32) | 951, 0, 0, 0);
  EXPECT_EQ(actor->targetGid, 951);
  actor->SendMsg(nullptr, (int64_t{1} << 32) | 67, 0, 0, 0, 0);  // not "show the curse mark"
  EXPECT_EQ(actor->marks.slots[ActorMarks::Curse], nullptr);
}

// A drop loop ends even when the effect cannot be dropped.
TEST_F(ActorMessages, DropLoopsEndWhenTheEffectStays) {
  auto* actor = AddActor<ActorMsgStubbornActor>(960, 1002);
  actor->SendMsg(nullptr, 110, 103, 1, 0, 0);
  actor->SendMsg(nullptr, 110, 103, 1, 0, 0);  // would repeat message 109 forever
  const auto copies = std::count_if(actor->effectList.begin(), actor->effectList.end(),
                                    [](const AttachedEffect* e) { return e && e->effectId == 367; });
  EXPECT_EQ(copies, 2);
}

// An actor coming into view during playback takes the recorded pose; outside
// playback it stands.
TEST_F(ActorMessages, AppearingDuringPlaybackTakesTheRecordedPose) {
  struct Row {
    int replayState, actionState, state;
  } rows[] = {{6, 1, 3}, {6, 2, 6}, {6, 0, 0}, {6, 5, 0}, {1, 1, 0}, {2, 2, 0}, {7, 1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "replay " << row.replayState << " action " << row.actionState);
    mode.replayState = row.replayState;
    TestActor* actor = AddActor(970, 1002);
    ActorAppearInfo look;
    look.fields[stand::gid] = 970;
    look.fields[stand::job] = 1002;
    look.fields[stand::cellX] = 5, look.fields[stand::cellY] = 6;
    look.fields[stand::actionState] = row.actionState;
    actor->SendMsg(nullptr, 4, RecordParam(&look), 0, 0, 0);
    EXPECT_EQ(actor->state, row.state);
    EXPECT_EQ(actor->cellX, 5);
    world->RemoveActor(970);
  }
}

// The player's special form is kept by the client state, and a new player
// actor takes it again.
TEST_F(ActorMessages, ThePlayersSpecialFormIsKept) {
  TestActor* other = AddActor(980, 1002);
  other->SendMsg(nullptr, 110, 856, 1, 1, 0);
  EXPECT_EQ(other->specialForm, 1);
  EXPECT_EQ(client.specialForm, 0) << "only the player's form is kept";
  TestActor* player = AddActor(static_cast<int32_t>(client.accountId), 0);
  player->SendMsg(nullptr, 110, 856, 1, 1, 0);
  EXPECT_EQ(client.specialForm, 1);
  world->RemoveActor(client.accountId);
  auto* again = static_cast<CPlayer*>(world->AddActor(std::make_unique<CPlayer>(Context())));
  EXPECT_EQ(again->specialForm, 1);
  EXPECT_EQ(again->GetDisplayJob(), 30);
}

// A model actor without its model library: it walks, its screen point
// follows it while nothing is drawn, and it dies into a model corpse.
TEST_F(ActorMessages, ModelActorsLiveAndDieUndrawn) {
  auto* actor = static_cast<C3dGrannyGameActor*>(
      world->AddActor(std::make_unique<C3dGrannyGameActor>(Context(), "npc\\flag90.gr2")));
  actor->gid = 990;
  actor->InitJob(1002, 0, 0);
  EXPECT_EQ(actor->model, nullptr);
  MoveRecord walk{static_cast<int32_t>(client.serverTime), 3, 3, 8, 8, 6, 3};
  actor->SendMsg(nullptr, 0, RecordParam(&walk), 0, 0, 0);
  EXPECT_EQ(actor->state, 1);
  EXPECT_EQ(actor->cellX, 6);

  const size_t before = ActorMsgQueuedPrims(renderer);
  actor->screenX = actor->screenY = -1;
  C3dMatrix matrix;
  matrix.MakeIdentity();
  actor->Render(matrix);
  EXPECT_EQ(ActorMsgQueuedPrims(renderer), before) << "no model, nothing drawn";
  EXPECT_NE(actor->screenX, -1) << "the balloons and gauges still find it";

  actor->angle = 90.0f;
  EXPECT_TRUE(actor->OnProcess());
  EXPECT_FLOAT_EQ(actor->modelYaw, 90.0f);
  actor->SendMsg(nullptr, 12, 0, 0, 0, 0);
  EXPECT_EQ(actor->state, 3);
  EXPECT_FALSE(actor->OnProcess()) << "a dead monster of a model job leaves";
  ASSERT_EQ(mode.modelCorpses.size(), 1u);
  EXPECT_EQ(mode.modelCorpses[0].model, "npc\\flag90.gr2");
  EXPECT_FLOAT_EQ(mode.modelCorpses[0].yaw, 90.0f);
}

// Without the model its projected bounds are unknown: a model actor on the
// screen is picked by a box of the actors' minimum pick size around its
// screen point; off the screen, unnamed or as a corpse it is not picked.
TEST_F(ActorMessages, ModelActorsArePickedAroundTheirScreenPoint) {
  view.ResetCamera();
  view.Process();
  auto* actor = static_cast<C3dGrannyGameActor*>(
      world->AddActor(std::make_unique<C3dGrannyGameActor>(Context(), "m.gr2")));
  actor->gid = 990;
  actor->InitJob(1002, 0, 0);
  actor->pos = {0, 0, 0};
  actor->Render(view.view);
  ASSERT_EQ(mode.picks.size(), 1u);
  const PickBox box = mode.picks[0];
  EXPECT_EQ(box.id, 990u);
  EXPECT_EQ(box.job, 1002);
  EXPECT_FLOAT_EQ(box.right - box.left, 40.0f);
  EXPECT_FLOAT_EQ(box.bottom - box.top, 40.0f);
  EXPECT_NEAR(actor->screenX, 320, 1);
  EXPECT_NEAR(actor->screenY, 240, 1);

  CActorPickNode tree;
  tree.Build(1, 0, 0, 640, 480);
  tree.Insert(box);
  const float x = static_cast<float>(actor->screenX), y = static_cast<float>(actor->screenY);
  struct Probe {
    float dx, dy;
    bool hit;
  };
  for (Probe p : {Probe{0, 0, true}, Probe{15, -15, true}, Probe{-15, 15, true}, Probe{25, 0, false},
                  Probe{-25, 0, false}, Probe{0, -25, false}, Probe{0, 25, false}}) {
    const PickBox* found = tree.Find(x + p.dx, y + p.dy);
    EXPECT_EQ(found != nullptr && found->id == 990u, p.hit) << p.dx << ", " << p.dy;
  }

  mode.picks.clear();
  actor->pos = {0, 0, 4000};  // far off to the side of the view
  actor->screenX = -1;
  actor->Render(view.view);
  EXPECT_TRUE(mode.picks.empty());
  EXPECT_NE(actor->screenX, -1);
  actor->pos = {0, 0, 0};
  actor->gid = -1;
  actor->Render(view.view);
  EXPECT_TRUE(mode.picks.empty());

  actor->gid = 990;
  actor->SendMsg(nullptr, 12, 0, 0, 0, 0);
  EXPECT_FALSE(actor->OnProcess());
  ASSERT_EQ(mode.modelCorpses.size(), 1u);
  CGrannyCorpse3d corpse(Context(), "m.gr2");
  corpse.pos = actor->pos;
  corpse.Render(view.view);
  EXPECT_TRUE(mode.picks.empty()) << "a corpse is not picked";
}

namespace {

// The ground visuals of skills on a cell: effects at the cell, effects of
// the manager, sounds; the scripts may take a skill over.
class ActorMsgGroundVisuals : public RecordingVisuals {
 public:
  using RecordingVisuals::RecordingVisuals;
  uint64_t LaunchEffectAt(const C3dVector& at, int32_t effect, int32_t duration, int32_t) override {
    launches.push_back({effect, duration});
    where = at;
    return 1;
  }
  bool AlternateEffects() const override { return alternate; }
  bool LaunchScriptedGroundEffect(int32_t skill, const C3dVector&) override { return scripted.count(skill) != 0; }
  std::vector<std::pair<int32_t, int32_t>> launches;
  C3dVector where;
  bool alternate = false;
  std::set<int32_t> scripted;
};

class ActorMsgGroundSkills : public ActorMessages {
 protected:
  ActorMsgGroundSkills() : ground(world) { services.visuals = &ground; }
  ActorMsgGroundVisuals ground;
};

}  // namespace

TEST_F(ActorMsgGroundSkills, SkillsOnACellShowTheirGroundVisuals) {
  struct Row {
    int skill, level;
    bool alternate;
    std::vector<std::pair<int32_t, int32_t>> at;  // effect, duration
    std::vector<int32_t> managed;
    std::vector<std::string> waves;
  };
  const Row rows[] = {
      {21, 1, false, {{30, 10}}, {}, {}},
      {83, 1, false, {{92, 10}}, {}, {}},
      {83, 1, true, {}, {1163}, {}},
      {89, 1, true, {{708, 10}}, {}, {}},
      {287, 1, false, {{237, 10}}, {}, {}},
      {478, 10, false, {{499, 10}}, {}, {"assulter_attack.wav"}},
      {478, 5, false, {{497, 10}}, {}, {"assulter_attack.wav"}},
      {484, 1, false, {{522, 260}}, {}, {"effect\\wizard_earthspike.wav"}},
      {769, 1, false, {}, {1255, 1254}, {"effect\\wizard_meteor.wav"}},
      {2447, 3, true, {}, {1450, 1451}, {"effect\\wl_jackfrost.wav"}},
      {2447, 3, false, {}, {1282, 1283}, {"effect\\wl_jackfrost.wav"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "skill " << row.skill << (row.alternate ? " alt" : ""));
    TestActor* caster = AddActor(1100, 1002);
    caster->targetGid = 5;
    ground.alternate = row.alternate;
    ground.launches.clear();
    effects.launched.clear();
    sounds.waves.clear();
    GroundSkillRecord use;
    use.skillId = row.skill;
    use.cellX = 4, use.cellY = 7;
    use.level = row.level;
    caster->SendMsg(nullptr, 38, RecordParam(&use), 0, 0, 0);
    EXPECT_EQ(ground.launches, row.at);
    std::vector<int32_t> managed;
    for (const auto& [owner, type] : effects.launched) {
      EXPECT_EQ(owner, 0u) << "ground effects have no owner";
      managed.push_back(type);
    }
    EXPECT_EQ(managed, row.managed);
    EXPECT_EQ(sounds.waves, row.waves);
    EXPECT_EQ(caster->targetGid, 0);
    world->RemoveActor(1100);
  }
  // The caster of a plain ground skill turns and casts; a script may take the
  // visuals over.
  TestActor* caster = AddActor(1101, 1002);
  ground.scripted = {21};
  ground.launches.clear();
  GroundSkillRecord use;
  use.skillId = 21;
  use.cellX = 4, use.cellY = 7;
  caster->SendMsg(nullptr, 38, RecordParam(&use), 0, 0, 0);
  EXPECT_TRUE(ground.launches.empty());
  EXPECT_EQ(caster->state, 7);
}
