// The skill-action registry: its id sets, its defaults for ids without an
// action, the first registration staying, and the family actions whose
// counts, delays, positions and bounds matter, on a recording effect fake.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effect/actions/SkillActions.h"

namespace {

// One launched effect as the fake keeps it.
struct FakeEffect {
  std::string name;  // the key, or "#<type>"
  uint32_t owner = 0;
  C3dVector pos;
  uint32_t target = 0;
  int32_t extra = 0;
  // The -1 values and the NaN mean that no setter was called, since Launch leaves these fields
  // alone.
  int32_t delay = -1;
  float angle = std::numeric_limits<float>::quiet_NaN();
  float scale = 0.0f;
  int32_t endFrame = -1;
  bool fading = false;
  bool ended = false;
  float sizeBonus = 0.0f;
};

// Stands in for the game behind the actions. Launches are kept in `effects`, and launches, stops,
// scripts and messages are also written to `log` in call order, so a test can compare whole
// sequences. The answers an action gets back come from the public fields, which a test sets before
// the call.
class RecordingEnv : public SkillActionEnv {
 public:
  // Hands out ids from 10000 upward in the order keys are first asked for, and the same id on
  // later calls. A key in `missing` gives -1, which Launch turns into null without a log line. The
  // two maps are mutable because this lookup is const.
  int32_t KeyedEffectId(std::string_view key) const override {
    if (missing.count(std::string(key))) return -1;
    auto it = ids_.find(std::string(key));
    if (it != ids_.end()) return it->second;
    const int32_t id = 10000 + static_cast<int32_t>(ids_.size());
    ids_[std::string(key)] = id;
    names_[id] = std::string(key);
    return id;
  }
  // Effects are held by unique_ptr, so a handle given out earlier stays valid when the vector
  // grows.
  ManagedEffect* Launch(uint32_t owner, int32_t type, const C3dVector& p, uint32_t target, int32_t extra) override {
    if (type < 0) return nullptr;
    auto e = std::make_unique<FakeEffect>();
    e->name = names_.count(type) ? names_[type] : "#" + std::to_string(type);
    e->owner = owner, e->pos = p, e->target = target, e->extra = extra;
    effects.push_back(std::move(e));
    // The name is read back through the vector because `e` is empty after the move.
    log.push_back("launch " + effects.back()->name);
    return Handle(effects.back().get());
  }
  // Only writes to the log: the effect stays in `effects`, and Find can still return it.
  void Stop(uint32_t owner, int32_t type) override {
    log.push_back("stop " + (names_.count(type) ? names_[type] : "#" + std::to_string(type)) + " on " +
                  std::to_string(owner));
  }
  // Builds the name the same way Launch does, so keyed and numbered effects are matched alike.
  // With several matches the earliest launch wins.
  ManagedEffect* Find(uint32_t owner, int32_t type) override {
    const std::string name = names_.count(type) ? names_[type] : "#" + std::to_string(type);
    for (auto& e : effects)
      if (e->owner == owner && e->name == name && !e->ended) return Handle(e.get());
    return nullptr;
  }
  void SetPosition(ManagedEffect* e, const C3dVector& p) override { Of(e).pos = p; }
  void SetStartDelay(ManagedEffect* e, int32_t ms) override { Of(e).delay = ms; }
  void SetAngle(ManagedEffect* e, float a) override { Of(e).angle = a; }
  void SetScale(ManagedEffect* e, float s) override { Of(e).scale = s; }
  void SetEndFrame(ManagedEffect* e, int32_t f) override { Of(e).endFrame = f; }
  void FadeOut(ManagedEffect* e) override { Of(e).fading = true; }
  void PlayEnd(ManagedEffect* e) override { log.push_back("play end " + Of(e).name); }
  void SetSizeBonus(ManagedEffect* e, float bonus) override { Of(e).sizeBonus = bonus; }
  // Entries are keyed by status alone and the effect handle is ignored, so adding one status twice
  // counts once.
  void AddShownEffect(ManagedEffect*, int32_t status, int32_t effect) override { shown[status] = effect; }
  void RemoveShownEffect(ManagedEffect*, int32_t status) override { shown.erase(status); }
  int ShownEffectCount(ManagedEffect*) override { return static_cast<int>(shown.size()); }
  // Counts running scripts per actor, whatever their type. HasScriptEffect reads this count and an
  // EndEffect message lowers it by one.
  void ScriptEffect(const ActionActor& a, int32_t type) override {
    log.push_back("script " + std::to_string(type) + " on " + std::to_string(a.id));
    scripts[a.id] += 1;
  }
  // Unlike ScriptEffect this is not counted, so HasScriptEffect does not see it.
  void ScriptEffectParam(const ActionActor& a, int32_t type, int64_t param) override {
    log.push_back("script " + std::to_string(type) + " on " + std::to_string(a.id) + " for " + std::to_string(param));
  }
  // With `stuckScripts` set the answer stays true however many EndEffect messages arrive, which
  // imitates an actor that never lets go.
  bool HasScriptEffect(const ActionActor& a, int32_t) override { return stuckScripts || scripts[a.id] > 0; }
  void MessageActor(const ActionActor& a, ActorMsg msg, int64_t p1, int64_t p2, int64_t p3) override {
    log.push_back("msg " + std::to_string(MsgNumber(msg)) + " " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                  std::to_string(p3));
    // The check keeps the count from going below zero.
    if (msg == ActorMsg::EndEffect && scripts[a.id] > 0) scripts[a.id] -= 1;
  }
  float ScreenAngle(const C3dVector&, const C3dVector&) override { return angle; }
  float ScreenQuadrantAngle(const C3dVector&, const C3dVector&) override { return quadrant; }
  bool Simplified() const override { return simplified; }
  // A `randomValue` of zero or more is returned as it is. Otherwise a generator steps `seed`, and
  // the shift by 17 leaves 15 bits, so results run from 0 to 32767. Each new RecordingEnv starts
  // from seed 7 and repeats the same sequence.
  int Rand() override { return randomValue >= 0 ? randomValue : static_cast<int>((seed = seed * 1103515245u + 12345u) >> 17); }
  void LaunchAtPoint(const C3dVector&, int32_t type, int32_t param) override {
    // A param below 1 leaves no trace, so a table row with an empty log also covers a call with
    // zero.
    if (param >= 1) log.push_back("at point " + std::to_string(type) + " for " + std::to_string(param));
  }
  // Cell numbers become coordinates unchanged, so a test can read the cell straight from an
  // effect's position.
  C3dVector CellToWorld(int32_t x, int32_t y) override { return C3dVector(static_cast<float>(x), 0.0f, static_cast<float>(y)); }

