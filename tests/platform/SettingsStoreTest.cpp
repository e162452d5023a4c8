/*
 * Exercises a settings store that keeps a tree of registry-style keys, holding typed values, in a
 * JSON file. Constructing a store on a path loads that file, and successful changes reach the disk
 * without a save call, unless a batch is open. The tests therefore check persistence by building a
 * second store on the same path, and check for writes by comparing the file's identity before and
 * after. Each test works in its own temporary folder. Warnings about a damaged file go to standard
 * error during construction, so the capture has to surround the constructor.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>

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
    // Setting a value does not create its key: CreateKey has to come first, and it makes the
    // missing parents too.
    EXPECT_FALSE(store.SetValue("Software\\Game", "x", SettingValue::FromDword(1)));  // key missing
    ASSERT_TRUE(store.CreateKey("Software\\Game\\Option"));
    EXPECT_TRUE(store.KeyExists("software\\game"));  // parents exist, case ignored
    // 0xDEADBEEF lies above the largest signed 32-bit number, so a signed reading anywhere on the
    // way through the JSON would show up after the reload.
    ASSERT_TRUE(store.SetValue("Software\\Game\\Option", "Volume", SettingValue::FromDword(0xDEADBEEF)));
    ASSERT_TRUE(store.SetValue("Software\\Game\\Option", "ID", SettingValue::FromString("player")));
    // These bytes are not valid UTF-8, yet they must come back unchanged both as a value's name
    // and as its text.
    std::string korean = "\xB1\xBC\xB8\xB2";
    ASSERT_TRUE(store.SetValue("Software\\Game\\Option", korean, SettingValue::FromString(korean)));
    const uint8_t blob[] = {0, 1, 2, 0xFF};
    ASSERT_TRUE(store.SetValue("Software\\Game\\Option", "Blob", SettingValue::FromBinary(blob, 4)));
  }
  // The first store's scope has ended, so what is read from here on can only come from the file.
  SettingsStore store(file);
  auto volume = store.GetValue("SOFTWARE\\game\\option", "volume");
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->type, SettingType::Dword);
  EXPECT_EQ(volume->AsDword(), 0xDEADBEEFu);
  EXPECT_EQ(store.GetValue("Software\\Game\\Option", "ID")->AsString(), "player");
  // Six letters of "player" plus the terminator give 7 bytes; AsString leaves the terminator out.
  EXPECT_EQ(store.GetValue("Software\\Game\\Option", "ID")->data.size(), 7u);  // with its NUL
  EXPECT_EQ(store.GetValue("Software\\Game\\Option", "\xB1\xBC\xB8\xB2")->AsString(), "\xB1\xBC\xB8\xB2");
  auto blob = store.GetValue("Software\\Game\\Option", "Blob");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->type, SettingType::Binary);
  EXPECT_EQ(blob->data, (std::vector<uint8_t>{0, 1, 2, 0xFF}));
  // The first byte is the lowest: 00 01 02 FF reads as 0xFF020100.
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
  // Names match without regard to case, and the result tells whether a value was there to delete,
  // so the repeat returns false.
  EXPECT_TRUE(store.DeleteValue("A\\B", "V"));
  EXPECT_FALSE(store.DeleteValue("A\\B", "V"));
  // Deleting a key takes its whole subtree along, here A\B\C.
  EXPECT_TRUE(store.DeleteKey("a\\b"));
  EXPECT_FALSE(store.KeyExists("A\\B\\C"));
  EXPECT_TRUE(store.KeyExists("A\\BX"));  // a sibling with the same prefix stays
  EXPECT_FALSE(store.DeleteKey("A\\B"));
}

TEST(SettingsStore, BrokenFileIsKeptAsABackupNeverWrittenOver) {
  TempDir dir;
  const std::string broken = "{\"keys\": [ {\"path\": 5}, not json";
  dir.WriteFile("s.json", broken);
  testing::internal::CaptureStderr();
  SettingsStore store(dir.Join("s.json"));
  std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("does not parse; it is kept as " + dir.Join("s.json.broken")), std::string::npos) << warning;
  EXPECT_FALSE(store.KeyExists("A"));
  ASSERT_TRUE(store.CreateKey("A"));
  ASSERT_TRUE(store.SetValue("A", "n", SettingValue::FromDword(7)));
  // The first store is still alive here, so the 7 must have reached the file when it was set, not
  // at destruction.
  SettingsStore again(dir.Join("s.json"));
  EXPECT_EQ(again.GetValue("A", "n")->AsDword(), 7u);
  auto kept = dir.ReadFile("s.json.broken");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), broken);
  // A second broken file gets a backup of its own.
  dir.WriteFile("s.json", "[1,");
  testing::internal::CaptureStderr();
  SettingsStore third(dir.Join("s.json"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(dir.ReadFile("s.json.broken.2").size(), 3u);
  EXPECT_EQ(dir.ReadFile("s.json.broken").size(), broken.size());
  EXPECT_EQ(ListDirectory(dir.Path()).size(), 2u);  // both backups, no temporary file, no new file yet
}

// One value of the wrong type (or a hand edit's trailing comma) costs that value
// alone, with one warning each.
TEST(SettingsStore, WrongTypedValueFallsBackAlone) {
  TempDir dir;
  dir.WriteFile("s.json", R"({"keys": [
    {"path": "Software\\Game", "values": [
      {"name": "Volume", "type": 4, "dword": 80},
      {"name": "Width", "type": 4, "dword": "1024"},
      {"name": "Height", "type": 4, "dword": -1},
      {"name": "ID", "type": 1, "text": 5},
      {"name": "Blob", "type": 3, "hex": "0g"},
      {"name": "Kind", "type": "dword", "dword": 3},
      {"name": "Lang", "type": 1, "text": "ko\u0000"},
    ]},
    {"path": "Software\\Other", "values": []},
  ]})");
  testing::internal::CaptureStderr();
  SettingsStore store(dir.Join("s.json"));
  std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.GetValue("Software\\Game", "Volume")->AsDword(), 80u);
  EXPECT_EQ(store.GetValue("Software\\Game", "Lang")->AsString(), "ko");
  EXPECT_TRUE(store.KeyExists("Software\\Other"));
  for (const char* name : {"Width", "Height", "ID", "Blob", "Kind"}) {
    EXPECT_FALSE(store.GetValue("Software\\Game", name)) << name;
    size_t first = warnings.find(std::string("value \"") + name + "\"");
    EXPECT_NE(first, std::string::npos) << name << "\n" << warnings;
    // Searching again from one past the first hit proves that the value was warned about exactly
    // once.
    EXPECT_EQ(warnings.find(std::string("value \"") + name + "\"", first + 1), std::string::npos) << name;
  }
  // One comma follows the Lang entry and the other follows the Software\Other key.
  EXPECT_NE(warnings.find("2 trailing commas ignored"), std::string::npos) << warnings;
  EXPECT_EQ(dir.ReadFile("s.json.broken").size(), 0u) << "a file that parses is no backup";
}

TEST(SettingsStore, WritesTheFileOnlyWhenSomethingChanges) {
  TempDir dir;
  const std::string file = dir.Join("s.json");
  SettingsStore store(file);
  ASSERT_TRUE(store.CreateKey("A"));
  ASSERT_TRUE(store.SetValue("A", "v", SettingValue::FromDword(1)));
  // Inode and the nanosecond part of the modification time together stand for one written file; a
  // difference in either counts as a rewrite.
  auto identity = [&] {
    struct stat st{};
    ::stat(file.c_str(), &st);
    return std::pair(st.st_ino, st.st_mtim.tv_nsec);
  };
  const auto written = identity();
  // Each rewrite puts a new file in place: the same values leave the old one.
  EXPECT_TRUE(store.CreateKey("a"));
  EXPECT_TRUE(store.SetValue("A", "V", SettingValue::FromDword(1)));
  EXPECT_EQ(identity(), written);
  EXPECT_TRUE(store.SetValue("A", "v", SettingValue::FromDword(2)));
  EXPECT_NE(identity(), written);
}

namespace {

// A batch keeps the changes in memory and writes them once at its end (the
// shutdown's layout, shortcut and device values cost one write, not one each).
TEST(SettingsStore, ABatchWritesItsChangesOnceAtItsEnd) {
  TempDir dir;
  const std::string file = dir.Join("s.json");
  SettingsStore store(file);
  // Creating the key before the batch opens puts a file on disk to compare with, and gives
  // SetValue the key it needs.
  ASSERT_TRUE(store.CreateKey("A"));
  auto identity = [&] {
    struct stat st{};
    ::stat(file.c_str(), &st);
    return std::pair(st.st_ino, st.st_mtim.tv_nsec);
  };
  const auto before = identity();
  {
    SettingsStore::Batch outer(store);
    {
      SettingsStore::Batch inner(store);
      for (uint32_t i = 0; i < 50; ++i) ASSERT_TRUE(store.SetValue("A", "v" + std::to_string(i), SettingValue::FromDword(i)));
    }
    EXPECT_EQ(identity(), before);  // the outer batch is still open
    // Reads inside an open batch already see the pending values, though the file is unchanged.
    EXPECT_EQ(store.GetValue("A", "v49")->AsDword(), 49u);
  }
  EXPECT_NE(identity(), before);
  // All 50 values, v0 to v49, must be in the file after the outer batch closes, including those
  // set under the inner one.
  SettingsStore reread(file);
  EXPECT_EQ(reread.ValueNames("A").size(), 50u);
  // A batch without changes writes nothing.
  const auto after = identity();
  { SettingsStore::Batch idle(store); }
  EXPECT_EQ(identity(), after);
}

}  // namespace
