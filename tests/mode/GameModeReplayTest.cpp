// The game mode's replay records: chunks written and read back, actor records
// read by the real packet handlers, the event records and their playback, and
// hostile replay bytes.
#include <random>

#include "GameMsgFixture.h"
#include "mode/game/GameModeReplay.h"
#include "mode/game/HeldObjectReplay.h"
#include "mode/router/MapDispatcher.h"
#include "ui/replay/ReplayEvents.h"
#include "world/actors/Actor.h"
#include "world/ground/GroundItem.h"
#include "world/ground/GroundSkill.h"
#include "world/actors/Player.h"
#include "fakes/mode/game/GameModePortsFakes.h"

namespace modetest {
namespace {

using namespace gamereplay;

// Packet handlers that keep every packet they are handed.
class RecordingHandlers : public FakeMapPacketHandlers {
 public:
  // Copies the bytes, so a test can inspect a packet after this call has returned. Nothing is
  // interpreted and true is returned for every packet, which leaves the replay reader's own checks
  // as the only filter.
  bool Handle(const uint8_t* packet, size_t length) override {
    packets.emplace_back(packet, packet + length);
    return true;
  }
  std::vector<std::vector<uint8_t>> packets;
};

// Request port with both ends of a replay in it: fixed answers for the writing side and a store
// for whatever the reading side restores. It belongs to the test and not to the game mode, so its
// contents carry over from one StartRecorded call to the next.
class ReplayFacts : public FakeRequests {
 public:
  std::vector<CooldownRecord> Cooldowns() override { return cooldowns; }
  void RestoreCooldowns(const std::vector<CooldownRecord>& list) override { restored = list; }
  std::vector<uint8_t> NameCardBlock() override { return {1, 2, 3}; }
  void RestoreNameCards(std::span<const uint8_t> block) override { nameCards.assign(block.begin(), block.end()); }
  // Guild 42 is the one guild with an emblem. Any other id gets an empty name and version 0.
  std::string EmblemFileName(int32_t guild) override { return guild == 42 ? "emblem42.ebm" : ""; }
  int32_t EmblemVersion(int32_t guild) override { return guild == 42 ? 7 : 0; }
  bool ReadEmblemFile(const std::string& name, std::vector<uint8_t>& bytes) override {
    if (name != "emblem42.ebm") return false;
    bytes = {'E', 'M', 'B'};
    return true;
  }
  // Keeps name and content in one string, such as "emblem42.ebm=EMB", so a single comparison
  // covers both. Each call adds an entry, even for a name already stored, so the list's size
  // counts the calls.
  void WriteEmblemFileIfMissing(const std::string& name, std::span<const uint8_t> bytes) override {
    emblems.push_back(name + "=" + std::string(bytes.begin(), bytes.end()));
  }
  void RestoreGuild(int32_t guild, int32_t version) override { guilds.emplace_back(guild, version); }
  std::string ActorName(uint32_t id) override { return id == 9001 ? "Poring" : "Hero"; }

  std::vector<CooldownRecord> cooldowns, restored;
  std::vector<uint8_t> nameCards;
  std::vector<std::string> emblems;
  std::vector<std::pair<int32_t, int32_t>> guilds;