  // Returns matches in launch order, which the delay checks rely on when they compare element i
  // with a multiple of i. The pointers are valid only as long as this env.
  std::vector<const FakeEffect*> Named(const std::string& name) const {
    std::vector<const FakeEffect*> out;
    for (auto& e : effects)
      if (e->name == name) out.push_back(e.get());
    return out;
  }

  std::vector<std::unique_ptr<FakeEffect>> effects;
  std::vector<std::string> log;
  std::set<std::string> missing;
  std::map<uint32_t, int> scripts;
  std::map<int32_t, int32_t> shown;
  bool stuckScripts = false;
  bool simplified = false;
  float angle = 0.0f, quadrant = 0.0f;
  int randomValue = -1;
  uint32_t seed = 7;

 private:
  // The fake's effects are not effects of the manager: handles are only
  // compared and handed back to this fake.
  static ManagedEffect* Handle(FakeEffect* e) { return reinterpret_cast<ManagedEffect*>(e); }
  static FakeEffect& Of(ManagedEffect* e) { return *reinterpret_cast<FakeEffect*>(e); }
  mutable std::map<std::string, int32_t> ids_;
  mutable std::map<int32_t, std::string> names_;
};

class SkillActionsTest : public ::testing::Test {
 protected:
  std::unique_ptr<CSkillActionMgr> mgr = CSkillActionMgr::MakeWithAllActions();
  RecordingEnv env;
  // The ids show up in the log as "on 1" for the user and "on 2" for the target, so a row also
  // proves which actor was chosen.
  ActionActor user{1, C3dVector(100.0f, -2.0f, 50.0f), nullptr};
  ActionActor target{2, C3dVector(130.0f, -1.0f, 70.0f), nullptr};
};

// Both ends are included: Range(286, 298, {289, 297}) has 13 - 2 = 11 ids.
std::vector<int32_t> Range(int32_t from, int32_t to, std::set<int32_t> except = {}) {
  std::vector<int32_t> ids;
  for (int32_t i = from; i <= to; ++i)
    if (!except.count(i)) ids.push_back(i);
  return ids;
}

TEST_F(SkillActionsTest, TheRegistryHoldsEveryFamilysIdsAndNoOthers) {
  // Skills 5403-5498 of the six families (the gaps are skills drawn by the
  // built-in tables).
  std::vector<int32_t> skills = Range(5403, 5415);
  for (auto range : {Range(5418, 5432), Range(5435, 5448, {5438, 5443}), Range(5451, 5462), Range(5465, 5476),
                     Range(5478, 5498)})
    skills.insert(skills.end(), range.begin(), range.end());
  // The vectors are compared element by element, so the registry must list its ids in ascending
  // order.
  EXPECT_EQ(mgr->SkillIds(), skills);
  // The ranges add up as 13 + 15 + 12 + 12 + 12 + 21 = 85.
  EXPECT_EQ(mgr->SkillIds().size(), 85u);
  EXPECT_EQ(mgr->SkillObjectKinds(), Range(286, 298, {289, 297}));
  EXPECT_EQ(mgr->SkillObjectKinds().size(), 11u);
  EXPECT_EQ(mgr->EfstIds().size(), 30u);
  EXPECT_EQ(mgr->EfstIds().front(), 1345);
  EXPECT_EQ(mgr->EfstIds().back(), 1424);
  EXPECT_TRUE(mgr->HasEfstAction(1393));
  EXPECT_FALSE(mgr->HasEfstAction(1394));
}

TEST_F(SkillActionsTest, AnIdWithoutAnActionAnswersTheDefaultsAndHandlesNoEvent) {
  // Skill 28 is outside the registered ranges; kind 285 below is just under the first registered
  // kind, 286.
  const int32_t none = 28;
  EXPECT_FALSE(mgr->GetCastState(none).found);
  // A registered class that overrides nothing answers the same 8 and 7, so callers need `found` to
  // tell the two cases apart.
  EXPECT_EQ(mgr->GetCastState(none).value, 8);
  EXPECT_FALSE(mgr->GetUseState(none).found);
  EXPECT_EQ(mgr->GetUseState(none).value, 7);
  EXPECT_EQ(mgr->GetGroundScopeSize(none), 0);
  EXPECT_FALSE(mgr->IsPlayerTarget(none) || mgr->KeepsUserPose(none, 0) || mgr->KeepsAttackMotionTime(none) ||
               mgr->UsesFrontMotion(none));
  EXPECT_FALSE(mgr->OnCastStart(env, none, 1000, &user));
  EXPECT_FALSE(mgr->OnCastNotify(env, none, &user, &target));
  EXPECT_FALSE(mgr->OnCastAtCell(env, none, 1000, &target, 1, 2));
  EXPECT_FALSE(mgr->OnSkillUsed(env, none, 1, &user, &target));
  EXPECT_FALSE(mgr->OnGroundSkillUsed(env, none, 1, 2, 1, &user));
  EXPECT_FALSE(mgr->OnSkillDamage(env, none, &user, &target, nullptr));
  EXPECT_FALSE(mgr->OnHitEffect(env, none, &user, &target));
  EXPECT_FALSE(mgr->OnSkillObjectAppear(env, 285, 1, &user, nullptr));
  EXPECT_FALSE(mgr->OnSkillObjectRemove(env, 285, &user));
  EXPECT_FALSE(mgr->OnEfstStart(env, 1, 1, &user) || mgr->OnEfstEnd(env, 1, 1, &user) ||
               mgr->OnEfstRestore(env, 1, 1, &user));
  EXPECT_TRUE(env.log.empty());
}

TEST_F(SkillActionsTest, AClassOverridingNothingAnswersTheBaseValuesAsFound) {
  CSkillActionMgr plain;
  plain.RegisterSkill<CSkillAction>(9000);
  EXPECT_TRUE(plain.GetCastState(9000).found);
  EXPECT_EQ(plain.GetCastState(9000).value, 8);
  EXPECT_EQ(plain.GetUseState(9000).value, 7);
  // True says that an action exists for the id, not that it did anything: the base class gets null
  // actors here and still answers true.
  EXPECT_TRUE(plain.OnSkillUsed(env, 9000, 1, nullptr, nullptr));
  // A factory that makes nothing counts as no action.
  plain.RegisterSkillAction(9001, [] { return std::unique_ptr<CSkillAction>(); });
  EXPECT_FALSE(plain.GetUseState(9001).found);
}

// 58 differs from the base answer of 7, so the value shows which of two registrations was kept.
struct UseState58 : CSkillAction {
  int GetUseState() override { return 58; }
};

TEST_F(SkillActionsTest, ASecondRegistrationOfAnIdKeepsTheFirst) {
  CSkillActionMgr mgr2;
  mgr2.RegisterSkill<UseState58>(7);
  mgr2.RegisterSkill<CSkillAction>(7);
  EXPECT_EQ(mgr2.GetUseState(7).value, 58);
  // The families do not register an id twice: the registry's own answers.
  EXPECT_EQ(mgr->GetUseState(5458).value, 59);
  EXPECT_EQ(mgr->GetCastState(5489).value, 55);
  EXPECT_EQ(mgr->GetGroundScopeSize(5457), -2);
  EXPECT_EQ(mgr->GetGroundScopeSize(5415), 9);
  EXPECT_TRUE(mgr->UsesFrontMotion(5455));
  EXPECT_TRUE(mgr->KeepsAttackMotionTime(5473));
  EXPECT_TRUE(mgr->IsPlayerTarget(5448));
  EXPECT_FALSE(mgr->IsPlayerTarget(5435));
}

TEST_F(SkillActionsTest, EveryActionDoesNothingWithNullActorsInEverySlot) {
  // Each id goes through all five calls whether or not its class overrides them, so a newly
  // registered skill is covered without a change here.
  for (int32_t id : mgr->SkillIds()) {
    mgr->OnCastStart(env, id, 1000, nullptr);
    mgr->OnCastNotify(env, id, nullptr, nullptr);
    mgr->OnSkillUsed(env, id, 5, nullptr, nullptr);
    mgr->OnSkillDamage(env, id, nullptr, nullptr, nullptr);
    mgr->OnHitEffect(env, id, nullptr, nullptr);
  }
  for (int32_t kind : mgr->SkillObjectKinds()) {
    mgr->OnSkillObjectAppear(env, kind, 3, nullptr, nullptr);
    mgr->OnSkillObjectRemove(env, kind, nullptr);
  }
  for (int32_t id : mgr->EfstIds()) {
    mgr->OnEfstStart(env, id, 10, nullptr);
    mgr->OnEfstEnd(env, id, 10, nullptr);
    mgr->OnEfstRestore(env, id, 10, nullptr);
  }
  // Launches, stops, scripts and messages all write to the log, so an empty one shows that none of
  // them happened.
  EXPECT_TRUE(env.log.empty());
  // The ground slots need no actor: they place at the cell.
  mgr->OnGroundSkillUsed(env, 5480, 3, 4, 1, nullptr);
  ASSERT_EQ(env.Named("kagegari").size(), 1u);
  EXPECT_EQ(env.Named("kagegari")[0]->pos.x, 3.0f);
}

// HELLS_DRIVE: n pairs on an n by n grid, each row and column once, 32 ms
// apart; an unbounded amount stops growing.
TEST_F(SkillActionsTest, HellsDrivePlacesItsPairsOnAGridOfDistinctRowsAndColumns) {
  struct Row {
    int amount;
    size_t pairs;
  };
  // The pair count stays odd, so the grid has a middle cell on the user. It is 3 for amount 1 and
  // 9 for amount 10, stops at 15 for the largest int, and is 0 for a negative amount.
  for (Row row : {Row{1, 3}, Row{10, 9}, Row{-5, 0}, Row{0x7fffffff, 15}}) {
    RecordingEnv e;
    mgr->OnSkillUsed(e, 5458, row.amount, &user, nullptr);
    const auto bottoms = e.Named("hells_drive_bottom");
    ASSERT_EQ(bottoms.size(), row.pairs) << row.amount;
    std::set<float> xs, zs;
    for (size_t i = 0; i < bottoms.size(); ++i) {
      EXPECT_EQ(bottoms[i]->delay, static_cast<int>(32 * i));
      const float dx = bottoms[i]->pos.x - user.pos.x, dz = bottoms[i]->pos.z - user.pos.z;
      // The exact comparison works because the user's coordinates and the steps of 5 are whole
      // numbers that a float holds exactly.
      EXPECT_EQ(std::fmod(dx, 5.0f), 0.0f);
      // With 9 pairs the half is 9 / 2 = 4, so offsets reach at most 20 either way.
      EXPECT_LE(std::fabs(dx), 5.0f * static_cast<float>(row.pairs / 2));
      xs.insert(dx), zs.insert(dz);
    }
    // Only n multiples of 5 fit within the bound, so n different values mean that each column is
    // used exactly once; the rows are checked the same way.
    EXPECT_EQ(xs.size(), row.pairs);
    EXPECT_EQ(zs.size(), row.pairs);
    size_t blasts = 0;
    // Each pair takes its blast from one of three keys, so only their sum is fixed.
    for (const char* key : {"hells_drive_00", "hells_drive_01", "hells_drive_02"}) blasts += e.Named(key).size();
    EXPECT_EQ(blasts, row.pairs);
  }
}

TEST_F(SkillActionsTest, SonicClawPicksTheWaveOfTheTargetsSectorAndNoneForNaN) {
  struct Row {
    float angle;
    int wave;
  };
  // Sectors are 30 degrees wide with borders halfway between the multiples of 30, so 359.9 and
  // 14.9 share wave 3 while 15.0 already falls in the next. The wave numbers do not simply count
  // up with the angle: that next sector is wave 5.
  for (Row row : {Row{0.0f, 3}, Row{359.9f, 3}, Row{14.9f, 3}, Row{15.0f, 5}, Row{90.0f, 6}, Row{180.0f, 9},
                  Row{270.0f, 12}, Row{300.0f, 1}, Row{200.0f, 11}})
    EXPECT_EQ(SonicClawWave(row.angle), row.wave) << row.angle;
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(SonicClawWave(bad), -1);
    RecordingEnv e;
    // The bad value reaches the action through ScreenAngle; the claw must still be launched, only
    // without a wave.
    e.angle = bad;
    mgr->OnSkillUsed(e, 5435, 0, &user, &target);
    EXPECT_EQ(e.log, std::vector<std::string>{"launch chul_ho_sonic_claw"});
  }
  env.angle = 90.0f;
  mgr->OnSkillUsed(env, 5435, 0, &user, &target);
  EXPECT_EQ(env.log, (std::vector<std::string>{"launch chul_ho_sonic_claw", "launch chul_ho_sonic_claw_wave_6"}));
}

