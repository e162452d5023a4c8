// The local player: the queue rules of its pending actions, the rate limits
// of moves and attacks on the fake clock, the predicted walk after half the
// ping, turning toward a cell, death, and the status looks of a map.
#include <array>

#include "PcFixture.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/actors/GrannyActor.h"
#include "world/actors/Player.h"
#include "world/ground/GroundItem.h"
#include "world/ground/GroundSkill.h"
#include "fakes/world/actors/ActorPortsFakes.h"
#include "fakes/world/actors/ActorVisualPortsFakes.h"
#include "fakes/world/actors/PlayerFakes.h"

namespace actortest {
namespace {

class FakeRules : public FakePlayerRules {
 public:
  uint32_t AveragePing() const override { return ping; }
  int32_t AttackRange() const override { return 1; }
  void PlayBgm(const char* name) override { bgm.push_back(name); }
  void LaunchEffectAt(int32_t effect, const C3dVector&, int32_t) override { effectsAt.push_back(effect); }
  bool PickRequested(uint32_t id) const override { return picks.count(id) != 0; }
  void AddPickRequest(uint32_t id) override { picks.insert(id); }
  bool OwnLook(PcLookRecord& out) const override {
    out = look;
    return own;
  }
  bool EffectsShown() const override { return effectsShown; }
  int32_t SkillLevel(int32_t skill) const override {
    auto it = skills.find(skill);
    return it == skills.end() ? 0 : it->second;
  }
  void SkillCellWindow(int32_t windowId, const int32_t* words) override {
    windows.push_back({windowId, words[0], words[1], words[2], words[3]});
  }
  void PlayerDestination(int x, int y) override { destinations.push_back({x, y}); }
  std::vector<std::array<int32_t, 5>> windows;
  std::vector<std::pair<int, int>> destinations;
  bool effectsShown = true;
  std::map<int32_t, int32_t> skills;
  bool own = false;
  PcLookRecord look;
  uint32_t ping = 0;
  std::vector<std::string> bgm;
  std::vector<int32_t> effectsAt;
  std::set<uint32_t> picks;
};

class Players : public PcWorld {
 protected:
  Players() {
    services.playerRules = &rules;
    player = world->CreatePlayer();
    world->CellToWorld(10, 10, player->pos.x, player->pos.z);
  }
  std::vector<int32_t> ModeMsgs(int32_t msg) const {
    std::vector<int32_t> out;
    for (const auto& [m, p1] : mode.modeMsgs)
      if (m == msg) out.push_back(static_cast<int32_t>(p1));
    return out;
  }
  void Send(int msg, int64_t p1 = 0, int64_t p2 = 0, int64_t p3 = 0) { player->SendMsg(nullptr, msg, p1, p2, p3, 0); }
  FakeRules rules;
  CPlayer* player = nullptr;
};

TEST_F(Players, QueueRules) {
  TestActor* target = AddActor(50, 1002);
  world->CellToWorld(12, 10, target->pos.x, target->pos.z);
  // Message 60 flips 1 to 5 and anything else to 1.
  Send(60, 50);
  EXPECT_EQ(player->pendingAction, 1);
  Send(60, 50);
  EXPECT_EQ(player->pendingAction, 5);
  Send(60, 50);
  EXPECT_EQ(player->pendingAction, 1);
  // A target much faster than the player is chased by its exact position.
  player->moveSpeed = 150;
  target->moveSpeed = 201;
  Send(10, 50, 1);
  EXPECT_EQ(player->pendingAction, 5);
  target->moveSpeed = 200;
  Send(10, 50, 1);
  EXPECT_EQ(player->pendingAction, 1);
  Send(10, 999, 1);  // an actor the world does not know: nothing
  EXPECT_EQ(player->targetId, 50u);
  // Seated: every queue message but 9 and 17 is ignored.
  Send(13);
  player->state = 6;
  Send(10, 50, 1);
  Send(18, 7);
  Send(41, 50, 28);
  Send(60, 50);
  Send(65, 28, 3, 3);
  EXPECT_EQ(player->pendingAction, 0);
  Send(9, 4, 5);
  EXPECT_EQ(player->moveRequested, 1);
  Send(17, 3, 3);
  EXPECT_EQ(player->deferredMove, 1);
  EXPECT_TRUE(ModeMsgs(138).empty());
  player->ChangeState(0, 1);  // leaving the seat sends the deferred move
  EXPECT_EQ(ModeMsgs(138), std::vector<int32_t>{3});
  EXPECT_EQ(player->deferredMove, 0);
  // With option bit 1 only a few skills are taken.
  player->state = 0;
  player->option = 0x2;
  Send(41, 50, 28);
  EXPECT_EQ(player->pendingAction, 0);
  Send(41, 50, 592);
  EXPECT_EQ(player->pendingAction, 3);
  Send(65, 592, 3, 3);
  EXPECT_EQ(player->pendingAction, 3);  // 592 is not taken on a cell
  Send(65, 530, 3, 3);
  EXPECT_EQ(player->pendingAction, 4);
}

TEST_F(Players, MoveAndAttackRateLimits) {
  Send(91, 3, 4);
  Send(91, 3, 5);
  EXPECT_EQ(ModeMsgs(138).size(), 1u);
  clock.Advance(350);
  Send(91, 3, 5);
  EXPECT_EQ(ModeMsgs(138).size(), 1u);
  clock.Advance(1);
  Send(91, 3, 5);
  EXPECT_EQ(ModeMsgs(138).size(), 2u);

  TestActor* target = AddActor(50, 1002);
  world->CellToWorld(11, 10, target->pos.x, target->pos.z);
  target->pos.y = player->pos.y;
  Send(10, 50, 0);
  player->OnProcess();
  EXPECT_EQ(ModeMsgs(137).size(), 1u);  // attack request (message 40: kind 7)
  EXPECT_EQ(player->attackCount, 1);
  player->attackSent = 0;
  clock.Advance(1200);
  player->OnProcess();
  EXPECT_EQ(ModeMsgs(137).size(), 1u);  // not more than once per 1200 ms
  clock.Advance(1);
  player->OnProcess();
  EXPECT_EQ(ModeMsgs(137).size(), 2u);
  player->OnProcess();
  EXPECT_EQ(ModeMsgs(137).size(), 2u);  // once per queued action
  // A vanished target cancels.
  world->RemoveActor(50);
  player->OnProcess();
  EXPECT_EQ(player->pendingAction, 0);
}

TEST_F(Players, PredictedWalkStartsAfterHalfThePing) {
  rules.ping = 300;
  Send(9, 15, 10);
  player->OnProcess();
  EXPECT_EQ(player->moveRequested, 1);
  clock.Advance(150);
  player->OnProcess();
  EXPECT_EQ(player->moveRequested, 1);
  clock.Advance(1);
  player->OnProcess();
  EXPECT_EQ(player->moveRequested, 0);
  EXPECT_EQ(player->state, 1);
  EXPECT_EQ(rules.destinations, (std::vector<std::pair<int, int>>{{15, 10}}));  // told to the navigation
  // Before the first ping: on the next frame.
  rules.ping = 0;
  player->state = 0;
  Send(9, 12, 10);
  clock.Advance(1);
  player->OnProcess();
  EXPECT_EQ(player->moveRequested, 0);
}

// The map server's walk of the player carries its own start and destination:
// the player walks there also when it never asked (message 9) for that cell.
TEST_F(Players, TheServersWalkRecordWalksToItsDestination) {
  const MoveRecord walk{0, 10, 10, 8, 8, 13, 10};
  Send(0, reinterpret_cast<intptr_t>(&walk));
  EXPECT_EQ(player->state, 1);
  EXPECT_EQ(player->cellX, 13);
  EXPECT_EQ(player->cellY, 10);
  EXPECT_EQ(player->destCellX, 13);
  // A record whose start cell has no path is walked from where the player stands.
  player->state = 0;
  const MoveRecord blocked{0, -5, -5, 8, 8, 11, 12};
  Send(0, reinterpret_cast<intptr_t>(&blocked));
  EXPECT_EQ(player->state, 1);
  EXPECT_EQ(player->cellX, 11);
  EXPECT_EQ(player->cellY, 12);
}

TEST_F(Players, DeathPlaysItsMusicOnce) {
  renderer.Overlays().screenDistortionFrames = 10000;  // a status's flipped display
  renderer.Overlays().screenDistortionMode = 2;
  player->ChangeState(3, 1);
  EXPECT_EQ(renderer.Overlays().screenDistortionFrames, 0);
  player->ChangeState(3, 1);
  EXPECT_EQ(rules.bgm, std::vector<std::string>{"BGM\\00.mp3"});
  EXPECT_EQ(rules.effectsAt, std::vector<int32_t>{372});
  EXPECT_EQ(ModeMsgs(5).size(), 1u);
  EXPECT_EQ(player->state, 3);
}

TEST_F(Players, SkillsOnACellOpenTheirTextWindowOrMeasureTheWalk) {
  auto UseOnCell = [&](int32_t skill, int x, int y) {
    mode.modeMsgs.clear();
    Send(65, skill, x, y);
    Send(90, 3);
    Send(66);
  };
  // Traps with a text (125) and graffiti (220) ask for their text first.
  UseOnCell(125, 11, 10);
  UseOnCell(220, 12, 10);
  EXPECT_EQ(rules.windows, (std::vector<std::array<int32_t, 5>>{{84, 125, 11, 10, 3}, {101, 220, 12, 10, 3}}));
  EXPECT_TRUE(ModeMsgs(70).empty());
  // 264 and 2564 send the length of the walk to the cell; others 0.
  struct Case {
    int32_t skill;
    int x, y;
    bool walked;
  };
  class PlayerSkillCellMode : public RecordingMode {
   public:
    void SendModeMsg(int32_t msg, intptr_t par1, intptr_t par2, intptr_t par3) override {
      if (msg == 70) lengths.push_back(par2);
      RecordingMode::SendModeMsg(msg, par1, par2, par3);
    }
    std::vector<intptr_t> lengths;
  } capture;
  services.mode = &capture;
  // The player stands on cell (10, 10); the same cell has no walk.
  const Case cases[] = {{264, 14, 10, true}, {2564, 10, 10, false}, {28, 14, 10, false}};
  for (const Case& c : cases) {
    capture.lengths.clear();
    Send(65, c.skill, c.x, c.y);
    Send(90, 3);
    Send(66);
    ASSERT_EQ(capture.lengths.size(), 1u) << c.skill;
    if (c.walked) {
      EXPECT_GE(capture.lengths[0], 4) << c.skill;
    }
    else EXPECT_EQ(capture.lengths[0], 0) << c.skill;
  }
  services.mode = &mode;
}

TEST_F(Players, TurningTowardACellTurnsTheHeadFirst) {
  view.rotation = 0.0f;
  player->angle = 180.0f;  // facing the cell below
  player->headDir = 0;
  Send(16, 11, 11);  // one step aside: the head turns
  const int head = player->headDir;
  EXPECT_NE(head, 0);
  EXPECT_FLOAT_EQ(player->angle, 180.0f);
  ASSERT_EQ(ModeMsgs(139).size(), 1u);
  player->state = 1;
  Send(16, 5, 5);  // walking: no turn
  EXPECT_EQ(ModeMsgs(139).size(), 1u);
}

// A body angle between the eight directions (as an attack's facing leaves
// it) just under the cell's direction turns the whole body, not the head:
// the facing angle is compared unreduced.
TEST_F(Players, ABodyJustShortOfTheCellsDirectionTurnsWhole) {
  view.rotation = 0.0f;
  int cx = -1, cy = -1;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      float x = 0, z = 0;
      world->CellToWorld(10 + dx, 10 + dy, x, z);
      const float a = GetDirectionAngle(player->pos.x, player->pos.z, x, z);
      if ((dx || dy) && a >= 112.5f && a < 157.5f) cx = 10 + dx, cy = 10 + dy;
    }
  ASSERT_GE(cx, 0) << "no neighbouring cell lies in direction 7";
  player->angle = 100.5f;
  player->headDir = 0;
  Send(16, cx, cy);
  EXPECT_EQ(player->headDir, 0);
  EXPECT_EQ(ModeMsgs(139), std::vector<int32_t>{7});
}

TEST_F(Players, IsDressedFromItsOwnLook) {
  WriteWalker(folder, "body_4001_1_0_0", 8, 1);
  WriteWalker(folder, "head_1_3", 8, 1);
  rules.own = true;
  rules.look.job = 4001;
  rules.look.sex = 1;
  rules.look.head = 3;
  rules.look.dir = 2;
  CPlayer dressed(Context());
  EXPECT_EQ(dressed.LayerActName(kLayerBody), "sprite\\body_4001_1_0_0.act");
  EXPECT_EQ(dressed.LayerActName(kLayerHead), "sprite\\head_1_3.act");
  EXPECT_FLOAT_EQ(dressed.angle, 270.0f);
  EXPECT_EQ(dressed.gid, static_cast<int32_t>(client.accountId));
}

TEST_F(Players, TakesTheClientsBodyVariantAndBodyStateWords) {
  // The body variant picks the body files; the client's body state, option
  // word and health state stand in the actor and take hold with their looks
  // (the hiding bit hides the player at once).
  WriteWalker(folder, "body_4001_1_0_2", 8, 1);
  rules.own = true;
  rules.look.job = 4001;
  rules.look.sex = 1;
  rules.look.bodyVariant = 2;
  rules.look.bodyState = 4;
  rules.look.option = 0x2;
  rules.look.healthState = 0x10;
  CPlayer dressed(Context());
  EXPECT_EQ(dressed.bodyVariant, 2);
  EXPECT_EQ(dressed.LayerActName(kLayerBody), "sprite\\body_4001_1_0_2.act");
  EXPECT_EQ(dressed.bodyState, 4);
  EXPECT_EQ(dressed.option, 0x2u);
  EXPECT_EQ(dressed.healthState, 0x10u);
  EXPECT_EQ(dressed.isShown, 0);
}

TEST_F(Players, CreationAttachesTheStatusEffectAndTellsTheEffectOption) {
  // Made with effects shown: the status effect 164 and packet 0x021D with 0.
  EXPECT_NE(player->StatusAura(), nullptr);
  EXPECT_TRUE(player->HasAttachedEffect(player->StatusAura()));
  ASSERT_EQ(mode.packets.size(), 1u);
  EXPECT_EQ(mode.packets[0], (std::vector<uint8_t>{0x1D, 0x02, 0, 0, 0, 0}));
  // With effects off the value is 1; the client's active statuses come back
  // once a map: not on a player made again on the same map (a move within
  // it), but on the player of a map entered anew, and once only there.
  rules.effectsShown = false;
  client.statuses = {{149, 0}};
  effects.made.clear();
  const size_t dims = client.mapDimmed.size();
  CPlayer sameMap(Context());
  EXPECT_EQ(mode.packets.back(), (std::vector<uint8_t>{0x1D, 0x02, 1, 0, 0, 0}));
  EXPECT_EQ(effects.made, (std::vector<int32_t>{164}));
  EXPECT_EQ(client.mapDimmed.size(), dims);
  CWorld nextMap(world->Context());
  nextMap.attr = grid.get();
  CPlayer second(nextMap.ObjectsContext());
  EXPECT_EQ(client.mapDimmed.back(), true);
  EXPECT_EQ(effects.made, (std::vector<int32_t>{164, 164, 424}));
  second.ApplyOwnStatusVisualsOnce();
  sameMap.ApplyOwnStatusVisualsOnce();
  EXPECT_EQ(effects.made.size(), 3u);
}

TEST_F(Players, StatusLooksTakeTheClientsLevelCartAndGroundTint) {
  // The aura goes by the client's base level; 673 shows the client's cart
  // (the status message with its value); 1205 darkens the player's view.
  client.baseLevel = 99;
  client.cartValue = 3;
  player->ApplyStatusVisuals({{673, 0}, {1205, 0}});
  EXPECT_EQ(player->level, 99);
  EXPECT_EQ(player->cartGrade, 3);
  EXPECT_EQ(client.darkness, 1);  // the map draws the ground and models darkened
  EXPECT_NE(player->StatusAura(), nullptr);
}

TEST_F(Players, StatusLooksOfTheMap) {
  effects.registered = {1151, 1800, 1013};
  EXPECT_EQ(player->ApplyStatusVisuals({}), 0);
  EXPECT_TRUE(effects.launched.empty());
  player->ApplyStatusVisuals({{339, 10}, {1190, 0}, {1230, 0}, {1016, 0}, {1152, 4}, {1152, 4}, {675, 0}});
  const std::vector<std::pair<uint32_t, int32_t>> launched = {
      {player->gid, 1151}, {player->gid, 1800}, {player->gid, 1013}};
  EXPECT_EQ(effects.launched, launched);
  // Two records of 152 attach 164 twice; the last is kept.
  effects.made.clear();
  player->ApplyStatusVisuals({{152, 0}, {152, 0}});
  EXPECT_EQ(std::count(effects.made.begin(), effects.made.end(), 164), 2);
  EXPECT_NE(player->StatusAura(), nullptr);
  EXPECT_TRUE(player->HasAttachedEffect(player->StatusAura()));
  // Tagged auras get their tag.
  effects.made.clear();
  client.mapDimmed.clear();
  player->ApplyStatusVisuals({{149, 0}});
  EXPECT_EQ(client.mapDimmed, (std::vector<bool>{false, true}));
  EXPECT_EQ(effects.made, std::vector<int32_t>{424});
  // 350's aura is told its size (message 14); 933 holds the motion.
  player->ApplyStatusVisuals({{350, 0}, {933, 0}});
  const auto aura = std::find_if(player->effectList.begin(), player->effectList.end(),
                                 [](const AttachedEffect* e) { return e && e->effectId == 833; });
  ASSERT_NE(aura, player->effectList.end());
  const auto& messages = static_cast<const RecordingEffect*>(*aura)->messages;
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const auto& m) { return m.first == 14; }));
  EXPECT_EQ(player->holdMotion, 1);
}

