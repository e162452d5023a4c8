// Client-state queries: server clock, skill levels, shadow scale, displayed job,
// job names, map music and fog, hit sounds, item-name colours and text helpers.
#include "state/queries/StateLookups.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Rand.h"
#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "state/skills/SkillViews.h"
#include "state/jobs/JobTables.h"
#include "state/jobs/JobSpriteNames.h"
#include "state/MapNameText.h"
#include "state/ScriptCalls.h"
#include "state/StartupServices.h"

namespace {

constexpr uint32_t kServerTimeOffsetMs = 72;
constexpr const char* kDefaultMusic = "bgm\\01.mp3";
constexpr size_t kNameBytes = 23;

// The code-text digit substitution: a fixed one-to-one table of our own.
constexpr char kCodeDigits[10] = {'K', 'R', 'M', 'T', 'V', 'X', 'Z', 'B', 'D', 'H'};

// A negative index or one past the end reads as level 0, so callers can subtract an id base
// without checking the table's size.
template <class Levels>
int32_t LevelAt(const Levels& levels, int64_t index) {
  return index >= 0 && static_cast<uint64_t>(index) < levels.size() ? levels[static_cast<size_t>(index)] : 0;
}

// A mounted or riding body of a job: the condition and the job shown.
struct DisplayRow {
  int32_t job;
  uint32_t mask;  // 0: the mount flag decides
  int32_t shown;
};
// GetDisplayJob takes the first row that holds, so order matters for jobs with several rows. For
// 4054 with both 0x80000 and 0x800000 set, the earlier row wins and 4080 is shown.
const DisplayRow kDisplayRows[] = {
    {7, 0x20, 13},           {14, 0x20, 21},          {4008, 0x20, 4014},      {4015, 0x20, 4022},
    {4030, 0x20, 4036},      {4037, 0x20, 4044},      {4066, 0x20, 4082},      {4073, 0x20, 4083},
    {4102, 0x20, 4110},      {4047, 0x8000, 4048},    {4054, 0x80000, 4080},   {4054, 0x800000, 4088},
    {4054, 0x1000000, 4090}, {4054, 0x2000000, 4092}, {4054, 0x4000000, 4094}, {4253, 0, 4279},
    {4258, 0x20, 4281},      {4056, 0x200000, 4084},  {4058, 0, 4086},         {4060, 0x80000, 4081},
    {4060, 0x800000, 4089},  {4060, 0x1000000, 4091}, {4060, 0x2000000, 4093}, {4060, 0x4000000, 4095},
    {4062, 0x200000, 4085},  {4064, 0, 4087},         {4096, 0x80000, 4109},   {4098, 0x200000, 4111},
    {4100, 0, 4112},         {4226, 0x8000, 4238},    {4241, 0x8000, 4244},    {4252, 0x80000, 4280},
    {4257, 0x200000, 4278},  {4302, 0x8000, 4316},
};

bool IsLookAlikeChar(char a, char b) {
  if (a == 'I' || a == 'l') return b == 'I' || b == 'l';
  return a == b;
}

// Does no bounds check: from + m must not exceed the length of first, and m must not exceed that
// of second.
bool MatchesFrom(std::string_view first, size_t from, std::string_view second, size_t m) {
  for (size_t i = 0; i < m; ++i)
    if (!IsLookAlikeChar(first[from + i], second[i])) return false;
  return true;
}

}  // namespace

// The result is unsigned. When the tick is only 10 ms past the base, 10 - 72 wraps to 4294967234
// instead of going negative.
uint32_t CClientState::GetServerTime() const { return platform::GetTickMs() - Connection().serverTimeBase - kServerTimeOffsetMs; }

// The id range picks the table, and the range's base is taken off to get the index: 10003 reads
// guild entry 3, and homunculus skill 8005 reads entry 5. Player skills use the id itself. An id
// outside these ranges is level 0.
int32_t CClientState::GetSkillLevel(int32_t skillId) const {
  if (skillId >= 1 && skillId <= 6500) return LevelAt(Skills().playerSkillLevels, skillId);
  if (skillId > 10000) return LevelAt(Guild().skillLevels, int64_t(skillId) - 10000);
  if (IsHomunSkill(skillId)) return LevelAt(Companions().homunSkillLevels, int64_t(skillId) - 8000);
  return 0;
}

int32_t CClientState::GetHomunSkillLevel(int32_t skillId) const {
  return skillId >= 8000 ? LevelAt(Companions().homunSkillLevels, int64_t(skillId) - 8000) : 0;
}

