#pragma once
// The image of a status icon in one of the six bands the icons are drawn in:
// the script's answer ("GetEFSTImgFileName"), else the built-in table of the
// statuses it knows. An empty text: the status has no image in that band.
#include <cstdint>
#include <string>

namespace script {
class CLuaBridge;
}

namespace state {

// The built-in table (bands 0-4; the element statuses show the element icons
// for the jobs that use them).
std::string StatusIconImage(uint32_t status, uint32_t band, int32_t displayJob);
// The script first, then the table.
std::string GetStatusIconImage(script::CLuaBridge* scripts, uint32_t status, uint32_t band, int32_t displayJob);

}  // namespace state
