#pragma once
// The play facts of the game mode's skill, social and remaining messages in
// the composed client: the client state, the running game mode's world, the
// window manager and the mode runner. What it does not override answers as
// GamePlay does.
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <string>

#include "client/skills/SkillScript.h"
#include "mode/game/GameModeOps.h"
#include "shell/ActorState.h"

class CClientState;
class CSoundMgr;
class CGameMode;
class CLanguage;
class CTagMgr;
class ClientMapHandlers;
class UIWindowMgr;
struct LoginRunState;

class ClientReplay;

class ClientGamePlay : public GamePlay {
 public:
  // The sound manager of the run (null while there is none), the login's run
  // state (its accepted-login value) and the replay object of the run, both
  // outliving this; whether a skill's registered action targets players
  // (skills outside the fixed set ask it); the window system's tag manager
  // (null before the managers exist) and the keyboard's language object.
  ClientGamePlay(CClientState& state, UIWindowMgr& windows, ClientMapHandlers& map, std::function<CGameMode*()> game,
                 std::function<CSoundMgr*()> sound, LoginRunState& login, ClientReplay& replay,
                 std::function<bool(int32_t)> playerTargetAction, std::function<CTagMgr*()> tags,
                 std::function<CLanguage*()> language)
      : tags_(std::move(tags)),
        language_(std::move(language)),
        sound_(std::move(sound)),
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
  std::function<CTagMgr*()> tags_;
  std::function<CLanguage*()> language_;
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
  // The inventory index of the worn ammunition and whether the inventory
  // holds an item at an index.
  int AmmunitionIndex() override;
  bool HasInventoryItem(int index) override;
  // The language's charset tag of the keyboard's language.
  std::string CharsetTag() override;
  // The skill counter of the script state: no script of this client keeps
  // two counters, so there is nothing to copy.
  void CopySkillCounter() override {}
  // The item links of an NPC input text: refused (the chat says why) when one
  // names an item the player does not hold.
  bool DecodeItemLinks(std::string& text) override;
  // The guild members' log-on notices: no window or command of this client
  // turns the option off, so it stays on.
  bool GuildLogonNoticeOn() override { return true; }
  // The window manager's interface value: only the hidden-interface edition
  // sets it to 2; this client keeps 0.
  int InterfaceValue() override { return 0; }
  // The client state's last time of a request (0: never sent).
  uint32_t LastRequestTime(int request) override;
  void SetLastRequestTime(int request, uint32_t time) override { requestTimes_[request] = time; }
  // The client state keeps the request's value as the request gives it; no
  // reader of this client asks for it again.
  void SetLastRequestValue(int, int) override {}
  // The mail-compose window (264) and the party invitation window (208).
  bool MailComposeOpen() override;
  bool PartyWindowOpen() override;
  // The map's party ban: no map-property bit of this edition forbids making
  // a party, so the flag stays off.
  bool MapForbidsParty() override { return false; }
  // The memorial dungeon's state (1 ready, 2 running) while one is booked.
  int MemorialDungeonState() override;
  std::string PendingPartyName() override { return pendingPartyName_; }
  // The clan record's has-a-clan flag.
  int32_t PlayerClanFlag() override;
  // The player's actor is in its state 3 (dead).
  bool PlayerInState3() override { return PlayerActorState() == actor::kDead; }
  // A chat room made while recording: its event record goes into the replay.
  void RecordChatRoomEvent(const ui::ChatRoomInfo& room) override;
  // Skill 93's target: the monster information window names it.
  void RememberSkillTarget(int skill, uint32_t target) override;
  // The server the player logged in to (the login's choice).
  std::string ServerName() override;
  int ServiceType() override;
  // The chat input line takes the text (emptied first).
  void SetChatInput(std::string_view text) override;
  void SetPendingPartyName(std::string_view name) override { pendingPartyName_ = name; }
  // Whether the waiting skill takes a player: the cast-target view asks the
  // skill itself (IsPlayerTargetSkill) when it draws, so nothing is kept.
  void SetPlayerTargetSkill(bool) override {}

 private:
  std::string pendingPartyName_;
  std::map<int, uint32_t> requestTimes_;
};
