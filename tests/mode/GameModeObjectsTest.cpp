// What the game mode puts into the world for actors: the mark looks, the
// item-use effects, effects at a position, and the marks it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "shell/SoundMgr.h"
#include "effect/actions/EffectMgrActionEnv.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameModeActorPorts.h"
#include "mode/game/GameModeObjects.h"
#include "world/actors/Actor.h"
#include "world/sprites/MsgEffect.h"
#include "state/ClientState.h"
#include "script/LuaBridge.h"
#include "world/view/World.h"
#include "fakes/state/FakeClientState.h"
#include "fakes/world/actors/ActorPortsFakes.h"

namespace {

class RecordingEffect : public AttachedEffect {
 public:
  using AttachedEffect::AttachedEffect;
  void SendEffectMsg(CGameObject*, EffectMsg msg, int64_t, int64_t, int64_t) override {
    ended = ended || msg == EffectMsg::OwnerGone;
  }
  bool OnProcess() override { return !ended; }
  void Init(CRenderObject* owner, int32_t id, const C3dVector& offset) override { Attach(owner, id, offset); }
  int32_t GetEndFrame() const override { return endFrame; }
  void SetEndFrame(int32_t frame) override { endFrame = frame; }
  void SetColourOverride(int, int, int) override {}
  int32_t endFrame = 0;
  bool ended = false;
};

class RecordingEffects : public FakeActorEffects {
 public:
  bool IsEffectTypeRegistered(int32_t type) const override { return registered.count(type) != 0; }
  ManagedEffect* LaunchEffect(uint32_t owner, int32_t type, const C3dVector&, uint32_t, int32_t) override {
    launched.push_back({owner, type});
    return nullptr;
  }
  bool HasEffect(uint32_t, int32_t) const override { return false; }
  void StopEffect(uint32_t, int32_t) override {}
  void StopEffectWithValue(uint32_t, int32_t, int32_t) override {}
  std::unique_ptr<AttachedEffect> MakeAttachedEffect(int32_t, const ObjectContext& context) override {
    return std::make_unique<RecordingEffect>(context);
  }
  std::set<int32_t> registered;
  std::vector<std::pair<uint32_t, int32_t>> launched;
};

class RecordingSounds : public ActorSounds {
 public:
  void PlayWave(const char* name, const C3dVector&, float, float, float) override { waves.push_back(name); }
  std::vector<std::string> waves;
};

// A world object that records how it was started.
class StartedObject : public CRenderObject {
 public:
  StartedObject(const ObjectContext& context, bool launcher) : CRenderObject(context), launcher(launcher) {}
  bool OnProcess() override { return true; }
  void SendMsg(CGameObject*, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override {
    if (msg == 22) owner = par1, type = par2;
    if (msg == 14 && launcher) {
      effect = par2, duration = par3, value = par4;
    } else if (msg == 14) {
      if (const MsgEffectNames* names = RecordOf<const MsgEffectNames>(par2)) spr = names->spr, act = names->act;
      action = par3;
    }
  }
  bool launcher;
  int64_t owner = 0, type = -1, action = -1, value = 0, duration = 0, effect = 0;
  std::string spr, act;
};

class GameModeObjects : public ::testing::Test {
 protected:
  GameModeObjects() {
    services.effects = &effects;
    world = std::make_unique<CWorld>(
        WorldContext{nullptr, nullptr, nullptr, nullptr, ObjectContext{&serials, nullptr, nullptr, nullptr, nullptr,
                                                                       &services}});
  }
  ~GameModeObjects() override { world->ClearObjects(); }
  CGameActor* AddActor(int32_t gid) {
    auto actor = std::make_unique<CGameActor>(world->ObjectsContext());
    actor->gid = gid;
    return world->AddActor(std::move(actor));
  }
  int Count(CGameActor* actor, int32_t id) {
    return static_cast<int>(std::count_if(actor->effectList.begin(), actor->effectList.end(),
                                          [id](const AttachedEffect* e) { return e && e->effectId == id; }));
  }

