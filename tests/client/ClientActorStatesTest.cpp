// The map server's actor, effect and status packets played through the
// composed client on the field map: the player's own states, actors coming
// into sight (tracked members, pets, companions), motion delays, cancelled
// casts, recovered points, the target mode, the shortcut bar page and the
// status changes that keep values of their own. The version forms of one
// packet leave the same state.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "ResTestSupport.h"
#include "client/Client.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/GameMode.h"
#include "replay/ReplayMgr.h"
#include "state/ClientState.h"
#include "state/skills/SkillsRecord.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/skills/UIListPickWnds.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kSelf = 2000001;

// A packet of a length with fields written at their offsets (little-endian);
// a variable packet gets its length word with Sized.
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
  // The packed walk from (12, 20) to (30, 25): six bytes at the offset.
  Packet& WalkAt(size_t offset) {
    const uint8_t move[6] = {0x03, 0x01, 0x40, 0x78, 0x19, 0xBC};
    for (size_t i = 0; i < 6; ++i) At(offset + i, move[i], 1);
    return *this;
  }
  Bytes Sized() {
    At(2, bytes.size(), 2);
    return bytes;
  }
};

bool HasIcon(const StatusIconList& icons, int32_t status) {
  for (const StatusIcon& icon : icons.Icons())
    if (icon.status == status) return true;
  return false;
}

class ClientActorStatesTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    client.State().Character().accountId = kSelf;
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
  }
  void TearDown() override {
    if (!game_) return;
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    game_->OnExit();
  }

 public:
  // Public for the tables' value readers.
  CWorld& World() { return *game_->World(); }
  CPlayer& Player() { return *dynamic_cast<CPlayer*>(World().player); }
  CClientState& State() { return client.State(); }

  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
};

// The actor-coming-into-sight forms of one family member, with what a test
// sets: the object type (when the form has one), the job, the head and the
// first headgear. The standing forms stand on cell (18, 20) of the field map.
struct Sighting {
  uint16_t id;
  uint32_t actor;
  int objectType;
  int job;
  int head = 0;
  int headgear1 = 0;
};

Bytes SightingPacket(const Sighting& s) {
  switch (s.id) {
    case 0x0857: {  // stand, newest direct form
      Packet p(0x0857, 69);
      p.At(4, s.objectType, 1).At(5, s.actor, 4).At(9, 150, 2).At(19, s.job, 2).At(21, s.head, 2);
      p.At(31, s.headgear1, 2).At(59, 0x04, 1).At(60, 0x81, 1).At(61, 0x40, 1).At(65, 10, 2);
      return p.Sized();
    }
    case 0x0915: {  // stand with the gauge
      Packet p(0x0915, 78);
      p.At(4, s.objectType, 1).At(5, s.actor, 4).At(9, 150, 2).At(19, s.job, 2).At(21, s.head, 2);
      p.At(31, s.headgear1, 2).At(59, 0x04, 1).At(60, 0x81, 1).At(61, 0x40, 1).At(65, 10, 2);
      return p.Sized();
    }
    case 0x09FF: {  // stand with the character id
      Packet p(0x09FF, 84);
      p.At(4, s.objectType, 1).At(5, s.actor, 4).At(9, s.actor + 1, 4).At(13, 150, 2).At(23, s.job, 2);
      p.At(25, s.head, 2).At(35, s.headgear1, 2).At(63, 0x04, 1).At(64, 0x81, 1).At(65, 0x40, 1).At(69, 10, 2);
      return p.Sized();
    }
    case 0x022A: {  // stand, middle form: no object type
      Packet p(0x022A, 62);
      p.At(2, s.actor, 4).At(6, 150, 2).At(16, s.job, 2).At(18, s.head, 2).At(28, s.headgear1, 2);
      p.At(54, 0x04, 1).At(55, 0x81, 1).At(56, 0x40, 1).At(60, 10, 2);
      return p.bytes;
    }
    case 0x022C: {  // walking into sight, the typed form before the newest
      Packet p(0x022C, 69);
      p.At(2, s.objectType, 1).At(3, s.actor, 4).At(7, 150, 2).At(17, s.job, 2).At(19, s.head, 2);
      p.At(29, s.headgear1, 2);
      p.WalkAt(59);  // from (12, 20) to (30, 25)
      p.At(67, 10, 2);
      return p.bytes;
    }
    default: {  // 0x0856: walking into sight, newest direct form
      Packet p(0x0856, 75);
      p.At(4, s.objectType, 1).At(5, s.actor, 4).At(9, 150, 2).At(19, s.job, 2).At(21, s.head, 2);
      p.At(31, s.headgear1, 2);
      p.WalkAt(63);  // from (12, 20) to (30, 25)
      p.At(71, 10, 2);
      return p.Sized();
    }
  }
}

}  // namespace

