// Ground skill units: the per-kind frame table (repeat, keep alive, once,
// scatter), set-up by kind (replaced effects, pickability, levels), relayed
// hits, reveal and kind change, removal with queued hits, and the ground
// text's layout and clipping.
#include <map>

#include "ActorFixture.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/ground/GroundSkill.h"
#include "world/actors/Player.h"
#include "world/view/SmallObjects.h"
#include "world/view/View.h"
#include "fakes/world/actors/ActorPortsFakes.h"
#include "fakes/world/actors/ActorVisualPortsFakes.h"

namespace actortest {
namespace {

// An effect that keeps an end frame and a colour override.
class UnitEffect : public RecordingEffect {
 public:
  using RecordingEffect::RecordingEffect;
  int32_t GetEndFrame() const override { return endFrame; }
  void SetEndFrame(int32_t frame) override { endFrame = frame; }
  void SetColourOverride(int r, int g, int b) override { colour = {r, g, b}; }
  int32_t endFrame = 60;
  std::vector<int> colour;
};

class UnitEffects : public RecordingEffects {
 public:
  int32_t EffectDuration(int32_t type) const override {
    auto it = durations.find(type);
    return it == durations.end() ? 0 : it->second;
  }
  std::unique_ptr<AttachedEffect> MakeAttachedEffect(int32_t id, const ObjectContext& context) override {
    if (refused.count(id)) return nullptr;
    made.push_back(id);
    auto effect = std::make_unique<UnitEffect>(context);
    last = effect.get();
    return effect;
  }
  void SetStartDelay(ManagedEffect*, int32_t delay) override { delays.push_back(delay); }
  ManagedEffect* LaunchEffect(uint32_t owner, int32_t type, const C3dVector& at, uint32_t target,
                              int32_t extra) override {
    extras.push_back(extra);
    positions.push_back(at);
    return RecordingEffects::LaunchEffect(owner, type, at, target, extra);
  }
  std::map<int32_t, int32_t> durations;
  std::vector<int32_t> delays, extras;
  std::vector<C3dVector> positions;
  UnitEffect* last = nullptr;
};

class PointLaunches : public FakeActorVisuals {
 public:
  uint64_t LaunchEffectAt(const C3dVector& at, int32_t effect, int32_t duration, int32_t) override {
    points.push_back({at, effect, duration});
    return 1;
  }
  int32_t SkillHitEffect(int32_t skill) const override { return skill == 5321 ? 777 : -1; }
  ActorWindow* MakeActorWindow(ActorWindowKind) override { return &balloon; }
  class Balloon : public FakeActorWindow {
   public:
    void Move(int x, int y) override { at = {x, y}; }
    int Width() const override { return 40; }
    int Height() const override { return 20; }
    void SetText(const std::string& value, int lineBytes, bool, uint32_t colour) override {
      text = value, lines = lineBytes, this->colour = colour;
    }
    std::pair<int, int> at;
    std::string text;
    int lines = 0;
    uint32_t colour = 0;
  } balloon;
  struct Point {
    C3dVector at;
    int32_t effect, duration;
  };
  std::vector<Point> points;
};

// A target that records message 27.
class HitTarget : public TestActor {
 public:
  using TestActor::TestActor;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override {
    if (msg == 27) {
      const DelayedMsg* r = RecordOf<const DelayedMsg>(par1);
      hits.push_back({*r, par2});
      return;
    }
    TestActor::SendMsg(sender, msg, par1, par2, par3, par4);
  }
  std::vector<std::pair<DelayedMsg, int64_t>> hits;
};

class GroundUnits : public ActorWorld {
 protected:
  GroundUnits() {
    services.effects = &unitEffects;
    services.visuals = &points;
  }
  CSkill* Make(int32_t kind, int32_t level = 0, uint8_t visible = 1, int32_t range = 0) {
    SKILLUNITSTRUCT r;
    r.unitId = 9000 + static_cast<int32_t>(world->skills.size());
    r.creatorId = 1;
    r.kind = kind;
    r.cellX = 10, r.cellY = 10;
    r.visible = visible;
    r.range = range;
    r.level = level;
    return MakeGroundSkillUnit(*world, r, false);
  }
  UnitEffects unitEffects;
  PointLaunches points;
};

TEST_F(GroundUnits, RepeatTableLaunchesOnTheFirstFrameThenEveryPeriod) {
  // kind, effect, offset from the effect's duration (40 frames here).
  struct Row {
    int32_t kind, effect, offset;
  };
  for (const Row& row : {Row{126, 315, -7}, Row{128, 317, -8}, Row{189, 634, -1}, Row{243, 916, -1}}) {
    SCOPED_TRACE(row.kind);
    unitEffects.durations[row.effect] = 40;
    unitEffects.made.clear();
    CSkill* unit = Make(row.kind);
    std::vector<int> frames;
    for (int f = 0; f < 100; ++f) {
      const size_t before = unitEffects.made.size();
      unit->OnProcess();
      if (unitEffects.made.size() != before) frames.push_back(f);
    }
    const int period = 40 + row.offset;
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], period);
    EXPECT_EQ(frames[2], 2 * period);
    EXPECT_EQ(unitEffects.made[0], row.effect);
    if (row.kind == 243) {
      EXPECT_EQ(unitEffects.last->colour, (std::vector<int>{20, 180, 20}));
    }
  }
  // A duration below the negative offset never comes due (the comparison is
  // unsigned), not even on the first frame.
  unitEffects.made.clear();
  unitEffects.durations[315] = 3;
  CSkill* never = Make(126);
  for (int f = 0; f < 200; ++f) never->OnProcess();
  EXPECT_TRUE(unitEffects.made.empty());
  // A kind change restarts the counter: the next frame launches.
  unitEffects.durations[25] = 40;
  never->SendMsg(nullptr, 47, 127, 0, 0, 0);
  unitEffects.made.clear();
  never->OnProcess();
  EXPECT_EQ(unitEffects.made, std::vector<int32_t>{25});
  // The fire wall plays its wave with each launch.
  EXPECT_FALSE(sounds.waves.empty());
}

