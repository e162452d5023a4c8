#pragma once
// The play facts of the game mode's skill, social and remaining messages in
// the composed client: the client state, the running game mode's world, the
// window manager and the mode runner. What it does not override answers as
// GamePlay does; a missing gauge window class says so once (platform::StandIn).
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "client/skills/SkillScript.h"
#include "mode/game/GameModeOps.h"
#include "shell/ActorState.h"

class CClientState;
class CSoundMgr;
class CGameMode;
class ClientMapHandlers;
class UIWindowMgr;
struct LoginRunState;

class ClientReplay;

class ClientGamePlay : public GamePlay {
 public:
  // The sound manager of the run (null while there is none), the login's run
  // state (its accepted-login value) and the replay object of the run, both
  // outliving this; whether a skill's registered action targets players
  // (skills outside the fixed set ask it).
  ClientGamePlay(CClientState& state, UIWindowMgr& windows, ClientMapHandlers& map, std::function<CGameMode*()> game,
                 std::function<CSoundMgr*()> sound, LoginRunState& login, ClientReplay& replay,
                 std::function<bool(int32_t)> playerTargetAction)
      : sound_(std::move(sound)),
        playerTargetAction_(std::move(playerTargetAction)),
        state_(state),
        windows_(windows),
        map_(map),
        game_(std::move(game)),
        login_(&login),
        replay_(&replay) {}

  std::string CharName() override;
  bool PlayerRiding() override;
  void NotifyPlayerStatusAura() override;
  // The player's actor: state 6 is sitting.
  bool PlayerSitting() override { return PlayerActorState() == actor::kSit; }
  int PlayerActorState() override;
  int PlayerSp() override;
  bool HasCart() override;
  bool IsAdminAID(uint32_t id) override;
  bool IsYellowAID(uint32_t id) override;
  bool HasSpecialAccess(int kind) override;
  bool CameraShakeOn() override;
  void StandPlayer() override;

  bool CanUseSkill(int id) override;
  int64_t InstantVar(int n) override;
  void SetInstantVar(int n, int64_t v) override;
  std::string SkillName(int id) override;
  std::optional<int> SkillInfoLevel(int id) override;
  std::optional<int> SecondListSkillLevel(int id) override;
  int PlayerSkillLevel(int id) override;
  bool IsLevelUseSkill(int id) override;
  bool IsPlayerTargetSkill(int id) override;
  void ResetFirstSkillEntry() override;

  PlayActorFacts Actor(uint32_t id) override;
  PlayActorFacts Caster(intptr_t caster) override;
  void Shout(intptr_t caster, std::string_view text) override;
  std::string ActorName(uint32_t id) override;

  uint32_t PetId() override;
  int PetIntimacy() override;
  uint32_t HomunId() override;
  uint32_t MercId() override;
  int InventoryCount(int id) override;
  // The food of the pet that is out (the scripts' answer for its monster id).
  int PetFoodId() override;
  std::string ItemName(int id) override;

  std::vector<MemberInfo> PartyMembers() override;
  MemberInfo FindPartyMember(uint32_t id) override;
  MemberInfo FindPartyMemberByName(std::string_view name) override;
  bool IsPartyLeader() override;
  void ClearPendingInvitation() override;
  void StopRecruiting() override;
  uint32_t ProposerId(int n) override;
  bool IsGuildMemberAccount(uint32_t id) override;
  bool Confirm(std::string_view text) override;
  std::string CCodeText(uint32_t number) override;

  // Packet 0x0202 with the name.
  void RequestFriend(std::string_view name) override;
  // The one-to-one chat window kept for the name saves its conversation.
  void SaveWhisperWndText(std::string_view name) override;
  void OpenWhisperWindow(std::string_view name, std::string_view relation, std::string_view code) override;
  // The chat-ban count window of the actor menu (151 lifts, 152 gives).
  void OpenCountWindow(int command, std::string_view text) override;
  bool CopyToClipboard(std::string_view text) override;
  UIWindow* MakeGaugeWindow() override;
  void DeleteGaugeWindow(UIWindow* window) override;
  void ToLogin(int startState) override;
  void ClearLoginValue() override;
  void RefreshCommandList() override;
  void ToggleMusic() override;
  void PlayMapMusic(std::string_view mapName) override;
  void UpdateIllustration() override;
  int ReplayState() override;
  void SetReplayState(int state) override;
  float ChangeReplaySpeed(int step) override;
  int StartRecording() override;
  uint32_t StopRecording() override;
  void WriteRecordingChunks() override;
  std::string ReplayFolder() override;
  void MoveReplayStart(uint32_t ms) override;
  void ApplyReplaySpeed(float factor) override;
  // The game mode writes the event record while a recording runs.
  void RecordMessageEvent(int message, intptr_t value, intptr_t a, intptr_t b) override;
  // The companion's AI, when it runs, takes the standby command.
  void HomunStandby() override;
  void MercStandby() override;
  GuildFacts Guild() override;
  std::vector<GuildPositionChange> TakePendingPositions() override;
  std::vector<GuildTitleChange> TakePendingTitles() override;

 private:
  std::function<CSoundMgr*()> sound_;
  const std::function<bool(int32_t)> playerTargetAction_;

  CClientState& state_;
  UIWindowMgr& windows_;
  ClientMapHandlers& map_;
  std::function<CGameMode*()> game_;
  LoginRunState* login_ = nullptr;
  ClientReplay* replay_ = nullptr;
  SkillScript script_;
 public:
  int AmmunitionIndex() override { return 0; }
  std::string CharsetTag() override { return {}; }
  void CopySkillCounter() override {}
  bool DecodeItemLinks(std::string&) override { return true; }
  bool GuildLogonNoticeOn() override { return true; }
  bool HasInventoryItem(int) override { return false; }
  int InterfaceValue() override { return 0; }
  uint32_t LastRequestTime(int) override { return 0; }
  bool MailComposeOpen() override { return false; }
  bool MapForbidsParty() override { return false; }
  int MemorialDungeonState() override { return 0; }
  bool PartyWindowOpen() override { return false; }
  std::string PendingPartyName() override { return pendingPartyName_; }
  int32_t PlayerClanFlag() override { return 0; }
  bool PlayerInState3() override { return false; }
  void RecordChatRoomEvent(const ui::ChatRoomInfo&) override {}
  void RememberSkillTarget(int, uint32_t) override {}
  std::string ServerName() override { return {}; }
  int ServerType() override { return 0; }
  int ServiceType() override { return 0; }
  void SetChatInput(std::string_view) override {}
  void SetLastRequestTime(int, uint32_t) override {}
  void SetLastRequestValue(int, int) override {}
  void SetPendingPartyName(std::string_view name) override { pendingPartyName_ = name; }
  void SetPlayerTargetSkill(bool) override {}
  std::string pendingPartyName_;
};
