#pragma once
// Companions as the map-server handlers reach them: summoned units' gauges,
// the player's pet, homunculus and mercenary records of the client state,
// their actors' looks and what pets and monsters say.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "state/companions/CompanionsRecord.h"

// A pet shown from its egg: what the item view window lists.
struct PetEggView {
  std::string name;
  int32_t level = 0, hunger = 0, intimacy = 0;
  int32_t accessory = 0, renamed = 0;
};

class CompanionsPort {
 public:
  virtual ~CompanionsPort() = default;
  // The summoned units' first gauge value (-1: not a known summoned unit)
  // and their update; which 0 the first value, 1 the second.
  virtual int64_t SummonValues(uint32_t id) = 0;
  virtual void SetSummonValue(uint32_t id, int which, int64_t value) = 0;
  virtual bool IsMyCompanion(uint32_t id) = 0;
  // The companion of the gauge packets (the fourth own-unit slot): its actor
  // id and its four gauge values (HP, maximum HP, SP, maximum SP).
  virtual void StoreOwnUnit(uint32_t id, const std::array<int32_t, 4>& values) = 0;
  // That companion as stored, none before the first one is.
  struct OwnUnitGauge {
    uint32_t id = 0;
    std::array<int32_t, 4> values{};
  };
  virtual std::optional<OwnUnitGauge> OwnUnit() = 0;
  // The pet reaction to the player's death (talk entry, reaction); nothing
  // without a pet in sight.
  virtual std::optional<std::pair<int, int>> PetDeathReaction() = 0;

  // The pet's reaction to the player's action (talk entry, reaction): with
  // the pet in sight, a quarter of the time and at most once a minute.
  virtual std::optional<std::pair<int, int>> PetActionReaction() = 0;
  // A monster's line for a situation (0 attack ... 6 dead; the skill for
  // 1-3), formatted with the speaker's name; empty when none.
  virtual std::string MonsterTalk(int job, int situation, int skillId, uint32_t speaker) = 0;

  // ---- the records of the client state ----
  virtual PetInfo Pet() = 0;
  virtual void StorePet(const PetInfo& pet) = 0;
  virtual uint32_t PetId() = 0;
  virtual void SetPetId(uint32_t id) = 0;
  virtual HomunInfo Homun() = 0;
  virtual void StoreHomun(const HomunInfo& homun) = 0;
  virtual uint32_t HomunId() = 0;
  virtual void SetHomunId(uint32_t id) = 0;
  virtual MercInfo Merc() = 0;
  virtual void StoreMerc(const MercInfo& merc) = 0;
  virtual void SetHomunSkillPoints(int32_t points) = 0;
  virtual void SetMercId(uint32_t id) = 0;
  virtual void ClearMercSkills() = 0;

  // ---- the companion windows ----
  // The pet window (88) shows the record anew, its name field too.
  virtual void RefreshPetWindow() = 0;
  // The pet window's state texts follow the record; the name field keeps
  // what the player may be typing.
  virtual void UpdatePetStateTexts() = 0;
  // The pet window draws again (its values are read as it draws).
  virtual void RedrawPetWindow() = 0;
  virtual void RefreshHomunWindow() = 0;
  virtual void RefreshMercWindow() = 0;
  // The homunculus window's experience bar (white) and its hunger bar bound to the record.
  virtual void ShowHomunExperience(int64_t experience, int64_t needed) = 0;
  // The item view window (12, made) lists a pet shown from an egg (message 29).
  virtual void ShowPetInItemView(const PetEggView& pet) = 0;
  // The egg selected in the pet-egg window (90): its inventory index, or -1.
  virtual int32_t SelectedPetEgg() = 0;

  // ---- companion actors ----
  // The pet's accessory drawn over it (its action file by the accessory id).
  virtual void SetAccessoryLook(uint32_t id, int32_t accessory) = 0;
  // The actor's look goes back to its display job.
  virtual void ReloadJobSprites(uint32_t id) = 0;
  // The actor takes a motion value and changes to state 0.
  virtual void PlayMotion(uint32_t id, int32_t value) = 0;
  virtual void SetObjectType(uint32_t id, int type) = 0;
  // An actor coming into sight: the player's pet's accessory id is kept,
  // and the player's homunculus or mercenary counts as in sight.
  virtual void SetPetAccessoryId(int32_t accessory) = 0;
  virtual void HomunculusInSight(uint32_t id) = 0;
  virtual void MercenaryInSight(uint32_t id) = 0;

  // ---- talk ----
  // A line of the pet talk table (unformatted), or empty.
  virtual std::string PetTalkLine(int32_t petMonsterId, int hungerLevel, int situation) = 0;
  // The pet's emotion code for the levels and a situation, -1 none.
  virtual int32_t PetReaction(int hungerLevel, int intimacyLevel, int situation) = 0;
  // The name a speaker's line starts with: the actor's, the player's own for
  // the player's id; empty when none.
  virtual std::string SpeakerName(uint32_t id) = 0;
  virtual int PlayerSex() = 0;
  virtual bool HasSpecialAccess(int kind) = 0;
  // The count of the first inventory entry of the item id (0 none).
  virtual int32_t InventoryCountOf(uint32_t itemId) = 0;
};
