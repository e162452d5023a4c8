#pragma once
// What pets and monsters say and show: the hunger and intimacy bands of the
// pet, the numbers with which the pet is asked to talk or show an emotion,
// the pet's reaction table, the address words a line swaps for a female
// player, and the three talk tables (pet talk, monster talk, monster skill
// motions) read from their XML files.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class XMLElement;

namespace companions {

// Bands of the pet's intimacy (0-4) and hunger (0-4) with their display words.
int PetIntimacyLevel(int32_t intimacy);
const char* PetIntimacyText(int32_t intimacy);
int PetHungerLevel(int32_t hunger);
const char* PetHungerText(int32_t hunger);

// Element names of the pet talk table.
const char* PetHungerKey(int level);
const char* PetTalkSituationKey(int situation);
const char* PetTalkName(int32_t monsterId);
// Situations of the monster talk table (0 attack ... 6 dead); null for others.
const char* MonsterTalkSituationKey(int situation);

// Situations of the pet's reactions and talk.
enum PetSituation : int { kPetFeeding = 0, kPetHunting = 1, kPetDanger = 2, kPetDead = 3, kPetLevelUp = 6 };

// The number that asks the pet to talk: its last digit is the player's sex.
int32_t PetTalkEntry(int32_t petMonsterId, int situation, int hungerLevel, int sex);

// The pet's emotion codes by [hunger level][intimacy level][situation 0-6].
class PetReactionTable {
 public:
  PetReactionTable();
  // The emotion code (reaction x 10 + 2), or -1 for none or levels outside the table.
  int32_t Reaction(int hungerLevel, int intimacyLevel, int situation) const;

 private:
  int32_t cells_[5][5][7];
};

// A talk line for display: a leading tab dropped, the address words swapped
// when `swap` is set, the speaker's name and " : " in front and a final tab
// dropped. Empty when the speaker has no name.
std::string FormatActorTalkLine(std::string_view line, std::string_view speakerName, bool swap);
// The address words of a line turned to their female counterparts.
std::string SwapAddressWords(std::string_view line);

// The three talk documents. Keys and texts are stored in the table-text form:
// `unscramble` restores one (the identity where no substitution is set).
class TalkTables {
 public:
  using Unscramble = std::function<void(std::string&)>;
  using Random = std::function<int()>;
  enum class Table { PetTalk, MonsterSkill, MonsterTalk };

  TalkTables();
  ~TalkTables();
  TalkTables(const TalkTables&) = delete;
  TalkTables& operator=(const TalkTables&) = delete;

  void SetUnscramble(Unscramble unscramble) { unscramble_ = std::move(unscramble); }
  // Replaces a document with the file's bytes (empty bytes: an empty document).
  void Load(Table table, std::string_view bytes);

  // A line the pet says (unformatted), or empty.
  std::string PetTalkLine(int32_t petMonsterId, int hungerLevel, int situation, const Random& random) const;
  // A line the monster of that name says in a situation (the skill for
  // situations 1-3), unformatted, or empty.
  std::string MonsterTalkLine(std::string_view monsterName, int situation, int skillId, const Random& random) const;
  // A monster's skill motion (action, loop type); none when the monster or
  // the skill has no entry; (0, 0) when the entry lacks one of its values,
  // which sets *lacking when given.
  std::optional<std::pair<int, int>> MonsterSkillMotion(std::string_view monsterName, int skillId,
                                                        bool* lacking = nullptr) const;

 private:
  XMLElement* Find(const XMLElement* parent, std::string_view key) const;
  std::string PickText(XMLElement* first, std::string_view name, const Random& random) const;
  std::string Restored(std::string text) const;

  std::unique_ptr<XMLElement> docs_[3];
  Unscramble unscramble_;
};

}  // namespace companions
