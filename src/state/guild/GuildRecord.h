#pragma once
// The player's guild: its identity and numbers, the player's rights in it,
// the notice, members, positions and their titles, related and expelled
// guilds' entries, castles, the edits not yet sent, and its skill levels.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace state {

struct GuildMember {
  uint32_t accountId = 0;
  uint32_t charId = 0;
  std::string name;
  int32_t headStyle = 0;
  int32_t headPalette = 0;
  int32_t job = 0;
  int32_t sex = 0;
  int32_t positionId = 0;
  std::string positionTitle;
  int32_t level = 0;
  std::string memo;
  float share = 0;  // percent of the guild's experience
  int32_t contribution = 0;
  int32_t online = 0;
  int32_t lastSeen = 0;  // seconds since 1970
};

struct GuildPosition {
  int32_t ranking = 0;
  int32_t positionId = 0;
  std::string title;
  bool canInvite = false;   // right 0x01
  bool canExpel = false;    // right 0x10
  int32_t payRate = 0;
  bool extraRight = false;  // right 0x100
};

struct RelatedGuild {
  int32_t guildId = 0;
  int32_t relation = 0;  // 0 allied, 1 hostile
  std::string name;
};

struct ExpelledMember {
  uint32_t charId = 0;
  std::string name;
  std::string account;
  std::string reason;
};

struct PendingMemberPosition {
  uint32_t accountId = 0, charId = 0, positionId = 0;
};

// The numbers of the guild information packets, in their order.
struct GuildNumbers {
  int32_t level = 0, memberCount = 0, maxMembers = 0, averageLevel = 0, exp = 0, nextExp = 0, taxPoints = 0,
          honor = 0, virtue = 0;
};

// One movement of the guild storage as the log window lists it.
struct GuildStorageLogLine {
  std::string itemName;    // the item's display name
  uint32_t count = 0;
  uint8_t kind = 0;        // 1: put in, else taken out
  std::string name;        // who moved it
  std::string time;        // when, as the server wrote it (the list's sort key)
  bool highlight = false;  // the whole line in red
};

struct GuildRecord {
  std::vector<int32_t> skillLevels;  // skills 10000-10019
  int32_t skillPoints = 0;
  int32_t value = 0;

  std::string name;
  std::string masterName;
  std::string noticeSubject;
  std::string noticeBody;
  GuildNumbers numbers;
  int32_t onlineCount = 0;
  std::string manageLand;
  int32_t tabMask = -1;  // the tabs the player may open; -1 until known
  int32_t guildId = 0;   // 0: no guild
  bool canInvite = false;
  bool canExpel = false;
  bool isMaster = false;
  bool infoReceived = false;  // a guild information packet arrived
  std::array<bool, 5> pageRequested = {};
  uint32_t masterCharId = 0;
  std::vector<GuildPosition> positions;
  std::list<GuildMember> members;
  std::list<RelatedGuild> relatedGuilds;
  std::list<ExpelledMember> expelledMembers;
  std::map<int32_t, std::string> positionTitles;
  std::map<int32_t, PendingMemberPosition> pendingMemberPositions;
  std::map<int32_t, GuildPosition> pendingPositionInfos;
  std::vector<int32_t> castles;
  // The guild storage's log as the log window's three tabs list it: every
  // entry, those put in and those taken out. The window empties them when it
  // closes, so each log that arrives is shown once.
  std::array<std::vector<GuildStorageLogLine>, 3> storageLog;
  // Members whose log-in or log-out arrived before their name (asked for):
  // the online state waiting for it, by character id.
  std::map<uint32_t, int32_t> pendingOnline;

  // Everything of the guild back to "no guild" (the online count stays, and
  // the skill levels, run-long one-time requests and notices waiting for a
  // name are not the guild's).
  void Reset();
  void AddMember(const GuildMember& member);
  // Each member's share of the guild's experience and its position title (an
  // unknown position gets an empty title entered).
  void UpdateMemberShares();
  // The member of both ids takes the position and its title; false for none.
  bool SetMemberPosition(uint32_t accountId, uint32_t charId, int32_t positionId);
  void SetMasterId(uint32_t charId, uint32_t playerCharId);
  // The member of the account id (charId 0) or of the character id gets the
  // online state; the online count is counted again.
  void SetMemberOnline(uint32_t accountId, int32_t online);
  void SetMemberStatus(uint32_t charId, int32_t online, int32_t sex, int32_t headStyle, int32_t headPalette);
  bool RemoveMemberByCharId(uint32_t charId);
  bool RemoveMemberByName(std::string_view name);
  const GuildMember* FindMember(uint32_t charId) const;
  // A name that has just become known replaces an empty or placeholder name,
  // also the placeholder with the nameless mark that a member listed before
  // its name was known carries.
  void FillUnknownName(uint32_t charId, std::string_view name, std::string_view placeholder);
  // The title of a position, the first one given staying.
  void SetPositionTitle(int32_t positionId, std::string_view title);
  std::string TitleOf(int32_t positionId);
  // The position list replaced whole, ordered by id (equal ids keep order).
  void SetPositions(std::vector<GuildPosition> list);
  void UpdatePosition(const GuildPosition& position);
  bool RemoveRelation(int32_t guildId, int32_t relation);
  int CountRelatedGuilds(int32_t relation) const;
  bool IsAlliedGuild(int32_t guildId) const;
  void AddCastle(int32_t castleId);
  void RemoveCastle(int32_t castleId);
  void SetCastles(const std::vector<uint8_t>& ids);
  int32_t CountOnline() const;
  // A page of the log arriving: appended to the whole list. The last page
  // sorts the whole list newest first (by the time text, greater bytes
  // first) and splits it into the put-in and taken-out lists.
  void AddStorageLog(const std::vector<GuildStorageLogLine>& lines);
  void FinishStorageLog();
  void ClearStorageLog();
};

}  // namespace state
