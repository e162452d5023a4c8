#pragma once
// Client-state lookups that need no client-state object.
#include <cstdint>
#include <string>

// The motion speed factor of a player's state change (6.0 unless the job,
// values and mode name one of the fixed cases).
float GetStateMotionFactor(int32_t job, int32_t a, int32_t b, int32_t mode);
// The code text shown for a character number: decimal, a '-' before the
// hundreds digit when digits stand before it, each digit substituted.
std::string MakeCCodeText(uint32_t number);
// Removes every ',' in place (the rest moves left, blanks fill the end) and
// answers whether every remaining byte is a decimal digit or a blank.
bool IsNumberText(std::string& text);
