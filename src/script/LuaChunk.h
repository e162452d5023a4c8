#pragma once
// Precompiled Lua 5.1 chunks carry the layout of the machine that made them in
// their header. Data made for 32-bit Windows has a 4-byte size_t; this converts
// such chunks to the host's layout before they are loaded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace script {

// True when the bytes start with the precompiled-chunk signature (ESC "Lua").
bool IsPrecompiledChunk(std::string_view bytes);

// Rewrites a precompiled chunk into the host's layout. A chunk already in the
// host's layout is checked the same way and copied. False with a reason in error for a
// truncated chunk, a chunk of another Lua version or a layout that cannot be
// converted (big-endian, other int, instruction or number sizes).
bool ConvertChunkToHost(std::string_view chunk, std::string& out, std::string& error);

}  // namespace script