class PlayerAlternateVisuals : public FakeActorVisuals {
 public:
  bool AlternateEffects() const override { return alternate; }
  bool alternate = false;
};

TEST_F(Players, StatusLooksByLevelAndMapFlag) {
  // Status 152: the aura of skill 441's level, after effect 487 and its sound.
  rules.skills[441] = 3;
  effects.made.clear();
  player->ApplyStatusVisuals({{152, 0}});
  EXPECT_EQ(effects.made, (std::vector<int32_t>{487, 477, 164}));
  EXPECT_EQ(sounds.waves.back(), "effect\\_blind.wav");
  // Again: the aura is there, so only it is replaced (475-484 dropped first).
  effects.made.clear();
  player->ApplyStatusVisuals({{152, 0}});
  EXPECT_EQ(effects.made, (std::vector<int32_t>{477, 164}));
  EXPECT_EQ(std::count_if(player->effectList.begin(), player->effectList.end(),
                          [](const AttachedEffect* e) { return e && e->effectId == 477; }),
            1);
  rules.skills[2589] = 1;
  effects.made.clear();
  player->ApplyStatusVisuals({{152, 0}});
  EXPECT_EQ(effects.made.front(), 487);  // 479 is new
  EXPECT_EQ(effects.made[1], 479);
  // The map's alternate-effect flag moves 339 and silences 1197 and the first of 1201.
  PlayerAlternateVisuals visuals;
  services.visuals = &visuals;
  effects.launched.clear();
  player->ApplyStatusVisuals({{339, 2}, {339, 10}, {1197, 0}, {1201, 0}});
  EXPECT_EQ(effects.launched, (std::vector<std::pair<uint32_t, int32_t>>{
                                  {player->gid, 1301}, {player->gid, 1810}, {player->gid, 1852}, {player->gid, 1853}}));
  visuals.alternate = true;
  effects.launched.clear();
  player->ApplyStatusVisuals({{339, 2}, {1197, 0}, {1201, 0}});
  EXPECT_EQ(effects.launched,
            (std::vector<std::pair<uint32_t, int32_t>>{{player->gid, 1468}, {player->gid, 1853}}));
}

