#pragma once
// Companions in the client: the summoned units' and the fourth own unit's
// gauge values and the
// player's pet, homunculus and mercenary kept by the client state, the
// companion windows, and the pet's and monsters' talk from the state's tables.
#include <array>
#include <cstdint>

#include "client/map/ClientMapAccess.h"
#include "client/skills/SkillScript.h"
#include "mode/handlers/companions/CompanionsPort.h"

class ClientMapHandlers;
class CGameActor;
class CResMgr;

class ClientCompanions : public CompanionsPort {
 public:
  explicit ClientCompanions(ClientMapAccess& access) : a_(access) {}
  int64_t SummonValues(uint32_t id) override;
  void SetSummonValue(uint32_t id, int which, int64_t value) override;
  bool IsMyCompanion(uint32_t id) override;
  void StoreOwnUnit(uint32_t id, const std::array<int32_t, 4>& values) override;
  std::optional<OwnUnitGauge> OwnUnit() override;
  // The fourth own-unit slot's gauge value (0 HP, 1 maximum HP, 2 SP, 3 maximum SP).
  int64_t OwnUnitValue(int which) const;
  std::optional<std::pair<int, int>> PetDeathReaction() override;

  std::optional<std::pair<int, int>> PetActionReaction() override;
  std::string MonsterTalk(int job, int situation, int skillId, uint32_t speaker) override;

  PetInfo Pet() override;
  void StorePet(const PetInfo& pet) override;
  uint32_t PetId() override;
  void SetPetId(uint32_t id) override;
  HomunInfo Homun() override;
  void StoreHomun(const HomunInfo& homun) override;
  uint32_t HomunId() override;
  void SetHomunId(uint32_t id) override;
  void SetHomunSkillPoints(int32_t points) override;
  MercInfo Merc() override;
  void StoreMerc(const MercInfo& merc) override;
  void SetMercId(uint32_t id) override;
  void ClearMercSkills() override;

  void RefreshPetWindow() override;
  void UpdatePetStateTexts() override;
  void RedrawPetWindow() override;
  void RefreshHomunWindow() override;
  void RefreshMercWindow() override;
  void ShowHomunExperience(int64_t experience, int64_t needed) override;
  void ShowPetInItemView(const PetEggView& pet) override;
  int32_t SelectedPetEgg() override;
  void SetObjectType(uint32_t id, int type) override;
  void SetPetAccessoryId(int32_t accessory) override;
  void HomunculusInSight(uint32_t id) override;
  void MercenaryInSight(uint32_t id) override;
  void SetAccessoryLook(uint32_t id, int32_t accessory) override;
  void ReloadJobSprites(uint32_t id) override;
  void PlayMotion(uint32_t id, int32_t value) override;

  std::string PetTalkLine(int32_t petMonsterId, int hungerLevel, int situation) override;
  int32_t PetReaction(int hungerLevel, int intimacyLevel, int situation) override;
  std::string SpeakerName(uint32_t id) override;
  int PlayerSex() override;
  bool HasSpecialAccess(int kind) override;
  int32_t InventoryCountOf(uint32_t itemId) override;

 private:
  ClientMapAccess& a_;
};

// The pet's talk entry and reaction for a situation while the player's pet
// is in the world (the status and death reactions share it).
std::optional<std::pair<int, int>> PetReactionInSight(ClientMapAccess& access, int situation);

// True (and now remembered) when at least the interval in ms has passed since
// the pet last talked this way.
bool PetTalkIntervalPassed(state::CompanionsRecord& companions, uint32_t intervalMs);

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterCompanions(ClientMapHandlers& map);
