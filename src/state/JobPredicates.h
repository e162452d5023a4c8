#pragma once
// Tests of job ids by class.
#include <cstdint>

// The fourth-class jobs: 4252-4299 and 4302-4329.
bool IsFourthJob(int32_t job);