  // The base class must still be called: it fills the drop list and the dropped object pointer
  // that other tests check. The extra list keeps the numbers apart for comparison.
  void DropObjectOnWindow(int id, int x, int y, intptr_t held) override {
    FakeRequests::DropObjectOnWindow(id, x, y, held);
    windowDrops.push_back({id, x, y});
  }
  void ShowStoreItemDescription(int32_t type, const std::string& text) override {
    descriptions.push_back(std::to_string(type) + ":" + text);
  }
  std::vector<std::array<int, 3>> windowDrops;
  std::vector<std::string> descriptions;
};

class GameModeReplayTest : public GameMsgTest {
 protected:
  // A game mode whose packet handlers are the recorder.
  CGameMode& StartRecorded() {
    // The previous mode is shut down and destroyed before the next one is built. A reference
    // returned by an earlier call therefore dangles after this one; only byte vectors and the
    // fixture's own members may be used across the two.
    if (mode && mode->World()) mode->OnExit();
    mode.reset();
    const GameModeContext base = Context();
    // The fixture's usual ports are kept except for the packet handlers, which become the
    // recorder, and the window and text ports, which come from the journal.
    GameModeContext context = Wired({base.world, base.link, base.session, base.windows, handlers, base.scheduler,
                                     &journal.Port<WindowsPort>(), &journal.Port<TextsPort>()});
    // Set before the mode is constructed, since the context is handed over there.
    context.requests = &replayFacts;
    mode = std::make_unique<CGameMode>(fakes.shell.modeContext, context, camera);
    mode->OnInit("field.rsw");
    // Drops whatever start-up sent, so a later look at the link shows what the test itself caused.
    link.sent.clear();
    return *mode;
  }
  RecordingHandlers handlers;
  ReplayFacts replayFacts;
};

// Builds one block of a chunk: a two-byte tag and a four-byte length, both low byte first, then
// the body. The length leaves out the six head bytes, so Block(13001, {}) is C9 32 00 00 00 00.
std::vector<uint8_t> Block(uint16_t tag, std::vector<uint8_t> body) {
  std::vector<uint8_t> out = {uint8_t(tag), uint8_t(tag >> 8), uint8_t(body.size()), uint8_t(body.size() >> 8),
                              uint8_t(body.size() >> 16), uint8_t(body.size() >> 24)};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Glues blocks together with nothing between them, as a chunk holds them: start block, content,
// end block.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST_F(GameModeReplayTest, ChunksAreWrittenAndReadBack) {
  CGameMode& writer = StartRecorded();
  CWorld& world = *writer.World();
  const ObjectContext objects = Context().world.objects;
  // The player of guild 42, a monster of the same guild, an item, a unit.
  auto player = std::make_unique<CPlayer>(objects);
  player->gid = 2000001;
  player->objectType = 0;
  player->guildId = 42;
  // The world takes over the actor; world.player is a plain pointer to the same object, not a
  // second owner.
  world.player = static_cast<CPlayer*>(world.AddActor(std::move(player)));
  auto monster = std::make_unique<CGameActor>(objects);
  monster->gid = 9001;
  monster->objectType = 5;
  monster->guildId = 42;
  monster->cellX = 12;
  monster->cellY = 7;
  world.AddActor(std::move(monster));
  auto item = std::make_unique<CItem>(objects);
  item->objectId = 0x0A0B;
  item->itemId = 501;
  item->identified = 1;
  // The item is given no count of its own. The 12 that ends this label is what the amount 0C 00 in
  // the expected record corresponds to.
  item->label = "Red Potion 12";
  item->pos.x = 0.0f;
  item->pos.z = 0.0f;
  world.AddItem(std::move(item));
  auto unit = std::make_unique<CSkill>(objects, 0x3344);
  unit->creatorId = 9001;
  unit->pos.x = 0.0f;
  unit->pos.z = 0.0f;
  world.AddSkill(std::move(unit));
  // Three kinds of first value: 0 and 999999 must come back unchanged, while a tick 500 ms in the
  // future must come back as 500, the time left instead of an absolute tick. The other three
  // values are carried along as they are.
  replayFacts.cooldowns = {{11, {0, 5, 6, 7}}, {12, {999999, 1, 2, 3}},
                           {13, {static_cast<int32_t>(platform::GetTickMs() + 500), 0, 0, 0}}};
  writer.npcDialogOpen = 1;

  const std::vector<uint8_t> cooldowns = writer.WriteReplayCooldowns();
  // The emblem block's length 0x13 is 19: four bytes of name length, the 12 letters of
  // "emblem42.ebm" and the three content bytes. The guild id and its version follow in blocks of
  // their own, 13004 and 13005, which the reader has to join into a single RestoreGuild(42, 7).
  const std::vector<uint8_t> caches = writer.WriteReplayCaches();
  const std::vector<uint8_t> actors = writer.WriteReplayActors();
  const std::vector<uint8_t> items = writer.WriteReplayGroundItems();
  const std::vector<uint8_t> units = writer.WriteReplaySkillUnits();
  const std::vector<uint8_t> dialog = writer.WriteReplayDialogFlag();
  // Start block 14000, block 14011 with the flag as a four-byte 1, end block 14001.
  EXPECT_EQ(HexOf(dialog), "B0 36 00 00 00 00 BB 36 04 00 00 00 01 00 00 00 B1 36 00 00 00 00");
  // The emblem of guild 42 is written once for the two actors.
  EXPECT_EQ(HexOf(caches),
            "C8 32 00 00 00 00 "
            "CB 32 03 00 00 00 01 02 03 "
            "CA 32 13 00 00 00 0C 00 00 00 65 6D 62 6C 65 6D 34 32 2E 65 62 6D 45 4D 42 "
            "CC 32 04 00 00 00 2A 00 00 00 "
            "CD 32 04 00 00 00 07 00 00 00 "
            "C9 32 00 00 00 00");
  // Ground item: 0x009D, object, item, identified, cell 20,20 in the middle, amount 12.
  EXPECT_EQ(HexOf(items),
            "98 3A 00 00 00 00 CF 00 13 00 00 00 9D 00 0B 0A 00 00 F5 01 00 00 01 14 00 14 00 0C 00 00 00 "
            "99 3A 00 00 00 00");
  // Block 205 holds a complete 16-byte packet 0x011F: unit 0x3344, creator 9001 (29 23), then the
  // cell 20,20. Because the packet is whole, the reader can pass it to the normal handler
  // unchanged.
  EXPECT_EQ(HexOf(units),
            "68 42 00 00 00 00 CD 00 10 00 00 00 1F 01 44 33 00 00 29 23 00 00 14 00 14 00 7E 01 "
            "69 42 00 00 00 00");

  // Read back into a game mode on another map.
  CGameMode& reader = StartRecorded();
  // The writing mode and its world are gone by now; just the byte vectors remain. The chunk number
  // selects the reader: 15 actors, 16 ground items, 17 units, 18 cooldowns, 22 caches, 23 the
  // dialog flag.
  EXPECT_TRUE(reader.ReadReplayChunk(18, cooldowns));
  ASSERT_EQ(replayFacts.restored.size(), 3u);
  EXPECT_EQ(replayFacts.restored[0].values[0], 0);
  EXPECT_EQ(replayFacts.restored[1].values[0], 999999);
  EXPECT_EQ(replayFacts.restored[2].values[0], 500);
  EXPECT_EQ(replayFacts.restored[1].values[3], 3);
  EXPECT_TRUE(reader.ReadReplayChunk(22, caches));
  EXPECT_EQ(replayFacts.nameCards, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(replayFacts.emblems, std::vector<std::string>{"emblem42.ebm=EMB"});
  EXPECT_EQ(replayFacts.guilds, (std::vector<std::pair<int32_t, int32_t>>{{42, 7}}));
  // Checked before the dialog chunk is read, so the 1 afterwards must come from the chunk and not
  // from the mode's starting state.
  EXPECT_EQ(reader.npcDialogOpen, 0);
  EXPECT_TRUE(reader.ReadReplayChunk(23, dialog));
  EXPECT_EQ(reader.npcDialogOpen, 1);
  EXPECT_TRUE(reader.ReadReplayChunk(15, actors));
  EXPECT_TRUE(reader.ReadReplayChunk(16, items));
  EXPECT_TRUE(reader.ReadReplayChunk(17, units));
  // Two actors, one item and one unit, in the order the chunks were read. Cooldowns, caches and
  // the dialog flag go through other paths and add no packet.
  ASSERT_EQ(handlers.packets.size(), 4u);
  EXPECT_EQ(HexOf(handlers.packets[0]).substr(0, 5), "FF 09");
  EXPECT_EQ(HexOf(handlers.packets[2]).substr(0, 5), "9D 00");
  EXPECT_EQ(HexOf(handlers.packets[3]).substr(0, 5), "1F 01");
}

// A ground text is kept as a whole 0x01C9 record (text cut at 79 bytes) and
// read back by that packet's handler.
TEST_F(GameModeReplayTest, GroundTextsAreWrittenAsTheirUnitRecords) {
  CGameMode& writer = StartRecorded();
  MakeGroundText(*writer.World(), 0x55, std::string(90, 'g'), 30, 31);
  const std::vector<uint8_t> units = writer.WriteReplaySkillUnits();
  const std::string hex = HexOf(units);
  // HexOf spends three characters on a byte, so offset 18 is byte 6, just past the empty start
  // block. Tag 206 follows with length 0x61, which is 97.
  EXPECT_EQ(hex.substr(18, 17), "CE 00 61 00 00 00") << hex;
  // Offset 36 is byte 12, where the packet itself begins: id 0x01C9, object 0x55, a zero creator,
  // the cell 30,31 (1E, 1F). The text starts at byte 17 of the packet.
  EXPECT_EQ(hex.substr(36, 59), "C9 01 55 00 00 00 00 00 00 00 1E 00 1F 00 B0 01 01 67 67 67") << hex;
  CGameMode& reader = StartRecorded();
  EXPECT_TRUE(reader.ReadReplayChunk(17, units));
  ASSERT_EQ(handlers.packets.size(), 1u);
  // 17 bytes before the text plus a text field of 80. Of the 90 letters 79 fit, and the last byte
  // of the field stays zero to end the string.
  ASSERT_EQ(handlers.packets[0].size(), 97u);
  EXPECT_EQ(handlers.packets[0][17 + 78], 'g');
  EXPECT_EQ(handlers.packets[0][17 + 79], 0);
}

// A recorded drop (event 901) rebuilds the held object and hands it to its
// window; whether the drop is allowed follows the window and the source kind.
TEST_F(GameModeReplayTest, ARecordedDropRebuildsTheHeldObjectAndDropsIt) {
  CGameMode& m = StartRecorded();
  replay_events::HeldObject held;
  held.values = {1, 7, 3, 0, 2, -1, 4, 9};  // inventory, index 7, 3 of them, type 4
  held.kind = 1;                           // identified
  held.texts = {"apple.spr", "512", ""};
  // The second to fifth values pack four card bytes each, low byte first: 0x04030201 becomes cards
  // 0 to 3 as 1, 2, 3, 4, and 0x100F0E0D puts 0x0D into card 12.
  held.moreValues = {0, 0x04030201, 0, 0, 0x100F0E0D};
  // Each pair becomes one option, and the option count is the number of pairs.
  held.pairs = {{5, 2}};
  struct Row {
    int target, dragValue1, allowedBefore, allowedAfter;
    size_t descriptions;
  } rows[] = {
      {33, 2, 0, 1, 1},  // the storage takes inventory items: the store shows its description
      {23, 2, 1, 0, 0},  // the shop's sale list takes only shop items
      {33, 1, 0, 0, 0},  // a single item only to windows 22, 23 and 44: the flag is kept
      {36, 2, 1, 0, 0},  // the shortcut bar always ends the drop
  };
  // The same held object is replayed for every row with just the drag value changed. The last row
  // leaves it at 2, its starting value, so the comparisons after the loop see the original record.
  for (const Row& row : rows) {
    held.values[4] = row.dragValue1;
    m.requestState.dropAllowed = row.allowedBefore;
    replayFacts.descriptions.clear();
    EXPECT_TRUE(m.PlayReplayEvent(replay_events::ItemEvent(row.target, 11, 12, held)));
    EXPECT_EQ(m.requestState.dropAllowed, row.allowedAfter) << row.target;
    EXPECT_EQ(replayFacts.descriptions.size(), row.descriptions) << row.target;
    // The drop reaches the window in every row, including those that end with the permission at 0.
    // The flag is a result for the window to look at, not a gate in front of the call.
    ASSERT_FALSE(replayFacts.windowDrops.empty());
    EXPECT_EQ(replayFacts.windowDrops.back(), (std::array<int, 3>{row.target, 11, 12}));
  }
  const GameHeldObject& h = m.heldObject;
  EXPECT_EQ(h.kind, 1);
  EXPECT_EQ(h.id, 7);
  EXPECT_EQ(h.count, 3);
  EXPECT_EQ(h.itemType, 4);
  EXPECT_EQ(h.extra, 9);
  EXPECT_EQ(h.identified, 1);
  EXPECT_EQ(h.spriteName, "apple.spr");
  EXPECT_EQ(h.itemIdText, "512");
  EXPECT_EQ(h.cards[0], 1);
  EXPECT_EQ(h.cards[3], 4);
  EXPECT_EQ(h.cards[12], 0x0D);
  EXPECT_EQ(h.optionCount, 1);
  EXPECT_EQ(h.options[0], (std::pair<int32_t, uint8_t>{5, 2}));
  EXPECT_EQ(replayFacts.descriptions.size(), 0u);
  // A drop of this object being recorded writes back what was read.
  const replay_events::HeldObject again = ReplayOfHeldObject(h);
  EXPECT_EQ(again.values, held.values);
  EXPECT_EQ(again.kind, held.kind);
  EXPECT_EQ(again.texts, held.texts);
  EXPECT_EQ(again.moreValues, held.moreValues);
  EXPECT_EQ(again.moreByte, held.moreByte);
  EXPECT_EQ(again.pairs, held.pairs);
  // A record cut short changes nothing and drops nothing.
  std::vector<uint8_t> cut = replay_events::ItemEvent(33, 1, 1, held);
  // The record keeps the length it was built with but loses its tail, so length and bytes no
  // longer agree.
  cut.resize(200);
  // Earlier drops are still in the list, so the check compares sizes instead of expecting an empty
  // list.
  const size_t before = replayFacts.windowDrops.size();
  m.PlayReplayEvent(cut);
  EXPECT_EQ(replayFacts.windowDrops.size(), before);
}

// Actor records are read by the map-server handler of their packet.
TEST_F(GameModeReplayTest, ActorRecordsAreReadByTheirPacketHandlers) {
  ActorRecordFields walker;
  walker.objectType = 0;
  walker.gid = 2000002;
  walker.charId = 150001;
  walker.displayJob = 4;
  walker.sex = 1;
  // A start position between cells: -0.2 has to end up as cell 0 and not as a negative number, and
  // 7.3 as cell 7, with 0 and 12 as the fine parts.
  walker.fromX = -0.2f;
  walker.fromY = 7.3f;
  walker.cellX = 15;
  walker.cellY = 9;
  walker.state = 1;
  walker.name = "Walker";
  ActorRecordFields standing;
  standing.objectType = 5;
  standing.gid = 9001;
  standing.charId = 77;  // not written for a monster
  standing.headgear1 = 5;
  standing.bodyPalette = 3;
  standing.guildId = 42;
  standing.emblemVersion = 7;
  standing.displayJob = 1002;
  standing.cellX = 20;
  standing.cellY = 30;
  standing.angle = 0.0f;
  standing.name = "Poring";

  const std::vector<uint8_t> walking = BuildActorRecord(walker, 0x09FD);
  const std::vector<uint8_t> still = BuildActorRecord(standing, 0x09FF);
  // Both names have six letters, so the six bytes between the two sizes come from the packet
  // layouts and not from the names.
  ASSERT_EQ(walking.size(), 96u);
  ASSERT_EQ(still.size(), 90u);
  // The packed positions: from (0, 7) to (15, 9) with sub (0, 12); (20, 30) facing 4.
  EXPECT_EQ(HexOf({walking.begin() + 67, walking.begin() + 73}), "00 00 70 3C 09 0C");
  // Ten bits for x, ten for y and four for the direction: 20 is 0000010100, 30 is 0000011110 and 4
  // is 0100, which together give 05 01 E4. The angle 0 is written as direction 4. The walking form
  // packs two such cells and then two four-bit fine parts.
  EXPECT_EQ(HexOf({still.begin() + 63, still.begin() + 66}), "05 01 E4");
  // A monster's record keeps the player-only fields at 0.
  EXPECT_EQ(HexOf({still.begin() + 9, still.begin() + 13}), "00 00 00 00");
  // The headgear was set to 5 above, yet a monster's record holds 0 here. Body palette, guild and
  // emblem version, checked next, are written for monsters too.
  EXPECT_EQ(HexOf({still.begin() + 35, still.begin() + 37}), "00 00");
  EXPECT_EQ(HexOf({still.begin() + 43, still.begin() + 45}), "03 00");
  EXPECT_EQ(HexOf({still.begin() + 49, still.begin() + 55}), "2A 00 00 00 07 00");

  // A second journal with the real dispatcher instead of the recorder, so the test shows that the
  // handlers understand the built records and not just that some bytes arrived.
  MapJournal reading{lengths};
  MapPacketDispatcher dispatcher{reading.Context()};
  // Both records are queued before either is read, so ReceivePacket has to split them by length. A
  // wrong length in the first would spoil the second as well.
  reading.Receive(walking.data(), walking.size());
  reading.Receive(still.data(), still.size());
  std::vector<uint8_t> packet;
  while (reading.ReceivePacket(packet)) dispatcher.Handle(packet.data(), packet.size());
  const std::string text = reading.Text();
  EXPECT_NE(text.find("actor 2000002 made: character of job 4"), std::string::npos) << text;
  EXPECT_NE(text.find("walks (0,7)->(15,9) fine 0,12"), std::string::npos) << text;
  EXPECT_NE(text.find("name card of 2000002 \"Walker\""), std::string::npos) << text;
  EXPECT_NE(text.find("actor 9001 made: non-player of job 1002"), std::string::npos) << text;
  EXPECT_NE(text.find("name card of 9001 \"Poring\""), std::string::npos) << text;
}

// Runs the same actions in three replay states. State 2 is the one that records; 0 and 6 must
// leave no record, and 6 is also the state used for playing back.
TEST_F(GameModeReplayTest, EventRecordsAreWrittenOnlyWhileRecording) {
  static const char kFriend[] = "Friend";
  for (int state : {0, 2, 6}) {
    SCOPED_TRACE(state);
    // Starts each state with an empty fake, or the records of one pass would be counted in the
    // next.
    replayFacts = ReplayFacts();
    replayFacts.replayState = state;
    replayFacts.replayOption = true;
    CGameMode& mode = StartRecorded();
    // The whisper message carries just the name; the text in its record is taken from this last
    // chat line, so it has to be set first.
    replayFacts.lastChat = "psst";
    mode.SendMsg(11, reinterpret_cast<intptr_t>(kFriend), 0, 0, 0);
    EXPECT_EQ(mode.RecordMessageEvent(69, 10000, 3, 4), state == 2);
    // Message 70 is refused in every state, so it adds nothing to the four records expected below.
    EXPECT_FALSE(mode.RecordMessageEvent(70, 10000, 3, 4));
    mode.chatRoomTitle = "Room";
    mode.chatRoomPassword = "pw";
    mode.chatRoomSettings = {1, 2, 3, 4};
    mode.RecordChatRoomEvent();
    mode.SendMsg(51, 5, 9, 0, 0);
    if (state != 2) {
      EXPECT_TRUE(replayFacts.recorded.empty());
      continue;
    }
    ASSERT_EQ(replayFacts.recorded.size(), 4u);
    const auto& whisper = replayFacts.recorded[0];
    // Six head bytes, 25 for the name and 223 for the text. The fields have a fixed size, which is
    // why the text is found at offset 31 however short the name is.
    ASSERT_EQ(whisper.size(), 254u);
    EXPECT_EQ(HexOf({whisper.begin(), whisper.begin() + 12}), "AE 08 8A 03 FE 00 46 72 69 65 6E 64");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(whisper.data()) + 31), "psst");
    // Kind 905 with total length 0x16, 22: the six head bytes and four 32-bit values, 69, 10000
    // (10 27), 3 and 4.
    EXPECT_EQ(HexOf(replayFacts.recorded[1]),
              "AE 08 89 03 16 00 45 00 00 00 10 27 00 00 03 00 00 00 04 00 00 00");
    // Kind 904, 34 bytes: the head, title length 4, password length 0, the four settings and the
    // title's letters without an end byte.
    EXPECT_EQ(HexOf(replayFacts.recorded[2]),
              "AE 08 88 03 22 00 04 00 00 00 00 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 "
              "52 6F 6F 6D")
        << "the room's password never goes into the file";
    // Kind 903 with one value, the 9 given as the second argument of message 51.
    EXPECT_EQ(HexOf(replayFacts.recorded[3]), "AE 08 87 03 0A 00 09 00 00 00");

    // Played back on another game mode, the records restore what they hold.
    replayFacts.replayState = 6;
    // This destroys the mode that did the recording, so the values checked below can come from the
    // records alone.
    CGameMode& player = StartRecorded();
    for (const auto& record : replayFacts.recorded) EXPECT_TRUE(player.PlayReplayEvent(record));
    EXPECT_EQ(player.lastWhisperName, "Friend");
    EXPECT_EQ(player.lastWhisperText, "psst");
    EXPECT_EQ(player.chatRoomTitle, "Room");
    // The record holds a password length of 0, so playback leaves the password empty although the
    // room had "pw".
    EXPECT_EQ(player.chatRoomPassword, "");
    EXPECT_EQ(player.chatRoomSettings, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(player.exchangeAddCount, 9);
  }
}

// A recorded drop rebuilds the held object and hands it to its window; the
// drop permission follows the target, and for an amount drag (drag value 1
// of 1) only the storage and cart windows with the item types they take.
TEST_F(GameModeReplayTest, RecordedDropsRebuildTheHeldObjectAndReachTheirWindow) {
  CGameMode& mode = StartRecorded();
  replay_events::HeldObject held;
  // Two fields are easy to mix up: values[0] becomes the object's kind, while the separate member
  // held.kind becomes its identified flag.
  held.values = {4, 12, 3, 2, 0, -1, 2, 9};  // kind, id, count, second count, drag 1, drag 2, type, extra
  held.kind = 1;                               // identified
  held.texts = {"sword", "1201", ""};
  // The first value is the skill level. In the last one just the top byte is set, which must land
  // in card 15, the last card byte.
  held.moreValues = {5, 0x04030201, 0, 0, 0x7F000000};
  held.moreByte = 1;
  held.pairs = {{7, 1}, {8, 2}};
  EXPECT_TRUE(mode.PlayReplayEvent(replay_events::ItemEvent(22, 5, 6, held)));
  const GameHeldObject& h = mode.heldObject;
  EXPECT_EQ(h.kind, 4);
  EXPECT_EQ(h.id, 12);
  EXPECT_EQ(h.itemType, 2);
  EXPECT_EQ(h.extra, 9);
  EXPECT_EQ(h.identified, 1);
  EXPECT_EQ(h.spriteName, "sword");
  EXPECT_EQ(h.itemIdText, "1201");
  EXPECT_EQ(h.skillLevel, 5);
  EXPECT_EQ(h.cards[0], 1);
  EXPECT_EQ(h.cards[3], 4);
  EXPECT_EQ(h.cards[15], 0x7F);
  EXPECT_EQ(h.isSkill, 1);
  EXPECT_EQ(h.optionCount, 2);
  EXPECT_EQ(h.options[1], std::make_pair(int32_t{8}, uint8_t{2}));
  EXPECT_EQ(h.listValue, -1);
  EXPECT_EQ(replayFacts.drops, std::vector<std::string>{"22@5,6"});
  // The window is handed the address of the mode's own held object, so the object has to be
  // rebuilt before the drop call and the pointer is good only while the mode lives.
  EXPECT_EQ(replayFacts.droppedObject, reinterpret_cast<intptr_t>(&mode.heldObject));

  struct Row {
    const char* what;
    int window, kind, dragValue1, itemType;
    int32_t allowed;  // 7: left as it was
  } rows[] = {
      {"storage takes an inventory item", 22, 4, 0, 2, 1},
      {"storage refuses a skill", 22, 7, 0, 2, 0},
      {"amount drag of a usable item on storage", 22, 4, 1, 2, 1},
      {"amount drag of ammunition on storage", 22, 4, 1, 7, 1},
      {"amount drag of another type keeps the permission", 22, 4, 1, 5, 7},
      {"amount drag elsewhere keeps the permission", 8, 6, 1, 2, 7},
      {"the shortcut bar clears it", 36, 7, 0, 2, 0},
      {"the entry queue clears it", 159, 7, 1, 2, 0},
  };
  for (const Row& row : rows) {
    // Playback sets the flag to 0 or 1, so a 7 that is still there proves the row did not write
    // it.
    mode.requestState.dropAllowed = 7;
    held.values[0] = row.kind;
    held.values[4] = row.dragValue1;
    held.values[6] = row.itemType;
    // True means that the event was dealt with, not that the drop was allowed; rows that refuse
    // the drop return true as well.
    EXPECT_TRUE(mode.PlayReplayEvent(replay_events::ItemEvent(row.window, 1, 1, held))) << row.what;
    EXPECT_EQ(mode.requestState.dropAllowed, row.allowed) << row.what;
  }
}

// A recorded shop title is kept only from the two shop set-up windows.
TEST_F(GameModeReplayTest, RecordedShopTitlesComeOnlyFromTheShopWindows) {
  CGameMode& mode = StartRecorded();
  // The event counts as handled although window 8 may not set a title, so the fake still shows its
  // starting text.
  EXPECT_TRUE(mode.PlayReplayEvent(replay_events::ShopTitleEvent(8, 0, "not a shop")));
  EXPECT_EQ(replayFacts.shopTitle, "(unset)");
  EXPECT_TRUE(mode.PlayReplayEvent(replay_events::ShopTitleEvent(41, 0, "Cheap potions")));
  EXPECT_EQ(replayFacts.shopTitle, "Cheap potions");
  // 120 letters are cut to 100.
  EXPECT_TRUE(mode.PlayReplayEvent(replay_events::ShopTitleEvent(174, 0, std::string(120, 'B'))));
  EXPECT_EQ(replayFacts.shopTitle, std::string(100, 'B'));
}

// Hostile records and chunks: each is refused or cut, nothing is read past
// the bytes given.
TEST_F(GameModeReplayTest, HostileFixtures) {
  CGameMode& mode = StartRecorded();
  const std::vector<uint8_t> start = Block(13000, {}), end = Block(13001, {});
  // The name length n is given separately from the name, so a row can claim 600 bytes for a
  // six-letter name. One content byte follows the name.
  auto emblem = [](std::string name, uint32_t n) {
    std::vector<uint8_t> body = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    body.insert(body.end(), name.begin(), name.end());
    body.push_back('X');
    return Block(13002, body);
  };
  // Accepted speaks of the framing alone: a bad emblem name skips that block and the chunk still
  // succeeds, while a missing start or end block or a length past the bytes fails it. Blocks take
  // effect as they are read, so the chunk without an end block fails but has already stored its
  // emblem.
  struct ChunkRow {
    const char* what;
    int chunk;
    std::vector<uint8_t> bytes;
    bool accepted;
    size_t emblems;
  } chunks[] = {
      {"a plain emblem", 22, Join({start, emblem("ok.ebm", 6), end}), true, 1},
      {"an emblem climbing out", 22, Join({start, emblem("../ok.ebm", 9), end}), true, 0},
      {"an emblem with a separator", 22, Join({start, emblem("a\\b.ebm", 7), end}), true, 0},
      {"an emblem name past its block", 22, Join({start, emblem("ok.ebm", 600), end}), true, 0},
      {"a block past the chunk", 22, Join({start, {0xCA, 0x32, 0xFF, 0xFF, 0, 0, 1, 2}}), false, 0},
      {"no end block", 22, Join({start, emblem("ok.ebm", 6)}), false, 1},
      {"a wrong start block", 22, Join({end, emblem("ok.ebm", 6), end}), false, 0},
      {"an empty chunk", 22, {}, false, 0},
      {"a cut block head", 22, Join({start, {0xCA, 0x32, 0x01}}), false, 0},
  };
  for (const ChunkRow& row : chunks) {
    SCOPED_TRACE(row.what);
    replayFacts.emblems.clear();
    EXPECT_EQ(mode.ReadReplayChunk(row.chunk, row.bytes), row.accepted);
    EXPECT_EQ(replayFacts.emblems.size(), row.emblems);
  }

  // Records handed to the packet handlers only when whole and of their tag.
  std::vector<uint8_t> item(19, 0);
  item[0] = 0x9D;
  std::vector<uint8_t> actor = BuildActorRecord(ActorRecordFields{}, 0x09FF);
  std::vector<uint8_t> lying = actor;
  // Raises the length inside the packet by five while the block's length stays right, so the two
  // disagree.
  lying[2] += 5;
  std::vector<uint8_t> wrongId = actor;
  // Turns the id into 0x09FD, the walking packet, while tag 217 stands for the standing one,
  // 0x09FF.
  wrongId[0] = 0xFD;
  struct RecordRow {
    const char* what;
    int chunk;
    std::vector<uint8_t> bytes;
    size_t handled;
  } records[] = {
      {"a ground item", 16, Join({Block(15000, {}), Block(207, item), Block(15001, {})}), 1},
      {"a short ground item", 16,
       Join({Block(15000, {}), Block(207, std::vector<uint8_t>(item.begin(), item.end() - 1)), Block(15001, {})}), 0},
      {"a ground item under another tag", 16, Join({Block(15000, {}), Block(205, item), Block(15001, {})}), 0},
      {"a standing actor", 15, Join({Block(10000, {}), Block(217, actor), Block(10001, {})}), 1},
      {"an actor whose length lies", 15, Join({Block(10000, {}), Block(217, lying), Block(10001, {})}), 0},
      {"an actor of another packet", 15, Join({Block(10000, {}), Block(217, wrongId), Block(10001, {})}), 0},
      {"an unknown actor tag", 15, Join({Block(10000, {}), Block(218, actor), Block(10001, {})}), 0},
      {"a cooldown of 19 bytes", 18, Join({Block(19000, {}), Block(19011, std::vector<uint8_t>(19)), Block(19001, {})}),
       0},
  };
  for (const RecordRow& row : records) {
    SCOPED_TRACE(row.what);
    handlers.packets.clear();
    // The result is not checked here, because these rows are about whether the record inside
    // reaches the handlers.
    mode.ReadReplayChunk(row.chunk, row.bytes);
    EXPECT_EQ(handlers.packets.size(), row.handled);
  }
  // A cooldown block needs 20 bytes, so the one of 19 must not have restored anything.
  EXPECT_TRUE(replayFacts.restored.empty());

  // Event records.
  auto event = [](uint16_t kind, std::vector<uint8_t> body, int lengthDelta = 0) {
    std::vector<uint8_t> out = {0xAE, 0x08, uint8_t(kind), uint8_t(kind >> 8), 0, 0};
    out.insert(out.end(), body.begin(), body.end());
    // The length counts the six head bytes as well. With lengthDelta it can be made to lie while
    // the bytes stay as they are: 248 bytes of body give 254, and a delta of 10 claims 264.
    const size_t length = out.size() + lengthDelta;
    out[4] = uint8_t(length);
    out[5] = uint8_t(length >> 8);
    return out;
  };
  // Fills the 25-byte name and the 223-byte text completely, without a zero byte. Each string must
  // stop at the end of its own field: 25 letters and 223 letters.
  std::vector<uint8_t> unterminated(248, 'A');
  std::vector<uint8_t> chatRoom = {200, 1, 0, 0, 200, 0, 0, 0};  // t = 456, p = 200
  // Behind the 24 bytes of lengths and settings come just 20 bytes, while the two lengths claim
  // 456 and 200. The title must then stay as it was.
  chatRoom.resize(24 + 20, 'x');
  std::vector<uint8_t> skill = {69, 0, 0, 0, 0x10, 0x27, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
  std::vector<uint8_t> manner = {117, 0, 0, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  mode.lastWhisperName = mode.lastWhisperText = "before";
  // For these calls true means that the game mode has dealt with the record, even by refusing it.
  // False leaves the event to someone else or says that it is no usable event.
  EXPECT_TRUE(mode.PlayReplayEvent(event(906, unterminated)));
  EXPECT_EQ(mode.lastWhisperName, std::string(25, 'A'));
  EXPECT_EQ(mode.lastWhisperText, std::string(223, 'A'));
  EXPECT_TRUE(mode.PlayReplayEvent(event(906, unterminated, 10)));  // a lying length: refused
  mode.chatRoomTitle = "kept";
  EXPECT_TRUE(mode.PlayReplayEvent(event(904, chatRoom)));
  EXPECT_EQ(mode.chatRoomTitle, "kept");
  // Cleared here so that the emptiness check speaks for message 117 alone.
  link.sent.clear();
  EXPECT_TRUE(mode.PlayReplayEvent(event(905, manner)));  // only message 69 is replayed
  EXPECT_TRUE(link.sent.empty());
  EXPECT_TRUE(mode.PlayReplayEvent(event(905, skill)));
  EXPECT_TRUE(mode.PlayReplayEvent(event(914, {12, 0, 0, 0})));  // not a recorded window: dropped here
  EXPECT_FALSE(mode.PlayReplayEvent(event(914, {0x3B, 1, 0, 0})));  // 315: the window manager's
  EXPECT_FALSE(mode.PlayReplayEvent(event(900, std::vector<uint8_t>(20))));
  // Three bytes, shorter than the six-byte head, so neither kind nor length can be read in full.
  const std::vector<uint8_t> cut = {0xAE, 0x08, 0x8B};
  EXPECT_FALSE(mode.PlayReplayEvent(cut));
}

// Seeded fuzz: cut and flipped chunks and events never read past their bytes
// (run under the sanitizers).
TEST_F(GameModeReplayTest, FuzzedChunksAndEvents) {
  CGameMode& mode = StartRecorded();
  // Well-formed chunks to damage: starting from valid framing, many rounds get past the first
  // checks and reach the code for single blocks.
  const std::vector<uint8_t> seeds[] = {
      Join({Block(13000, {}), Block(13002, {6, 0, 0, 0, 'o', 'k', '.', 'e', 'b', 'm', 1, 2}),
            Block(13004, {42, 0, 0, 0}), Block(13005, {7, 0, 0, 0}), Block(13001, {})}),
      Join({Block(10000, {}), Block(217, BuildActorRecord(ActorRecordFields{}, 0x09FF)), Block(10001, {})}),
      Join({Block(19000, {}), Block(19011, std::vector<uint8_t>(20, 1)), Block(19001, {})}),
  };
  const int chunkOf[] = {22, 15, 18};
  // A fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 random(34);
  for (int round = 0; round < 3000; ++round) {
    const size_t which = random() % 3;
    std::vector<uint8_t> bytes = seeds[which];
    // Up to three bytes are replaced, then the chunk is cut to a length from 0 to its full size.
    // The order matters: after the cut the vector may be empty, and the modulo would divide by
    // zero.
    for (int flips = random() % 4; flips > 0; --flips) bytes[random() % bytes.size()] = uint8_t(random());
    bytes.resize(random() % (bytes.size() + 1));
    // Shrinking with resize keeps the old capacity, so a read past the end of the cut vector would
    // still land inside its allocation and go unnoticed.
    std::vector<uint8_t> copy(bytes);  // exact-size heap block for the sanitizer
    mode.ReadReplayChunk(chunkOf[which], copy);
    std::vector<uint8_t> event(copy.begin(), copy.end());
    // The same damaged bytes are tried as an event. The event id is forced in, since random bytes
    // would rarely match it; the size checks keep very short inputs as they are.
    if (event.size() >= 2) {
      event[0] = 0xAE;
      event[1] = 0x08;
    }
    // Picks a kind from 903 to 910 (0x0387 to 0x038E), while length and body stay damaged.
    if (event.size() >= 4) event[2] = uint8_t(0x87 + random() % 8), event[3] = 0x03;
    mode.PlayReplayEvent(event);
  }
  // No result is compared; the test fails through a crash or a sanitizer report.
  SUCCEED();
}

}  // namespace
}  // namespace modetest
