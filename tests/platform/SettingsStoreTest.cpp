#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"

using namespace platform;
using testsupport::TempDir;

TEST(SettingsStore, TypedValuesSurviveAReload) {
  TempDir dir;
  std::string file = dir.Join("cfg/tirnavel/settings.json");
  {
    SettingsStore store(file);
    EXPECT_FALSE(store.SetValue("Software\\Game", "x", SettingValue::FromDword(1)));  // key missing
    ASSERT_TRUE(store.CreateKey("Software\\Game\\Option"));
    EXPECT_TRUE(store.KeyExists("software\\game"));  // parents exist, case ignored
    ASSERT_TRUE(store.SetValue("Software\\Game\\Option", "Volume", SettingValue::FromDword(0xDEADBEEF)));
    ASSERT_TRUE(store.SetValue("Software\\Game\\Option", "ID", SettingValue::FromString("player")));
    std::string korean = "\xB1\xBC\xB8\xB2";
    ASSERT_TRUE(store.SetValue("Software\\Game\\Option", korean, SettingValue::FromString(korean)));
    const uint8_t blob[] = {0, 1, 2, 0xFF};
    ASSERT_TRUE(store.SetValue("Software\\Game\\Option", "Blob", SettingValue::FromBinary(blob, 4)));
  }
  SettingsStore store(file);
  auto volume = store.GetValue("SOFTWARE\\game\\option", "volume");
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->type, SettingType::Dword);
  EXPECT_EQ(volume->AsDword(), 0xDEADBEEFu);
  EXPECT_EQ(store.GetValue("Software\\Game\\Option", "ID")->AsString(), "player");
  EXPECT_EQ(store.GetValue("Software\\Game\\Option", "ID")->data.size(), 7u);  // with its NUL
  EXPECT_EQ(store.GetValue("Software\\Game\\Option", "\xB1\xBC\xB8\xB2")->AsString(), "\xB1\xBC\xB8\xB2");
  auto blob = store.GetValue("Software\\Game\\Option", "Blob");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->type, SettingType::Binary);
  EXPECT_EQ(blob->data, (std::vector<uint8_t>{0, 1, 2, 0xFF}));
  EXPECT_EQ(blob->AsDword(), 0xFF020100u);
  EXPECT_FALSE(store.GetValue("Software\\Game\\Option", "missing"));
  EXPECT_FALSE(store.GetValue("Software\\Other", "Volume"));
  EXPECT_EQ(store.ValueNames("Software\\Game\\Option").size(), 4u);
  EXPECT_EQ(store.SubKeys("Software"), std::vector<std::string>{"Game"});
}

TEST(SettingsStore, DeletesValuesAndKeyTrees) {
  TempDir dir;
  SettingsStore store(dir.Join("s.json"));
  store.CreateKey("A\\B\\C");
  store.CreateKey("A\\BX");
  store.SetValue("A\\B", "v", SettingValue::FromDword(1));
  EXPECT_TRUE(store.DeleteValue("A\\B", "V"));
  EXPECT_FALSE(store.DeleteValue("A\\B", "V"));
  EXPECT_TRUE(store.DeleteKey("a\\b"));
  EXPECT_FALSE(store.KeyExists("A\\B\\C"));
  EXPECT_TRUE(store.KeyExists("A\\BX"));  // a sibling with the same prefix stays
  EXPECT_FALSE(store.DeleteKey("A\\B"));
}

TEST(SettingsStore, BrokenFileGivesAnEmptyStoreAndIsReplacedWhole) {
  TempDir dir;
  dir.WriteFile("s.json", "{\"keys\": [ {\"path\": 5}, not json");
  SettingsStore store(dir.Join("s.json"));
  EXPECT_FALSE(store.KeyExists("A"));
  ASSERT_TRUE(store.CreateKey("A"));
  ASSERT_TRUE(store.SetValue("A", "n", SettingValue::FromDword(7)));
  SettingsStore again(dir.Join("s.json"));
  EXPECT_EQ(again.GetValue("A", "n")->AsDword(), 7u);
  EXPECT_EQ(ListDirectory(dir.Path()).size(), 1u);  // no temporary file left
}
