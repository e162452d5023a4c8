// Job id tables of the client state: alternate bodies, base jobs, body scale,
// jobs of one sex, the skill-tree view from the job's inheritance chain and
// the sprite override job.
#include "state/jobs/JobTables.h"

#include <algorithm>

#include "script/LuaBridge.h"
#include "state/ClientState.h"

namespace state {
namespace {

// The binary search needs the table sorted by ascending job. A job without an entry maps to
// itself, so callers get a usable id and no error value.
int32_t Lookup(std::span<const JobIdPair> table, int32_t job) {
  auto it = std::lower_bound(table.begin(), table.end(), job,
                             [](const JobIdPair& pair, int32_t id) { return pair.job < id; });
  return it != table.end() && it->job == job ? it->mapped : job;
}

}  // namespace

int32_t BaseJobOf(int32_t job) { return Lookup(BaseJobTable(), job); }

}  // namespace state

bool IsJob4023Group(int32_t job) {
  return (job >= 4023 && job <= 4045) || (job >= 4096 && job <= 4112) || (job >= 4158 && job <= 4182) ||
         job == 4191 || (job >= 4193 && job <= 4196) || (job >= 4205 && job <= 4210) || job == 4220 ||
         (job >= 4222 && job <= 4238) || job == 4241 || job == 4242 || job == 4244 || job == 4247 || job == 4248;
}

// The group test comes first, so a job outside it keeps 1.0 even if IsDoramJob holds, as for 4217.
// Inside it, 4220 gives 0.8, 4025 gives 0.75 and 4096 gives 0.82.
float GetJobBodyScale(int32_t job) {
  if (!IsJob4023Group(job)) return 1.0f;
  if (IsDoramJob(job)) return 0.8f;
  if ((job >= 4023 && job <= 4029) || job == 4045 || job == 4191) return 0.75f;
  return 0.82f;
}

bool IsDoramJob(int32_t job) { return (job >= 4217 && job <= 4221) || job == 4308 || job == 4315; }

int32_t GetAlternateJobId(int32_t job) { return state::Lookup(state::AlternateJobTable(), job); }

// A sex other than 0 is checked against the dancer line, 0 against the bard line: job 20 answers
// true for sex 1 and false for sex 0.
bool IsJobOfOtherSex(int32_t job, int32_t sex) {
  static constexpr int32_t kDancerLine[] = {20, 4021, 4043, 4069, 4076, 4105, 4264};
  static constexpr int32_t kBardLine[] = {19, 4020, 4042, 4068, 4075, 4104, 4263};
  const auto& line = sex != 0 ? kDancerLine : kBardLine;
  return std::find(std::begin(line), std::end(line), job) != std::end(line);
}

int32_t CClientState::GetBaseJob(int32_t job) const { return state::BaseJobOf(job); }

int32_t CClientState::GetInheritedJob(int32_t step) const {
  // A table without the key answers -1; without a script state both answer 0.
  script::CLuaBridge* bridge = m_luaBridge.get();
  // The step gives a job, and that job is the key into the second table, whose entry wins if there
  // is one.
  int32_t job = bridge ? bridge->GetTableNumber("JobInheritTable", step) : 0;
  int32_t listed = bridge ? bridge->GetTableNumber("JOB_INHERIT_LIST2", job) : 0;
  return listed != -1 ? listed : job;
}

// The highest slot that is set wins, -1 meaning unset. With slots 0 to 2 holding 10, -1 and 30 the
// answer is 30, and 10 once slot 2 is reset. With none set it is -1.
int32_t CClientState::GetSpriteOverrideJob() const {
  if (Character().idSlots[2] != -1) return Character().idSlots[2];
  if (Character().idSlots[1] != -1) return Character().idSlots[1];
  return Character().idSlots[0];
}

void CClientState::ResetIdSlots(bool priority2, bool priority1, bool priority0) {
  if (priority2) Character().idSlots[2] = -1;
  if (priority1) Character().idSlots[1] = -1;
  if (priority0) Character().idSlots[0] = -1;
}