int32_t CClientState::GetMercSkillLevel(int32_t skillId) const {
  // The lower bound keeps smaller ids out; LevelAt handles ids past the table's end. Id 8200 reads
  // entry 0.
  return skillId >= 8200 ? LevelAt(Companions().mercSkillLevels, int64_t(skillId) - 8200) : 0;
}

// Answers -1 for a key that is not in the map and adds no entry, as find is used rather than the
// index operator.
int32_t CClientState::LookupSkillIdMapA(int32_t key) const {
  auto it = Skills().skillIdMapA.find(key);
  return it == Skills().skillIdMapA.end() ? -1 : it->second;
}

int32_t CClientState::LookupSkillIdMapB(int32_t key) const {
  auto it = Skills().skillIdMapB.find(key);
  return it == Skills().skillIdMapB.end() ? -1 : it->second;
}

void CClientState::InitSkillEffectTables() { state::InitSkillEffectTables(Skills().skillIdMapA, Skills().skillIdMapB); }

float CClientState::GetShadowFactor(int32_t job, int alternate) const {
  // The job is swapped before either source is asked, so the script and the table both see the
  // alternate id.
  if (alternate == 1) job = GetAlternateJobId(job);
  CLuaBridge* scripts = m_luaBridge.get();
  // Asked for every actor drawn: a data set without the function falls back
  // quietly instead of showing a box per frame.
  if (state::ScriptHasFunction(scripts, "GetNpcLocationRadius")) {
    int32_t radius = 0;
    // A radius of 2 gives a factor of 5. A radius of 0 counts as no answer and goes on to the
    // built-in table, where a job without an entry gets 1.0.
    if (scripts->Call("GetNpcLocationRadius", "d>d", job, &radius) && radius != 0)
      return static_cast<float>(2 * radius + 1);
  }
  auto it = m_shadowFactors.find(job);
  return it == m_shadowFactors.end() ? 1.0f : it->second;
}

int32_t CClientState::GetDisplayJob() const {
  for (const DisplayRow& row : kDisplayRows) {
    if (row.job != Character().job) continue;
    // Rows with mask 0 depend on the mount flag; the others need their bit in effectState. Job 7
    // with bit 0x20 set is shown as 13, and without it falls through to its own number.
    const bool holds = row.mask == 0 ? Character().mountFlag != 0 : (Character().effectState & row.mask) != 0;
    if (holds) return row.shown;
  }
  return Character().job;
}

std::string CClientState::GetJobName(int32_t job, int32_t sex) {
  // The job's own id must lie inside m_jobNames even for player jobs, whose name is then looked up
  // under the base job.
  if (job < 0 || static_cast<size_t>(job) >= m_jobNames.size()) return {};
  const bool playerJob = job <= 30 || (job >= 4001 && job <= 5999);
  if (!playerJob) return m_jobNames[static_cast<size_t>(job)];
  const int32_t base = GetBaseJob(job);
  if (sex == -1) sex = GetSex();
  // Any sex other than 0 or 1 skips the two name maps and uses the common list, as does a base job
  // missing from the chosen map.
  const std::map<int32_t, std::string>* names = sex == 0 ? &m_femaleJobNames : sex == 1 ? &m_maleJobNames : nullptr;
  if (names) {
    auto it = names->find(base);
    if (it != names->end()) return it->second;
  }
  // The base job is a different index from the one checked at the start, so it needs its own range
  // check.
  return base >= 0 && static_cast<size_t>(base) < m_jobNames.size() ? m_jobNames[static_cast<size_t>(base)]
                                                                     : std::string();
}

std::string CClientState::GetJobSpriteName(int32_t jobIndex) const {
  return jobIndex >= 0 && static_cast<size_t>(jobIndex) < m_jobSpriteNames.size()
             ? m_jobSpriteNames[static_cast<size_t>(jobIndex)]
             : std::string();
}

// Style 0 stands for "not set"; any other value is kept. Jobs 1 to 6 get styles 2 to 7, and every
// other job gets style 1.
void CClientState::GetHeadDefaultStyle(int32_t& style, int32_t job) {
  if (style != 0) return;
  style = job >= 1 && job <= 6 ? job + 1 : 1;
}

// Mode 0 looks at the job alone, while mode 1 also needs a or b to match. The two job sets of mode
// 1 do not overlap, so their order has no effect on the result.
float GetStateMotionFactor(int32_t job, int32_t a, int32_t b, int32_t mode) {
  if (mode == 0) {
    if (job == 5) return 5.85f;
    if (job == 6) return 5.75f;
  } else if (mode == 1) {
    if (a == 1 && (job == 0 || job == 23 || job == 4045 || job == 4190 || job == 4191)) return 5.85f;
    const bool assassin = job == 12 || job == 4013 || job == 4035 || job == 4059 || job == 4065 || job == 4101 ||
                          job == 4254;
    if (assassin && (b == 16 || (b >= 25 && b <= 30))) return 3.0f;
  }
  return 6.0f;
}

