// What the running client's actors, items and marks take from the rest of the
// client, through the map server's packets on the field map: the darkening
// statuses dim the map ambience (blindness darkens only the player's view),
// the decorative NPC jobs read the sizes and the effect value of their appear
// record and can be pointed at, what an NPC draws follows the player's
// options and state, an NPC of a player job is dressed, a dead monster leaves
// a fading corpse, the player's actor tells the server whether effects are
// shown, the player's own units get their gauges, a party member's gauge
// stays under her character, the
// damage digits follow the damage display settings, an actor's chat balloon
// its font number, a highlighted account its fixed sprites, a player
// character's attack speed the delay of its next action, a wide weapon
// change the weapons of its items, its guild the
// emblem version kept for the guild, a ground item its
// drop effect and label, a state change clears the homunculus's event, and
// the player's own job from a look change reaches the job's windows, a ground
// unit's leaving takes only the player's copies away, and the short action
// form reaches actors but no ground unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "3dlib/Renderer.h"
#include "FakeServer.h"
#include "FieldMap.h"
#include "SyntheticSprites.h"
#include "client/Client.h"
#include "effect/ambience/MapAmbient.h"
#include "effect/core/EffectMgr.h"
#include "effect/skill/TovEffect.h"
#include "mode/game/GameMode.h"
#include "math/Math3d.h"
#include "resource/AttrRes.h"
#include "platform/text/CodePage.h"
#include "resource/UIResourceMgr.h"
#include "script/ItemInfoMgr.h"
#include "script/ItemTables.h"
#include "script/LuaBridge.h"
#include "shell/ActorState.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "ui/controls/UIGauges.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/status/UIBasicInfoWnd.h"
#include "world/actors/Actor.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/ground/GroundSkill.h"
#include "world/ground/GroundItem.h"
#include "world/sprites/CharacterRender.h"
#include "world/sprites/MsgEffect.h"
#include "world/view/SmallObjects.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kSelf = 2000001;

// A packet of a length with fields written at their offsets (little-endian).
struct Packet {
  Bytes bytes;
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(offset + size_t(i)) = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  Packet& Text(size_t offset, const std::string& text) {
    if (bytes.size() < offset + text.size()) bytes.resize(offset + text.size());
    std::memcpy(bytes.data() + offset, text.data(), text.size());
    return *this;
  }
  Bytes Sized() {
    At(2, bytes.size(), 2);
    return bytes;
  }
};

// 0x0857, an actor standing in sight: its object type, job, head, headgears,
// the cell (20, 20) and the two sizes of the record.
Bytes Standing(uint32_t id, int objectType, int job, int head, int xSize, int ySize, int headgear1 = 0,
               int headgear2 = 0, int headgear3 = 0) {
  Packet p(0x0857, 69);
  p.At(4, objectType, 1).At(5, id, 4).At(9, 150, 2).At(19, job, 2).At(21, head, 2);
  p.At(31, headgear1, 2).At(33, headgear2, 2).At(35, headgear3, 2);
  // Cell (20, 20), facing 0.
  p.At(59, 20 >> 2, 1).At(60, ((20 & 3) << 6) | (20 >> 4), 1).At(61, (20 & 0xF) << 4, 1);
  p.At(62, xSize, 1).At(63, ySize, 1).At(65, 10, 2);
  return p.Sized();
}

// A player status change (0x0983) on or off.
Bytes Status(int16_t status, bool on) {
  return Packet(0x0983, 29).At(2, uint16_t(status), 2).At(4, kSelf, 4).At(8, on, 1).At(9, 60000, 4)
      .At(13, 9999, 4).bytes;
}

class ClientWorldActorsTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
    client.State().Character().accountId = kSelf;
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
  }
  void TearDown() override {
    if (game_) {
      client.GetShell().modes.currentMode = nullptr;
      client.GetShell().modes.modeType = 0;
      game_->OnExit();
    }
    mode_.reset();
    client.Managers().DestroyManager(Manager::EffectMemoryMgr);
    client.Managers().DestroyManager(Manager::EffectMgr);
  }
  CWorld& World() { return *game_->World(); }
  CClientState& State() { return client.State(); }
  CNpc* Npc(uint32_t id) { return dynamic_cast<CNpc*>(World().GetActor(id)); }

  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
};

// The statuses 149, 160 and 1056 to 1059 of the player dim the map's light
// while they last, and again whenever the player's looks come back; another
// status and another actor's do not. Blindness and status 1205 darken only
// the player's own view of the ground and the models.
TEST_F(ClientWorldActorsTest, TheDarkeningStatusesDimTheMapAndBlindnessOnlyThePlayersView) {
  CMapAmbient& ambient = client.MapAmbient();
  for (const int16_t status : {149, 160, 1056, 1057, 1058, 1059}) {
    SCOPED_TRACE(status);
    Deliver(Status(status, true));
    EXPECT_TRUE(ambient.IsDimmed());
    Deliver(Status(status, false));
    EXPECT_FALSE(ambient.IsDimmed());
  }
  Deliver(Status(150, true));
  EXPECT_FALSE(ambient.IsDimmed());
  Deliver(Status(150, false));

  // A move within the map makes the player's actor again, whose looks were
  // shown on this map already: its darkness does not come back from them.
  // The player of a map entered anew (a fresh world, marked as not shown
  // yet) takes it back.
  Deliver(Status(1058, true));
  ambient.ClearDimmed();
  game_->ResetWorldObjects();
  EXPECT_FALSE(ambient.IsDimmed());
  World().statusVisualsApplied = 0;
  game_->ResetWorldObjects();
  EXPECT_TRUE(ambient.IsDimmed());
  Deliver(Status(1058, false));
  World().statusVisualsApplied = 0;
  game_->ResetWorldObjects();
  EXPECT_FALSE(ambient.IsDimmed());

  // Status 1205 darkens the player's view of the ground and the models, and
  // the player's actor made again on a fresh world darkens it again. Its end
  // comes by the short status packet (the long one leaves an ending its table
  // does not name at the aura).
  Deliver(Status(1205, true));
  EXPECT_TRUE(World().light.playerDarkness);
  World().light.playerDarkness = false;
  World().statusVisualsApplied = 0;
  game_->ResetWorldObjects();
  EXPECT_TRUE(World().light.playerDarkness);
  Deliver(Status(1205, false));
  EXPECT_TRUE(World().light.playerDarkness);
  Deliver(Packet(0x0196, 9).At(2, 1205, 2).At(4, kSelf, 4).At(8, 0, 1).bytes);
  EXPECT_FALSE(World().light.playerDarkness);

  // Blindness (health bit 0x10 of 0x0229) and its end.
  for (const int health : {0x10, 0}) {
    Deliver(Packet(0x0229, 15).At(2, kSelf, 4).At(8, health, 2).bytes);
    EXPECT_EQ(World().light.playerDarkness, health != 0);
    EXPECT_FALSE(ambient.IsDimmed());
  }
}

// The marks that follow an actor (an emotion here) hide while it is cloaked
// (option bit 0x40 of 0x0229) and show again when the cloak ends; the
// player's own marks stay shown to the player.
TEST_F(ClientWorldActorsTest, TheMarksOfACloakedActorHideWithIt) {
  constexpr uint32_t kOther = 110007;
  Deliver(Standing(kOther, 0, 1002, 0, 0, 0));
  ASSERT_NE(World().GetActor(kOther), nullptr);
  ASSERT_NE(World().player, nullptr);
  const struct {
    uint32_t id;
    uint8_t cloakedMarks;  // the marks' visible flag while cloaked
  } cases[] = {{kOther, 0}, {kSelf, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CGameActor* actor = c.id == kSelf ? World().player : World().GetActor(c.id);
    ASSERT_NE(actor, nullptr);
    Deliver(Packet(0x00C0, 7).At(2, c.id, 4).At(6, 3, 1).bytes);
    ASSERT_FALSE(actor->marks.msgObjects.empty());
    auto flags = [&] {
      std::vector<int> out;
      for (const CRenderObject* mark : actor->marks.msgObjects) out.push_back(mark->isVisible);
      return out;
    };
    const size_t marks = actor->marks.msgObjects.size();
    Deliver(Packet(0x0229, 15).At(2, c.id, 4).At(10, 0x40, 4).bytes);
    EXPECT_EQ(flags(), std::vector<int>(marks, c.cloakedMarks));
    Deliver(Packet(0x0229, 15).At(2, c.id, 4).At(10, 0, 4).bytes);
    EXPECT_EQ(flags(), std::vector<int>(marks, 1));
  }
}

// The decorative NPC jobs read their appear record: the effect NPC (104)
// launches its own effect (the record's head value) every x-size seconds and
// sinks by y size x 5 on each state change; the area NPC (10284) is at least
// 10 x 10 and carries its area effect; the hidden NPC (111) and the portal
// (45) can be pointed at where they stand, the hidden one over its doubled
// size.
TEST_F(ClientWorldActorsTest, TheDecorativeNpcJobsReadTheirAppearRecord) {
  Deliver(Standing(110104, 6, 104, 309, 3, 2));
  CNpc* launcher = Npc(110104);
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->XSize(), 3);
  EXPECT_EQ(launcher->EffectValue(), 309);
  EXPECT_FALSE(launcher->HasEffect(309));
  const float height = launcher->pos.y;
  launcher->ChangeState(actor::kStand, 0);
  EXPECT_FLOAT_EQ(launcher->pos.y, height - 10.0f);
  clock_.Advance(2900);
  launcher->OnProcess();
  EXPECT_FALSE(launcher->HasEffect(309)) << "not before its three seconds";
  clock_.Advance(200);
  launcher->OnProcess();
  EXPECT_TRUE(launcher->HasEffect(309));

  Deliver(Standing(110284, 6, 10284, 0, 4, 12, 7, 8, 9));
  CNpc* area = Npc(110284);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->XSize(), 10);
  EXPECT_EQ(area->YSize(), 12);
  EXPECT_EQ(area->areaEffectStarted, 1);
  EXPECT_TRUE(area->HasEffect(1185));
  EXPECT_EQ(area->isVisible, 1);
  // The area effect is told the record's three headgear values.
  const CTovEffect* areaEffect = nullptr;
  for (AttachedEffect* carried : area->effectList)
    if (carried->effectId == 1185) areaEffect = dynamic_cast<const CTovEffect*>(carried);
  ASSERT_NE(areaEffect, nullptr);
  EXPECT_EQ(areaEffect->colorOverride[0], 7);
  EXPECT_EQ(areaEffect->colorOverride[1], 8);
  EXPECT_EQ(areaEffect->colorOverride[2], 9);

  // The invisible ones are pickable where they stand.
  roottest::ClientNullRenderer renderer(client, 640, 480);
  Deliver(Standing(110111, 6, 111, 0, 8, 6));
  Deliver(Standing(110045, 6, 45, 0, 0, 0));
  CNpc* hidden = Npc(110111);
  CNpc* portal = Npc(110045);
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(hidden->isVisible, 0);
  EXPECT_EQ(portal->isVisible, 0);
  EXPECT_EQ(hidden->XSize(), 16) << "doubled by its state change";
  EXPECT_EQ(portal->XSize(), 10);
  for (CNpc* npc : {hidden, portal}) {
    SCOPED_TRACE(npc->gid);
    game_->input.picks.Build(1, 0, 0, 640, 480);
    npc->Render(game_->View()->view);
    const PickBox* pick = game_->input.picks.Find(npc->screenX, npc->screenY - 1.0f);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->id, static_cast<uint32_t>(npc->gid));
  }
}

