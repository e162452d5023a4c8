#pragma once
// What the box-opening reports ask of the client: item names, the local date,
// and report files under the program's folder (names with '\' separators,
// relative to that folder).
#include <cstdint>
#include <string>

#include "mode/router/PortCalls.h"

// A local calendar date.
struct LocalDate {
  int32_t year = 0, month = 0, day = 0;
};

inline void AppendJournal(std::string& line, const LocalDate& date) {
  line += std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
}

class BoxStatsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // The item's identified name; a single blank when it has none.
  virtual std::string ItemName(int32_t itemId) { return AskOr<std::string>(" ", "item name", itemId); }
  virtual LocalDate Today() { return AskOr<LocalDate>(LocalDate{2026, 1, 2}, "local date"); }
  // A file or folder of that name exists.
  virtual bool ReportExists(const std::string& name) { return Ask<bool>("report exists", name); }
  // Makes one folder level; true when it exists afterwards.
  virtual bool MakeReportFolder(const std::string& name) { return AskOr<bool>(true, "make report folder", name); }
  // Writes a report file whole (its missing folders made); nothing when it cannot be written.
  virtual void WriteReport(const std::string& name, const std::string& text) { Record("write report", name, text); }
};