// Statuses without a look of their own go to the status action classes with
// their values; listed ones do not.
TEST_F(Players, UnlistedStatusesGoToTheStatusActions) {
  struct Actions : FakeActorVisuals {
    bool RunStatusAction(int32_t status, bool on, int64_t value, CGameActor* actor) override {
      runs.push_back({status, value});
      EXPECT_TRUE(on);
      EXPECT_EQ(actor, self);
      return false;
    }
    std::vector<std::pair<int32_t, int64_t>> runs;
    CGameActor* self = nullptr;
  } actions;
  actions.self = player;
  services.visuals = &actions;
  // 1190 and 1230 are listed as showing nothing: no action class takes them.
  player->ApplyStatusVisuals({{5555, 7}, {149, 0}, {1190, 0}, {1212, 0}, {1230, 3}, {6000, 2}});
  EXPECT_EQ(actions.runs, (std::vector<std::pair<int32_t, int64_t>>{{5555, 7}, {6000, 2}}));
  services.visuals = nullptr;
}

// A plain click on a ground unit in reach: traps are attacked as an actor is,
// every other kind of unit gets the queued skill.
TEST_F(Players, AClickOnATrapAttacksItAndOnOtherUnitsUsesTheSkill) {
  struct Case {
    int32_t kind;
    int32_t attackMode;
    int32_t act;  // the action of the attack request; -1: the skill is used
  };
  const Case cases[] = {{141, 0, 7},   {143, 0, 7},   {152, 2, 0},    {218, 0, 7},  {222, 0, 7},
                        {230, 0, 7},   {20852, 0, 7}, {20855, 2, 0},  {126, 0, -1}, {20851, 0, -1},
                        {20856, 0, -1}};
  uint32_t id = 9000;
  for (const Case& c : cases) {
    CSkill* unit = world->AddSkill(std::make_unique<CSkill>(Context(), ++id));
    unit->SetKind(c.kind);
    world->CellToWorld(11, 10, unit->pos.x, unit->pos.z);
    unit->pos.y = player->pos.y;
    mode.modeMsgs.clear();
    const int32_t block[4] = {0, 0, 0, 0};  // a plain click: no skill
    player->SendMsg(nullptr, ActorMsg::QueueSkillOnUnit, id, reinterpret_cast<intptr_t>(block), c.attackMode, 0);
    clock.Advance(1201);
    player->OnProcess();
    if (c.act >= 0) {
      EXPECT_EQ(ModeMsgs(137), std::vector<int32_t>{c.act}) << c.kind;
      EXPECT_TRUE(ModeMsgs(69).empty()) << c.kind;
    } else {
      EXPECT_TRUE(ModeMsgs(137).empty()) << c.kind;
      EXPECT_EQ(ModeMsgs(69), std::vector<int32_t>{0}) << c.kind;
      EXPECT_EQ(player->pendingAction, 0) << c.kind;
    }
    Send(13);
  }
}