  ObjectSerials serials;
  RecordingEffects effects;
  RecordingSounds sounds;
  ActorServices services;
  std::unique_ptr<CWorld> world;
};

TEST_F(GameModeObjects, ItemUseTableGivesEffectsAndSounds) {
  struct Row {
    int32_t item, first, second;
    std::vector<std::string> sounds;
    std::vector<int32_t> immediate;
  };
  const Row rows[] = {
      {501, 204, -1, {}, {}},
      {522, -1, -1, {"_heal_effect.wav"}, {}},
      {554, 491, -1, {"_heal_effect.wav"}, {}},
      {12202, 593, -1, {}, {}},
      {12203, 596, -1, {}, {}},
      {12251, 596, -1, {}, {}},
      {100148, 1597, 1598, {}, {}},
      {684, 220, -1, {}, {261}},
      {12218, -1, -1, {}, {375, 440}},
      {12119, 51, -1, {"evil_cloud_hermit_attack.wav"}, {}},
      {999, -1, -1, {}, {}},
  };
  for (const Row& row : rows) {
    const ItemUseVisual v = ItemUseVisualOf(row.item);
    EXPECT_EQ(v.first, row.first) << row.item;
    EXPECT_EQ(v.second, row.second) << row.item;
    EXPECT_EQ(v.sounds, row.sounds) << row.item;
    EXPECT_EQ(v.immediate, row.immediate) << row.item;
  }
}

TEST_F(GameModeObjects, ItemUseRestartsItsEffectOnTheUser) {
  CGameActor* other = AddActor(77);
  std::vector<int> announced;
  const ItemUseServices s{world.get(), &effects, &sounds, 5000, [&](int id) { announced.push_back(id); }};
  PlayItemUseEffect(s, 501, 77);
  PlayItemUseEffect(s, 501, 77);
  EXPECT_EQ(Count(other, 204), 1);
  // Registered ids go to the effect manager with the user as owner.
  effects.registered = {1597};
  PlayItemUseEffect(s, 100148, 77);
  EXPECT_EQ(effects.launched, (std::vector<std::pair<uint32_t, int32_t>>{{77, 1597}}));
  EXPECT_EQ(Count(other, 1598), 1);
  // The player's own use announces item 12563; another's does not; no actor, nothing.
  PlayItemUseEffect(s, 12563, 77);
  PlayItemUseEffect(s, 554, 78);
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(sounds.waves.empty());
  world->CreatePlayer()->gid = 5000;
  PlayItemUseEffect(s, 12563, 5000);
  EXPECT_EQ(announced, (std::vector<int>{1795}));
}

TEST_F(GameModeObjects, MarkLooksByKind) {
  const DamageSkin none{0, "skin\\a", "skin\\b"};
  for (int kind : {15, 65, 66, 71, 200, -1}) {
    const MsgEffectLook look = MsgEffectLookOf(kind, none);
    EXPECT_EQ(look.spr, "이팩트\\msg.spr") << kind;
    EXPECT_EQ(look.type, 0);
  }
  EXPECT_EQ(MsgEffectLookOf(22, none).act, "이팩트\\msg.act");
  EXPECT_EQ(MsgEffectLookOf(22, DamageSkin{3, "a", "b"}).act, "b.act");
  EXPECT_EQ(MsgEffectLookOf(11, none).spr, "skin\\a.spr");
  EXPECT_EQ(MsgEffectLookOf(27, none).act, "이팩트\\베이비손수레2.act");
  EXPECT_EQ(MsgEffectLookOf(38, none).action, 82);
  EXPECT_EQ(MsgEffectLookOf(38, none).type, 29);
  EXPECT_EQ(MsgEffectLookOf(48, none).spr, "이팩트\\손수레6베이비.spr");
  EXPECT_EQ(MsgEffectLookOf(42, none).act, "몬스터\\베이비워그.act");
}

TEST_F(GameModeObjects, PortsStartMarksAndLaunchers) {
  GameModeActorPorts ports([] { return nullptr; }, [] { return DamageSkin{}; }, [this] { return world.get(); });
  C3dVector at{1, 2, 3};
  // Without makers nothing is made.
  EXPECT_EQ(ports.MakeMsgEffect(3, &at, 9, 1), nullptr);
  EXPECT_EQ(ports.LaunchEffectAt(at, 30, 100, 0), 0u);
  ports.Makers().msgEffect = [](const ObjectContext& c) { return std::make_unique<StartedObject>(c, false); };
  ports.Makers().effectLauncher = [](const ObjectContext& c) { return std::make_unique<StartedObject>(c, true); };
  auto* mark = static_cast<StartedObject*>(ports.MakeMsgEffect(3, &at, 9, 1));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->owner, 9);
  EXPECT_EQ(mark->type, 5);
  EXPECT_EQ(mark->spr, "이팩트\\얼음땡.spr");
  EXPECT_EQ(mark->act, "이팩트\\얼음땡.act");
  EXPECT_EQ(std::count(world->objects.begin(), world->objects.end(), mark), 1);
  // An effect at a position: none for a duration of 0 or less.
  const size_t before = world->objects.size();
  EXPECT_EQ(ports.LaunchEffectAt(at, 30, 0, 0), 0u);
  EXPECT_EQ(ports.LaunchEffectAt(at, 30, -5, 0), 0u);
  EXPECT_EQ(world->objects.size(), before);
  EXPECT_NE(ports.LaunchEffectAt(at, 30, 40, 7), 0u);
  auto* launcher = static_cast<StartedObject*>(world->objects.back());
  EXPECT_EQ(launcher->effect, 30);
  EXPECT_EQ(launcher->duration, 40);
  EXPECT_EQ(launcher->value, 7);
  // An arrow without a target is not made; with one it joins the world.
  const size_t objects = world->objects.size();
  ports.LaunchArrowEffect(at, 0, 100, 1002);
  EXPECT_EQ(world->objects.size(), objects);
  ports.LaunchArrowEffect(at, 77, 100, 1002);
  EXPECT_EQ(world->objects.size(), objects + 1);
}

// Statuses, hits and ground units go to the skill-action registry: its
// actions carry script effects on the actor's own object and end them again.
TEST_F(GameModeObjects, StatusesHitsAndUnitsReachTheSkillActions) {
  GameModeActorPorts ports([] { return nullptr; }, {}, [this] { return world.get(); });
  CGameActor* actor = AddActor(41);
  EXPECT_FALSE(ports.RunStatusAction(1393, true, 0, actor));
  EXPECT_EQ(ports.GroundScopeSize(5455), 0);
  SkillActions actions([] { return nullptr; });
  ports.SetSkillActions(&actions);
  EXPECT_EQ(ports.GroundScopeSize(5455), 7);
  EXPECT_TRUE(ports.RunStatusAction(1393, true, 0, actor));
  EXPECT_TRUE(ports.RestoreStatusAction(1393, 0, actor));
  EXPECT_EQ(Count(actor, 963), 2);
  EXPECT_TRUE(ports.RunStatusAction(1393, false, 0, actor));
  EXPECT_EQ(Count(actor, 963), 0);
  EXPECT_FALSE(ports.RunStatusAction(1394, true, 0, actor));
  EXPECT_TRUE(ports.RunHitAction(5451, nullptr, actor));
  EXPECT_EQ(Count(actor, 73), 1);
  EXPECT_FALSE(ports.RunHitAction(28, nullptr, actor));
  // Without a world or map a cell lies at the origin.
  EXPECT_EQ(ports.SkillCellPosition(10, 10).x, 0.0f);
  ports.ApplyObjectAppear(295, 1, actor, nullptr);
  ports.ApplyObjectDisappear(295, nullptr);
  ports.SetSkillActions(nullptr);
}

}  // namespace