// What an NPC draws follows the player's options and state: the portal (45)
// and the area NPC (10284) draw only a shadow three times as wide as a
// standing NPC's, and only while "/effect" is off; a monster is not drawn
// while the player lies dead, and a hidden monster shows as a black
// silhouette while the player is under status 184.
TEST_F(ClientWorldActorsTest, WhatAnNpcDrawsFollowsThePlayersOptionsAndState) {
  worldtest::WriteShadowSprite(dir_);
  worldtest::WriteWalkerSprite(dir_, "mob", 200, 60, 60);
  roottest::ClientNullRenderer null(client, 640, 480);
  CRenderer* renderer = client.Render().Renderer();
  ASSERT_NE(renderer, nullptr);
  Deliver(Standing(130045, 6, 45, 0, 0, 0));
  Deliver(Standing(130284, 6, 10284, 0, 0, 0));
  Deliver(Standing(130086, 6, 86, 0, 0, 0));
  Deliver(Standing(130005, 5, 1002, 0, 0, 0));
  CNpc* monster = Npc(130005);
  ASSERT_NE(monster, nullptr);
  monster->SetActRes("mob.act");
  monster->SetSprRes("mob.spr");
  // The camera looks at the cell they stand on.
  game_->View()->ResetCamera();
  game_->View()->targetAt = monster->pos;
  game_->View()->Process();
  // The queued quads and the width of the widest.
  struct Drawn {
    size_t quads = 0;
    float width = 0;
    uint32_t colour = 0;
  };
  const auto draw = [&](CNpc* npc) {
    renderer->ClearLists();
    npc->Render(game_->View()->view);
    Drawn d;
    for (int l = 1; l <= CRenderer::kListCount; ++l) {
      const CRenderer::DrawList& list = renderer->List(static_cast<RenderList>(l));
      std::vector<RenderPrim*> prims = list.prims;
      for (const auto& keyed : list.keyed) prims.push_back(keyed.second);
      for (const RenderPrim* prim : prims) {
        ++d.quads;
        float lo = 1e9f, hi = -1e9f;
        for (int v = 0; v < prim->vertexCount; ++v) {
          lo = std::min(lo, prim->vertices[v].x);
          hi = std::max(hi, prim->vertices[v].x);
        }
        if (hi - lo > d.width) d.width = hi - lo;
        if (prim->vertexCount > 0) d.colour = prim->vertices[0].diffuse;
      }
    }
    return d;
  };
  State().Options().game.isEffectOn = 1;
  const float standing = draw(Npc(130086)).width;
  ASSERT_GT(standing, 0.0f);
  for (const uint32_t id : {130045u, 130284u}) {
    SCOPED_TRACE(id);
    CNpc* npc = Npc(id);
    ASSERT_NE(npc, nullptr);
    npc->isShown = 1;
    for (const int effectOn : {1, 0}) {
      State().Options().game.isEffectOn = effectOn;
      const Drawn d = draw(npc);
      EXPECT_EQ(d.quads, effectOn ? 0u : 1u) << effectOn;
      if (!effectOn) { EXPECT_NEAR(d.width, 3.0f * (standing - 1.0f) + 1.0f, 1.5f); }
    }
  }
  State().Options().game.isEffectOn = 1;

  const struct {
    const char* what;
    bool playerDead;
    bool status184;
    uint8_t visible;
    bool drawn;
    bool black;
  } kMonsterFrames[] = {
      {"seen", false, false, 1, true, false},
      {"the player lies dead", true, false, 1, false, false},
      {"hidden", false, false, 0, false, false},
      {"hidden under status 184", false, true, 0, true, true},
      {"seen under status 184", false, true, 1, true, false},
  };
  for (const auto& f : kMonsterFrames) {
    SCOPED_TRACE(f.what);
    World().player->state = f.playerDead ? actor::kDead : actor::kStand;
    Deliver(Status(184, f.status184));
    monster->isVisible = f.visible;
    monster->isShown = 1;
    monster->colorR = monster->colorG = monster->colorB = 255;
    const Drawn d = draw(monster);
    EXPECT_EQ(d.quads > 0, f.drawn);
    if (f.drawn) { EXPECT_EQ((d.colour & 0xFFFFFF) == 0, f.black) << std::hex << d.colour; }
  }
  World().player->state = actor::kStand;
}

// An NPC of a player job coming into sight is a character NPC dressed from
// its record's headgears; an NPC of an NPC job is a plain NPC.
TEST_F(ClientWorldActorsTest, AnNpcOfAPlayerJobIsDressedFromItsRecord) {
  const struct {
    uint32_t id;
    int job;
    bool dressed;
  } kNpcs[] = {{130401, 4001, true}, {130402, 86, false}};
  for (const auto& n : kNpcs) {
    SCOPED_TRACE(n.job);
    Deliver(Standing(n.id, 6, n.job, 3, 0, 0, 5, 6, 7));
    CNpc* npc = Npc(n.id);
    ASSERT_NE(npc, nullptr);
    auto* dressed = dynamic_cast<CCharacterNpc*>(npc);
    ASSERT_EQ(dressed != nullptr, n.dressed);
    if (!dressed) continue;
    ASSERT_NE(dressed->Character(), nullptr);
    EXPECT_EQ(dressed->Character()->job, 4001);
    EXPECT_EQ(dressed->Character()->headgear1, 5);
    EXPECT_EQ(dressed->Character()->headgear2, 6);
    EXPECT_EQ(dressed->Character()->headgear3, 7);
  }
}

// A monster the map server reports dead (0x0080 type 1) plays its death
// action and leaves in the same frame a corpse of its last frame, which fades
// out over 6120 ms and goes.
TEST_F(ClientWorldActorsTest, ADeadMonsterLeavesACorpseThatFadesOut) {
  worldtest::WriteWalkerSprite(dir_, "mob", 200, 60, 60);
  // Its act: 48 actions (the death action 32 among them) of 3 frames each.
  restest::ActSpec act;
  for (int a = 0; a < 48; ++a) {
    std::vector<restest::ActMotionSpec> motions(3);
    for (auto& motion : motions) {
      restest::ActClipSpec clip;
      clip.y = -24, clip.w = 24, clip.h = 48;
      motion.clips = {clip};
    }
    act.actions.push_back(motions);
    act.delays.push_back(1.0f);
  }
  const std::vector<uint8_t> actBytes = restest::MakeAct(act);
  dir_.WriteFile("data/sprite/mob.act", std::string(actBytes.begin(), actBytes.end()));
  constexpr uint32_t kMonster = 130501;
  Deliver(Standing(kMonster, 5, 1002, 0, 0, 0));
  CNpc* monster = Npc(kMonster);
  ASSERT_NE(monster, nullptr);
  monster->SetActRes("mob.act");
  monster->SetSprRes("mob.spr");
  const auto corpse = [&]() -> CCorpse* {
    for (CGameObject* object : World().objects)
      if (auto* c = dynamic_cast<CCorpse*>(object)) return c;
    return nullptr;
  };
  Deliver(Packet(0x0080, 7).At(2, kMonster, 4).At(6, 1, 1).bytes);
  CCorpse* left = nullptr;
  for (int frame = 0; frame < 100 && !left; ++frame) {
    clock_.Advance(24);
    game_->OnUpdate();
    left = corpse();
  }
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(World().GetActor(kMonster), nullptr) << "the monster goes as its corpse comes";
  ASSERT_NE(left->GetActName(), nullptr);
  EXPECT_NE(std::string(left->GetActName()).find("mob.act"), std::string::npos);
  EXPECT_EQ(left->curMotion, 2) << "the last frame";
  EXPECT_GE(left->curAction, 32);
  EXPECT_LT(left->curAction, 40);
  clock_.Advance(3000);
  game_->OnUpdate();
  ASSERT_EQ(corpse(), left);
  EXPECT_LT(left->colorA, 255);
  EXPECT_GT(left->colorA, 0);
  clock_.Advance(3200);
  game_->OnUpdate();
  game_->OnUpdate();
  EXPECT_EQ(corpse(), nullptr) << "gone after 6120 ms";
}

// A party member's HP crosses from the party packet to her character: the
// member health bar (0x080E) makes the gauge under her character, and it
// stays shown with her last HP, frame after frame, while a state packet
// (0x0229) gives her the hiding option bit 0x40 that hides an actor's base
// gauge.
TEST_F(ClientWorldActorsTest, APartyMembersGaugeStaysUnderHerCharacterWhenABaseGaugeWouldHide) {
  constexpr uint32_t kMember = 150002;
  Deliver(Standing(kMember, 0, 4020, 3, 0, 0));
  auto* member = dynamic_cast<CPc*>(World().GetActor(kMember));
  ASSERT_NE(member, nullptr);
  Deliver(Packet(0x080E, 14).At(2, kMember, 4).At(6, 640, 4).At(10, 1000, 4).bytes);
  UIPcGage* gauge = nullptr;
  for (UIWindow* w : client.WindowManager().Windows())
    if (auto* g = dynamic_cast<UIPcGage*>(w)) gauge = g;
  ASSERT_NE(gauge, nullptr);
  Deliver(Packet(0x0229, 15).At(2, kMember, 4).At(10, 0x40, 4).bytes);
  ASSERT_EQ(member->option & 0x40u, 0x40u);
  for (int frame = 0; frame < 3; ++frame) {
    clock_.Advance(24);
    game_->OnUpdate();
    SCOPED_TRACE(frame);
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_EQ(std::make_pair(gauge->hp, gauge->hpMax), std::make_pair(640, 1000));
    // 12 lines below on the null back end's 480-line screen, times the scale.
    EXPECT_EQ(gauge->GetX(), member->screenX - 31);
    EXPECT_EQ(gauge->GetY(), ScreenPixel(static_cast<float>(member->screenY) + 12.0f * member->screenScale));
  }
}

// The player's actor, made on entering a map, tells the map server whether
// effects are shown (0x021D: 1 while "/effect" is off, 0 while it is on).
TEST_F(ClientWorldActorsTest, ThePlayersActorTellsTheServerWhetherEffectsAreShown) {
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  for (const int effectOn : {1, 0}) {
    SCOPED_TRACE(effectOn);
    State().Options().game.isEffectOn = effectOn;
    server.ReadAvailable();
    game_->ResetWorldObjects();
    ASSERT_NE(World().player, nullptr);
    const Bytes expected = Packet(0x021D, 6).At(2, effectOn ? 0 : 1, 4).bytes;
    EXPECT_EQ(server.Read(6), testsupport::ByteString(expected.begin(), expected.end()));
  }
}

