// A replay of the running client's state: a recording's character, party
// and item chunks written from one client state and given back to another
// when the file is loaded ("from the start": the lists hold only the file's).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>

#include "TempDir.h"
#include "client/replay/ClientReplay.h"
#include "client/replay/ClientReplayBlocks.h"
#include "contents/entryqueue/EntryQueueMgr.h"
#include "script/ScriptHost.h"
#include "state/ClientState.h"
#include "fakes/script/ScriptHostFakes.h"
#include "fakes/state/FakeClientState.h"

namespace {

// Selects, on the reader's list, the file the writer recorded last.
bool SelectWritten(ClientReplay& reader, ClientReplay& writer) {
  const std::string& path = writer.Files().Path();
  const std::string name = path.substr(path.find_last_of("/\\") + 1);
  const std::vector<std::string> names = reader.ScanFiles();
  const auto it = std::find(names.begin(), names.end(), name);
  return it != names.end() && reader.Files().Select(int(it - names.begin()));
}

TEST(ClientReplayStateTest, ALoadedReplayGivesBackTheCharacterAndOnlyTheFilesLists) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  auto recorded = std::make_unique<FakeClientState>();
  recorded->Character().accountId = 2000001;
  recorded->Character().charId = 150001;
  recorded->Status().Set(11, 87);                 // base level
  recorded->Status().Set(1, 0x1'2345'6789LL);     // base experience, above 32 bits
  recorded->Status().Set(20, 123456);             // zeny
  recorded->Status().Set(13, 90);                 // strength
  // The character chunk's values the state keeps beside the status: a value
  // each, distinct, set on the recorded state and checked on the live one.
  const struct {
    const char* what;
    int32_t& (*field)(CClientState&);
  } kept[] = {
      {"guild skill points", [](CClientState& s) -> int32_t& { return s.Guild().skillPoints; }},
      {"homunculus skill points", [](CClientState& s) -> int32_t& { return s.Companions().skillPoints[0]; }},
      {"first stat bonus", [](CClientState& s) -> int32_t& { return s.Status().statBonus[0]; }},
      {"last stat bonus", [](CClientState& s) -> int32_t& { return s.Status().statBonus[5]; }},
      {"hair", [](CClientState& s) -> int32_t& { return s.Character().head; }},
      {"clothes colour", [](CClientState& s) -> int32_t& { return s.Character().bodyPalette; }},
      {"hair colour", [](CClientState& s) -> int32_t& { return s.Character().headPalette; }},
      {"lower headgear", [](CClientState& s) -> int32_t& { return s.Character().headgearViews[0]; }},
      {"middle headgear", [](CClientState& s) -> int32_t& { return s.Character().headgearViews[2]; }},
      {"garment", [](CClientState& s) -> int32_t& { return s.Character().garment; }},
      {"cart count", [](CClientState& s) -> int32_t& { return s.Items().cartCount; }},
      {"cart weight limit", [](CClientState& s) -> int32_t& { return s.Items().cartWeightMax; }},
      {"balloon font (one byte)", [](CClientState& s) -> int32_t& { return s.Character().balloonFont; }},
      {"vending slots", [](CClientState& s) -> int32_t& { return s.Vending().vendingSlots; }},
      {"buying store slots", [](CClientState& s) -> int32_t& { return s.Vending().buyingStoreSlots; }},
      {"first replay value", [](CClientState& s) -> int32_t& { return s.Character().replayValues[0]; }},
      {"second replay value", [](CClientState& s) -> int32_t& { return s.Character().replayValues[1]; }},
      {"mercenary skill points", [](CClientState& s) -> int32_t& { return s.Companions().skillPoints[1]; }},
      {"monster snap", [](CClientState& s) -> int32_t& { return s.Options().monsterSnapActive; }},
      {"status value after it", [](CClientState& s) -> int32_t& { return s.Status().statusValue4; }},
      {"viewed job", [](CClientState& s) -> int32_t& { return s.Items().viewed.job; }},
      {"viewed sex", [](CClientState& s) -> int32_t& { return s.Items().viewed.sex; }},
      {"viewed head", [](CClientState& s) -> int32_t& { return s.Items().viewed.head; }},
      {"viewed first look", [](CClientState& s) -> int32_t& { return s.Items().viewed.looks[0]; }},
      {"viewed sixth look", [](CClientState& s) -> int32_t& { return s.Items().viewed.looks[5]; }},
      {"team A score", [](CClientState& s) -> int32_t& { return s.Battle().teamScoreA; }},
      {"team B score", [](CClientState& s) -> int32_t& { return s.Battle().teamScoreB; }},
      {"chat command value", [](CClientState& s) -> int32_t& { return s.Chat().commandValues[0]; }},
      {"chat command value after it", [](CClientState& s) -> int32_t& { return s.Chat().commandValues[1]; }},
      {"extra inventory size", [](CClientState& s) -> int32_t& { return s.Items().extraInventorySize; }},
      // The looks and the state words as their packets keep them (the
      // figures read the body style).
      {"shield", [](CClientState& s) -> int32_t& { return s.Character().shield; }},
      {"body style", [](CClientState& s) -> int32_t& { return s.Character().bodyStyle; }},
      {"body state", [](CClientState& s) -> int32_t& { return s.Actors().lastBodyState; }},
      {"health state", [](CClientState& s) -> int32_t& { return s.Actors().healthState; }},
  };
  int32_t value = 101;
  for (const auto& k : kept) k.field(*recorded) = value++;
  // The chosen character record's byte the login area keeps, and the option bits.
  recorded->Login().area.chosen.at139 = 200;
  recorded->Character().effectState = 0x20;
  recorded->Items().viewed.name = "A name of all 24 bytes!!";  // no room for a terminator
  recorded->Items().viewed.looks[6] = 77;                       // the seventh look is not in the chunk
  recorded->Character().weapon = 0x0000'0007'0000'04D2LL;       // two weapons
  recorded->Actors().playerGroupValue = 0xC3;
  recorded->Vending().shopTitle = "Cheap potions";
  recorded->Chat().commandFlag = 1;
  recorded->Skills().lists.partnerSkillGained = true;
  recorded->Party().expSetting = 2;
  recorded->Party().options = {true, false};
  MemberInfo friendOne;
  friendOne.accountId = 7;
  friendOne.charName = "Ayla";
  recorded->Party().friends.push_back(friendOne);

