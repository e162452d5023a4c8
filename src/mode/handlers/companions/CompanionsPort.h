#pragma once
// Companions as the map-server handlers reach them: summoned units' gauges,
// the player's pet, homunculus and mercenary records of the client state,
// their actors' looks and what pets and monsters say.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "mode/router/PortCalls.h"
#include "state/companions/CompanionsRecord.h"

// The journal's text of the companion records: the fields the packets set.
std::string PetJournalText(const PetInfo& pet);
std::string HomunJournalText(const HomunInfo& homun);
std::string MercJournalText(const MercInfo& merc);
inline void AppendJournal(std::string& line, const PetInfo& pet) { line += PetJournalText(pet); }
inline void AppendJournal(std::string& line, const HomunInfo& homun) { line += HomunJournalText(homun); }
inline void AppendJournal(std::string& line, const MercInfo& merc) { line += MercJournalText(merc); }

// A pet shown from its egg: what the item view window lists.
struct PetEggView {
  std::string name;
  int32_t level = 0, hunger = 0, intimacy = 0;
  int32_t accessory = 0, renamed = 0;
};
std::string PetEggJournalText(const PetEggView& pet);
inline void AppendJournal(std::string& line, const PetEggView& pet) { line += PetEggJournalText(pet); }

class CompanionsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The summoned units' first gauge value (-1: not a known summoned unit)
  // and their update; which 0 the first value, 1 the second.
  virtual int64_t SummonValues(uint32_t id) { return AskOr<int64_t>(-1, "summon values", id); }
  virtual void SetSummonValue(uint32_t id, int which, int64_t value) {
    Effect("set summon value", id, which, value);
    RecordLine("set summon value", "summoned unit " + std::to_string(id) + " value " + std::to_string(which + 1) +
                                       " = " + std::to_string(value));
  }
  virtual bool IsMyCompanion(uint32_t id) { return Ask<bool>("my companion", id); }
  // The companion of the gauge packets (the fourth own-unit slot): its actor
  // id and its four gauge values (HP, maximum HP, SP, maximum SP).
  virtual void StoreOwnUnit(uint32_t id, const std::array<int32_t, 4>& values) {
    Effect("store own unit", id, values);
    RecordLine("store own unit", "own unit " + std::to_string(id) + " gauge " + std::to_string(values[0]) + "/" +
                                     std::to_string(values[1]) + " " + std::to_string(values[2]) + "/" +
                                     std::to_string(values[3]));
  }
  // The pet reaction to the player's death (talk entry, reaction); nothing
  // without a pet in sight.
  virtual std::optional<std::pair<int, int>> PetDeathReaction() {
    return Ask<std::optional<std::pair<int, int>>>("pet death reaction");
  }

  // The pet's reaction to the player's action (talk entry, reaction): with
  // the pet in sight, a quarter of the time and at most once a minute.
  virtual std::optional<std::pair<int, int>> PetActionReaction() {
    return Ask<std::optional<std::pair<int, int>>>("pet action reaction");
  }
  // A monster's line for a situation (0 attack ... 6 dead; the skill for
  // 1-3), formatted with the speaker's name; empty when none.
  virtual std::string MonsterTalk(int job, int situation, int skillId, uint32_t speaker) {
    return Ask<std::string>("monster talk", job, situation, skillId, speaker);
  }

  // ---- the records of the client state ----
  virtual PetInfo Pet() { return Ask<PetInfo>("pet"); }
  virtual void StorePet(const PetInfo& pet) { Record("pet", pet); }
  virtual uint32_t PetId() { return Ask<uint32_t>("pet id"); }
  virtual void SetPetId(uint32_t id) { Record("pet id", id); }
  virtual HomunInfo Homun() { return Ask<HomunInfo>("homunculus"); }
  virtual void StoreHomun(const HomunInfo& homun) { Record("homunculus", homun); }
  virtual uint32_t HomunId() { return Ask<uint32_t>("homunculus id"); }
  virtual void SetHomunId(uint32_t id) { Record("homunculus id", id); }
  virtual MercInfo Merc() { return Ask<MercInfo>("mercenary"); }
  virtual void StoreMerc(const MercInfo& merc) { Record("mercenary", merc); }
  virtual void SetHomunSkillPoints(int32_t points) { Record("homunculus skill points", points); }
  virtual void SetMercId(uint32_t id) { Record("mercenary id", id); }
  virtual void ClearMercSkills() { Record("mercenary skills cleared"); }

  // ---- the companion windows ----
  // The pet window (88) shows the record anew, its name field too.
  virtual void RefreshPetWindow() { RecordLine("refresh pet window", "pet window refreshed"); }
  virtual void RefreshHomunWindow() { RecordLine("refresh homunculus window", "homunculus window refreshed"); }
  virtual void RefreshMercWindow() { RecordLine("refresh mercenary window", "mercenary window refreshed"); }
  // The homunculus window's experience bar (white) and its hunger bar bound to the record.
  virtual void ShowHomunExperience(int64_t experience, int64_t needed) {
    Record("homunculus experience bar", experience, needed);
  }
  // The item view window (12, made) lists a pet shown from an egg (message 29).
  virtual void ShowPetInItemView(const PetEggView& pet) { Record("pet in item view", pet); }
  // The egg selected in the pet-egg window (90): its inventory index, or -1.
  virtual int32_t SelectedPetEgg() { return AskOr<int32_t>(-1, "selected pet egg"); }

  // ---- companion actors ----
  // The pet's accessory drawn over it (its action file by the accessory id).
  virtual void SetAccessoryLook(uint32_t id, int32_t accessory) { Record("accessory look", id, accessory); }
  // The actor's look goes back to its display job.
  virtual void ReloadJobSprites(uint32_t id) { Record("reload job sprites", id); }
  // The actor takes a motion value and changes to state 0.
  virtual void PlayMotion(uint32_t id, int32_t value) { Record("motion", id, value); }
  virtual void SetObjectType(uint32_t id, int type) { Record("object type", id, type); }
  // An actor coming into sight: the player's pet's accessory id is kept,
  // and the player's homunculus or mercenary counts as in sight.
  virtual void SetPetAccessoryId(int32_t accessory) { Record("pet accessory id", accessory); }
  virtual void HomunculusInSight(uint32_t id) { Record("homunculus in sight", id); }
  virtual void MercenaryInSight(uint32_t id) { Record("mercenary in sight", id); }

  // ---- talk ----
  // A line of the pet talk table (unformatted), or empty.
  virtual std::string PetTalkLine(int32_t petMonsterId, int hungerLevel, int situation) {
    return Ask<std::string>("pet talk line", petMonsterId, hungerLevel, situation);
  }
  // The pet's emotion code for the levels and a situation, -1 none.
  virtual int32_t PetReaction(int hungerLevel, int intimacyLevel, int situation) {
    return AskOr<int32_t>(-1, "pet reaction of", hungerLevel, intimacyLevel, situation);
  }
  // The name a speaker's line starts with: the actor's, the player's own for
  // the player's id; empty when none.
  virtual std::string SpeakerName(uint32_t id) { return Ask<std::string>("speaker name", id); }
  virtual int PlayerSex() { return Ask<int>("player sex"); }
  virtual bool HasSpecialAccess(int kind) { return Ask<bool>("special access", kind); }
  // The count of the first inventory entry of the item id (0 none).
  virtual int32_t InventoryCountOf(uint32_t itemId) { return Ask<int32_t>("inventory count of", itemId); }
};