// Message 34 makes the companion gauge for every one of the player's own
// units (the fourth slot and the summoned units too) and no gauge at all for
// a summoned unit of someone else; other actors get the HP gauge.
TEST_F(ClientWorldActorsTest, ThePlayersOwnUnitsGetTheCompanionGauge) {
  State().Companions().ids[0] = 120010;
  State().Companions().summonedUnits[120013] = {5, 5};
  const struct {
    uint32_t id;
    int objectType;
    bool companion, hp;
  } kUnits[] = {
      {120010, 10, true, false},
      {120013, 13, true, false},
      {120014, 14, false, false},
      {120005, 5, false, true},
  };
  for (const auto& u : kUnits) {
    SCOPED_TRACE(u.id);
    Deliver(Standing(u.id, u.objectType, 1002, 0, 0, 0));
    CNpc* unit = Npc(u.id);
    ASSERT_NE(unit, nullptr);
    unit->SendMsg(nullptr, ActorMsg::HpGauge, 50, 100, 0, 0);
    EXPECT_EQ(unit->companionGauge != nullptr, u.companion);
    EXPECT_EQ(unit->npcHpGauge != nullptr, u.hp);
  }
}

// The damage digits take the first damage resource name of the applied skin
// as their sprite, and the actors are told the applied bounce direction.
TEST_F(ClientWorldActorsTest, TheDamageDigitsFollowTheDamageDisplaySettings) {
  worldtest::WriteWalkerSprite(dir_, "skin/digits", 200, 40, 40);
  State().m_msgEffectNames[0] = "sprite\\skin\\digits";
  Deliver(Standing(120005, 5, 1002, 0, 0, 0));
  CGameActor* monster = World().GetActor(120005);
  ASSERT_NE(monster, nullptr);
  monster->SendMsg(nullptr, ActorMsg::ShowNumber, 7, 0xFFFFFFFF, 14, 0);
  CMsgEffect* digit = nullptr;
  for (CRenderObject* object : monster->marks.msgObjects)
    if (auto* d = dynamic_cast<CMsgEffect*>(object); d && d->classId == 14) digit = d;
  ASSERT_NE(digit, nullptr);
  ASSERT_NE(digit->GetActName(), nullptr);
  EXPECT_NE(std::string(digit->GetActName()).find("digits.act"), std::string::npos) << digit->GetActName();
  const ActorClient* actors = World().ObjectsContext().actors->client;
  ASSERT_NE(actors, nullptr);
  for (const int direction : {0, 1, 2, 3}) {
    State().Options().saved.damageDir = direction;
    EXPECT_EQ(actors->DamageDirection(), direction);
  }
}

// An actor's font number (0x02EF) is its chat balloon's font.
TEST_F(ClientWorldActorsTest, AnActorsChatBalloonTakesItsFontNumber) {
  Deliver(Standing(120006, 1, 86, 0, 0, 0));
  Deliver(Packet(0x02EF, 8).At(2, 120006, 4).At(6, 3, 2).bytes);
  Deliver(Packet(0x008D, 8).At(4, 120006, 4).Text(8, std::string("Hail!") + '\0').Sized());
  UITransBalloonText* shown = nullptr;
  for (UIWindow* w : client.WindowManager().Windows())
    if (auto* b = dynamic_cast<UITransBalloonText*>(w); b && !b->Lines().empty() &&
                                                       b->Lines()[0].find("Hail!") != std::string::npos)
      shown = b;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->fontKind, 3);
}

// A chat line of another player of the map (0x008D, "name : words") is her
// balloon over her head; the player's own figure gets none.
TEST_F(ClientWorldActorsTest, AnotherPlayersChatLineIsHerBalloonNotThePlayers) {
  Deliver(Standing(150002, 0, 4020, 1, 0, 0));
  CGameActor* speaker = World().GetActor(150002);
  ASSERT_NE(speaker, nullptr);
  ASSERT_NE(World().player, nullptr);
  Deliver(Packet(0x008D, 8).At(4, 150002, 4).Text(8, std::string("Mira : Welcome to my guild!") + '\0').Sized());
  EXPECT_NE(speaker->chatBalloon, nullptr);
  EXPECT_EQ(World().player->chatBalloon, nullptr);
}

// Chat of the map and of the party in the running client: the line's colour
// by channel and speaker, the balloon over a speaker in sight (the player's
// own party line over the player), a party member out of sight still heard,
// and lines shorter than 9 or longer than 369 bytes dropped.
TEST_F(ClientWorldActorsTest, MapAndPartyChatLinesTakeTheirColoursAndBalloons) {
  Deliver(Standing(150011, 0, 4001, 1, 0, 0));
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    const char* what;
    uint16_t id;
    uint32_t speaker;
    std::string text;
    bool line;
    uint32_t colour;
    bool playerBalloon, speakerBalloon;
  };
  const Case cases[] = {
      {"another player nearby", 0x008D, 150011, "Ann : hi", true, 0xFFFFFF, false, true},
      {"the player in the party", 0x0109, kSelf, "Me : party", true, 0x00C8FF, true, false},
      {"a member in sight", 0x0109, 150011, "Ann : party", true, 0xC8C8FF, false, true},
      {"a member out of sight", 0x0109, 150099, "Bo : far", true, 0xC8C8FF, false, false},
      {"too short", 0x008D, 150011, "", false, 0, false, false},
      {"too long", 0x008D, 150011, std::string(362, 'x'), false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (CGameActor* a : {static_cast<CGameActor*>(World().player), World().GetActor(150011)}) {
      ASSERT_NE(a, nullptr);
      a->chatBalloon = nullptr;
    }
    windows.ChatLine("(before)");
    Packet p(c.id, 8);
    p.At(4, c.speaker, 4);
    if (!c.text.empty()) p.Text(8, c.text + '\0');
    Deliver(p.Sized());
    const UIWindowMgr::RecentChatLine& last = windows.RecentChatLines().back();
    EXPECT_EQ(last.text, c.line ? c.text : "(before)");
    if (c.line) { EXPECT_EQ(last.colour, c.colour); }
    EXPECT_EQ(World().player->chatBalloon != nullptr, c.playerBalloon);
    EXPECT_EQ(World().GetActor(150011)->chatBalloon != nullptr, c.speakerBalloon);
  }
}

// A character's body takes the frame delay and the play-once motion count of
// the built-in motion tables once start-up has made and filled them: the
// game master's body has 4 ticks and 3 motions standing, 8 walking, where its
// file has 3 ticks and 4 motions everywhere. Without the tables, and for a
// body the tables do not name, the file's own values stay.
TEST_F(ClientWorldActorsTest, BodiesTakeTheMotionTablesDelaysAndCounts) {
  worldtest::WriteWalkerSprite(dir_, reinterpret_cast<const char*>(u8"인간족/몸통/남/운영자_남"), 90, 90, 200);
  worldtest::WriteWalkerSprite(dir_, "mob", 200, 60, 60);
  const struct {
    bool tables;
    bool named;  // a body the tables name
    int action;
    float delay;
    int motion;  // shown five ticks in, at one tick a motion
  } kCases[] = {
      {true, true, 0, 4.0f, 2},  {true, true, 8, 4.0f, 5},  {true, false, 0, 3.0f, 3},
      {false, true, 0, 3.0f, 3}, {false, true, 8, 3.0f, 3},
  };
  uint32_t id = 120030;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.tables << c.named << c.action);
    if (c.tables) {
      ASSERT_TRUE(client.Managers().CreateManager(Manager::SpriteDataInfoMgr));
      ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::SpriteDataInfoInit));
    }
    client.ClientInfo().yellowAids = {static_cast<int>(++id)};
    Bytes bytes = Standing(id, 0, 4001, 1, 0, 0);
    bytes[58] = 1;  // a man
    Deliver(bytes);
    auto* pc = dynamic_cast<CPc*>(World().GetActor(id));
    ASSERT_NE(pc, nullptr);
    if (!c.named) pc->SetActRes("mob.act");
    ASSERT_NE(pc->GetActRes(), nullptr) << pc->LayerActName(kLayerBody);
    pc->SetAction(c.action, 0, 1);
    EXPECT_FLOAT_EQ(pc->motionDelay, c.delay);
    pc->motionDelay = 1.0f;
    pc->motionStartTime = platform::GetTickMs() - 5 * 24;
    pc->baseAction = c.action - pc->GetDirection(pc->angle);
    pc->UpdateMotion();
    EXPECT_EQ(pc->curMotion, c.motion);
    if (c.tables) client.Managers().DestroyManager(Manager::SpriteDataInfoMgr);
  }
}