  ClientReplay writer;
  writer.SetSources({[&] { return recorded.get(); }, [] { return nullptr; }, [] { return nullptr; }, [] { return 0; }});
  ASSERT_EQ(writer.StartRecording(), 1);
  writer.WriteRecordingChunks();
  writer.StopRecording();

  // The player meanwhile has other values and lists.
  auto live = std::make_unique<FakeClientState>();
  live->Status().Set(11, 3);
  live->Party().friends.push_back(friendOne);
  live->Party().friends.push_back(friendOne);
  ITEM_INSTANCE apple;
  apple.SetItemId(512);
  live->Items().inventory.Entries().push_back(apple);

  ClientReplay reader;
  reader.SetSources({[&] { return live.get(); }, [] { return nullptr; }, [] { return nullptr; }, [] { return 0; }});
  ASSERT_TRUE(SelectWritten(reader, writer));
  ASSERT_TRUE(reader.OpenSelected());
  reader.RestoreLoadedState();
  EXPECT_EQ(live->Character().accountId, 2000001u);
  EXPECT_EQ(live->Character().charId, 150001u);
  EXPECT_EQ(live->Status().baseLevel, 87);
  EXPECT_EQ(live->Status().baseExp, 0x1'2345'6789LL);
  EXPECT_EQ(live->Status().money, 123456);
  EXPECT_EQ(live->Status().stat[0], 90);
  value = 101;
  for (const auto& k : kept) EXPECT_EQ(k.field(*live), value++) << k.what;
  EXPECT_EQ(live->Login().area.chosen.at139, 200);
  EXPECT_EQ(live->Character().effectState, 0x20u);
  EXPECT_EQ(live->Items().viewed.name, "A name of all 24 bytes!!");
  EXPECT_EQ(live->Items().viewed.looks[6], 0);
  EXPECT_EQ(live->Character().weapon, 0x0000'0007'0000'04D2LL);
  EXPECT_EQ(live->Actors().playerGroupValue, 0xC3);
  EXPECT_EQ(live->Vending().shopTitle, "Cheap potions");
  EXPECT_EQ(live->Chat().commandFlag, 1);
  EXPECT_TRUE(live->Skills().lists.partnerSkillGained);
  EXPECT_EQ(live->Party().expSetting, 2u);
  EXPECT_EQ(live->Party().options, (std::array<bool, 2>{true, false}));
  // The lists come back with the game mode's chunks; until then they are empty.
  EXPECT_TRUE(live->Party().friends.empty());
  EXPECT_TRUE(live->Items().inventory.Entries().empty());
  reader.ApplyStateChunks(nullptr);
  ASSERT_EQ(live->Party().friends.size(), 1u);
  EXPECT_EQ(live->Party().friends.front().charName, "Ayla");
}

// The chunks the game mode's init gives back: the status, the companions,
// the memorial dungeon, the shortcut bar and the item lists, each from the
// recorded state; and the packets a recording rebuilds from the state.
TEST(ClientReplayStateTest, TheGameChunksGiveBackStatusCompanionsDungeonShortcutsAndItems) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  // An edition of another service: its number goes into the recording's info.
  struct OtherService : script::FakeLanguageServices {
    int ServiceType() override { return 18; }
  } service;
  state::StateServices services;
  services.language = &service;
  auto recorded = std::make_unique<FakeClientState>(services);
  recorded->Character().accountId = 2000001;
  recorded->Status().hp = 321, recorded->Status().hpMax = 400, recorded->Status().weight = 1200;
  recorded->Status().traitBonus[5] = 9;
  recorded->Login().worldName = "World";
  recorded->Character().mountFlag = 2;
  recorded->Companions().homunId = 77;
  recorded->Companions().homun.name = "Lif";
  recorded->Companions().homun.level = 42;
  recorded->Companions().homun.experience = 0x1'0000'0005LL;
  recorded->Companions().merc.name = "Archer";
  recorded->Companions().pet.name = "Poring";
  recorded->Companions().pet.intimacy = 900;
  recorded->Memorial().name = "Sealed Shrine";
  recorded->Memorial().state = state::MemorialRecord::kRunning;
  recorded->Memorial().destroyTime = 1700000000u;
  recorded->Skills().shortcutBar[0] = {1, 28, 5};
  recorded->Skills().shortcutBar[35] = {0, 501, 0};
  recorded->Skills().shortcutBarState.flags[13] = 7;
  recorded->Shops().myExchangeMoney = 5000;
  ITEM_INSTANCE potion;
  potion.SetItemId(501);
  potion.count = 3;
  recorded->Shops().myShopItems.Entries().push_back(potion);
  recorded->Shops().partnerExchangeOffer[2] = potion;
  recorded->Items().equipWndValue = 1;  // the status-673 value
  // The ongoing quests: an inactive one with a deadline and a hunting target
  // of a 50-byte name, and one without targets.
  state::QuestInfo hunt;
  hunt.state = 0;
  hunt.endYear = 2027, hunt.endMonth = 1, hunt.endDay = 2, hunt.endHour = 3, hunt.endMinute = 4;
  hunt.huntCount = 1;
  hunt.targets[0].key = -7, hunt.targets[0].mobId = 1002, hunt.targets[0].conditions = 0x20010;
  hunt.targets[0].minLevel = 5, hunt.targets[0].maxLevel = 9, hunt.targets[0].current = 3, hunt.targets[0].goal = 10;
  hunt.targets[0].name = std::string(50, 'P');
  recorded->Quests().book.Store(7001, hunt);
  recorded->Quests().book.Store(7002, state::QuestInfo{});

