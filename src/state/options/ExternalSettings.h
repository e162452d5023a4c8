#pragma once
// The external-settings script of a service, server type and edition.
#include <cstdint>
#include <string>
#include <string_view>

namespace state {

// The data file ("Lua Files\...") that holds the level limits and auras of the
// service, server type and edition text; empty when the service has none.
std::string ExternalSettingsFile(int serviceType, int serverType, std::string_view editionText);

// The names of the aura numbers, in the order of JobEffectSettings::auras.
extern const char* const kAuraKeys[19];

}  // namespace state
