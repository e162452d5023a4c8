/*
 * Gives actor code five fakes to run against: the client's facts, the effects, the game mode, the
 * script tables and an actor's window. They hold no fields and do not call one another, so actions
 * vanish and queries give the same answer whatever was done before. The exception is the day of
 * the month, which follows the wall clock. To observe an action, a test overrides the method and
 * records the call itself.
 */
#pragma once
// The neutral answers of the ports of world/actors/ActorPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/actors/ActorPorts.h"

// Most queries here are const, and an override in a test has to repeat that const or it will not
// compile. One that counts its calls therefore needs a mutable field or a counter kept elsewhere.
class FakeActorClient : public ActorClient {
 public:
  uint32_t PlayerCharId() const override { return 0; }
  uint32_t PlayerPetId() const override { return 0; }
  bool HasSpecialAccess(int kind) const override { (void)kind; return false; }
  bool IsGuildMemberAccount(uint32_t accountId) const override { (void)accountId; return false; }
  bool IsPartyMember(uint32_t accountId, bool onlineOnly) const override { (void)accountId, (void)onlineOnly; return false; }
  std::string JobName(int32_t job) const override { (void)job; return {}; }
  int32_t LevelSetting(const char* key) const override { (void)key; return 0; }
  bool AuraOff() const override { return false; }
  // Uses -1 where the other numeric queries use 0, so it cannot be confused with a job numbered 0.
  // SetPlayerOverrideJob does not change it.
  int32_t PlayerOverrideJob() const override { return -1; }
  void SetPlayerOverrideJob(int32_t job, int priority) override { (void)job, (void)priority; }
  void ClearAiEventCodes() override {}
  bool AttackMotionKind(int32_t job, int32_t sex, int64_t weapon) const override { (void)job, (void)sex, (void)weapon; return false; }
  int32_t CostumeFlag() const override { return 0; }
  // Depends on the platform's wall clock and the machine's time zone: a moment at 23:30 UTC on the
  // 4th gives 5 in a zone two hours ahead. A test that needs a fixed day should override this.
  int DayOfMonth() const override {
    const std::time_t now = static_cast<std::time_t>(platform::GetWallSeconds());
    std::tm local{};
    // localtime_r fills the caller's own buffer instead of a shared one, and returns null on
    // failure. Days run from 1 to 31, so the 0 given then cannot be mistaken for a real day.
    return ::localtime_r(&now, &local) ? local.tm_mday : 0;
  }
  bool SpecialDisplayMode() const override { return false; }
  void SetPlayerPoisonShown(int32_t value) override { (void)value; }
  int32_t PlayerPoisonShown() const override { return 0; }
  void SetPlayerDarkness(int32_t value) override { (void)value; }
  void SetPlayerMountFlag(int32_t value) override { (void)value; }
  void SetPlayerSpecialForm(int32_t value) override { (void)value; }
  int32_t PlayerSpecialForm() const override { return 0; }
  int32_t PlayerCartValue() const override { return 0; }
  int32_t PlayerBaseLevel() const override { return 0; }
  bool InIdSet(uint32_t id) const override { (void)id; return false; }
  int32_t PlayerDarkness() const override { return 0; }
  void ClearItemUseRequest() override {}
  std::vector<std::pair<int32_t, int32_t>> ActiveStatuses() const override { return {}; }
  // One of the few switches that default to on, so gauge code runs unless a test turns it off.
  bool ShowGauges() const override { return true; }
  int32_t LanguageType() const override { return 0; }
  uint32_t GuildMasterCharId() const override { return 0; }
  bool MinimalEffects() const override { return false; }
  int ServiceType() const override { return 0; }
  bool IsAdminAccount(uint32_t accountId) const override { (void)accountId; return false; }
  bool IsSpecialCharacterId(uint32_t characterId) const override { (void)characterId; return false; }
  bool IsMyCompanionId(uint32_t id) const override { (void)id; return false; }
  void SetMapDimmed(bool on) override { (void)on; }
  // The doubled backslash is one backslash in the resulting string. The folder name is not ASCII,
  // so its bytes depend on this file's encoding, and saving the file in another encoding could
  // change the path.
  std::string DamageDigitSprite() const override { return "유저인터페이스\\damage"; }
  int DamageDirection() const override { return 0; }
};

