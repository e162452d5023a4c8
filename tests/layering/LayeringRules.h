#pragma once
// The layer table of the source tree: for each folder under src/, the folders it
// may include from (and link against). Top down: the game folders, state,
// script and 3dlib, resource, shell, math, platform; network stands on platform
// alone. The client layer (src/client, the library tv_client, and src/main.cpp
// beside it) is the one folder that may use every other.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace layering {

// The name of the client layer (the composition root) in the table.
inline const std::string kRoot = "client";

// Libraries inside another folder, with the folder under src/ that holds them
// (a layer of their own in the table; their parent's library leaves them out).
// None today: every layer has a folder of its own under src/.
inline const std::map<std::string, std::string> kSubLibraries = {};

inline const std::map<std::string, std::set<std::string>> kAllowed = {
    {"platform", {}},
    {"math", {"platform"}},
    {"network", {"platform"}},
    // The outgoing requests (src/requests): packets
    // written for the network layer, called from the shell's scheduled jobs,
    // the script layer's name dictionary, the state, the windows and up.
    {"requests", {"network", "platform"}},
    {"shell", {"requests", "math", "platform"}},
    {"resource", {"shell", "math", "platform"}},
    {"3dlib", {"resource", "shell", "math", "platform"}},
    {"script", {"resource", "shell", "requests", "math", "platform"}},
    {"state", {"requests", "script", "3dlib", "network", "resource", "shell", "math", "platform"}},
    {"ui", {"state", "requests", "script", "3dlib", "network", "resource", "shell", "math", "platform"}},
    {"world", {"state", "requests", "script", "3dlib", "network", "resource", "shell", "math", "platform"}},
    {"effect", {"world", "state", "requests", "script", "3dlib", "network", "resource", "shell", "math", "platform"}},
    {"contents", {"state", "requests", "script", "3dlib", "network", "resource", "shell", "math", "platform"}},
    {"navigation", {"ui", "state", "requests", "script", "3dlib", "network", "resource", "shell", "math", "platform"}},
    {"replay", {"state", "requests", "script", "3dlib", "network", "resource", "shell", "math", "platform"}},
    {"mode",
     {"ui", "world", "effect", "contents", "navigation", "replay", "state", "requests", "script", "3dlib", "network",
      "resource", "shell", "math", "platform"}},
    {kRoot,
     {"mode", "ui", "world", "effect", "contents", "navigation", "replay", "state", "requests", "script", "3dlib",
      "network", "resource", "shell", "math", "platform"}},
};

// Edges still to be removed (each is a fault of the layering, listed so that it
// cannot grow unnoticed).
inline const std::set<std::pair<std::string, std::string>> kPendingEdges = {};

// Headers that are neither the project's nor standard, by name prefix, with
// the folders outside src/platform that may include them (each a library the
// folder's CMake target links, or a header the build makes).
inline const std::map<std::string, std::set<std::string>> kAllowedForeignHeaders = {
    {"BuildVersion.h", {"shell"}},  // made by cmake/Version.cmake
    {"emmintrin.h", {"world"}},     // the compiler's SSE2 operations (the ground's build)
    {"freexl.h", {"script"}},
    {"jpeglib.h", {"resource"}},
    {"lua5.1/", {"script"}},
    {"nlohmann/json.hpp", {"script", "contents"}},
    {"png.h", {"resource"}},
    {"turbojpeg.h", {"3dlib"}},
    {"zlib.h", {"resource", "state"}},
};

// Forward declarations (file under src/, class) of a class that lives in a
// folder the file's folder may not use: each still to be removed.
inline const std::set<std::pair<std::string, std::string>> kPendingForwardDeclarations = {
    {"resource/GndRes.h", "CTexture"},
    {"shell/RenderSeam.h", "RenderObjects"},
    {"state/skills/ScriptedSkillEffects.h", "AttachedEffect"},
    {"state/skills/ScriptedSkillEffects.h", "CGameActor"},
    {"state/skills/ScriptedSkillEffects.h", "ManagedEffect"},
};

// Files still including a header that belongs to another folder.
inline const std::set<std::string> kPendingHeaders = {};

// Files still holding a process-wide getter (GetInstance(), Instance() and the
// Create/Destroy forms) outside src/platform. Long-lived objects belong to the
// client, which hands them down: this list may only shrink.
inline const std::set<std::string> kPendingInstanceFiles = {};

// Process-wide writable variables outside src/platform that stay, each with
// why (the demangled symbol, as nm names it). Everything else such is either
// const where it is declared or belongs to an object.
inline const std::map<std::string, std::string> kAllowedGlobals = {};

// The literal packet ids written outside the outgoing requests, each the image
// of an incoming server packet: a replay recording stores it, and playing the
// recording back hands it to the packet router as if the server had sent it.
// None is ever sent, so none may be an id the requests write (file under src/
// -> its ids).
inline const std::map<std::string, std::set<uint16_t>> kStoredIncomingPackets = {
    {"replay/ReplayRecords.cpp", {0x009D, 0x011F, 0x01C9}},  // an item on the ground, a skill unit, a ground text
    {"replay/StateBlocks.cpp", {0x0983}},                    // a status of the player
};

inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

inline bool IsPlatformHeader(std::string_view header) {
  for (std::string_view prefix : {"SDL", "GL/", "EGL/", "GLES", "AL/", "al.h", "alc.h", "ft2build.h", "freetype",
                                  "fontconfig/", "libav", "libsw", "mpg123.h", "sys/", "netinet/", "arpa/",
                                  "libunwind", "X11/", "zip.h", "zipconf.h", "gtk/", "gdk/", "glib", "gio/",
                                  "webkit2/", "webkit/", "libsoup/", "JavaScriptCore/", "jsc/"})
    if (StartsWith(header, prefix)) return true;
  for (std::string_view name : {"unistd.h", "fcntl.h", "pthread.h", "dlfcn.h", "poll.h", "netdb.h", "ifaddrs.h",
                                "dirent.h", "spawn.h", "signal.h", "iconv.h", "termios.h", "sched.h", "semaphore.h",
                                "execinfo.h", "pwd.h"})
    if (header == name) return true;
  return false;
}

inline bool IsLuaHeader(std::string_view header) {
  return StartsWith(header, "lua") || header == "lauxlib.h" || header == "lualib.h";
}

}  // namespace layering