// A player character's attack speed (the motion time of an attack, of a skill
// used and of the orb shot's cast) scales the delay of its next action only:
// a time above 432 ms counts as 432, save with a weapon of view 11 (a bow by
// its item or by its view number), and the second speed factor stays as it
// was. The attack's hit on the player falls due after the attack motion at
// that delay.
TEST_F(ClientWorldActorsTest, APlayerCharactersAttackSpeedScalesItsNextActionsDelay) {
  const std::string body = reinterpret_cast<const char*>(u8"인간족/몸통/남/운영자_남");
  worldtest::WriteWalkerSprite(dir_, body, 90, 90, 200);
  // Every action of the body, the attack and skill rows too, has four
  // motions of 4 ticks and no hit event (the attack motion is 2).
  restest::ActSpec act;
  for (int a = 0; a < 104; ++a) {
    restest::ActClipSpec clip;
    clip.x = 0, clip.y = -24, clip.w = 24, clip.h = 48;
    std::vector<restest::ActMotionSpec> motions(4);
    for (restest::ActMotionSpec& m : motions) m.clips = {clip};
    act.actions.push_back(motions);
    act.delays.push_back(4.0f);
  }
  dir_.WriteFile("data/sprite/" + body + ".act", restest::MakeAct(act));
  ItemTables& tables = State().m_itemTables;
  tables.Items()[1701].viewId = 11;  // a bow
  tables.Items()[1201].viewId = 1;   // a dagger
  ASSERT_NE(World().player, nullptr);

  enum Route { kAttack, kSkill, kCast };
  const struct {
    const char* what;
    Route route;
    int32_t weapon;
    uint32_t motion;  // ms
    float factor;
  } kCases[] = {
      {"an attack bare-handed", kAttack, 0, 216, 0.5f},
      {"an attack bare-handed past the cap", kAttack, 0, 864, 1.0f},
      {"an attack with a dagger past the cap", kAttack, 1201, 864, 1.0f},
      {"an attack with a bow past the cap", kAttack, 1701, 864, 2.0f},
      {"an attack with the bow's view number past the cap", kAttack, 11, 648, 1.5f},
      {"an attack with a bow and no motion time", kAttack, 1701, 0, 1440.0f / 432.0f},
      {"a skill used with a bow past the cap", kSkill, 1701, 864, 2.0f},
      {"a skill used bare-handed past the cap", kSkill, 0, 864, 1.0f},
      {"a skill used bare-handed", kSkill, 0, 324, 0.75f},
      {"the orb shot's cast with a bow", kCast, 1701, 648, 1.5f},
      {"the orb shot's cast bare-handed", kCast, 0, 648, 1.0f},
      {"the orb shot's cast bare-handed, quicker", kCast, 0, 216, 0.5f},
  };
  uint32_t id = 120050;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    client.ClientInfo().yellowAids = {static_cast<int>(++id)};
    Bytes bytes = Standing(id, 0, 4001, 1, 0, 0);
    for (int i = 0; i < 4; ++i) bytes[size_t(23 + i)] = uint8_t(uint32_t(c.weapon) >> (8 * i));
    bytes[58] = 1;  // a man
    Deliver(bytes);
    auto* pc = dynamic_cast<CPc*>(World().GetActor(id));
    ASSERT_NE(pc, nullptr);
    ASSERT_NE(pc->GetActRes(), nullptr);
    ASSERT_EQ(static_cast<int32_t>(pc->GetWeapon()), c.weapon);
    World().player->delayedActions.clear();
    switch (c.route) {
      case kAttack:
        Deliver(Packet(0x008A, 29).At(2, id, 4).At(6, kSelf, 4).At(14, c.motion, 4).At(22, 5, 2).At(24, 1, 2)
                    .bytes);
        break;
      case kSkill:
        Deliver(Packet(0x0114, 31).At(2, 5, 2).At(4, id, 4).At(8, kSelf, 4).At(16, c.motion, 4).At(24, 5, 2)
                    .At(26, 1, 2).At(28, 1, 2).At(30, 6, 1).bytes);
        break;
      case kCast:
        Deliver(Packet(0x0B1A, 29).At(2, id, 4).At(6, kSelf, 4).At(14, 5203, 2).At(20, 1000, 4).At(25, c.motion, 4)
                    .bytes);
        break;
    }
    EXPECT_FLOAT_EQ(pc->motionDelay, 4.0f * c.factor);
    EXPECT_FLOAT_EQ(pc->nextDelayFactor, 1.0f);
    EXPECT_FLOAT_EQ(pc->attackSpeedFactor, 1.0f);
    if (c.route == kAttack) {
      ASSERT_EQ(World().player->delayedActions.size(), 1u);
      EXPECT_EQ(World().player->delayedActions.front().dueTime - platform::GetTickMs(),
                static_cast<uint32_t>(2.0f * 4.0f * c.factor * 24.0f));
    }
  }
}

// An account of the client-info file's highlighted list wears the fixed
// body sprite; another account its own.
TEST_F(ClientWorldActorsTest, AHighlightedAccountWearsTheFixedSprites) {
  worldtest::WriteWalkerSprite(dir_, reinterpret_cast<const char*>(u8"인간족/몸통/남/운영자_남"), 90, 90, 200);
  client.ClientInfo().yellowAids = {120020};
  const struct {
    uint32_t id;
    bool fixed;
  } kAccounts[] = {{120020, true}, {120021, false}};
  for (const auto& a : kAccounts) {
    SCOPED_TRACE(a.id);
    Bytes bytes = Standing(a.id, 0, 4001, 1, 0, 0);
    bytes[58] = 1;  // a man
    Deliver(bytes);
    auto* pc = dynamic_cast<CPc*>(World().GetActor(a.id));
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->LayerActName(kLayerBody).find("운영자") != std::string::npos, a.fixed) << pc->LayerActName(kLayerBody);
  }
}

// A player character draws its weapon only when its job has a sprite for
// that weapon: the swordsman every view from 1 to 9, the acolyte 8, 10 and 23,
// a job of no group only view 1, the jobs 4050-4052 every view; the left
// hand's view in the high half counts too.
TEST_F(ClientWorldActorsTest, AWeaponIsDrawnOnlyWhenTheJobHasItsSprite) {
  const struct {
    int job;
    int32_t low, high;
    bool drawn;
  } kCases[] = {{1, 2, 0, true},  {4, 2, 0, false},     {4, 8, 0, true}, {4218, 1, 0, true},
                {4218, 2, 0, false}, {4050, 99, 0, true}, {1, 1, 1, false}};
  ASSERT_TRUE(client.Managers().CreateManager(Manager::UIResourceMgr));  // the sprite path builder
  uint32_t id = 120040;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.job << " " << c.low << " " << c.high);
    Deliver(Standing(++id, 0, c.job, 1, 0, 0));
    auto* pc = dynamic_cast<CPc*>(World().GetActor(id));
    ASSERT_NE(pc, nullptr);
    // The weapon's sprite is there whatever the job may draw.
    std::string path;
    State().GetWeaponResName(path, CUIResourceMgr::kAct, pc->GetDisplayJob(), pc->sex, c.low, -1);
    ASSERT_GT(path.size(), 4u);
    std::string name = path.substr(0, path.size() - 4);
    std::replace(name.begin(), name.end(), '\\', '/');
    worldtest::WriteWalkerSprite(dir_, platform::CodePageToUtf8(name, platform::kCodePageKorean), 200, 200, 200);
    pc->SetWeaponView(c.low, c.high);
    EXPECT_EQ(!pc->LayerActName(kLayerWeapon).empty(), c.drawn) << pc->LayerActName(kLayerWeapon);
    EXPECT_EQ(!pc->LayerSprName(kLayerWeapon).empty(), c.drawn);
  }
  client.Managers().DestroyManager(Manager::UIResourceMgr);
}

// A dropped item launches the drop effect the item-info table names for it
// and shows the label of message 183; an item the table does not name
// launches none.
TEST_F(ClientWorldActorsTest, ADroppedItemShowsItsOwnDropEffectAndItsLabel) {
  std::string table;
  for (int n = 0; n < 4099; ++n) table += (n == 183 ? "%s : %d ea" : "") + std::string("#\r\n");
  State().MsgStrings().LoadText(table);
  state::StateManagers& managers = State().Services().Managers();
  managers.Create(state::StateManager::ItemInfo);
  ASSERT_NE(managers.ItemInfo(), nullptr);
  managers.ItemInfo()->Entry(501).effectNumber = 991;
  const struct {
    uint32_t object;
    uint32_t item;
    bool effect;
  } kDrops[] = {{900001, 501, true}, {900002, 502, false}};
  for (const auto& d : kDrops) {
    SCOPED_TRACE(d.item);
    Packet drop(0x0ADD, 24);
    drop.At(2, d.object, 4).At(6, d.item, 4).At(12, 1, 1).At(13, 20, 2).At(15, 20, 2).At(17, 8, 1).At(18, 8, 1);
    drop.At(19, 3, 2).At(21, 1, 1);
    Deliver(drop.bytes);
    CItem* item = World().GetItem(d.object);
    ASSERT_NE(item, nullptr);
    CEffectMgr* effects = client.Effects().Manager();
    ASSERT_NE(effects, nullptr);
    const bool launched = effects->FindEffect(static_cast<int32_t>(d.object), 991) != nullptr || item->HasEffect(991);
    EXPECT_EQ(launched, d.effect);
    EXPECT_NE(item->label.find(" : 3"), std::string::npos) << item->label;
  }
}

// Items on the ground in the three layouts: lying (0x009D: the amount before
// the fine position), dropped (0x009E: after it) and dropped with a 16-bit
// value (0x084B); each label carries its amount, a dropped one falls in; the
// same object id again updates its item and adds none.
TEST_F(ClientWorldActorsTest, GroundItemsOfEachLayoutAreMadeOnceWithTheirFields) {
  std::string table;
  for (int n = 0; n < 4099; ++n) table += (n == 183 ? "%s : %d ea" : "") + std::string("#\r\n");
  State().MsgStrings().LoadText(table);
  struct Case {
    const char* what;
    Bytes packet;
    uint32_t object;
    const char* amount;
    int falling, subX, subY;
    uint16_t extra;
  };
  const Case cases[] = {
      {"lying", Packet(0x009D, 19).At(2, 910001, 4).At(6, 501, 4).At(10, 1, 1).At(11, 21, 2).At(13, 22, 2)
                    .At(15, 4, 2).At(17, 8, 1).At(18, 12, 1).bytes,
       910001, " : 4 ea", 0, 8, 12, 0},
      {"dropped", [] {
         Packet p(0x009E, 19);
         p.At(2, 910003, 4).At(6, 503, 4).At(10, 1, 1).At(11, 21, 2).At(13, 22, 2).At(15, 8, 1).At(16, 12, 1)
             .At(17, 5, 2);
         return p.bytes;
       }(),
       910003, " : 5 ea", 1, 8, 12, 0},
      {"dropped with its value", [] {
         Packet p(0x084B, 21);
         p.At(2, 910004, 4).At(6, 504, 4).At(10, 0x1234, 2).At(12, 1, 1).At(13, 21, 2).At(15, 22, 2).At(17, 8, 1)
             .At(18, 12, 1).At(19, 9, 2);
         return p.bytes;
       }(),
       910004, " : 9 ea", 1, 8, 12, 0x1234},
  };
  const C3dAttr* attr = World().attr;
  ASSERT_NE(attr, nullptr);
  const float cell = static_cast<float>(attr->CellSize());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = World().items.size();
    Deliver(c.packet);
    EXPECT_EQ(World().items.size(), before + 1);
    CItem* item = World().GetItem(c.object);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->label.find(c.amount), std::string::npos) << item->label;
    EXPECT_EQ(item->falling, c.falling);
    EXPECT_EQ(item->identified, 1);
    EXPECT_EQ(item->itemType, c.extra);
    EXPECT_FLOAT_EQ(item->pos.x, float(21 - attr->Width() / 2) * cell + float(c.subX) * cell / 16.0f);
    EXPECT_FLOAT_EQ(item->pos.z, float(22 - attr->Height() / 2) * cell + float(c.subY) * cell / 16.0f);
  }
  // The first item again, now of 3: the same object, nothing added.
  const size_t before = World().items.size();
  CItem* first = World().GetItem(910001);
  Deliver(Packet(0x009D, 19).At(2, 910001, 4).At(6, 501, 4).At(10, 1, 1).At(11, 21, 2).At(13, 22, 2)
              .At(15, 3, 2).bytes);
  EXPECT_EQ(World().items.size(), before);
  EXPECT_EQ(World().GetItem(910001), first);
  EXPECT_NE(first->label.find(" : 3 ea"), std::string::npos) << first->label;
}