  ClientReplay writer;
  writer.SetSources({[&] { return recorded.get(); }, [] { return nullptr; }, [] { return nullptr; }, [] { return 0; }});
  ASSERT_EQ(writer.StartRecording(), 1);
  writer.WriteRecordingChunks();
  writer.StopRecording();
  for (int chunk : {4, 9, 10, 12, 13}) EXPECT_FALSE(writer.Mgr().Table()[size_t(chunk)].size == 0) << chunk;
  EXPECT_EQ(writer.Mgr().Info().serviceType, 18);

  auto live = std::make_unique<FakeClientState>();
  live->Skills().shortcutBar[1] = {1, 99, 1};  // cleared before the chunk's slots are copied
  live->Quests().book.Store(9, state::QuestInfo{});  // the live quests give way to the file's
  ClientReplay reader;
  reader.SetSources({[&] { return live.get(); }, [] { return nullptr; }, [] { return nullptr; }, [] { return 0; }});
  ASSERT_TRUE(SelectWritten(reader, writer));
  ASSERT_TRUE(reader.OpenSelected());
  reader.RestoreLoadedState();
  reader.ApplyStateChunks(nullptr);
  EXPECT_EQ(live->Status().hp, 321);
  EXPECT_EQ(live->Status().hpMax, 400);
  EXPECT_EQ(live->Status().weight, 1200);
  EXPECT_EQ(live->Status().traitBonus[5], 9);
  EXPECT_EQ(live->Login().worldName, "World");
  EXPECT_EQ(live->Character().mountFlag, 2);
  EXPECT_EQ(live->Companions().homunId, 77);
  EXPECT_EQ(live->Companions().homun.name, "Lif");
  EXPECT_EQ(live->Companions().homun.level, 42);
  EXPECT_EQ(live->Companions().homun.experience, 0x1'0000'0005LL);
  EXPECT_EQ(live->Companions().merc.name, "Archer");
  EXPECT_EQ(live->Companions().pet.name, "Poring");
  EXPECT_EQ(live->Companions().pet.intimacy, 900);
  EXPECT_EQ(live->Memorial().name, "Sealed Shrine");
  EXPECT_EQ(live->Memorial().state, state::MemorialRecord::kRunning);
  EXPECT_EQ(live->Memorial().destroyTime, 1700000000u);
  EXPECT_EQ(live->Skills().shortcutBar[0], (ShortcutSlot{1, 28, 5}));
  EXPECT_EQ(live->Skills().shortcutBar[1], ShortcutSlot{});
  EXPECT_EQ(live->Skills().shortcutBar[35], (ShortcutSlot{0, 501, 0}));
  EXPECT_EQ(live->Skills().shortcutBarState.flags[13], 7);
  EXPECT_EQ(live->Shops().myExchangeMoney, 5000);
  ASSERT_EQ(live->Shops().myShopItems.Entries().size(), 1u);
  EXPECT_EQ(live->Shops().myShopItems.Entries().front().GetItemId(), 501);
  EXPECT_EQ(live->Shops().partnerExchangeOffer[2].GetItemId(), 501);
  ASSERT_EQ(live->Quests().book.ongoing().size(), 2u);
  const state::QuestInfo* quest = live->Quests().book.Find(7001);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->state, 0);
  EXPECT_EQ(std::make_tuple(quest->endYear, quest->endMonth, quest->endDay, quest->endHour, quest->endMinute),
            std::make_tuple(2027, 1, 2, 3, 4));
  ASSERT_EQ(quest->huntCount, 1);
  const state::QuestTarget& target = quest->targets[0];
  EXPECT_EQ(std::make_tuple(target.key, target.mobId, target.conditions, target.minLevel, target.maxLevel,
                            target.current, target.goal),
            std::make_tuple(int64_t{-7}, 1002, 0x20010u, int16_t{5}, int16_t{9}, int16_t{3}, int16_t{10}));
  EXPECT_EQ(target.name, std::string(50, 'P'));
  EXPECT_NE(live->Quests().book.Find(7002), nullptr);

  // The packets a recording starts with: the three skill lists (4 + 37 bytes
  // a skill) and the status-673 notice while its value is set.
  state::SkillEntry bash;
  bash.skillId = 5, bash.level = 10, bash.spCost = 15, bash.range = 1, bash.idName = "SM_BASH";
  for (int id : {5, 6, 7}) {
    bash.skillId = id;
    recorded->Skills().lists.PutPlayer(bash, true);
  }
  const auto packets = clientreplay::RebuiltPackets(*recorded);
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ(packets[0].size(), 4u + 3 * 37);
  EXPECT_EQ(packets[0][0] | packets[0][1] << 8, 0x010F);
  EXPECT_EQ(packets[1].size(), 4u) << "an empty homunculus list";
  EXPECT_EQ(packets[3].size(), 29u);
  recorded->Items().equipWndValue = 0;
  EXPECT_TRUE(clientreplay::RebuiltPackets(*recorded)[3].empty());
}

}  // namespace

