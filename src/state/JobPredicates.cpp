/*
 * Tests two inclusive id ranges; 4300 and 4301 between them fail.
 */
#include "state/JobPredicates.h"

bool IsFourthJob(int32_t job) { return (job >= 4252 && job <= 4299) || (job >= 4302 && job <= 4329); }