TEST_F(GroundUnits, KeptEffectGrowsAndIsToldWhenTheUnitGoes) {
  CSkill* unit = Make(131);
  for (int f = 0; f < 3; ++f) unit->OnProcess();
  ASSERT_EQ(unitEffects.made, std::vector<int32_t>{319});
  UnitEffect* kept = unitEffects.last;
  EXPECT_EQ(kept->endFrame, 60 + 3 * 21);
  // A kept effect that fails to start is tried again the next frame.
  unitEffects.refused.insert(318);
  CSkill* other = Make(132);
  other->OnProcess();
  unitEffects.refused.clear();
  other->OnProcess();
  EXPECT_EQ(unitEffects.made.back(), 318);
  world->RemoveSkill(static_cast<uint32_t>(unit->unitId));
  EXPECT_TRUE(kept->ended);
}

TEST_F(GroundUnits, OneShotKindsAndScatter) {
  // 199 retries until the manager takes 1555, with the extra value range x 2.
  CSkill* unit = Make(199, 0, 1, 2);
  unit->OnProcess();
  EXPECT_FALSE(unit->effectLaunched);
  unitEffects.registered.insert(1555);
  unit->OnProcess();
  unit->OnProcess();
  EXPECT_TRUE(unit->effectLaunched);
  EXPECT_EQ(std::count(unitEffects.extras.begin(), unitEffects.extras.end(), 4), 2);
  // 268 without a level marks itself done and launches nothing (-1 is refused).
  CSkill* once = Make(268, 9);
  unitEffects.made.clear();
  once->OnProcess();
  once->OnProcess();
  EXPECT_TRUE(once->effectLaunched);
  EXPECT_TRUE(unitEffects.made.empty());
  EXPECT_EQ(once->pendingEffectId, 1312);
  // Scatter with range 1: nine points six units apart around the unit.
  unitEffects.durations[959] = 60;
  CSkill* scatter = Make(245, 0, 1, 1);
  scatter->OnProcess();
  ASSERT_EQ(points.points.size(), 9u);
  for (const auto& p : points.points) {
    EXPECT_EQ(p.effect, 959);
    EXPECT_EQ(p.duration, 60);
    EXPECT_LE(std::abs(p.at.x - scatter->pos.x), 7.0f);
  }
  EXPECT_NEAR(points.points[8].at.x - points.points[0].at.x, 12.0f, 2.1f);
  // The unit's own copy of a registered effect is started once and reused.
  unitEffects.registered.insert(959);
  unitEffects.launched.clear();
  for (int frame = 0; frame < 3; ++frame) scatter->OnProcess();
  EXPECT_EQ(std::count(unitEffects.launched.begin(), unitEffects.launched.end(),
                       std::make_pair(static_cast<uint32_t>(scatter->unitId), 959)),
            1);
  // A negative range places the single point at the unit.
  points.points.clear();
  unitEffects.durations[964] = 60;
  CSkill* single = Make(246, 0, 1, -3);
  single->OnProcess();
  ASSERT_EQ(points.points.size(), 1u);
  EXPECT_NEAR(points.points[0].at.x, single->pos.x, 1.01f);
}