TEST_F(SkillActionsTest, ShadowClockEndsEveryCopyAndStopsAskingAnActorThatKeepsOne) {
  // Three running copies: each EndEffect message takes one away, and the action asks again until
  // none is left.
  env.scripts[user.id] = 3;
  mgr->OnEfstEnd(env, 1393, 0, &user);
  EXPECT_EQ(std::count(env.log.begin(), env.log.end(), "msg 109 963 0 0"), 3);
  RecordingEnv stuck;
  stuck.stuckScripts = true;
  mgr->OnEfstEnd(stuck, 1393, 0, &user);
  // The actor always claims to have another copy, so without a limit the loop would never end. It
  // gives up after 64 messages.
  EXPECT_EQ(stuck.log.size(), 64u);
}

TEST_F(SkillActionsTest, ReiketsuhouTakesItsBoltCountFromTheLevelTable) {
  struct Row {
    int level;
    size_t bolts;
  };
  // Level 0 counts as level 1, while levels past the table and negative ones get the highest
  // count, 7.
  for (Row row : {Row{1, 5}, Row{0, 5}, Row{6, 6}, Row{10, 7}, Row{200, 7}, Row{-3, 7}}) {
    RecordingEnv e;
    const C3dVector at(10.0f, -3.0f, 20.0f);
    // Calls a newly made action directly, so the position is passed in world coordinates and no
    // cell conversion takes part.
    mgr->CreateSkillAction(5489)->OnGroundSkillUsed(e, at, row.level, nullptr);
    EXPECT_EQ(e.Named("reiketsuhou_bottom").size(), 1u);
    const auto bolts = e.Named("reiketsuhou");
    ASSERT_EQ(bolts.size(), row.bolts) << row.level;
    for (size_t i = 0; i < bolts.size(); ++i) {
      EXPECT_EQ(bolts[i]->delay, static_cast<int>(80 * i));
      // The spread widens with the count: 5 bolts stay within 12.5 of the centre, 7 within 17.5.
      EXPECT_LE(std::fabs(bolts[i]->pos.x - at.x), 2.5f * static_cast<float>(row.bolts));
      EXPECT_EQ(bolts[i]->pos.y, at.y);
    }
  }
}