// A skill chase toward a large target asks for a cell past it by its radius,
// on the side the player sees it from.
TEST_F(Players, ChaseCellShiftedByTheTargetsSize) {
  struct Radius : FakeActorScripts {
    double NpcLocationRadius(int32_t job) override { return job == 1002 ? 2.0 : 0.0; }
  } radius;
  services.scripts = &radius;
  TestActor* big = AddActor(900, 1002);
  TestActor* small = AddActor(901, 1003);
  struct Case {
    float x, z;  // the point from the player
    int dx, dy;
  };
  const Case cases[] = {
      {0, -10, 0, 2},  {10, -10, 2, 2},  {10, 0, 2, 0},   {10, 10, 2, -2},
      {0, 10, 0, -2},  {-10, 10, -2, 2}, {-10, 0, -2, 0}, {-10, -10, -2, -2},
  };
  for (const Case& c : cases) {
    int cx = 20, cy = 20;
    player->ShiftBySize(*big, player->pos.x + c.x, player->pos.z + c.z, cx, cy);
    EXPECT_EQ(cx, 20 + c.dx) << c.x << "," << c.z;
    EXPECT_EQ(cy, 20 + c.dy) << c.x << "," << c.z;
    cx = cy = 20;
    player->ShiftBySize(*small, player->pos.x + c.x, player->pos.z + c.z, cx, cy);
    EXPECT_EQ(cx, 20);
    EXPECT_EQ(cy, 20);
  }
  services.scripts = nullptr;
}