TEST_F(GroundUnits, ReplacedEffectsDoNotStack) {
  unitEffects.registered = {1794, 1795, 2216, 2217, 2218, 2219};
  CSkill* unit = Make(271, 3);
  SKILLUNITSTRUCT again;
  again.unitId = unit->unitId, again.kind = 271, again.level = 3, again.visible = 1;
  unit->SendMsg(nullptr, 45, RecordParam(&again), 0, 0, 0);
  // Each launch of 1794 and 1795 is preceded by a stop of the same type.
  const uint32_t id = static_cast<uint32_t>(unit->unitId);
  int stops1794 = 0, launches1794 = 0;
  for (const auto& s : unitEffects.stopped) stops1794 += s == std::make_pair(id, 1794);
  for (const auto& l : unitEffects.launched) launches1794 += l == std::make_pair(id, 1794);
  EXPECT_EQ(stops1794, launches1794);
  EXPECT_EQ(unitEffects.running.count({id, 1794}), 1u);
  // The four-step pattern delays its third and fourth effects.
  Make(278);
  EXPECT_EQ(unitEffects.delays, (std::vector<int32_t>{10, 10}));
}

TEST_F(GroundUnits, SetUpByKindAndVisibility) {
  CSkill* trap = Make(143);
  EXPECT_TRUE(trap->isPickable);
  EXPECT_EQ(trap->pendingEffectId, 106);
  EXPECT_EQ(trap->GetTrapModelName(), "외부소품\\트랩03_3.rsm");
  float x = 0, z = 0;
  world->CellToWorld(10, 10, x, z);
  EXPECT_FLOAT_EQ(trap->pos.x, x);
  EXPECT_EQ(trap->gid, trap->unitId);
  // Hidden unless the record shows it or the creator is the player or in the party.
  EXPECT_FALSE(Make(148, 0, 0)->isVisible);
  SKILLUNITSTRUCT own;
  own.unitId = 42, own.kind = 148, own.creatorId = static_cast<int32_t>(client.accountId);
  EXPECT_TRUE(MakeGroundSkillUnit(*world, own, false)->isVisible);
  // A hidden 148 gets effect 145 only when message 119 reveals it; 216 at once.
  unitEffects.made.clear();
  CSkill* hidden = Make(148, 0, 0);
  EXPECT_TRUE(unitEffects.made.empty());
  hidden->SendMsg(nullptr, 119, 0, 0, 0, 0);
  EXPECT_EQ(unitEffects.made, std::vector<int32_t>{145});
  Make(216, 0, 0);
  EXPECT_EQ(unitEffects.made.back(), 145);
  // 260 by level; unknown kinds go to the skill-object action (nothing here).
  unitEffects.launched.clear();
  Make(260, 3);
  ASSERT_EQ(unitEffects.launched.size(), 1u);
  EXPECT_EQ(unitEffects.launched[0].second, 1070);
  // Kinds the newest packets do not accept are not made.
  SKILLUNITSTRUCT odd;
  odd.unitId = 77, odd.kind = 1000;
  EXPECT_EQ(MakeGroundSkillUnit(*world, odd, false), nullptr);
  EXPECT_NE(MakeGroundSkillUnit(*world, odd, true), nullptr);
}

