#pragma once
// Tests of job ids by class. Job ids are the ones the map server sends: 0-30
// the first player jobs, 4001-4329 the later and rebirth jobs, 45-999 and
// 10001-19998 NPC sprites; display jobs (a mounted or transformed look) have
// their own ids.
#include <cstdint>

// The fourth-class jobs: 4252-4299 and 4302-4329.
bool IsFourthJob(int32_t job);
// 45-999 and 10001-19998.
bool IsNpcJob(int32_t job);
// 0-30 and 4001-5999 (negative ids are no player jobs).
bool IsPcJob(int32_t job);
// The third-class jobs and their display forms.
bool IsThirdJob(int32_t job);
// The rebirth ("upper") jobs.
bool IsUpperJob(int32_t job);
// 1-20 and every upper job.
bool IsClassicOrUpperJob(int32_t job);