// A missing script function or a failed call answers true, so drawing on top is the default.
bool CClientState::IsDrawOnTop(int32_t view, int32_t layer, int32_t flag) const {
  CLuaBridge* scripts = m_luaBridge.get();
  const char* function = Character().useNewDrawOnTop ? "_New_DrawOnTop" : "DrawOnTop";
  if (!state::ScriptHasFunction(scripts, function)) return true;
  bool onTop = true;
  if (Character().useNewDrawOnTop) {
    // Only the newer script function honours the flag; the older one is given the character's own
    // job.
    const int32_t job = flag ? GetAlternateJobId(Character().job) : Character().job;
    // The signature names a second result, so a place for it must be passed although its value is
    // not used.
    int32_t unused = 0;
    if (!scripts->Call(function, "ddddd>bd", Character().topLayerView, Character().sex, job, view, layer, &onTop, &unused)) return true;
  } else {
    if (!scripts->Call(function, "ddddd>b", Character().topLayerView, Character().sex, Character().job, view, layer, &onTop)) return true;
  }
  return onTop;
}

std::string CClientState::GetMapDisplayName(std::string_view mapName) const {
  return ports_.Startup().GetMapDisplayName(mapName);
}

std::string CClientState::GetMp3Name(std::string_view mapName) const {
  // The instance number is taken off first, so that all instances of a map share the entry of the
  // plain map name.
  const std::string name = state::WithoutInstanceNumber(mapName);
  const MapMusicEntry* entry =
      state::FindSorted(Map().mp3Table, name, [](const MapMusicEntry& e) -> const std::string& { return e.mapName; });
  return entry ? entry->musicFile : kDefaultMusic;
}

const std::vector<std::string>& CClientState::GetFogParameter(std::string_view mapName, int* found) const {
  // Static, because a reference to it is returned. Its four empty texts let a caller read
  // positions 0 to 3 even when the map has no entry; found tells the two cases apart and may be
  // null.
  static const std::vector<std::string> kNone(4);
  const std::string name = state::WithoutInstanceNumber(mapName);
  const MapValuesEntry* entry =
      state::FindSorted(Map().fogTable, name, [](const MapValuesEntry& e) -> const std::string& { return e.mapName; });
  if (found) *found = entry ? 1 : 0;
  return entry ? entry->values : kNone;
}

const char* CClientState::GetHitSoundName(int32_t job) const {
  // Ids in these ranges get the weapon sound for -1. The gaps between them, such as 1000 or 4000
  // to 20020, go on to the armour table.
  const bool notPlayer = job < 0 || (job >= 31 && job <= 999) || (job >= 1001 && job <= 3998) ||
                         (job >= 20021 && job <= 31999);
  if (notPlayer) return GetWeaponHitSound(-1);
  const int32_t index = state::JobTableIndex(job);
  // Null is returned when the job has no place in the sound table, so callers must be ready for
  // it.
  if (index < 0 || static_cast<size_t>(index) >= m_armourHitSounds.size()) return nullptr;
  return m_armourHitSounds[static_cast<size_t>(index)];
}

const char* CClientState::GetEnemyHitSound(int kind) {
  static const char* const kFire[2] = {"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"};
  static const char* const kWind[2] = {"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"};
  static const char* const kNormal[4] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav", "_enemy_hit_normal3.wav",
                                         "_enemy_hit_normal4.wav"};
  // Kinds 3 and 4 have two variants each and every other kind shares four; one is drawn at random
  // on each call.
  if (kind == 3) return kFire[platform::Rand() % 2];
  if (kind == 4) return kWind[platform::Rand() % 2];
  return kNormal[platform::Rand() % 4];
}

int32_t CClientState::GetRealWeaponId(int32_t value) const {
  CLuaBridge* scripts = m_luaBridge.get();
  // Asked for every hit and attack: without the function the value stands, and
  // no box is shown per call.
  if (!state::ScriptHasFunction(scripts, "GetRealWeaponId")) return value;
  int32_t real = 0;
  // The original value is returned on failure, because real still holds its starting 0 and would
  // otherwise pass for an answer.
  return scripts->Call("GetRealWeaponId", "d>d", value, &real) ? real : value;
}

// The order sets the priority: an unidentified item is grey whatever else it carries, then the
// item's own colour applies if it is not 0, and only then does equipAttr choose between yellow and
// white.
uint32_t CClientState::GetItemNameColor(const ITEM_INSTANCE& record) const {
  if (record.identified == 0) return 0xFFAAAAAA;
  if (uint32_t colour = record.GetNameColor(m_itemTables)) return colour;
  return record.equipAttr == 2 ? 0xFFFFFF00 : 0xFFFFFFFF;
}