TEST_F(Players, LargeModelsReachFartherAndShiftFiveCells) {
  auto AddModel = [&](int32_t gid, int32_t style) {
    auto model = std::make_unique<C3dGrannyGameActor>(Context(), "guardian.gr2");
    model->gid = gid;
    model->modelStyle = style;
    C3dGrannyGameActor* raw = model.get();
    world->AddActor(std::move(model));
    return raw;
  };
  C3dGrannyGameActor* large = AddModel(910, 1);
  C3dGrannyGameActor* flag = AddModel(911, 2);
  TestActor* plain = AddActor(912, 1002);
  // 29 units away: range 1 reaches 10.5, the large model 20 more.
  for (CGameActor* a : {static_cast<CGameActor*>(large), static_cast<CGameActor*>(flag), static_cast<CGameActor*>(plain)})
    a->pos = {player->pos.x + 29.0f, player->pos.y, player->pos.z};
  EXPECT_TRUE(player->InReach(*large, 1));
  EXPECT_FALSE(player->InReach(*flag, 1));
  EXPECT_FALSE(player->InReach(*plain, 1));
  int cx = 20, cy = 20;
  player->ShiftBySize(*large, player->pos.x + 10, player->pos.z, cx, cy);
  EXPECT_EQ(cx, 25);
  EXPECT_EQ(cy, 20);
  cx = cy = 20;
  player->ShiftBySize(*flag, player->pos.x + 10, player->pos.z, cx, cy);
  EXPECT_EQ(cx, 20);
}

