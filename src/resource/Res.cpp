/*
 * Keeps a resource's name key, type index and last-use stamp, and sends its file access, error
 * boxes and once-only reports through the manager that made it, with fallbacks when there is none.
 */
#include "resource/Res.h"

#include "platform/Clock.h"
#include "platform/text/CodePage.h"
#include "resource/ResMgr.h"

std::string ResLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
  }
  return out;
}

void CRes::Unlock() {
  // The stamp comes first: a purge on another thread that sees the count reach 0 must not still
  // find the old time.
  lastUse_ = platform::GetTickMs();
  --lockCount_;
}

void CRes::SetKey(std::string_view name, int typeIndex) {
  key_.Set(name);
  typeIndex_ = typeIndex;
  lastUse_ = platform::GetTickMs();
}

void CRes::Touch() { lastUse_ = platform::GetTickMs(); }

CFileMgr* CRes::Files() const { return manager_ ? &manager_->Files() : nullptr; }

const ErrorBoxRoute& CRes::ErrorBoxes() const { return ErrorBoxRoute::Or(manager_ ? &manager_->ErrorBoxes() : nullptr); }

void CRes::ReportMissingFile(const char* what, const char* fullName) const {
  const std::string text = std::string(what) + (fullName ? fullName : "");
  if (!FirstReport(text)) return;
  ErrorBoxes().Show(text.c_str(), platform::kMbOk, platform::kCodePageKorean);
}

bool CRes::FirstReport(const std::string& text) const { return !manager_ || manager_->Errors().MarkLoaderMessage(text); }