namespace {

// The actors' display options read from the client state and the chat
// commands' switches, and the player's companions.
TEST_F(GameModeObjects, DisplayOptionsComeFromTheClientStateAndTheSwitches) {
  FakeClientState state;
  CommandToggles toggles;
  std::vector<int> closed;
  GameModeActorPorts ports([] { return nullptr; }, {}, [this] { return world.get(); });
  // Without sources the defaults hold.
  EXPECT_TRUE(ports.MissShown());
  EXPECT_TRUE(ports.FullAuraShown());
  EXPECT_EQ(ports.ConfiguredAuraId(AuraGroup::General, 0), 0);
  ports.SetDisplaySources({&state, &toggles, [&closed](int id) { closed.push_back(id); }, {}, {}, {}, {}, {}});
  state.Options().saved.effectOptions[2] = 0;
  state.Options().game.m_bMakeMissEffect = 0;
  EXPECT_FALSE(ports.NumberAbbreviation());
  EXPECT_FALSE(ports.MissShown());
  EXPECT_FALSE(ports.FullAuraShown());
  EXPECT_FALSE(ports.ShopTitlesShown());
  state.Options().saved.effectOptions[2] = 1;
  state.Options().game.m_bMakeMissEffect = 1;
  state.m_damageMillionUnit = 2;
  toggles.Set(CmdSwitch::kAura, 1);
  toggles.Set(CmdSwitch::kShowShop, 1);
  EXPECT_TRUE(ports.NumberAbbreviation());
  EXPECT_TRUE(ports.MissShown());
  EXPECT_EQ(ports.DamageUnitMode(), 2);
  EXPECT_TRUE(ports.FullAuraShown());
  EXPECT_TRUE(ports.ShopTitlesShown());
  // Each aura group takes its pair of the external settings' aura list.
  for (int i = 0; i < 19; ++i) state.m_jobEffects.auras[i] = 100 + i;
  state.m_jobEffects.maxLevelEffect4th = 500;
  state.m_jobEffects.maxLevelEffect4thSub = 501;
  const std::pair<AuraGroup, int32_t> groups[] = {{AuraGroup::General, 100},       {AuraGroup::Baby, 102},
                                                  {AuraGroup::Upper, 104},         {AuraGroup::Homunculus, 106},
                                                  {AuraGroup::Level150, 109},      {AuraGroup::Level160, 111},
                                                  {AuraGroup::HomunculusMax, 113}, {AuraGroup::Level185, 115},
                                                  {AuraGroup::ThirdUpper, 117},    {AuraGroup::FourthJob, 500}};
  for (const auto& [group, first] : groups) {
    EXPECT_EQ(ports.ConfiguredAuraId(group, 0), first) << static_cast<int>(group);
    EXPECT_EQ(ports.ConfiguredAuraId(group, 1), first + 1) << static_cast<int>(group);
  }
  EXPECT_EQ(ports.ConfiguredAuraId(AuraGroup::General, 2), 0);
  // A new aura setting differs from the last one (and never becomes 0).
  const uint8_t setting = ports.AuraSetting();
  ports.BumpAuraSetting();
  EXPECT_NE(ports.AuraSetting(), setting);
  for (int i = 0; i < 300; ++i) {
    ports.BumpAuraSetting();
    EXPECT_NE(ports.AuraSetting(), 0);
  }
  // Numbers are hidden on maps with property 9 or 19.
  EXPECT_FALSE(ports.NumbersHidden());
  world->mapFlags[3] = 1;  // the second battle flag
  EXPECT_FALSE(ports.NumbersHidden());
  world->mapFlags[3] = 0;
  world->mapFlags[2] = 1;  // property 19
  EXPECT_TRUE(ports.NumbersHidden());
  // The companions by the client state's ids; clearing one closes its windows.
  state.Companions().homunId = 77;
  state.Companions().mercId = 78;
  state.Companions().homun.windowValues[0] = 5;
  EXPECT_EQ(ports.CompanionKind(77), 1);
  EXPECT_EQ(ports.CompanionKind(78), 2);
  EXPECT_EQ(ports.CompanionKind(79), 0);
  ports.ClearCompanion(1);
  EXPECT_EQ(state.Companions().homun.windowValues[0], 0);
  ports.ClearCompanion(2);
  EXPECT_EQ(closed, (std::vector<int>{113, 114, 125, 126}));
  // Hit sounds: a character's armour by its job, a monster's and a weapon's
  // from the weapon table; an item drawn without a view has none.
  state.BuildArmourSoundTable();
  state.BuildWeaponHitSoundTable();
  EXPECT_EQ(ports.JobHitSound(4008), "player_metal.wav");
  EXPECT_EQ(ports.JobHitSound(2), "player_clothes.wav");
  EXPECT_EQ(ports.JobHitSound(1002).rfind("_enemy_hit_normal", 0), 0u);
  EXPECT_EQ(ports.WeaponHitSound(3), "_hit_mace.wav");
  EXPECT_EQ(ports.WeaponHitSound(200), "");
  EXPECT_EQ(ports.ItemViewId(2150), -1);
}

TEST_F(GameModeObjects, TheProgressBarFlagIsTakenOnce) {
  FakeClientState state;
  GameModeActorPorts ports([] { return nullptr; }, {}, [this] { return world.get(); });
  EXPECT_FALSE(ports.TakeProgressBarFlag());  // no client state
  ports.SetDisplaySources({&state, nullptr, {}, {}, {}, {}, {}, {}});
  state.m_playStart.progressBarFlag = 1;
  EXPECT_TRUE(ports.TakeProgressBarFlag());
  EXPECT_FALSE(ports.TakeProgressBarFlag());
  state.m_playStart.progressBarFlag = 2;  // only 1 tells the server; any value is cleared
  EXPECT_FALSE(ports.TakeProgressBarFlag());
  EXPECT_EQ(state.m_playStart.progressBarFlag, 0);
}

TEST_F(GameModeObjects, MarksKeepTheirDisplayFlag) {
  GameModeActorPorts ports([] { return nullptr; }, [] { return DamageSkin{}; }, [this] { return world.get(); });
  ports.Makers().msgEffect = [](const ObjectContext& c) { return std::make_unique<CMsgEffect>(c); };
  C3dVector at{1, 2, 3};
  auto* hidden = dynamic_cast<CMsgEffect*>(ports.MakeMsgEffect(3, &at, 9, 0));
  auto* shown = dynamic_cast<CMsgEffect*>(ports.MakeMsgEffect(3, &at, 9, 1));
  auto* emotion = dynamic_cast<CMsgEffect*>(ports.MakeEmotionEffect(&at, 5, 9));
  ASSERT_TRUE(hidden && shown && emotion);
  EXPECT_EQ(hidden->isDisplayed, 0);
  EXPECT_EQ(shown->isDisplayed, 1);
  EXPECT_EQ(emotion->isDisplayed, 1);
}

TEST_F(GameModeObjects, PlayerRulesKeepPickRequestsAndLaunchEffects) {
  FakeClientState state;
  GameModeActorPorts ports([] { return nullptr; }, {}, [this] { return world.get(); });
  ports.Makers().effectLauncher = [](const ObjectContext& c) { return std::make_unique<StartedObject>(c, true); };
  // The sound manager shows up late; the window maker records what it is sent.
  CSoundMgr sound;
  bool soundMade = false;
  std::vector<std::array<intptr_t, 3>> sent;
  GameModePlayerRules::Hooks hooks;
  hooks.sound = [&] { return soundMade ? &sound : nullptr; };
  hooks.windowMessage = [&sent](int id, WindowMsg message, intptr_t value) {
    sent.push_back({id, MsgNumber(message), value});
  };
  GameModePlayerRules rules(state, [] { return nullptr; }, ports, std::move(hooks));
  EXPECT_FALSE(rules.PickRequested(5));
  rules.AddPickRequest(5);
  EXPECT_TRUE(rules.PickRequested(5));
  EXPECT_EQ(rules.ClickActionKind(), 0);
  // Skill ranges: 5 for 10000, 1 without a record, else the record's range
  // plus the 1 the data script's correction starts from (no script here).
  EXPECT_EQ(rules.SkillRange(10000, 1), 5);
  EXPECT_EQ(rules.SkillRange(28, 10), 1);
  state::SkillEntry heal;
  heal.skillId = 28, heal.level = 10, heal.range = 9;
  state.Skills().lists.PutPlayer(heal, true);
  EXPECT_EQ(rules.SkillRange(28, 10), 10);
  rules.LaunchEffectAt(372, C3dVector{1, 2, 3}, 300);
  auto* launcher = static_cast<StartedObject*>(world->objects.back());
  EXPECT_EQ(launcher->effect, 372);
  EXPECT_EQ(launcher->duration, 300);
  // The music at death goes to the sound manager once there is one.
  rules.PlayBgm("BGM\\00.mp3");
  EXPECT_EQ(sound.GetMapBgmName(), "");
  soundMade = true;
  rules.PlayBgm("BGM\\00.mp3");
  EXPECT_EQ(sound.GetMapBgmName(), "BGM\\00.mp3");
  // A skill's text window gets the four words with window message 68.
  const int32_t words[4] = {125, 11, 10, 3};
  GameModePlayerRules(state, [] { return nullptr; }, ports).SkillCellWindow(84, words);  // no window maker: nothing
  EXPECT_TRUE(sent.empty());
  rules.SkillCellWindow(84, words);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 84);
  EXPECT_EQ(sent[0][1], 68);
  EXPECT_EQ(reinterpret_cast<const int32_t*>(sent[0][2])[3], 3);
}

