// The job and class name tables of the client state: the job-indexed sprite
// name tables and their small companions, and the job names from the scripts.
#include <string>

#include "script/ItemTables.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/IdRangeText.h"
#include "state/jobs/JobSpriteNames.h"
#include "state/ScriptCalls.h"

namespace {

using state::JobNameRow;

// Every index gets the fallback first, then the rows write over it, so a later row wins where two
// share an index. Indexes outside the table are dropped. The table keeps the pointers and not
// copies, so the texts must outlive it.
void FillJobIndexTable(std::vector<const char*>& table, const char* fallback, const JobNameRow* rows, size_t count) {
  table.assign(state::kJobTableSize, fallback);
  for (size_t i = 0; i < count; ++i) {
    state::IdSet(rows[i].indexes).ForEach([&](int32_t index) {
      if (index >= 0 && static_cast<size_t>(index) < table.size()) table[static_cast<size_t>(index)] = rows[i].text;
    });
  }
}

// Head sprite numbers of the human hair styles 0-12; styles 13-42 use their own number.
constexpr const char* kHumanMaleHeads[13] = {"2", "2", "1", "7", "5", "4", "3", "6", "8", "9", "10", "12", "11"};
// The order differs from the male one: style 4 gives "5" for men and "1" for women.
constexpr const char* kHumanFemaleHeads[13] = {"2", "2", "4", "7", "1", "5", "3", "6", "12", "10", "9", "11", "8"};

// The parameter type accepts only arrays of exactly 13 texts, which keeps first[style] in range.
// Style 13 is the first to become its own number, "13".
void FillHumanHeads(std::array<std::string, kHeadNameCount>& table, const char* const (&first)[13]) {
  for (size_t style = 0; style < table.size(); ++style)
    table[style] = style < 13 ? first[style] : std::to_string(style);
}

constexpr const char* kHomunculusNames[16] = {
    "LIF",   "AMISTR",   "FILIR",   "VANILMIRTH",   "LIF2",   "AMISTR2",   "FILIR2",   "VANILMIRTH2",
    "LIF_H", "AMISTR_H", "FILIR_H", "VANILMIRTH_H", "LIF_H2", "AMISTR_H2", "FILIR_H2", "VANILMIRTH_H2"};
constexpr const char* kMercenaryNames[5] = {"MER_EIRA", "MER_BAYERI", "MER_SERA", "MER_DIETER", "MER_ELEANOR"};

}  // namespace

// The job-indexed tables come from built-in rows, the accessory and weapon names from the scripts.
// Without a script state the accessories keep their fallback and the weapon names stay empty.
void CClientState::BuildJobSpriteTables() {
  using namespace state;
  FillJobIndexTable(m_jobBodyNames, kDefaultJobSpriteName, kJobBodyNameRows, kJobBodyNameRowsCount);
  FillJobIndexTable(m_jobSpriteNames, kDefaultJobSpriteName, kJobImfNameRows, kJobImfNameRowsCount);
  m_sexNames = {"여", "남"};
  FillHumanHeads(m_headNumberNamesMale, kHumanMaleHeads);
  FillHumanHeads(m_headNumberNamesFemale, kHumanFemaleHeads);
  m_doramHeadNamesMale.assign(kDoramHeadNameCount, "1");
  m_doramHeadNamesFemale.assign(kDoramHeadNameCount, "1");
  // The loop starts at 1, so style 0 keeps the "1" from assign and shares it with style 1.
  for (size_t style = 1; style < kDoramHeadNameCount; ++style) {
    m_doramHeadNamesMale[style] = std::to_string(style);
    m_doramHeadNamesFemale[style] = std::to_string(style);
  }

  CLuaBridge* scripts = m_luaBridge.get();
  m_accessoryNames.assign(kAccessoryNameCount, kFallbackAccessoryName);
  // Id 0 has a blank name instead of the fallback, and the loop below does not ask the scripts for
  // it.
  m_accessoryNames[0].clear();
  if (scripts) {
    const bool defined = ScriptHasFunction(scripts, "ReqAccName");
    for (int32_t id = 1; id < static_cast<int32_t>(kAccessoryNameCount); ++id) {
      std::string text;
      // A failed call leaves the fallback in place, while a successful one is stored even if its
      // text is empty.
      if (scripts->Call("ReqAccName", "d>s", id, &text)) m_accessoryNames[static_cast<size_t>(id)] = text;
      if (!defined) break;  // one report for a missing function, not one per id
    }
  }

  FillJobIndexTable(m_jobShieldNames, kDefaultShieldFolder, kJobShieldFolderRows, kJobShieldFolderRowsCount);

  m_weaponNames.fill(std::string());
  if (scripts) {
    const bool defined = ScriptHasFunction(scripts, "ReqWeaponName");
    // Class 0 is asked for too, unlike accessory 0.
    for (int32_t cls = 0; cls < static_cast<int32_t>(kWeaponNameCount); ++cls) {
      std::string text;
      if (scripts->Call("ReqWeaponName", "d>s", cls, &text)) m_weaponNames[static_cast<size_t>(cls)] = text;
      if (!defined) break;
    }
  }

  FillJobIndexTable(m_bodyPaletteNames, kDefaultJobSpriteName, kJobBodyPaletteRows, kJobBodyPaletteRowsCount);
  m_shieldNames = {"", "_가드", "_버클러", "_쉴드", "_미러쉴드"};
}

