#pragma once
// Job id tables: mounted and alternate-body variants of jobs, the small-bodied
// jobs and their body scale, and the jobs reserved for one sex. Job ids are
// signed 32-bit; an id a table does not list passes through unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

namespace state {

struct JobIdPair {
  int32_t job;
  int32_t mapped;
};

extern const JobIdPair kAlternateJobs[];
extern const size_t kAlternateJobCount;
extern const JobIdPair kBaseJobs[];
extern const size_t kBaseJobCount;

inline std::span<const JobIdPair> AlternateJobTable() { return {kAlternateJobs, kAlternateJobCount}; }
inline std::span<const JobIdPair> BaseJobTable() { return {kBaseJobs, kBaseJobCount}; }

// The job a mounted or alternate-body id stands for (the table behind
// CClientState::GetBaseJob), or the id unchanged.
int32_t BaseJobOf(int32_t job);

}  // namespace state

// The small-bodied jobs (baby jobs and the Doram race): 4023-4045, 4096-4112,
// 4158-4182, 4191, 4193-4196, 4205-4210, 4220, 4222-4238, 4241, 4242, 4244,
// 4247 and 4248.
bool IsJob4023Group(int32_t job);
// 1.0 for every job but the small-bodied ones: 0.8 for the Doram among them,
// 0.75 for 4023-4029, 4045 and 4191, else 0.82.
float GetJobBodyScale(int32_t job);
// 4217-4221, 4308 and 4315.
bool IsDoramJob(int32_t job);
// The job of the alternate body, or the id unchanged.
int32_t GetAlternateJobId(int32_t job);
// Whether the job is reserved for the other sex (0 female, 1 male): the dancer
// line for a male character, the bard line for a female one.
bool IsJobOfOtherSex(int32_t job, int32_t sex);
