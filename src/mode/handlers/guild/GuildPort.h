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

class GuildPort {
 public:
  virtual ~GuildPort() = default;
  virtual bool IsGuildMemberName(std::string_view name) = 0;
  virtual bool ResemblesGuildMemberName(std::string_view name) = 0;
  // A member keeps a name other than empty or the placeholder text.
  virtual void SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) = 0;
  // Shows a member's log-in or log-out notice that waited for this name.
  virtual void ShowPendingOnlineNotice(uint32_t charId, std::string_view name) = 0;
  virtual void SetEmblemVersion(int32_t guildId, int32_t version) = 0;

  // --- what the guild packets read
  virtual uint32_t PlayerCharId() = 0;
  // The name dictionary's name of a character id; empty when not known yet
  // (the name is then asked for).
  virtual std::string KnownName(uint32_t charId) = 0;
  // The player's guild id (0 without a guild).
  virtual int32_t GuildId() = 0;
  // A castle's name by its number (empty when the castle script does not know it).
  virtual std::string CastleName(int32_t castle) = 0;
  // Whether the guild's information has arrived.
  virtual bool InfoReceived() = 0;

  // --- what they change
  virtual void SetGuildInfo(const GuildInfoEntry& g) = 0;
  // Stores the basics, gives the player actor the guild and asks once a run
  // for the guild's skills and members.
  virtual void SetBasics(const GuildBasicsEntry& b) = 0;
  virtual void SetTabMask(int32_t mask) = 0;
  // Each member's position; position 0 names the master.
  virtual void SetMemberPositions(const std::vector<GuildMemberPosition>& list) = 0;
  // A member's online state (by account id), with its look (by character id)
  // when the packet carries it.
  virtual void SetMemberOnline(uint32_t accountId, uint32_t charId, int32_t online,
                               const std::optional<std::array<int32_t, 3>>& sexStylePalette) = 0;
  virtual void SetMembers(const std::vector<state::GuildMember>& list) = 0;
  virtual void AddMember(const state::GuildMember& m) = 0;
  virtual void RemoveMember(uint32_t charId) = 0;
  virtual void RemoveMemberNamed(std::string_view name) = 0;
  // The player is out of the guild: the record is cleared and the guild
  // window closed; with clearMarks the members' minimap marks are removed,
  // with refreshSkills the guild's skills also leave the shortcut bars (each
  // emptied slot is sent).
  virtual void LeaveGuild(bool refreshSkills, bool clearMarks) = 0;
  // The player is expelled: the player has no guild any more (the record's
  // members, positions and pages stay), the guild window is closed and the
  // members' minimap marks removed; byId (the packet naming the player by
  // character id) also takes the guild's skills off the shortcut bars (each
  // emptied slot is sent), gives the player actor guild id 0 and empties the
  // castle list.
  virtual void ExpelPlayer(bool byId) = 0;
  // A member's log-in or log-out notice and, when offline, its minimap mark.
  // A member's log-in (1) or log-out (0) notice; a name not known yet keeps
  // the notice waiting for it (ShowPendingOnlineNotice).
  virtual void MemberOnlineNotice(uint32_t accountId, uint32_t charId, std::string_view name, int32_t online) = 0;
  // A member's minimap mark: placed or moved, and removed when the member is
  // on another map.
  virtual void SetMemberMark(uint32_t accountId, int x, int y) = 0;
  virtual void RemoveMemberMark(uint32_t accountId) = 0;
  virtual void SetExpelled(const std::vector<state::ExpelledMember>& list) = 0;
  virtual void AddExpelled(const state::ExpelledMember& e) = 0;
  virtual void SetRelations(const std::vector<state::RelatedGuild>& list) = 0;
  // Added / removed only while the guild window holds the relations.
  virtual void AddRelation(const state::RelatedGuild& g) = 0;
  virtual void RemoveRelation(int32_t guildId, int32_t relation) = 0;
  // The titles of positions (the first one given for an id stays).
  virtual void SetPositionTitles(const std::vector<std::pair<int32_t, std::string>>& titles) = 0;
  virtual void SetPositions(const std::vector<state::GuildPosition>& list) = 0;
  // Changed positions, their titles replacing the old ones.
  virtual void UpdatePositions(const std::vector<state::GuildPosition>& list) = 0;
  virtual void SetNotice(std::string_view subject, std::string_view body) = 0;
  // Whether the guild notice is shown in the chat window (an option).
  virtual bool ShowsNotice() = 0;
  // An emblem the server sent whole: kept in the emblem cache; the player's
  // own guild's emblem also goes to the player and the information tab.
  virtual void StoreEmblem(int32_t guildId, int32_t version, std::span<const uint8_t> data) = 0;
  // A piece of an emblem sent in pieces (kind 0 start, 1 data, 2 end); the
  // whole emblem is stored like one sent at once.
  virtual void EmblemPiece(int kind, int32_t guildId, int32_t version, std::span<const uint8_t> data) = 0;
  virtual void SetCastles(const std::vector<uint8_t>& ids) = 0;
  // One castle won (owned) or lost by the player's guild.
  virtual void SetCastleOwned(int32_t castle, bool owned) = 0;
  // A castle's notice in its own message box (250 x 130).
  virtual void ShowCastleNotice(std::string_view text) = 0;
  // The guild's skill list replaced by the server's (ids 10000-10019 only)
  // with the guild's skill points; the guild skill tab and the shortcut bar
  // are refreshed.
  virtual void SetGuildSkills(int32_t points, const std::vector<state::SkillEntry>& skills) = 0;
};
