// Player characters: the draw slot of each walk position by direction, the
// mount's motions, weapon views of dual wielding and jobs, the layers the
// appearance numbers choose, the robe, the dead and seated states, bow
// arrows and the attack motion of the riding jobs and of the weapon's kind,
// the character's own HP gauge beside the base gauge, the guild and emblem
// version of the look records, the cells that sitting enters and the end of
// a motion held for a time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "PcFixture.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "resource/ActRes.h"
#include "resource/ImfRes.h"
#include "world/sprites/MsgEffect.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/actors/Npc.h"
#include "fakes/world/actors/ActorPortsFakes.h"
#include "fakes/world/actors/ActorVisualPortsFakes.h"
#include "fakes/world/actors/NpcFakes.h"
#include "fakes/world/sprites/CharacterLooksFakes.h"

namespace actortest {
namespace {

// A layer's resource name: the file name in its folder.
std::string Res(const std::string& name) { return "sprite\\" + name; }

class Pcs : public PcWorld {
 protected:
  // A tiny sprite pair for a layer name ("x.act" -> sprite/x.act and x.spr).
  void Provide(const std::string& actName) {
    std::string name = actName.substr(0, actName.size() - 4);
    std::replace(name.begin(), name.end(), '\\', '/');
    WriteWalker(folder, name, 8, 1);
  }
};

TEST(BodyLayerSlots, PositionsByDirection) {
  // Rows: positions 8 down to 0; without a layer-order file the body is 0
  // and the head 1.
  const int front[9] = {1, 0, 2, 3, 4, 8, 5, 6, 7};
  const int back[9] = {7, 1, 0, 2, 3, 4, 8, 5, 6};
  for (int dir = 0; dir < 8; ++dir) {
    const bool away = dir >= 2 && dir <= 5;
    for (int p = 8; p >= 0; --p)
      EXPECT_EQ(GetLayerDrawSlot(nullptr, p, 8, 8 + dir, 0), (away ? back : front)[8 - p]) << dir << " " << p;
  }
  // Outside the row of eight or the positions: nothing.
  EXPECT_EQ(GetLayerDrawSlot(nullptr, 3, 8, 16, 0), 9);
  EXPECT_EQ(GetLayerDrawSlot(nullptr, 3, 8, 7, 0), 9);
  EXPECT_EQ(GetLayerDrawSlot(nullptr, 9, 8, 8, 0), 9);
  EXPECT_EQ(GetLayerDrawSlot(nullptr, -1, 8, 8, 0), 9);
  // A layer-order file without the action gives -1 for the pair.
  CImfRes empty;
  EXPECT_EQ(GetLayerDrawSlot(&empty, 8, 0, 0, 0), -1);
  EXPECT_EQ(GetLayerDrawSlot(&empty, 6, 0, 0, 0), 2);
}

// A layer-order file of one action with one motion, the layers holding the
// priorities given there.
std::vector<uint8_t> OneMotionImf(const std::vector<int32_t>& priorities) {
  std::vector<uint8_t> bytes;
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  };
  const float version = 1.01f;
  uint32_t versionBits = 0;
  std::memcpy(&versionBits, &version, 4);
  put(versionBits);
  put(0);
  put(uint32_t(priorities.size()) - 1);
  for (int32_t p : priorities) {
    put(1), put(1);  // one action of one motion
    put(uint32_t(p)), put(0), put(0);
  }
  return bytes;
}

// The pair's positions draw the layer that holds priority 1 (behind) and the
// one that holds priority 0 (in front), whatever their index; a priority no
// layer holds draws nothing there.
TEST(BodyLayerSlots, ThePairsPositionsDrawTheLayerOfEachPriority) {
  struct Case {
    std::vector<int32_t> priorities;
    int frontBehind, frontAhead;  // positions 8 and 7 facing the camera
    int backBehind, backAhead;    // positions 7 and 6 facing away (direction 4)
  } cases[] = {
      {{1, 0}, 0, 1, 0, 1},
      {{0, 1}, 1, 0, 1, 0},
      {{0, 0}, -1, 0, -1, 0},
      {{2, 0, 1}, 2, 1, 2, 1},
      {{5, 6}, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "priorities " << testing::PrintToString(c.priorities));
    const std::vector<uint8_t> bytes = OneMotionImf(c.priorities);
    CImfRes imf;
    ASSERT_TRUE(imf.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(GetLayerDrawSlot(&imf, 8, 0, 0, 0), c.frontBehind);
    EXPECT_EQ(GetLayerDrawSlot(&imf, 7, 0, 0, 0), c.frontAhead);
    EXPECT_EQ(GetLayerDrawSlot(&imf, 7, -4, 0, 0), c.backBehind);
    EXPECT_EQ(GetLayerDrawSlot(&imf, 6, -4, 0, 0), c.backAhead);
    // A motion beyond the file's tables: nothing at the pair's positions.
    EXPECT_EQ(GetLayerDrawSlot(&imf, 8, 0, 0, 1), -1);
  }
}

TEST(BodyLayerSlots, MountMotionsOfRidingJobs) {
  struct Case {
    int slot, action, frame, job, sex;
    bool changed;
    int outAction;
  };
  const Case cases[] = {
      {1, 90, 3, 4046, 1, true, 6},   {1, 90, 5, 4046, 1, false, 90}, {2, 88, 4, 4302, 0, true, 6},
      {2, 88, 5, 4302, 0, true, 5},   {2, 88, 3, 4302, 0, false, 88}, {4, 94, 4, 4316, 1, true, 3},
      {3, 92, 3, 4225, 1, true, 2},   {1, 96, 1, 4046, 0, true, 0},   {1, 99, 1, 4046, 0, true, 6},
      {1, 100, 1, 4046, 0, true, 2},  {1, 100, 2, 4046, 0, false, 100}, {5, 90, 3, 4046, 1, false, 90},
      {1, 87, 3, 4046, 1, false, 87}, {1, 90, 3, 4001, 1, false, 90},
  };
  for (const Case& c : cases) {
    const MountMotion m = GetMountLayerMotion(c.slot, c.action, c.frame, c.job, c.sex, false);
    EXPECT_EQ(m.changed, c.changed) << c.slot << " " << c.action << " " << c.frame;
    EXPECT_EQ(m.action, c.outAction) << c.slot << " " << c.action << " " << c.frame;
  }
  EXPECT_FALSE(GetMountLayerMotion(1, 90, 3, 4046, 1, true).changed);
}

TEST(BodyLayerSlots, RidingStateIsAskedOnlyForItsLayerKinds) {
  struct Looks : FakeCharacterLooks {
    std::string BodyPath(Ext, int32_t, int32_t, int32_t, int32_t) const override { return {}; }
    std::string HeadPath(Ext, int32_t, int32_t, int32_t) const override { return {}; }
    std::string AccessoryPath(Ext, int32_t, int32_t, int32_t, int32_t) const override { return {}; }
    std::string ShieldPath(Ext, int32_t, int32_t, int32_t) const override { return {}; }
    std::string WeaponPath(Ext, int32_t, int32_t, int32_t, int32_t) const override { return {}; }
    std::string WeaponLightPath(Ext, int32_t, int32_t, int32_t, int32_t, int32_t) const override { return {}; }
    int32_t BaseJob(int32_t job) const override { return job == 4014 ? 7 : job; }
    bool IsIgnoredRidingState(int32_t) const override { return true; }
  } looks;
  EXPECT_TRUE(CheckIgnoredRidingState(&looks, 5000, 4001, 16, true));
  EXPECT_FALSE(CheckIgnoredRidingState(&looks, 5000, 4001, 32, true));
  EXPECT_FALSE(CheckIgnoredRidingState(&looks, 5000, 4001, 0, false));
  EXPECT_TRUE(CheckIgnoredRidingState(&looks, 5000, 4014, 64, false));  // a riding job id
  EXPECT_FALSE(CheckIgnoredRidingState(nullptr, 5000, 4014, 64, true));
}

TEST(WeaponViews, DualWieldAndJobViews) {
  EXPECT_EQ(GetDualWieldView(1101, 1102), 26);   // dagger, dagger
  EXPECT_EQ(GetDualWieldView(1101, 13001), 28);  // dagger, sword
  EXPECT_EQ(GetDualWieldView(1201, 1301), 29);   // sword, axe
  EXPECT_EQ(GetDualWieldView(1301, 500001), 6);  // axe, dagger
  EXPECT_EQ(GetDualWieldView(520000, 1300), 27); // axe, axe
  EXPECT_EQ(GetDualWieldView(1201, 2101), 1);    // sword, other
  EXPECT_EQ(GetDualWieldView(2101, 1101), 0);    // other right hand
  EXPECT_EQ(GetDualWieldView(0, 1101), 2);       // the left takes the right's place
  EXPECT_EQ(GetDualWieldView(0, 0), 0);
  EXPECT_EQ(GetWeaponViewForJob(4010, 5), 10);
  EXPECT_EQ(GetWeaponViewForJob(4007, 8), 2);
  EXPECT_EQ(GetWeaponViewForJob(17, 6), 1);
  EXPECT_EQ(GetWeaponViewForJob(12, 6), 6);
  EXPECT_EQ(GetWeaponViewForJob(12, 7), 2);
  EXPECT_EQ(GetWeaponViewForJob(1, 5), 5);
}

TEST_F(Pcs, NewerLookDressesEveryLayer) {
  looks.views = {{1101, 1}, {1102, 1}, {2101, -1}, {1201, 2}};
  for (const char* name : {"body_4001_1_0_0.act", "head_1_5.act", "acc_1_10.act", "acc_1_20.act", "acc_1_30.act",
                           "weapon_12_1_26_-1.act", "light_12_1_26_-1_0.act", "weapon_51_1_2_1201.act",
                           "shield_1_2101.act"})
    Provide(name);
  looks.existing = {"weapon_51_1_2_1201.act"};
  CPc* pc = AddPc(7);
  // A dual-wielding job with a dagger in each hand shows view 26 and its light.
  pc->SetAppearance(12, 1, 5, 1101, 1102, 10, 20, 30, 0, 0, 0);
  EXPECT_EQ(pc->LayerActName(kLayerWeapon), Res("weapon_12_1_26_-1.act"));
  EXPECT_EQ(pc->LayerActName(kLayerLight), Res("light_12_1_26_-1_0.act"));
  EXPECT_EQ(pc->weapon >> 32, 1102);
  // A job that does not dual-wield: the left item with a view below 0 is the
  // shield, and the high word is the sign extension of the right item.
  pc->SetAppearance(4001, 1, 5, 1201, 2101, 10, 20, 30, 0, 0, 0);
  EXPECT_EQ(pc->LayerActName(kLayerBody), Res("body_4001_1_0_0.act"));
  EXPECT_EQ(pc->GetActName(), Res("body_4001_1_0_0.act"));
  EXPECT_EQ(pc->LayerActName(kLayerHead), Res("head_1_5.act"));
  EXPECT_EQ(pc->LayerActName(kLayerAccessory1), Res("acc_1_10.act"));
  EXPECT_EQ(pc->LayerActName(kLayerAccessory3), Res("acc_1_30.act"));
  EXPECT_EQ(pc->LayerActName(kLayerWeapon), Res("weapon_51_1_2_1201.act"));
  EXPECT_EQ(pc->LayerActName(kLayerLight), "");
  EXPECT_EQ(pc->shield, 2101);
  EXPECT_EQ(pc->LayerActName(kLayerShield), Res("shield_1_2101.act"));
  EXPECT_EQ(pc->weapon >> 32, 0);
  // Body colour below 2 with style 0 becomes 1 exactly for the jobs 4001-4007.
  EXPECT_EQ(pc->bodyColour, 1);
  pc->SetAppearance(4008, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(pc->bodyColour, 0);
}

TEST_F(Pcs, OnlyHeadgear185IsPutOnAgain) {
  // After a change of sex the refresh reloads headgear 185 in its new files;
  // any other third headgear keeps the files it has.
  for (const char* name : {"acc_0_185.act", "acc_1_185.act", "acc_0_20.act", "acc_1_20.act"}) Provide(name);
  for (const int32_t number : {185, 20}) {
    CPc* pc = AddPc(number);
    pc->SetSex(0);
    pc->SetAccessory3(number);
    pc->SetSex(1);
    pc->RefreshAccessory3();
    const std::string sex = number == 185 ? "1" : "0";
    EXPECT_EQ(pc->LayerActName(kLayerAccessory3), Res("acc_" + sex + "_" + std::to_string(number) + ".act")) << number;
  }
}

// A character's ground shadow is the shadow art at the job's shadow factor,
// taken once: a factor of 2 draws it twice as wide as a factor of 1.
TEST_F(Pcs, TheShadowTakesTheJobsShadowFactorOnce) {
  WriteWalker(folder, "shadow", 1, 1, 12, 6);
  world->attr = nullptr;
  view.ResetCamera();
  view.Process();
  auto shadowWidth = [&](float factor) {
    looks.shadowFactors[7] = factor;
    renderer.ClearLists();
    CPc* pc = AddPc(100 + int32_t(factor * 10));
    pc->SetJob(7);
    pc->pos = {0, 0, 0};
    pc->Render(view.view);
    float widest = 0;
    for (int l = 1; l <= CRenderer::kListCount; ++l) {
      const auto& list = renderer.List(static_cast<RenderList>(l));
      auto measure = [&](const RenderPrim* p) {
        widest = std::max(widest, std::fabs(p->vertices[1].x - p->vertices[0].x));
      };
      for (const RenderPrim* p : list.prims) measure(p);
      for (const auto& [key, p] : list.keyed) measure(p);
    }
    return widest;
  };
  const float plain = shadowWidth(1.0f);
  ASSERT_GT(plain, 0.0f);
  // The projection narrows the larger oval's edges a little; the factor taken
  // twice would draw it nearly four times as wide.
  EXPECT_NEAR(shadowWidth(2.0f) / plain, 2.0f, 0.2f);
}

TEST_F(Pcs, MadoGearArmourAndAlternateBody) {
    Provide("마도아머_light_136_0_0_-1_0.act");
  Provide("shield_0_2101.act");
  CPc* pc = AddPc(7);
  pc->bodyVariant = 2;
  pc->SetMountFlag(1);
  pc->SetJob(4058);  // shown as 4086 on the mado gear
  EXPECT_EQ(pc->GetDisplayJob(), 4086);
  EXPECT_FLOAT_EQ(pc->shadowScale, 1.5f);
  pc->SetWeaponItems(0, 0);  // the weapon paths of jobs above 3950 take the job less 3950
  EXPECT_EQ(pc->LayerActName(kLayerLight), Res("마도아머_light_136_0_0_-1_0.act"));
  // The alternate body keeps the stored weapon and empties the shield.
  pc->SetShield(2101);
  EXPECT_EQ(pc->LayerActName(kLayerShield), Res("shield_0_2101.act"));
  pc->SetAlternateBody(true);
  EXPECT_EQ(pc->LayerActName(kLayerShield), "");
  pc->SetWeaponItems(1201, 0);
  EXPECT_EQ(static_cast<int32_t>(pc->weapon), 1201);
  EXPECT_EQ(pc->LayerActName(kLayerLight), Res("마도아머_light_136_0_0_-1_0.act"));
}

// The Meister's mado gear (job 4253 mounted, shown as 4279) takes the
// armour's mount only with body variant 2; the plain gear keeps its own.
TEST_F(Pcs, TheMeistersMadoGearTakesTheArmourOnlyWithVariantTwo) {
  Provide("MEISTER_MADOGEAR1_light_329_0_0_-1_0.act");
  Provide("MEISTER_MADOGEAR2_light_329_0_0_-1_0.act");
  const struct {
    int32_t variant;
    const char* mount;  // as the resource manager names it, in lower case
  } kCases[] = {{0, "meister_madogear1_light_329_0_0_-1_0.act"},
                {1, "meister_madogear1_light_329_0_0_-1_0.act"},
                {2, "meister_madogear2_light_329_0_0_-1_0.act"}};
  int32_t gid = 40;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.variant);
    CPc* pc = AddPc(++gid);
    pc->bodyVariant = c.variant;
    pc->SetMountFlag(1);
    pc->SetJob(4253);
    ASSERT_EQ(pc->GetDisplayJob(), 4279);
    pc->SetWeaponItems(0, 0);
    EXPECT_EQ(pc->LayerActName(kLayerLight), Res(c.mount));
    EXPECT_EQ(pc->LayerActName(kLayerWeapon), "");
  }
}

TEST_F(Pcs, SameRobeLoadsOnceAndSkipIsIgnored) {
  looks.helmRobes = {2};
  Provide("acc_0_2.act");
  CPc* pc = AddPc(7);
  pc->SetRobe(2, false);
  pc->SetRobe(2, false);
  EXPECT_EQ(looks.helmQueries, 1);
  EXPECT_EQ(pc->LayerActName(kLayerRobe), Res("acc_0_2.act"));
  pc->SetRobe(3, true);
  EXPECT_EQ(pc->robe, 2);
  pc->SetRobe(3, false);
  EXPECT_EQ(pc->robe, 3);
  EXPECT_EQ(pc->LayerActName(kLayerRobe), "");  // not a helm robe: drawn from its own pair
}

TEST_F(Pcs, HighlightedAccountWearsTheFixedSprites) {
  looks.highlighted = {7};
  Provide("인간족\\몸통\\남\\운영자_남.Act");
  Provide("light_4001_1_1_-1_0.act");
  CPc* pc = AddPc(7);
  pc->SetSex(1);
  pc->SetJob(4001);
  EXPECT_EQ(pc->LayerActName(kLayerBody), "sprite\\인간족\\몸통\\남\\운영자_남.act");
  pc->SetWeaponView(1, -1);
  EXPECT_EQ(pc->LayerActName(kLayerLight), "");
}

TEST_F(Pcs, LookStatesAndHeadDirection) {
  CPc* pc = AddPc(7);
  PcLookRecord r;
  r.accountId = 7;
  r.job = 4001;
  r.x = r.y = 5;
  r.standState = 1;
  pc->SendMsg(nullptr, 124, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_EQ(pc->state, 3);
  r.standState = 0;
  pc->SendMsg(nullptr, 124, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_EQ(pc->state, 3);  // the dead stay dead

  CPc* other = AddPc(8);
  r.accountId = 8;
  r.standState = 2;
  r.headDir = 1;
  other->SendMsg(nullptr, 121, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_EQ(other->state, 6);
  EXPECT_EQ(other->curMotion, 1);
  other->SendMsg(nullptr, 100, 2, 0, 0, 0);
  EXPECT_EQ(other->curMotion, 2);
  other->ChangeState(1, 1);
  other->SendMsg(nullptr, 100, 1, 0, 0, 0);
  EXPECT_EQ(other->headDir, 0);
  EXPECT_NE(other->curMotion, 1);
}

TEST_F(Pcs, LookRecordsApplyTheBodyStateWordsWithTheirLooks) {
  // A character whose record carries the hiding bit is hidden with its
  // shadow; the next record without it shows it again.
  CPc* pc = AddPc(30);
  PcLookRecord r;
  r.accountId = 30;
  r.job = 4001;
  r.x = r.y = 5;
  r.option = 0x2;
  r.bodyState = 3;
  r.healthState = 0x4;
  pc->SendMsg(nullptr, 124, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_EQ(pc->option, 0x2u);
  EXPECT_EQ(pc->bodyState, 3);
  EXPECT_EQ(pc->healthState, 0x4u);
  EXPECT_EQ(pc->isShown, 0);
  EXPECT_EQ(pc->drawShadow, 0);
  r.option = 0;
  pc->SendMsg(nullptr, 124, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_EQ(pc->isShown, 1);
  EXPECT_EQ(pc->drawShadow, 1);
}

TEST_F(Pcs, StanceOfTheLookRecordRestartsTheStandingRow) {
  // A character standing with a stance starts its standing row over (frame
  // 0) instead of taking the head direction as its frame, and its pick
  // records carry the stance.
  for (const int32_t stance : {0, 1}) {
    CPc* pc = AddPc(20 + stance);
    PcLookRecord r;
    r.accountId = static_cast<uint32_t>(20 + stance);
    r.job = 4001;
    r.x = r.y = 5;
    r.headDir = 2;
    r.stance = stance;
    pc->SendMsg(nullptr, 124, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
    EXPECT_EQ(pc->state, 0) << stance;
    EXPECT_EQ(pc->pickPriority, stance);
    EXPECT_EQ(pc->curMotion, stance ? 0 : 2) << stance;
  }
}

TEST_F(Pcs, OwnCharacterOnALargeMountHoldsTheCameraWhenItStands) {
  struct Case {
    int32_t job;
    bool own;
    int limits;
  };
  const Case cases[] = {
      {4047, true, 1}, {4226, true, 1}, {4239, true, 1}, {4241, true, 1},
      {4001, true, 0},   // any other job
      {4047, false, 0},  // another player's character
  };
  int32_t gid = 60;
  for (const Case& c : cases) {
    const int32_t id = gid++;
    client.accountId = c.own ? static_cast<uint32_t>(id) : 1u;
    CPc* pc = AddPc(id);
    pc->SetJob(c.job);
    ASSERT_EQ(pc->GetDisplayJob(), c.job);
    pc->ChangeState(1, 1);
    mode.cameraLimits = 0;
    pc->ChangeState(0, 1);
    EXPECT_EQ(mode.cameraLimits, c.limits) << c.job << " " << c.own;
  }
}

TEST_F(Pcs, PartyMembersComingIntoViewOnAPartyMapCarryTheMarker) {
  client.party = {8, 10};
  PcLookRecord r;
  r.job = 4001;
  r.x = r.y = r.fromX = r.fromY = 5;
  r.toX = 8, r.toY = 5;
  struct Case {
    uint32_t account;
    int msg;
    bool partyMap;
    bool marked;
  };
  const Case cases[] = {
      {8, 121, true, true},   {9, 121, true, false},  // appear: only the party's member
      {10, 122, true, true},  {10, 3, true, false},   // a move too; a plain stand record does not ask
      {8, 121, false, false},                          // not on a map without the party flags
  };
  int32_t gid = 30;
  for (const Case& c : cases) {
    world->mapFlags[0] = c.partyMap ? 1 : 0;
    CPc* pc = AddPc(gid++);
    r.accountId = c.account;
    pc->SendMsg(nullptr, c.msg, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
    EXPECT_EQ(pc->HasEffect(160), c.marked) << c.account << " " << c.msg;
  }
  world->mapFlags[0] = 0;
}

TEST_F(Pcs, BowAttacksLaunchArrowsUnlessSkipped) {
  struct ArrowMode : RecordingMode {
    void LaunchArrowEffect(const C3dVector&, uint32_t target, int, int32_t job) override {
      arrows.push_back({target, job});
    }
    std::vector<std::pair<uint32_t, int32_t>> arrows;
  } arrows;
  services.mode = &arrows;
  CPc* pc = AddPc(7);
  pc->SetJob(4001);
  pc->weapon = 11;  // a bow's view
  pc->targetGid = 99;
  pc->skipArrow = 1;
  pc->ChangeState(2, 1);
  EXPECT_TRUE(arrows.arrows.empty());
  EXPECT_EQ(pc->skipArrow, 0);
  pc->state = 0;
  pc->ChangeState(2, 1);
  ASSERT_EQ(arrows.arrows.size(), 1u);
  EXPECT_EQ(arrows.arrows[0].first, 99u);
  // Attack speed: clamped to 432 except with a weapon of view 11, and only
  // the next action's factor is set.
  pc->attackSpeedFactor = 0.75f;
  pc->SetAttackSpeed(864);
  EXPECT_FLOAT_EQ(pc->nextDelayFactor, 2.0f);
  pc->weapon = 1;
  pc->SetAttackSpeed(864);
  EXPECT_FLOAT_EQ(pc->nextDelayFactor, 1.0f);
  EXPECT_FLOAT_EQ(pc->attackSpeedFactor, 0.75f);
  services.mode = &mode;  // the actors outlive this test's mode
}

TEST_F(Pcs, CostumeMarkWhileDrawnAsAnotherJob) {
  struct Marks : FakeNpcMarks {
    explicit Marks(CWorld& w) : world(w) {}
    CMsgEffect* MakeMsgEffect(int kind, const C3dVector&, uint32_t owner, bool) override {
      kinds.push_back(kind);
      auto effect = std::make_unique<CMsgEffect>(world.ObjectsContext());
      CMsgEffect* raw = effect.get();
      raw->SendMsg(nullptr, 22, owner, 33, 0, 0);
      world.AddObject(std::move(effect));
      return raw;
    }
    CWorld& world;
    std::vector<int> kinds;
  } marks(*world);
  services.marks = &marks;
  CPc* pc = AddPc(7);
  pc->OnProcess();
  EXPECT_EQ(pc->CostumeMark(), nullptr);
  pc->SetOverrideJob(1002, 0);
  pc->OnProcess();
  pc->OnProcess();
  ASSERT_NE(pc->CostumeMark(), nullptr);
  EXPECT_EQ(marks.kinds, std::vector<int>{44});
  CMsgEffect* mark = pc->CostumeMark();
  pc->option = 0x40;  // hidden: the mark goes
  pc->OnProcess();
  EXPECT_EQ(pc->CostumeMark(), nullptr);
  EXPECT_FALSE(mark->OnProcess());
}

TEST_F(Pcs, RidingJobsAttackWithTheSecondMotionSevenTimesInTen) {
  CPc* pc = AddPc(7);
  pc->SetJob(4046);
  int seconds = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    platform::SRand(seed);
    const bool second = platform::Rand() % 10 < 7;
    platform::SRand(seed);
    pc->state = 0;
    pc->ChangeState(2, 1);
    EXPECT_EQ(pc->baseAction, second ? 88 : 80) << seed;
    EXPECT_EQ(pc->state, 2);
    seconds += second;
  }
  EXPECT_GT(seconds, 0);
  EXPECT_LT(seconds, 20);
  // Other jobs take the motion kind of their weapon: kind 0 is the first.
  pc->SetJob(4001);
  pc->state = 0;
  pc->ChangeState(2, 1);
  EXPECT_EQ(pc->baseAction, 80);
}

// Either attack state asked for takes the weapon's motion kind (no chance for
// these jobs): kind 0 plays the first attack row, another kind the second;
// the state stays the one asked for.
TEST_F(Pcs, BothAttackStatesPlayTheRowOfTheWeaponsMotionKind) {
  struct Case {
    int state, kind, row;
  };
  const Case cases[] = {{2, 0, 80}, {2, 1, 88}, {9, 0, 80}, {9, 1, 88}};
  CPc* pc = AddPc(7);
  pc->SetJob(4001);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << ", kind " << c.kind);
    looks.attackKind = c.kind;
    pc->state = 0;
    pc->ChangeState(c.state, 1);
    EXPECT_EQ(pc->baseAction, c.row);
    EXPECT_EQ(pc->state, c.state);
  }
}

// The gauge of messages 34 and 35 is the character's own, apart from the base
// actor's gauge of message 145: each frame it only follows the character (31
// to the left; the whole-pixel lift of the screen's height, 12 lines in 480,
// times the screen scale below). What hides or empties the base gauge (the
// hiding option bits, interface value 2, a disabled gauge, death) leaves it
// shown with the last values sent.
class PcGaugeVisuals : public FakeActorVisuals {
 public:
  class Gauge : public FakeActorWindow {
   public:
    explicit Gauge(ActorWindowKind kind) : kind(kind) {}
    void Move(int x, int y) override { at = {x, y}; }
    int Width() const override { return kind == ActorWindowKind::MonsterGauge ? 60 : 62; }
    int Height() const override { return 5; }
    void Show(bool on) override { shown = on; }
    bool Enabled() const override { return enabled; }
    bool HasHp() const override { return hp.second > 0; }
    int32_t MaxHp() const override { return hp.second; }
    int32_t Hp() const override { return hp.first; }
    void SetHp(int32_t current, int32_t maximum) override { hp = {current, maximum}; }
    void SetSp(int32_t current, int32_t maximum) override { sp = {current, maximum}; }
    ActorWindowKind kind;
    bool shown = true, enabled = true;
    std::pair<int, int> at{-1, -1}, hp{-1, -1}, sp{-1, -1};
  };
  ActorWindow* MakeActorWindow(ActorWindowKind kind) override {
    made.push_back(std::make_unique<Gauge>(kind));
    return made.back().get();
  }
  int ScreenHeight() const override { return 768; }  // a lift of 19 (19.2)
  std::vector<std::unique_ptr<Gauge>> made;
};

TEST_F(Pcs, TheCharactersOwnGaugeFollowsItWhateverHidesTheBaseGauge) {
  PcGaugeVisuals visuals;
  services.visuals = &visuals;
  struct Case {
    const char* what;
    uint32_t option;
    int interfaceValue;
    bool enabled;
    int state;
  };
  const Case cases[] = {
      {"nothing hides", 0, 0, true, 0},        {"option bit 0x2", 0x2, 0, true, 0},
      {"option bit 0x4", 0x4, 0, true, 0},     {"option bit 0x40", 0x40, 0, true, 0},
      {"interface value 2", 0, 2, true, 0},    {"the gauge disabled", 0, 0, false, 0},
      {"the character dead", 0, 0, true, 3},
  };
  int32_t gid = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    visuals.made.clear();
    CPc* pc = AddPc(gid++);
    pc->screenX = 100;
    pc->screenY = 200;
    pc->screenScale = 1.5f;
    pc->SendMsg(nullptr, 34, 640, 1000, 40, 80);
    ASSERT_EQ(visuals.made.size(), 1u);
    PcGaugeVisuals::Gauge* gauge = visuals.made[0].get();
    EXPECT_EQ(gauge->kind, ActorWindowKind::HpGauge);
    EXPECT_EQ(gauge->at, std::make_pair(69, 219));
    pc->option = c.option;
    mode.interfaceValue = c.interfaceValue;
    gauge->enabled = c.enabled;
    pc->state = c.state;
    pc->screenX = 300;
    pc->OnProcess();
    mode.interfaceValue = 0;
    EXPECT_TRUE(gauge->shown);
    EXPECT_EQ(gauge->hp, std::make_pair(640, 1000));
    EXPECT_EQ(gauge->sp, std::make_pair(40, 80));
    EXPECT_EQ(gauge->at, std::make_pair(269, 228)) << "200 + 19 x 1.5, truncated";
    world->RemoveActor(gid - 1);
  }

  // Beside the base gauge of message 145: the hiding bit hides only that one,
  // and message 35 gives back only the character's own.
  visuals.made.clear();
  mode.deleted.clear();
  CPc* pc = AddPc(gid);
  pc->SendMsg(nullptr, 145, 50, 100, 0, 0);
  pc->SendMsg(nullptr, 34, 640, 1000, 0, 0);
  ASSERT_EQ(visuals.made.size(), 2u);
  PcGaugeVisuals::Gauge* base = visuals.made[0].get();
  PcGaugeVisuals::Gauge* own = visuals.made[1].get();
  EXPECT_EQ(base->kind, ActorWindowKind::MonsterGauge);
  EXPECT_EQ(base->hp, std::make_pair(50, 100));
  EXPECT_EQ(own->kind, ActorWindowKind::HpGauge);
  pc->option = 0x40;
  pc->OnProcess();
  EXPECT_FALSE(base->shown);
  EXPECT_TRUE(own->shown);
  pc->SendMsg(nullptr, 35, 0, 0, 0, 0);
  EXPECT_EQ(mode.deleted, std::vector<ActorWindow*>{own});
  pc->SendMsg(nullptr, 34, 600, 1000, 0, 0);
  ASSERT_EQ(visuals.made.size(), 3u) << "a new gauge of its own";
  world->RemoveActor(gid);
  EXPECT_EQ(mode.deleted, (std::vector<ActorWindow*>{own, visuals.made[2].get(), base}));
  services.visuals = nullptr;
}

TEST_F(Pcs, SkillMotionPlaysTheFramesOfTheJobFamily) {
  struct Case {
    int32_t job;
    bool single;
    int first, last;
  };
  const Case cases[] = {
      {15, true, 0, 0},   {4262, true, 0, 0},  // one frame for 400 ms
      {25, true, 2, 5},   {4222, true, 2, 5},  // frames 2-5 for a second
      {24, true, 0, 3},   {4228, true, 0, 3},  // frames 0-3 for a second
      {4001, false, 0, 0},                     // every other job plays its row
  };
  int32_t gid = 40;
  for (const Case& c : cases) {
    CPc* pc = AddPc(gid++);
    pc->SetJob(c.job);
    pc->ChangeState(7, 1);
    EXPECT_EQ(pc->state, 7) << c.job;
    EXPECT_FLOAT_EQ(pc->attackDelayFactor, 6.0f) << c.job;
    EXPECT_EQ(pc->play.singleActive != 0, c.single) << c.job;
    if (!c.single) continue;
    EXPECT_EQ(pc->play.holdCount, 4) << c.job;
    EXPECT_EQ(pc->play.action, 96) << c.job;
    EXPECT_EQ(pc->play.index, c.first) << c.job;
    EXPECT_EQ(pc->play.lastIndex, c.last) << c.job;
  }
}

// The guild of each look and move record: a guild gives the emblem cache its
// emblem version, a record without one keeps the guild the character had.
TEST_F(Pcs, LookAndMoveRecordsKeepTheGuildAndGiveTheEmblemCacheItsVersion) {
  struct Step {
    int msg;
    int32_t guild, version;
    int32_t actorGuild;  // the character's guild after the record
  };
  const Step steps[] = {
      {4, 5, 3, 5},    // appearing, older record
      {121, 0, 0, 5},  // appearing again without a guild: kept
      {122, 7, 2, 7},  // walking, newer record
      {3, 0, 0, 7},    // standing without a guild: kept
      {124, 9, 4, 9},  // standing, newer record
      {6, 0, 0, 9},    // walking without a guild: kept
  };
  CPc* pc = AddPc(40);
  PcLookRecord r;
  r.accountId = 40;
  r.job = 4001;
  r.x = r.y = r.fromX = r.fromY = 5;
  r.toX = 8, r.toY = 5;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "message " << s.msg << " guild " << s.guild);
    r.guildId = s.guild;
    r.emblemVersion = s.version;
    pc->SendMsg(nullptr, s.msg, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
    EXPECT_EQ(pc->GetGuildId(), s.actorGuild);
    if (s.guild != 0) {
      EXPECT_EQ(mode.emblemVersions[s.guild], s.version);
    }
  }
  EXPECT_EQ(mode.emblemVersions.count(0), 0u);
}

// Sitting down and state 8 enter the character in the game mode's map of
// actor cells (a walk took it out), with its id and cell.
TEST_F(Pcs, SittingAndStateEightEnterTheCharactersCell) {
  struct Case {
    const char* what;
    int32_t standState;  // of the look record
    int then;            // the state taken after a walk, -1 for none
  };
  const Case cases[] = {
      {"coming into view seated", 2, -1},
      {"state 8 after a walk", 0, 8},
      {"sitting down after a walk", 0, 6},
  };
  int32_t gid = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t id = gid++;
    CPc* pc = AddPc(id);
    PcLookRecord r;
    r.accountId = static_cast<uint32_t>(id);
    r.job = 4001;
    r.x = 6, r.y = 7;
    r.standState = c.standState;
    mode.modeCalls.clear();
    pc->SendMsg(nullptr, 124, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
    if (c.then >= 0) {
      pc->ChangeState(1, 1);
      ASSERT_FALSE(mode.modeCalls.empty());
      EXPECT_EQ(mode.modeCalls.back()[0], 13);  // the walk took the cell out
      mode.modeCalls.clear();
      pc->ChangeState(c.then, 1);
    }
    EXPECT_EQ(pc->state, c.then >= 0 ? c.then : 6);
    const std::array<int64_t, 4> last = mode.modeCalls.empty() ? std::array<int64_t, 4>{} : mode.modeCalls.back();
    EXPECT_EQ(last, (std::array<int64_t, 4>{12, id, 6, 7}));
  }
}

// A motion held still for a time (the pose of a cast) moves again once the
// time is up, in every state the character plays itself; an attack or a
// skill motion then plays to its end and the character stands again. The
// dead never keep a held motion.
TEST_F(Pcs, AMotionHeldForATimeMovesAgainOnceTheTimeIsUp) {
  WriteWalker(folder, "body_4001_0_0_0", 104, 2);
  struct Case {
    int state;
    bool standsAfter;
  };
  const Case cases[] = {{2, true}, {7, true}, {8, false}, {6, false}};
  int32_t gid = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    CPc* pc = AddPc(gid++);
    pc->SetJob(4001);
    ASSERT_STRNE(pc->GetActName(), "");
    pc->ChangeState(c.state, 1);
    ASSERT_EQ(pc->state, c.state);
    pc->holdMotion = 1;
    pc->holdUntil = platform::GetTickMs() + 500;
    clock.Advance(499);
    pc->OnProcess();
    EXPECT_EQ(pc->holdMotion, 1);  // not yet
    EXPECT_EQ(pc->state, c.state);
    clock.Advance(1);
    pc->OnProcess();
    EXPECT_EQ(pc->holdMotion, 0);
    EXPECT_EQ(pc->holdUntil, 0u);
    for (int i = 0; i < 50 && pc->state == c.state; ++i) {
      clock.Advance(100);
      pc->OnProcess();
    }
    EXPECT_EQ(pc->state, c.standsAfter ? 0 : c.state);
  }
  CPc* dead = AddPc(gid++);
  dead->SetJob(4001);
  dead->ChangeState(3, 1);
  ASSERT_EQ(dead->state, 3);
  dead->holdMotion = 1;
  dead->OnProcess();
  EXPECT_EQ(dead->holdMotion, 0);
}

}  // namespace
}  // namespace actortest
