#pragma once
// What the box-opening reports ask of the client: item names, the local date,
// and report files under the program's folder (names with '\' separators,
// relative to that folder).
#include <cstdint>
#include <string>

// A local calendar date.
struct LocalDate {
  int32_t year = 0, month = 0, day = 0;
};

class BoxStatsPort {
 public:
  virtual ~BoxStatsPort() = default;

  // The item's identified name; a single blank when it has none.
  virtual std::string ItemName(int32_t itemId) = 0;
  virtual LocalDate Today() = 0;
  // A file or folder of that name exists.
  virtual bool ReportExists(const std::string& name) = 0;
  // Makes one folder level; true when it exists afterwards.
  virtual bool MakeReportFolder(const std::string& name) = 0;
  // Writes a report file whole (its missing folders made); nothing when it cannot be written.
  virtual void WriteReport(const std::string& name, const std::string& text) = 0;
};
