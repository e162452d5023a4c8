#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/text/CodePage.h"

namespace platform {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.empty() ? "." : path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, std::string_view comp) {
  if (dir.empty()) return std::string(comp);
  if (dir.back() == '/') return dir + std::string(comp);
  return dir + "/" + std::string(comp);
}

// The UTF-8 form of a component in the active code page, when it differs and converts cleanly.
std::optional<std::string> Utf8Form(std::string_view comp) {
  if (IsAscii(comp)) return std::nullopt;
  auto wide = MultiByteToUtf16Strict(GetActiveCodePage(), comp);
  if (!wide) return std::nullopt;
  auto utf8 = Utf16ToMultiByteStrict(kCodePageUtf8, *wide);
  if (!utf8 || *utf8 == comp) return std::nullopt;
  return utf8;
}

// The name on disk of one component inside a folder, or nullopt.
std::optional<std::string> MatchComponent(const std::string& dir, std::string_view comp) {
  if (PathExists(Join(dir, comp))) return std::string(comp);
  auto utf8 = Utf8Form(comp);
  if (utf8 && PathExists(Join(dir, *utf8))) return utf8;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    if (EqualsIgnoreAsciiCase(entry, comp) || (utf8 && EqualsIgnoreAsciiCase(entry, *utf8))) {
      found = std::string(entry);
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::optional<std::string> Resolve(std::string_view name, NameSource source, bool forCreate) {
  if (name.empty()) return std::nullopt;
  if (source == NameSource::Outside && !IsSafeRelativeName(name)) return std::nullopt;
  if (HasDrive(name)) return std::nullopt;
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.find('\0') != std::string::npos) return std::nullopt;

  if (!forCreate) {
    if (PathExists(path)) return path;
    if (auto utf8 = Utf8Form(path); utf8 && PathExists(*utf8)) return utf8;
  }

  std::vector<std::string_view> comps;
  std::string_view rest(path);
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view comp = rest.substr(0, slash);
    if (!comp.empty() && comp != ".") comps.push_back(comp);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string current = path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < comps.size(); ++i) {
    std::string_view comp = comps[i];
    if (comp == "..") {
      current = Join(current, "..");
      continue;
    }
    auto match = MatchComponent(current, comp);
    if (!match) {
      if (!forCreate || i + 1 != comps.size()) return std::nullopt;
      auto utf8 = Utf8Form(comp);
      match = utf8 ? *utf8 : std::string(comp);
    }
    current = Join(current, *match);
  }
  if (current.empty()) current = ".";
  return current;
}

}  // namespace

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\' || HasDrive(name)) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> ResolveExisting(std::string_view name, NameSource source) {
  return Resolve(name, source, false);
}

std::optional<std::string> ResolveForCreate(std::string_view name, NameSource source) {
  return Resolve(name, source, true);
}

bool FileExists(std::string_view name, NameSource source) { return ResolveExisting(name, source).has_value(); }

