#pragma once
// The guild record and the guild manager as the map-server handlers reach it:
// the guild's information, rights, members, positions, relations, expelled
// members, notice and castles, and the guild windows they refresh.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mode/router/PortCalls.h"
#include "state/guild/GuildRecord.h"
#include "state/skills/SkillListRecord.h"

// The guild information packets' fields.
struct GuildInfoEntry {
  int32_t guildId = 0;
  state::GuildNumbers numbers;
  int32_t emblemVersion = 0;
  std::string name, masterName, manageLand;
  std::optional<uint32_t> masterCharId;
  // The player-is-master flag: set, cleared, or (nullopt) left as it is.
  std::optional<bool> isMaster;
  // The members online, for the packets whose member number counts them
  // (0x01B6, 0x0A84, 0x0B7B); nullopt leaves the count as it is.
  std::optional<int32_t> onlineCount;
  // Whether the packet's member number is also the member count (0x0150 and
  // 0x01B6; 0x0A84 and 0x0B7B leave the count the member list gave).
  bool setsMemberCount = true;
};

// The player's own guild basics (0x016C / 0x02F7).
struct GuildBasicsEntry {
  int32_t guildId = 0;
  int32_t emblemVersion = 0;
  uint32_t mode = 0;
  bool master = false;
  std::optional<uint32_t> masterCharId;
};

struct GuildMemberPosition {
  uint32_t accountId = 0, charId = 0;
  int32_t positionId = 0;
};

class GuildPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual bool IsGuildMemberName(std::string_view name) { return Ask<bool>("guild member", name); }
  virtual bool ResemblesGuildMemberName(std::string_view name) { return Ask<bool>("guild look-alike", name); }
  // A member keeps a name other than empty or the placeholder text.
  virtual void SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) {
    RecordLine("guild member name", "guild member " + std::to_string(charId) + " " + journal::Quoted(name) +
                                        " unless named other than " + journal::Quoted(placeholder));
  }
  // Shows a member's log-in or log-out notice that waited for this name.
  virtual void ShowPendingOnlineNotice(uint32_t charId, std::string_view name) {
    RecordLine("pending online notice",
               "pending online notice of " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  virtual void SetEmblemVersion(int32_t guildId, int32_t version) {
    RecordLine("emblem version",
               "guild " + std::to_string(guildId) + " emblem version " + std::to_string(version));
  }

  // --- what the guild packets read
  virtual uint32_t PlayerCharId() { return Ask<uint32_t>("character id"); }
  // The name dictionary's name of a character id; empty when not known yet
  // (the name is then asked for).
  virtual std::string KnownName(uint32_t charId) { return Ask<std::string>("known name", charId); }
  // The player's guild id (0 without a guild).
  virtual int32_t GuildId() { return Ask<int32_t>("guild id"); }
  // A castle's name by its number (empty when the castle script does not know it).
  virtual std::string CastleName(int32_t castle) { return Ask<std::string>("castle name", castle); }
  // Whether the guild's information has arrived.
  virtual bool InfoReceived() { return Ask<bool>("guild info received"); }

  // --- what they change
  virtual void SetGuildInfo(const GuildInfoEntry& g) {
    RecordLine("guild info", "guild " + std::to_string(g.guildId) + " " + journal::Quoted(g.name) + " master " +
                                 journal::Quoted(g.masterName) + " level " + std::to_string(g.numbers.level) +
                                 " members " + std::to_string(g.numbers.memberCount) + "/" +
                                 std::to_string(g.numbers.maxMembers) + " emblem " + std::to_string(g.emblemVersion) +
                                 (g.onlineCount ? " online " + std::to_string(*g.onlineCount) : std::string()));
    Effect("guild info");
  }
  // Stores the basics, gives the player actor the guild and asks once a run
  // for the guild's skills and members.
  virtual void SetBasics(const GuildBasicsEntry& b) {
    RecordLine("guild basics", "guild basics " + std::to_string(b.guildId) + " mode " + std::to_string(b.mode) +
                                   (b.master ? " master" : ""));
  }
  virtual void SetTabMask(int32_t mask) { RecordLine("guild tabs", "guild tabs " + std::to_string(mask)); }
  // Each member's position; position 0 names the master.
  virtual void SetMemberPositions(const std::vector<GuildMemberPosition>& list) {
    std::string line = "guild positions";
    for (const GuildMemberPosition& p : list)
      line += " " + std::to_string(p.charId) + "=" + std::to_string(p.positionId);
    RecordLine("guild member positions", line);
  }
  // A member's online state (by account id), with its look (by character id)
  // when the packet carries it.
  virtual void SetMemberOnline(uint32_t accountId, uint32_t charId, int32_t online,
                               const std::optional<std::array<int32_t, 3>>& sexStylePalette) {
    RecordLine("guild member online", "guild member " + std::to_string(accountId) + "/" + std::to_string(charId) +
                                          " online " + std::to_string(online) + (sexStylePalette ? " with look" : ""));
  }
  virtual void SetMembers(const std::vector<state::GuildMember>& list) {
    std::string line = "guild members " + std::to_string(list.size());
    for (const state::GuildMember& m : list) line += " " + journal::Quoted(m.name);
    RecordLine("guild members", line);
  }
  virtual void AddMember(const state::GuildMember& m) {
    RecordLine("guild member added", "guild member added " + std::to_string(m.charId) + " " + journal::Quoted(m.name) +
                                         " position " + std::to_string(m.positionId));
  }
  virtual void RemoveMember(uint32_t charId) {
    RecordLine("guild member removed", "guild member removed " + std::to_string(charId));
  }
  virtual void RemoveMemberNamed(std::string_view name) {
    RecordLine("guild member removed by name", "guild member removed " + journal::Quoted(name));
  }
  // The player is out of the guild: the record is cleared, the guild window
  // closed and the members' minimap marks removed.
  virtual void LeaveGuild() {
    RecordLine("leave guild", "guild left");
    Effect("leave guild");
  }
  // A member's log-in or log-out notice and, when offline, its minimap mark.
  // A member's log-in (1) or log-out (0) notice; a name not known yet keeps
  // the notice waiting for it (ShowPendingOnlineNotice).
  virtual void MemberOnlineNotice(uint32_t accountId, uint32_t charId, std::string_view name, int32_t online) {
    (void)charId;
    RecordLine("guild online notice", "guild online notice " + std::to_string(accountId) + " " +
                                          journal::Quoted(name) + " " + std::to_string(online));
  }
  // A member's minimap mark: placed or moved, and removed when the member is
  // on another map.
  virtual void SetMemberMark(uint32_t accountId, int x, int y) {
    RecordLine("guild mark", "guild mark " + std::to_string(accountId) + " at " + std::to_string(x) + "," +
                                 std::to_string(y));
  }
  virtual void RemoveMemberMark(uint32_t accountId) {
    RecordLine("remove guild mark", "guild mark removed " + std::to_string(accountId));
  }
  virtual void SetExpelled(const std::vector<state::ExpelledMember>& list) {
    std::string line = "guild expelled list " + std::to_string(list.size());
    for (const state::ExpelledMember& e : list) line += " " + journal::Quoted(e.name);
    RecordLine("guild expelled list", line);
  }
  virtual void AddExpelled(const state::ExpelledMember& e) {
    RecordLine("guild expelled", "guild expelled " + journal::Quoted(e.name) + " " + journal::Quoted(e.reason));
  }
  virtual void SetRelations(const std::vector<state::RelatedGuild>& list) {
    std::string line = "guild relations " + std::to_string(list.size());
    for (const state::RelatedGuild& g : list) line += " " + std::to_string(g.guildId) + ":" + std::to_string(g.relation);
    RecordLine("guild relations", line);
  }
  // Added / removed only while the guild window holds the relations.
  virtual void AddRelation(const state::RelatedGuild& g) {
    RecordLine("guild relation added", "guild relation added " + std::to_string(g.guildId) + ":" +
                                           std::to_string(g.relation) + " " + journal::Quoted(g.name));
  }
  virtual void RemoveRelation(int32_t guildId, int32_t relation) {
    RecordLine("guild relation removed",
               "guild relation removed " + std::to_string(guildId) + ":" + std::to_string(relation));
  }
  // The titles of positions (the first one given for an id stays).
  virtual void SetPositionTitles(const std::vector<std::pair<int32_t, std::string>>& titles) {
    std::string line = "guild titles";
    for (const auto& [id, title] : titles) line += " " + std::to_string(id) + "=" + journal::Quoted(title);
    RecordLine("guild titles", line);
  }
  virtual void SetPositions(const std::vector<state::GuildPosition>& list) {
    RecordLine("guild position list", "guild position list " + std::to_string(list.size()));
  }
  // Changed positions, their titles replacing the old ones.
  virtual void UpdatePositions(const std::vector<state::GuildPosition>& list) {
    std::string line = "guild positions changed";
    for (const state::GuildPosition& p : list) line += " " + std::to_string(p.positionId) + "=" + journal::Quoted(p.title);
    RecordLine("guild positions changed", line);
  }
  virtual void SetNotice(std::string_view subject, std::string_view body) {
    RecordLine("guild notice", "guild notice " + journal::Quoted(subject) + " " + journal::Quoted(body));
  }
  // Whether the guild notice is shown in the chat window (an option).
  virtual bool ShowsNotice() { return Ask<bool>("guild notice shown"); }
  // An emblem the server sent whole: kept in the emblem cache; the player's
  // own guild's emblem also goes to the player and the information tab.
  virtual void StoreEmblem(int32_t guildId, int32_t version, std::span<const uint8_t> data) {
    RecordLine("guild emblem", "guild " + std::to_string(guildId) + " emblem " + std::to_string(version) + " of " +
                                   std::to_string(data.size()) + " bytes");
  }
  // A piece of an emblem sent in pieces (kind 0 start, 1 data, 2 end); the
  // whole emblem is stored like one sent at once.
  virtual void EmblemPiece(int kind, int32_t guildId, int32_t version, std::span<const uint8_t> data) {
    RecordLine("guild emblem piece", "guild " + std::to_string(guildId) + " emblem " + std::to_string(version) +
                                         " piece " + std::to_string(kind) + " of " + std::to_string(data.size()) +
                                         " bytes");
  }
  virtual void SetCastles(const std::vector<uint8_t>& ids) {
    std::string line = "guild castles";
    for (uint8_t id : ids) line += " " + std::to_string(id);
    RecordLine("guild castles", line);
  }
  // One castle won (owned) or lost by the player's guild.
  virtual void SetCastleOwned(int32_t castle, bool owned) {
    RecordLine("guild castle owned", "guild castle " + std::to_string(castle) + (owned ? " won" : " lost"));
  }
  // A castle's notice in its own message box (250 x 130).
  virtual void ShowCastleNotice(std::string_view text) {
    RecordLine("guild castle notice", "guild castle notice " + journal::Quoted(text));
  }
  // The guild's skill list replaced by the server's (ids 10000-10019 only)
  // with the guild's skill points; the guild skill tab and the shortcut bar
  // are refreshed.
  virtual void SetGuildSkills(int32_t points, const std::vector<state::SkillEntry>& skills) {
    std::string line = "guild skills, points " + std::to_string(points);
    for (const state::SkillEntry& e : skills)
      line += " " + std::to_string(e.skillId) + "/" + std::to_string(e.level);
    RecordLine("guild skills", line);
  }
};
