// The media group through the journal: NPC sounds once, repeated and
// stopped; music only when music is on; books only when their file exists;
// server names that would leave their folder never reach a file.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

Bytes Sound(const std::string& wave, int action, uint32_t interval = 3000, uint32_t source = 110001) {
  return Writer(0x01D3).Name(wave, 24).Int(action, 1).Int(interval, 4).Int(source, 4).bytes;
}
Bytes Music(const std::string& name) { return Writer(0x07FE).Name(name, 24).bytes; }

class MediaHandlersTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.Answer("music on", [this] { return musicOn; });
    journal.Answer("file exists", [this](std::string_view path) {
      files.emplace_back(path);
      return path == "book\\42.txt";
    });
  }
  bool musicOn = true;
  std::vector<std::string> files;
};

}  // namespace

TEST_F(MediaHandlersTest, SoundsPlayRepeatOrStopByAction) {
  EXPECT_EQ(Run(Sound("bell.wav", 0)), (Lines{"npc sound \"bell.wav\" 110001"}));
  EXPECT_EQ(Run(Sound("bell.wav", 1, 2500)), (Lines{"npc sound repeated \"bell.wav\" 110001 2500"}));
  EXPECT_EQ(Run(Sound("bell.wav", 2)), (Lines{"npc sound stopped \"bell.wav\""}));
  EXPECT_TRUE(Run(Sound("bell.wav", 3)).empty());
}

TEST_F(MediaHandlersTest, MusicSwitchesOnlyWhileMusicIsOn) {
  EXPECT_EQ(Run(Music("bgm01")), (Lines{"npc music \"bgm\\\\bgm01.mp3\""}));
  musicOn = false;
  EXPECT_TRUE(Run(Music("bgm01")).empty());
}

TEST_F(MediaHandlersTest, NamesThatAreNoPlainFileNamesAreRefusedOnceLogged) {
  const std::string longName(24, 'a');  // a name filling its field is still plain
  EXPECT_EQ(Run(Music(longName)), (Lines{"npc music \"bgm\\\\" + longName + ".mp3\""}));
  for (const std::string bad : {"../x", "effect\\..\\..\\x.wav", "\\x.wav", "/x.wav", "C:x", "..", "bell\x01.wav", ""}) {
    const Lines sound = Run(Sound(bad, 0));
    const Lines music = Run(Music(bad));
    for (const Lines& lines : {sound, music})
      for (const std::string& line : lines) EXPECT_EQ(line.rfind("log: ", 0), 0u) << bad << ": " << line;
  }
  // A wave may lie in a folder below the wave folder; music names none.
  for (const std::string below : {"a\\b", "effect\\bell.wav", "a/b"}) {
    EXPECT_EQ(Run(Sound(below, 0)), (Lines{"npc sound \"" + JournalQuote(below) + "\" 110001"})) << below;
    for (const std::string& line : Run(Music(below))) EXPECT_EQ(line.rfind("log: ", 0), 0u) << below << ": " << line;
  }
  // One line for each packet id, whatever the number of refusals.
  Run(Sound("../y", 1));
  EXPECT_EQ(CountOf(journal.lines, "log: "), 0);
}

TEST_F(MediaHandlersTest, ABookOpensOnlyWhenItsFileExists) {
  EXPECT_EQ(Run(Writer(0x0294).Int(42, 4).Int(3, 4).bytes), (Lines{"book opened \"42\" 3"}));
  EXPECT_EQ(Run(Writer(0x0294).Int(7, 4).Int(1, 4).bytes),
            (Lines{"chat window up", "chat 1 \"" + JournalQuote("책이 없습니다") + "\" colour=0000FF kind=0"}));
  EXPECT_EQ(files, (std::vector<std::string>{"book\\42.txt", "book\\7.txt"}));
  // The largest id is still a plain decimal name.
  Run(Writer(0x0294).Int(0xFFFFFFFF, 4).Int(0, 4).bytes);
  EXPECT_EQ(files.back(), "book\\4294967295.txt");
}

// Language type 10 reads its books from the language folder; the others
// never put the folder in front.
TEST_F(MediaHandlersTest, LanguageTypeTenReadsBooksFromTheLanguageFolder) {
  journal.Answer("language folder", [] { return std::string("english\\"); });
  for (const auto& [type, file] : {std::pair{10, "english\\book\\42.txt"}, std::pair{1, "book\\42.txt"}}) {
    journal.Answer("language type", [type = type] { return type; });
    Run(Writer(0x0294).Int(42, 4).Int(3, 4).bytes);
    EXPECT_EQ(files.back(), file) << "language type " << type;
  }
}

TEST_F(MediaHandlersTest, EveryMediaIdSurvivesShortIdOnlyAndInflatedPackets) {
  EXPECT_EQ(FeedMalformed("media", 0, "npc ", "npc "), 3);
}
