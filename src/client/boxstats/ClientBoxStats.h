#pragma once
// The box-opening reports in the running client: item names from the client
// state's item tables, the local date of the calendar clock, and the report
// files under the program's folder (the user folder when one is set).
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/boxstats/BoxStatsPort.h"

class ClientMapHandlers;

class ClientBoxStats : public BoxStatsPort {
 public:
  explicit ClientBoxStats(ClientMapAccess& access) : a_(access) {}

  std::string ItemName(int32_t itemId) override;
  LocalDate Today() override;
  bool ReportExists(const std::string& name) override;
  bool MakeReportFolder(const std::string& name) override;
  void WriteReport(const std::string& name, const std::string& text) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterBoxStats(ClientMapHandlers& map);
