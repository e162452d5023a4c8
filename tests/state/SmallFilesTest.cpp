// The mini-party file and the emblem cache.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "StartupFixture.h"
#include "platform/FileSystem.h"

using namespace statetest;

namespace {

class SmallFiles : public FolderTest {
 protected:
  SmallFiles() { dir_.MakeDir("savedata"); }
  void SetName(const char* name) {
    cs->SetCharName(name);
  }
  std::string ReadText(const std::string& name) {
    auto bytes = dir_.ReadFile(name);
    return std::string(bytes.begin(), bytes.end());
  }
  std::vector<std::string> EmblemFiles() {
    std::vector<std::string> names;
    for (const auto& e : platform::ListDirectory("_tmpEmblem", "*")) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SmallFiles, MiniPartyLayoutSavesOneLinePerEntryAndLoadsForTheSameCharacter) {
  SetName("Abc");
  cs->AddMiniPartyEntry(101, 3);
  cs->AddMiniPartyEntry(102, 0);
  cs->SaveMiniPartyInfo();
  EXPECT_EQ(ReadText("savedata/MiniPartyInfo.lua"), "{Abc,1,101,3}\n{Abc,1,102,0}\n");

  cs->ClearMiniPartyEntries();
  cs->LoadMiniPartyInfo();
  ASSERT_EQ(cs->Party().miniPartyEntries.size(), 2u);
  EXPECT_EQ(cs->Party().miniPartyEntries.back().memberId, 102);
  EXPECT_EQ(cs->Party().miniPartyEntries.front().dockingValue, 3);

  // Another character, and a name that is only part of the saved one.
  for (const char* other : {"Xyz", "Ab", "Abcd"}) {
    cs->ClearMiniPartyEntries();
    SetName(other);
    cs->LoadMiniPartyInfo();
    EXPECT_TRUE(cs->Party().miniPartyEntries.empty()) << other;
  }
}

TEST_F(SmallFiles, MiniPartyLoadingToleratesBrokenFilesAndAppends) {
  SetName("Abc");
  cs->LoadMiniPartyInfo();  // no file
  EXPECT_TRUE(cs->Party().miniPartyEntries.empty());
  dir_.WriteFile("savedata/MiniPartyInfo.lua",
                 "{Other,1,5,5}\n{Abc,1,7}\n{Abc,1,8,2}\n{Abcdefghijklmnopqrstuvwxyz,1,9,9}\n{Abc,1,");
  cs->AddMiniPartyEntry(1, 1);
  cs->LoadMiniPartyInfo();
  ASSERT_EQ(cs->Party().miniPartyEntries.size(), 2u);  // appended after the entry that was there
  EXPECT_EQ(cs->Party().miniPartyEntries.back().memberId, 8);
  EXPECT_EQ(cs->Party().miniPartyEntries.back().dockingValue, 2);
  cs->ClearMiniPartyEntries();
  cs->SaveMiniPartyInfo();
  EXPECT_EQ(ReadText("savedata/MiniPartyInfo.lua"), "");
}

TEST_F(SmallFiles, EmblemCacheKeepsTheNewestVersionPerWorldAndGuild) {
  cs->Guild().guildId = 77;
  cs->Login().worldName = "Alpha";
  const uint8_t v3[] = {1, 2, 3}, v4[] = {4, 4};
  cs->StoreGuildEmblem(v3, sizeof v3, 77, 3, state::EmblemBytes::kAsReceived);
  cs->Login().worldName = "Beta";
  cs->StoreGuildEmblem(v3, sizeof v3, 77, 3, state::EmblemBytes::kAsReceived);
  cs->Login().worldName = "Alpha";
  cs->StoreGuildEmblem(v3, sizeof v3, 78, 1, state::EmblemBytes::kAsReceived);
  chmod(dir_.Join("_tmpEmblem/Alpha_77_2147483650.ebm").c_str(), 0444);  // a read-only old file goes too
  cs->StoreGuildEmblem(v4, sizeof v4, 77, 4, state::EmblemBytes::kAsReceived);
  EXPECT_EQ(EmblemFiles(),
            (std::vector<std::string>{"Alpha_77_2147483651.ebm", "Alpha_78_2147483648.ebm", "Beta_77_2147483650.ebm"}));
  EXPECT_EQ(dir_.ReadFile("_tmpEmblem/Alpha_77_2147483651.ebm"), (std::vector<uint8_t>{4, 4}));  // as received
  EXPECT_EQ(startup.emblemVersions.at(77), 4);
  EXPECT_EQ(startup.emblemVersions.count(78), 0u);
  // The same version again rewrites the file.
  cs->StoreGuildEmblem(v3, sizeof v3, 77, 4, state::EmblemBytes::kAsReceived);
  EXPECT_EQ(dir_.ReadFile("_tmpEmblem/Alpha_77_2147483651.ebm"), (std::vector<uint8_t>{1, 2, 3}));
  // No data: nothing written, the name is bad.
  cs->StoreGuildEmblem(nullptr, 0, 77, 5, state::EmblemBytes::kAsReceived);
  EXPECT_FALSE(platform::FileExists("_tmpEmblem/Alpha_77_2147483652.ebm"));
  EXPECT_TRUE(cs->Emblems().IsBadEmblem("..\\_tmpEmblem\\Alpha_77_2147483652.ebm"));
}

// Emblems from the server are the user's files: with a user folder set they
// land there, whatever folder the program started in, and the game folder is
// never written.
TEST_F(SmallFiles, EmblemsGoToTheUserFolder) {
  const platform::ScopedUserFolder user(dir_.Path() + "/user");
  cs->Login().worldName = "Alpha";
  cs->Guild().guildId = 77;
  const uint8_t data[] = {5, 6};
  cs->StoreGuildEmblem(data, sizeof data, 77, 3, state::EmblemBytes::kAsReceived);
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() + "/user/_tmpEmblem/Alpha_77_2147483650.ebm"));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() + "/_tmpEmblem"));
  EXPECT_EQ(cs->GuildEmblemFile(77, false), "Alpha_77_2147483650.ebm");
}