namespace {

// A typed block: start, the records, end.
std::vector<uint8_t> Block(uint16_t start, const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& records) {
  std::vector<uint8_t> out;
  auto record = [&](uint16_t tag, const std::vector<uint8_t>& data) {
    out.push_back(uint8_t(tag)), out.push_back(uint8_t(tag >> 8));
    const uint32_t n = uint32_t(data.size());
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(n >> (8 * i)));
    out.insert(out.end(), data.begin(), data.end());
  };
  record(start, {});
  for (const auto& [tag, data] : records) record(tag, data);
  record(uint16_t(start + 1), {});
  return out;
}

// Chunks from other players' files that are short, wrong or oversized change
// only what they hold, within each value's field.
TEST(ClientReplayStateTest, DamagedChunksStayWithinTheirFields) {
  FakeClientState state;
  state.Skills().shortcutBar[1] = {1, 99, 1};
  state.Status().hp = 5;
  // A slot list of one slot: that slot, the rest of the bar cleared.
  clientreplay::ApplyShortcutChunk(state, Block(7000, {{7100, {1, 28, 0, 0, 0, 5, 0}}}));
  EXPECT_EQ(state.Skills().shortcutBar[0], (ShortcutSlot{1, 28, 5}));
  EXPECT_EQ(state.Skills().shortcutBar[1], ShortcutSlot{});
  // Extra bytes past the 14 of the bar's values are left out.
  clientreplay::ApplyShortcutChunk(state, Block(7000, {{7101, std::vector<uint8_t>(40, 7)}}));
  EXPECT_EQ(state.Skills().shortcutBarState.flags[13], 7);
  // A chunk whose first record is another block's start changes nothing.
  clientreplay::ApplyStatusChunk(state, Block(2001, {{2029, {9, 0, 0, 0}}}), nullptr);
  EXPECT_EQ(state.Status().hp, 5);
  // A value record longer than its field is cut to the field; a short one is zero-filled.
  clientreplay::ApplyStatusChunk(state, Block(2000, {{2029, {9, 1, 0, 0, 0xFF, 0xFF}}, {2030, {7}}}), nullptr);
  EXPECT_EQ(state.Status().hp, 0x109);
  EXPECT_EQ(state.Status().hpMax, 7);
  // An over-long companion name is cut at its 32-byte field.
  clientreplay::ApplyCompanionChunk(state, Block(5000, {{5102, std::vector<uint8_t>(60, 'a')}}));
  EXPECT_EQ(state.Companions().homun.name, std::string(32, 'a'));
  // The entry queue's texts are cut to 47 bytes; without a manager nothing is kept.
  CEntryQueueMgr queues;
  clientreplay::ApplyEntryQueueChunk(Block(6500, {{6512, {1}}, {6513, std::vector<uint8_t>(200, 'b')}}), &queues,
                                     nullptr);
  EXPECT_TRUE(queues.Queued());
  EXPECT_EQ(queues.NotifiedName().size(), std::min<size_t>(47, CEntryQueueMgr::kNameField - 1));
  clientreplay::ApplyEntryQueueChunk({}, nullptr, nullptr);
}

}  // namespace
