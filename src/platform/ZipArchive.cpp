#include "platform/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "platform/LoadedLibrary.h"
#include "platform/text/CodePage.h"

namespace platform {

std::string SafeEntryPath(const std::string& name) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty() || path[0] == '/' || (path.size() >= 2 && path[1] == ':')) return {};
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") return {};
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  if (!path.empty() && path.back() == '/' && !out.empty()) out += '/';
  return out;
}

namespace {

// libzip (and the cipher library it brings) is loaded when the first archive
// is unpacked, not when the program starts. The functions used are these
// pointers, named as the functions are and set once by LoadZipLibrary.
#define TV_ZIP_FUNCTIONS(X)                                                                                  \
  X(zip_open) X(zip_discard) X(zip_get_num_entries) X(zip_get_name) X(zip_file_get_external_attributes)     \
  X(zip_fopen_index) X(zip_fread) X(zip_fclose)

TV_LIBRARY_FUNCTIONS(TV_ZIP_FUNCTIONS, LoadZipLibrary, TV_LIBZIP_FILE)

// Makes every folder of a relative path under root; false when one exists
// as something other than a real folder.
bool MakeFolders(const std::string& root, const std::string& relative) {
  std::string at = root;
  size_t start = 0;
  for (;;) {
    const size_t end = relative.find('/', start);
    if (end == std::string::npos) return true;
    at += "/" + relative.substr(start, end - start);
    struct stat st;
    if (lstat(at.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
    } else if (mkdir(at.c_str(), 0755) != 0 && errno != EEXIST) {
      return false;
    }
    start = end + 1;
  }
}

bool IsLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool WriteEntry(zip_t* archive, zip_uint64_t index, const std::string& path) {
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, index, 0), zip_fclose);
  if (!file) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    for (zip_int64_t done = 0; done < n;) {
      const ssize_t w = write(fd, buffer + done, size_t(n - done));
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  if (close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

UnzipReport UnpackZip(const std::string& archivePath, const std::string& folder) {
  UnzipReport report;
  if (!LoadZipLibrary()) return report;
  int error = 0;
  std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error), zip_discard);
  if (!archive) return report;
  report.opened = true;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!raw) continue;
    // Names flagged as UTF-8 stay; others are in the code page of the game's
    // texts and land on disk in UTF-8, as the path resolver looks for them.
    const bool utf8 = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_STRICT) != nullptr &&
                      std::string(zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_STRICT)) == raw;
    const std::string name = utf8 || IsAscii(raw) ? std::string(raw) : CodePageToUtf8(raw, GetActiveCodePage());
    const std::string relative = SafeEntryPath(name);
    if (relative.empty() || IsLink(archive.get(), zip_uint64_t(i))) {
      report.refused.push_back(name);
      continue;
    }
    if (!MakeFolders(folder, relative)) {
      report.failed.push_back(name);
      continue;
    }
    if (relative.back() == '/') continue;  // a folder entry
    if (WriteEntry(archive.get(), zip_uint64_t(i), folder + "/" + relative))
      ++report.written;
    else
      report.failed.push_back(name);
  }
  return report;
}

}  // namespace platform
