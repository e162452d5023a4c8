// The favourite looks file: records of several characters kept apart, the
// key matching by part of a key name, values running on from a passed-over
// record, LF-only files, columns outside 0-2, names that cannot be written,
// and the file replaced whole in a game folder.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "resource/FileMgr.h"
#include "state/styling/FavouriteLooks.h"

namespace {

using state::FavouriteColumns;
using state::FavouriteLook;

std::string Record(const std::string& name, int slot, int headStyle, int top, const std::string& eol = "\r\n") {
  return "characterName:" + name + eol + "slotNum:" + std::to_string(slot) + eol + "headPaletteNum:2" + eol +
         "headStyle:" + std::to_string(headStyle) + eol + "bodyStyle:1" + eol + "bodyPaletteNum:3" + eol +
         "topAccNum:" + std::to_string(top) + eol + "midAccNum:0" + eol + "bottomAccNum:-5" + eol + "Robe:20" +
         eol + "*" + eol;
}

FavouriteLook Look(int slot, int headStyle, int top) {
  return FavouriteLook{slot, 2, headStyle, 1, 3, top, 0, -5, 20};
}

}  // namespace

TEST(FavouriteLooks, RecordsAreReadForTheirOwnCharacterOnly) {
  const struct {
    const char* what;
    std::string text;
    const char* character;
    FavouriteColumns columns;
  } cases[] = {
      {"two columns of one of two characters", Record("Ann", 0, 5, 7) + Record("Bo", 1, 9, 9) + Record("Ann", 2, 6, 8),
       "Ann", {Look(0, 5, 7), std::nullopt, Look(2, 6, 8)}},
      {"LF-only line ends", Record("Ann", 1, 5, 7, "\n"), "Ann", {std::nullopt, Look(1, 5, 7), std::nullopt}},
      {"a name that is part of another", Record("Anna", 0, 5, 7), "Ann", {}},
      {"a column outside 0-2", Record("Ann", 3, 5, 7) + Record("Ann", -1, 5, 7), "Ann", {}},
      {"a name longer than a character name",
       Record("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 5, 7), "ABCDEFGHIJKLMNOPQRSTUVW", {}},
      // "Style" counts as the first key that contains it (headStyle), "Name"
      // as characterName; keys missing from a record are 0.
      {"keys by part of their name", "Name:Ann\r\nslotNum:1\r\nStyle:12\r\n*\r\n", "Ann",
       {std::nullopt, FavouriteLook{1, 0, 12}, std::nullopt}},
      // A passed-over record's numbers run on into the next one.
      {"values after a passed-over record", Record("Bo", 0, 9, 4) + "characterName:Ann\r\nslotNum:2\r\n*\r\n", "Ann",
       {std::nullopt, std::nullopt, FavouriteLook{2, 2, 9, 1, 3, 4, 0, -5, 20}}},
      {"a truncated file", "characterName:Ann\r\nslotNum:1\r\nheadStyle:", "Ann", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(state::ReadFavourites(c.text, c.character), c.columns) << c.what;
}

TEST(FavouriteLooks, SavingKeepsTheOtherCharactersAndWritesTheColumnsAfterThem) {
  // Another character's record stays up to slot number 3; one above 3 goes.
  const std::string file = Record("Bo", 1, 9, 9, "\n") + Record("Ann", 0, 5, 7) + Record("Cy", 3, 1, 1) +
                           Record("Ed", 4, 1, 1) + Record("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 1, 1) + Record("Di", 2, 4, 4);
  FavouriteColumns ann;
  ann[2] = Look(0, 6, 8);  // the column decides the slot number written
  EXPECT_EQ(state::WriteFavourites(file, "Ann", ann),
            Record("Bo", 1, 9, 9) + Record("Cy", 3, 1, 1) + Record("Di", 2, 4, 4) + Record("Ann", 2, 6, 8));
  // Deleting every column leaves only the others.
  EXPECT_EQ(state::WriteFavourites(file, "Ann", {}), Record("Bo", 1, 9, 9) + Record("Cy", 3, 1, 1) + Record("Di", 2, 4, 4));
  // A name that would break the record form is not written.
  EXPECT_EQ(state::FormatFavourite("A\nslotNum:1", Look(0, 1, 1)), "");
  EXPECT_EQ(state::FormatFavourite("ABCDEFGHIJKLMNOPQRSTUVWX", Look(0, 1, 1)), "");
  // A 0 byte inside a name is kept: the record stays that name's and never
  // becomes the one of the name before the 0 byte.
  const std::string zeroName("Ann\0x", 5);
  const std::string written = state::WriteFavourites(Record(zeroName, 1, 9, 9), "Bo", {});
  EXPECT_EQ(written, Record(zeroName, 1, 9, 9));
  EXPECT_EQ(state::ReadFavourites(written, "Ann"), FavouriteColumns{});
}

TEST(FavouriteLooks, TheFileOfTheGameFolderIsReplacedWhole) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  CFileMgr files;
  EXPECT_EQ(state::LoadFavouriteText(&files), "");
  dir.MakeDir("SaveData");
  // Two characters play in turn; each keeps its own looks.
  FavouriteColumns ann, bo;
  ann[0] = Look(0, 5, 7);
  bo[1] = Look(1, 9, 9);
  ASSERT_TRUE(state::SaveFavouriteText(state::WriteFavourites(state::LoadFavouriteText(&files), "Ann", ann)));
  ASSERT_TRUE(state::SaveFavouriteText(state::WriteFavourites(state::LoadFavouriteText(&files), "Bo", bo)));
  const std::string text = state::LoadFavouriteText(&files);
  EXPECT_EQ(text, Record("Ann", 0, 5, 7) + Record("Bo", 1, 9, 9));
  EXPECT_EQ(state::ReadFavourites(text, "Ann"), ann);
  EXPECT_EQ(state::ReadFavourites(text, "Bo"), bo);
  const auto saved = dir.ReadFile("SaveData/LikeListInfoFile.lua");
  EXPECT_EQ(std::string(saved.begin(), saved.end()), text);
  // A file past the limit is not read.
  dir.WriteFile("SaveData/LikeListInfoFile.lua", std::string(state::kFavouriteFileLimit + 1, '*'));
  EXPECT_EQ(state::LoadFavouriteText(&files), "");
}
