#pragma once
// BoxStatsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/boxstats/BoxStatsPort.h"

// The journal's text of a date.
inline void AppendJournal(std::string& line, const LocalDate& date) {
  line += std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
}

class RecordingBoxStatsPort : public BoxStatsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  std::string ItemName(int32_t itemId) override { return AskOr<std::string>(" ", "item name", itemId); }
  LocalDate Today() override { return AskOr<LocalDate>(LocalDate{2026, 1, 2}, "local date"); }
  bool ReportExists(const std::string& name) override { return Ask<bool>("report exists", name); }
  bool MakeReportFolder(const std::string& name) override { return AskOr<bool>(true, "make report folder", name); }
  void WriteReport(const std::string& name, const std::string& text) override { Record("write report", name, text); }
};