// Both find methods return null, so code under test takes its path for a missing effect. The
// methods that receive an effect pointer never dereference or keep it, so null or a dummy pointer
// can be passed and ownership stays with the caller.
class FakeActorEffects : public ActorEffects {
 public:
  float EffectSize(uint32_t ownerId, int32_t type) const override { (void)ownerId, (void)type; return 0.0f; }
  void SetParam(ManagedEffect* effect, int32_t value) override { (void)effect, (void)value; }
  int32_t EffectDuration(int32_t type) const override { (void)type; return 0; }
  ManagedEffect* FindBallEffect(uint32_t ownerId) override { (void)ownerId; return nullptr; }
  // AddBall and RemoveBall do not affect this count. A loop that adds balls until the count
  // reaches 5 would never end against this fake, so such a test must override the count as well.
  int BallCount(ManagedEffect* effect) const override { (void)effect; return 0; }
  void RemoveBall(ManagedEffect* effect, int index) override { (void)effect, (void)index; }
  void AddBall(ManagedEffect* effect, int32_t type, int index) override { (void)effect, (void)type, (void)index; }
  void RemoveEffect(ManagedEffect* effect) override { (void)effect; }
  void SetBallIndex(ManagedEffect* effect, int index) override { (void)effect, (void)index; }
  ManagedEffect* FindEffect(uint32_t ownerId, int32_t type) const override { (void)ownerId, (void)type; return nullptr; }
  void SetTargetPos(ManagedEffect* effect, const C3dVector& position) override { (void)effect, (void)position; }
  void MoveFeather(ManagedEffect* effect, const C3dVector& position, float zoom) override {
    (void)effect, (void)position, (void)zoom;
  }
  void SetValues(ManagedEffect* effect, int32_t low, int32_t high) override { (void)effect, (void)low, (void)high; }
  void SetStage(ManagedEffect* effect, int32_t stage) override { (void)effect, (void)stage; }
  void Restart(ManagedEffect* effect) override { (void)effect; }
  void SetRotation(ManagedEffect* effect, float degrees) override { (void)effect, (void)degrees; }
  void SetStartDelay(ManagedEffect* effect, int32_t delay) override { (void)effect, (void)delay; }
  void SetFollowCameraTurn(ManagedEffect* effect, bool on) override { (void)effect, (void)on; }
  void PlayEndClip(ManagedEffect* effect) override { (void)effect; }
  void RemoveIfDead(ManagedEffect* effect) override { (void)effect; }
  void LaunchStatusEffect(CGameActor& actor, bool on, int64_t value) override { (void)actor, (void)on, (void)value; }
};

