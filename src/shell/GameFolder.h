#pragma once
// Where a start outside a game folder goes. The desktop's menu starts the
// program in the home folder: it plays in the game folder the settings name,
// or, when they name none, hands over to the installed sample world; a start
// that has neither says why in a box, with how to name a folder or start the
// sample world.
#include <optional>
#include <string>
#include <vector>

#include "shell/ProgramOptions.h"

namespace platform {
class SettingsStore;
}

// The settings key and values that name the game folder and, optionally, the
// edition token a start there passes.
inline constexpr const char* kGameFolderKey = "Software\\Tirnavel\\Game";
inline constexpr const char* kGameFolderValue = "Folder";
inline constexpr const char* kGameEditionValue = "Edition";
// The edition a start in the named folder passes when neither the command line
// nor the settings give one (the one the game's launcher passed).
inline constexpr const char* kDefaultEdition = "1tov1";
// The installed sample world's starter, beside the program.
inline constexpr const char* kSampleProgram = "tirnavel-sample";

// "--game-folder DIR" (as the first argument): names DIR in the settings when
// it holds game data, and says so; nullopt for any other command line.
std::optional<EarlyAnswer> NameGameFolder(platform::SettingsStore& settings, const std::vector<std::string>& args);

// For a start whose current folder (here) holds no game data. With a game
// folder named in the settings: moves into it, adds its edition to args when
// they hold none and returns nullopt (the start goes on there). With none
// named and the sample world installed beside the program: hands the process
// over to it with args (and returns only when that fails). Otherwise, or when
// the named folder holds no game data, shows why in a box and returns 1.
std::optional<int> EnterGameFolder(platform::SettingsStore& settings, std::vector<std::string>& args,
                                   const std::string& here);