TEST_F(SmallFiles, EmblemDeletionMatchesTheExactPrefixOnly) {
  const uint8_t data[] = {9};
  cs->Login().worldName = "A_1";
  cs->StoreGuildEmblem(data, 1, 5, 3, state::EmblemBytes::kAsReceived);  // "A_1_5_2147483650.ebm"
  cs->Login().worldName = "A";
  cs->StoreGuildEmblem(data, 1, 1, 2, state::EmblemBytes::kAsReceived);  // "A_1_2147483649.ebm"
  cs->StoreGuildEmblem(data, 1, 1, 6, state::EmblemBytes::kAsReceived);  // replaces guild 1's version 2 only
  EXPECT_EQ(EmblemFiles(), (std::vector<std::string>{"A_1_2147483653.ebm", "A_1_5_2147483650.ebm"}));
}

TEST_F(SmallFiles, HostileWorldNamesStayInsideTheCacheFolder) {
  dir_.WriteFile("keep.ebm", "x");
  dir_.WriteFile("_tmpEmblem/Other_9_2147483648.ebm", "y");
  const uint8_t data[] = {7};
  for (const char* world : {"../..", "..\\..\\keep", "*", "?", "a/b", "[ab]"}) {
    cs->Login().worldName = world;
    cs->StoreGuildEmblem(data, 1, 9, 2, state::EmblemBytes::kAsReceived);
  }
  cs->Login().worldName = std::string("x\0y", 3);
  cs->StoreGuildEmblem(data, 1, 9, 2, state::EmblemBytes::kAsReceived);
  EXPECT_EQ(dir_.ReadFile("keep.ebm"), (std::vector<uint8_t>{'x'}));
  // separators, wildcards and 0 bytes became '_': every file is in the folder, and
  // the wildcard worlds removed no other world's file.
  EXPECT_EQ(EmblemFiles(), (std::vector<std::string>{".._.._9_2147483649.ebm", ".._.._keep_9_2147483649.ebm",
                                                     "Other_9_2147483648.ebm", "__9_2147483649.ebm", "_ab__9_2147483649.ebm",
                                                     "a_b_9_2147483649.ebm", "x_y_9_2147483649.ebm"}));
}

}  // namespace
