#include <gtest/gtest.h>

#include "TempDir.h"
#include "shell/Services.h"

namespace {

TEST(DefaultServicesTest, GameFilesAndProgramFiles) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  dir.WriteFile("licence.txt", "agreement");
  dir.WriteFile("data/sclientinfo.xml", "<clientinfo/>");
  dir.WriteFile("data/table.txt", "// note#x\r\nkey#value#\r\ntail");
  DefaultShellServices services;
  EXPECT_EQ(services.ReadGameFile("sclientinfo.xml").value_or(""), "<clientinfo/>");
  EXPECT_TRUE(services.GameFileExists("sclientinfo.xml"));
  // A name from outside may not leave the game folder's data; the program's own may.
  EXPECT_FALSE(services.ReadGameFile("..\\licence.txt").has_value());
  EXPECT_EQ(services.ReadProgramFile("..\\licence.txt").value_or(""), "agreement");
  EXPECT_FALSE(services.ReadGameFile("/etc/passwd").has_value());
  // The stand-in table reader: fields ended by '#', comments skipped, the tail dropped.
  EXPECT_EQ(services.LoadTextTable("table.txt"), (std::vector<std::string>{"key", "value"}));
  EXPECT_TRUE(services.LoadTextTable("missing.txt").empty());
}

TEST(DefaultServicesTest, StandInManagersExistOnce) {
  ShellServices services;
  EXPECT_TRUE(services.CreateManager(Manager::EffectMgr));
  EXPECT_FALSE(services.CreateManager(Manager::EffectMgr));
  services.DestroyManager(Manager::EffectMgr);
  EXPECT_TRUE(services.CreateManager(Manager::EffectMgr));
  EXPECT_STREQ(ManagerName(Manager::UIRequestJoinPartyMgr), "UIRequestJoinPartyMgr");
  EXPECT_EQ(services.ReplaceUnderscores("a_b\xB0_c"), "a b\xB0_c");  // '_' after a lead byte is a trail byte
}

}  // namespace