// The player's own body, health and effect states are the client state's;
// the cart empties (and its window closes) while the equipment-window value
// is 0, and stays otherwise. Both forms leave the same state.
TEST_F(ClientActorStatesTest, OwnBodyStatesAreKeptAndTheCartFollowsTheEquipmentValue) {
  for (const uint16_t id : {0x0119, 0x0229}) {
    for (const int32_t equipValue : {0, 1}) {
      SCOPED_TRACE(testing::Message() << std::hex << id << " equipment value " << equipValue);
      State().Items().equipWndValue = equipValue;
      ITEM_INSTANCE item;
      item.SetItemId(501);
      item.index = 3;
      item.count = 2;
      State().Items().cart.Clear();
      State().Items().cart.Add(item);
      Packet p(id, id == 0x0119 ? 13 : 15);
      p.At(2, kSelf, 4).At(6, 2, 2).At(8, 0x0004, 2).At(10, 0x0008, id == 0x0119 ? 2 : 4);
      Deliver(p.bytes);
      EXPECT_EQ(State().Actors().lastBodyState, 2);
      EXPECT_EQ(State().Actors().healthState, 4);
      EXPECT_EQ(State().Character().effectState, 8u);
      EXPECT_EQ(State().Items().cart.Count(), equipValue <= 0 ? 0 : 1);
      EXPECT_EQ(client.WindowManager().GetWindow(WindowId::MerchantItem), nullptr);
    }
  }
  // The newer form turns the states into status changes against the stored
  // ones: body state 2 was stored, now 3 (876 off, 877 on).
  Packet p(0x0229, 15);
  p.At(2, kSelf, 4).At(6, 3, 2);
  Deliver(p.bytes);
  EXPECT_FALSE(HasIcon(State().StatusIcons(), 876));
  EXPECT_TRUE(HasIcon(State().StatusIcons(), 877));
}

// A player coming into sight whose id the party's or the guild's minimap
// marks hold is flagged as a group member, in every form that tracks them;
// a tracked member walking on moves its marks to where it walks.
TEST_F(ClientActorStatesTest, TrackedMembersComingIntoSightAreFlagged) {
  uint32_t next = 150100;
  for (const uint16_t form : {0x0857, 0x0915, 0x09FF, 0x022A, 0x0856}) {
    for (const bool guild : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::hex << form << (guild ? " guild" : " party"));
      const uint32_t id = next++;
      auto& marks = guild ? game_->ops.guildMarks : game_->ops.partyMarks;
      marks[id] = {5, 6, 0xFF00FF00};
      Deliver(SightingPacket({form, id, 0, 4001}));
      const CGameActor* actor = World().GetActor(id);
      ASSERT_NE(actor, nullptr);
      EXPECT_EQ(actor->groupFlag, 1);
      // An untracked one is not.
      const uint32_t other = next++;
      Deliver(SightingPacket({form, other, 0, 4001}));
      ASSERT_NE(World().GetActor(other), nullptr);
      EXPECT_EQ(World().GetActor(other)->groupFlag, 0);
    }
  }
  // The flagged actor walks: its marks follow to the destination cell.
  const uint32_t walker = 150100;
  game_->ops.partyMarks[walker] = {5, 6, 0xFF00FF00};
  Deliver(SightingPacket({0x0856, walker, 0, 4001}));
  EXPECT_EQ(game_->ops.partyMarks[walker].x, 30);
  EXPECT_EQ(game_->ops.partyMarks[walker].y, 25);
}

