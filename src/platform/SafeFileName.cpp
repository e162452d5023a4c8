#include "platform/SafeFileName.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace platform {

namespace {

bool IsForbidden(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      return true;
    default:
      return false;
  }
}

// The byte length of the character at pos: a lead byte of the double-byte
// code pages takes the byte after it (when there is one).
size_t CharLength(std::string_view text, size_t pos) {
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  return c >= 0x81 && pos + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string MakeSafeFileName(std::string_view text, size_t maxBytes) {
  std::string out;
  out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = CharLength(text, pos);
    if (length == 2) {
      // A trail byte below 0x40 is no character of the code page: both go.
      const unsigned char trail = static_cast<unsigned char>(text[pos + 1]);
      if (trail < 0x40 || trail == 0x7F) {
        out += "__";
      } else {
        out.append(text.substr(pos, 2));
      }
    } else {
      const unsigned char c = static_cast<unsigned char>(text[pos]);
      if (IsForbidden(c) || c >= 0x80 || (c == '.' && !out.empty() && out.back() == '.'))
        out += '_';
      else
        out += static_cast<char>(c);
    }
    pos += length;
  }
  // Leading dots and blanks go (no hidden names, no climbing).
  size_t start = 0;
  while (start < out.size() && (out[start] == '.' || out[start] == ' ')) ++start;
  out.erase(0, start);
  // Cut to the bound at a whole character.
  if (out.size() > maxBytes) {
    size_t end = 0;
    for (size_t pos = 0; pos < out.size();) {
      const size_t length = CharLength(out, pos);
      if (pos + length > maxBytes) break;
      pos += length;
      end = pos;
    }
    out.resize(end);
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

bool IsSafeFileName(std::string_view name, size_t maxBytes) {
  return !name.empty() && MakeSafeFileName(name, maxBytes) == name;
}

namespace {

// The folder on disk (made when missing), canonical; nullopt when it cannot be had.
std::optional<std::filesystem::path> SeriesFolder(std::string_view folder) {
  std::string dir(folder.empty() ? std::string_view(".") : folder);
  if (!IsDirectory(dir) && !MakeDirectory(dir)) return std::nullopt;
  const std::optional<std::string> onDisk = ResolveExisting(dir);
  if (!onDisk || !IsDirectory(dir)) return std::nullopt;
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::canonical(*onDisk, error);
  if (error) return std::nullopt;
  return canonical;
}

bool GoodSeries(std::string_view stem, std::string_view extension) {
  return !stem.empty() && stem.size() + extension.size() + 8 <= 255 && IsSafeFileName(stem, stem.size()) &&
         IsSafeFileName(std::string("x").append(extension), extension.size() + 1);
}

// The series' name of a number ("<stem><extension>", "<stem>_007<extension>").
std::string SeriesName(std::string_view stem, std::string_view extension, int number) {
  std::string name(stem);
  if (number > 0) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%03d", number);
    name += suffix;
  }
  return name.append(extension);
}

// Tries the names of the series in order: claim(path) makes the file under a
// name and answers 0, or the errno of its failure (EEXIST: the next name).
template <class Claim>
NumberedFileError ClaimFirstFree(const std::filesystem::path& dir, std::string_view stem, std::string_view extension,
                                 int last, NumberedFile* out, Claim&& claim) {
  for (int number = 0; number <= last; ++number) {
    const std::string name = SeriesName(stem, extension, number);
    const std::filesystem::path path = dir / name;
    // One plain name joined to the folder: the file's folder is the folder.
    if (path.parent_path() != dir || path.filename() != name) return NumberedFileError::kBadName;
    const int error = claim(path.string());
    if (error == 0) {
      out->path = path.string();
      out->number = number;
      return NumberedFileError::kNone;
    }
    if (error != EEXIST) return NumberedFileError::kCannotCreate;
  }
  return NumberedFileError::kAllTaken;
}

}  // namespace

NumberedFileError WriteNumberedFile(std::string_view folder, std::string_view stem, std::string_view extension,
                                    int last, std::string_view bytes, NumberedFile* out) {
  if (!out || !GoodSeries(stem, extension)) return NumberedFileError::kBadName;
  const std::optional<std::filesystem::path> dir = SeriesFolder(folder);
  if (!dir) return NumberedFileError::kNoFolder;
  // The hidden file the bytes are written to first.
  NumberedFile staged;
  const NumberedFileError made = ClaimFirstFree(
      *dir, "." + std::string(stem) + "." + std::to_string(::getpid()), ".part", 999, &staged,
      [&](const std::string& path) {
        FileHandle file;
        if (!file.OpenResolved(path, FileHandle::Mode::CreateNew)) return errno == 0 ? EIO : errno;
        staged.file = std::move(file);
        return 0;
      });
  if (made != NumberedFileError::kNone) return made == NumberedFileError::kAllTaken ? NumberedFileError::kCannotCreate : made;
  const bool written = (bytes.empty() || staged.file.Write(bytes.data(), bytes.size())) && staged.file.Sync();
  staged.file.Close();
  NumberedFileError result = NumberedFileError::kCannotCreate;
  if (written)
    // A hard link never replaces a name that exists: EEXIST moves on.
    result = ClaimFirstFree(*dir, stem, extension, last, out, [&](const std::string& path) {
      return ::link(staged.path.c_str(), path.c_str()) == 0 ? 0 : errno;
    });
  ::unlink(staged.path.c_str());
  return result;
}

namespace {

// The process id of a staging file's name (".<stem>.<id>[_NNN].part"); 0 when
// the name is not of that form.
pid_t StagedFileProcess(const std::string& name) {
  constexpr std::string_view kEnd = ".part";
  if (name.size() < 1 + 1 + 1 + 1 + kEnd.size() || name[0] != '.' ||
      name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
    return 0;
  std::string rest = name.substr(1, name.size() - 1 - kEnd.size());
  // The number a second staging file of the same process takes.
  if (rest.size() > 4 && rest[rest.size() - 4] == '_' &&
      std::all_of(rest.end() - 3, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
    rest.resize(rest.size() - 4);
  const size_t dot = rest.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size() || rest.size() - dot - 1 > 9) return 0;
  const std::string digits = rest.substr(dot + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  const long id = std::strtol(digits.c_str(), nullptr, 10);
  return id > 0 ? static_cast<pid_t>(id) : 0;
}

// When the process of the id started, in seconds since the epoch; nothing
// when that cannot be read.
std::optional<double> ProcessStart(pid_t id) {
  std::ifstream statFile("/proc/" + std::to_string(id) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  const size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  // After the name: the state (field 3) ... the start in clock ticks since
  // boot (field 22).
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  for (int number = 3; number <= 22 && (fields >> field); ++number)
    if (number == 22) {
      std::ifstream system("/proc/stat");
      std::string key;
      long long bootTime = -1;
      while (system >> key)
        if (key == "btime") {
          system >> bootTime;
          break;
        }
      const long ticks = ::sysconf(_SC_CLK_TCK);
      if (bootTime < 0 || ticks <= 0) return std::nullopt;
      return static_cast<double>(bootTime) + std::strtod(field.c_str(), nullptr) / static_cast<double>(ticks);
    }
  return std::nullopt;
}

// Whether a live process may still be writing the staging file of that id,
// last written at that time. The process start as the system tells it may
// be off by the clock's corrections since boot: only a start a minute or more
// after the file's time is taken as another process's.
bool MayBeWriting(pid_t id, double written) {
  if (::kill(id, 0) != 0 && errno == ESRCH) return false;
  const std::optional<double> started = ProcessStart(id);
  return !started || *started <= written + 60.0;
}

}  // namespace

int RemoveStaleStagedFiles(std::string_view folder) {
  const std::string dir(folder.empty() ? std::string_view(".") : folder);
  const std::optional<std::string> onDisk = ResolveExisting(dir);
  if (!onDisk || !IsDirectory(dir)) return 0;
  std::error_code error;
  int removed = 0;
  for (std::filesystem::directory_iterator it(*onDisk, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const pid_t id = StagedFileProcess(name);
    if (id == 0) continue;
    struct stat info {};
    // Plain files only: a link or a folder of that name is nobody's staging.
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const double written = static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec / 1e9;
    if (MayBeWriting(id, written)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace platform