TEST_F(SkillActionsTest, FamilyActionsLaunchTheirEffectsInOrder) {
  struct Row {
    const char* what;
    // Takes both actors, though most rows use one; the parameter a row leaves unnamed is the one
    // it does not need.
    std::function<void(CSkillActionMgr&, RecordingEnv&, const ActionActor*, const ActionActor*)> run;
    std::vector<std::string> log;
  };
  // Cast circles turn milliseconds into frames of 16 with the fraction cut toward zero: 1000 gives
  // 62, and -20 gives -1, not -2. The jack frost cell counts differently: 48 ms gives 2, where
  // frames of 16 would give 3, and 23 ms leaves nothing in the log.
  const std::vector<Row> rows = {
      {"cast circle 1000 ms", [](auto& m, auto& e, auto* u, auto*) { m.OnCastStart(e, 5451, 1000, u); },
       {"script 12 on 1 for 62"}},
      {"cast circle -20 ms", [](auto& m, auto& e, auto* u, auto*) { m.OnCastStart(e, 5451, -20, u); },
       {"script 12 on 1 for -1"}},
      {"two circles", [](auto& m, auto& e, auto* u, auto*) { m.OnCastStart(e, 5459, 160, u); },
       {"script 9 on 1 for 10", "script 12 on 1 for 10"}},
      {"jack frost cast", [](auto& m, auto& e, auto* u, auto*) { m.OnCastStart(e, 5457, 320, u); },
       {"script 1449 on 1 for 20", "launch #1446"}},
      {"jack frost cell 23 ms", [](auto& m, auto& e, auto*, auto* t) { m.OnCastAtCell(e, 5457, 23, t, 1, 1); }, {}},
      {"jack frost cell 48 ms", [](auto& m, auto& e, auto*, auto* t) { m.OnCastAtCell(e, 5457, 48, t, 1, 1); },
       {"at point 1448 for 2"}},
      {"aim counter 10", [](auto& m, auto& e, auto* u, auto*) { m.OnEfstStart(e, 1346, 10, u); }, {}},
      {"grenade fragment 8", [](auto& m, auto& e, auto* u, auto* t) { m.OnSkillUsed(e, 5404, 8, u, t); }, {}},
      {"colours 7", [](auto& m, auto& e, auto* u, auto* t) { m.OnSkillUsed(e, 5444, 7, u, t); },
       {"launch colors_of_hyun_rok_reset"}},
      {"sun restore", [](auto& m, auto& e, auto* u, auto*) { m.OnEfstRestore(e, 1385, 0, u); },
       {"launch ske_rising_sun_01"}},
      {"communion end", [](auto& m, auto& e, auto* u, auto*) { m.OnEfstEnd(e, 1377, 0, u); },
       {"stop temporary_communion_buff_bottom on 1", "stop temporary_communion_buff on 1"}},
      {"kunai trap removed", [](auto& m, auto& e, auto* u, auto*) { m.OnSkillObjectRemove(e, 298, u); },
       {"stop kunaiarea_01_loop on 1", "launch kunaiarea_01_end"}},
      {"shadow removed", [](auto& m, auto& e, auto* u, auto*) { m.OnSkillObjectRemove(e, 294, u); },
       {"stop shinkirou_idle_start on 1", "stop shinkirou_idle_loop on 1", "launch shinkirou_idle_end"}},
      {"totem removed", [](auto& m, auto& e, auto* u, auto*) { m.OnSkillObjectRemove(e, 292, u); },
       {"stop totem_of_tutelary_bottom_loop on 1", "launch totem_of_tutelary_bottom_end",
        "stop totem_of_tutelary_loop on 1", "launch totem_of_tutelary_end"}},
      {"second god", [](auto& m, auto& e, auto* u, auto*) { m.OnEfstStart(e, 1361, 0, u); },
       {"stop #2355 on 1", "launch #2355"}},
      {"soul stealing", [](auto& m, auto& e, auto* u, auto* t) { m.OnSkillUsed(e, 5424, -3, u, t); },
       {"script 253 on 2", "msg 88 -3 4278190335 114"}},
  };
  for (const Row& row : rows) {
    // A new env for each row keeps one row's log and effects out of the next.
    RecordingEnv e;
    row.run(*mgr, e, &user, &target);
    // This row has an empty log in the table because only the length and the last three entries
    // are compared. Their order matters: the full mark is stopped first and launched again after
    // the counter's own effect.
    if (std::string(row.what) == "aim counter 10") {
      ASSERT_EQ(e.log.size(), 14u);
      EXPECT_EQ(e.log[11], "stop intensiveaim_full on 1");
      EXPECT_EQ(e.log[12], "launch intensive_aim_10");
      EXPECT_EQ(e.log[13], "launch intensiveaim_full");
      continue;
    }
    EXPECT_EQ(e.log, row.log) << row.what;
  }
}

