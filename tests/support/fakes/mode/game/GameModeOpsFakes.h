/*
 * Supplies the facts and actions that GamePlay offers to play code, with a player who has no name,
 * party, pet or items. Actions do nothing and lookups come back empty, with one exception: the
 * pending party name is kept in a member, so SetPendingPartyName and PendingPartyName work as a
 * pair. Some answers are permissive instead of empty, among them CanUseSkill, CameraShakeOn,
 * GuildLogonNoticeOn and DecodeItemLinks, so code guarded by them goes on to its later steps.
 * Confirm answers false, which stops code that waits for consent.
 */
#pragma once
// The neutral answers of the ports of mode/game/GameModeOps.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/GameModeOps.h"

class FakeGamePlay : public GamePlay {
 public:
  std::string CharName() override { return {}; }
  bool PlayerRiding() override { return false; }
  bool PlayerSitting() override { return false; }
  int PlayerActorState() override { return 0; }
  bool PlayerInState3() override { return false; }
  int PlayerSp() override { return 0; }
  bool HasCart() override { return false; }
  int32_t PlayerClanFlag() override { return 0; }
  int ServiceType() override { return 0; }
  std::string ServerName() override { return {}; }
  bool IsAdminAID(uint32_t) override { return false; }
  bool IsYellowAID(uint32_t) override { return false; }
  bool HasSpecialAccess(int) override { return false; }
  int MemorialDungeonState() override { return 0; }
  bool CameraShakeOn() override { return true; }
  bool GuildLogonNoticeOn() override { return true; }
  std::string CharsetTag() override { return {}; }
  void StandPlayer() override {}
  // True for every skill, although PlayerSkillLevel is 0 and SkillInfoLevel is empty for the same
  // id. A test that expects a skill to be refused for this reason has to override it.
  bool CanUseSkill(int) override { return true; }
  // Empty means that no level is given, which a caller can tell apart from a level of 0.
  std::optional<int> SkillInfoLevel(int) override { return std::nullopt; }
  std::optional<int> SecondListSkillLevel(int) override { return std::nullopt; }
  int PlayerSkillLevel(int) override { return 0; }
  bool IsLevelUseSkill(int) override { return false; }
  bool IsPlayerTargetSkill(int) override { return false; }
  void SetPlayerTargetSkill(bool) override {}
  void RememberSkillTarget(int, uint32_t) override {}
  int64_t InstantVar(int) override { return 0; }
  void SetInstantVar(int, int64_t) override {}
  void CopySkillCounter() override {}
  void ResetFirstSkillEntry() override {}
  std::string SkillName(int) override { return {}; }
  // A value-initialised PlayActorFacts comes back for every id, so two different actors look alike
  // unless a test overrides this.
  PlayActorFacts Actor(uint32_t) override { return {}; }
  PlayActorFacts Caster(intptr_t) override { return {}; }
  void Shout(intptr_t, std::string_view) override {}
  std::string ActorName(uint32_t) override { return {}; }
  void ApplyReplaySpeed(float) override {}
  uint32_t PetId() override { return 0; }
  int PetIntimacy() override { return 0; }
  int PetFoodId() override { return 0; }
  uint32_t HomunId() override { return 0; }
  uint32_t MercId() override { return 0; }
  int InventoryCount(int) override { return 0; }
  std::string ItemName(int) override { return {}; }
  void HomunStandby() override {}
  void MercStandby() override {}
  uint32_t ProposerId(int) override { return 0; }
  bool MapForbidsParty() override { return false; }
  std::vector<MemberInfo> PartyMembers() override { return {}; }
  bool IsPartyLeader() override { return false; }
  // Both finders return MemberInfo::Empty() instead of a null pointer, so callers get a value they
  // can read. This agrees with PartyMembers, which lists nobody.
  MemberInfo FindPartyMember(uint32_t) override { return MemberInfo::Empty(); }
  MemberInfo FindPartyMemberByName(std::string_view) override { return MemberInfo::Empty(); }
  std::string PendingPartyName() override { return pendingPartyName_; }
  // Copies the viewed characters into the member string, so the caller's buffer may go away after
  // the call. Setting an empty view is how the name is cleared; ClearPendingInvitation leaves it
  // as it is.
  void SetPendingPartyName(std::string_view name) override { pendingPartyName_ = name; }
  void ClearPendingInvitation() override {}
  void StopRecruiting() override {}
  GuildFacts Guild() override { return {}; }
  std::vector<GuildPositionChange> TakePendingPositions() override { return {}; }
  std::vector<GuildTitleChange> TakePendingTitles() override { return {}; }
  bool IsGuildMemberAccount(uint32_t) override { return false; }
  bool PartyWindowOpen() override { return false; }
  bool MailComposeOpen() override { return false; }
  // Each question is answered with no, at once and without a window. A test of the accepted branch
  // overrides this to return true.
  bool Confirm(std::string_view) override { return false; }
  void RequestFriend(std::string_view) override {}
  void SaveWhisperWndText(std::string_view) override {}
  void OpenWhisperWindow(std::string_view, std::string_view, std::string_view) override {}
  void OpenCountWindow(int, std::string_view) override {}
  bool CopyToClipboard(std::string_view) override { return false; }
  std::string CCodeText(uint32_t) override { return {}; }
  void SetChatInput(std::string_view) override {}
  // No gauge window is made, so callers get null here, and DeleteGaugeWindow ignores whatever it
  // is handed. A test that returns a real window from an override must also take care of deleting
  // it.
  UIWindow* MakeGaugeWindow() override { return nullptr; }
  void DeleteGaugeWindow(UIWindow*) override {}
  void RefreshCommandList() override {}
  void UpdateIllustration() override {}
  // Reports success but leaves the string exactly as passed, so the caller carries on with the
  // undecoded text.
  bool DecodeItemLinks(std::string&) override { return true; }
  int AmmunitionIndex() override { return 0; }
  bool HasInventoryItem(int) override { return false; }
  void NotifyPlayerStatusAura() override {}
  int InterfaceValue() override { return 0; }
  void ToLogin(int) override {}
  void ClearLoginValue() override {}
  void ToggleMusic() override {}
  void PlayMapMusic(std::string_view) override {}
  // Stays 1 whatever SetReplayState is given, so a state change can't be observed through this
  // fake. Note that it is not 0, unlike the other integer answers in this class.
  int ReplayState() override { return 1; }
  void SetReplayState(int) override {}
  void RecordMessageEvent(int, intptr_t, intptr_t, intptr_t) override {}
  void RecordChatRoomEvent(const ui::ChatRoomInfo&) override {}
  int StartRecording() override { return 0; }
  uint32_t StopRecording() override { return 0; }
  void WriteRecordingChunks() override {}
  std::string ReplayFolder() override { return {}; }
  void MoveReplayStart(uint32_t ms) override { (void)ms; }
  // Answers 1.0f for any argument instead of 0, so a caller that scales or divides time by the
  // result keeps its values unchanged.
  float ChangeReplaySpeed(int) override { return 1.0f; }
  // Stays 0 even after SetLastRequestTime, so code that measures the time since the last request
  // sees the whole clock value as elapsed on each call.
  uint32_t LastRequestTime(int) override { return 0; }
  void SetLastRequestTime(int, uint32_t) override {}
  void SetLastRequestValue(int, int) override {}
  // Starts empty and is public, so a test can preset it or check it directly without going through
  // the two accessors.
  std::string pendingPartyName_;
};