TEST_F(GameModeObjects, EffectsBetweenActors) {
  CGameActor* source = AddActor(1);
  CGameActor* target = AddActor(2);
  EXPECT_FALSE(LaunchEffectToTarget(&effects, 30, source, nullptr, -1));
  // An unregistered id is carried by the source.
  EXPECT_TRUE(LaunchEffectToTarget(&effects, 30, source, target, 5));
  EXPECT_EQ(Count(source, 30), 1);
  // A registered id goes to the manager (which makes none here: false); 539 brings 980.
  effects.registered = {539};
  EXPECT_FALSE(LaunchEffectToTarget(&effects, 539, source, target, -1));
  EXPECT_EQ(effects.launched, (std::vector<std::pair<uint32_t, int32_t>>{{1, 539}}));
}

}  // namespace

#include "state/MemberInfo.h"

namespace {

TEST(GameModeRecords, APartyOrFriendEntryStartsPresentAndNameless) {
  const MemberInfo member;
  EXPECT_EQ(member.present, 1);
  EXPECT_TRUE(member.charName.empty() && member.mapName.empty());
}

}  // namespace

#include "TempDir.h"
#include "platform/FileSystem.h"

namespace {

TEST(ChatSave, LinesAreAppendedWithCrLf) {
  testsupport::TempDir dir;
  const std::string name = dir.Join("Chat001.txt");
  ASSERT_TRUE(AppendChatSaveLine(name, "A"));
  ASSERT_TRUE(AppendChatSaveLine(name, "B"));
  const auto bytes = platform::ReadWholeFile(name);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "A\r\nB\r\n");
}

}  // namespace