TEST_F(SkillActionsTest, MissingKeysSilenceOnlyTheirOwnLaunch) {
  // The missing key gives -1 and its launch returns null, so the action must get past that null
  // and still show the bottom effect.
  env.missing = {"the_vigilante_at_night_crack"};
  mgr->OnSkillUsed(env, 5496, 0, &user, &target);
  EXPECT_EQ(env.log, std::vector<std::string>{"launch the_vigilante_at_night_bottom"});
  RecordingEnv e;
  mgr->OnSkillUsed(e, 5496, 0, &user, &target);
  const auto cracks = e.Named("the_vigilante_at_night_crack");
  ASSERT_EQ(cracks.size(), 7u);
  // The seventh crack has index 6, and 6 * 32 ms = 192.
  EXPECT_EQ(cracks[6]->delay, 192);
  for (auto* c : cracks) EXPECT_TRUE(c->scale >= 0.5f && c->scale <= 1.0f);
  RecordingEnv sunset;
  sunset.missing = {"sunset_blast"};
  mgr->OnSkillUsed(sunset, 5467, 0, &user, &target);
  // The six small blasts must not depend on the large one having been launched.
  EXPECT_EQ(sunset.Named("sunset_blast_small").size(), 6u);
}

TEST_F(SkillActionsTest, TheSizeStatusReusesItsMarkerAndTheShownEffectsStopWithTheLast) {
  mgr->OnEfstStart(env, 1420, 150, &user);
  mgr->OnEfstStart(env, 1421, 60, &user);
  // Both statuses share one marker: the second start finds the first one's effect and sets its
  // bonus to 60 / 100 = 0.6, replacing the 1.5 rather than adding to it.
  ASSERT_EQ(env.Named("#2374").size(), 1u);
  EXPECT_FLOAT_EQ(env.Named("#2374")[0]->sizeBonus, 0.6f);
  // The value is a percentage, however large or small.
  for (const auto& [value, bonus] : {std::pair{150, 1.5f}, {-50, -0.5f}, {2000, 20.0f}, {1000000, 10000.0f},
                                     {-2000, -20.0f}}) {
    // The same env is used throughout, so each value must overwrite the last on the one marker.
    mgr->OnEfstStart(env, 1420, value, &user);
    ASSERT_EQ(env.Named("#2374").size(), 1u);
    EXPECT_FLOAT_EQ(env.Named("#2374")[0]->sizeBonus, bonus) << value;
  }
  RecordingEnv shown;
  // Both statuses show through effect 2375, each under its own entry. Ending 1422 leaves one
  // entry, so the effect stays; ending 1423 empties the set, and only then is it stopped.
  mgr->OnEfstStart(shown, 1422, 77, &user);
  mgr->OnEfstStart(shown, 1423, 78, &user);
  mgr->OnEfstEnd(shown, 1422, 0, &user);
  EXPECT_EQ(std::count(shown.log.begin(), shown.log.end(), "stop #2375 on 1"), 0);
  mgr->OnEfstEnd(shown, 1423, 0, &user);
  EXPECT_EQ(std::count(shown.log.begin(), shown.log.end(), "stop #2375 on 1"), 1);
}

