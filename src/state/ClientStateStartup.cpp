// Start-up steps of the client state whose full form comes with the table
// loaders, the options file and the skill tree. Until those are in, each step
// here does only what the rest of the client state relies on.
#include "state/ClientState.h"

bool CClientState::LoadTables() {
  // The skill-level arrays: guild skills 10000-10019, homunculus skills
  // 8000-8060, skills 8200-8457.
  m_guildSkillLevels.assign(20, 0);
  m_homunSkillLevels.assign(61, 0);
  m_mercSkillLevels.assign(258, 0);
  m_buyingStoreItemIds.reserve(512);
  m_mp3Table.reserve(512);
  m_minimapExceptions.reserve(512);
  return true;
}

void CClientState::LoadOptions() {}

void CClientState::LoadDamageSkinSettings() {}

void CClientState::RebuildSkillTree() {}