class FakeActorMode : public ActorMode {
 public:
  bool MakeCorpse(const CorpseRequest& request) override { (void)request; return false; }
  void MakeGrannyCorpse(const C3dVector& position, float yaw, const std::string& modelName) override {
    (void)position, (void)yaw, (void)modelName;
  }
  // The two replay factors differ: a value multiplied by this one becomes 0, while one multiplied
  // by ReplayMoveFactor is unchanged.
  float ReplaySpeedFactor() const override { return 0.0f; }
  float ReplayMoveFactor() const override { return 1.0f; }
  int ReplayState() const override { return 1; }
  bool ShiftHeld() const override { return false; }
  bool AimingPlayerSkill() const override { return false; }
  bool WorldProperty9() const override { return false; }
  // One logic frame per drawn frame, so code that repeats its step this many times runs it once; 0
  // would skip the step.
  int LogicFramesThisFrame() const override { return 1; }
  void ResetFollowTimers() override {}
  void ClearRequestsBlocked() override {}
  void ClearAttackFlag() override {}
  void AddPickBox(const PickBox& box) override { (void)box; }
  // Kept above the nearest distance, 400 against 230, so the default camera has 170 of room before
  // it reaches that limit. LimitCameraDistance leaves both numbers as they are.
  float CameraDistance() const override { return 400.0f; }
  float NearestCameraDistance() const override { return 230.0f; }
  void LimitCameraDistance() override {}
  // The bytes are discarded, so a test that checks what was sent must override this and copy them,
  // as the reference may not outlive the call.
  void SendPacket(const std::vector<uint8_t>& bytes) override { (void)bytes; }
  void PetReaction(int32_t petClass) override { (void)petClass; }
  int32_t PetTalkEntry(int32_t petClass, int situation) override { (void)petClass, (void)situation; return 0; }
  void LaunchArrowEffect(const C3dVector& from, uint32_t targetId, int speed, int32_t job) override {
    (void)from, (void)targetId, (void)speed, (void)job;
  }
  void LaunchGroundAttackEffect(uint32_t targetId, int32_t job) override { (void)targetId, (void)job; }
  std::string ActorName(uint32_t actorId) const override { (void)actorId; return {}; }
  std::string NameCardText(uint32_t actorId) const override { (void)actorId; return {}; }
  std::string MsgString(int id) const override { (void)id; return {}; }
  void AddChatLine(const std::string& text, uint32_t colour, int lineType) override { (void)text, (void)colour, (void)lineType; }
  // Neither deletes the window nor keeps the pointer. A test that passes a window from the heap
  // still has to free it, or override this to do so.
  void PostDeleteWindow(ActorWindow* window) override { (void)window; }
  int InterfaceValue() const override { return 0; }
  void SetEmblemVersion(int32_t guildId, int32_t version) override { (void)guildId, (void)version; }
  void ShowEmblem(uint32_t actorId, int32_t guildId) override { (void)actorId, (void)guildId; }
  void HideEmblem(uint32_t actorId) override { (void)actorId; }
};

class FakeActorScripts : public ActorScripts {
 public:
  bool IsForceRenderEffect(int32_t id) override { (void)id; return false; }
  double NpcLocationRadius(int32_t job) override { (void)job; return 0.0; }
  int32_t HatEffectId(int32_t index) override { (void)index; return 0; }
  bool IsEffectPair(int32_t index) override { (void)index; return false; }
  // Null stands for having no table at all, so a caller has to check the pointer before looking
  // anything up.
  const CChampionMonsterMgr* ChampionTable() const override { return nullptr; }
};

// Accepts updates without showing or storing them, so a test can hand it out wherever an actor
// needs a window.
class FakeActorWindow : public ActorWindow {
 public:
  void Show(bool shown) override { (void)shown; }
  void SetProgress(uint32_t done, uint32_t total) override { (void)done, (void)total; }
  bool Enabled() const override { return true; }
  // Agrees with Hp and MaxHp, which are both 0, and stays false after SetHp(50, 100). Code that
  // works out a bar's fill should check this first, since 0 / 0 in integers is undefined. A test
  // that wants a gauge has to override all three together.
  bool HasHp() const override { return false; }
  int32_t MaxHp() const override { return 0; }
  int32_t Hp() const override { return 0; }
  void SetHp(int32_t hp, int32_t maxHp) override { (void)hp, (void)maxHp; }
  void SetSp(int32_t sp, int32_t maxSp) override { (void)sp, (void)maxSp; }
  void Refresh() override {}
  void SetText(const std::string& text, int font, bool coloured, uint32_t colour) override {
    (void)text, (void)font, (void)coloured, (void)colour;
  }
  void SetOwnerId(uint32_t actorId) override { (void)actorId; }
  void SetRoom(const state::ChatRoom& room, int font) override { (void)room, (void)font; }
  void SetFlag(int flag) override { (void)flag; }
  void SetCompanion(int actorKind, uint32_t actorId) override { (void)actorKind, (void)actorId; }
};