TEST(SkillActionHelpersTest, CellsTruncateTheHalvesAndShuffledIndicesAreAPermutation) {
  // Half of 5 is cut to 2, so cell -3 starts at (-3 - 2) * 5 = -25 and cell 4 at (4 - 2) * 5 = 10.
  // Adding 2.5 moves each to the middle of its cell.
  ActionCellGrid grid{5, 5, 5, [](float x, float z) { return x + z; }};
  const C3dVector p = SkillCellToWorldPos(-3, 4, &grid);
  EXPECT_EQ(p.x, -25.0f + 2.5f);
  EXPECT_EQ(p.z, 10.0f + 2.5f);
  // The height is taken at the cell's corner, before the 2.5 is added: -25 + 10 = -15. At the
  // middle it would be -10.
  EXPECT_EQ(p.y, -15.0f);
  const C3dVector none = SkillCellToWorldPos(3, 4, nullptr);
  EXPECT_EQ(none.x, 0.0f);
  uint32_t seed = 1;
  for (int count : {0, 1, 2, 19, 100}) {
    // The seed is captured by reference, so each count continues the sequence instead of repeating
    // it.
    std::vector<int> v = MakeShuffledIndices(count, [&seed] { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 17); });
    std::sort(v.begin(), v.end());
    ASSERT_EQ(v.size(), static_cast<size_t>(count));
    // Once sorted, a permutation of count indices must read 0, 1, 2 and so on; a repeated or
    // skipped index would break the run.
    for (int i = 0; i < count; ++i) EXPECT_EQ(v[static_cast<size_t>(i)], i);
  }
  // A source stuck at its top value ends its retries instead of hanging.
  EXPECT_EQ(MakeShuffledIndices(3, [] { return 32767; }).size(), 3u);
}

}  // namespace