// A state change of a player character clears the homunculus's pending event
// code (the fed homunculus's 29) before its AI reads it again; an NPC's state
// change is its own and leaves the code.
TEST_F(ClientWorldActorsTest, AStateChangeClearsTheHomunculusEventCode) {
  Deliver(Standing(120007, 0, 0, 1, 0, 0));
  Deliver(Standing(120005, 5, 1002, 0, 0, 0));
  const struct {
    uint32_t id;
    int state;
    bool cleared;
  } kChanges[] = {{120007, actor::kStand, true}, {120005, actor::kWalk, false}};
  for (const auto& c : kChanges) {
    SCOPED_TRACE(c.id);
    CGameActor* actor = World().GetActor(c.id);
    ASSERT_NE(actor, nullptr);
    State().Companions().homun.aiEvent = 29;
    actor->ChangeState(c.state, 0);
    EXPECT_EQ(State().Companions().homun.aiEvent, c.cleared ? 0 : 29);
  }
}

}  // namespace

// The removal of several objects by id: an actor goes, a ground item goes and
// is forgotten among the items whose pick-up was asked for (so a later item
// of that id can be picked up again), a ground unit goes, and an id that
// names nothing changes nothing. The single removal takes only actors.
TEST_F(ClientWorldActorsTest, RemovalsByIdTakeActorsItemsAndUnitsAway) {
  constexpr uint32_t kItem = 900011, kOther = 900012;
  for (uint32_t object : {kItem, kOther}) {
    Packet drop(0x0ADD, 24);
    drop.At(2, object, 4).At(6, 501, 4).At(12, 1, 1).At(13, 20, 2).At(15, 20, 2).At(19, 1, 2);
    Deliver(drop.bytes);
    ASSERT_NE(World().GetItem(object), nullptr);
    game_->AddPickupRequest(object);
  }
  Packet figure(0x0A89, 61);
  figure.At(2, 2000050, 4).At(6, 1, 4).At(10, 22, 2).At(12, 22, 2).Text(37, "Statue");
  Deliver(figure.bytes);
  ASSERT_NE(World().GetActor(2000050), nullptr);

  Deliver(Packet(0x0A8A, 6).At(2, kOther, 4).bytes);
  EXPECT_NE(World().GetItem(kOther), nullptr) << "the single removal takes actors only";

  Packet many(0x0B30, 16);
  many.At(2, 16, 2).At(4, 2000050, 4).At(8, kItem, 4).At(12, 777777, 4);
  Deliver(many.bytes);
  EXPECT_EQ(World().GetActor(2000050), nullptr);
  EXPECT_EQ(World().GetItem(kItem), nullptr);
  EXPECT_FALSE(game_->PickupRequested(kItem));
  EXPECT_NE(World().GetItem(kOther), nullptr);
  EXPECT_TRUE(game_->PickupRequested(kOther));
}

// A figure's name fills its whole 24 bytes when it has no NUL: the figure
// comes with it, in both forms of the packet.
TEST_F(ClientWorldActorsTest, AFigureWhoseNameFillsItsFieldComesWithTheWholeName) {
  const std::string name(24, 'N');
  for (const auto& [id, length] : {std::pair<uint16_t, size_t>{0x0A89, 61}, {0x0B05, 63}}) {
    SCOPED_TRACE(id);
    const uint32_t actor = 2000060 + id;
    Packet figure(id, length);
    figure.At(2, actor, 4).At(6, 1, 4).At(10, 22, 2).At(12, 22, 2).Text(37, name);
    Deliver(figure.bytes);
    EXPECT_NE(World().GetActor(actor), nullptr);
    ASSERT_NE(game_->nameCards.Find(actor), nullptr);
    EXPECT_EQ(game_->nameCards.Find(actor)->texts[0], name);
  }
}

// The coin, counted-shield and counter packets show nothing while the player
// turned effects off, and attach their effect to the actor while effects are
// on.
TEST_F(ClientWorldActorsTest, CountedEffectsFollowTheEffectSwitch) {
  struct Case {
    const char* what;
    Bytes packet;
    int effect;
  };
  const Case cases[] = {
      {"coins", Packet(0x01E1, 8).At(2, kSelf, 4).At(6, 3, 2).bytes, 228},
      {"counted shield", Packet(0x0440, 10).At(2, kSelf, 4).At(6, 5, 2).At(8, 0, 2).bytes, 228},
      {"counter", Packet(0x0B68, 12).At(2, kSelf, 4).At(10, 4, 2).bytes, 677},
  };
  for (const int effectOn : {0, 1}) {
    State().Options().game.isEffectOn = effectOn;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (effectOn ? ", effects on" : ", effects off"));
      game_->ResetWorldObjects();
      ASSERT_NE(World().player, nullptr);
      ASSERT_FALSE(World().player->HasEffect(c.effect));
      Deliver(c.packet);
      EXPECT_EQ(World().player->HasEffect(c.effect), effectOn == 1);
    }
  }
}

// The counter packet's value lives on the actor it names: a value above the
// one the actor keeps shows the counter's effect, an equal or smaller one is
// kept without it, and an actor made anew (back in sight) starts from 0.
TEST_F(ClientWorldActorsTest, TheCounterValueLivesOnItsActor) {
  constexpr uint32_t kOther = 130701, kSecond = 130702;
  State().Options().game.isEffectOn = 1;
  auto counter = [](uint32_t id, uint16_t value) { return Packet(0x0B68, 12).At(2, id, 4).At(10, value, 2).bytes; };
  struct Step {
    const char* what;
    uint32_t id;
    uint16_t value;
    bool effect;
    bool remake = false;  // the actor leaves and comes back first
  };
  const Step steps[] = {
      {"a first value above 0", kOther, 3, true},
      {"the same value", kOther, 3, false},
      {"a larger value", kOther, 4, true},
      {"a smaller value", kOther, 2, false},
      {"another actor keeps its own", kSecond, 1, true},
      {"above the smaller value kept", kOther, 3, true},
      {"back in sight with the same value", kOther, 3, true, true},
      {"a negative value", kSecond, 0xFFFF, false},
      {"the player's own", kSelf, 5, true},
      {"the player's own again", kSelf, 5, false},
  };
  Deliver(Standing(kOther, 5, 1002, 0, 0, 0));
  Deliver(Standing(kSecond, 5, 1002, 0, 0, 0));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.remake) {
      ASSERT_TRUE(World().RemoveActor(s.id));
      Deliver(Standing(s.id, 5, 1002, 0, 0, 0));
    }
    CGameActor* actor = s.id == kSelf ? World().player : World().GetActor(s.id);
    ASSERT_NE(actor, nullptr);
    actor->EndEffectCopies(677, nullptr);
    Deliver(counter(s.id, s.value));
    EXPECT_EQ(actor->HasEffect(677), s.effect);
    EXPECT_EQ(actor->counter, int16_t(s.value));
  }
}

// The effect-state packet on a monster in sight: its level is stored, a set
// bit attaches its effect once, a cleared bit removes it (the curse's removal
// launches its end effect), and the player is never looked up this way.
TEST_F(ClientWorldActorsTest, EffectStateBitsAttachAndRemoveTheMonstersEffects) {
  constexpr uint32_t kMonster = 130601;
  Deliver(Standing(kMonster, 5, 1002, 0, 0, 0));
  CNpc* monster = Npc(kMonster);
  ASSERT_NE(monster, nullptr);
  auto state = [](uint32_t id, uint32_t bits, int level) {
    return Packet(0x028A, 18).At(2, id, 4).At(10, level, 4).At(14, bits, 4).bytes;
  };
  struct Case {
    const char* what;
    uint32_t bits;
    bool curse, poisonMist;
  };
  const Case cases[] = {
      {"0x2 attaches 420", 0x2, true, false},
      {"again: still one", 0x2, true, false},
      {"0x2 cleared, 0x10000 set", 0x10000, false, true},
      {"both cleared", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(state(kMonster, c.bits, 33));
    EXPECT_EQ(monster->HasEffect(420), c.curse);
    EXPECT_EQ(monster->HasEffect(655), c.poisonMist);
  }
  EXPECT_EQ(monster->level, 33);
  Deliver(state(kSelf, 0x8, 12));
  EXPECT_FALSE(World().player->HasEffect(203)) << "the player is not found by the effect-state packet";
}

// The numbered effect notices: hit and spell points shown on the player
// raise its own values by the amount (the wide form's low half), another
// actor's leaves them, and the effect is put on the actor named.
TEST_F(ClientWorldActorsTest, EffectNoticesRaiseOnlyThePlayersOwnPoints) {
  constexpr uint32_t kOther = 130701;
  Deliver(Standing(kOther, 5, 1002, 0, 0, 0));
  ASSERT_NE(Npc(kOther), nullptr);
  State().Status().hp = 100, State().Status().sp = 50;
  struct Case {
    const char* what;
    Bytes packet;
    int hp, sp;
    uint32_t carrier;
    int effect;
  };
  const Case cases[] = {
      {"hit points on the player", Packet(0x0284, 14).At(2, kSelf, 4).At(6, 331, 4).At(10, 25, 4).bytes, 125, 50,
       kSelf, 331},
      {"spell points, wide form", Packet(0x0B69, 18).At(2, kSelf, 4).At(6, 332, 4).At(10, 5, 4).At(14, 1, 4).bytes,
       125, 55, kSelf, 332},
      {"hit points on another actor", Packet(0x0284, 14).At(2, kOther, 4).At(6, 331, 4).At(10, 40, 4).bytes, 125,
       55, kOther, 331},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    EXPECT_EQ(State().Status().hp, c.hp);
    EXPECT_EQ(State().Status().sp, c.sp);
    CEffectMgr* effects = client.Effects().Manager();
    ASSERT_NE(effects, nullptr);
    CGameActor* carrier = c.carrier == kSelf ? static_cast<CGameActor*>(World().player) : Npc(c.carrier);
    EXPECT_TRUE(effects->FindEffect(int32_t(c.carrier), c.effect) != nullptr || carrier->HasEffect(c.effect));
  }
}

// Small notices about one actor: 0x0977 and 0x0A36 show or take away a
// monster's gauge (-1 or a byte of 0xFF takes it away), 0x01E6 keeps the
// partner's name in the game mode, and 0x0B6C changes only the values of a
// unit 0x0B6B made known, by its kind.
TEST_F(ClientWorldActorsTest, ActorNoticesChangeTheGaugeThePartnerAndTheUnitValues) {
  constexpr uint32_t kMonster = 130801, kUnit = 130802;
  Deliver(Standing(kMonster, 5, 1002, 0, 0, 0));
  CNpc* monster = Npc(kMonster);
  ASSERT_NE(monster, nullptr);
  const struct {
    const char* what;
    Bytes packet;
    bool gauge;
  } gauges[] = {
      {"0x0977 shows the gauge", Packet(0x0977, 14).At(2, kMonster, 4).At(6, 40, 4).At(10, 100, 4).bytes, true},
      {"0x0A36 of 0xFF takes it away", Packet(0x0A36, 7).At(2, kMonster, 4).At(6, 0xFF, 1).bytes, false},
      {"0x0A36 of 10 shows it again", Packet(0x0A36, 7).At(2, kMonster, 4).At(6, 10, 1).bytes, true},
      {"0x0977 of -1 takes it away", Packet(0x0977, 14).At(2, kMonster, 4).At(6, uint32_t(-1), 4).At(10, 100, 4).bytes,
       false},
      {"another id changes nothing", Packet(0x0977, 14).At(2, kMonster + 9, 4).At(6, 40, 4).At(10, 100, 4).bytes,
       false},
  };
  for (const auto& c : gauges) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    EXPECT_EQ(monster->hpGauge != nullptr, c.gauge);
  }

  Deliver(Packet(0x01E6, 26).Text(2, "Mira").bytes);
  EXPECT_EQ(game_->partnerName, "Mira");

  auto& values = State().Companions().summonedUnitValues;
  auto value = [&](uint16_t kind, int32_t v) {
    Deliver(Packet(0x0B6C, 12).At(2, kUnit, 4).At(6, kind, 2).At(8, uint32_t(v), 4).bytes);
  };
  value(5, 77);
  EXPECT_EQ(values.count(int32_t(kUnit)), 0u) << "not made known";
  Deliver(Packet(0x0B6B, 14).At(2, kUnit, 4).At(6, 3, 4).At(10, 9, 4).bytes);
  const struct {
    uint16_t kind;
    int32_t value;
    std::pair<int32_t, int32_t> after;
  } kinds[] = {{5, 77, {77, 9}}, {6, -8, {77, -8}}, {7, 1, {77, -8}}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    value(k.kind, k.value);
    EXPECT_EQ(values[int32_t(kUnit)], k.after);
  }
}

