// The game mode's replay records: the chunk writers and readers, the event
// records of packet 0x08AE and their playback.
#include "mode/game/GameModeReplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/game/HeldObjectReplay.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/game/PlayHelpers.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "replay/ReplayFormat.h"
#include "replay/ReplayRecords.h"
#include "ui/replay/ReplayEvents.h"
#include "world/actors/Actor.h"
#include "world/ground/CellSpace.h"
#include "world/ground/GroundItem.h"
#include "world/ground/GroundSkill.h"
#include "shell/ReplayState.h"
#include "shell/ActorState.h"

namespace gamereplay {

// The start block goes out at construction, so it precedes whatever the caller adds. WalkChunk
// refuses a chunk that opens with another tag.
ChunkWriter::ChunkWriter(const ChunkTags& tags) : tags_(tags) { Block(tags.start, {}); }

// A block is a 2-byte tag, a 4-byte length and the body. The length counts the body alone, so a
// 4-byte body takes 10 bytes in the chunk.
void ChunkWriter::Block(uint16_t tag, std::span<const uint8_t> body) {
  platform::ByteWriter out(bytes_);
  out.U16(tag);
  out.U32(static_cast<uint32_t>(body.size()));
  out.Bytes(body);
}

// Moves the bytes out, so the writer is spent afterwards. Without the end block written here
// WalkChunk would report the chunk as broken.
std::vector<uint8_t> ChunkWriter::Finish() {
  Block(tags_.end, {});
  return std::move(bytes_);
}

// Blocks are visited as they are read, before the end is known to be there. A false result can
// therefore follow visits that have already taken effect. Empty input gives false, and bytes after
// the end block are ignored.
bool WalkChunk(std::span<const uint8_t> bytes, const ChunkTags& tags,
               const std::function<void(uint16_t, std::span<const uint8_t>)>& visit) {
  platform::ByteReader in(bytes);
  bool first = true;
  while (in.Has(6)) {
    const uint16_t tag = in.U16();
    const uint32_t length = in.U32();
    // The length comes from the data, so it is checked against what is left before a body is cut
    // out. A block that claims more than remains ends the walk.
    if (!in.Has(length)) return false;
    const std::span<const uint8_t> body = in.Bytes(length);
    if (first && tag != tags.start) return false;
    first = false;
    if (tag == tags.end) return true;
    if (tag != tags.start) visit(tag, body);
  }
  return false;
}

namespace {

// Bit fields filled from the most significant bit of the first byte.
class BitPacker {
 public:
  explicit BitPacker(uint8_t* out) : out_(out) {}
  // Bits are only set, not cleared, so the target bytes must start as zero. Bits of the value
  // above the given width are dropped. As a first field, 5 in 10 bits is 0000000101, which leaves
  // 0x01 in the first byte and 0x40 in the second.
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i, ++at_)
      if ((value >> i) & 1) out_[at_ / 8] |= static_cast<uint8_t>(0x80 >> (at_ % 8));
  }

 private:
  uint8_t* out_;
  int at_ = 0;
};

// A path coordinate as a cell and sixteenths.
void CellAndSub(float value, uint32_t& cell, uint32_t& sub) {
  // Converting a negative float to an unsigned integer is undefined, so everything up to zero
  // becomes cell 0, sub 0.
  if (value <= 0.0f) {
    cell = sub = 0;
    return;
  }
  // The half shift makes a whole coordinate the middle of its cell: 12.0 gives cell 12 and sub 8,
  // while 12.75 becomes 13.25 and gives cell 13 and sub 4.
  const float shifted = value + 0.5f;
  cell = static_cast<uint32_t>(shifted);
  sub = static_cast<uint32_t>((shifted - static_cast<float>(cell)) * 16.0f);
}

}  // namespace

