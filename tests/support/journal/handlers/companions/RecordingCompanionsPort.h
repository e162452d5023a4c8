/*
 * Stands in for the companions port: pets, homunculi, mercenaries and summoned units. Store and
 * set calls write lines, getters ask the journal, and records reach their text through the
 * AppendJournal overloads declared above the class. The own unit's gauge is the exception, since
 * it is kept in a field and read back from there. For the other records, what a handler stores is
 * not held here for the next getter.
 */
#pragma once
// CompanionsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/companions/CompanionsPort.h"

// The journal's text of the companion records: the fields the packets set.
std::string PetJournalText(const PetInfo& pet);
std::string HomunJournalText(const HomunInfo& homun);
std::string MercJournalText(const MercInfo& merc);
// These overloads take the record types themselves, so Record can be handed a whole PetInfo,
// HomunInfo or MercInfo. A new record type that is to be recorded in this way needs its own
// overload.
inline void AppendJournal(std::string& line, const PetInfo& pet) { line += PetJournalText(pet); }
inline void AppendJournal(std::string& line, const HomunInfo& homun) { line += HomunJournalText(homun); }
inline void AppendJournal(std::string& line, const MercInfo& merc) { line += MercJournalText(merc); }

// The journal's text of a pet shown from its egg.
std::string PetEggJournalText(const PetEggView& pet);
inline void AppendJournal(std::string& line, const PetEggView& pet) { line += PetEggJournalText(pet); }

class RecordingCompanionsPort : public CompanionsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The fallback is -1 and not 0, which keeps "no value" apart from a real value of zero.
  int64_t SummonValues(uint32_t id) override { return AskOr<int64_t>(-1, "summon values", id); }
  void SetSummonValue(uint32_t id, int which, int64_t value) override {
    // The effect carries the index as passed, counted from 0, while the line counts from 1: which
    // 0 with value 50 reads "value 1 = 50".
    Effect("set summon value", id, which, value);
    RecordLine("set summon value", "summoned unit " + std::to_string(id) + " value " + std::to_string(which + 1) +
                                       " = " + std::to_string(value));
  }
  bool IsMyCompanion(uint32_t id) override { return Ask<bool>("my companion", id); }
  void StoreOwnUnit(uint32_t id, const std::array<int32_t, 4>& values) override {
    Effect("store own unit", id, values);
    // Keeps the gauge so that OwnUnit can return it later in the same test. The effect and the
    // line serve the journal and don't feed OwnUnit.
    ownUnit_ = OwnUnitGauge{id, values};
    // The four values are shown as two pairs: 10, 20, 3, 4 reads "gauge 10/20 3/4".
    RecordLine("store own unit", "own unit " + std::to_string(id) + " gauge " + std::to_string(values[0]) + "/" +
                                     std::to_string(values[1]) + " " + std::to_string(values[2]) + "/" +
                                     std::to_string(values[3]));
  }
  // The companion the handlers stored last.
  std::optional<OwnUnitGauge> OwnUnit() override { return ownUnit_; }
  std::optional<std::pair<int, int>> PetDeathReaction() override {
    // The optional is part of the answer: an empty one says there is no reaction, which differs
    // from a pair of zeros.
    return Ask<std::optional<std::pair<int, int>>>("pet death reaction");
  }
  std::optional<std::pair<int, int>> PetActionReaction() override {
    return Ask<std::optional<std::pair<int, int>>>("pet action reaction");
  }
  std::string MonsterTalk(int job, int situation, int skillId, uint32_t speaker) override {
    // All four arguments belong to the question, so the same job and situation may talk
    // differently for another skill or speaker.
    return Ask<std::string>("monster talk", job, situation, skillId, speaker);
  }
  PetInfo Pet() override { return Ask<PetInfo>("pet"); }
  // Shares the key "pet" with the question in Pet, but the record passed here is only written, not
  // kept in this class.
  void StorePet(const PetInfo& pet) override { Record("pet", pet); }
  uint32_t PetId() override { return Ask<uint32_t>("pet id"); }
  void SetPetId(uint32_t id) override { Record("pet id", id); }
  HomunInfo Homun() override { return Ask<HomunInfo>("homunculus"); }
  void StoreHomun(const HomunInfo& homun) override { Record("homunculus", homun); }
  uint32_t HomunId() override { return Ask<uint32_t>("homunculus id"); }
  void SetHomunId(uint32_t id) override { Record("homunculus id", id); }
  MercInfo Merc() override { return Ask<MercInfo>("mercenary"); }
  void StoreMerc(const MercInfo& merc) override { Record("mercenary", merc); }
  void SetHomunSkillPoints(int32_t points) override { Record("homunculus skill points", points); }
  void SetMercId(uint32_t id) override { Record("mercenary id", id); }
  void ClearMercSkills() override { Record("mercenary skills cleared"); }
  void RefreshPetWindow() override { RecordLine("refresh pet window", "pet window refreshed"); }
  void UpdatePetStateTexts() override { RecordLine("update pet state texts", "pet state texts updated"); }
  void RedrawPetWindow() override { RecordLine("redraw pet window", "pet window redrawn"); }
  void RefreshHomunWindow() override { RecordLine("refresh homunculus window", "homunculus window refreshed"); }
  void RefreshMercWindow() override { RecordLine("refresh mercenary window", "mercenary window refreshed"); }
  void ShowHomunExperience(int64_t experience, int64_t needed) override {
    Record("homunculus experience bar", experience, needed);
  }
  // Takes a PetEggView, so the line is the shorter egg text and not the one StorePet writes.
  void ShowPetInItemView(const PetEggView& pet) override { Record("pet in item view", pet); }
  // The fallback -1 stands for no egg chosen, as 0 could be a valid index.
  int32_t SelectedPetEgg() override { return AskOr<int32_t>(-1, "selected pet egg"); }
  void SetAccessoryLook(uint32_t id, int32_t accessory) override { Record("accessory look", id, accessory); }
  void ReloadJobSprites(uint32_t id) override { Record("reload job sprites", id); }
  void PlayMotion(uint32_t id, int32_t value) override { Record("motion", id, value); }
  void SetObjectType(uint32_t id, int type) override { Record("object type", id, type); }
  void SetPetAccessoryId(int32_t accessory) override { Record("pet accessory id", accessory); }
  void HomunculusInSight(uint32_t id) override { Record("homunculus in sight", id); }
  void MercenaryInSight(uint32_t id) override { Record("mercenary in sight", id); }
  std::string PetTalkLine(int32_t petMonsterId, int hungerLevel, int situation) override {
    return Ask<std::string>("pet talk line", petMonsterId, hungerLevel, situation);
  }
  int32_t PetReaction(int hungerLevel, int intimacyLevel, int situation) override {
    // Falls back to -1, so a test must supply an answer only for the combinations of hunger,
    // intimacy and situation it cares about.
    return AskOr<int32_t>(-1, "pet reaction of", hungerLevel, intimacyLevel, situation);
  }
  std::string SpeakerName(uint32_t id) override { return Ask<std::string>("speaker name", id); }
  int PlayerSex() override { return Ask<int>("player sex"); }
  bool HasSpecialAccess(int kind) override { return Ask<bool>("special access", kind); }
  int32_t InventoryCountOf(uint32_t itemId) override { return Ask<int32_t>("inventory count of", itemId); }

 private:
  // Empty until the first StoreOwnUnit. Each later call replaces both id and values, whichever
  // unit they belong to, and nothing in this class clears it.
  std::optional<OwnUnitGauge> ownUnit_;
};
