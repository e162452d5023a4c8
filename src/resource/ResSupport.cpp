#include "resource/ResSupport.h"

#include <optional>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace resdetail {

void ErrorBox(const std::string& text) { platform::ShowMessageBox(text, "Error", platform::kMbOk); }

namespace {
// The name under which a resource-relative name is stored: "data\" in front.
std::string StoredName(const char* name) { return std::string("data\\") + name; }
}  // namespace

ResFile::~ResFile() { Close(); }

bool ResFile::Open(const char* name) {
  Close();
  if (!name) return false;
  auto bytes = platform::ReadWholeFile(StoredName(name));
  if (!bytes || bytes->empty()) return false;
  auto* owned = new std::vector<uint8_t>(std::move(*bytes));
  handle_ = owned;
  data_ = owned->data();
  size_ = owned->size();
  return true;
}

void ResFile::Close() {
  delete static_cast<std::vector<uint8_t>*>(handle_);
  handle_ = nullptr;
  data_ = nullptr;
  size_ = 0;
}

bool ResFileExists(const char* name) { return name && platform::FileExists(StoredName(name)); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace resdetail