// An item out of reach is walked to by one cell short of it on the player's
// side; when that cell is blocked the walk goes to the first free cell around
// the item instead, so the server is never asked for a blocked cell.
TEST_F(Players, APickUpWalksToTheFreeCellBesideTheItem) {
  struct Case {
    const char* name;
    int itemX, itemY;
    std::vector<std::array<int, 3>> blocked;  // x, y, cell type
    int stepX, stepY;
  };
  const Case cases[] = {
      {"the cell toward the player is free", 13, 10, {}, 12, 10},
      {"the diagonal cell is a wall: the first neighbour", 13, 12, {{12, 11, 1}}, 14, 12},
      {"the first neighbour is a wall too", 13, 12, {{12, 11, 1}, {14, 12, 1}}, 14, 13},
      {"type 5 blocks as a wall does", 7, 10, {{8, 10, 5}}, 8, 11},
  };
  uint32_t id = 7000;
  for (const Case& c : cases) {
    auto made = std::make_unique<CItem>(Context());
    made->gid = static_cast<int32_t>(++id);
    world->CellToWorld(c.itemX, c.itemY, made->pos.x, made->pos.z);
    world->AddItem(std::move(made));
    for (const auto& [x, y, type] : c.blocked) ASSERT_TRUE(grid->SetCellType(x, y, type)) << c.name;
    player->destCellX = player->destCellY = -1;
    mode.modeCalls.clear();
    Send(18, id);  // pick up
    player->OnProcess();
    const auto move = std::find_if(mode.modeCalls.begin(), mode.modeCalls.end(),
                                   [](const auto& m) { return m[0] == 138; });
    ASSERT_NE(move, mode.modeCalls.end()) << c.name;
    EXPECT_EQ(std::make_pair((*move)[1], (*move)[2]), std::make_pair(int64_t{c.stepX}, int64_t{c.stepY})) << c.name;
    EXPECT_EQ(std::make_pair(player->destCellX, player->destCellY), std::make_pair(c.stepX, c.stepY)) << c.name;
    for (const auto& [x, y, type] : c.blocked) grid->SetCellType(x, y, 0);
    Send(13);
    clock.Advance(351);
  }
}

}  // namespace
}  // namespace actortest