// The player's pet keeps its accessory; the player's homunculus and
// mercenary count as in sight, by the object type where the form gives one
// and by the job where it does not.
TEST_F(ClientActorStatesTest, OwnCompanionsComingIntoSightAreKept) {
  auto& companions = State().Companions();
  companions.petId = 150201;
  Deliver(SightingPacket({0x0857, 150201, 7, 1002, 0, 10013}));
  EXPECT_EQ(companions.pet.accessory, 10013);
  Deliver(SightingPacket({0x022A, 150201, -1, 1002, 43, 10014}));  // a pet by its head
  EXPECT_EQ(companions.pet.accessory, 10014);

  const struct {
    Sighting sighting;
    bool homunculus;
  } kCompanions[] = {
      {{0x0857, 150202, 8, 6001}, true},   {{0x09FF, 150203, 8, 6001}, true},
      {{0x022A, 150204, -1, 6001}, true},  {{0x0856, 150205, 8, 6001}, true},
      {{0x0857, 150206, 9, 6017}, false},  {{0x0915, 150207, 9, 6017}, false},
  };
  for (const auto& row : kCompanions) {
    SCOPED_TRACE(testing::Message() << std::hex << row.sighting.id);
    companions.homun.present = false;
    companions.merc.inSight = false;
    companions.homunId = row.homunculus ? int32_t(row.sighting.actor) : 0;
    companions.mercId = row.homunculus ? 0 : int32_t(row.sighting.actor);
    Deliver(SightingPacket(row.sighting));
    EXPECT_EQ(companions.homun.present, row.homunculus);
    EXPECT_EQ(companions.merc.inSight, !row.homunculus);
  }
}

// A new actor walking in by the newest form wears its accessory's action file
// (here the stand-in file for an accessory no script names) whatever its
// object type; by 0x022C only a pet does.
TEST_F(ClientActorStatesTest, WalkingNewcomersWearTheirAccessory) {
  restest::ActSpec act;
  act.actions = {{restest::ActMotionSpec{}}};
  act.delays = {1.0f};
  const std::vector<uint8_t> bytes = restest::MakeAct(act);
  dir_.WriteFile("data/sprite/몬스터/chocho_방독면.act", std::string(bytes.begin(), bytes.end()));
  const struct {
    uint16_t form;
    int objectType;
    bool dressed;
  } rows[] = {{0x0856, 5, true}, {0x0856, 7, true}, {0x0856, 6, true}, {0x022C, 5, false}, {0x022C, 7, true}};
  uint32_t id = 150500;
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.form << std::dec << " type " << row.objectType);
    Deliver(SightingPacket({row.form, ++id, row.objectType, 1002, 0, 10}));
    const CGameActor* actor = World().GetActor(id);
    ASSERT_NE(actor, nullptr);
    const char* name = actor->GetActName();
    EXPECT_EQ(name && std::string(name).find("chocho_방독면.act") != std::string::npos, row.dressed);
  }
}

// The oldest walking form (0x007B) gives an NPC-like actor already in sight
// the guild its headgears carry every time; a new one keeps the guild its
// record brought.
TEST_F(ClientActorStatesTest, TheOldestWalkRenewsAnNpcsHeadgearGuild) {
  const auto walk = [](uint32_t actor, int32_t headgear3, uint32_t guild) {
    Packet p(0x007B, 60);
    p.At(2, actor, 4).At(6, 150, 2).At(14, 1002, 2).At(28, 1, 2).At(30, headgear3, 2).At(38, guild, 4);
    p.WalkAt(50);  // from (12, 20) to (30, 25)
    return p.bytes;
  };
  Deliver(walk(150600, 2, 0));
  ASSERT_NE(World().GetActor(150600), nullptr);
  EXPECT_EQ(World().GetActor(150600)->GetGuildId(), 65538);
  Deliver(walk(150600, 3, 0));
  EXPECT_EQ(World().GetActor(150600)->GetGuildId(), 65539);
  Deliver(walk(150601, 2, 4444));
  ASSERT_NE(World().GetActor(150601), nullptr);
  EXPECT_EQ(World().GetActor(150601)->GetGuildId(), 4444);
}