// Builds one actor packet: a fixed head followed by the name without a terminator. Packet 0x09FD
// is the walking layout, and every other id gets the standing one. The order and width of the
// writes are the packet format, so a field cannot be moved or resized alone.
std::vector<uint8_t> BuildActorRecord(const ActorRecordFields& a, uint16_t packetId) {
  const bool walking = packetId == 0x09FD;
  // Both sizes must equal the sum of the fields written below. The standing head lacks the 4-byte
  // path time, has 3 position bytes instead of 6, and adds 1 state byte: 90 - 4 - 3 + 1 = 84.
  const size_t head = walking ? 90 : 84;
  // The packet states its whole length in 16 bits, so the name is cut to what the head leaves: at
  // most 65445 bytes when walking and 65451 when standing.
  const std::string_view name = std::string_view(a.name).substr(0, std::min<size_t>(a.name.size(), 0xFFFF - head));
  std::vector<uint8_t> record(head, 0);
  // Type 0 has the fields for character id, headgear, robe and marks filled. Other types write
  // zeros there, which keeps the later fields at the same offsets.
  const bool pc = a.objectType == 0;
  platform::ByteWriter out(record.data(), record.size());
  out.U16(packetId);
  out.U16(static_cast<uint16_t>(head + name.size()));
  out.U8(a.objectType);
  out.U32(a.gid);
  out.U32(pc ? a.charId : 0);
  out.U16(a.moveSpeed);
  out.U16(a.bodyState);
  out.U16(a.healthState);
  out.U32(a.option);
  out.U16(a.displayJob);
  out.U16(a.headValue);
  // The same value is written twice, here widened to 64 bits and again below as 32 bits after the
  // mark value.
  out.I64(pc ? int64_t(a.markExtra) : 0);
  out.U16(pc ? a.headgear1 : 0);
  if (walking) out.U32(a.pathTime);
  out.U16(pc ? a.headgear2 : 0);
  out.U16(pc ? a.headgear3 : 0);
  out.U16(pc ? a.headPalette : 0);
  out.U16(a.bodyPalette);
  out.U16(pc ? a.headDirection : 0);
  out.U16(pc ? a.robe : 0);
  out.U32(a.guildId);
  out.U16(a.emblemVersion);
  out.U16(pc ? a.markValue : 0);
  out.I32(pc ? a.markExtra : 0);
  out.U8(a.pickPriority ? 1 : 0);
  out.U8(a.sex);
  // The offset is kept because Fill moves the writer past the position bytes, while BitPacker then
  // sets their bits directly in the record. The record must not be resized while the packer holds
  // that pointer, which is one reason the name is appended last.
  const size_t positionAt = out.Position();
  if (walking) {
    uint32_t fromX, fromY, subX, subY;
    CellAndSub(a.fromX, fromX, subX);
    CellAndSub(a.fromY, fromY, subY);
    out.Fill(6, 0);
    BitPacker bits(record.data() + positionAt);
    // Four 10-bit cells and two 4-bit fractions make 48 bits, exactly the 6 bytes filled above. A
    // cell of 1024 or more would lose its high bits. Only the start has a fraction; the
    // destination is a whole cell.
    bits.Put(fromX, 10);
    bits.Put(fromY, 10);
    bits.Put(static_cast<uint32_t>(a.cellX), 10);
    bits.Put(static_cast<uint32_t>(a.cellY), 10);
    bits.Put(subX, 4);
    bits.Put(subY, 4);
  } else {
    out.Fill(3, 0);
    BitPacker bits(record.data() + positionAt);
    // Two 10-bit cells and a 4-bit direction fill the 3 bytes exactly.
    bits.Put(static_cast<uint32_t>(a.cellX), 10);
    bits.Put(static_cast<uint32_t>(a.cellY), 10);
    bits.Put(static_cast<uint32_t>(GetDirectionFromAngle(a.angle)), 4);
  }
  out.U8(a.xSize);
  out.U8(a.ySize);
  if (!walking) out.U8(a.state == actor::kDead ? 1 : a.state == actor::kSit ? 2 : 0);
  out.U16(a.level);
  out.U16(a.font);
  out.I32(a.gaugeMaxHp);
  out.I32(a.gaugeHp);
  out.U8(a.bossKind);
  out.U16(pc ? a.lastLookValue : 0);
  record.insert(record.end(), name.begin(), name.end());
  return record;
}

