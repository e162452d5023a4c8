// The box-opening reports through the journal: the box report's summing,
// order and shares, the package report's packet order, both numberings of a
// name already taken, names that would leave the report folder, and both ids
// fed malformed packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "mode/handlers/boxstats/BoxStatsPort.h"

namespace {

using journaltest::Writer;

class BoxStatsTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.Answer("local date", [] { return LocalDate{2026, 5, 7}; });
    journal.Answer("item name", [this](int32_t id) {
      const auto it = names.find(id);
      return it == names.end() ? std::string(" ") : it->second;
    });
    journal.Answer("report exists", [this](std::string name) { return existing.count(name) > 0; });
    journal.Answer("make report folder", [this](std::string) { return folderMade; });
    journal.OnCall("write report", [this](std::string name, std::string text) {
      written[name] = text;
      existing.insert(name);
    });
  }

  static Bytes Box(int32_t boxId, const std::vector<std::pair<int32_t, int32_t>>& entries) {
    Writer w(0x0BB3);
    w.Int(0, 2).Int(boxId, 4);
    for (const auto& [id, count] : entries) w.Int(id, 4).Int(count, 4);
    return w.Sized();
  }
  struct PackageEntry {
    int32_t id;
    uint16_t second;
    int32_t count;
  };
  static Bytes Package(int32_t packageId, const std::vector<PackageEntry>& entries) {
    Writer w(0x0A31);
    w.Int(0, 2).Int(packageId, 4);
    for (const PackageEntry& e : entries) w.Int(e.id, 4).Int(e.second, 2).Int(e.count, 4);
    return w.Sized();
  }

  std::map<int32_t, std::string> names{{12000, "Old Box"}, {501, "Red Potion"}, {502, "Orange Potion"}};
  std::set<std::string> existing;
  std::map<std::string, std::string> written;
  bool folderMade = true;
};

}  // namespace

TEST_F(BoxStatsTest, BoxReportSumsAnIdOnceAndOrdersByCountThenId) {
  Run(Box(12000, {{502, 5}, {501, 2}, {503, 1}, {501, 3}}));
  const std::string name = "DdukddakBoxTest\\20260507_(Old Box).txt";
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[name],
            "ID\tname\tcount\tproperty\n\n"
            "501\tRed Potion\t5\t45.45455%\n"
            "502\tOrange Potion\t5\t45.45455%\n"
            "503\t \t1\t9.09091%\n"
            "\nresult item count:11\n");
  // The same box again that day: "(1)" before the extension, then "(2)".
  Run(Box(12000, {}));
  Run(Box(12000, {}));
  EXPECT_EQ(written["DdukddakBoxTest\\20260507_(Old Box)(1).txt"], "ID\tname\tcount\tproperty\n\n\nresult item count:0\n");
  EXPECT_TRUE(written.count("DdukddakBoxTest\\20260507_(Old Box)(2).txt"));
}

TEST_F(BoxStatsTest, BoxCountsThatCancelOutOrOverflowStillGiveARealReport) {
  // Counts adding up to 0 have no share: it reads 0, never nan or inf.
  Run(Box(12000, {{501, 4}, {502, -4}}));
  EXPECT_EQ(written.begin()->second,
            "ID\tname\tcount\tproperty\n\n501\tRed Potion\t4\t0.00000%\n502\tOrange Potion\t-4\t0.00000%\n"
            "\nresult item count:0\n");
  // Counts past the 32-bit range sum in 64 bits.
  written.clear();
  existing.clear();
  Run(Box(12000, {{501, 2000000000}, {501, 2000000000}}));
  EXPECT_NE(written.begin()->second.find("501\tRed Potion\t4000000000\t100.00000%\n"), std::string::npos);
  EXPECT_NE(written.begin()->second.find("result item count:4000000000\n"), std::string::npos);
}

TEST_F(BoxStatsTest, PackageReportKeepsPacketOrderAndNumbersTakenNames) {
  const Bytes packet = Package(12000, {{502, 3, 1}, {501, 0, 2}, {501, 65535, 1}});
  Run(packet);
  const std::string text =
      "============================START============================\n"
      "Orange Potion\t\t\t1\t(3)\n"
      "Red Potion\t\t\t2\t(0)\n"
      "Red Potion\t\t\t1\t(65535)\n"
      "============================END============================\n"
      "Unpacked 4 Packages\n";
  EXPECT_EQ(written["PackageItemTest\\Old Box(2026_5_7).txt"], text);
  Run(packet);
  Run(packet);
  EXPECT_EQ(written["PackageItemTest\\Old Box(2026_5_7)_1.txt"], text);
  EXPECT_EQ(written["PackageItemTest\\Old Box(2026_5_7)_2.txt"], text);
  // A trailing part of an entry is left out; no entries still writes both rules.
  written.clear();
  Bytes trailing = Package(12000, {});
  trailing.insert(trailing.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
  trailing[2] = static_cast<uint8_t>(trailing.size());
  Run(trailing);
  EXPECT_EQ(written.begin()->second,
            "============================START============================\n"
            "============================END============================\n"
            "Unpacked 0 Packages\n");
  // No folder, no report.
  written.clear();
  folderMade = false;
  Run(packet);
  EXPECT_TRUE(written.empty());
}

TEST_F(BoxStatsTest, ItemNamesNeverLeaveTheReportFolderAndAreClipped) {
  names[12000] = "..\\..\\evil/x:y*?\"<>|\x01";
  Run(Box(12000, {}));
  Run(Package(12000, {}));
  EXPECT_TRUE(written.count("DdukddakBoxTest\\20260507_(.._.._evil_x_y_______).txt"));
  EXPECT_TRUE(written.count("PackageItemTest\\.._.._evil_x_y_______(2026_5_7).txt"));
  // The box report keeps 63 bytes of a name, the package report 259.
  written.clear();
  names[12000] = std::string(300, 'n');
  names[501] = std::string(300, 'r');
  Run(Box(12000, {{501, 1}}));
  Run(Package(12000, {{501, 0, 1}}));
  EXPECT_TRUE(written.count("DdukddakBoxTest\\20260507_(" + std::string(63, 'n') + ").txt"));
  EXPECT_TRUE(written.count("PackageItemTest\\" + std::string(259, 'n') + "(2026_5_7).txt"));
  for (const auto& [name, text] : written) {
    const size_t kept = name[0] == 'D' ? 63 : 259;
    EXPECT_NE(text.find(std::string(kept, 'r') + "\t"), std::string::npos) << name;
    EXPECT_EQ(text.find(std::string(kept + 1, 'r')), std::string::npos) << name;
  }
}

TEST_F(BoxStatsTest, MalformedPacketsWriteNothing) {
  EXPECT_EQ(FeedMalformed("box stats", 10, "write report", "write report"), 2);
  // A cut or broken packet never writes; a whole one does (the fed ones above
  // were whole at their table length).
  written.clear();
  Bytes cut = Box(12000, {{501, 1}});
  cut.pop_back();
  Run(cut);
  EXPECT_TRUE(written.empty());
}