// The player's homunculus or mercenary leaving view (0x0080 kind 1) is out of
// sight: its window values are cleared, and a mercenary value notice that
// follows (0x02A2) leaves the mercenary's record alone.
TEST_F(ClientActorStatesTest, OwnCompanionsLeavingViewAreOutOfSight) {
  auto& companions = State().Companions();
  const struct {
    Sighting sighting;
    bool homunculus;
  } kCompanions[] = {{{0x0857, 150211, 8, 6001}, true}, {{0x0857, 150212, 9, 6017}, false}};
  for (const auto& row : kCompanions) {
    SCOPED_TRACE(row.homunculus ? "homunculus" : "mercenary");
    companions.homunId = row.homunculus ? int32_t(row.sighting.actor) : 0;
    companions.mercId = row.homunculus ? 0 : int32_t(row.sighting.actor);
    Deliver(SightingPacket(row.sighting));
    ASSERT_TRUE(row.homunculus ? companions.homun.present : companions.merc.inSight);
    for (int32_t& value : companions.homun.windowValues) value = 7;
    for (int32_t& value : companions.merc.windowValues) value = 7;
    Deliver(Packet(0x0080, 7).At(2, row.sighting.actor, 4).At(6, 1, 1).bytes);
    EXPECT_FALSE(row.homunculus ? companions.homun.present : companions.merc.inSight);
    EXPECT_EQ(row.homunculus ? companions.homun.windowValues[0] : companions.merc.windowValues[0], 0);
  }
  companions.merc.counters[0] = 40;
  Deliver(Packet(0x02A2, 8).At(2, 5, 2).At(4, 9, 4).bytes);
  EXPECT_EQ(companions.merc.counters[0], 40u) << "a value of the mercenary that left";
}

// A motion delay is kept as the actor's hold time and sets its delay end; a
// cancelled cast takes the caster out of its casting state; recovered hit and
// spell points are added to the client state in both forms.
TEST_F(ClientActorStatesTest, DelaysCancelledCastsAndRecoveryReachTheClient) {
  platform::FakeClock& clock = clock_;
  Deliver(SightingPacket({0x0857, 150301, 0, 4001}));
  CGameActor* actor = World().GetActor(150301);
  ASSERT_NE(actor, nullptr);
  Deliver(Packet(0x01D2, 10).At(2, 150301, 4).At(6, 700, 4).bytes);
  EXPECT_EQ(State().Actors().delays.at(150301), 700u);
  EXPECT_EQ(actor->delayEndTime, clock.TickMs() + 700);

  actor->ChangeState(8, 1);
  Deliver(Packet(0x01B9, 6).At(2, 150301, 4).bytes);
  EXPECT_EQ(actor->state, 0);

  for (const uint16_t id : {0x013D, 0x0A27}) {
    SCOPED_TRACE(testing::Message() << std::hex << id);
    State().Status().hp = 100, State().Status().sp = 40;
    const int width = id == 0x013D ? 2 : 4;
    Deliver(Packet(id, 4 + size_t(width)).At(2, 5, 2).At(4, 50, width).bytes);
    Deliver(Packet(id, 4 + size_t(width)).At(2, 7, 2).At(4, 9, width).bytes);
    Deliver(Packet(id, 4 + size_t(width)).At(2, 6, 2).At(4, 1000, width).bytes);  // not a recovery kind
    EXPECT_EQ(State().Status().hp, 150);
    EXPECT_EQ(State().Status().sp, 49);
  }
}

// The four target-mode packets make the next click on an actor use the
// server's skill.
TEST_F(ClientActorStatesTest, TargetModePacketsStartTheTargetSelection) {
  const struct {
    uint16_t id;
    int32_t skill, level;
  } kModes[] = {{0x019E, 10000, 5}, {0x01E4, 20000, 5}, {0x01F8, 20001, 5}, {0x08B4, 40000, 1}};
  for (const auto& row : kModes) {
    SCOPED_TRACE(testing::Message() << std::hex << row.id);
    game_->inputMode = 0;
    game_->pendingSkillRecordValue = 9;
    Deliver(Packet(row.id, 2).bytes);
    EXPECT_EQ(game_->inputMode, 2);
    EXPECT_EQ(game_->pendingSkillId, row.skill);
    EXPECT_EQ(game_->pendingSkillLevel, row.level);
    EXPECT_EQ(game_->pendingSkillRecordValue, 0);
  }
}

// A shortcut list stores its slots; without the shortcut window the bar
// keeps its page.
TEST_F(ClientActorStatesTest, AShortcutListWithoutTheWindowKeepsThePage) {
  client.WindowManager().DeleteWindow(int(WindowId::Shortcut));
  ASSERT_EQ(client.WindowManager().GetWindow(WindowId::Shortcut), nullptr);
  State().Skills().barRotation[0] = 1;
  Packet p(0x0B20, 271);
  p.At(2, 3, 1).At(3, 0, 2).At(5, 1, 1).At(6, 28, 4).At(10, 5, 2);
  Deliver(p.bytes);
  EXPECT_EQ(State().Skills().shortcutBar[0].id, 28);
  EXPECT_EQ(State().Skills().barRotation[0], 1);
}

