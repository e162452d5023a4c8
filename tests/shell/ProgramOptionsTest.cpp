// The options answered before start-up, and the game-folder check.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "shell/ProgramOptions.h"

// The first unknown option decides, so "-x --help" gives status 2 and no usage text. "1tov1 -h" is
// answered, but once "-t:TOKEN" follows the first word a later "--help" is left alone.
TEST(ProgramOptions, AnswersHelpVersionAndUnknownOptionsOnly) {
  struct Case {
    std::vector<std::string> args;
    int status;  // -1: no answer, the client starts
    const char* text;
  } cases[] = {
      {{"1tov1"}, -1, ""},
      {{"1tov1", "Replay", "/account:x.xml", "pc"}, -1, ""},
      {{"--help"}, 0, "usage: tirnavel"},
      {{"1tov1", "-h"}, 0, "usage: tirnavel"},
      {{"--version"}, 0, "tirnavel "},
      {{"--verbose"}, 2, "unknown option --verbose"},
      {{"-x", "--help"}, 2, "unknown option -x"},
      // The launcher's hand-over words are its own, whatever they look like.
      {{"1tov1", "-t:TOKEN", "name", "-", "--help"}, -1, ""},
  };
  for (const Case& c : cases) {
    auto answer = AnswerProgramOptions(c.args);
    SCOPED_TRACE(c.args.back());
    if (c.status < 0) {
      EXPECT_FALSE(answer);
      continue;
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    // Status 0 writes to `out` and any other status to `err`; the last check makes sure the other
    // one stays empty.
    const std::string& text = c.status == 0 ? answer->out : answer->err;
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    EXPECT_TRUE(c.status == 0 ? answer->err.empty() : answer->out.empty());
  }
}

TEST(ProgramOptions, GameDataIsAnArchiveOrADataFolder) {
  // An archive counts whatever the case of its name, but not when it is empty. The folder's whole
  // name has to match, so "Data" counts and "savedata" does not.
  struct Case {
    const char* file;
    const char* contents;
    const char* folder;
    bool game;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},    {"notes.txt", "x", nullptr, false}, {"data.ozm", "", nullptr, false},
      {"DATA.OZM", "arc", nullptr, true},    {"event.ozm", "arc", nullptr, true}, {nullptr, nullptr, "Data", true},
      {nullptr, nullptr, "savedata", false},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    if (c.file) dir.WriteFile(c.file, c.contents);
    if (c.folder) dir.MakeDir(c.folder);
    // HoldsGameData looks in the current folder. Declared after `dir`, this guard is destroyed
    // first, so the process leaves the folder before it is removed.
    testsupport::ScopedCurrentDir cd(dir.Path());
    // Null names are replaced by empty text, since streaming a null char pointer is undefined.
    EXPECT_EQ(HoldsGameData(), c.game) << (c.file ? c.file : "") << (c.folder ? c.folder : "");
  }
  EXPECT_NE(NotAGameFolderMessage("/x").find("/x is not a game folder"), std::string::npos);
}