TEST_F(GroundUnits, CasterImageCopiesAPlayerCharacterCreatorAtTheUnit) {
  auto copies = [this] {
    std::vector<CHalluPC*> found;
    for (CGameObject* object : world->objects)
      if (auto* copy = dynamic_cast<CHalluPC*>(object)) found.push_back(copy);
    return found;
  };
  // No creator in sight, or one that is not a player character: no copy.
  Make(209);
  EXPECT_TRUE(copies().empty());
  AddActor(1, 1002);
  Make(209);
  EXPECT_TRUE(copies().empty());
  world->ClearObjects();

  CPc* caster = AddActor<CPc>(1, 0);
  caster->pos = {1.0f, 2.0f, 3.0f};
  caster->angle = 90.0f;
  CSkill* unit = Make(209);
  ASSERT_EQ(copies().size(), 1u);
  const CHalluPC* copy = copies()[0];
  EXPECT_FLOAT_EQ(copy->pos.x, unit->pos.x);
  EXPECT_FLOAT_EQ(copy->pos.z, unit->pos.z);
  EXPECT_FLOAT_EQ(copy->angle, 90.0f);
  EXPECT_EQ(ColourWord(*copy) >> 24, 180u);
  EXPECT_EQ(copy->sourceId, 1u);
}

TEST_F(GroundUnits, RelayedHitsSplitTheDamage) {
  HitTarget* target = AddActor<HitTarget>(555, 1002);
  CSkill* unit = Make(126);
  SkillUseRecord notice;
  notice.skillId = 5321;
  notice.damage = 100;
  notice.count = 3;
  notice.targetGid = 555;
  notice.level = 4;
  notice.damageMotion = 576;
  unit->SendMsg(nullptr, 37, RecordParam(&notice), 0, 0, 0);
  ASSERT_EQ(target->hits.size(), 3u);
  const std::vector<int64_t> totals = {33, 66, 99};
  for (size_t i = 0; i < 3; ++i) {
    const DelayedMsg& r = target->hits[i].first;
    EXPECT_EQ(target->hits[i].second, totals[i]);
    EXPECT_EQ(r.damage, 33);
    EXPECT_EQ(r.msg, ActorMsg::Hit);
    EXPECT_EQ(r.sourceGid, static_cast<uint32_t>(unit->unitId));
    EXPECT_EQ(r.critEffect, 777);
    EXPECT_FLOAT_EQ(r.damageSpeed, 2.0f);
    EXPECT_EQ(r.dueTime - target->hits[0].first.dueTime, 200u * i);
  }
  // A count of 0 is one hit; a target that does not resolve gets nothing.
  target->hits.clear();
  notice.count = 0;
  notice.skillId = 18;
  unit->SendMsg(nullptr, 37, RecordParam(&notice), 0, 0, 0);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].second, 100);
  EXPECT_EQ(target->hits[0].first.critEffect, 49);
  notice.targetGid = 1;
  unit->SendMsg(nullptr, 37, RecordParam(&notice), 0, 0, 0);
  EXPECT_EQ(target->hits.size(), 1u);
}

TEST_F(GroundUnits, RemovalWaitsForQueuedHits) {
  CSkill* unit = Make(126);
  const uint32_t id = static_cast<uint32_t>(unit->unitId);
  DelayedMsg pending;
  pending.msg = static_cast<ActorMsg>(9999);
  pending.dueTime = platform::GetTickMs() + 100;
  unit->delayedActions.push_back(pending);
  EXPECT_FALSE(world->RemoveSkill(id));
  EXPECT_EQ(world->GetSkill(id), unit);
  clock.Advance(200);
  world->Process();
  EXPECT_EQ(world->GetSkill(id), nullptr);
}

