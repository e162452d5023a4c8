#pragma once
// Job and class names outside the client-state object.
#include <cstdint>
#include <string>

class CClientState;

// The weapon name of an item's class number (its view number), from the
// script "ReqWeaponNameByClassNum"; "" when the call fails.
std::string GetWeaponNameByClassNum(const CClientState& state, int32_t itemId);