bool IsDirectory(std::string_view name, NameSource source) {
  auto path = ResolveExisting(name, source);
  struct stat st;
  return path && ::stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(std::string_view name, NameSource source) {
  if (ResolveExisting(name, source)) return false;  // exists already
  auto path = ResolveForCreate(name, source);
  return path && ::mkdir(path->c_str(), 0777) == 0;
}

bool RemoveFile(std::string_view name, NameSource source) {
  auto path = ResolveExisting(name, source);
  return path && ::unlink(path->c_str()) == 0;
}

bool RemoveDirectory(std::string_view name, NameSource source) {
  auto path = ResolveExisting(name, source);
  return path && ::rmdir(path->c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to, NameSource source) {
  auto src = ResolveExisting(from, source);
  if (!src) return false;
  auto dst = ResolveExisting(to, source);
  if (!dst) dst = ResolveForCreate(to, source);
  return dst && ::rename(src->c_str(), dst->c_str()) == 0;
}

bool MakeWritable(std::string_view name, NameSource source) {
  auto path = ResolveExisting(name, source);
  struct stat st;
  if (!path || ::stat(path->c_str(), &st) != 0) return false;
  return ::chmod(path->c_str(), st.st_mode | S_IWUSR) == 0;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<DirEntry> ListDirectory(std::string_view folder, std::string_view pattern, NameSource source) {
  std::vector<DirEntry> out;
  auto path = ResolveExisting(folder.empty() ? std::string_view(".") : folder, source);
  if (!path) return out;
  DIR* d = ::opendir(path->c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string_view diskName(e->d_name);
    if (diskName == "." || diskName == "..") continue;
    DirEntry entry;
    entry.name = std::string(diskName);
    if (!IsAscii(diskName)) {
      if (auto wide = MultiByteToUtf16Strict(kCodePageUtf8, diskName)) {
        if (auto local = Utf16ToMultiByteStrict(GetActiveCodePage(), *wide)) entry.name = *local;
      }
    }
    if (!WildcardMatch(pattern, entry.name)) continue;
    struct stat st;
    std::string full = Join(*path, diskName);
    if (::stat(full.c_str(), &st) == 0) {
      entry.isDirectory = S_ISDIR(st.st_mode);
      entry.size = static_cast<uint64_t>(st.st_size);
    }
    out.push_back(std::move(entry));
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return out;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view name, NameSource source) {
  FileHandle file;
  if (!file.Open(name, FileHandle::Mode::Read, source)) return std::nullopt;
  uint64_t size = file.Size();
  if (size > SIZE_MAX / 2) return std::nullopt;
  std::vector<uint8_t> data(static_cast<size_t>(size));
  if (file.ReadAt(0, data.data(), data.size()) != data.size()) return std::nullopt;
  return data;
}

bool WriteFileAtomic(std::string_view name, const void* data, size_t length, NameSource source) {
  auto target = ResolveExisting(name, source);
  if (!target) target = ResolveForCreate(name, source);
  if (!target) return false;
  std::string temp = *target + ".tmp" + std::to_string(::getpid());
  FileHandle file;
  if (!file.OpenResolved(temp, FileHandle::Mode::CreateTruncate)) return false;
  bool ok = file.WriteAt(0, data, length) && file.Sync();
  file.Close();
  if (!ok || ::rename(temp.c_str(), target->c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

FileHandle::~FileHandle() { Close(); }

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool FileHandle::Open(std::string_view name, Mode mode, NameSource source) {
  Close();
  std::optional<std::string> path = ResolveExisting(name, source);
  if (!path && (mode == Mode::OpenOrCreate || mode == Mode::CreateTruncate))
    path = ResolveForCreate(name, source);
  return path && OpenResolved(*path, mode);
}

bool FileHandle::OpenResolved(const std::string& diskPath, Mode mode) {
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::OpenOrCreate: flags |= O_RDWR | O_CREAT; break;
    case Mode::CreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  fd_ = ::open(diskPath.c_str(), flags, 0666);
  if (fd_ < 0) return false;
  struct stat st;
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    Close();
    return false;
  }
  return true;
}

void FileHandle::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

uint64_t FileHandle::Size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

size_t FileHandle::ReadAt(uint64_t offset, void* buffer, size_t length) const {
  if (fd_ < 0) return 0;
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < length) {
    ssize_t r = ::pread(fd_, out + done, length - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<size_t>(r);
  }
  return done;
}

bool FileHandle::WriteAt(uint64_t offset, const void* data, size_t length) {
  if (fd_ < 0) return false;
  size_t done = 0;
  auto* in = static_cast<const uint8_t*>(data);
  while (done < length) {
    ssize_t r = ::pwrite(fd_, in + done, length - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<size_t>(r);
  }
  return true;
}

size_t FileHandle::Read(void* buffer, size_t length) {
  if (fd_ < 0) return 0;
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < length) {
    ssize_t r = ::read(fd_, out + done, length - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<size_t>(r);
  }
  return done;
}

bool FileHandle::Write(const void* data, size_t length) {
  if (fd_ < 0) return false;
  size_t done = 0;
  auto* in = static_cast<const uint8_t*>(data);
  while (done < length) {
    ssize_t r = ::write(fd_, in + done, length - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<size_t>(r);
  }
  return true;
}

bool FileHandle::Seek(int64_t offset, int origin) {
  if (fd_ < 0) return false;
  int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  return ::lseek(fd_, static_cast<off_t>(offset), whence) >= 0;
}

uint64_t FileHandle::Tell() const {
  if (fd_ < 0) return 0;
  off_t pos = ::lseek(fd_, 0, SEEK_CUR);
  return pos < 0 ? 0 : static_cast<uint64_t>(pos);
}

bool FileHandle::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

MappedView::~MappedView() { Unmap(); }

bool MappedView::Map(const FileHandle& file, uint64_t offset, size_t length) {
  Unmap();
  if (!file.IsOpen() || length == 0 || offset % AllocationGranularity() != 0) return false;
  void* p = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, file.Descriptor(), static_cast<off_t>(offset));
  if (p == MAP_FAILED) return false;
  data_ = p;
  length_ = length;
  return true;
}

void MappedView::Unmap() {
  if (data_) ::munmap(data_, length_);
  data_ = nullptr;
  length_ = 0;
}

uint32_t AllocationGranularity() {
  static const uint32_t granularity = [] {
    long page = ::sysconf(_SC_PAGESIZE);
    return static_cast<uint32_t>(std::max<long>(page, 65536));
  }();
  return granularity;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

bool ChangeDirectory(std::string_view name) {
  auto path = ResolveExisting(name);
  return path && ::chdir(path->c_str()) == 0;
}

}  // namespace platform