// A summoned unit of the player's (object type 13 or 14) is one of the
// player's own units once 0x0B6B gives its values: it gets the companion
// gauge and keeps it against another actor's health bar (0x0A0E). A unit the
// server never gave values to is no one's: no gauge at all.
TEST_F(ClientWorldActorsTest, ASummonedUnitGivenValuesCountsAsThePlayersOwn) {
  const struct {
    const char* what;
    uint32_t id;
    int objectType;
    bool known;
  } cases[] = {
      {"a summoned unit of type 13 made known", 130901, 13, true},
      {"a summoned unit of type 14 made known", 130902, 14, true},
      {"a summoned unit never made known", 130903, 13, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(Standing(c.id, c.objectType, 2000, 0, 0, 0));
    CNpc* unit = Npc(c.id);
    ASSERT_NE(unit, nullptr);
    if (c.known) Deliver(Packet(0x0B6B, 14).At(2, c.id, 4).At(6, 30, 4).At(10, 90, 4).bytes);
    EXPECT_EQ(State().IsMyCompanionId(int32_t(c.id)), c.known);
    Deliver(Packet(0x0A0E, 14).At(2, c.id, 4).At(6, 10, 4).At(10, 100, 4).bytes);
    EXPECT_EQ(unit->companionGauge != nullptr, c.known);
    EXPECT_EQ(unit->npcHpGauge, nullptr) << "a summoned unit shows no foreign gauge";
  }
}

// A character's garment asks the running client's layer tables whether it
// goes on top: until the start-up's data list has loaded the newer tables
// ("_New_2DLayerDir_F"), the older table ("DrawOnTop") with the job the
// character has; after it, the newer one ("_New_DrawOnTop") with the job it
// is drawn as, the alternate body's own job for an alternate body. The
// head-gear query's own switch leaves the garment alone.
TEST_F(ClientWorldActorsTest, AGarmentAsksTheLayerTablesWithTheJobTheyKnow) {
  CClientState& state = State();
  auto write = [&](const std::string& name, const std::string& text) {
    dir_.WriteFile("data/LuaFiles514/Lua Files/SprEditInfo/" + name + ".lua", text);
  };
  write("2DLayerDir_F",
        "asked = -1\n"
        "function DrawOnTop(robe, sex, job, action, frame) asked = job return false end\n"
        "function Asked() return asked end\n");
  Deliver(Standing(120030, 0, 4001, 1, 0, 0));
  auto* pc = dynamic_cast<CPc*>(World().GetActor(120030));
  ASSERT_NE(pc, nullptr);
  pc->robe = 9;
  state.Character().useNewDrawOnTop = 1;
  const struct {
    bool newer;    // the newer tables are in the data
    bool form;     // drawn as the form job 22
    int alternate; // the alternate-body flag
    int32_t asked;
    bool onTop;
  } kTables[] = {
      {false, true, 0, 4001, false},
      {false, false, 1, 4001, false},
      {true, true, 0, 22, true},
      {true, false, 1, 4183, true},
      {true, false, 0, 4001, true},
  };
  for (const auto& t : kTables) {
    SCOPED_TRACE(::testing::Message() << t.newer << " " << t.form << " " << t.alternate);
    if (t.newer)
      write("_New_2DLayerDir_F",
            "function _New_DrawOnTop(robe, sex, job, action, frame) asked = job return true, 0 end\n");
    state.LoadLuaDataFiles();
    ASSERT_NE(state.m_luaBridge, nullptr);
    pc->option = t.form ? 1u << 12 : 0u;
    pc->alternateBody = t.alternate;
    ASSERT_EQ(pc->GetDisplayJob(), t.form ? 22 : 4001);
    EXPECT_EQ(pc->QueryRobeOnTop(), t.onTop);
    int32_t asked = 0;
    ASSERT_TRUE(state.m_luaBridge->Call("Asked", ">d", &asked));
    EXPECT_EQ(asked, t.asked);
  }
}

// The buying store's title balloon (0x0814) floats over its owner until its
// close (0x0816), and the guild emblem notice (0x01B4) gives an actor its
// guild; actors out of sight take nothing.
TEST_F(ClientWorldActorsTest, TheBuyingStoreTitleAndTheGuildNoticeReachTheirActor) {
  constexpr uint32_t kOwner = 120030, kAway = 120031;
  Deliver(Standing(kOwner, 0, 1, 2, 0, 0));
  CGameActor* owner = World().GetActor(kOwner);
  ASSERT_NE(owner, nullptr);
  const auto title = [](uint32_t id, const std::string& text) {
    return Packet(0x0814, 86).At(2, id, 4).Text(6, text).bytes;
  };
  Deliver(title(kOwner, "Buying jellopies"));
  EXPECT_NE(owner->marks.buyShopTitle, nullptr);
  Deliver(title(kAway, "Buying jellopies"));  // nobody in sight: nothing
  Deliver(Packet(0x0816, 6).At(2, kAway, 4).bytes);
  EXPECT_NE(owner->marks.buyShopTitle, nullptr);
  Deliver(Packet(0x0816, 6).At(2, kOwner, 4).bytes);
  EXPECT_EQ(owner->marks.buyShopTitle, nullptr);

  Deliver(Packet(0x01B4, 12).At(2, kOwner, 4).At(6, 77, 4).At(10, 3, 2).bytes);
  EXPECT_EQ(owner->GetGuildId(), 77);
  Deliver(Packet(0x01B4, 12).At(2, kAway, 4).At(6, 78, 4).At(10, 3, 2).bytes);
  EXPECT_EQ(owner->GetGuildId(), 77);
}

// The newest stand form gives a non-player the emblem version as its shield:
// a character the client holds gets that shield when the map server turns it
// into a non-player, and keeps its own as a player.
TEST_F(ClientWorldActorsTest, TheNewestStandFormDressesANonPlayerWithItsEmblemVersion) {
  struct Case {
    const char* what;
    int objectType;
    int32_t shield;
  };
  const Case cases[] = {{"a player character", 0, 0}, {"a non-player", 6, 9}};
  uint32_t id = 120060;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(Standing(++id, 0, 1, 2, 0, 0));
    auto* pc = dynamic_cast<CPc*>(World().GetActor(id));
    ASSERT_NE(pc, nullptr);
    Bytes again = Standing(id, c.objectType, 1, 2, 0, 0);
    again[49] = 9;  // the emblem version
    Deliver(again);
    ASSERT_EQ(World().GetActor(id), pc);
    EXPECT_EQ(pc->shield, c.shield);
  }
}

// The oldest stand and appear forms give an NPC-like actor the guild of its
// headgear fields: a new one whatever guild its record brought (the appear
// form from job 45 on), one already in sight only when it has none (from 46).
TEST_F(ClientWorldActorsTest, TheOldestFormsGiveAnNpcTheGuildOfItsHeadgears) {
  const auto oldest = [](uint16_t packet, uint32_t id, int job, uint32_t guildId) {
    const bool appear = packet == 0x0079;
    const size_t o = appear ? 0 : 1;  // the stand form carries the object type first
    Packet p(packet, appear ? 53 : 55);
    if (!appear) p.At(2, 6, 1);
    p.At(2 + o, id, 4).At(6 + o, 150, 2).At(14 + o, job, 2).At(24 + o, 1, 2).At(26 + o, 2, 2).At(34 + o, guildId, 4);
    p.At(46 + o, 20 >> 2, 1).At(47 + o, ((20 & 3) << 6) | (20 >> 4), 1).At(48 + o, (20 & 0xF) << 4, 1);
    return p.bytes;
  };
  struct Case {
    const char* what;
    uint16_t packet;
    int job;
    uint32_t guildId;  // the record's own
    bool again;        // sent a second time, to the actor now in sight
    int32_t guild;     // the actor's guild after it
  };
  const Case cases[] = {
      {"a new NPC that brings a guild of its own", 0x0078, 46, 77, false, 65538},
      {"a new NPC of job 45 appearing", 0x0079, 45, 0, false, 65538},
      {"a new NPC of job 45 standing", 0x0078, 45, 0, false, 0},
      {"an NPC of job 46 in sight without a guild", 0x0078, 46, 0, true, 65538},
  };
  uint32_t id = 120070;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    if (c.again) {
      Deliver(oldest(c.packet, id, c.job, 0));
      CGameActor* first = World().GetActor(id);
      ASSERT_NE(first, nullptr);
      first->SetGuildId(0);
    }
    Deliver(oldest(c.packet, id, c.job, c.guildId));
    CGameActor* npc = World().GetActor(id);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->GetGuildId(), c.guild);
  }
}

// The newer appear forms take the headgear guild for a new NPC-like actor
// differently: the typed form (0x0858) whatever guild its record brought,
// the late (0x090F) and shared (0x09FE) forms only when the record brought
// none.
TEST_F(ClientWorldActorsTest, TheNewerAppearFormsGiveTheHeadgearGuildByTheirRule) {
  struct Form {
    uint16_t packet;
    size_t fixed, shift;  // the fixed part and where its fields lie past the typed form's
  };
  const auto appear = [](const Form& f, uint32_t id, uint32_t guildId) {
    const size_t o = f.shift;
    Packet p(f.packet, f.fixed);
    p.At(4, 6, 1).At(5, id, 4).At(9 + o, 150, 2).At(19 + o, 100, 2).At(33 + o, 1, 2).At(35 + o, 2, 2);
    p.At(45 + o, guildId, 4);
    p.At(59 + o, 20 >> 2, 1).At(60 + o, ((20 & 3) << 6) | (20 >> 4), 1).At(61 + o, (20 & 0xF) << 4, 1);
    return p.Sized();
  };
  struct Case {
    const char* what;
    Form form;
    uint32_t guildId;  // the record's own
    int32_t guild;     // the new actor's guild after it
  };
  const Form typed{0x0858, 68, 0}, late{0x090F, 77, 0}, shared{0x09FE, 83, 4};
  const Case cases[] = {
      {"typed, a guild of its own", typed, 77, 65538},
      {"typed, no guild", typed, 0, 65538},
      {"late, a guild of its own", late, 77, 77},
      {"late, no guild", late, 0, 65538},
      {"shared, a guild of its own", shared, 77, 77},
      {"shared, no guild", shared, 0, 65538},
  };
  uint32_t id = 120090;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(appear(c.form, ++id, c.guildId));
    CGameActor* npc = World().GetActor(id);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->GetGuildId(), c.guild);
  }
}

