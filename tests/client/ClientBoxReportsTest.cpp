// The box-opening reports in the composed client: 0x0BB3 and 0x0A31 write
// their text reports into the folder the client writes to (the user's own),
// named after the box and the local day, a taken name numbered, and show the
// player nothing; a report folder that cannot be made writes no package
// report, and a box name never leads a report out of its folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "platform/FileSystem.h"
#include "platform/WallClock.h"
#include "script/ItemTables.h"
#include "state/ClientState.h"

namespace {

// Little-endian packet bytes with the total length at offset 2.
struct Report {
  std::vector<uint8_t> bytes;
  Report(uint16_t id, int32_t item) { U16(id).U16(0).I32(item); }
  Report& U16(uint16_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
    return *this;
  }
  Report& I32(int32_t v) { return U16(uint16_t(uint32_t(v))).U16(uint16_t(uint32_t(v) >> 16)); }
  std::vector<uint8_t> Sized() const {
    std::vector<uint8_t> out = bytes;
    out[2] = uint8_t(out.size());
    out[3] = uint8_t(out.size() >> 8);
    return out;
  }
};

std::vector<uint8_t> Box(int32_t box, const std::vector<std::pair<int32_t, int32_t>>& entries) {
  Report r(0x0BB3, box);
  for (const auto& [id, count] : entries) r.I32(id).I32(count);
  return r.Sized();
}

struct PackageEntry {
  int32_t id;
  uint16_t second;
  int32_t count;
};
std::vector<uint8_t> Package(int32_t package, const std::vector<PackageEntry>& entries) {
  Report r(0x0A31, package);
  for (const PackageEntry& e : entries) r.I32(e.id).U16(e.second).I32(e.count);
  return r.Sized();
}

// 2026-05-07 12:00 UTC.
constexpr int64_t kNoon = 1778155200;

class ClientBoxReportsTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    ItemTables& tables = client.State().m_itemTables;
    tables.Items()[12000].identifiedName = "Old Box";
    tables.Items()[501].identifiedName = "Red Potion";
    tables.Items()[502].identifiedName = "Orange Potion";
    EnterField();
    const std::time_t now = static_cast<std::time_t>(kNoon);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    char day[32];
    std::snprintf(day, sizeof day, "%d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    boxDay_ = day;
    std::snprintf(day, sizeof day, "%d_%d_%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    packageDay_ = day;
  }
  // A file of the user folder ('/' separated); "<none>" when it is not there.
  std::string UserFile(const std::string& name) const {
    const std::string path = user_ + "/" + name;
    if (!std::filesystem::is_regular_file(path)) return "<none>";
    const std::vector<uint8_t> bytes = dir_.ReadFile("user/" + name);
    return std::string(bytes.begin(), bytes.end());
  }
  // Every file under the user folder and the game folder, relative to the temp folder.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.Path()))
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir_.Path()).generic_string());
    return out;
  }

  platform::FakeWallClock wall_{kNoon};
  platform::ScopedWallClock scopedWall_{&wall_};
  std::string user_ = dir_.Join("user");
  platform::ScopedUserFolder userFolder_{user_};
  std::string boxDay_, packageDay_;
};

}  // namespace

TEST_F(ClientBoxReportsTest, EachReportIsANewFileOfTheDayInTheUsersFolder) {
  const std::string header = "ID\tname\tcount\tproperty\n\n";
  const std::string packageText =
      "============================START============================\n"
      "Orange Potion\t\t\t1\t(3)\n"
      "Red Potion\t\t\t2\t(0)\n"
      "============================END============================\n"
      "Unpacked 3 Packages\n";
  const struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    std::string file, text;
  } cases[] = {
      {"an id twice is summed; equal counts by the smaller id", Box(12000, {{501, 2}, {502, 5}, {501, 3}}),
       "DdukddakBoxTest/" + boxDay_ + "_(Old Box).txt",
       header + "501\tRed Potion\t5\t50.00000%\n502\tOrange Potion\t5\t50.00000%\n\nresult item count:10\n"},
      {"the same box again that day: (1) before the extension", Box(12000, {}),
       "DdukddakBoxTest/" + boxDay_ + "_(Old Box)(1).txt", header + "\nresult item count:0\n"},
      {"an item the tables do not hold has the fallback name", Box(12000, {{777, 4}}),
       "DdukddakBoxTest/" + boxDay_ + "_(Old Box)(2).txt",
       header + "777\tUnknown Item\t4\t100.00000%\n\nresult item count:4\n"},
      {"the package in packet order", Package(12000, {{502, 3, 1}, {501, 0, 2}}),
       "PackageItemTest/Old Box(" + packageDay_ + ").txt", packageText},
      {"the same package again: _1", Package(12000, {{502, 3, 1}, {501, 0, 2}}),
       "PackageItemTest/Old Box(" + packageDay_ + ")_1.txt", packageText},
      {"and _2", Package(12000, {{502, 3, 1}, {501, 0, 2}}), "PackageItemTest/Old Box(" + packageDay_ + ")_2.txt",
       packageText},
  };
  const size_t said = client.WindowManager().RecentChatLines().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    EXPECT_EQ(UserFile(c.file), c.text);
  }
  // Nothing in the game folder, nothing said.
  for (const std::string& file : AllFiles()) {
    if (file.rfind("data/", 0) != 0) {
      EXPECT_EQ(file.rfind("user/", 0), 0u) << file;
    }
  }
  EXPECT_TRUE(TextsSince(said).empty());
}

TEST_F(ClientBoxReportsTest, AFolderThatCannotBeMadeOrANameWithSeparatorsKeepsReportsInPlace) {
  // A file in the package folder's place: no package report; the box report
  // has its own folder.
  dir_.WriteFile("user/PackageItemTest", "in the way");
  Deliver(Package(12000, {{501, 0, 1}}));
  Deliver(Box(12000, {{501, 1}}));
  EXPECT_EQ(UserFile("PackageItemTest"), "in the way");
  EXPECT_NE(UserFile("DdukddakBoxTest/" + boxDay_ + "_(Old Box).txt"), "<none>");
  // A box named like a path stays one file name inside its folder.
  client.State().m_itemTables.Items()[12001].identifiedName = "..\\..\\x/y";
  Deliver(Box(12001, {}));
  EXPECT_NE(UserFile("DdukddakBoxTest/" + boxDay_ + "_(.._.._x_y).txt"), "<none>");
  for (const std::string& file : AllFiles()) {
    if (file.rfind("data/", 0) != 0) {
      EXPECT_TRUE(file.rfind("user/DdukddakBoxTest/", 0) == 0 || file == "user/PackageItemTest") << file;
    }
  }
}
