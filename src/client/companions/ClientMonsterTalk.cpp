// Monsters' skill motions from the client state's monster skill table.
#include "client/skills/ClientSkillUse.h"
#include "state/ClientState.h"

std::optional<std::pair<int, int>> ClientSkillUse::MonsterSkillMotion(int job, int skill) {
  return a_.state.Companions().talk->MonsterSkillMotion(a_.state.GetJobName(job, -1), skill);
}
