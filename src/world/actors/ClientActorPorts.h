#pragma once
// The actors' client port over the client state: the server clock, the
// player's ids and companions, access rights, guild and party membership, job
// names, the level settings of the external settings, the player's sprite
// override and the damage display settings.
#include <functional>

#include "world/actors/ActorPorts.h"

class CClientState;
class CSoundMgr;

// The actors' waves through the sound manager while it exists.
class SoundMgrActorSounds : public ActorSounds {
 public:
  explicit SoundMgrActorSounds(std::function<CSoundMgr*()> manager) : manager_(std::move(manager)) {}
  void PlayWave(const char* name, const C3dVector& offset, float maxDistance, float minDistance,
                float volume) override;

 private:
  std::function<CSoundMgr*()> manager_;
};

class ClientStateActorClient : public ActorClient {
 public:
  // What the port reads and tells of the other features (each unset: none,
  // auras on, nothing told).
  struct Hooks {
    // The player's status icons as (status, value), in arrival order.
    std::function<std::vector<std::pair<int32_t, int32_t>>()> activeStatuses;
    // The "/aura2" switch of the chat commands.
    std::function<bool()> auraOff;
    // The player's darkness, told to the running world.
    std::function<void(bool)> onDarkness;
    // The map ambience's darkness of the player's statuses.
    std::function<void(bool)> onMapDimmed;
    // Drops the running game mode's pending item-use request.
    std::function<void()> clearItemUse;
  };
  ClientStateActorClient(CClientState& state, Hooks hooks) : state_(state), h_(std::move(hooks)) {}
  uint32_t ServerTime() const override;
  uint32_t PlayerAccountId() const override;
  uint32_t PlayerCharId() const override;
  uint32_t PlayerPetId() const override;
  bool HasSpecialAccess(int kind) const override;
  bool IsGuildMemberAccount(uint32_t accountId) const override;
  bool IsPartyMember(uint32_t accountId, bool onlineOnly) const override;
  std::string JobName(int32_t job) const override;
  int32_t LevelSetting(const char* key) const override;
  int32_t PlayerOverrideJob() const override;
  int32_t LanguageType() const override;
  bool MinimalEffects() const override;
  int ServiceType() const override;
  bool IsAdminAccount(uint32_t accountId) const override;
  bool IsSpecialCharacterId(uint32_t characterId) const override;
  std::vector<std::pair<int32_t, int32_t>> ActiveStatuses() const override;
  bool AuraOff() const override { return h_.auraOff && h_.auraOff(); }
  void SetPlayerOverrideJob(int32_t job, int priority) override;
  void SetPlayerMountFlag(int32_t value) override;
  void SetPlayerSpecialForm(int32_t value) override;
  int32_t PlayerSpecialForm() const override;
  int32_t PlayerCartValue() const override;
  int32_t PlayerBaseLevel() const override;
  bool InIdSet(uint32_t id) const override;
  // The guild master's character id of the client state's guild record.
  uint32_t GuildMasterCharId() const override;
  // The attack-motion kind of a job's weapon pair, and the mirrored screen.
  bool AttackMotionKind(int32_t job, int32_t sex, int64_t weapon) const override;
  bool SpecialDisplayMode() const override;
  // The player's own poison and darkness looks, kept here; the darkness is
  // also told to the running world (its ground and models dim).
  void SetPlayerPoisonShown(int32_t value) override { poisonShown_ = value; }
  int32_t PlayerPoisonShown() const override { return poisonShown_; }
  void SetPlayerDarkness(int32_t value) override;
  int32_t PlayerDarkness() const override { return darkness_; }
  // The running game mode's pending item-use request is dropped (a body
  // state that held the player ended).
  void ClearItemUseRequest() override {
    if (h_.clearItemUse) h_.clearItemUse();
  }
  // The homunculus's event code (the mercenary's AI keeps none).
  void ClearAiEventCodes() override;
  bool IsMyCompanionId(uint32_t id) const override;
  void SetMapDimmed(bool on) override {
    if (h_.onMapDimmed) h_.onMapDimmed(on);
  }
  // The client state's first damage resource name and the applied direction.
  std::string DamageDigitSprite() const override;
  int DamageDirection() const override;

 private:
  CClientState& state_;
  const Hooks h_;
  int32_t poisonShown_ = 0;
  int32_t darkness_ = 0;
 public:
  // No status sets the costume switch: NPCs keep their own sprites.
  int32_t CostumeFlag() const override { return 0; }
  int DayOfMonth() const override {
    const std::time_t now = static_cast<std::time_t>(platform::GetWallSeconds());
    std::tm local{};
    return ::localtime_r(&now, &local) ? local.tm_mday : 0;
  }
  // The client keeps no option that hides the characters' gauges: they show.
  bool ShowGauges() const override { return true; }
};

// The script functions actors call, through the client state's script bridge
// (answers false and 0 while it is closed).
class ClientStateActorScripts : public ActorScripts {
 public:
  // The champion-monster table of the start-up managers while it exists
  // (unset or null: none).
  ClientStateActorScripts(CClientState& state, std::function<const CChampionMonsterMgr*()> champions)
      : state_(state), champions_(std::move(champions)) {}
  bool IsForceRenderEffect(int32_t id) override;
  double NpcLocationRadius(int32_t job) override;
  int32_t HatEffectId(int32_t index) override;
  bool IsEffectPair(int32_t index) override;
  const CChampionMonsterMgr* ChampionTable() const override { return champions_ ? champions_() : nullptr; }

 private:
  CClientState& state_;
  const std::function<const CChampionMonsterMgr*()> champions_;
};
