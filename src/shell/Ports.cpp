/*
 * Turns a Manager value into its class name by using the value as an index into a fixed table of
 * string literals, which live for the whole run.
 */
#include "shell/Ports.h"

#include <cstddef>

const char* ManagerName(Manager manager) {
  // The order must follow the Manager enum, since the enum's number is the index: a manager added
  // or moved there needs the same change here.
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
  // Checks the length alone; two swapped names would still compile.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Manager::Count));
  int i = static_cast<int>(manager);
  // Manager::Count and values outside the enum give an empty string, not null.
  return (i >= 0 && i < static_cast<int>(Manager::Count)) ? kNames[i] : "";
}
