// The box-opening reports: each packet becomes one new text file, named after
// the box and the day; a name already taken gets a number.
#include "mode/handlers/boxstats/BoxStatsHandlers.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mode/handlers/boxstats/BoxStatsPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = BoxStatsContext;

// The name buffers of the two reports (without their closing NUL).
constexpr size_t kBoxNameBytes = 63, kPackageNameBytes = 259;
// A report whose name is taken this many times over is not written.
constexpr int kMaxNumberedNames = 9999;

std::string Format(const char* format, auto... values) {
  char text[1024];
  const int n = std::snprintf(text, sizeof text, format, values...);
  return n < 0 ? std::string() : std::string(text, std::min<size_t>(static_cast<size_t>(n), sizeof text - 1));
}

std::string Clipped(std::string name, size_t bytes) {
  if (name.size() > bytes) name.resize(bytes);
  return name;
}

// An item name as part of a file name: separators, characters a file name
// cannot hold and control bytes become '_', so that no name reaches another
// folder.
std::string FileNamePart(std::string name) {
  for (char& ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F || std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos) ch = '_';
  }
  return name;
}

// The first name the numbering gives that no file has; empty when all are taken.
template <class F>
std::string FreeName(Ctx& c, const std::string& plain, F numbered) {
  if (!c.files.ReportExists(plain)) return plain;
  for (int n = 1; n <= kMaxNumberedNames; ++n) {
    std::string name = numbered(n);
    if (!c.files.ReportExists(name)) return name;
  }
  return {};
}

// 0x0BB3: the box item id, then (item id, count) entries of 8 bytes. The
// report lists each item once (counts of one id summed), most frequent first,
// with its share of the total.
void OnBoxOpenStats(PacketReader& in, Ctx& c) {
  const int32_t boxId = in.I32();
  if (!in.Ok()) return;
  std::map<int32_t, int64_t> sums;
  int64_t total = 0;
  while (in.Has(8)) {
    const int32_t itemId = in.I32();
    const int32_t count = in.I32();
    sums[itemId] += count;
    total += count;
  }
  std::vector<std::pair<int32_t, int64_t>> rows(sums.begin(), sums.end());
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });

  const LocalDate date = c.files.Today();
  const std::string box = FileNamePart(Clipped(c.files.ItemName(boxId), kBoxNameBytes));
  const std::string stem = Format("DdukddakBoxTest\\%d%02d%02d_(%s)", date.year, date.month, date.day, box.c_str());
  const std::string name = FreeName(c, stem + ".txt", [&](int n) { return Format("%s(%d).txt", stem.c_str(), n); });
  if (name.empty()) return;

  std::string text = Format("%s\t%s\t%s\t%s\n\n", "ID", "name", "count", "property");
  for (const auto& [itemId, count] : rows) {
    // Counts that add up to 0 give no share; it reads 0 then.
    const float share = total != 0 ? static_cast<float>(count) / static_cast<float>(total) * 100.0f : 0.0f;
    const std::string item = Clipped(c.files.ItemName(itemId), kBoxNameBytes);
    text += Format("%d\t%s\t%" PRId64 "\t%.5f%%\n", itemId, item.c_str(), count, static_cast<double>(share));
  }
  text += Format("\nresult item count:%" PRId64 "\n", total);
  c.files.WriteReport(name, text);
}

// 0x0A31: the package item id, then (item id, second value, count) entries of
// 10 bytes, written in packet order with the number of packages opened.
void OnPackageOpenStats(PacketReader& in, Ctx& c) {
  const int32_t packageId = in.I32();
  if (!in.Ok()) return;
  const std::string package = FileNamePart(Clipped(c.files.ItemName(packageId), kPackageNameBytes));
  if (!c.files.MakeReportFolder("PackageItemTest")) return;
  const LocalDate date = c.files.Today();
  const std::string stem =
      Format("PackageItemTest\\%s(%d_%d_%d)", package.c_str(), date.year, date.month, date.day);
  const std::string name = FreeName(c, stem + ".txt", [&](int n) { return Format("%s_%d.txt", stem.c_str(), n); });
  if (name.empty()) return;

  std::string text = "============================START============================\n";
  int64_t opened = 0;
  while (in.Has(10)) {
    const int32_t itemId = in.I32();
    const uint16_t second = in.U16();
    const int32_t count = in.I32();
    const std::string item = Clipped(c.files.ItemName(itemId), kPackageNameBytes);
    text += Format("%s\t\t\t%d\t(%d)\n", item.c_str(), count, int{second});
    opened += count;
  }
  text += "============================END============================\n";
  text += Format("Unpacked %" PRId64 " Packages\n", opened);
  c.files.WriteReport(name, text);
}

}  // namespace

void RegisterBoxStats(MapGroupKit& kit) {
  auto& c = kit.store.Make(BoxStatsContext{kit.ports.Get<BoxStatsPort>()});
  kit.router.Group("box stats", c).On<&OnBoxOpenStats>(0x0BB3).On<&OnPackageOpenStats>(0x0A31);
}
