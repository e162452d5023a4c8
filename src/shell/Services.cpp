/*
 * Supplies the default behaviour behind the calls the shell makes on its surroundings. Callers
 * reach it through Services(), which picks the installed object or a built-in default. Two
 * managers are real singletons; the others are only flags that record whether they exist. The
 * table loader reads through the virtual ReadGameFile, so an override of that call also feeds the
 * table parsing.
 */
#include "shell/Services.h"

#include "shell/ClientInfo.h"
#include "shell/FrameTimer.h"
#include "shell/Language.h"
#include "shell/TimeScheduler.h"

const char* ManagerName(Manager manager) {
  static const char* const kNames[] = {
      "CConfigMgr",
      "CReassemblyPacketMgr",
      "CEZ2STREffectMgr",
      "CEffectMgr",
      "CEffectMemoryMgr",
      "CEntryQueueMgr",
      "CTimeScheduler",
      "CUIResourceMgr",
      "CTownInfoMgr",
      "CCooltimerMgr",
      "CRenewQuestMgr",
      "CClanInfoMgr",
      "CChampionMonsterMgr",
      "CSpriteDataInfoMgr",
      "CMapPropertyMgr",
      "CQydexSystemMgr",
      "CRoulletteMgr",
      "CCURLMgr",
      "CAccountLinkedUserDataMgr",
      "CCharacterLinkedUserDataMgr",
      "CTwitterDataMgr",
      "NMessageMgr",
      "CAsyncWorkMgr",
      "CWhisperBlockMgr",
      "CPlayerNameDictionary",
      "CGuildMgr",
      "CEmblemDataMgr",
      "CTagMgr",
      "CConnectSnsMgr",
      "CSignBoardMgr",
      "CAdventurerAgencyMgr",
      "UIRequestJoinPartyMgr",
      "CReputeMgr",
      "CItemDBToIDMgr",
      "CItemReformMgr",
      "CEnchantMgr",
      "CSaveLogMgr",
      "CMapSkyMgr",
      "CSelectPackageItemMgr",
      "CSkillActionMgr",
  };
  // Catches a missing or extra name at build time, but not a wrong order: the names must follow
  // the enumerators.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Manager::Count));
  int i = static_cast<int>(manager);
  return (i >= 0 && i < static_cast<int>(Manager::Count)) ? kNames[i] : "";
}

bool ShellServices::CreateManager(Manager manager) {
  switch (manager) {
    case Manager::ConfigMgr: return CConfigMgr::CreateInstance();
    case Manager::TimeScheduler: return CTimeScheduler::CreateInstance();
    default: {
      // Stand-in: exists once, like the singletons it stands for.
      bool& created = standInCreated_[static_cast<int>(manager)];
      // A second create fails until DestroyManager clears the flag.
      if (created) return false;
      created = true;
      return true;
    }
  }
}

void ShellServices::DestroyManager(Manager manager) {
  switch (manager) {
    case Manager::ConfigMgr: CConfigMgr::DestroyInstance(); break;
    case Manager::TimeScheduler: CTimeScheduler::DestroyInstance(); break;
    default: standInCreated_[static_cast<int>(manager)] = false; break;
  }
}

std::vector<std::string> ShellServices::LoadTextTable(const std::string& name) {
  // Fields ended by '#'; line ends start a new field; a field beginning with
  // "//" is a comment that runs on through '#' up to the line end.
  std::vector<std::string> fields;
  std::optional<std::string> text = ReadGameFile(GetLanguage()->GetLocalizedPath(name));
  if (!text) return fields;
  size_t start = 0;
  for (size_t i = 0; i < text->size(); ++i) {
    char c = (*text)[i];
    // Text not closed by '#' before the line end is dropped: "a#b\nc#" gives "a" and "c".
    if (c == '\n' || c == '\r') {
      start = i + 1;
    } else if (c == '#') {
      // Leaving start in place keeps the whole comment one field, so "//x#y#" adds nothing.
      if (text->compare(start, 2, "//") == 0) continue;
      fields.push_back(text->substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

std::string ShellServices::ReplaceUnderscores(const std::string& text) {
  std::string out = text;
  int codePage = g_clientInfo.codePage;
  for (size_t i = 0; i < out.size();) {
    if (out[i] == '_') out[i] = ' ';
    // Stepping by whole characters leaves a '_' byte alone when it is the second half of a
    // double-byte character.
    size_t next = CharNextInCodePage(codePage, out, i);
    // Moves at least one byte, so the loop ends even if the step makes no progress.
    i = next > i ? next : i + 1;
  }
  return out;
}

// ---------------------------------------------------------------------------

namespace {
ShellServices* g_services = nullptr;
}

ShellServices& Services() {
  static ShellServices defaults;
  return g_services ? *g_services : defaults;
}

// The pointer is not owned, so the object must outlive its installation. A null result means the
// defaults were in force; passing it back restores them.
ShellServices* SetServices(ShellServices* services) {
  ShellServices* previous = g_services;
  g_services = services;
  return previous;
}