// Only the name carries a length. The file runs to the end of the body, so nothing can be added
// after it without changing ReadReplayCaches too.
std::vector<uint8_t> EmblemBlock(std::string_view name, std::span<const uint8_t> file) {
  std::vector<uint8_t> block;
  platform::ByteWriter out(block);
  out.U32(static_cast<uint32_t>(name.size()));
  out.Bytes(name.data(), name.size());
  out.Bytes(file);
  return block;
}

// A name read back from a chunk is used to write a file, so it must be a bare file name: no
// separators, drive colon or control bytes, and at most 64 bytes. Two dots in a row are refused
// anywhere, so "a..b" fails as well.
bool IsPlainEmblemName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Reads the number after the last space: "Red Potion 15" gives 15. A text without a space gives 0,
// and so does a last word that does not start with a number.
int32_t AmountOfShownName(std::string_view name) {
  const size_t space = name.rfind(' ');
  if (space == std::string_view::npos) return 0;
  return std::atoi(std::string(name.substr(space + 1)).c_str());
}

// WriteReplayActors writes tags 214 and 217 alone; the others are accepted on reading. An unknown
// tag gives 0, which ReadReplayChunk takes as a record to skip.
uint16_t ActorPacketOfTag(uint16_t tag) {
  switch (tag) {
    case 202: return 0x0131;  // a merchant's shop sign
    case 204: return 0x0814;
    case 208: return 0x02EC;
    case 210: return 0x07F9;
    case 212: return 0x0914;
    case 213: return 0x09DB;
    case 214: return 0x09FD;
    case 215: return 0x0915;
    case 216: return 0x09DD;
    case 217: return 0x09FF;
    case 401: return 0x0984;
    default: return 0;
  }
}

}  // namespace gamereplay

using namespace gamereplay;

namespace {

std::vector<uint8_t> U32Body(uint32_t value) {
  return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}


}  // namespace

// ---------------------------------------------------------------------------
// The playback bar's location line

std::string CGameMode::GetLocationText() const {
  const CWorld* world = World();
  const CGameActor* player = world ? world->player : nullptr;
  return player ? FormatLocationText(mapName, {player->cellX, player->cellY}) : std::string();
}

// ---------------------------------------------------------------------------
// Chunk writers

std::vector<uint8_t> CGameMode::WriteReplayCooldowns() {
  const uint32_t now = platform::GetTickMs();
  ChunkWriter chunk(kCooldownsChunk);
  for (const CooldownRecord& cooldown : Requests().Cooldowns()) {
    std::vector<uint8_t> body;
    platform::ByteWriter out(body);
    out.U32(cooldown.id);
    const int32_t first = cooldown.values[0];
    // The first value is a tick of this run's clock, which means nothing in a later run, so its
    // distance from now is stored: 50000 at tick 42000 becomes 8000. The unsigned subtraction
    // stays right when the tick counter wraps. The values 0 and 999999 are not treated as ticks
    // and go out unchanged.
    out.I32(first == 0 || first == 999999 ? first : static_cast<int32_t>(uint32_t(first) - now));
    for (int i = 1; i < 4; ++i) out.I32(cooldown.values[i]);
    chunk.Block(19011, body);
  }
  return chunk.Finish();
}

std::vector<uint8_t> CGameMode::WriteReplayCaches() {
  PlayerRequestFacts& facts = Requests();
  ChunkWriter chunk(kCachesChunk);
  // The name cards only when there are some.
  if (const std::vector<uint8_t> cards = facts.NameCardBlock(); !cards.empty()) chunk.Block(13003, cards);
  // Many actors can share a guild, so each emblem name is written once. A name is noted only after
  // its file was read, so an unreadable file is tried again at the next actor of that guild.
  std::vector<std::string> written;
  auto emblem = [&](int32_t guildId) {
    if (guildId < 1) return;
    const std::string name = facts.EmblemFileName(guildId);
    if (name.empty() || std::find(written.begin(), written.end(), name) != written.end()) return;
    std::vector<uint8_t> file;
    if (!facts.ReadEmblemFile(name, file)) return;
    chunk.Block(13002, EmblemBlock(name, file));
    written.push_back(name);
  };
  CWorld* world = World();
  CGameActor* player = world ? world->player : nullptr;
  const int32_t playerGuild = player ? player->GetGuildId() : 0;
  emblem(playerGuild);
  if (world)
    for (CGameActor* actor : world->actors) emblem(actor->GetGuildId());
  // The guild id must come before the emblem version: ReadReplayCaches keeps the id from this
  // block and applies both when the version block arrives. Without a player the id is 0.
  chunk.Block(13004, U32Body(static_cast<uint32_t>(playerGuild)));
  chunk.Block(13005, U32Body(static_cast<uint32_t>(facts.EmblemVersion(playerGuild))));
  return chunk.Finish();
}

