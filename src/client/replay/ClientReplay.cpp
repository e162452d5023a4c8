/*
 * Records a play session as a snapshot of the client followed by the packets that arrive, and
 * plays such a file back through the same game code. Recording runs StartRecording,
 * WriteRecordingChunks, OnReceived per packet and StopRecording. Playback runs OpenSelected,
 * RestoreLoadedState and, once a game mode has its world, ApplyGameChunks. ReplayLink drives both
 * from its Poll and switches between the server's packets and the file's by the playback flag. The
 * writing and reading halves share tag tables and chunk numbers, so a change to one half needs its
 * match in the other.
 */
#include "client/replay/ClientReplay.h"

#include <algorithm>
#include <ctime>
#include <span>

#include "3dlib/Renderer.h"
#include "client/contents/ClientContents.h"
#include "client/replay/ClientReplayBlocks.h"
#include "mode/game/GameMode.h"
#include "platform/FileSystem.h"
#include "platform/WallClock.h"
#include "replay/StateBlocks.h"
#include "state/ClientState.h"
#include "state/quests/QuestReplay.h"
#include "state/quests/QuestScripts.h"
#include "state/shops/ShopsRecord.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

namespace {

// The chunks the game mode's init reads back in playback, in their order.
constexpr int kGameChunks[] = {22, 15, 16, 17, 23};

}  // namespace

ClientReplay::ClientReplay() {
  files_.SetReplay(&mgr_);
}

std::string ClientReplay::RecordedPathText() const { return platform::CurrentDirectory() + "/" + files_.Path(); }