const ClientInfoSettings& CClientState::ClientInfo() const {
  // Gives the returned reference something lasting to point to while no client info has been set.
  static const ClientInfoSettings defaults;
  return clientInfo_ ? *clientInfo_ : defaults;
}

// The script's global address wins when it is not empty. Otherwise the address table is searched,
// and an empty text is returned when there is no bridge or the call fails.
std::string CClientState::GetAssistAddr() const {
  CLuaBridge* scripts = m_luaBridge.get();
  if (!scripts) return {};
  std::string address = scripts->GetGlobalString("AssistAddr");
  if (!address.empty()) return address;
  const ClientInfoSettings& info = ClientInfo();
  std::string key = info.serverAddress + ":" + info.serverPort;
  // A configured domain replaces the whole address:port key, so table entries for such a server
  // are found by domain alone.
  if (!info.serverDomain.empty()) key = info.serverDomain;
  std::string result;
  if (!scripts->Call("GetTableStringValueForC", "ss>s", "AssistAddrTbl", key, &result)) return {};
  return result;
}

std::string MakeCCodeText(uint32_t number) {
  // Number 0 gives no digits and so an empty text. As examples, 1234 becomes "R-MTV", while 234
  // becomes "MTV" without a dash because nothing stands before its hundreds digit.
  const std::string digits = number == 0 ? std::string() : std::to_string(number);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t place = digits.size() - 1 - i;  // 2 is the hundreds digit
    if (place == 2 && !text.empty()) text += '-';
    text += kCodeDigits[digits[i] - '0'];
  }
  return text;
}

bool IsNumberText(std::string& text) {
  const size_t size = text.size();
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  // Padding restores the old length after the commas are gone: "1,234" becomes "1234" and one
  // blank. The blanks pass the test below, as does an empty text, while a sign or a decimal point
  // fails it.
  text.resize(size, ' ');
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
}

// Answers 0 when the names look alike and 1 when they do not, so the result must not be read as a
// yes/no flag. Both names are first cut to kNameBytes bytes.
int32_t CClientState::IsLookAlikeName(std::string_view first, std::string_view second) const {
  first = first.substr(0, std::min(first.size(), kNameBytes));
  second = second.substr(0, std::min(second.size(), kNameBytes));
  if (second.empty()) return 1;
  const size_t m = std::min(first.size(), second.size());
  const int64_t longer = static_cast<int64_t>(first.size()) - static_cast<int64_t>(second.size());
  // Catches a short prefix put before the second name: "xxRose" matches "Rose" from position 2 and
  // "xRose" from position 1. The lower limit on the length difference keeps MatchesFrom inside the
  // first name, since m is then the second name's length.
  if (longer >= 2 && longer <= 4 && MatchesFrom(first, 2, second, m)) return 0;
  if (longer >= 1 && longer <= 4 && MatchesFrom(first, 1, second, m)) return 0;
  if (std::llabs(longer) > 2) return 1;
  size_t inPlace = 0;
  for (size_t i = 0; i < m; ++i)
    if (IsLookAlikeChar(first[i], second[i])) ++inPlace;
  // Up to two differing positions are tolerated: "Rosa" against "Rose" has 3 of 4 in place, and 3
  // + 2 reaches 4.
  if (inPlace + 2 >= m) return 0;
  // Once more, allowing one skipped byte of the first name.
  size_t matched = 0;
  // After the first mismatch the second name is read one byte behind. "abXcdef" against "abcdef"
  // has m = 6: X fails, then c, d and e match their shifted partners, which gives 5 matches and
  // the answer 0.
  bool skipped = false;
  for (size_t i = 0; i < m; ++i) {
    // The subtraction cannot wrap, because skipped is set at the earliest in round 0 and takes
    // effect from round 1.
    const size_t j = skipped ? i - 1 : i;
    if (IsLookAlikeChar(first[i], second[j]))
      ++matched;
    else if (!skipped)
      skipped = true;
  }
  return matched + 1 == m ? 0 : 1;
}

std::string CClientState::GetShortcutSlotName(int slot) const {
  return slot >= 0 && static_cast<size_t>(slot) < Skills().shortcutSlotNames.size() ? Skills().shortcutSlotNames[static_cast<size_t>(slot)]
                                                                              : std::string();
}

void CClientState::ResetShortcutSlotNames() {
  // Writes positions 0 to 8 without a size check, so the container must already hold at least nine
  // entries.
  for (size_t i = 0; i < 9; ++i) Skills().shortcutSlotNames[i] = "nothing";
}
