// The looks and sounds of the status words: what a change announces once,
// what every call repeats, tints and the player's own rules; the level aura
// and the guild-master notice.
#include "ActorFixture.h"
#include "world/actors/Pc.h"
#include "script/ChampionMonster.h"
#include "fakes/world/actors/ActorPortsFakes.h"

namespace actortest {
namespace {

class ActorStatus : public ActorWorld {
 protected:
  // The messages an actor sent itself, without the level aura's 109s.
  static std::vector<int32_t> Marks(const TestActor* actor) {
    std::vector<int32_t> out;
    for (int32_t m : actor->sent)
      if (m != 109 && m != 125 && m != 150) out.push_back(m);
    return out;
  }
};

TEST_F(ActorStatus, OptionChangesAnnounceOnceAndHealthStepsRepeat) {
  world->CreatePlayer();
  TestActor* actor = AddActor(10, 1002);
  actor->SetOptions(0, 0x1 | 0x2000 | 0x10, 0x4, 1);
  EXPECT_EQ(sounds.waves,
            (std::vector<std::string>{"effect\\EF_Sight.wav", "effect\\EF_Sight.wav", "_silence.wav"}));
  EXPECT_EQ(Marks(actor), (std::vector<int32_t>{101, 68, 73, 76}));
  sounds.waves.clear();
  actor->sent.clear();
  actor->SetOptions(0, 0x1 | 0x2000 | 0x10, 0x4, 1);
  EXPECT_EQ(sounds.waves, (std::vector<std::string>{"_silence.wav"}));
  EXPECT_EQ(Marks(actor), (std::vector<int32_t>{68, 73, 76}));
  // Bits 19 and 5 both change: 105 for each, in the table's order.
  actor->sent.clear();
  actor->SetOptions(0, 0x1 | 0x2000 | 0x10 | 0x80000 | 0x20, 0, 0);
  EXPECT_EQ(Marks(actor), (std::vector<int32_t>{105, 105, 68, 74, 76}));
}

TEST_F(ActorStatus, HidingOthersDropsShadowButThePlayerKeepsIt) {
  TestActor* other = AddActor(10, 0);
  TestActor* self = AddActor(static_cast<int32_t>(client.accountId), 0);
  for (TestActor* actor : {other, self}) {
    actor->SetOptions(0, 0x2, 0, 1);
    EXPECT_EQ(actor->isShown, 0);
  }
  EXPECT_EQ(other->drawShadow, 0);
  EXPECT_NE(std::find(other->sent109.begin(), other->sent109.end(), 159), other->sent109.end());
  EXPECT_EQ(self->drawShadow, 1);
  EXPECT_EQ(std::find(self->sent109.begin(), self->sent109.end(), 159), self->sent109.end());
  other->SetOptions(0, 0, 0, 1);
  EXPECT_EQ(other->isShown, 1);
  EXPECT_EQ(other->drawShadow, 1);
  EXPECT_EQ(client.itemUseClears, 1);
}

TEST_F(ActorStatus, BodyStateSoundsAndTints) {
  TestActor* actor = AddActor(10, 1002);
  actor->SetOptions(2, 0, 0, 0);  // appear frozen: no sound
  EXPECT_TRUE(sounds.waves.empty());
  EXPECT_EQ(actor->colorB, 255);
  EXPECT_EQ(actor->colorR, 0);
  EXPECT_EQ(actor->holdMotion, 1);
  actor->SetOptions(0, 0, 0, 0);  // thawing always sounds
  EXPECT_EQ(sounds.waves, (std::vector<std::string>{"_frozen_explosion.wav"}));
  EXPECT_EQ(actor->colorR, 255);
  EXPECT_EQ(actor->colorLocked, 0);
  actor->SetOptions(2, 0, 0, 1);
  EXPECT_EQ(sounds.waves.back(), "_stonecurse.wav");

  // Stone with a curse shows the curse tint: the health steps come last.
  actor->SetOptions(1, 0, 0x2, 1);
  EXPECT_EQ(std::vector<int>({actor->colorR, actor->colorG, actor->colorB}), std::vector<int>({200, 50, 50}));
  // Poisoned with effect 812 keeps its colour, yet the sound plays.
  actor->SetOptions(0, 0, 0, 0);
  actor->LaunchEffect(812, 0, 0, 0, 0);
  actor->SetOptions(0, 0, 0x1, 1);
  EXPECT_EQ(std::vector<int>({actor->colorR, actor->colorG, actor->colorB}), std::vector<int>({255, 255, 255}));
  EXPECT_EQ(sounds.waves.back(), "_poison.wav");
}

TEST_F(ActorStatus, PlayerPoisonAndDarknessLooks) {
  CPlayer* player = world->CreatePlayer();
  player->gid = static_cast<int32_t>(client.accountId);
  effects.made.clear();  // the player's own status effect
  TestActor* self = AddActor(static_cast<int32_t>(client.accountId), 0);
  self->SetOptions(0, 0, 0x1 | 0x10, 1);
  EXPECT_EQ(client.poison, 1);
  EXPECT_EQ(client.darkness, 1);
  EXPECT_EQ(effects.made, (std::vector<int32_t>{335, 334}));
  self->SetOptions(0, 0, 0, 1);
  EXPECT_EQ(client.poison, 0);
  EXPECT_EQ(client.darkness, 0);
  EXPECT_FALSE(self->HasEffect(335));
  EXPECT_FALSE(self->HasEffect(334));
}

TEST_F(ActorStatus, LevelAuraByJobClass) {
  client.levels = {{"BaseLevel", 99}, {"BaseLevel2nd", 99}, {"BaseLevel3rd", 175}, {"BaseLevel4th", 250},
                   {"BaseLevelHomun", 150}, {"BaseLevelDoram", 175}};
  struct Case {
    int32_t job;
    int16_t level;
    std::vector<int32_t> sent;
  };
  const Case cases[] = {
      {4001, 99, {125}},  {4001, 98, {}},       {4054, 175, {150}}, {4054, 99, {125}}, {4252, 250, {151}},
      {6050, 99, {}},     {6001, 99, {125}},    {6050, 150, {147}}, {4218, 175, {146}}, {1002, 99, {125}},
  };
  TestActor* actor = AddActor(10, 0);
  for (const Case& c : cases) {
    actor->job = c.job;
    actor->level = c.level;
    actor->jobEffectOn = 1;
    actor->sent.clear();
    actor->RefreshJobEffect();
    EXPECT_EQ(actor->sent, c.sent) << c.job << " " << c.level;
    if (c.sent.empty()) {
      EXPECT_EQ(actor->jobEffectOn, 0) << c.job;
    }
  }
  client.auraOff = true;
  actor->job = 4001;
  actor->level = 99;
  actor->sent.clear();
  actor->RefreshJobEffect();
  EXPECT_TRUE(actor->sent.empty());
}

class GuildNotice : public ActorWorld {
 protected:
  GuildNotice() {
    client.masterCharId = 777;
    player = world->CreatePlayer();
    player->gid = static_cast<int32_t>(client.accountId);
    player->guildId = 5;
    mode.packets.clear();  // the player's effect-option packet at creation
    master = AddActor<MasterActor>(30, 0);
    master->guildId = 5;
    world->noticeRadius = 10;
  }
  class MasterActor : public TestActor {
   public:
    using TestActor::TestActor;
    uint32_t GetCharId() const override { return 777; }
    bool OnProcess() override { return !ending; }
    bool ending = false;
  };
  void PlayerAt(float x, float z) {
    player->pos = {x, 0, z};
    world->CheckPlayerNearMaster(x, z);
  }
  CPlayer* player = nullptr;
  MasterActor* master = nullptr;
};

TEST_F(GuildNotice, SentOncePerApproach) {
  master->pos = {50.5f, 0, 20.25f};
  world->TrackActorAt(30, 50.5f, 20.25f);
  EXPECT_TRUE(mode.packets.empty());
  PlayerAt(41.0f, 20.0f);  // 9.5 away: inside, though not a whole number of units
  ASSERT_EQ(mode.packets.size(), 1u);
  EXPECT_EQ(mode.packets[0], (std::vector<uint8_t>{0xB0, 0x0B, 0x09, 0x03, 0, 0, 1, 0, 1}));
  PlayerAt(45.0f, 25.0f);
  EXPECT_EQ(mode.packets.size(), 1u);
  PlayerAt(80.0f, 20.0f);
  PlayerAt(55.0f, 29.0f);
  EXPECT_EQ(mode.packets.size(), 2u);
}

TEST_F(GuildNotice, MasterLeavingReArmsWithoutAPacketAndRefilingMoves) {
  world->TrackActorAt(30, 0.0f, 0.0f);
  PlayerAt(5.0f, 5.0f);
  ASSERT_EQ(mode.packets.size(), 1u);
  world->RemoveActor(30);
  EXPECT_FALSE(world->NoticeSent());
  EXPECT_EQ(mode.packets.size(), 1u);

  master = AddActor<MasterActor>(30, 0);
  world->TrackActorAt(30, 100.0f, 100.0f);
  world->TrackActorAt(30, 200.0f, 200.0f);
  PlayerAt(100.0f, 100.0f);
  EXPECT_EQ(mode.packets.size(), 1u);  // no longer filed there
  PlayerAt(195.0f, 205.0f);
  EXPECT_EQ(mode.packets.size(), 2u);
}

// A master that ends by itself (its fade-out ran out) leaves the tracking as a
// removed one does: the notice is armed again for its next approach.
TEST_F(GuildNotice, AMasterEndingByItselfReArmsTheNotice) {
  world->TrackActorAt(30, 0.0f, 0.0f);
  PlayerAt(5.0f, 5.0f);
  ASSERT_EQ(mode.packets.size(), 1u);
  master->ending = true;
  world->Process();
  EXPECT_EQ(world->GetActor(30), nullptr);
  EXPECT_FALSE(world->NoticeSent());
  EXPECT_FALSE(world->IsMasterNear(5.0f, 5.0f));
}

TEST_F(GuildNotice, NoGuildNoNotice) {
  player->guildId = 0;
  world->TrackActorAt(30, 0.0f, 0.0f);
  PlayerAt(1.0f, 1.0f);
  EXPECT_TRUE(mode.packets.empty());
}

TEST_F(GuildNotice, NoKnownMasterMatchesNoActor) {
  // Before the guild information names a master, the id is 0: a monster or
  // NPC (character id 0) close to the player is no master.
  client.masterCharId = 0;
  AddActor(40, 1002)->guildId = 5;
  world->TrackActorAt(40, 1.0f, 1.0f);
  PlayerAt(1.0f, 1.0f);
  EXPECT_TRUE(mode.packets.empty());
  EXPECT_FALSE(world->IsMasterActor(40));
}

TEST_F(GuildNotice, MasterStoppingAfterAWalkIsFiledAndChecked) {
  WriteWalker(folder, "walker", 16, 8);
  master->SetActRes("walker.act");
  player->pos = {0, 0, 0};
  master->pos = {3, 0, 4};
  master->ChangeState(1, 0);
  master->ChangeState(0, 0);
  EXPECT_EQ(mode.packets.size(), 1u);
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

class HatScripts : public FakeActorScripts {
 public:
  const CChampionMonsterMgr* ChampionTable() const override { return &champions; }
  CChampionMonsterMgr champions;
  int32_t HatEffectId(int32_t index) override { return ids.count(index) ? ids[index] : 0; }
  bool IsEffectPair(int32_t index) override { return pairs.count(index) != 0; }
  std::map<int32_t, int32_t> ids;
  std::set<int32_t> pairs;
};

class ActorEffects : public ActorWorld {
 protected:
  ActorEffects() { services.scripts = &scripts; }
  HatScripts scripts;
};

TEST_F(ActorEffects, HatEffectsOfTheScriptTable) {
  TestActor* actor = AddActor(10, 1002);
  // Number 1012 is below the table: the script gives -1 and the manager runs 1012 itself.
  scripts.ids[1012 - 2412] = -1;
  effects.registered = {1012};
  actor->ApplyHatEffect(1012, 1);
  EXPECT_TRUE(effects.HasEffect(10, 1012));
  actor->ApplyHatEffect(1012, 0);
  EXPECT_FALSE(effects.HasEffect(10, 1012));

  // An effect of the table that the manager cannot make is carried by the actor;
  // switched again it is ended first, then started anew.
  scripts.ids[3] = 500;
  actor->ApplyHatEffect(2415, 1);
  EXPECT_TRUE(actor->HasEffect(500));
  actor->ApplyHatEffect(2415, 0);
  EXPECT_FALSE(actor->HasEffect(500));
  EXPECT_EQ(effects.launched.back(), (std::pair<uint32_t, int32_t>{10, 500}));
  // A pair also switches the number itself through the manager.
  scripts.pairs = {3};
  actor->ApplyHatEffect(2415, 1);
  EXPECT_TRUE(actor->HasEffect(500));
  EXPECT_EQ(effects.launched.back(), (std::pair<uint32_t, int32_t>{10, 2415}));
}

// The hat effect 254 of a player character: on sets bit 0x10 of its hat
// switch word and off flips it; it starts while that bit or bit 0x10 of the
// extra mark value (SetMarkEx) is set. The status mark of 87 reads the same
// word.
TEST_F(ActorEffects, TheHatSwitchWordAndTheExtraMarkValueOfAPlayerCharacter) {
  auto pc = std::make_unique<CPc>(Context());
  pc->gid = 20;
  pc->SetJob(4001);
  CPc* character = pc.get();
  world->AddActor(std::move(pc));
  scripts.ids[5] = 254;
  const struct {
    int32_t markFlags;
    int on;
    bool started;
  } kSteps[] = {{0, 1, true}, {0, 0, false}, {0x10, 0, true}, {0x10, 1, true}};
  for (const auto& step : kSteps) {
    SCOPED_TRACE(testing::Message() << step.markFlags << " " << step.on);
    character->SetMarkEx(0, step.markFlags);
    character->ApplyHatEffect(2417, step.on);
    EXPECT_EQ(character->HasEffect(254), step.started);
  }
  EXPECT_EQ(character->MarkExValue(), 0x10);
  // The word the hat set (0x10 after the last on) keeps the status mark of 87.
  EXPECT_EQ(character->marks.hatEffectBits & 0x10u, 0x10u);
}

TEST_F(ActorEffects, ChampionEffectsOfTheDisplayedJob) {
  scripts.champions.AddItem(1002, 1.5f);
  scripts.champions.AddEffect(1002, 900);  // the manager runs it
  scripts.champions.AddEffect(1002, 901);  // the manager refuses it: carried
  effects.registered = {900};
  const auto launched = [this] {
    std::vector<std::pair<uint32_t, int32_t>> out;
    for (const auto& l : effects.launched)
      if (l.second == 900 || l.second == 901) out.push_back(l);
    return out;
  };
  TestActor* actor = AddActor(10, 1002);
  actor->SetOptions(0, 0, 0, 0);
  EXPECT_EQ(launched(), (std::vector<std::pair<uint32_t, int32_t>>{{10, 900}, {10, 901}}));
  EXPECT_EQ(std::count(effects.made.begin(), effects.made.end(), 901), 1);
  EXPECT_TRUE(actor->HasEffect(901));
  // Every call looks again: what runs or is carried is not launched twice.
  actor->SetOptions(0, 0, 0, 0);
  EXPECT_EQ(launched().size(), 3u);  // 901 asked of the manager once more
  EXPECT_EQ(std::count(effects.made.begin(), effects.made.end(), 901), 1);
  // Hidden, the actor ends both itself: the one the manager runs on its id is
  // stopped there, the one it carries is taken off.
  actor->sent109.clear();
  ASSERT_TRUE(effects.HasEffect(10, 900));
  actor->SetOptions(0, 0x4, 0, 0);
  EXPECT_NE(std::find(actor->sent109.begin(), actor->sent109.end(), 900), actor->sent109.end());
  EXPECT_NE(std::find(actor->sent109.begin(), actor->sent109.end(), 901), actor->sent109.end());
  EXPECT_FALSE(effects.HasEffect(10, 900));
  EXPECT_NE(std::find(effects.stopped.begin(), effects.stopped.end(), std::pair<uint32_t, int32_t>{10, 900}),
            effects.stopped.end());
  EXPECT_FALSE(actor->HasEffect(901));
  // An unlisted job shows nothing.
  TestActor* other = AddActor(11, 1003);
  other->SetOptions(0, 0, 0, 0);
  EXPECT_EQ(launched().size(), 3u);
}

TEST_F(ActorEffects, PartyMarkerOnlyOnMarkedMapsAndOnce) {
  TestActor* actor = AddActor(10, 0);
  client.party = {10};
  actor->MarkPartyMember(10);
  EXPECT_FALSE(actor->HasEffect(160));
  world->mapFlags[3] = 1;
  actor->MarkPartyMember(11);
  EXPECT_FALSE(actor->HasEffect(160));
  actor->MarkPartyMember(10);
  actor->MarkPartyMember(10);
  EXPECT_EQ(effects.made, (std::vector<int32_t>{160}));
}

TEST_F(ActorEffects, AuraReplacesTheLastOne) {
  TestActor* actor = AddActor(10, 0);
  actor->SetAura(2, 5);
  EXPECT_TRUE(actor->HasEffect(738));
  actor->SetAura(9, 5);  // an unknown kind shows effect 228
  EXPECT_FALSE(actor->HasEffect(738));
  EXPECT_TRUE(actor->HasEffect(228));
  actor->SetAura(1, 0);  // a value below 1 only ends the auras
  EXPECT_FALSE(actor->HasEffect(737));
  EXPECT_EQ(actor->auraKind, 9);
  // With the manager's aura type the manager runs it for the actor.
  effects.registered = {228, 735};
  actor->SetAura(3, 7);
  EXPECT_TRUE(effects.HasEffect(10, 735));
}

TEST_F(ActorEffects, FadeOutAndSlide) {
  WriteWalker(folder, "walker", 56, 2);
  TestActor* actor = AddActor(10, 1002);
  actor->SetActRes("walker.act");
  actor->fadeOutEnd = platform::GetTickMs() + 300;
  EXPECT_TRUE(actor->ProcessState());
  EXPECT_EQ(actor->colorA, 150);
  clock.Advance(300);
  EXPECT_FALSE(actor->ProcessState());

  TestActor* hurt = AddActor(11, 1002);
  hurt->SetActRes("walker.act");
  hurt->pos = {0, 0, 0};
  hurt->slideTo[0] = 10.0f;
  hurt->slideTo[1] = 0.0f;
  hurt->ChangeState(4, 0);
  hurt->lastProcessTime = platform::GetTickMs();
  clock.Advance(100);
  hurt->ProcessState();
  EXPECT_NEAR(hurt->pos.x, 10.0f, 0.01f);  // 100 of the 100 ms left
  EXPECT_EQ(hurt->state, 0);
}

}  // namespace
}  // namespace actortest
