// Queries that depend on the job classes and names of the client state's
// start-up part: level caps by job class, the skill-tree view from the job's
// inheritance chain, player and NPC job lookups, the map display name and the
// low-level party target check.
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "state/jobs/JobPredicates.h"
#include "state/jobs/JobTables.h"
#include "state/queries/QueryServices.h"

namespace {

// Level-limit positions of JobEffectSettings::levelLimits, by script key.
enum LevelLimit {
  // The values are array positions in levelLimits, so they must stay in step with the order in
  // which that array is filled.
  kBaseLevel = 0,
  kBaseLevel2nd = 1,
  kBaseLevel3rd = 2,
  kBaseLevelExtend2 = 3,
  kBaseLevelUpperJob = 4,
  kBaseLevelHomun = 5,
  kJobLevelNovice = 6,
  kJobLevelSuperNovice = 7,
  kJobLevelBase = 8,
  kJobLevel2nd = 9,
  kJobLevel3rd = 10,
  kJobLevelExtend2 = 11,
  kJobLevelUpperJob = 12,
};

}  // namespace

// The tests run from top to bottom and the first match decides, so a job that satisfies two
// predicates gets the earlier cap. A job that matches none of them gets the kBaseLevel limit.
int32_t CClientState::GetMaxBaseLevel(int32_t job) const {
  const JobEffectSettings& caps = m_jobEffects;
  if (IsFourthJob(job)) return caps.baseLevel4th;
  if (IsThirdJob(job)) return caps.levelLimits[kBaseLevel3rd];
  if (IsUpperJob(job)) return caps.levelLimits[kBaseLevel2nd];
  if (IsJob4190To4193(job)) return caps.levelLimits[kBaseLevelExtend2];
  if (IsJob4211Group(job)) return caps.levelLimits[kBaseLevelUpperJob];
  if (IsDoramJob(job)) return caps.baseLevelDoram;
  return caps.levelLimits[kBaseLevel];
}

int32_t CClientState::GetMaxJobLevel(int32_t job) const {
  const JobEffectSettings& caps = m_jobEffects;
  if (IsJob23Group(job)) return caps.levelLimits[kJobLevelSuperNovice];
  // These ids are tested before the class predicates below, so they keep the second-class cap
  // whatever those predicates would say. The range ends at 4022 because 4023 takes the novice cap
  // on the next test.
  if ((job >= 4008 && job <= 4022) || job == 24 || job == 25 || job == 4228 || job == 4222)
    return caps.levelLimits[kJobLevel2nd];
  if (job == 0 || job == 4023 || job == 4001) return caps.levelLimits[kJobLevelNovice];
  if (IsFourthJob(job)) return caps.jobLevel4th;
  if (IsThirdJob(job)) return caps.levelLimits[kJobLevel3rd];
  if (IsJob4211Group(job)) return caps.levelLimits[kJobLevelUpperJob];
  if (IsDoramJob(job)) return caps.jobLevelDoram;
  if (IsJob4190To4193(job)) return caps.levelLimits[kJobLevelUpperJob];
  return caps.levelLimits[kJobLevelBase];
}

void CClientState::InitSkillTreeView() {
  if (!m_luaBridge) return;
  int32_t steps = 0;
  // Both a failed call and an answer of -1 leave before the clear below, so the view shown so far
  // stays as it is.
  if (!m_luaBridge->Call("GetInheritJob", "d>d", Character().job, &steps) || steps == -1) return;
  ports_.Queries().ClearSkillTreeView();
  // Runs from the highest step down to 1, so the job furthest along the inheritance chain is
  // handed to the script first.
  for (int32_t step = steps; step >= 1; --step) {
    int32_t job = GetInheritedJob(step);
    int32_t kind = 0;
    // Kind stays 0 when the chain has no further job behind this one, that is, when step + 1
    // yields 0, and for 4218 and 4220.
    if (job != 0 && GetInheritedJob(step + 1) != 0 && job != 4218 && job != 4220) {
      if (IsThirdJob(job) || (job >= 4239 && job <= 4242)) kind = 2;
      else if (IsFourthJob(job)) kind = 3;
      else kind = 1;
    }
    // These fixed ids overwrite whatever kind was worked out above, so this block has to come
    // after it.
    if (job == 4302 || job == 4303) kind = 3;
    else if (job == 4308) kind = 1;
    else if (job >= 4304 && job <= 4307) kind = 2;
    m_luaBridge->Call("InitSkillTreeView", "dd", job, kind);
  }
}

void CClientState::RebuildSkillTree() { InitSkillTreeView(); }

bool IsPcJobId(int32_t job) { return IsPcJob(job); }

// The actor's own kind is looked at first; the job number decides when the actor is not in the
// world or has another kind.
bool IsNpcActor(state::QueryServices& queries, uint32_t actorId, int32_t job) {
  if (const state::QueryActor* actor = FindWorldActor(queries, actorId)) {
    uint8_t kind = actor->Kind();
    if (kind == 1 || kind == 6 || kind == 12) return true;
  }
  return IsNpcJob(job);
}

std::string CClientState::GetCurrentMapDisplayName() const {
  return GetMapDisplayName(std::string(Map().name.View()) + ".rsw");
}

// Tests on the player's own state come first, so the world is searched only when they pass. The
// limits are inclusive: a player of base level 70 may target a member of level 50, but not one of
// level 51. The last comparison is unsigned and turns down ids 4001 to 4021; 4000 wraps to a huge
// number and passes it.
bool CClientState::CanTargetLowLevelPartyMember(int32_t actorId) const {
  if (Status().baseLevel < 70) return false;
  if (IsJob4023Group(GetDisplayJob())) return false;
  if (Party().lowLevelTargetEnabled == 0) return false;
  state::QueryServices& queries = ports_.Queries();
  const state::QueryActor* actor = FindWorldActor(queries, static_cast<uint32_t>(actorId));
  if (!actor) return false;
  // Membership is decided by the actor's name, not by its id, and a record with present 0 means
  // that no member was found.
  if (FindPartyMemberByName(queries.GetActorName(static_cast<uint32_t>(actorId))).present == 0) return false;
  if (actor->Level() > 50) return false;
  // These two tests look at the actor id itself, as the check always has.
  return !IsJob4023Group(actorId) && static_cast<uint32_t>(actorId) - 4001u > 20u;
}
