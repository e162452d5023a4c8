#pragma once
// The guild as the map-server handlers reach it in the client: the guild
// record of the client state, the name dictionary, the player actor's guild,
// the game mode's guild messages and the guild windows.
#include "client/map/ClientMapAccess.h"
#include "client/skills/SkillScript.h"
#include "mode/handlers/guild/GuildPort.h"
#include "state/guild/GuildEmblemCache.h"

class ClientMapHandlers;
namespace state {
struct GuildRecord;
}

class ClientGuild : public GuildPort {
 public:
  explicit ClientGuild(ClientMapAccess& access) : a_(access) {}
  bool IsGuildMemberName(std::string_view name) override;
  bool ResemblesGuildMemberName(std::string_view name) override;
  void SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) override;

  uint32_t PlayerCharId() override;
  std::string KnownName(uint32_t charId) override;
  bool InfoReceived() override;
  int32_t GuildId() override;
  std::string CastleName(int32_t castle) override;
  void SetCastleOwned(int32_t castle, bool owned) override;
  void ShowCastleNotice(std::string_view text) override;
  void SetGuildInfo(const GuildInfoEntry& g) override;
  void SetBasics(const GuildBasicsEntry& b) override;
  void SetTabMask(int32_t mask) override;
  void SetGuildSkills(int32_t points, const std::vector<state::SkillEntry>& skills) override;
  void SetMemberPositions(const std::vector<GuildMemberPosition>& list) override;
  void SetMemberOnline(uint32_t accountId, uint32_t charId, int32_t online,
                       const std::optional<std::array<int32_t, 3>>& sexStylePalette) override;
  void SetMembers(const std::vector<state::GuildMember>& list) override;
  void AddMember(const state::GuildMember& m) override;
  void RemoveMember(uint32_t charId) override;
  void RemoveMemberNamed(std::string_view name) override;
  void LeaveGuild(bool refreshSkills, bool clearMarks) override;
  void ExpelPlayer(bool byId) override;
  void MemberOnlineNotice(uint32_t accountId, uint32_t charId, std::string_view name, int32_t online) override;
  void ShowPendingOnlineNotice(uint32_t charId, std::string_view name) override;
  void SetMemberMark(uint32_t accountId, int x, int y) override;
  void RemoveMemberMark(uint32_t accountId) override;
  // The client state's guild-notice option stands at 1: no setting of this
  // client turns the notice's chat lines off.
  bool ShowsNotice() override { return true; }
  void SetExpelled(const std::vector<state::ExpelledMember>& list) override;
  void AddExpelled(const state::ExpelledMember& e) override;
  void SetRelations(const std::vector<state::RelatedGuild>& list) override;
  void AddRelation(const state::RelatedGuild& g) override;
  void RemoveRelation(int32_t guildId, int32_t relation) override;
  void SetPositionTitles(const std::vector<std::pair<int32_t, std::string>>& titles) override;
  void SetPositions(const std::vector<state::GuildPosition>& list) override;
  void UpdatePositions(const std::vector<state::GuildPosition>& list) override;
  void SetNotice(std::string_view subject, std::string_view body) override;
  void SetCastles(const std::vector<uint8_t>& ids) override;
  void StoreEmblem(int32_t guildId, int32_t version, std::span<const uint8_t> data) override;
  void SetEmblemVersion(int32_t guildId, int32_t version) override;
  void EmblemPiece(int kind, int32_t guildId, int32_t version, std::span<const uint8_t> data) override;

 private:
  state::GuildRecord& Record();
  // An emblem into the cache, then to the actors' emblems, the player and
  // the information tab.
  void StoreEmblemBytes(int32_t guildId, int32_t version, std::span<const uint8_t> data, state::EmblemBytes bytes);
  void Refresh();
  void GameMsg(int message, intptr_t a = 0, intptr_t b = 0);
  void SetPlayerGuild(int32_t guildId, int32_t emblemVersion);
  // The guild's skills off the shortcut bars, each emptied slot sent.
  void ClearGuildSkillShortcuts();
  // The guild id of a member's actor in the world (none: nothing).
  void SetMemberActorGuild(uint32_t charId, int32_t guildId);
  ClientMapAccess& a_;
  SkillScript script_;  // the castle and skill scripts, a missing function reported once
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterGuild(ClientMapHandlers& map);
