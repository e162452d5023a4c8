#pragma once
// The crash report of the run (CUnhandledExceptionHandler): installed at
// start-up, removed at the end of shutdown. A fatal signal or an uncaught
// exception writes the report to "crash-report.txt" in the user's data folder
// and to standard error, and the process ends with the signal's status. There
// is no dialog while the process dies: the next start moves the report to
// "crash-report-previous.txt" and says once in a box where it is.
#include <string>

#include "platform/CrashHandler.h"
#include "shell/Ports.h"

class CUnhandledExceptionHandler : public CrashReport {
 public:
  static constexpr const char* kReportFile = "crash-report.txt";
  static constexpr const char* kPreviousReportFile = "crash-report-previous.txt";
  static constexpr const char* kBoxCaption = "Morvane(tm) Error Handler";

  // The report goes to folder; an empty folder means the user's data folder at
  // install time (the current folder when none is set).
  explicit CUnhandledExceptionHandler(std::string folder = {}) : folder_(std::move(folder)) {}

  // False when a crash report is installed already or cannot be installed.
  bool InstallCrashReport() override;
  void RemoveCrashReport() override;
  platform::CrashNotes* Notes() override { return &handler_.Notes(); }
  bool Installed() const { return handler_.Installed(); }

  // A report that the last session left in the folder: moved aside and named
  // in a box. Returns the moved report's path (empty when there was none).
  std::string ReportPreviousCrash(const std::string& folder);

 private:
  std::string folder_;
  platform::CrashHandler handler_;
};