std::vector<uint8_t> CGameMode::WriteReplayActors() {
  PlayerRequestFacts& facts = Requests();
  ChunkWriter chunk(kActorsChunk);
  CWorld* world = World();
  if (world) {
    for (CGameActor* actor : world->actors) {
      ActorRecordFields a;
      a.objectType = static_cast<uint8_t>(actor->objectType);
      a.gid = static_cast<uint32_t>(actor->gid);
      a.charId = actor->GetCharId();
      a.moveSpeed = static_cast<uint16_t>(actor->moveSpeed);
      a.bodyState = static_cast<uint16_t>(actor->bodyState);
      a.healthState = static_cast<uint16_t>(actor->healthState);
      a.option = actor->GetOptionWord();
      a.displayJob = static_cast<uint16_t>(actor->GetDisplayJob(-1));
      a.headValue = static_cast<uint16_t>(actor->marks.headValue);
      a.markValue = static_cast<uint16_t>(actor->MarkValue());
      a.markExtra = actor->MarkExValue();
      a.pathTime = actor->pathTime;
      a.guildId = static_cast<uint32_t>(actor->GetGuildId());
      a.emblemVersion = static_cast<uint16_t>(facts.EmblemVersion(actor->GetGuildId()));
      a.pickPriority = actor->pickPriority != 0;
      a.sex = static_cast<uint8_t>(actor->sex);
      a.cellX = actor->cellX;
      a.cellY = actor->cellY;
      a.angle = actor->angle;
      a.state = actor->state;
      a.xSize = static_cast<uint8_t>(actor->marks.xSize);
      a.ySize = static_cast<uint8_t>(actor->marks.ySize);
      a.level = static_cast<uint16_t>(actor->level);
      a.font = actor->fontNumber;
      a.bossKind = actor->bossKind;
      a.gaugeMaxHp = actor->GetGaugeMaxHp();
      a.gaugeHp = actor->GetGaugeHp();
      // The name is looked up by the gid stored above, so that assignment has to come first.
      a.name = facts.ActorName(a.gid);
      // The headgear, palettes, robe and head direction that BuildActorRecord writes are not set
      // in this loop; they are left to this call.
      facts.FillActorLooks(*actor, a);
      const bool walking = actor->state == actor::kWalk;
      if (walking) {
        int direction = 0;
        // The path's step times are the server's: its start is where the
        // actor stands on the server's clock now.
        actor->path.GetPositionAtTime(actor->ServerNow(), a.fromX, a.fromY, direction);
      }
      // The id picks the layout in BuildActorRecord, and the tag must map back to the same id in
      // ActorPacketOfTag. If the two disagree, the reader drops the record. Sitting and dead
      // actors use the standing packet, whose state byte tells them apart.
      const uint16_t id = walking ? 0x09FD : 0x09FF;
      chunk.Block(walking ? 214 : 217, BuildActorRecord(a, id));
    }
  }
  return chunk.Finish();
}

std::vector<uint8_t> CGameMode::WriteReplayGroundItems() {
  ChunkWriter chunk(kGroundItemsChunk);
  CWorld* world = World();
  if (world) {
    const CellSpace cells(world->attr);
    for (CItem* item : world->items) {
      const FineCell cell = cells.WorldToCellFine(item->pos.x, item->pos.z);
      replay::GroundItemRecord record;
      record.objectId = item->objectId;
      record.itemId = static_cast<uint32_t>(item->itemId);
      record.identified = item->identified;
      record.cellX = static_cast<uint16_t>(cell.x);
      record.cellY = static_cast<uint16_t>(cell.y);
      // The amount is taken from the item's label, so a label that does not end in a number is
      // recorded with amount 0.
      record.amount = static_cast<uint16_t>(AmountOfShownName(item->label));
      record.subX = static_cast<uint8_t>(cell.subX);
      record.subY = static_cast<uint8_t>(cell.subY);
      const std::vector<uint8_t> body = replay::GroundItemBody(record);
      chunk.Block(207, body);
    }
  }
  return chunk.Finish();
}

