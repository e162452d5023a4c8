/*
 * Settles what can be decided before the client starts. AnswerProgramOptions turns the command
 * line into a finished answer or lets the start go on, HoldsGameData tests the current folder, and
 * MissingStartupFiles lists absent files through a lookup the caller supplies. The two message
 * functions just build text. Nothing here prints or exits: the caller gets the strings and the
 * exit status and acts on them.
 */
#include "shell/ProgramOptions.h"

#include "BuildVersion.h"
#include "platform/FileSystem.h"
#include "shell/EmbeddedFont.h"

namespace {

constexpr const char* kHelp =
    "usage: tirnavel [EDITION] [Replay] [pc] [/account:FILE] [-t:TOKEN NAME FLAG PAYTYPE...]\n"
    "       tirnavel --game-folder GAME_FOLDER\n"
    "\n"
    "Runs the game client in the current folder when it holds the game's data\n"
    "(\"data.ozm\" or a \"data\" folder). Started elsewhere (as the desktop's menu starts\n"
    "it), it plays in the game folder named with --game-folder, or, when none is named,\n"
    "starts the installed sample world (tirnavel-sample).\n"
    "\n"
    "  EDITION         one of 1tov1, 1vyk1, 1gld1, 2tov2, 1eve1, 1pk1; a start in the\n"
    "                  current folder needs one (scripts/run.sh passes 1tov1), a start\n"
    "                  in the named game folder or the sample world passes 1tov1 itself\n"
    "  Replay          play a replay file (no network)\n"
    "  pc              set the pc flag (one login packet of language type 5 tells it)\n"
    "  /account:FILE   read the client-info file FILE instead of \"sclientinfo.xml\"\n"
    "  -t:TOKEN ...    the launcher's hand-over: token, account name, flag and pay type\n"
    "  --game-folder GAME_FOLDER\n"
    "                  name the game folder a start elsewhere plays in (kept in the\n"
    "                  settings) and exit\n"
    "  -h, --help      print this help and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Files the client writes (options, saves, replays, memos, screenshots, navigation data)\n"
    "go to $XDG_DATA_HOME/tirnavel/FOLDER-HASH (~/.local/share/tirnavel/...), which is read\n"
    "before the game folder; the game folder itself is never changed. Settings live in\n"
    "$XDG_CONFIG_HOME/tirnavel/settings.json (TIRNAVEL_SETTINGS names another file); the\n"
    "log of the last run is $XDG_STATE_HOME/tirnavel/tirnavel.log (~/.local/state/...).\n"
    "TIRNAVEL_HEADLESS=1 answers every message box by itself (tests and servers).\n"
    "TIRNAVEL_BROWSER=hosted shows the in-game web pages in windows of their own also then;\n"
    "TIRNAVEL_BROWSER=desktop opens them in the desktop's browser.\n";

// A directory of that name, a file of 0 bytes and a file that cannot be opened for reading count
// as absent.
bool NonEmptyFile(const char* name) {
  if (!platform::FileExists(name) || platform::IsDirectory(name)) return false;
  platform::FileHandle file;
  return file.Open(name, platform::FileHandle::Mode::Read) && file.Size() > 0;
}

}  // namespace

const char* ProgramVersion() { return TIRNAVEL_VERSION; }

// The first argument that decides anything wins: "1tov1 --version --help" gives the version, and
// "--bad --help" gives the error with status 2. Words without a leading dash, such as "Replay" or
// "/account:FILE", are passed over.
std::optional<EarlyAnswer> AnswerProgramOptions(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    // Must come before the dash test below, which would otherwise report the hand-over itself as
    // an unknown option.
    if (a.rfind("-t:", 0) == 0) break;  // the hand-over's own words follow
    if (a == "-h" || a == "--help") return EarlyAnswer{0, kHelp, {}};
    if (a == "--version") return EarlyAnswer{0, std::string("tirnavel ") + ProgramVersion() + "\n", {}};
    // A lone "-" is not taken as an option, hence the length test.
    if (a.size() > 1 && a[0] == '-')
      return EarlyAnswer{2, {}, "tirnavel: unknown option " + a + " (see tirnavel --help)\n"};
  }
  return std::nullopt;
}

bool HoldsGameData() {
  // The names are relative, so the answer depends on the current folder at the time of the call.
  return NonEmptyFile("data.ozm") || NonEmptyFile("event.ozm") || platform::IsDirectory("data");
}

std::string NotAGameFolderMessage(const std::string& folder) {
  return folder +
         " is not a game folder: it holds neither \"data.ozm\" nor a \"data\" folder, and the settings name no "
         "game folder to play in.";
}

std::vector<std::string> MissingStartupFiles(const std::function<bool(const std::string&)>& exists,
                                             int languageType) {
  std::vector<std::string> names;
  // For a language type other than 0 the list stays empty, so nothing is reported missing and
  // exists is not called.
  if (languageType == 0)
    for (const char* font : kEmbeddedFontFiles) names.push_back(std::string("System/Font/") + font);
  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (!exists(name)) missing.push_back(name);
  return missing;
}

std::string MissingStartupFilesMessage(const std::string& folder, const std::vector<std::string>& missing) {
  std::string text = folder + " lacks files the client cannot start without:";
  // The first name follows a space and later ones a comma: two missing files A and B read
  // "without: A, B". The caller is expected to have at least one, or the colon is followed by no
  // name.
  for (size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : " ") + missing[i];
  return text + " (an installed game holds them beside \"data.ozm\"; scripts/run.sh without a folder runs the sample world)";
}
