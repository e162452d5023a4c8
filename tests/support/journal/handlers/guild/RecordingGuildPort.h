/*
 * Turns each command the handlers send about the guild into one journal line, and passes each
 * question on to the journal, so a test can check guild handling as plain text. The class declares
 * no fields: a setter here stores nothing itself, and a getter asks the journal rather than
 * looking back at earlier calls. SetGuildInfo and LeaveGuild go one step further and raise an
 * effect after their line. Lists are folded into a single line, some with contents and some only
 * as a count.
 */
#pragma once
// GuildPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/guild/GuildPort.h"

// The inherited constructors are enough because the class adds no fields to set up. Both bases are
// public, so one object serves as the GuildPort and as the RecordedPort.
class RecordingGuildPort : public GuildPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool IsGuildMemberName(std::string_view name) override { return Ask<bool>("guild member", name); }
  // Asked under its own question, so a name can be a look-alike without being a member.
  bool ResemblesGuildMemberName(std::string_view name) override { return Ask<bool>("guild look-alike", name); }
  void SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) override {
    // The placeholder condition is written out, not tested: this port never looks up the present
    // name, so the line is recorded whatever the character is called.
    RecordLine("guild member name", "guild member " + std::to_string(charId) + " " + journal::Quoted(name) +
                                        " unless named other than " + journal::Quoted(placeholder));
  }
  void ShowPendingOnlineNotice(uint32_t charId, std::string_view name) override {
    RecordLine("pending online notice",
               "pending online notice of " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  void SetEmblemVersion(int32_t guildId, int32_t version) override {
    RecordLine("emblem version", "guild " + std::to_string(guildId) + " emblem version " + std::to_string(version));
  }
  uint32_t PlayerCharId() override { return Ask<uint32_t>("character id"); }
  // The id goes along with the question, so different characters can have different names.
  std::string KnownName(uint32_t charId) override { return Ask<std::string>("known name", charId); }
  int32_t GuildId() override { return Ask<int32_t>("guild id"); }
  std::string CastleName(int32_t castle) override { return Ask<std::string>("castle name", castle); }
  bool InfoReceived() override { return Ask<bool>("guild info received"); }
  void SetGuildInfo(const GuildInfoEntry& g) override {
    // Level 3 with 12 of 16 members and emblem 2 ends in "level 3 members 12/16 emblem 2". The
    // online part depends on whether a count is present, not on its value, so a present count of 0
    // still adds " online 0".
    RecordLine("guild info", "guild " + std::to_string(g.guildId) + " " + journal::Quoted(g.name) + " master " +
                                 journal::Quoted(g.masterName) + " level " + std::to_string(g.numbers.level) +
                                 " members " + std::to_string(g.numbers.memberCount) + "/" +
                                 std::to_string(g.numbers.maxMembers) + " emblem " + std::to_string(g.emblemVersion) +
                                 (g.onlineCount ? " online " + std::to_string(*g.onlineCount) : std::string()));
    // Comes after the line is recorded; RecordingLooksPort raises its effects before the line.
    Effect("guild info");
  }
  void SetBasics(const GuildBasicsEntry& b) override {
    // A false master flag adds no text, so its absence from the line is what shows it.
    RecordLine("guild basics", "guild basics " + std::to_string(b.guildId) + " mode " + std::to_string(b.mode) +
                                   (b.master ? " master" : ""));
  }
  void SetTabMask(int32_t mask) override { RecordLine("guild tabs", "guild tabs " + std::to_string(mask)); }
  void SetMemberPositions(const std::vector<GuildMemberPosition>& list) override {
    // An empty list still records the bare words, so the call stays visible. Characters 101 and
    // 102 with positions 2 and 5 give "guild positions 101=2 102=5".
    std::string line = "guild positions";
    for (const GuildMemberPosition& p : list)
      line += " " + std::to_string(p.charId) + "=" + std::to_string(p.positionId);
    RecordLine("guild member positions", line);
  }
  void SetMemberOnline(uint32_t accountId, uint32_t charId, int32_t online,
                       const std::optional<std::array<int32_t, 3>>& sexStylePalette) override {
    // Only the presence of the three look values is recorded. Two calls with different looks give
    // the same line, while a call without a look lacks the last two words.
    RecordLine("guild member online", "guild member " + std::to_string(accountId) + "/" + std::to_string(charId) +
                                          " online " + std::to_string(online) + (sexStylePalette ? " with look" : ""));
  }
  void SetMembers(const std::vector<state::GuildMember>& list) override {
    // The count comes first, so an empty list reads "guild members 0". Of each member only the
    // name follows; a change in another field does not show here.
    std::string line = "guild members " + std::to_string(list.size());
    for (const state::GuildMember& m : list) line += " " + journal::Quoted(m.name);
    RecordLine("guild members", line);
  }
  void AddMember(const state::GuildMember& m) override {
    RecordLine("guild member added", "guild member added " + std::to_string(m.charId) + " " + journal::Quoted(m.name) +
                                         " position " + std::to_string(m.positionId));
  }
  void RemoveMember(uint32_t charId) override {
    // Reads like the line of RemoveMemberNamed, but has a plain number where that one has a quoted
    // name.
    RecordLine("guild member removed", "guild member removed " + std::to_string(charId));
  }
  void RemoveMemberNamed(std::string_view name) override {
    RecordLine("guild member removed by name", "guild member removed " + journal::Quoted(name));
  }
  void LeaveGuild(bool refreshSkills, bool clearMarks) override {
    // The std::string wrapper is needed because both choices yield character pointers, which
    // cannot be joined with +. The second flag is shown in reverse: text appears when marks are
    // not cleared. So (true, false) gives "guild left, guild skills refreshed, marks kept" and
    // (false, true) gives just "guild left".
    RecordLine("leave guild", std::string(refreshSkills ? "guild left, guild skills refreshed" : "guild left") +
                                  (clearMarks ? "" : ", marks kept"));
    Effect("leave guild");
  }
  void ExpelPlayer(bool byId) override {
    // The flag shows up only as the skills refresh, so the wording differs for an expulsion by id.
    RecordLine("player expelled", byId ? "player expelled, guild skills refreshed" : "player expelled");
  }
  void MemberOnlineNotice(uint32_t accountId, uint32_t charId, std::string_view name, int32_t online) override {
    (void)charId;
    // The character id is left out, so calls that differ only in it record the same line.
    RecordLine("guild online notice", "guild online notice " + std::to_string(accountId) + " " + journal::Quoted(name) +
                                          " " + std::to_string(online));
  }
  void SetMemberMark(uint32_t accountId, int x, int y) override {
    RecordLine("guild mark",
               "guild mark " + std::to_string(accountId) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  void RemoveMemberMark(uint32_t accountId) override {
    RecordLine("remove guild mark", "guild mark removed " + std::to_string(accountId));
  }
  void SetExpelled(const std::vector<state::ExpelledMember>& list) override {
    // The reason for an expulsion is not listed here; only AddExpelled records it.
    std::string line = "guild expelled list " + std::to_string(list.size());
    for (const state::ExpelledMember& e : list) line += " " + journal::Quoted(e.name);
    RecordLine("guild expelled list", line);
  }
  void AddExpelled(const state::ExpelledMember& e) override {
    RecordLine("guild expelled", "guild expelled " + journal::Quoted(e.name) + " " + journal::Quoted(e.reason));
  }
  void SetRelations(const std::vector<state::RelatedGuild>& list) override {
    // Each entry is id:relation, as in "guild relations 1 42:0" for one guild 42 with relation 0.
    // Guild names appear only in the line of AddRelation.
    std::string line = "guild relations " + std::to_string(list.size());
    for (const state::RelatedGuild& g : list)
      line += " " + std::to_string(g.guildId) + ":" + std::to_string(g.relation);
    RecordLine("guild relations", line);
  }
  void AddRelation(const state::RelatedGuild& g) override {
    RecordLine("guild relation added", "guild relation added " + std::to_string(g.guildId) + ":" +
                                           std::to_string(g.relation) + " " + journal::Quoted(g.name));
  }
  void RemoveRelation(int32_t guildId, int32_t relation) override {
    RecordLine("guild relation removed",
               "guild relation removed " + std::to_string(guildId) + ":" + std::to_string(relation));
  }
  void SetPositionTitles(const std::vector<std::pair<int32_t, std::string>>& titles) override {
    // Titles are quoted after their id, in the order of the list, without sorting or merging of
    // repeated ids.
    std::string line = "guild titles";
    for (const auto& [id, title] : titles) line += " " + std::to_string(id) + "=" + journal::Quoted(title);
    RecordLine("guild titles", line);
  }
  void SetPositions(const std::vector<state::GuildPosition>& list) override {
    // Only the length is recorded, so a changed title or right does not alter this line.
    // UpdatePositions is the one that spells out ids and titles.
    RecordLine("guild position list", "guild position list " + std::to_string(list.size()));
  }
  void UpdatePositions(const std::vector<state::GuildPosition>& list) override {
    std::string line = "guild positions changed";
    for (const state::GuildPosition& p : list)
      line += " " + std::to_string(p.positionId) + "=" + journal::Quoted(p.title);
    RecordLine("guild positions changed", line);
  }
  void SetNotice(std::string_view subject, std::string_view body) override {
    RecordLine("guild notice", "guild notice " + journal::Quoted(subject) + " " + journal::Quoted(body));
  }
  bool ShowsNotice() override { return Ask<bool>("guild notice shown"); }
  void StoreEmblem(int32_t guildId, int32_t version, std::span<const uint8_t> data) override {
    // The image itself is reduced to its byte count; two emblems of equal length cannot be told
    // apart by this line.
    RecordLine("guild emblem", "guild " + std::to_string(guildId) + " emblem " + std::to_string(version) + " of " +
                                   std::to_string(data.size()) + " bytes");
  }
  void EmblemPiece(int kind, int32_t guildId, int32_t version, std::span<const uint8_t> data) override {
    // Shaped like the StoreEmblem line with the kind added, so a piece and a whole emblem stay
    // distinct.
    RecordLine("guild emblem piece", "guild " + std::to_string(guildId) + " emblem " + std::to_string(version) +
                                         " piece " + std::to_string(kind) + " of " + std::to_string(data.size()) +
                                         " bytes");
  }
  void SetCastles(const std::vector<uint8_t>& ids) override {
    std::string line = "guild castles";
    // std::to_string promotes the uint8_t to int, so id 5 prints as the digit 5 and not as a
    // control character.
    for (uint8_t id : ids) line += " " + std::to_string(id);
    RecordLine("guild castles", line);
  }
  void SetCastleOwned(int32_t castle, bool owned) override {
    // The flag becomes a word: castle 3 reads "guild castle 3 won" when owned and "guild castle 3
    // lost" otherwise.
    RecordLine("guild castle owned", "guild castle " + std::to_string(castle) + (owned ? " won" : " lost"));
  }
  void ShowCastleNotice(std::string_view text) override {
    RecordLine("guild castle notice", "guild castle notice " + journal::Quoted(text));
  }
  void SetGuildSkills(int32_t points, const std::vector<state::SkillEntry>& skills) override {
    // Points are written even when they are 0, and each skill follows as id/level: 2 points and
    // skill 10 at level 1 give "guild skills, points 2 10/1".
    std::string line = "guild skills, points " + std::to_string(points);
    for (const state::SkillEntry& e : skills) line += " " + std::to_string(e.skillId) + "/" + std::to_string(e.level);
    RecordLine("guild skills", line);
  }
};