std::vector<uint8_t> CGameMode::WriteReplaySkillUnits() {
  ChunkWriter chunk(kSkillUnitsChunk);
  CWorld* world = World();
  if (world) {
    const CellSpace cells(world->attr);
    const float size = 5.0f;
    for (CSkill* unit : world->skills) {
      if (const auto* graffiti = dynamic_cast<const CGraffiSkill*>(unit)) {
        // A ground text: its cell and its text.
        chunk.Block(206, replay::GraffitiUnitBody(unit->unitId, unit->creatorId,
                                                  static_cast<uint16_t>(graffiti->cellX),
                                                  static_cast<uint16_t>(graffiti->cellY), graffiti->text));
        // A ground text has its own tag and body, so it must not also be written as an ordinary
        // unit below.
        continue;
      }
      // World positions count from the middle of the map at 5 units a cell, so half the map is
      // added back. On a map 200 cells wide, x = -12.5 gives 100 - 2.5 = 97.5, which is cell 97.
      // Rounding down keeps a unit in the cell it stands in.
      const auto x = static_cast<uint16_t>(std::floor(cells.GetMapWidth() / 2 + unit->pos.x / size));
      const auto y = static_cast<uint16_t>(std::floor(cells.GetMapHeight() / 2 + unit->pos.z / size));
      chunk.Block(205, replay::SkillUnitBody(unit->unitId, unit->creatorId, x, y,
                                             static_cast<uint8_t>(unit->GetDisplayJob(-1))));
    }
  }
  return chunk.Finish();
}

std::vector<uint8_t> CGameMode::WriteReplayDialogFlag() {
  ChunkWriter chunk(kDialogFlagChunk);
  chunk.Block(14011, U32Body(static_cast<uint32_t>(npcDialogOpen)));
  return chunk.Finish();
}

// ---------------------------------------------------------------------------
// Chunk readers

namespace {

// The callers check that the body is 4 bytes long before they call this.
uint32_t U32Of(std::span<const uint8_t> body) {
  platform::ByteReader in(body);
  return in.U32();
}

}  // namespace

bool CGameMode::ReadReplayCooldowns(std::span<const uint8_t> bytes) {
  std::vector<CooldownRecord> cooldowns;
  const bool ok = WalkChunk(bytes, kCooldownsChunk, [&](uint16_t tag, std::span<const uint8_t> body) {
    // A cooldown body is the id and four values of 4 bytes each, 20 in all. Blocks of another tag
    // or size are passed over without failing the chunk.
    if (tag != 19011 || body.size() != 20) return;
    platform::ByteReader in(body);
    CooldownRecord record;
    record.id = in.U32();
    for (int32_t& value : record.values) value = in.I32();
    cooldowns.push_back(record);
  });
  // The records go over even when the walk failed, so those read before the break are kept. The
  // first value is handed on as stored, still relative to the time of recording.
  Requests().RestoreCooldowns(cooldowns);
  return ok;
}

bool CGameMode::ReadReplayCaches(std::span<const uint8_t> bytes) {
  PlayerRequestFacts& facts = Requests();
  // Lives outside the visitor because the guild id and the emblem version arrive in separate
  // blocks.
  int32_t guildId = 0;
  return WalkChunk(bytes, kCachesChunk, [&](uint16_t tag, std::span<const uint8_t> body) {
    if (tag == 13002) {
      platform::ByteReader in(body);
      const uint32_t n = in.U32();
      // The name length is part of the record. One that reaches past the body drops this emblem,
      // and the walk goes on with the next block.
      if (!in.Has(n)) return;
      const std::span<const uint8_t> nameBytes = in.Bytes(n);
      const std::string name(nameBytes.begin(), nameBytes.end());
      if (!IsPlainEmblemName(name)) return;
      facts.WriteEmblemFileIfMissing(name, in.Rest());
    } else if (tag == 13003) {
      facts.RestoreNameCards(body);
    } else if (tag == 13004 && body.size() == 4) {
      guildId = static_cast<int32_t>(U32Of(body));
    } else if (tag == 13005 && body.size() == 4) {
      facts.RestoreGuild(guildId, static_cast<int32_t>(U32Of(body)));
      // The guild is restored above in any case; the player's actor gets it only when the world
      // already has one.
      if (CWorld* world = World(); world && world->player)
        world->player->SetGuildInfo(guildId, static_cast<int32_t>(U32Of(body)));
    }
  });
}

