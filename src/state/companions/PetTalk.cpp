/*
 * Chooses what pets and monsters say and how they react. Raw values such as intimacy and hunger
 * become levels through band tables, and levels and situations become either a cell of the
 * reaction table or element names in the loaded talk documents. TalkTables walks those documents
 * step by step, where a missing step yields an empty line or no motion, and picks one of several
 * equally named elements. FormatActorTalkLine is a separate step that puts the speaker's name
 * before a line.
 */
#include "state/companions/PetTalk.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "shell/XmlElement.h"

namespace companions {

namespace {

// PetTalkName searches these rows by halving, so a new row must go in at its place by id or
// lookups can miss it and its neighbours. Several ids may share one element name.
struct TalkName {
  int32_t id;
  const char* name;
};

// Pets by monster id to their element in the pet talk table (sorted by id).
constexpr TalkName kPetTalkNames[] = {
    {1005, "FARMILIAR"},
    {1010, "wilow"},
    {1011, "chonchon"},
    {1014, "spore"},
    {1019, "pecopeco"},
    {1023, "ork_warrior"},
    {1026, "munak"},
    {1029, "isis"},
    {1031, "poduruzu"},
    {1035, "hunter_fly"},
    {1040, "GOLEM"},
    {1041, "mummy"},
    {1042, "steel_chonchon"},
    {1049, "picky"},
    {1052, "rocker"},
    {1056, "smokie"},
    {1057, "yoyo"},
    {1058, "metaller"},
    {1063, "lunatic"},
    {1077, "poison_spore"},
    {1090, "mastering"},
    {1096, "angeling"},
    {1101, "baphomet_j"},
    {1106, "DESERT_WOLF"},
    {1107, "desert_wolf_babe"},
    {1109, "deviruchi"},
    {1110, "dokebi"},
    {1113, "drops"},
    {1122, "goblin_1"},
    {1123, "goblin_2"},
    {1125, "goblin_4"},
    {1143, "MARIONETTE"},
    {1148, "MEDUSA"},
    {1150, "moonlight"},
    {1155, "petit"},
    {1159, "phreeoni"},
    {1166, "savage"},
    {1167, "savage_babe"},
    {1170, "sohee"},
    {1179, "WHISPER"},
    {1180, "nine_tail"},
    {1188, "bon_gun"},
    {1198, "DARK_PRIEST"},
    {1200, "zherlthsh"},
    {1208, "wander_man"},
    {1213, "high_orc"},
    {1214, "choco"},
    {1242, "MARIN"},
    {1245, "gobline_xmas"},
    {1275, "alice"},
    {1297, "ancient_mummy"},
    {1299, "GOBLIN_LEADER"},
    {1301, "am_mut"},
    {1307, "cat_o_nine_tail"},
    {1369, "grand_peco"},
    {1370, "SUCCUBUS"},
    {1374, "INCUBUS"},
    {1379, "NIGHTMARE_TERROR"},
    {1382, "diabolic"},
    {1385, "deleter_"},
    {1401, "SHINOBI"},
    {1404, "MIYABI_NINGYO"},
    {1416, "WICKED_NYMPH"},
    {1495, "STONE_SHOOTER"},
    {1504, "DULLAHAN"},
    {1505, "LOLI_RURI"},
    {1512, "hyegun"},
    {1513, "CIVIL_SERVANT"},
    {1519, "CHUNG_E"},
    {1586, "LEAF_CAT"},
    {1622, "teddy_bear"},
    {1630, "BACSOJIN_"},
    {1631, "CHUNG_E"},
    {1632, "gremlin"},
    {1735, "ALICEL"},
    {1736, "ALIOT"},
    {1737, "ALIZA"},
    {1773, "hodremlin"},
    {1782, "roween"},
    {1815, "event_ricecake"},
    {1837, "IMP"},
    {1879, "ECLIPSE_P"},
    {1894, "pouring"},
    {1963, "P_CHUNG_E"},
    {2200, "J_TAINI"},
    {2210, "XMAS_LUNATIC"},
    {2313, "TIKBALANG"},
    {2336, "DOMOVOI"},
    {2398, "LITTLE_DURUZU"},
    {2995, "xm_teddy_bear"},
    {3023, "FIRE_GOLEM"},
    {3257, "male_duruzu"},
    {3258, "female_duruzu"},
    {3261, "BLUE_UNICORN"},
    {3495, "dr_eggring"},
    {3496, "dr_lunatic"},
    {3636, "LITTLE_ISIS"},
    {3669, "diabolic2"},
    {3670, "deleter_2"},
    {3731, "scatleton"},
    {3790, "sweets_drops"},
    {3971, "skelion"},
    {20338, "nightmare_terror_mj"},
    {20373, "nightmare_terror_mj"},
    {20420, "wander_man_mj"},
    {20423, "bacsojin2"},
    {20424, "moonlight"},
    {20425, "phreeoni"},
    {20525, "ILL_BAPHOMET_J"},
    {20571, "ORK_HERO2"},
    {20619, "gloomundernight2"},
    {20696, "child_admin_b"},
    {20697, "child_admin_a"},
    {21089, "WANDERING_DUCK"},
    {21290, "pet_kiel"},
    {21291, "capoo_tw"},
    {21502, "BAPHOMET2"},
    {21630, "WILD_ROSE3"},
    {21631, "BLUEMOON_LOLI_RURI2"},
    {21632, "FARMILIAR2"},
    {21650, "CWHITEKNIGHT"},
    {21651, "KNIGHT_OF_ABYSS2"},
    {21652, "GH_WHITEKNIGHT"},
    {21653, "EDDGA3"},
    {21919, "LARVA_VIOLET"},
    {21965, "ep20_copo"},
    {21966, "ep20_icewind1"},
    {21967, "ep20_icewind2"},
    {22185, "DARK_LORD2"},
    {23000, "DARK_ILLUSION2"},
    {23009, "PITAYA_R_PET"},
    {23215, "PITAYA_B_PET"},
    {23216, "HOSANGTO_PET"},
};

// -1 (no reaction) stands where the defaults leave a cell unset.
constexpr int32_t kUnset = -1;
// Indexed by hunger level, intimacy level and situation, in the order Reaction takes them. Hunger
// level 2, intimacy level 4 and situation 0 hold 15, which Reaction turns into 152.
constexpr int32_t kDefaultReactions[5][5][7] = {
    {{32, 32, 29, 29, 6, 23, kUnset}, {32, 32, 29, 29, 6, 6, 4}, {20, 32, -1, 32, 4, 20, 9},
     {33, -1, -1, 9, 20, 9, 5}, {18, -1, -1, 20, 33, 2, 5}},
    {{20, 32, 29, 29, 32, 32, kUnset}, {20, 32, -1, 32, 29, 32, 32}, {33, -1, -1, 9, 20, 9, 5},
     {18, -1, -1, 20, 33, 2, 5}, {15, -1, -1, 19, 3, 2, 21}},
    {{32, 32, -1, 32, 29, 4, kUnset}, {20, -1, -1, 9, 9, 9, 20}, {33, -1, -1, 20, 33, 2, 5},
     {18, -1, -1, 19, 18, 2, 21}, {15, 21, -1, 23, 14, 33, 21}},
    {{32, -1, -1, 9, 9, 9, kUnset}, {32, -1, -1, 20, 20, 20, 9}, {20, -1, -1, 19, 21, 2, 5},
     {33, 21, 19, 23, 3, 33, 21}, {18, 21, 26, 28, 30, 22, 18}},
    {{23, -1, -1, 20, 20, 20, kUnset}, {32, -1, -1, 19, 20, 0, 0}, {32, 21, 19, 23, 18, 33, 21},
     {20, 21, 26, 28, 3, 18, 18}, {20, 21, 26, 28, 30, 18, 30}},
};

// The address words and their female counterparts, sought in this order.
constexpr std::pair<const char*, const char*> kAddressWords[] = {
    {"아빠", "엄마"},         {"형님", "누님"},         {"오빠", "언니"},         {"도련님", "아가씨"},
    {"형씨", "아가씨"},       {"도련님은", "아가씨는"}, {"도련님을", "아가씨를"}, {"도련님과", "아가씨와"},
    {"아빠", "엄마"},         {"아빠", "엄마"},         {"아빠", "엄마"},         {"아빠", "엄마"},
    {"아빠", "엄마"},
};

// The band of a value: the first row whose upper bound holds it.
struct Band {
  // Inclusive: an intimacy of 250 is still level 1, and 251 is level 2.
  int32_t upper;
  // From 0 to 4, so that it can serve as an index into the reaction table.
  int level;
  const char* text;
};
constexpr Band kIntimacyBands[] = {
    {100, 0, "서먹서먹함"}, {250, 1, "어색함"}, {750, 2, "보통"}, {900, 3, "친함"}, {1000, 4, "절친함"}};
constexpr Band kHungerBands[] = {
    {10, 0, "배고픔"}, {25, 1, "출출함"}, {75, 2, "보통"}, {90, 3, "배부름"}, {100, 4, "아주 배부름"}};

// The first match wins, so rows must stand in ascending order of their bounds. Null means the
// value is negative or above the last bound, and each caller supplies its own fallback.
const Band* BandOf(const Band (&bands)[5], int32_t value) {
  if (value < 0) return nullptr;
  for (const Band& band : bands)
    if (value <= band.upper) return &band;
  return nullptr;
}

// Changes only the ASCII capitals, whatever the locale, so the bytes of multi-byte characters stay
// intact.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

// Values beyond the last band still count as the highest level, so 1200 gives 4; a negative value
// gives 0.
int PetIntimacyLevel(int32_t intimacy) {
  if (intimacy > 900) return 4;
  const Band* band = BandOf(kIntimacyBands, intimacy);
  return band ? band->level : 0;
}

// Has no such rule for high values: 1200 gets the fallback text here although its level is 4.
const char* PetIntimacyText(int32_t intimacy) {
  const Band* band = BandOf(kIntimacyBands, intimacy);
  return band ? band->text : "저는 모릅니다아아아.";
}

// A value outside 0 to 100 gives level 0, the same as a hungry pet.
int PetHungerLevel(int32_t hunger) {
  const Band* band = BandOf(kHungerBands, hunger);
  return band ? band->level : 0;
}

const char* PetHungerText(int32_t hunger) {
  const Band* band = BandOf(kHungerBands, hunger);
  return band ? band->text : "몰라요.";
}

// PetTalkLine looks these words up as element names, so their spelling has to match the document,
// not the dictionary. Level 0 and unknown levels share the default.
const char* PetHungerKey(int level) {
  switch (level) {
    case 1: return "bit_hungry";
    case 2: return "noting";
    case 3: return "full";
    case 4: return "so_full";
    default: return "hungry";
  }
}

// The situation is the index into the list, so the order of the words is fixed; numbers outside 0
// to 10 give "normal".
const char* PetTalkSituationKey(int situation) {
  static constexpr const char* kKeys[] = {"feeding",  "hunting",  "danger",   "dead",     "stand",  "perfor_s",
                                          "levelup",  "perfor_1", "perfor_2", "perfor_3", "connect"};
  if (situation < 0 || situation >= static_cast<int>(std::size(kKeys))) return "normal";
  return kKeys[situation];
}

const char* PetTalkName(int32_t monsterId) {
  // lower_bound stops at the first id that is not smaller, which need not be the one sought: 1012
  // lands on the row of 1014. The second comparison rejects that, and the pet gets "duruzu".
  const auto it = std::lower_bound(std::begin(kPetTalkNames), std::end(kPetTalkNames), monsterId,
                                   [](const TalkName& row, int32_t id) { return row.id < id; });
  return it != std::end(kPetTalkNames) && it->id == monsterId ? it->name : "duruzu";
}

// Unlike the pet's keys there is no fallback word, so callers must test for null.
const char* MonsterTalkSituationKey(int situation) {
  static constexpr const char* kKeys[] = {"attack", "castskill", "useskill", "skillattacked", "hp50", "hp25", "dead"};
  if (situation < 0 || situation >= static_cast<int>(std::size(kKeys))) return nullptr;
  return kKeys[situation];
}

// Packs the parts as decimal digits: pet 1002, situation 3, hunger level 2 and sex 1 give 1002321.
// The digits stay apart while situation, hunger level and sex are each below 10.
int32_t PetTalkEntry(int32_t petMonsterId, int situation, int hungerLevel, int sex) {
  // The pet's monster id is the server's, of any size: the number wraps in
  // 32 bits as the client's arithmetic always took it (overflowing an int
  // was undefined).
  return static_cast<int32_t>(1000u * static_cast<uint32_t>(petMonsterId) + 100u * static_cast<uint32_t>(situation) +
                              10u * static_cast<uint32_t>(hungerLevel) + static_cast<uint32_t>(sex));
}

// Copies the 175 numbers as one flat run, so cells_ has to keep the same three dimensions in the
// same order as the defaults.
PetReactionTable::PetReactionTable() { std::copy_n(&kDefaultReactions[0][0][0], 5 * 5 * 7, &cells_[0][0][0]); }

int32_t PetReactionTable::Reaction(int hungerLevel, int intimacyLevel, int situation) const {
  // Guards the array access. Only situations 0 to 6 have a column, so the talk situations 7 to 10
  // have no reaction.
  if (hungerLevel < 0 || hungerLevel > 4 || intimacyLevel < 0 || intimacyLevel > 4 || situation < 0 || situation > 6)
    return -1;
  const int32_t v = cells_[hungerLevel][intimacyLevel][situation];
  // The unset mark must bypass the formula, which would turn -1 into -8; a cell of 20 gives 202.
  return v == -1 ? -1 : v * 10 + 2;
}

// Replaces one word per round until no listed word is left behind the last replacement.
std::string SwapAddressWords(std::string_view line) {
  std::string out(line);
  size_t position = 0;
  for (;;) {
    bool swapped = false;
    // The table's order decides, not the place in the line: in "형님 아빠" the pair of "아빠" comes
    // first, so that word is replaced and the search goes on after it, leaving "형님" as it is.
    for (const auto& [word, counterpart] : kAddressWords) {
      const size_t found = out.find(word, position);
      if (found == std::string::npos) continue;
      const std::string_view with(counterpart);
      out.replace(found, std::string_view(word).size(), with);
      // Moving past the inserted word keeps it from being searched again and makes each round
      // advance, so the loop ends.
      position = found + with.size();
      swapped = true;
      break;
    }
    if (!swapped) return out;
  }
}

// Drops one tab at each end: the line "\thello\t" spoken by Poring becomes "Poring : hello".
// Without a speaker name the result is empty, whatever the line holds.
std::string FormatActorTalkLine(std::string_view line, std::string_view speakerName, bool swap) {
  if (!line.empty() && line.front() == '\t') line.remove_prefix(1);
  if (speakerName.empty()) return {};
  std::string out(speakerName);
  out += " : ";
  out += swap ? SwapAddressWords(line) : std::string(line);
  if (!out.empty() && out.back() == '\t') out.pop_back();
  return out;
}

TalkTables::TalkTables() {
  // Every slot gets an empty document at once, so Load and the lookups can use it without a null
  // test, even before anything is loaded.
  for (auto& doc : docs_) doc = std::make_unique<XMLElement>();
}

// Defined here because unique_ptr needs the complete XMLElement type to delete the documents.
TalkTables::~TalkTables() = default;

void TalkTables::Load(Table table, std::string_view bytes) {
  // The enum's number is the slot. The lookups below use fixed slots, 0 for pet talk, 1 for
  // monster motions and 2 for monster talk, so the enum's values must agree with them.
  XMLElement& doc = *docs_[static_cast<int>(table)];
  // Clearing first makes a second load replace the document instead of adding to it; empty bytes
  // leave it empty, and lookups then find nothing.
  doc.Reset();
  if (!bytes.empty()) doc.Parse(bytes.data(), bytes.data() + bytes.size());
}

// Applied both to the keys before a lookup and to the text that is returned; with no unscramble_
// set, the string passes unchanged.
std::string TalkTables::Restored(std::string text) const {
  if (unscramble_) unscramble_(text);
  return text;
}

// A null parent gives null, so callers can chain several steps and leave the test to the last one.
XMLElement* TalkTables::Find(const XMLElement* parent, std::string_view key) const {
  return parent ? parent->FindChild(Restored(std::string(key)).c_str()) : nullptr;
}

// Gathers first and its later siblings of the same name, then picks one. The name of first itself
// is not checked, so it has to come from a lookup with the same key; null gives an empty text.
std::string TalkTables::PickText(XMLElement* first, std::string_view name, const Random& random) const {
  std::vector<XMLElement*> found;
  const std::string key = Restored(std::string(name));
  for (XMLElement* e = first; e; e = e->FindNextSibling(key.c_str())) found.push_back(e);
  if (found.empty()) return {};
  const int pick = random ? random() : 0;
  // Widening before the negation matters because the lowest int has no positive counterpart. With
  // three lines, a draw of -7 becomes 7 and picks index 1; without a random source index 0 is
  // taken.
  const size_t index = static_cast<size_t>(pick < 0 ? -static_cast<int64_t>(pick) : pick) % found.size();
  return Restored(found[index]->GetText());
}

std::string TalkTables::PetTalkLine(int32_t petMonsterId, int hungerLevel, int situation,
                                    const Random& random) const {
  XMLElement* e = Find(docs_[0].get(), "monster_talk_table");
  e = Find(e, PetTalkName(petMonsterId));
  e = Find(e, PetHungerKey(hungerLevel));
  const char* key = PetTalkSituationKey(situation);
  // The key serves twice: Find reaches the first element of that name, and PickText collects its
  // siblings.
  return PickText(Find(e, key), key, random);
}

std::string TalkTables::MonsterTalkLine(std::string_view monsterName, int situation, int skillId,
                                        const Random& random) const {
  XMLElement* e = Find(docs_[2].get(), "enemy_monster_talk_table");
  e = Find(e, Lower(monsterName));
  const char* key = MonsterTalkSituationKey(situation);
  // Must come before the next lookup, since a string_view cannot be built from a null pointer.
  if (!key) return {};
  e = Find(e, key);
  // Situations 1 to 3 are the skill ones and lie one level deeper, under the skill id: situation 1
  // with skill 28 reads "castskill" and then "28". The others hold their lines directly.
  if (situation >= 1 && situation <= 3) {
    const std::string skill = std::to_string(skillId);
    return PickText(Find(e, skill), skill, random);
  }
  return PickText(e, key, random);
}

// Has three outcomes: nullopt when the monster or skill is not listed, a pair of zeros with
// lacking set when the entry misses one of its two elements, and otherwise the action and loop
// numbers. Lacking may be null, and then zeros alone do not tell the second case from real zeros.
std::optional<std::pair<int, int>> TalkTables::MonsterSkillMotion(std::string_view monsterName, int skillId,
                                                                  bool* lacking) const {
  if (lacking) *lacking = false;
  XMLElement* e = Find(docs_[1].get(), "Monster_Action_Table");
  e = Find(e, Lower(monsterName));
  // This document puts an underscore before the id, so skill 28 is "_28" here but plain "28" in
  // the talk document.
  e = Find(e, "_" + std::to_string(skillId));
  if (!e) return std::nullopt;
  XMLElement* action = Find(e, "action");
  XMLElement* loop = Find(e, "loopType");
  if (!action || !loop) {
    if (lacking) *lacking = true;
    return std::pair{0, 0};
  }
  // The text is restored before it is converted, and atoi gives 0 for text that does not start
  // with a number.
  return std::pair{std::atoi(Restored(action->GetText()).c_str()), std::atoi(Restored(loop->GetText()).c_str())};
}

}  // namespace companions
