/*
 * Installs the run's crash handler and deals with the report an earlier session left behind. The
 * folder is settled first, then the old report is moved aside, and the handler is set up last with
 * the same folder and file name.
 */
#include "shell/CrashReport.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "shell/ProgramOptions.h"

namespace {

// "0.1.0 (abc1234), linked 0x6579a2c0 - Mon Dec 14 04:19:18 2026": the
// program file's time stands for its link time.
std::string BuildText() {
  // The hexadecimal stamp keeps the low 32 bits of the file time, while the date uses the full
  // value in local time and is left out when it cannot be formed.
  int64_t linked = platform::ProgramFileTime();
  std::string text = ProgramVersion();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "0x%08x", static_cast<uint32_t>(linked));
  text += ", linked ";
  text += stamp;
  std::time_t t = static_cast<std::time_t>(linked);
  std::tm local{};
  char when[64];
  if (localtime_r(&t, &local) && std::strftime(when, sizeof when, "%a %b %d %H:%M:%S %Y", &local) > 0) {
    text += " - ";
    text += when;
  }
  return text;
}

}  // namespace

bool CUnhandledExceptionHandler::InstallCrashReport() {
  // A second call stops here, before it could move a report or show a box.
  if (handler_.Installed()) return false;
  std::string folder = folder_;
  if (folder.empty()) folder = platform::UserFolder();
  if (folder.empty()) folder = platform::CurrentDirectory();
  // Must come before Install, which is given the same report name.
  ReportPreviousCrash(folder);
  platform::CrashHandlerSetup setup;
  setup.folder = folder;
  setup.fileName = kReportFile;
  setup.programPath = platform::ProgramPath();
  setup.buildText = BuildText();
  setup.toStderr = true;
  return handler_.Install(setup);
}

void CUnhandledExceptionHandler::RemoveCrashReport() { handler_.Remove(); }

std::string CUnhandledExceptionHandler::ReportPreviousCrash(const std::string& folder) {
  // Paths made here, not names from outside: the folder is the user's own.
  std::string report = folder + "/" + kReportFile;
  std::string previous = folder + "/" + kPreviousReportFile;
  // The rename is also the test for a report: if it fails for whatever reason, no box appears.
  // Once moved, the report is not announced again at the next start.
  if (!platform::RenameFile(report, previous)) return {};
  platform::ShowMessageBox("The last session ended with an error; the report is in " + previous +
                               "\nPlease report these errors to Morvane or Game Master.",
                           kBoxCaption, platform::kMbOk | platform::kMbIconError);
  return previous;
}
