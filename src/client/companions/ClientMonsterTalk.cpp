// Monsters' skill motions from the client state's monster skill table.
#include "client/skills/ClientSkillUse.h"
#include "state/ClientState.h"
#include "state/companions/PetTalk.h"
#include "ui/manager/UIWindowMgr.h"

std::optional<std::pair<int, int>> MonsterSkillMotionOf(ClientMapAccess& a, int job, int skill) {
  bool lacking = false;
  const auto motion = a.state.Companions().talk->MonsterSkillMotion(a.state.GetJobName(job, -1), skill, &lacking);
  // An entry without its action or loop type is told to the accounts that
  // look after the client's tables, in two boxes one after the other. They
  // come from a packet while the game goes on, so they are notices beside the
  // play, not a modal loop inside the packet's handling.
  if (lacking && a.state.HasSpecialAccess(1)) {
    a.windows.ShowNotice("에러발생. 클라이언트 담당자 에게 에러 사실을 통보 하세요. 위치 - CPlayer :: GetMonsterSkillInfo",
                         "메시지");
    a.windows.ShowNotice("action 또는 loopType 이 존재하지 않음.", "메시지");
  }
  return motion;
}

std::optional<std::pair<int, int>> ClientSkillUse::MonsterSkillMotion(int job, int skill) {
  return MonsterSkillMotionOf(a_, job, skill);
}