// The info is handed to the replay object before the file is opened, whatever the open then
// returns. Without a client state, a game mode or a server type source the matching fields keep
// their defaults, so a recording can still start.
int ClientReplay::StartRecording() {
  mgr_.ResetInfo();
  const std::time_t now = static_cast<std::time_t>(platform::GetWallSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  replay::RecordingStart start;
  // The C library counts years from 1900 and months from 0, hence the two corrections: tm_year 100
  // and tm_mon 0 go in as year 2000, month 1.
  start.dateWord = replay::MakeDateWord(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  start.timeWord = replay::MakeTimeWord(local.tm_hour, local.tm_min, local.tm_sec);
  if (CClientState* state = sources_.state ? sources_.state() : nullptr) {
    start.name = state->GetCharName();
    start.sex = state->GetSex();
    start.mapName = std::string(state->Map().name.View());
    start.mapProperty = state->Map().key;
    start.cellX = state->Map().startX;
    start.cellY = state->Map().startY;
    start.direction = state->Map().startDir;
    start.serviceType = state->Services().Language().ServiceType();
  }
  // The player's cell where the recording starts (the map's start cell without a world).
  if (CGameMode* game = sources_.game ? sources_.game() : nullptr; game && game->World() && game->World()->player) {
    // These overwrite the map's start cell written above, so this step has to stay after the
    // client state's.
    start.cellX = game->World()->player->cellX;
    start.cellY = game->World()->player->cellY;
  }
  start.serverType = sources_.serverType ? sources_.serverType() : 0;
  mgr_.SetInfo(start);
  // StopRecording looks for the same 31 in FileMode() before it closes the file; OpenSelected
  // opens with 32 instead.
  return files_.OpenReplayFile(31);
}

namespace {

// The item lists and ten-record arrays of the item chunk, by tag, and the
// client-state lists and arrays that keep them (tags 4513 and 4522: the list
// the client fills nowhere, and the copy of the purchase picked last).
std::vector<std::pair<uint16_t, state::ItemListRecord*>> ItemLists(CClientState& s) {
  // The pointers lead into the live client state, so one table serves three users: ItemsOf copies
  // the lists out, ApplyItems appends to them and ClearForPlayback empties them. A list added here
  // takes part in all three at once.
  state::ItemsRecord& items = s.Items();
  state::ShopsRecord& shops = s.Shops();
  return {{4510, &items.inventory},         {4511, &shops.npcShopItems},     {4512, &shops.npcPurchaseItems},
          {4514, &shops.npcSellItems},      {4515, &items.storage},          {4516, &items.cart},
          {4517, &shops.otherShopItems},    {4518, &shops.shopSetupItems},   {4519, &shops.myShopItems},
          {4520, &shops.shopPurchaseItems}, {4521, &shops.buyingStoreItems}, {4522, &shops.shopPurchaseSent}};
}
// The spans view the state's own storage and are valid no longer than it. A span's constness does
// not reach its elements, which is why ApplyItems and ClearForPlayback can write through a const
// binding.
std::vector<std::pair<uint16_t, std::span<ITEM_INSTANCE>>> ItemArrays(CClientState& s) {
  state::ItemsRecord& items = s.Items();
  state::ShopsRecord& shops = s.Shops();
  return {{4601, items.equipSlots},       {4602, items.equipViewSlots},  {4603, items.specialEquipSlots},
          {4604, items.specialEquipViewSlots}, {4605, shops.myExchangeOffer}, {4606, shops.partnerExchangeOffer}};
}

replay::ItemBlock ItemsOf(CClientState& state) {
  replay::ItemBlock block;
  block.exchangeA = state.Shops().myExchangeMoney;
  block.exchangeB = state.Shops().partnerExchangeMoney;
  // Indexing the map creates the entry, so tag 4513 is present in the block with no records.
  // ItemLists has no row for it, and without this line the tag would be absent.
  block.lists[4513];  // written empty
  for (const auto& [tag, list] : ItemLists(state)) block.lists[tag].assign(list->begin(), list->end());
  for (const auto& [tag, array] : ItemArrays(state)) block.arrays[tag].assign(array.begin(), array.end());
  return block;
}

// The item chunk read back: the lists are appended to, the arrays filled in
// order with the records the chunk holds.
void ApplyItems(CClientState& state, const replay::ItemBlock& block) {
  state.Shops().myExchangeMoney = block.exchangeA;
  state.Shops().partnerExchangeMoney = block.exchangeB;
  // Appending relies on ClearForPlayback having run first. A list still holding 3 items that gets
  // 5 from the file would end with 8. A tag the block lacks leaves its list alone.
  for (const auto& [tag, list] : ItemLists(state))
    if (auto it = block.lists.find(tag); it != block.lists.end())
      list->Entries().insert(list->Entries().end(), it->second.begin(), it->second.end());
  // The shorter side sets the count. Four records read for a ten-record array fill slots 0 to 3
  // and leave the rest as they were; records beyond the array's end are dropped.
  for (const auto& [tag, array] : ItemArrays(state))
    if (auto it = block.arrays.find(tag); it != block.arrays.end())
      for (size_t i = 0; i < it->second.size() && i < array.size(); ++i) array[i] = it->second[i];
}

// Before chunk 3: the item lists and the equipment and exchange records are
// emptied, and so are the party's lists (played again from the start, they
// hold only what the file gives).
void ClearForPlayback(CClientState& state) {
  // ApplyItems and ApplyStateChunks append to these lists, so leftovers from an earlier session or
  // playback would mix with the file's entries.
  state.Party().members.clear();
  state.Party().friends.clear();
  for (const auto& [tag, list] : ItemLists(state)) list->Entries().clear();
  // These arrays have a fixed size and cannot be shortened, so the records are cleared one by one
  // and the slots stay.
  for (const auto& [tag, array] : ItemArrays(state))
    for (ITEM_INSTANCE& record : array) record.Clear();
}

// The character chunk's values kept by the status record: tag, status kind
// (the status packets' numbering) and whether the value is 64 bits wide.
struct CharacterStatusTag {
  uint16_t tag;
  int kind;
  // Picks SetU64 or SetU32 in CharacterOf and the matching read in ApplyCharacter. Both take it
  // from the same row, so the two sides cannot disagree about a tag's width.
  bool wide;
};
// The kind is used in both directions, for Status().Get when recording and Status().Set when
// playing. The row {1018, 22, true} writes status kind 22 as 64 bits under tag 1018 and puts it
// back the same way.
constexpr CharacterStatusTag kCharacterStatus[] = {
    {1015, 1, true},   {1016, 11, false}, {1017, 9, false},  {1018, 22, true},  {1019, 55, false},
    {1024, 13, false}, {1025, 14, false}, {1026, 15, false}, {1027, 16, false}, {1028, 17, false},
    {1029, 18, false}, {1036, 53, false}, {1037, 41, false}, {1038, 47, false}, {1039, 54, false},
    {1040, 45, false}, {1041, 46, false}, {1042, 42, false}, {1043, 43, false}, {1044, 44, false},
    {1045, 48, false}, {1046, 49, false}, {1047, 50, false}, {1048, 52, false}, {1049, 51, false},
    {1051, 20, false}, {1052, 0, false},  {1053, 4, false},  {1054, 23, false}, {1055, 2, false},
    {1056, 3, false},
};
// These tags stand outside the tables: CharacterOf and ApplyCharacter name them one by one, so a
// new one needs a line in both functions.
constexpr uint16_t kCharAccount = 1010, kCharId = 1011, kCharJob = 1014, kCharSkillPoints = 1020, kCharAmmo = 1050;
constexpr uint16_t kCharPartyOptions[2] = {1095, 1096};

// The character chunk's other 32-bit values and the client-state fields that
// keep them.
struct CharacterField {
  uint16_t tag;
  // Returns a reference, so the one accessor serves for reading in CharacterOf and for assigning
  // in ApplyCharacter.
  int32_t& (*field)(CClientState&);
};
// The expression must use the name s, the lambda's parameter, and must be an int32_t object: a
// field of another type does not bind to the returned reference and fails to compile. The lambda
// captures nothing, which lets it convert to the plain function pointer in CharacterField.
#define TV_FIELD(tag, expr) CharacterField{tag, [](CClientState& s) -> int32_t& { return expr; }}
const CharacterField kCharacterFields[] = {
    TV_FIELD(1012, s.Character().replayValues[0]),
    TV_FIELD(1013, s.Character().replayValues[1]),
    TV_FIELD(1021, s.Guild().skillPoints),          // 0x0162
    TV_FIELD(1022, s.Companions().skillPoints[0]),  // the homunculus's
    TV_FIELD(1023, s.Companions().skillPoints[1]),  // the mercenary's, shown beside it
    TV_FIELD(1030, s.Status().statBonus[0]),        // 0x00BD
    TV_FIELD(1031, s.Status().statBonus[1]),
    TV_FIELD(1032, s.Status().statBonus[2]),
    TV_FIELD(1033, s.Status().statBonus[3]),
    TV_FIELD(1034, s.Status().statBonus[4]),
    TV_FIELD(1035, s.Status().statBonus[5]),
    TV_FIELD(1057, s.Options().monsterSnapActive),  // the input's snap flag
    TV_FIELD(1058, s.Status().statusValue4),
    TV_FIELD(1060, s.Character().head),             // look 1
    TV_FIELD(1062, s.Character().shield),           // look 8
    TV_FIELD(1063, s.Character().bodyPalette),      // looks 0 and 7
    TV_FIELD(1064, s.Character().headPalette),      // look 6
    TV_FIELD(1065, s.Character().headgearViews[0]), // looks 3, 4, 5
    TV_FIELD(1066, s.Character().headgearViews[1]),
    TV_FIELD(1067, s.Character().headgearViews[2]),
    TV_FIELD(1068, s.Actors().lastBodyState),       // the three state words of 0x0229
    TV_FIELD(1069, s.Actors().healthState),
    TV_FIELD(1071, s.Character().garment),          // look 12
    // The viewed equipment's character: job, sex, head and the first six looks.
    TV_FIELD(1072, s.Items().viewed.job),
    TV_FIELD(1073, s.Items().viewed.sex),
    TV_FIELD(1074, s.Items().viewed.head),
    TV_FIELD(1075, s.Items().viewed.looks[0]),
    TV_FIELD(1076, s.Items().viewed.looks[1]),
    TV_FIELD(1077, s.Items().viewed.looks[2]),
    TV_FIELD(1078, s.Items().viewed.looks[3]),
    TV_FIELD(1079, s.Items().viewed.looks[4]),
    TV_FIELD(1080, s.Items().viewed.looks[5]),
    TV_FIELD(1083, s.Battle().teamScoreA),          // 0x02DE
    TV_FIELD(1084, s.Battle().teamScoreB),
    TV_FIELD(1086, s.Items().cartCount),            // 0x0121
    TV_FIELD(1087, s.Items().cartCountMax),
    TV_FIELD(1088, s.Items().cartWeight),
    TV_FIELD(1089, s.Items().cartWeightMax),
    TV_FIELD(1085, s.Character().balloonFont),      // 0x02EB and 0x02EF (one byte)
    TV_FIELD(1090, s.Vending().vendingSlots),       // 0x012D
    TV_FIELD(1091, s.Vending().buyingStoreSlots),   // 0x0810
    TV_FIELD(1092, s.Chat().commandValues[0]),
    TV_FIELD(1093, s.Chat().commandValues[1]),
    TV_FIELD(1100, s.Character().bodyStyle),        // look 13
    TV_FIELD(1101, s.Items().extraInventorySize),   // 0x0B18
};
#undef TV_FIELD
constexpr uint16_t kCharPartyExp = 1094;  // 0x0101 and 0x07D8
constexpr uint16_t kCharViewedName = 1081;  // the viewed equipment's owner (24 bytes)
constexpr uint16_t kCharWeapon = 1061;      // look 2: the weapon and the second weapon
constexpr uint16_t kCharGroup = 1082;       // 0x02DD: the player's group value (one byte)
constexpr uint16_t kCharShopTitle = 1097;   // the title of the player's own shop
constexpr uint16_t kCharCommandFlag = 1098; // one byte
constexpr uint16_t kCharPartnerSkill = 1099; // 0x0111 gave skill 336

// Record byte 139 of the chosen character, which the login area keeps (one
// byte, held as 32 bits), and the third state word of 0x0229 (the option bits).
constexpr uint16_t kCharChosenByte = 1059, kCharEffectState = 1070;

// Gathers the character's values by tag; WriteRecordingChunks then lays them out as the character
// chunk. ApplyCharacter is the mirror of this function.
replay::StateValues CharacterOf(CClientState& state) {
  replay::StateValues values;
  // The cast keeps the bit pattern, so -1 is held as 0xFFFFFFFF and becomes -1 again when
  // ApplyCharacter casts back to int32_t.
  for (const CharacterField& f : kCharacterFields) values.SetU32(f.tag, uint32_t(f.field(state)));
  values.SetU32(kCharChosenByte, state.Login().area.chosen.at139);
  values.SetU32(kCharEffectState, state.Character().effectState);
  values.SetU32(kCharPartyExp, state.Party().expSetting);
  const std::string& viewed = state.Items().viewed.name;
  // Just the text's own bytes go in, without a terminator. The reading side copes with both a NUL
  // and a field filled to its end.
  values.SetBytes(kCharViewedName, std::span(reinterpret_cast<const uint8_t*>(viewed.data()), viewed.size()));
  for (int i = 0; i < 2; ++i) values.SetU32(kCharPartyOptions[i], state.Party().options[size_t(i)] ? 1 : 0);
  values.SetU32(kCharAccount, state.Character().accountId);
  values.SetU32(kCharId, state.Character().charId);
  values.SetU32(kCharJob, uint32_t(state.Character().job));
  values.SetU32(kCharSkillPoints, uint32_t(state.Skills().skillPoints));
  values.SetU32(kCharAmmo, uint32_t(state.Items().ammoIndex));
  for (const CharacterStatusTag& t : kCharacterStatus) {
    int64_t value = 0;
    // A kind the status record does not hold gets no entry in the values, rather than a made-up
    // zero.
    if (!state.Status().Get(t.kind, &value)) continue;
    if (t.wide)
      values.SetU64(t.tag, uint64_t(value));
    else
      values.SetU32(t.tag, uint32_t(uint64_t(value)));  // the low 32 bits
  }
  values.SetU64(kCharWeapon, uint64_t(state.Character().weapon));
  values.SetU8(kCharGroup, state.Actors().playerGroupValue);
  values.SetText(kCharShopTitle, state.Vending().shopTitle);
  values.SetU8(kCharCommandFlag, state.Chat().commandFlag);
  values.SetU32(kCharPartnerSkill, state.Skills().lists.partnerSkillGained ? 1 : 0);
  return values;
}

// The Has tests make each value optional: a tag the chunk did not give leaves the client state's
// present value in place.
void ApplyCharacter(CClientState& state, const replay::StateValues& values) {
  if (values.Has(kCharAccount)) state.Character().accountId = values.U32(kCharAccount);
  if (values.Has(kCharId)) state.Character().charId = values.U32(kCharId);
  if (values.Has(kCharJob)) state.SetJob(int32_t(values.U32(kCharJob)));
  if (values.Has(kCharSkillPoints)) state.Skills().skillPoints = int32_t(values.U32(kCharSkillPoints));
  if (values.Has(kCharAmmo)) state.Items().ammoIndex = int32_t(values.U32(kCharAmmo));
  for (const CharacterField& f : kCharacterFields)
    if (values.Has(f.tag)) f.field(state) = int32_t(values.U32(f.tag));
  if (values.Has(kCharChosenByte)) state.Login().area.chosen.at139 = uint8_t(values.U32(kCharChosenByte));
  if (values.Has(kCharEffectState)) state.Character().effectState = values.U32(kCharEffectState);
  if (values.Has(kCharPartyExp)) state.Party().expSetting = values.U32(kCharPartyExp);
  if (const std::vector<uint8_t>* name = values.Bytes(kCharViewedName)) {
    // A fixed field: the text ends at its first NUL or at the field's end.
    const auto end = std::find(name->begin(), name->end(), uint8_t(0));
    state.Items().viewed.name.assign(name->begin(), end);
  }
  for (int i = 0; i < 2; ++i)
    if (values.Has(kCharPartyOptions[i])) state.Party().options[size_t(i)] = values.U32(kCharPartyOptions[i]) != 0;
  // A narrow value passes through int32_t before it is widened, which restores its sign. A status
  // of -5 is recorded as 0xFFFFFFFB and comes back as -5; widened directly from unsigned it would
  // become 4294967291.
  for (const CharacterStatusTag& t : kCharacterStatus)
    if (values.Has(t.tag))
      state.Status().Set(t.kind, t.wide ? int64_t(values.U64(t.tag)) : int64_t(int32_t(values.U32(t.tag))));
  if (values.Has(kCharWeapon)) state.Character().weapon = int64_t(values.U64(kCharWeapon));
  if (values.Has(kCharGroup)) state.Actors().playerGroupValue = uint8_t(values.U32(kCharGroup));
  if (values.Has(kCharShopTitle)) state.Vending().shopTitle = values.Text(kCharShopTitle);
  if (values.Has(kCharCommandFlag)) state.Chat().commandFlag = uint8_t(values.U32(kCharCommandFlag));
  if (values.Has(kCharPartnerSkill)) state.Skills().lists.partnerSkillGained = values.U32(kCharPartnerSkill) != 0;
}

}  // namespace

// Writes the snapshot a playback starts from. The parts are independent: a missing navigation
// side, client state, game mode or window manager leaves out its own chunks and the rest are still
// written.
void ClientReplay::WriteRecordingChunks() {
  if (navigation_) mgr_.WriteChunk(replay::kChunkNavigation, replay::WriteNaviReplayBlock(navigation_->Capture()));
  CClientState* state = sources_.state ? sources_.state() : nullptr;
  UIWindowMgr* windows = sources_.windows ? sources_.windows() : nullptr;
  if (state) {
    // The values are captured before the layout is looked up, and without a layout the character
    // chunk is left out. RestoreLoadedState makes the same lookup before it reads.
    const replay::StateValues character = CharacterOf(*state);
    if (const replay::StateBlockLayout* layout = replay::FindStateLayout(replay::kChunkCharacter))
      mgr_.WriteChunk(replay::kChunkCharacter, replay::WriteStateBlock(*layout, character));
    mgr_.WriteChunk(replay::kChunkStatus, clientreplay::WriteStatusChunk(*state));
    mgr_.WriteChunk(replay::kChunkQuest, state::WriteQuestReplayChunk(state->Quests().book));
    replay::PartyBlock party;
    party.value4010 = state->Party().refuseInvitations ? 1 : 0;  // 0x02C9
    party.value4011 = state->Party().dataValue;
    party.partyFlag = state->Party().flag;
    party.partyName = state->Party().name;
    party.text4014 = state->Party().messengerText;
    party.members.assign(state->Party().members.begin(), state->Party().members.end());
    party.friends.assign(state->Party().friends.begin(), state->Party().friends.end());
    mgr_.WriteChunk(replay::kChunkParty, replay::WritePartyBlock(party));
    mgr_.WriteChunk(replay::kChunkItems, replay::WriteItemBlock(ItemsOf(*state)));
    mgr_.WriteChunk(replay::kChunkCompanions, clientreplay::WriteCompanionChunk(*state));
    mgr_.WriteChunk(replay::kChunkDungeon, clientreplay::WriteDungeonChunk(*state, windows));
    // Chunk 11 is always empty and so never written.
    ClientContents* contents = ContentsOf(*state);
    // The entry queue and the window manager may both be null here, and the chunk is written
    // either way.
    mgr_.WriteChunk(replay::kChunkEntryQueue,
                    clientreplay::WriteEntryQueueChunk(contents ? &contents->EntryQueue() : nullptr, windows));
    mgr_.WriteChunk(replay::kChunkShortcuts, clientreplay::WriteShortcutChunk(*state));
  }
  if (CGameMode* game = sources_.game ? sources_.game() : nullptr) {
    // Written in another order than they are applied. ApplyGameChunks asks for them by number: 18
    // first, then the client-state chunks, then the order of kGameChunks.
    mgr_.WriteChunk(22, game->WriteReplayCaches());
    mgr_.WriteChunk(18, game->WriteReplayCooldowns());
    mgr_.WriteChunk(15, game->WriteReplayActors());
    mgr_.WriteChunk(16, game->WriteReplayGroundItems());
    mgr_.WriteChunk(17, game->WriteReplaySkillUnits());
    mgr_.WriteChunk(23, game->WriteReplayDialogFlag());
  }
  if (windows) {
    mgr_.WriteChunk(replay::kChunkWindowBlock20, windows->WriteReplaySettings());
    mgr_.WriteChunk(replay::kChunkWindowStates, windows->WriteReplayWindowStates());
    mgr_.WriteChunk(replay::kChunkWindowBlock21, windows->WriteReplayEmptyBlock());
  }
  // The packet chunk is begun after the snapshot chunks and the info. The rebuilt packets go in
  // ahead of anything received from the server, and the clock is started last, once all of this is
  // done.
  mgr_.WriteInfo(11);
  mgr_.BeginPacketChunk();
  mgr_.RecordInitialPackets(state ? clientreplay::RebuiltPackets(*state) : std::vector<std::vector<uint8_t>>{});
  mgr_.StartClock();
}

// The file mode decides, not the state, so a file is still closed when the state has already gone
// idle. With no recording file open this just reports the total time.
uint32_t ClientReplay::StopRecording() {
  // The game mode may have set the state to idle already.
  if (mgr_.FileMode() == 31) {
    mgr_.SetState(replay::kIdle);
    mgr_.StopClock();
    mgr_.CloseFile();
  }
  return mgr_.PackedTotalTime();
}

// Only the sign of the step counts: 3 speeds up by the same one notch as 1, and 0 changes nothing
// and returns the present factor.
float ClientReplay::ChangeSpeed(int step) {
  if (step > 0) mgr_.SpeedUp();
  if (step < 0) mgr_.SlowDown();
  return mgr_.SpeedFactor();
}

std::vector<std::string> ClientReplay::ScanFiles() {
  files_.Refresh();
  std::vector<std::string> names;
  for (const replay::ReplayFileEntry& e : files_.Entries()) names.push_back(e.name);
  return names;
}

// The comparison with 1 matters. OpenReplayFile can also return -2, which a plain conversion to
// bool would take for success.
bool ClientReplay::OpenSelected() { return files_.OpenReplayFile(32) == 1; }

ReplayStartHeader ClientReplay::RecordedHeader() const {
  const replay::ReplayInfo& info = mgr_.Info();
  ReplayStartHeader header;
  header.characterName = info.Name();
  header.mapName = info.MapName();
  header.x = info.cellX;
  header.y = info.cellY;
  header.direction = info.direction;
  header.sex = info.sex;
  return header;
}

// Runs after a file has been opened and before the game mode starts, since the map name, start
// cell and job it sets come from the recording. What needs a running game mode is left to
// ApplyGameChunks.
void ClientReplay::RestoreLoadedState() {
  mgr_.SetState(replay::kPaused);
  // Set before the check for a client state, so the game chunks are still due without one.
  // ReplayLink::Poll retries while this flag stands.
  gameChunksPending_ = true;
  CClientState* state = sources_.state ? sources_.state() : nullptr;
  if (!state) return;
  const replay::ReplayInfo& info = mgr_.Info();
  state->SetCharName(info.Name());
  state->SetSex(info.sex);
  state->SetMapName(info.MapName());
  state->Map().key = info.mapProperty;
  state->Map().startX = info.cellX;
  state->Map().startY = info.cellY;
  state->Map().startDir = info.direction;
  ClearForPlayback(*state);
  // The character's values (chunk 3) before the game mode starts.
  if (const replay::StateBlockLayout* layout = replay::FindStateLayout(replay::kChunkCharacter)) {
    replay::StateValues character;
    // A negative result means the chunk could not be read; the character's values then stay as
    // they are.
    if (replay::ReadStateBlock(*layout, mgr_.ReadChunk(replay::kChunkCharacter), character) >= 0)
      ApplyCharacter(*state, character);
  }
}

// Item and party entries are appended, so a second call without ClearForPlayback in between would
// double them. A block that fails to read is skipped, and its lists stay empty after the clearing.
void ClientReplay::ApplyStateChunks(CGameMode* game) {
  CClientState* state = sources_.state ? sources_.state() : nullptr;
  if (!state) return;
  UIWindowMgr* windows = sources_.windows ? sources_.windows() : nullptr;
  state::QuestBook& quests = state->Quests().book;
  // The callback passes the quests it is given to LoadOngoingQuest together with the Lua bridge,
  // which stays owned by the client state.
  state::ReadQuestReplayChunk(mgr_.ReadChunk(replay::kChunkQuest), quests, [&](uint32_t id, const state::QuestInfo& info) {
    state::LoadOngoingQuest(state->m_luaBridge.get(), quests, id, info);
  });
  // Null when there is no game mode, world or player; the status chunk is applied to the client
  // state in that case too.
  CGameActor* player = game && game->World() ? game->World()->player : nullptr;
  clientreplay::ApplyStatusChunk(*state, mgr_.ReadChunk(replay::kChunkStatus), player);
  replay::ItemBlock items;
  if (replay::ReadItemBlock(mgr_.ReadChunk(replay::kChunkItems), items) >= 0) ApplyItems(*state, items);
  clientreplay::ApplyCompanionChunk(*state, mgr_.ReadChunk(replay::kChunkCompanions));
  replay::PartyBlock party;
  if (replay::ReadPartyBlock(mgr_.ReadChunk(replay::kChunkParty), party) >= 0) {
    state->Party().refuseInvitations = party.value4010 != 0;
    state->Party().dataValue = party.value4011;
    state->Party().flag = party.partyFlag;
    state->Party().name = party.partyName;
    state->Party().messengerText = party.text4014;
    // The block is a local about to be discarded, so its entries are moved rather than copied.
    for (MemberInfo& m : party.members) state->Party().members.push_back(std::move(m));
    for (MemberInfo& m : party.friends) state->Party().friends.push_back(std::move(m));
  }
  clientreplay::ApplyDungeonChunk(*state, mgr_.ReadChunk(replay::kChunkDungeon), windows);
  ClientContents* contents = ContentsOf(*state);
  clientreplay::ApplyEntryQueueChunk(mgr_.ReadChunk(replay::kChunkEntryQueue),
                                     contents ? &contents->EntryQueue() : nullptr, windows);
  clientreplay::ApplyShortcutChunk(*state, mgr_.ReadChunk(replay::kChunkShortcuts));
}

// Leaves the pending flag alone when it returns false, so the next poll tries again. Once the
// world is there the flag is cleared first and the chunks are applied a single time per load.
bool ClientReplay::ApplyGameChunks() {
  CGameMode* game = sources_.game ? sources_.game() : nullptr;
  if (!game || !game->World()) return false;
  gameChunksPending_ = false;
  mgr_.ResetCounters();
  mgr_.SetSpeed(1.0f);
  // Chunk 18 goes ahead of the client-state chunks, which is why kGameChunks does not list it.
  game->ReadReplayChunk(18, mgr_.ReadChunk(18));
  ApplyStateChunks(game);
  if (CClientState* state = sources_.state ? sources_.state() : nullptr) {
    // The battleground scores the character chunk gave are shown with the world.
    WorldRenderer* scene = game->Game().world.renderer;
    if (CRenderer* renderer = scene ? scene->Renderer() : nullptr) {
      renderer->Overlays().teamScoreA = state->Battle().teamScoreA;
      renderer->Overlays().teamScoreB = state->Battle().teamScoreB;
    }
  }
  for (int chunk : kGameChunks) game->ReadReplayChunk(chunk, mgr_.ReadChunk(chunk));
  if (navigation_) {
    replay::NaviReplayBlock navigation;
    const bool read = replay::ReadNaviReplayBlock(mgr_.ReadChunk(replay::kChunkNavigation), navigation) >= 0;
    // Restore is called even when the block could not be read. The null pointer tells the
    // navigation side that the file gave it nothing.
    navigation_->Restore(read ? &navigation : nullptr);
  }
  if (UIWindowMgr* windows = sources_.windows ? sources_.windows() : nullptr) {
    windows->ReadReplaySettings(mgr_.ReadChunk(replay::kChunkWindowBlock20));
    windows->ReadReplayWindowStates(mgr_.ReadChunk(replay::kChunkWindowStates));
    windows->SkipReplayEmptyBlock(mgr_.ReadChunk(replay::kChunkWindowBlock21));
  }
  // Comes after the last chunk read, so the packets are taken from their start once the whole
  // snapshot is in place.
  mgr_.RewindPackets();
  return true;
}

// The packet is kept first, whether or not a recording runs. The result is true only when this
// poll records and the packet was accepted. PollRecording is asked instead of State because
// HandOver can change the state while packets of the same poll are still coming in.
bool ClientReplay::OnReceived(std::span<const uint8_t> packet) {
  mgr_.KeepLastPacket(packet);
  return mgr_.PollRecording() && mgr_.RecordPacket(packet, replay::kTimeNow);
}

void ClientReplay::HandOver() {
  UIWindowMgr* windows = sources_.windows ? sources_.windows() : nullptr;
  if (mgr_.State() == replay::kRecording) {
    if (windows) {
      // The window has to store its position before it is deleted. FollowMapEntry moves the new
      // window to the stored place.
      if (UIWindow* control = windows->GetWindow(WindowId::ReplayRecordControl))
        control->SendMsg(nullptr, WindowMsg::StoreReplayPosition);
      windows->DeleteWindow(WindowId::ReplayRecordControl);
    }
    mgr_.SetState(replay::kRecordingMapChange);
  } else if (mgr_.State() == replay::kPlaying) {
    mgr_.SetState(replay::kPlayingMapChange);
  }
  // The playback flag is enough by itself: a playback that was not in kPlaying, such as a paused
  // one, keeps its state but still gets its control window back on the new map.
  handOver_ = mgr_.State() == replay::kRecordingMapChange || mgr_.State() == replay::kPlayingMapChange ||
              mgr_.PlaybackFlag();
}

void ClientReplay::TickControls() {
  // Comes before the state is read and before the packets of this poll, so what follows goes by
  // one view of the state.
  mgr_.BeginPoll();
  const int state = mgr_.State();
  UIWindowMgr* windows = sources_.windows ? sources_.windows() : nullptr;
  if (state == replay::kPlaying) {
    if (UIWindow* control = windows ? windows->GetWindow(WindowId::ReplayControl) : nullptr)
      control->SendMsg(nullptr, WindowMsg::Refresh);
  } else if (state == replay::kRecording) {
    // The checkpoint does not depend on the window: it is written even while the control window is
    // closed. WriteRecordingChunks uses 11 for the info at the start, this uses 12.
    mgr_.WriteInfo(12);
    if (UIWindow* control = windows ? windows->GetWindow(WindowId::ReplayRecordControl) : nullptr)
      control->SendMsg(nullptr, WindowMsg::ReplayTick);
  }
}

void ClientReplay::ShowPlaybackPaused() {
  UIWindowMgr* windows = sources_.windows ? sources_.windows() : nullptr;
  if (UIWindow* control = windows ? windows->GetWindow(WindowId::ReplayControl) : nullptr)
    control->SendMsg(nullptr, WindowMsg::ReplayPlayPause);
}

void ClientReplay::FollowMapEntry() {
  if (!handOver_) return;
  CGameMode* game = sources_.game ? sources_.game() : nullptr;
  // A game mode whose loop was ended is the one being left.
  if (!game || !game->World() || game->loopFlag == 0) return;
  // Cleared only now that the new map's game mode is running; until then each poll returned above
  // and left the hand-over waiting.
  handOver_ = false;
  UIWindowMgr* windows = sources_.windows ? sources_.windows() : nullptr;
  if (mgr_.PlaybackFlag() && windows) {
    UIWindow* control = windows->MakeWindow(WindowId::ReplayControl);
    if (mgr_.State() == replay::kPlayingMapChange) {
      // The message goes out before SetState, so kPlaying is what stands afterwards, whatever the
      // window does on receiving it.
      if (control) control->SendMsg(nullptr, WindowMsg::ReplayPlayPause);
      mgr_.SetState(replay::kPlaying);
    }
  } else if (mgr_.State() == replay::kPlayingMapChange) {
    // Without a window manager or the playback flag there is no control to open, yet the state
    // must still leave the map change or the playback would stay stuck in it.
    mgr_.SetState(replay::kPlaying);
  }
  if (mgr_.State() == replay::kRecordingMapChange) {
    mgr_.SetState(replay::kRecording);
    if (UIWindow* control = windows ? windows->MakeWindow(WindowId::ReplayRecordControl) : nullptr) {
      control->Move(mgr_.windowX, mgr_.windowY);
      control->SendMsg(nullptr, WindowMsg::PlayReplayState);
    }
  }
}

// ---------------------------------------------------------------- ports

void ReplayWindowStatus::RecordEvent(const std::vector<uint8_t>& event, bool stamped) {
  // Events that come while the state is not kRecording, for example during a map change, are
  // dropped.
  if (replay_.Mgr().State() == replay::kRecording)
    replay_.Mgr().RecordPacket(event, stamped ? replay::kTimeNow : replay::kTimeNone);
}

int ReplayWindowData::OpenSelected(ui::ReplayHeader* header) {
  if (!replay_.OpenSelected()) return 0;
  // A caller that only wants the file opened may pass null. On failure the header is left
  // untouched.
  if (header) {
    const replay::ReplayInfo& info = replay_.Mgr().Info();
    header->serverType = info.serverType;
    header->character = info.Name();
    header->map = info.MapName();
    header->date = replay_.Mgr().DateWord();
    header->time = replay_.Mgr().TimeWord();
    header->totalTime = replay_.Mgr().PackedTotalTime();
  }
  return 1;
}

int ReplayWindowData::ClientServerType() { return replay_.ServerType(); }

std::string ReplayWindowData::LocationText() {
  const CGameMode* game = game_ ? game_() : nullptr;
  return game ? game->GetLocationText() : std::string();
}

// The array parameter is really a pointer and its size is not checked, so the caller must provide
// room for ten bytes.
void ReplayWindowData::GetOptionBytes(uint8_t out[10]) {
  for (int i = 0; i < 10; ++i) out[i] = replay_.Mgr().Option(i);
}

void ReplayWindowData::SetOptionBytes(const uint8_t bytes[10]) {
  replay_.Mgr().SetOptions(std::span<const uint8_t>(bytes, 10));
}

void ReplayWindowData::StoreWindowPosition(int x, int y) {
  replay_.Mgr().windowX = x;
  replay_.Mgr().windowY = y;
}

// The caller gets false during playback, the same answer as for a send the server link refused.
bool ReplayLink::Send(const uint8_t* packet, size_t length) {
  // A replay being played has no server: nothing goes out.
  return Playing() ? false : link_.Send(packet, length);
}

bool ReplayLink::Poll() {
  // Once a frame: the playback clock steps, or the recording's checkpoint.
  replay::ReplayMgr& mgr = replay_.Mgr();
  // The hand-over comes before the tick, so a state that returns to recording or playing here is
  // already the one TickControls works with in this poll.
  replay_.FollowMapEntry();
  replay_.TickControls();
  if (Playing()) {
    // The result can be ignored: if the world is not ready the flag stays set and the next poll
    // tries again. The snapshot goes in before the clock steps below.
    if (replay_.GameChunksPending()) replay_.ApplyGameChunks();
    // At the end of the recording the clock pauses: the control shows it.
    if (!mgr.TickClock()) replay_.ShowPlaybackPaused();
    // The server link is not polled during playback, so the answer does not depend on whether it
    // is connected.
    return true;
  }
  return link_.Poll();
}

bool ReplayLink::Connect(const ServerAddress& address) { return Playing() ? false : link_.Connect(address); }

bool ReplayLink::ReceivePacket(std::vector<uint8_t>& packet) {
  if (Playing()) {
    uint16_t id = 0;
    // False means the file has no packet to hand out now; the caller sees it as an empty queue.
    if (!replay_.Mgr().ReadNextPacket(packet, id)) return false;
    if (watch_) watch_({id, true, false});
    return true;
  }
  if (!link_.ReceivePacket(packet)) return false;
  const bool recorded = replay_.OnReceived(packet);
  // The id is the first two bytes, low byte first: 0x29 0x02 gives 0x0229. The size test keeps
  // shorter packets from being read past their end.
  if (watch_ && packet.size() >= 2) watch_({uint16_t(packet[0] | packet[1] << 8), false, recorded});
  return true;
}

size_t ReplayLink::DispatchPackets(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) {
  // Played packets go with an empty tap, so Pass does not run for them and they are not recorded
  // again.
  if (Playing()) return DispatchEach(handlers, buffer, PacketTap{});
  // The server's packets pass through here on their way to the handlers, in
  // place: each the tap names is kept and recorded as ReceivePacket keeps
  // it; the others cost the link's loop one flag test.
  return link_.DispatchTapped(handlers, buffer, tap_);
}

// Static because the tap holds a plain function and a self pointer, which the constructor set to
// this link. It must treat a packet as the server half of ReceivePacket does, or recordings would
// differ with the way packets are fetched.
void ReplayLink::Pass(void* self, std::span<const uint8_t> packet) {
  ReplayLink& link = *static_cast<ReplayLink*>(self);
  const bool recorded = link.replay_.OnReceived(packet);
  if (link.watch_ && packet.size() >= 2) link.watch_({uint16_t(packet[0] | packet[1] << 8), false, recorded});
}