// The result tells whether the chunk was well formed, not whether its records were applied: a
// record that fails its checks is skipped and the walk goes on. An unknown chunk number gives
// false.
bool CGameMode::ReadReplayChunk(int number, std::span<const uint8_t> bytes) {
  // An actor, item or unit record goes to the handler of its packet when it
  // is exactly one whole packet of that id.
  const PacketLengthTable& lengths = game_.link.Lengths();
  // The reads depend on their order: the id first, then, for a variable packet alone, the length
  // that follows it. A fixed packet must have the table's size. A variable one must state its own
  // size and reach the table's minimum, so a 0x09FF record with a 6-byte name states 90 and must
  // be 90 bytes long.
  auto replayPacket = [&](uint16_t expected, std::span<const uint8_t> body) {
    platform::ByteReader in(body);
    if (expected == 0 || in.U16() != expected) return;
    const PacketLengthInfo info = lengths.GetLength(expected);
    if (info.kind == kPacketFixed ? body.size() != size_t(info.value)
                                  : (info.kind != kPacketVariable || in.U16() != body.size() ||
                                     body.size() < size_t(info.value)))
      return;
    // The handler's answer is ignored. Unlike a live batch in MapServerLink::DispatchEach, an
    // unknown id here does not reset the link's queues.
    game_.packets.Handle(body.data(), body.size());
  };
  switch (number) {
    case kCooldownsChunk.chunk:
      return ReadReplayCooldowns(bytes);
    case kCachesChunk.chunk:
      return ReadReplayCaches(bytes);
    case kActorsChunk.chunk:
      return WalkChunk(bytes, kActorsChunk, [&](uint16_t tag, std::span<const uint8_t> body) {
        replayPacket(ActorPacketOfTag(tag), body);
      });
    case kGroundItemsChunk.chunk:
      return WalkChunk(bytes, kGroundItemsChunk, [&](uint16_t tag, std::span<const uint8_t> body) {
        if (tag == 207 && body.size() == 19) replayPacket(0x009D, body);
      });
    case kSkillUnitsChunk.chunk:
      return WalkChunk(bytes, kSkillUnitsChunk, [&](uint16_t tag, std::span<const uint8_t> body) {
        if (tag == 205 && body.size() == 16) replayPacket(0x011F, body);
        if (tag == 206 && body.size() == 97) replayPacket(0x01C9, body);
      });
    case kDialogFlagChunk.chunk:
      return WalkChunk(bytes, kDialogFlagChunk, [&](uint16_t tag, std::span<const uint8_t> body) {
        if (tag == 14011 && body.size() == 4) npcDialogOpen = static_cast<int32_t>(U32Of(body));
      });
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Event records

void CGameMode::RecordWhisperEvent(const std::array<uint8_t, 25>& name, const std::array<uint8_t, 223>& text) {
  PlayerRequestFacts& facts = Requests();
  // Whispers need the replay option as well as a running recording; the other two event recorders
  // check the recording alone.
  if (facts.ReplayState() != replay::kRecording || !facts.ReplayOptionSet()) return;
  facts.RecordPacket(replay::WhisperEvent(name, text));
}

bool CGameMode::RecordMessageEvent(int message, int32_t value, int32_t a, int32_t b) {
  PlayerRequestFacts& facts = Requests();
  // The same message and value are checked again in PlayReplayEvent, so a change to what is
  // recorded must be made in both places. True tells the caller that an event was written.
  if (facts.ReplayState() != replay::kRecording || message != static_cast<int>(GameModeMsg::UseSkill) || value != 10000)
    return false;
  facts.RecordPacket(replay::MessageEvent(message, value, a, b));
  return true;
}

void CGameMode::RecordChatRoomEvent() {
  PlayerRequestFacts& facts = Requests();
  if (facts.ReplayState() != replay::kRecording) return;
  facts.RecordPacket(replay::ChatRoomEvent(chatRoomSettings, chatRoomTitle));
}

// True means the record was dealt with here, even if it was malformed and dropped without effect.
// False leaves it to the caller. Each record starts with 6 bytes: packet id, kind and length.
bool CGameMode::PlayReplayEvent(std::span<const uint8_t> record) {
  platform::ByteReader in(record);
  if (in.U16() != replay::kReplayEventPacket) return false;
  const uint16_t kind = in.U16();
  const uint16_t length = in.U16();
  // The record must be exactly as long as it says.
  if (!in.Ok() || length != record.size()) return kind >= 903 && kind <= 906;
  // The text ends at the first zero byte, or at the end of the field when there is none.
  auto text = [](std::span<const uint8_t> field) {
    const auto end = std::find(field.begin(), field.end(), uint8_t(0));
    return std::string(field.begin(), end);
  };
  switch (kind) {
    case 903:
      if (length == 10) exchangeAddCount = in.I32();
      return true;
    case 904: {
      // The 30 bytes are the 6-byte start, two text lengths and four settings; both texts follow.
      // A 10-byte title with a 4-byte password needs a record of 44.
      if (length < 30) return true;
      const uint32_t t = in.U32(), p = in.U32();
      std::array<int32_t, 4> settings{};
      for (int32_t& value : settings) value = in.I32();
      // The title length is tested first because 370 - t would wrap round for a larger t and let
      // almost any password length through. The chat room members are set only after this check,
      // so a bad record changes none of them.
      if (t > 370 || p > 370 - t || size_t(30) + t + p != length) return true;
      // Texts are kept to 199 bytes.
      const std::span<const uint8_t> title = in.Bytes(t), password = in.Bytes(p);
      chatRoomTitle = text(title.first(std::min<size_t>(t, 199)));
      chatRoomPassword = text(password.first(std::min<size_t>(p, 199)));
      chatRoomSettings = settings;
      return true;
    }
    case 905: {
      if (length != 22) return true;
      const int32_t message = in.I32(), value = in.I32(), a = in.I32(), b = in.I32();
      // Only the one message the recorder writes is played back.
      if (message != static_cast<int>(GameModeMsg::UseSkill) || value != 10000) return true;
      // The recorded use is sent as a live message would be, then the target selection is ended so
      // that the mode does not stay in it.
      SendMsg(message, value, a, b, 0);
      SendMsg(GameModeMsg::EndTargetSelection, 0, 0, 0, 0);
      return true;
    }
    case 906:
      // The record is the 6-byte start plus the two fixed fields: 6 + 25 + 223 = 254.
      if (length != 254) return true;
      lastWhisperName = text(in.Bytes(25));
      lastWhisperText = text(in.Bytes(223));
      return true;
    case 901: {
      // A held object dropped on a window; a record that does not parse is dropped.
      if (const std::optional<replay_events::WindowEvent> event = replay_events::ParseWindowEvent(record))
        ReplayDropEvent(*event);
      return true;
    }
    case 907: {
      // The title typed into a shop set-up window (41 vending, 174 buying).
      std::optional<replay_events::WindowEvent> event = replay_events::ParseWindowEvent(record);
      if (event && (event->windowId == 41 || event->windowId == 174)) Requests().SetShopTitle(event->text);
      return true;
    }
    case 914: {
      // Only the windows the manager records on closing.
      const int32_t id = in.I32();
      // False for these three windows leaves their closing to the caller. Any other id, or a
      // record too short to hold one, counts as dealt with and does nothing.
      return !(in.Ok() && (id == 315 || id == 321 || id == 322));
    }
    default:
      return false;
  }
}

// The reverse of ReplayOfHeldObject. The values are matched by index, so a field added or moved in
// one must be changed the same way in the other.
GameHeldObject HeldObjectOfReplay(const replay_events::HeldObject& recorded) {
  GameHeldObject held;
  const std::array<int32_t, 8>& v = recorded.values;
  held.kind = v[0];
  held.id = v[1];
  held.count = v[2];
  held.secondCount = v[3];
  held.dragValue1 = v[4];
  held.dragValue2 = v[5];
  held.itemType = v[6];
  held.extra = v[7];
  held.identified = recorded.kind;
  held.spriteName = recorded.texts[0];
  held.itemIdText = recorded.texts[1];
  held.skillName = recorded.texts[2];
  held.skillLevel = recorded.moreValues[0];
  // The four card fields travel as four 32-bit values.
  for (size_t i = 0; i < 4; ++i) {
    // The lowest byte comes first: a word of 0x00000FA1 fills its four card bytes with A1 0F 00
    // 00.
    const uint32_t word = static_cast<uint32_t>(recorded.moreValues[i + 1]);
    for (size_t b = 0; b < 4; ++b) held.cards[i * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
  }
  held.isSkill = recorded.moreByte;
  // Pairs beyond the room in the held object are dropped, and the count is set to what was really
  // copied.
  const size_t options = std::min(recorded.pairs.size(), held.options.size());
  held.optionCount = static_cast<int32_t>(options);
  for (size_t i = 0; i < options; ++i) held.options[i] = recorded.pairs[i];
  return held;
}

replay_events::HeldObject ReplayOfHeldObject(const GameHeldObject& held) {
  replay_events::HeldObject recorded;
  recorded.values = {held.kind,       held.id,         held.count,    held.secondCount,
                     held.dragValue1, held.dragValue2, held.itemType, held.extra};
  recorded.kind = static_cast<uint8_t>(held.identified);
  recorded.texts = {held.spriteName, held.itemIdText, held.skillName};
  recorded.moreValues[0] = held.skillLevel;
  for (size_t i = 0; i < 4; ++i) {
    uint32_t word = 0;
    for (size_t b = 0; b < 4; ++b) word |= uint32_t(held.cards[i * 4 + b]) << (8 * b);
    recorded.moreValues[i + 1] = static_cast<int32_t>(word);
  }
  recorded.moreByte = static_cast<uint8_t>(held.isSkill);
  // A negative count becomes 0 and a large one is held to the array's size, so the range copied
  // below stays inside the options.
  const size_t options = std::min<size_t>(size_t(std::max(held.optionCount, 0)), held.options.size());
  recorded.pairs.assign(held.options.begin(), held.options.begin() + static_cast<std::ptrdiff_t>(options));
  return recorded;
}

void CGameMode::ReplayDropEvent(const replay_events::WindowEvent& event) {
  PlayerRequestFacts& facts = Requests();
  // The object goes into the mode's own member, not a local, because its address is handed to the
  // drop below. It has to be in place before CanDropHeldOn, which is given only the window.
  heldObject = HeldObjectOfReplay(event.held);
  // A reference to the member, so the description shown at the end reads whatever the drop left
  // there.
  const GameHeldObject& h = heldObject;
  // A drag of one (value 1) is taken only by windows 22, 23 and 44, and only
  // for item types up to 3 and type 7.
  const int target = event.windowId;
  // When a drag of one meets another window or item type, the flag is not recomputed and keeps its
  // earlier value. Type 5 dropped on window 22 is such a case, while type 7 there is checked.
  const bool single = h.dragValue1 == 1;
  if (!single || ((target == 22 || target == 23 || target == 44) && (h.itemType <= 3 || h.itemType == 7)))
    requestState.dropAllowed = CanDropHeldOn(target) ? 1 : 0;
  facts.DropObjectOnWindow(target, event.x, event.y, reinterpret_cast<intptr_t>(&heldObject));
  // Windows 36 and 159 clear the flag after the drop and show no description. For other windows
  // the flag is read again here, after the drop has had a chance to change it.
  if (target == 36 || target == 159) {
    requestState.dropAllowed = 0;
  } else if (requestState.dropAllowed == 1) {
    facts.ShowStoreItemDescription(h.itemType, h.itemIdText);
  }
}
