#pragma once
// What the program settles before it starts: the Linux-style options (--help,
// --version, an option it does not know) answered without touching the game
// folder, and whether the current folder holds game data at all.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// An answer that ends the program before start-up: what to print where, and
// the exit status.
struct EarlyAnswer {
  int status = 0;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// The answer to --help, -h, --version or an unknown option ("-x", "--x");
// nullopt when the arguments are for the client itself. Arguments after the
// launcher's "-t:" hand-over are its own and never options.
std::optional<EarlyAnswer> AnswerProgramOptions(const std::vector<std::string>& args);

// The program's version as the build knows it.
const char* ProgramVersion();

// True when the current folder holds game data: "data.ozm" or "event.ozm"
// (non-empty files) or a "data" folder.
bool HoldsGameData();

// Why a start in a folder without game data (and no game folder named in the
// settings) cannot go on.
std::string NotAGameFolderMessage(const std::string& folder);

// The item table the client state runs at start-up (the item-information
// manager's data file, with '/').
inline constexpr const char* kStartupItemTable = "System/iteminfo_Vyk.lub";

// The files beside the game data that the client cannot start without, with
// '/' between folders: the embedded fonts of the Korean service (language type
// 0) under "System/Font", whose loader ends the process when one is missing.
// (The item table "System/iteminfo_Vyk.lub" is not among them: without it the
// item-information load reports "ItemInfo file Init" and the start-up goes on.)
// exists answers for one such name (resolved as the game's file names are).
std::vector<std::string> MissingStartupFiles(const std::function<bool(const std::string&)>& exists,
                                             int languageType);

// The one message naming every missing start-up file of the folder.
std::string MissingStartupFilesMessage(const std::string& folder, const std::vector<std::string>& missing);