// Another player's guild comes with its appear, stand and move records: the
// emblem version of the guild reaches the emblem cache (the name balloon's
// emblem is fetched and drawn by it), and a record without a guild keeps the
// guild known.
TEST_F(ClientWorldActorsTest, APlayersLookRecordsGiveTheEmblemCacheItsGuildsVersion) {
  constexpr uint32_t kOther = 120050;
  // The guild and version sit at 45 and 49 in the appear and stand forms, at
  // 49 and 53 in the move form.
  const auto appear = [](uint32_t guild, uint16_t version) {
    Packet p(0x0858, 68);
    p.At(5, kOther, 4).At(9, 150, 2).At(19, 4001, 2).At(21, 2, 2).At(45, guild, 4).At(49, version, 2);
    p.At(59, 20 >> 2, 1).At(60, ((20 & 3) << 6) | (20 >> 4), 1).At(61, (20 & 0xF) << 4, 1);
    return p.Sized();
  };
  const auto stand = [](uint32_t guild, uint16_t version) {
    Packet p(0x0857, 69);
    p.bytes = Standing(kOther, 0, 4001, 2, 0, 0);
    return p.At(45, guild, 4).At(49, version, 2).bytes;
  };
  const auto walk = [](uint32_t guild, uint16_t version) {
    Packet p(0x0856, 75);
    p.At(5, kOther, 4).At(9, 150, 2).At(19, 4001, 2).At(21, 2, 2).At(49, guild, 4).At(53, version, 2);
    // From (12, 20) to (30, 25).
    const uint8_t move[6] = {0x03, 0x01, 0x40, 0x78, 0x19, 0xBC};
    for (size_t i = 0; i < 6; ++i) p.At(63 + i, move[i], 1);
    return p.Sized();
  };
  struct Case {
    const char* what;
    std::function<Bytes(uint32_t, uint16_t)> form;
    uint32_t guild;
    uint16_t version;
    int32_t actorGuild;  // the player's guild after it
  };
  const Case cases[] = {
      {"appearing in a guild", appear, 5, 3, 5},
      {"standing without a guild", stand, 0, 0, 5},
      {"walking in another guild", walk, 7, 2, 7},
      {"walking without a guild", walk, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.form(c.guild, c.version));
    auto* pc = dynamic_cast<CPc*>(World().GetActor(kOther));
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->GetGuildId(), c.actorGuild);
    if (c.guild != 0) {
      EXPECT_EQ(State().Emblems().GetEmblemVersion(static_cast<int32_t>(c.guild)), c.version);
    }
  }
  EXPECT_EQ(State().Emblems().GetEmblemVersion(5), 3);
}