// A skill's use and a scripted ground skill reach the world's actors, the
// effect manager and the sounds through the ports.
TEST_F(GameModeObjects, PortsShowSkillUseEffects) {
  services.sounds = &sounds;
  GameModeActorPorts ports([] { return nullptr; }, [] { return DamageSkin{}; }, [this] { return world.get(); });
  CGameActor* caster = AddActor(70);
  CGameActor* target = AddActor(71);
  // The built-in table: an effect on the target, a manager effect and an
  // aimed effect on the caster, a wave.
  ports.PlaySkillUseEffect(21, 1, caster, target);
  EXPECT_EQ(Count(target, 30), 1);
  effects.registered = {1566};
  ports.PlaySkillUseEffect(2022, 1, caster, target);
  EXPECT_EQ(effects.launched, (std::vector<std::pair<uint32_t, int32_t>>{{71, 1566}}));
  EXPECT_EQ(Count(caster, 1568), 1);
  ports.PlaySkillUseEffect(654, 1, caster, target);
  EXPECT_EQ(sounds.waves, (std::vector<std::string>{"effect\\EF_FireWall.wav"}));

  // The client state's skill-effect scripts come first.
  FakeClientState state;
  state.m_luaBridge = std::make_unique<CLuaBridge>();
  state.m_luaBridge->Open();
  const char code[] = R"(
    function HaveSkillEffectInfo(s) return s == 21 or s == 83 end
    function GetTargetEffectWaveFileName(s) return "" end
    function GetEffectWaveFileName(s) return "storm.wav" end
    function GetTargetEffectNum(s) return 1 end
    function GetTargetEffectID(s, i) return 1566 end
    function GetGroundEffectNum(s) return 1 end
    function GetGroundEffectID(s, i) return 1566 end)";
  ASSERT_TRUE(state.m_luaBridge->LoadBuffer(code, sizeof code - 1));
  ports.SetDisplaySources({&state, nullptr, {}, {}, {}, {}, {}, {}});
  effects.launched.clear();
  ports.PlaySkillUseEffect(21, 1, caster, target);
  EXPECT_EQ(Count(target, 30), 1);
  EXPECT_EQ(effects.launched, (std::vector<std::pair<uint32_t, int32_t>>{{71, 1566}}));
  EXPECT_FALSE(ports.LaunchScriptedGroundEffect(84, C3dVector(1, 2, 3)));
  EXPECT_TRUE(ports.LaunchScriptedGroundEffect(83, C3dVector(1, 2, 3)));
  EXPECT_EQ(effects.launched.back(), (std::pair<uint32_t, int32_t>{0, 1566}));
  EXPECT_EQ(sounds.waves.back(), "storm.wav");
}