namespace {

// A status change of the player in one of the four forms that carry values.
Bytes StatusChange(uint16_t form, int16_t status, bool on, int32_t remaining, int32_t v1, int32_t v2, int32_t v3) {
  switch (form) {
    case 0x043F:
      return Packet(form, 25).At(2, uint16_t(status), 2).At(4, kSelf, 4).At(8, on, 1).At(9, uint32_t(remaining), 4)
          .At(13, uint32_t(v1), 4).At(17, uint32_t(v2), 4).At(21, uint32_t(v3), 4).bytes;
    case 0x08FF:
      return Packet(form, 24).At(2, kSelf, 4).At(6, uint16_t(status), 2).At(8, uint32_t(remaining), 4)
          .At(12, uint32_t(v1), 4).At(16, uint32_t(v2), 4).At(20, uint32_t(v3), 4).bytes;
    case 0x0984:
      return Packet(form, 28).At(2, kSelf, 4).At(6, uint16_t(status), 2).At(8, 60000, 4)
          .At(12, uint32_t(remaining), 4).At(16, uint32_t(v1), 4).At(20, uint32_t(v2), 4).At(24, uint32_t(v3), 4).bytes;
    default:
      return Packet(0x0983, 29).At(2, uint16_t(status), 2).At(4, kSelf, 4).At(8, on, 1).At(9, 60000, 4)
          .At(13, uint32_t(remaining), 4).At(17, uint32_t(v1), 4).At(21, uint32_t(v2), 4).At(25, uint32_t(v3), 4).bytes;
  }
}

}  // namespace

// The statuses that keep values of their own: their beginnings in every form
// that carries values leave the same state, and their endings undo it.
TEST_F(ClientActorStatesTest, StatusesKeepTheirValuesInEveryForm) {
  const struct {
    int16_t status;
    int32_t v1, v2;
    std::function<int64_t(ClientActorStatesTest&)> value;
    int64_t begun, ended;
  } kStatuses[] = {
      {260, 0, 0, [](ClientActorStatesTest& t) { return t.State().Status().status260; }, 1, 0},
      {373, 5, 0, [](ClientActorStatesTest& t) { return t.State().Status().timedIconValue; }, 5, 5},
      {673, 1, 0, [](ClientActorStatesTest& t) { return t.State().Items().equipWndValue; }, 1, 1},
      // The riding ends with the status (the actor's own status action).
      {1149, 2, 0, [](ClientActorStatesTest& t) { return t.State().Character().mountFlag; }, 2, 0},
      {824, 0, 7, [](ClientActorStatesTest& t) { return t.State().Mail().boxes.mailboxCount; }, 7, 7},
      {253, 0, 0, [](ClientActorStatesTest& t) { return t.game_->overlays.minimap.bossShown; }, 1, 0},
      {893, 0, 0, [](ClientActorStatesTest& t) { return t.Player().state; }, 47, 0},
      {29, 0, 0, [](ClientActorStatesTest& t) { return t.Player().holdMotion; }, 1, 0},
      {696, 0, 12, [](ClientActorStatesTest& t) { return t.Player().clanId; }, 12, 12},
      {46, 0, 0,
       [](ClientActorStatesTest& t) {
         int64_t n = 0;
         for (const SkillDelay& d : t.State().Skills().skillDelays) n += d.skillId == 577;
         return n;
       },
       1, 1},
  };
  for (const auto& row : kStatuses) {
    for (const uint16_t form : {0x043F, 0x08FF, 0x0983, 0x0984}) {
      SCOPED_TRACE(testing::Message() << row.status << " form " << std::hex << form);
      State().Status().status260 = 0, State().Status().timedIconValue = 0;
      State().Items().equipWndValue = 0, State().Character().mountFlag = 0;
      State().Mail().boxes.mailboxCount = 0, State().Skills().skillDelays.clear();
      game_->overlays.minimap.bossShown = 0;
      Player().ChangeState(0, 1), Player().holdMotion = 0, Player().SetClan(0, 0);
      Deliver(StatusChange(form, row.status, true, 9999, row.v1, row.v2, 0));
      EXPECT_EQ(row.value(*this), row.begun);
      if (form == 0x08FF || form == 0x0984) continue;  // always beginnings
      Deliver(StatusChange(form, row.status, false, 0, row.v1, row.v2, 0));
      EXPECT_EQ(row.value(*this), row.ended);
    }
  }
  // Status 373 with value 1 at 0 takes its icons off.
  Deliver(StatusChange(0x0983, 373, true, 9999, 0, 0, 0));
  EXPECT_FALSE(HasIcon(State().StatusIcons(), 373));
}