TEST_F(GroundUnits, PickBoxAndSpeech) {
  CSkill* trap = Make(143);
  C3dMatrix view;
  view.MakeTranslate(0.0f, 0.0f, 200.0f);
  trap->Render(view);
  ASSERT_EQ(mode.picks.size(), 1u);
  const PickBox& box = mode.picks[0];
  EXPECT_EQ(box.kind, 2);
  EXPECT_EQ(box.id, static_cast<uint32_t>(trap->unitId));
  EXPECT_EQ(box.job, 143);
  const int minimum = static_cast<int>(renderer.GetXScale() * 34.0f);
  EXPECT_GE(static_cast<int>(box.right - box.left), minimum);
  EXPECT_GE(static_cast<int>(box.bottom - box.top), minimum);
  // A unit that is not pickable registers nothing; an empty speech is ignored.
  Make(127)->Render(view);
  EXPECT_EQ(mode.picks.size(), 1u);
  trap->SendMsg(nullptr, 7, RecordParam(""), 0, 0, 0);
  EXPECT_EQ(trap->chatBalloon, nullptr);
  trap->SendMsg(nullptr, 7, RecordParam("Trap here"), 0, 0, 0);
  ASSERT_EQ(trap->chatBalloon, &points.balloon);
  EXPECT_EQ(points.balloon.text, "Trap here");
  EXPECT_EQ(points.balloon.colour, 0xFF8080u);
  EXPECT_EQ(points.balloon.at.first, trap->screenX - 20);
  trap->chatBalloon = nullptr;  // the fake window is not the window manager's
}

TEST(GroundText, LayoutStartsByLengthAndBreaksWholeWords) {
  // 24 bytes start at row 36 x 5.
  const std::vector<GroundGlyph> a = LayoutGroundText(std::string(24, 'A'));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a[0], (GroundGlyph{0, 0, 180, 32}));
  // Ten glyphs of 32 fit: the eleventh would reach 352 and starts the next line.
  EXPECT_EQ(a[9].x, 288);
  EXPECT_EQ(a[10], (GroundGlyph{0, 0, 216, 32}));
  // Cells: lower case, digits, '?' and '!' (which shares cell 54 with '0').
  const std::vector<GroundGlyph> b = LayoutGroundText("a0?!");
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].cell, 26);
  EXPECT_EQ(b[1].cell, 54);
  EXPECT_EQ(b[2], (GroundGlyph{53, 64, b[0].y, 16}));
  EXPECT_EQ(b[3].cell, 54);
  // A word that would cross the line moves whole; the new line starts with
  // the space's advance.
  const std::vector<GroundGlyph> c = LayoutGroundText("AAAAAAAAA BBB");
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[9].cell, 1);
  EXPECT_EQ(c[9].x, 32);
  EXPECT_EQ(c[9].y, c[0].y + 36);
}

TEST(GroundText, LongTextsAreClippedToTheTexture) {
  // 255 bytes start above the texture and run below it.
  const std::vector<GroundGlyph> glyphs = LayoutGroundText(std::string(255, 'Z'));
  EXPECT_LT(glyphs.front().y, 0);
  EXPECT_GT(glyphs.back().y + 32, CGraffiSkill::kTextureSize);
  int reads = 0;
  const std::vector<uint32_t> pixels = ComposeGroundText(glyphs, [&reads](int x, int y) {
    ++reads;
    EXPECT_GE(x, 0);
    EXPECT_LT(y, 32 * 8);
    return 0xFF00FF00u;
  });
  EXPECT_EQ(pixels.size(), static_cast<size_t>(CGraffiSkill::kTextureSize * CGraffiSkill::kTextureSize));
  EXPECT_EQ(pixels.front(), 0xFF00FF00u);
  // Columns past the last glyph of a line stay empty.
  EXPECT_EQ(pixels[383], 0u);
  EXPECT_GT(reads, 0);
}

TEST_F(GroundUnits, GroundTextKeepsItsIdAndText) {
  world->CreatePlayer();
  world->player->angle = 90.0f;
  CGraffiSkill* text = MakeGroundText(*world, 321, std::string(300, 'x'), 12, 14);
  EXPECT_EQ(world->GetSkill(321), text);
  EXPECT_EQ(text->text.size(), 255u);
  EXPECT_EQ(text->cellX, 12);
  EXPECT_FLOAT_EQ(text->angle, 90.0f);
  float u = 0, v = 0;
  text->CornerUv(0, 0, u, v);
  EXPECT_NEAR(u, 0.5f, 1e-5f);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
  // A ground text ignores the unit messages.
  SKILLUNITSTRUCT record;
  record.unitId = 5, record.kind = 143;
  text->SendMsg(nullptr, 45, RecordParam(&record), 0, 0, 0);
  EXPECT_EQ(text->unitId, 321);
  EXPECT_EQ(text->Kind(), 126);
}

}  // namespace
}  // namespace actortest