void CClientState::BuildJobNames() {
  using namespace state;
  // Names are indexed by the job id itself. The size of 32003 has room for the highest id written
  // below, 31999.
  m_jobNames.assign(kJobNameTableSize, kDefaultJobName);
  m_maleJobNames.clear();
  m_femaleJobNames.clear();

  if (CLuaBridge* scripts = m_luaBridge.get()) {
    const bool pcDefined = ScriptHasFunction(scripts, "ReqPCJobName");
    const bool manDefined = ScriptHasFunction(scripts, "ReqPCJobNameMan");
    const bool womanDefined = ScriptHasFunction(scripts, "ReqPCJobNameWoman");
    bool pcReported = false, manReported = false, womanReported = false;
    // One call per id and function; a function the scripts lack is called
    // (and reported) once only.
    auto ask = [&](const char* function, bool defined, bool& reported, int32_t id, std::string& text) {
      // The flag matters only for a missing function: its first call goes through, and later ones
      // answer false without reaching the scripts.
      if (!defined && reported) return false;
      reported = true;
      return scripts->Call(function, "d>s", id, &text);
    };
    // An empty answer counts as none: the default name stays, and the male and female maps get no
    // entry for that id.
    IdSet("0-30, 4001-4329").ForEach([&](int32_t id) {
      std::string text;
      if (ask("ReqPCJobName", pcDefined, pcReported, id, text) && !text.empty())
        m_jobNames[static_cast<size_t>(id)] = text;
      // The text is shared by the three calls, so it is cleared to keep one function's answer from
      // passing for the next one's.
      text.clear();
      if (ask("ReqPCJobNameMan", manDefined, manReported, id, text) && !text.empty()) m_maleJobNames[id] = text;
      text.clear();
      if (ask("ReqPCJobNameWoman", womanDefined, womanReported, id, text) && !text.empty())
        m_femaleJobNames[id] = text;
    });

    const bool defined = ScriptHasFunction(scripts, "ReqJobName");
    bool reported = false;
    IdSet("45-125, 400-999, 1001-3998, 10000-19998, 20021-31999").ForEach([&](int32_t id) {
      std::string text;
      // Here an empty text from a successful call does replace the default name, unlike for the
      // player jobs above.
      if (ask("ReqJobName", defined, reported, id, text)) m_jobNames[static_cast<size_t>(id)] = text;
    });
  }

  // These fill 6001-6016, the loops below 6017-6046 and 6048-6052; 6047 keeps the default. The
  // script ranges above do not reach these ids, so nothing from the scripts is overwritten.
  for (size_t i = 0; i < 16; ++i) m_jobNames[6001 + i] = kHomunculusNames[i];
  for (size_t id = 6017; id <= 6026; ++id) m_jobNames[id] = "여\\활용병";
  for (size_t id = 6027; id <= 6036; ++id) m_jobNames[id] = "남\\창용병";
  for (size_t id = 6037; id <= 6046; ++id) m_jobNames[id] = "남\\검용병";
  for (size_t i = 0; i < 5; ++i) m_jobNames[6048 + i] = kMercenaryNames[i];

  // Growing adds zeros and keeps the levels already there. The sizes make 19, 6500, 257 and 60 the
  // highest valid indexes.
  Guild().skillLevels.resize(20, 0);
  Skills().playerSkillLevels.resize(6501, 0);
  Companions().mercSkillLevels.resize(258, 0);
  Companions().homunSkillLevels.resize(61, 0);
}

std::string GetWeaponNameByClassNum(const CClientState& state, int32_t itemId) {
  CLuaBridge* scripts = state.m_luaBridge.get();
  // No script state gives the same empty text as a failed call, so a caller cannot tell the two
  // apart.
  if (!scripts) return {};
  std::string text;
  if (!scripts->Call("ReqWeaponNameByClassNum", "d>s", state.m_itemTables.Desc(itemId).viewId, &text)) return {};
  return text;
}
