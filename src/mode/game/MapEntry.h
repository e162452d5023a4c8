#pragma once
// Map entry: what the game mode resets and starts each time the player
// arrives on a map, and the fog of the map.
#include <cstdint>
#include <string>

// The fog colour text as the fog table gives it: the first two characters (a
// "0x" prefix) are skipped and every further character is one hexadecimal
// digit of 4 bits; characters other than 0-9, A-F and a-f add nothing.
uint32_t ParseFogColour(const std::string& text);