// The short status notice keeps the values its own rows name.
TEST_F(ClientActorStatesTest, ShortStatusNoticesKeepTheirValues) {
  auto notice = [](int16_t status, bool on) {
    return Packet(0x0196, 9).At(2, uint16_t(status), 2).At(4, kSelf, 4).At(8, on, 1).bytes;
  };
  Deliver(notice(253, true));
  EXPECT_EQ(game_->overlays.minimap.bossShown, 1);
  Deliver(notice(253, false));
  EXPECT_EQ(game_->overlays.minimap.bossShown, 0);
  State().Items().equipWndValue = 1;
  Deliver(notice(673, false));
  EXPECT_EQ(State().Items().equipWndValue, 0);
  State().Character().mountFlag = 2;
  Deliver(notice(1149, false));
  EXPECT_EQ(State().Character().mountFlag, 0);
  Deliver(notice(260, true));
  EXPECT_EQ(State().Status().status260, 1);
  for (int32_t s : {897, 903}) State().StatusIcons().Add(StatusIcon{.status = s, .endless = true});
  Deliver(notice(64, false));
  EXPECT_FALSE(HasIcon(State().StatusIcons(), 897));
  EXPECT_FALSE(HasIcon(State().StatusIcons(), 903));
}

// A resurrection revives the player (the death and NPC-talk flags go) and
// sets a party member's value back to 0; a name for the player's pet names
// the pet.
TEST_F(ClientActorStatesTest, ResurrectionAndThePetsName) {
  game_->requestsBlocked = 1;
  game_->npcDialogOpen = 1;
  Deliver(Packet(0x0148, 8).At(2, kSelf, 4).bytes);
  EXPECT_EQ(game_->requestsBlocked, 0);
  EXPECT_EQ(game_->npcDialogOpen, 0);

  MemberInfo member;
  member.accountId = 150401;
  member.charName = "Mira";
  member.dead = 1;
  State().Party().members.push_back(member);
  Deliver(Packet(0x0148, 8).At(2, 150401, 4).bytes);
  EXPECT_EQ(State().FindPartyMember(150401).dead, 0);

  State().Companions().petId = 150402;
  Deliver(Packet(0x0095, 30).At(2, 150402, 4).Text(6, "Poring").bytes);
  EXPECT_EQ(State().Companions().pet.name, "Poring");
}

// The skill delay packets keep the running delays: 0x043D only for a skill a
// slot shows (one entry, an overlay per slot; a slot still cooling down
// starts the entry anew), 0x0A3A leaves a running entry alone, 0x043E
// appends bare delays and 0x0985 replaces the list.
TEST_F(ClientActorStatesTest, SkillDelaysFollowTheSlotsThatShowTheSkill) {
  state::SkillsRecord& skills = State().Skills();
  skills.shortcutIconPositions = {{28, 0, 10, 20}, {28, 3, 40, 20}};
  skills.quickSlotIconPositions = {{28, 1, 5, 5}};
  struct Row {
    int32_t skill;
    uint32_t left;  // end time minus the time of the packet
    int32_t total;
    size_t shortcutOverlays, quickOverlays;
  };
  struct Case {
    const char* what;
    Bytes packet;
    std::vector<Row> list;
  };
  const std::vector<Case> cases = {
      {"a used skill on two bar slots", Packet(0x043D, 8).At(2, 28, 2).At(4, 3000, 4).bytes, {{28, 3000, 3000, 2, 0}}},
      {"used again while cooling down", Packet(0x043D, 8).At(2, 28, 2).At(4, 4000, 4).bytes, {{28, 4000, 4000, 2, 0}}},
      {"a skill no slot shows", Packet(0x043D, 8).At(2, 77, 2).At(4, 900, 4).bytes, {{28, 4000, 4000, 2, 0}}},
      {"a running delay of a running skill", Packet(0x0A3A, 12).At(2, 28, 2).At(4, 100, 4).At(8, 500, 4).bytes,
       {{28, 4000, 4000, 2, 0}}},
      {"a running delay of a new skill", Packet(0x0A3A, 12).At(2, 29, 2).At(4, 100, 4).At(8, 500, 4).bytes,
       {{28, 4000, 4000, 2, 0}, {29, 100, 500, 0, 0}}},
      {"bare delays are appended", Packet(0x043E, 10).At(2, 10, 2).At(4, 28, 2).At(6, 700, 4).bytes,
       {{28, 4000, 4000, 2, 0}, {29, 100, 500, 0, 0}, {28, 700, 0, 0, 0}}},
      {"the whole list replaces it", Packet(0x0985, 14).At(2, 14, 2).At(4, 28, 2).At(6, 900, 4).At(10, 400, 4).bytes,
       {{28, 400, 900, 2, 1}}},
  };
  const uint32_t now = clock_.TickMs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    ASSERT_EQ(skills.skillDelays.size(), c.list.size());
    auto entry = skills.skillDelays.begin();
    for (const Row& row : c.list) {
      EXPECT_EQ(entry->skillId, row.skill);
      EXPECT_EQ(entry->endTime - now, row.left);
      EXPECT_EQ(entry->totalDelay, row.total);
      EXPECT_EQ(entry->shortcutOverlays.size(), row.shortcutOverlays);
      EXPECT_EQ(entry->quickSlotOverlays.size(), row.quickOverlays);
      ++entry;
    }
  }
}

