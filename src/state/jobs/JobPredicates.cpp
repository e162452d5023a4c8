/*
 * Tells which class a job id belongs to by comparing it with fixed id ranges, both ends included,
 * and lists of single ids. The tests keep no state and can overlap: 4252 is both a fourth and a
 * player job.
 */
#include "state/jobs/JobPredicates.h"

namespace {
constexpr bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
}  // namespace

bool IsFourthJob(int32_t job) { return In(job, 4252, 4299) || In(job, 4302, 4329); }

bool IsNpcJob(int32_t job) { return In(job, 45, 999) || In(job, 10001, 19998); }

bool IsPcJob(int32_t job) {
  // As unsigned, a negative id becomes a huge number, -1 turning into 4294967295, and fails both
  // ranges.
  const uint32_t j = static_cast<uint32_t>(job);
  return j <= 30 || (j >= 4001 && j <= 5999);
}

bool IsThirdJob(int32_t job) {
  if (In(job, 4054, 4112) || In(job, 4173, 4180)) return true;
  switch (job) {
    case 4120: case 4127: case 4129: case 4132: case 4133: case 4140: case 4143: case 4148: case 4151:
    case 4182: case 4197: case 4198: case 4201: case 4202: case 4205: case 4206: case 4208: case 4209:
      return true;
    default:
      return false;
  }
}

bool IsUpperJob(int32_t job) {
  if (In(job, 4001, 4022) || In(job, 4183, 4189)) return true;
  switch (job) {
    case 4118: case 4121: case 4135: case 4136: case 4139: case 4144: case 4146: case 4150: case 4152:
    case 4153: case 4157: case 4200: case 4204:
      return true;
    default:
      return false;
  }
}

bool IsClassicOrUpperJob(int32_t job) { return In(job, 1, 20) || IsUpperJob(job); }