// The guild notice of an actor (0x0B47) gives the actor its guild id, 0 when
// it has left its guild, and keeps the emblem version of a guild; a notice
// about an actor out of sight still keeps the version.
TEST_F(ClientWorldActorsTest, AnActorsGuildNoticeSetsItsGuildAndTheEmblemVersion) {
  constexpr uint32_t kMember = 120040, kAway = 120041;
  Deliver(Standing(kMember, 0, 1, 2, 0, 0));
  CGameActor* member = World().GetActor(kMember);
  ASSERT_NE(member, nullptr);
  struct Case {
    const char* what;
    uint32_t actor;
    int32_t guild, version;
    int32_t memberGuild;  // the member's guild id after it
  };
  const Case cases[] = {
      {"a guild", kMember, 5, 3, 5},
      {"no guild any more", kMember, 0, 9, 0},
      {"an actor out of sight", kAway, 7, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(Packet(0x0B47, 14).At(2, uint32_t(c.guild), 4).At(6, uint32_t(c.version), 4).At(10, c.actor, 4).bytes);
    EXPECT_EQ(member->GetGuildId(), c.memberGuild);
    EXPECT_EQ(State().Emblems().GetEmblemVersion(c.guild), c.guild != 0 ? c.version : 0);
  }
}

// The look changes (0x00C3, one byte; 0x01D7, two 32-bit values) dress the
// actor they name; for the player they also go into the client state's copy
// of the look, where a chosen body palette (2 and above) outlives a job change
// and the first jobs 4001-4007 take palette 1. The weapon's second value
// reaches only a job with a weapon in each hand.
TEST_F(ClientWorldActorsTest, LookChangesDressTheActorAndThePlayersOwnCopy) {
  constexpr uint32_t kTwoHands = 110401, kOneHand = 110402;
  Deliver(Standing(kTwoHands, 0, 4013, 1, 0, 0));
  Deliver(Standing(kOneHand, 0, 7, 1, 0, 0));
  auto pc = [&](uint32_t id) { return dynamic_cast<CPc*>(id == kSelf ? World().player : World().GetActor(id)); };
  ASSERT_NE(pc(kTwoHands), nullptr);
  ASSERT_NE(pc(kOneHand), nullptr);
  ASSERT_NE(pc(kSelf), nullptr);
  state::CharacterRecord& own = State().Character();
  auto narrow = [](uint32_t id, int type, int value) {
    return Packet(0x00C3, 8).At(2, id, 4).At(6, type, 1).At(7, value, 1).bytes;
  };
  auto wide = [](uint32_t id, int type, uint32_t value, uint32_t second) {
    return Packet(0x01D7, 15).At(2, id, 4).At(6, type, 1).At(7, value, 4).At(11, second, 4).bytes;
  };
  struct Case {
    const char* what;
    int32_t palette;  // the own body palette before the packet (-1: as it is)
    Bytes packet;
    std::function<void(ClientWorldActorsTest&)> check;
  };
  const std::vector<Case> cases = {
      {"a chosen palette outlives a job change", 3, narrow(kSelf, 0, 12),
       [&](ClientWorldActorsTest&) {
         EXPECT_EQ(own.job, 12);
         EXPECT_EQ(own.bodyPalette, 3);
       }},
      {"the job's own palette becomes 0", 1, narrow(kSelf, 0, 7),
       [&](ClientWorldActorsTest&) {
         EXPECT_EQ(own.job, 7);
         EXPECT_EQ(own.bodyPalette, 0);
       }},
      {"a first job takes palette 1, on the actor too", 0, wide(kSelf, 0, 4003, 0),
       [&](ClientWorldActorsTest&) {
         EXPECT_EQ(own.job, 4003);
         EXPECT_EQ(own.bodyPalette, 1);
         EXPECT_EQ(pc(kSelf)->GetBodyPalette(), 1);
       }},
      {"both weapons for two hands", -1, wide(kTwoHands, 2, 1201, 1202),
       [&](ClientWorldActorsTest&) { EXPECT_EQ(pc(kTwoHands)->weapon, (int64_t{1202} << 32) | 1201); }},
      {"a shield", -1, narrow(kOneHand, 8, 5), [&](ClientWorldActorsTest&) { EXPECT_EQ(pc(kOneHand)->shield, 5); }},
      {"only the first weapon for one hand; a second value of 0 takes the shield", -1, wide(kOneHand, 2, 1201, 0),
       [&](ClientWorldActorsTest&) {
         EXPECT_EQ(pc(kOneHand)->weapon, 1201);
         EXPECT_EQ(pc(kOneHand)->shield, 0);
       }},
      {"a headgear of another actor leaves the own copy", -1, narrow(kOneHand, 3, 45),
       [&](ClientWorldActorsTest&) {
         EXPECT_EQ(pc(kOneHand)->accessory1, 45);
         EXPECT_EQ(own.headgearViews[0], 0);
       }},
      {"an own headgear", -1, wide(kSelf, 4, 46, 0),
       [&](ClientWorldActorsTest&) {
         EXPECT_EQ(own.headgearViews[1], 46);
         EXPECT_EQ(pc(kSelf)->accessory2, 46);
       }},
      {"an own garment", -1, wide(kSelf, 12, 3, 0),
       [&](ClientWorldActorsTest&) {
         EXPECT_EQ(own.garment, 3);
         EXPECT_EQ(pc(kSelf)->robe, 3);
       }},
      {"type 11 takes the headgears and the garment off", -1, wide(kSelf, 11, 0, 0),
       [&](ClientWorldActorsTest&) {
         EXPECT_EQ(own.headgearViews[1], 0);
         EXPECT_EQ(own.garment, 0);
         EXPECT_EQ(pc(kSelf)->accessory2, 0);
         EXPECT_EQ(pc(kSelf)->robe, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.palette >= 0) own.bodyPalette = c.palette;
    Deliver(c.packet);
    c.check(*this);
  }
}

// A wide weapon change (0x01D7 type 2) names the weapons by their items, and
// the actor in sight draws them: a job with one weapon the view of the first
// item with its light, a job with a weapon in each hand the view of the pair
// (two daggers: 26) with its light; a riding job keeps its mount.
TEST_F(ClientWorldActorsTest, AWideWeaponChangeDrawsTheWeaponsOfItsItems) {
  ASSERT_TRUE(client.Managers().CreateManager(Manager::UIResourceMgr));  // the sprite path builder
  ItemTables& tables = State().m_itemTables;
  tables.Items()[1101].viewId = 2;
  tables.Items()[1102].viewId = 1;
  auto provide = [&](const std::string& path) {
    ASSERT_GT(path.size(), 4u);
    std::string name = path.substr(0, path.size() - 4);
    std::replace(name.begin(), name.end(), '\\', '/');
    worldtest::WriteWalkerSprite(dir_, platform::CodePageToUtf8(name, platform::kCodePageKorean), 200, 200, 200);
  };
  const struct {
    const char* what;
    uint32_t id;
    int job;
    uint32_t option, right, left;
    int displayJob, pathJob;  // the paths take the job less 3950 above 3950
    int32_t view;             // 0: no weapon, the mount on the light layer
  } kCases[] = {
      {"one weapon", 110411, 7, 0, 1101, 0, 7, 7, 2},
      {"a dagger in each hand", 110412, 4013, 0, 1101, 1102, 4013, 63, 26},
      {"a riding job keeps its mount", 110413, 4056, 1u << 21, 1101, 0, 4084, 134, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Bytes standing = Standing(c.id, 0, c.job, 1, 0, 0);
    for (int i = 0; i < 4; ++i) standing[size_t(15 + i)] = uint8_t(c.option >> (8 * i));
    Deliver(standing);
    auto* pc = dynamic_cast<CPc*>(World().GetActor(c.id));
    ASSERT_NE(pc, nullptr);
    ASSERT_EQ(pc->GetDisplayJob(), c.displayJob);
    std::string weapon, light;
    if (c.view != 0) {
      State().GetWeaponResName(weapon, CUIResourceMgr::kAct, c.pathJob, pc->sex, c.view, -1);
      provide(weapon);
    }
    State().GetWeaponLayerResName(light, CUIResourceMgr::kAct, c.pathJob, pc->sex, c.view, -1, 0);
    provide(light);
    Deliver(Packet(0x01D7, 15).At(2, c.id, 4).At(6, 2, 1).At(7, c.right, 4).At(11, c.left, 4).bytes);
    EXPECT_EQ(pc->weapon, static_cast<int64_t>((uint64_t{c.left} << 32) | c.right));
    if (c.view != 0) {
      EXPECT_NE(pc->LayerActName(kLayerWeapon), "");
      EXPECT_NE(pc->LayerActName(kLayerWeapon).find(weapon.substr(0, weapon.size() - 4)), std::string::npos)
          << pc->LayerActName(kLayerWeapon) << " / " << weapon;
      EXPECT_NE(pc->LayerSprName(kLayerWeapon), "");
    } else {
      EXPECT_EQ(pc->LayerActName(kLayerWeapon), "");
    }
    EXPECT_NE(pc->LayerActName(kLayerLight), "");
    EXPECT_NE(pc->LayerActName(kLayerLight).find(light.substr(0, light.size() - 4)), std::string::npos)
        << pc->LayerActName(kLayerLight) << " / " << light;
  }
  client.Managers().DestroyManager(Manager::UIResourceMgr);
}

// The player's own job from a look change is a job change of the player:
// the windows that show the job (the basic information) follow it; the wide
// look change that repeats the job changes nothing there, the one-byte one
// refreshes them all the same.
TEST_F(ClientWorldActorsTest, AnOwnJobChangeReachesTheJobsWindows) {
  auto* basic = dynamic_cast<UIBasicInfoWnd*>(client.WindowManager().MakeWindow(WindowId::BasicInfo));
  ASSERT_NE(basic, nullptr);
  state::CharacterRecord& own = State().Character();
  struct Case {
    const char* what;
    int32_t before;
    Bytes packet;
    int32_t after;
    bool shown;  // the basic information shows the new job
  };
  const Case cases[] = {
      {"a one-byte job change", 7, Packet(0x00C3, 8).At(2, kSelf, 4).At(6, 0, 1).At(7, 8, 1).bytes, 8, true},
      {"the same job again, one byte", 8, Packet(0x00C3, 8).At(2, kSelf, 4).At(6, 0, 1).At(7, 8, 1).bytes, 8, true},
      {"into a fourth job", 4054,
       Packet(0x01D7, 15).At(2, kSelf, 4).At(6, 0, 1).At(7, 4252, 4).At(11, 0, 4).bytes, 4252, true},
      {"the same fourth job again", 4252,
       Packet(0x01D7, 15).At(2, kSelf, 4).At(6, 0, 1).At(7, 4252, 4).At(11, 0, 4).bytes, 4252, false},
      {"another actor's job", 4252,
       Packet(0x01D7, 15).At(2, 110999, 4).At(6, 0, 1).At(7, 4001, 4).At(11, 0, 4).bytes, 4252, false},
  };
  int level = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    own.job = c.before;
    basic->SendMsg(nullptr, WindowMsg::Refresh);
    State().Status().baseLevel = ++level;  // shown again only by a refresh
    Deliver(c.packet);
    EXPECT_EQ(own.job, c.after);
    EXPECT_EQ(basic->Shown().baseLevel, std::to_string(c.shown ? level : level - 1));
  }
}

// A ground unit of kind 294 the player made is a copy of the player's
// character on its cell, dressed as the player is: both weapons, the body
// style and the headgears come from the client state's look.
TEST_F(ClientWorldActorsTest, ThePlayersCloneWearsThePlayersWeaponsAndBodyStyle) {
  struct Case {
    const char* what;
    int64_t weapon;
    int32_t bodyStyle, headgear;
  };
  const Case cases[] = {
      {"bare-handed", 0, 0, 0},
      {"a weapon in each hand and a second body style", 1101 | (int64_t{1102} << 32), 1, 45},
      {"one weapon", 1201, 0, 0},
  };
  uint32_t unit = 140800;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++unit;
    state::CharacterRecord& own = State().Character();
    own.job = 4013;
    own.weapon = c.weapon;
    own.bodyStyle = c.bodyStyle;
    own.headgearViews[0] = c.headgear;
    Deliver(Packet(0x09CA, 23).At(2, 23, 2).At(4, unit, 4).At(8, kSelf, 4).At(12, 20, 2).At(14, 26, 2)
                .At(16, 294, 4).At(21, 1, 1).At(22, 1, 1).bytes);
    auto* clone = dynamic_cast<CPc*>(World().GetActor(unit));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->weapon, c.weapon);
    EXPECT_EQ(clone->bodyStyle, c.bodyStyle);
    EXPECT_EQ(clone->accessory1, c.headgear);
    EXPECT_EQ(clone->objectType, 7);
  }
}

// A ground unit leaving (0x0120) takes a copy of the player away only when its
// id is one of the player's copies, and the id then no longer follows the
// player's look: a monster that later comes with the id keeps its own. Any
// other id names a ground unit, so an actor that shares it stays. A copy whose
// actor had already gone leaves its id with the copies.
TEST_F(ClientWorldActorsTest, AGroundUnitLeavingTakesOnlyThePlayersCopyAway) {
  constexpr int32_t kMonsterJob = 1002;
  auto copy = [](uint32_t unit) {
    return Packet(0x09CA, 23).At(2, 23, 2).At(4, unit, 4).At(8, kSelf, 4).At(12, 20, 2).At(14, 26, 2)
        .At(16, 294, 4).At(21, 1, 1).At(22, 1, 1).bytes;
  };
  auto leaves = [](uint32_t unit) { return Packet(0x0120, 6).At(2, unit, 4).bytes; };
  struct Case {
    const char* what;
    std::vector<Bytes> before;  // what stands on the id when it leaves
    bool actorStays;            // an actor of the id is still there after 0x0120
    bool followsPlayer;         // a monster of the id then takes the player's job
  };
  uint32_t unit = 140900;
  const Case cases[] = {
      {"a copy of the player", {copy(unit + 1)}, false, false},
      {"a monster with the id of no copy", {Standing(unit + 2, 5, kMonsterJob, 0, 0, 0)}, true, false},
      {"a copy already out of sight", {copy(unit + 3), Packet(0x0080, 7).At(2, unit + 3, 4).bytes}, false, true},
  };
  int32_t job = 4001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++unit;
    for (const Bytes& packet : c.before) Deliver(packet);
    Deliver(leaves(unit));
    EXPECT_EQ(World().GetActor(unit) != nullptr, c.actorStays);
    if (!c.actorStays) Deliver(Standing(unit, 5, kMonsterJob, 0, 0, 0));
    CGameActor* monster = World().GetActor(unit);
    ASSERT_NE(monster, nullptr);
    ASSERT_EQ(monster->job, kMonsterJob);
    ++job;
    Deliver(Packet(0x01D7, 15).At(2, kSelf, 4).At(6, 0, 1).At(7, uint32_t(job), 4).At(11, 0, 4).bytes);
    monster = World().GetActor(unit);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->job, c.followsPlayer ? job : kMonsterJob);
  }
}

// The short action form (0x008B) acts for an actor only; a ground unit of the
// source id gets nothing from it, though the long form (0x008A) reaches it.
TEST_F(ClientWorldActorsTest, TheShortActionFormReachesActorsButNoGroundUnit) {
  constexpr uint32_t kMonster = 140951, kUnit = 140952;
  Deliver(Standing(kMonster, 5, 1002, 0, 0, 0));
  Deliver(Packet(0x011F, 16).At(2, kUnit, 4).At(6, kSelf, 4).At(10, 20, 2).At(12, 26, 2).At(14, 131, 1)
              .At(15, 1, 1).bytes);
  struct Case {
    const char* what;
    uint32_t source;
    bool shortForm;
    bool acts;  // the source takes the player as its target
  };
  const Case cases[] = {
      {"the short form from a monster", kMonster, true, true},
      {"the short form from a ground unit", kUnit, true, false},
      {"the long form from a ground unit", kUnit, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGameActor* source = World().GetActor(c.source);
    if (!source) source = World().GetSkill(c.source);
    ASSERT_NE(source, nullptr);
    source->targetGid = 0;
    if (c.shortForm) {
      Deliver(Packet(0x008B, 23).At(2, c.source, 4).At(6, kSelf, 4).At(18, 5, 2).At(20, 1, 2).bytes);
    } else {
      Deliver(Packet(0x008A, 29).At(2, c.source, 4).At(6, kSelf, 4).At(22, 5, 2).At(24, 1, 2).bytes);
    }
    EXPECT_EQ(source->targetGid, c.acts ? static_cast<int32_t>(kSelf) : 0);
  }
}

// What an NPC says (0x02C1) is a chat line in the packet's colour and, when
// the NPC is in sight, its balloon in that colour too; the player's own id
// names no NPC, so the player says nothing over its head.
TEST_F(ClientWorldActorsTest, AnNpcsWordsTakeThePacketsColourInTheChatAndTheBalloon) {
  Deliver(Standing(110501, 6, 86, 0, 0, 0));
  ASSERT_NE(World().GetActor(110501), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto balloonColour = [&](const std::string& text) -> int64_t {
    for (UIWindow* w : windows.Windows())
      if (auto* b = dynamic_cast<UITransBalloonText*>(w); b && !b->Lines().empty() && b->Lines()[0] == text)
        return b->textColour;
    return -1;  // no balloon shows the text
  };
  struct Case {
    const char* what;
    uint32_t speaker;
    std::string text;
    uint32_t colour;
    int64_t balloon;
  } const cases[] = {
      {"an NPC in sight", 110501, "Fresh bread!", 0x00FF80, 0x00FF80},
      {"an NPC out of sight", 110599, "Far away", 0x0080FF, -1},
      {"the player's own id", kSelf, "Not my words", 0x80FF00, -1},
  };
  ASSERT_NE(World().player, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(Packet(0x02C1, 12).At(4, c.speaker, 4).At(8, c.colour, 4).Text(12, c.text + '\0').Sized());
    ASSERT_FALSE(windows.RecentChatLines().empty());
    EXPECT_EQ(windows.RecentChatLines().back().text, c.text);
    EXPECT_EQ(windows.RecentChatLines().back().colour, c.colour);
    EXPECT_EQ(balloonColour(c.text), c.balloon);
  }
}