// While a replay plays back, the bare delays of 0x043E are timed by the system
// timer and a running delay (0x0A3A) by the replay's clock.
TEST_F(ClientActorStatesTest, BareSkillDelaysKeepTheSystemTimerDuringAReplay) {
  replay::ReplayMgr& replay = client.Replay().Mgr();
  replay.SetState(replay::kPlaying);
  const uint32_t tick = clock_.TickMs();
  const uint32_t replayNow = static_cast<uint32_t>(replay.ClockMs());
  ASSERT_NE(tick, replayNow);
  Deliver(Packet(0x043E, 10).At(2, 10, 2).At(4, 28, 2).At(6, 700, 4).bytes);
  Deliver(Packet(0x0A3A, 12).At(2, 29, 2).At(4, 100, 4).At(8, 500, 4).bytes);
  replay.SetState(replay::kIdle);
  std::map<int32_t, uint32_t> ends;
  for (const auto& entry : State().Skills().skillDelays) ends[entry.skillId] = entry.endTime;
  EXPECT_EQ(ends, (std::map<int32_t, uint32_t>{{28, tick + 700}, {29, replayNow + 100}}));
}

// One skill's new level, cost and range (0x010E the player's, 0x0239 the
// homunculus's) end the pending level-up and reach the owner's list; the
// spell choice (0x0442) opens its window with the kind and the skills in
// packet order, and a list of none opens nothing.
TEST_F(ClientActorStatesTest, SkillUpdatesAndTheSpellChoiceReachTheirLists) {
  game_->skillLevelUpPending = 1;
  Deliver(Packet(0x010E, 11).At(2, 28, 2).At(4, 5, 2).At(6, 20, 2).At(8, 9, 2).At(10, 1, 1).bytes);
  EXPECT_EQ(game_->skillLevelUpPending, 0);
  const state::SkillEntry player = State().Skills().lists.Player(28);
  EXPECT_EQ(player.skillId, 28);
  EXPECT_EQ(player.level, 5);
  EXPECT_EQ(player.spCost, 20);
  EXPECT_EQ(player.range, 9);
  EXPECT_EQ(player.upgradable, 1);
  Deliver(Packet(0x0239, 11).At(2, 8001, 2).At(4, 3, 2).At(6, 12, 2).At(8, 1, 2).At(10, 0, 1).bytes);
  const auto& homunculus = State().Skills().lists.Companion(state::SkillOwner::Homunculus);
  ASSERT_EQ(homunculus.size(), 1u);
  EXPECT_EQ(homunculus[0].skillId, 8001);
  EXPECT_EQ(homunculus[0].level, 3);
  EXPECT_EQ(homunculus[0].spCost, 12);

  UIWindowMgr& windows = client.WindowManager();
  Deliver(Packet(0x0442, 8).At(2, 8, 2).At(4, 5, 4).bytes);
  EXPECT_EQ(windows.GetWindow(WindowId::SpellList), nullptr);
  Deliver(Packet(0x0442, 12).At(2, 12, 2).At(4, 5, 4).At(8, 14, 2).At(10, 19, 2).bytes);
  auto* choice = dynamic_cast<UISpellListWnd*>(windows.GetWindow(WindowId::SpellList));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->Skills(), (std::vector<int32_t>{14, 19}));
}
