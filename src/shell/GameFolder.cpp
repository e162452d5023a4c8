/*
 * Settles which folder a start plays in, with the settings store as the memory between runs.
 * NameGameFolder checks and stores a folder, and its answer ends that run. EnterGameFolder serves
 * a later start whose current folder holds no game data; it works by changing the process's
 * current folder, so TirnavelMain reads CurrentDirectory again afterwards. HoldsGameData judges
 * the current folder, which is why a candidate has to be entered before it can be checked.
 */
#include "shell/GameFolder.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/SettingsStore.h"
#include "platform/StderrLog.h"
#include "shell/CommandLine.h"

namespace {

constexpr const char* kCaption = "Tirnavel";

std::string HowToGoOn(bool sampleInstalled) {
  return std::string("To play an installed game, name its folder once with\n"
                     "    tirnavel --game-folder GAME_FOLDER\n"
                     "and start Tirnavel again: it then plays there. ") +
         (sampleInstalled ? "To try the project's own small sample world, start tirnavel-sample."
                          : "To try the project's own small sample world, run scripts/run.sh in the source "
                            "tree (an installed client has tirnavel-sample).");
}

// A missing value, one without text and an empty one all give nullopt, so an empty "Folder" counts
// as no folder named.
std::optional<std::string> SettingText(const platform::SettingsStore& settings, const char* name) {
  auto value = settings.GetValue(kGameFolderKey, name);
  if (!value) return std::nullopt;
  auto text = value->AsString();
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// The box of a start that cannot go on, kept in the run's log too (a start
// from a menu shows no standard error).
int Refuse(const std::string& text) {
  // TirnavelMain starts its own log only after EnterGameFolder lets the start go on, so a refusal
  // has to start one here.
  platform::StderrLog log;
  log.Start(platform::DefaultLogFolder());
  platform::ShowMessageBox(text, kCaption, platform::kMbOk | platform::kMbIconError);
  return 1;
}

}  // namespace

std::optional<EarlyAnswer> NameGameFolder(platform::SettingsStore& settings, const std::vector<std::string>& args) {
  if (args.empty() || args[0] != "--game-folder") return std::nullopt;
  if (args.size() != 2)
    return EarlyAnswer{2, {}, "usage: tirnavel --game-folder GAME_FOLDER\n"};
  const std::string here = platform::CurrentDirectory();
  // Resolved before any move, so a relative argument is taken from the folder the user is in, and
  // the resolved path is what gets stored.
  const std::string folder = platform::RealFolderPath(args[1]);
  bool holds = false;
  if (!folder.empty() && platform::EnterFolder(folder)) {
    holds = HoldsGameData();
    platform::EnterFolder(here);
  }
  if (!holds)
    return EarlyAnswer{1, {},
                       "tirnavel: " + args[1] +
                           (folder.empty() ? " is no folder" : " is not a game folder: it holds neither \"data.ozm\" nor a \"data\" folder") +
                           "; the settings are left as they were\n"};
  if (!settings.CreateKey(kGameFolderKey) ||
      !settings.SetValue(kGameFolderKey, kGameFolderValue, platform::SettingValue::FromString(folder)))
    return EarlyAnswer{1, {}, "tirnavel: the settings file " + settings.FilePath() + " cannot be written\n"};
  return EarlyAnswer{0,
                     "tirnavel: the game folder is now " + folder + " (kept in " + settings.FilePath() +
                         "); Tirnavel started from the menu, or outside a game folder, plays there\n",
                     {}};
}

std::optional<int> EnterGameFolder(platform::SettingsStore& settings, std::vector<std::string>& args,
                                   const std::string& here) {
  const std::string sample = platform::ProgramFolder() + "/" + kSampleProgram;
  // Without the check for an empty program folder, the path tested would be "/tirnavel-sample" in
  // the root.
  const bool sampleInstalled = !platform::ProgramFolder().empty() && platform::IsRunnable(sample);
  if (auto named = SettingText(settings, kGameFolderValue)) {
    if (!platform::EnterFolder(*named) || !HoldsGameData()) {
      // The move back comes before the message is built, because a relative name must resolve from
      // the same folder as in the first attempt.
      platform::EnterFolder(here);
      return Refuse("The game folder named in the settings, " + *named + ", " +
                    (platform::RealFolderPath(*named).empty()
                         ? std::string("cannot be opened.")
                         : std::string("holds no game data (neither \"data.ozm\" nor a \"data\" folder).")) +
                    "\n" + HowToGoOn(sampleInstalled) + "\n(The settings are in " + settings.FilePath() + ".)");
    }
    // The caller's own list is changed, and ProgramMain later receives it: with no "Edition"
    // setting, an empty list becomes {"1tov1"}. An edition on the command line wins over the
    // settings.
    if (!ParseCommandLine(args).hasEdition)
      args.insert(args.begin(), SettingText(settings, kGameEditionValue).value_or(kDefaultEdition));
    std::fprintf(stderr, "tirnavel: %s holds no game data; playing in the game folder the settings name, %s\n",
                 here.c_str(), named->c_str());
    return std::nullopt;
  }
  // The sample world's own client starts in the world it made: a world that
  // holds no game data is refused rather than handed over to again.
  if (sampleInstalled && !platform::HandedOver()) {
    std::fprintf(stderr, "tirnavel: %s holds no game data and the settings name no game folder; starting the "
                         "sample world (%s)\n", here.c_str(), sample.c_str());
    // The starter's path goes first, in the place of a program name, with the user's arguments
    // after it.
    std::vector<std::string> sampleArgs{sample};
    sampleArgs.insert(sampleArgs.end(), args.begin(), args.end());
    const std::string reason = platform::HandOverTo(sample, sampleArgs);
    // Reached only when the handover failed, so false is passed to keep the advice from naming the
    // starter that just did not start.
    return Refuse("The sample world cannot be started (" + sample + ": " + reason + ").\n" + HowToGoOn(false));
  }
  return Refuse(NotAGameFolderMessage(here) + "\n" + HowToGoOn(sampleInstalled));
}
