#include "platform/FileSystem.h"
#include "platform/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/Clock.h"
#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"

namespace platform {
namespace {

thread_local uint64_t t_fileSystemCalls = 0;
void CountCall() { ++t_fileSystemCalls; }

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
  CountCall();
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

// Folder listings kept for the case-blind look-ups: start-up alone asks for
// hundreds of names whose case differs from the disk's (or that are missing
// from the user folder), and each used to read its folder anew. A listing is
// used again while its folder's identity and modification time are those it
// was read under (one stat instead of a folder read); adding, removing or
// renaming an entry changes the time. A listing read so shortly after the
// folder's last change that a later change could carry the same time (file
// times come from a coarse clock) is read once more when it is next used after
// that. Writes through these functions drop every listing (ForgetMissingFilesAt).
struct FolderListing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  bool settled = false;            // read well after the folder's last change
  std::vector<std::string> names;  // in the order the folder gives them
};

struct FolderListings {
  std::mutex mutex;
  std::unordered_map<std::string, FolderListing> byFolder;
};

FolderListings& Listings() {
  static FolderListings listings;
  return listings;
}

constexpr size_t kMaxListings = 512;
// Well over the step of the coarse clock the file times are taken from.
constexpr int64_t kSettledNs = 20'000'000;

void ForgetListings() {
  FolderListings& listings = Listings();
  std::lock_guard lock(listings.mutex);
  listings.byFolder.clear();
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The first entry of the names that equals one of the two, ignoring ASCII case.
std::optional<std::string> FirstCaseBlind(const std::vector<std::string>& names, std::string_view comp,
                                          const std::optional<std::string>& utf8) {
  for (const std::string& entry : names)
    if (EqualsIgnoreAsciiCase(entry, comp) || (utf8 && EqualsIgnoreAsciiCase(entry, *utf8))) return entry;
  return std::nullopt;
}

// The entries of a folder (without "." and ".."), or nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadFolder(const std::string& path) {
  CountCall();
  DIR* d = ::opendir(path.c_str());
  if (!d) return std::nullopt;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    names.emplace_back(entry);
  }
  ::closedir(d);
  return names;
}

// The entry of a folder that is the component in another case (or its UTF-8
// form), from the kept listing while the folder is unchanged.
// The same, for a folder whose status was just taken (st).
std::optional<std::string> FindCaseBlindIn(const std::string& dir, const struct stat& st, std::string_view comp,
                                           const std::optional<std::string>& utf8) {
  if (!S_ISDIR(st.st_mode)) return std::nullopt;
  // A relative name is kept as it is: the folder's identity tells the same
  // name under another current folder apart.
  const std::string path = dir.empty() ? "." : dir;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const int64_t age = (static_cast<int64_t>(now.tv_sec) - st.st_mtim.tv_sec) * 1'000'000'000 +
                      (static_cast<int64_t>(now.tv_nsec) - st.st_mtim.tv_nsec);
  const bool settled = age > kSettledNs;
  FolderListings& listings = Listings();
  {
    std::lock_guard lock(listings.mutex);
    auto it = listings.byFolder.find(path);
    if (it != listings.byFolder.end()) {
      const FolderListing& kept = it->second;
      if (kept.settled && kept.device == st.st_dev && kept.inode == st.st_ino && SameTime(kept.modified, st.st_mtim))
        return FirstCaseBlind(kept.names, comp, utf8);
      listings.byFolder.erase(it);
    }
  }
  auto names = ReadFolder(path);
  if (!names) return std::nullopt;
  auto found = FirstCaseBlind(*names, comp, utf8);
  std::lock_guard lock(listings.mutex);
  if (listings.byFolder.size() >= kMaxListings) listings.byFolder.clear();
  listings.byFolder[path] = FolderListing{st.st_dev, st.st_ino, st.st_mtim, settled, std::move(*names)};
  return found;
}

std::optional<std::string> FindCaseBlind(const std::string& dir, std::string_view comp,
                                         const std::optional<std::string>& utf8) {
  CountCall();
  struct stat st;
  if (::stat(dir.empty() ? "." : dir.c_str(), &st) != 0) return std::nullopt;
  return FindCaseBlindIn(dir, st, comp, utf8);
}

// The name on disk of a component not there as written inside a folder (its
// UTF-8 form, or another case), or nullopt; dirStat, when given, is the
// folder's status just taken.
std::optional<std::string> MatchOtherForm(const std::string& dir, std::string_view comp,
                                          const struct stat* dirStat = nullptr) {
  auto utf8 = Utf8Form(comp);
  if (utf8 && PathExists(Join(dir, *utf8))) return utf8;
  return dirStat ? FindCaseBlindIn(dir, *dirStat, comp, utf8) : FindCaseBlind(dir, comp, utf8);
}

// The name on disk of one component inside a folder, or nullopt.
std::optional<std::string> MatchComponent(const std::string& dir, std::string_view comp) {
  if (PathExists(Join(dir, comp))) return std::string(comp);
  return MatchOtherForm(dir, comp);
}

// Splits a '/' separated path into its components, leaving out empty and "." ones.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> comps;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view comp = path.substr(0, slash);
    if (!comp.empty() && comp != ".") comps.push_back(comp);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return comps;
}

// The name with '\' turned into '/', or nullopt for a name the resolver refuses.
std::optional<std::string> DiskForm(std::string_view name, NameSource source) {
  if (name.empty()) return std::nullopt;
  if (source == NameSource::Outside && !IsSafeRelativeName(name)) return std::nullopt;
  if (HasDrive(name)) return std::nullopt;
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

// Resolves a name inside a base folder ("" for the current folder).
std::optional<std::string> ResolveIn(const std::string& base, std::string_view name, NameSource source,
                                     bool forCreate) {
  auto path = DiskForm(name, source);
  if (!path) return std::nullopt;
  const bool absolute = (*path)[0] == '/';
  if (!forCreate) {
    std::string direct = absolute ? *path : Join(base, *path);
    if (PathExists(direct)) return direct;
    if (auto utf8 = Utf8Form(*path)) {
      std::string converted = absolute ? *utf8 : Join(base, *utf8);
      if (PathExists(converted)) return converted;
    }
  }
  // A folder followed by ".." cancels out by name, as the game's own names
  // mean it: "data\..\_tmpEmblem\" stands beside "data" whether or not a
  // "data" folder exists (the archives may hold all of it).
  std::vector<std::string_view> comps;
  for (std::string_view comp : Components(*path)) {
    if (comp == ".." && !comps.empty() && comps.back() != "..")
      comps.pop_back();
    else
      comps.push_back(comp);
  }
  // Not there as written: it is looked for from the nearest folder on the way
  // that is there as written (most often the name's own folder), one look at
  // each folder from the name's up to that one. The walk from the top below
  // finds the same: it takes each of those folders as written, one look each.
  if (!forCreate && comps.size() >= 2 && std::find(comps.begin(), comps.end(), "..") == comps.end()) {
    std::vector<std::string> folders(comps.size());  // [k]: the base and the first k components
    folders[0] = absolute ? "/" : base;
    for (size_t k = 1; k < comps.size(); ++k) folders[k] = Join(folders[k - 1], comps[k - 1]);
    size_t k = comps.size() - 1;
    struct stat st{};
    bool there = false;
    for (; k > 0; --k) {
      CountCall();
      if (::stat(folders[k].c_str(), &st) == 0) {
        there = true;
        break;
      }
    }
    // The component after that folder is not there as written (the whole
    // name, or the folder one deeper, was looked for).
    std::string current = folders[k];
    auto match = MatchOtherForm(current, comps[k], there ? &st : nullptr);
    if (!match) return std::nullopt;
    current = Join(current, *match);
    for (size_t i = k + 1; i < comps.size(); ++i) {
      match = MatchComponent(current, comps[i]);
      if (!match) return std::nullopt;
      current = Join(current, *match);
    }
    return current;
  }
  std::string current = absolute ? "/" : base;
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

// ---- the per-user layer ----------------------------------------------------

struct UserLayer {
  std::mutex mutex;
  std::string folder;  // empty: no layer
  bool failureReported = false;
};

UserLayer& Layer() {
  static UserLayer layer;
  return layer;
}

std::string LayerFolder() {
  UserLayer& layer = Layer();
  std::lock_guard lock(layer.mutex);
  return layer.folder;
}

// Says once on standard error that a write failed; later failures stay quiet.
void ReportWriteFailure(const std::string& path, int error) {
  UserLayer& layer = Layer();
  {
    std::lock_guard lock(layer.mutex);
    if (layer.failureReported) return;
    layer.failureReported = true;
  }
  std::fprintf(stderr, "tirnavel: cannot write %s: %s (later failed writes are not reported)\n",
               LogText(path, kCodePageUtf8).c_str(),
               std::strerror(error));
}

// The user folder when a name is one of the game's own (relative, inside the
// game folder) and a layer is set; empty otherwise.
std::string LayerFor(std::string_view name) {
  if (!IsSafeRelativeName(name)) return {};
  return LayerFolder();
}

bool IsDir(const std::string& path) {
  CountCall();
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolders(const std::string& path) {
  ForgetMissingFilesAt(path);
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return IsDir(path);
}

// The path in the user layer for a name that is to be written: folders the game
// folder has are made in the layer as needed (under the game folder's spelling).
std::optional<std::string> ResolveInLayerForWrite(const std::string& layer, std::string_view name) {
  auto path = DiskForm(name, NameSource::Internal);
  if (!path) return std::nullopt;
  if (!IsDir(layer) && !MakeFolders(layer)) {
    ReportWriteFailure(layer, errno);
    return std::nullopt;
  }
  std::vector<std::string_view> comps = Components(*path);
  if (comps.empty()) return layer;
  std::string user = layer;
  std::optional<std::string> game = std::string();  // the same place in the game folder, while it exists
  for (size_t i = 0; i < comps.size(); ++i) {
    const bool last = i + 1 == comps.size();
    std::string_view comp = comps[i];
    std::optional<std::string> inGame;
    if (game) inGame = MatchComponent(*game, comp);
    auto inUser = MatchComponent(user, comp);
    if (last) {
      if (inUser) return Join(user, *inUser);
      if (inGame) return Join(user, *inGame);
      auto utf8 = Utf8Form(comp);
      return Join(user, utf8 ? *utf8 : std::string(comp));
    }
    if (inUser) {
      user = Join(user, *inUser);
    } else if (inGame && IsDir(Join(*game, *inGame))) {
      user = Join(user, *inGame);
      if (::mkdir(user.c_str(), 0700) != 0 && errno != EEXIST) {
        ReportWriteFailure(user, errno);
        return std::nullopt;
      }
    } else {
      return std::nullopt;  // no such folder in either place
    }
    if (game) game = inGame ? std::optional<std::string>(Join(*game, *inGame)) : std::nullopt;
  }
  return user;
}

// Copies a file of the game folder into the user layer.
bool CopyFile(const std::string& from, const std::string& to) {
  ForgetMissingFilesAt(to);
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, (st.st_mode & 0777) | S_IWUSR);
  if (out < 0) {
    ReportWriteFailure(to, errno);
    ::close(in);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ReportWriteFailure(to, errno);
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) ::unlink(to.c_str());
  return ok;
}

// The path to write a name to: in the user layer when one is set.
std::optional<std::string> ResolveForWrite(std::string_view name, NameSource source) {
  if (!DiskForm(name, source)) return std::nullopt;
  std::string layer = LayerFor(name);
  if (layer.empty()) return ResolveIn("", name, source, true);
  return ResolveInLayerForWrite(layer, name);
}

// The path of an existing name in the user layer only (nullopt without a layer).
std::optional<std::string> ResolveInLayer(std::string_view name, NameSource source) {
  std::string layer = LayerFor(name);
  if (layer.empty()) return std::nullopt;
  // The user's folder holds few of the game's names: where it holds nothing
  // under the name's first folder, in any case, the name is not there, and
  // one look at the user's folder (its kept listing) says so where the whole
  // name and then each folder on the way would be looked for.
  if (auto path = DiskForm(name, source)) {
    const std::vector<std::string_view> comps = Components(*path);
    if (comps.size() >= 2 && comps[0] != "..") {
      const std::string_view first = comps[0];
      if (!FindCaseBlind(layer, first, Utf8Form(first))) return std::nullopt;
    }
  }
  return ResolveIn(layer, name, source, false);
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

// Names of the game's data folder ("data\\...") that were on neither the user
// layer nor the game folder a moment ago. The program asks for the same
// missing art again and again (a window's picture a small game folder lacks,
// every frame): each is looked for on the disk once in kMissingRecheckMs, a
// walk of both folders' names. Whatever this process creates, renames or
// copies through this layer, and a change of the user layer, forgets them all
// at once; a file put there by another program is seen at the next look. Names
// outside the data folder (saved options, which the option scripts write
// themselves, screenshots, logs) are always looked for.
namespace {
constexpr uint32_t kMissingRecheckMs = 15000;
constexpr size_t kMissingMaxNames = 4096;

struct MissingNames {
  std::mutex mutex;
  std::unordered_map<std::string, uint32_t> since;  // source, folder and name -> when missing
};

MissingNames& Missing() {
  static MissingNames missing;
  return missing;
}

// The key of a name: relative names are the current folder's.
std::string MissingKey(std::string_view name, NameSource source) {
  std::string key(1, source == NameSource::Internal ? 'i' : 'o');
  if (name.empty() || (name[0] != '/' && name[0] != '\\')) {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer)) key.append(buffer);
    key.push_back('\n');
  }
  key.append(name);
  return key;
}
}  // namespace

namespace {
std::atomic<uint64_t> g_missingForgotten{0};
}  // namespace

void ForgetMissingFiles() {
  ForgetListings();
  MissingNames& missing = Missing();
  std::lock_guard lock(missing.mutex);
  missing.since.clear();
  g_missingForgotten.fetch_add(1, std::memory_order_relaxed);
}

uint64_t MissingFilesForgotten() { return g_missingForgotten.load(std::memory_order_relaxed); }

void ForgetMissingFilesAt(std::string_view path) {
  ForgetListings();
  for (std::string_view rest = path; !rest.empty();) {
    const size_t split = rest.find_first_of("/\\");
    if (EqualsIgnoreAsciiCase(rest.substr(0, split), "data")) {
      ForgetMissingFiles();
      return;
    }
    if (split == std::string_view::npos) break;
    rest.remove_prefix(split + 1);
  }
}

// Whether the name lies in the game's data folder.
static bool InDataFolder(std::string_view name) {
  return name.size() > 5 && EqualsIgnoreAsciiCase(name.substr(0, 4), "data") && (name[4] == '\\' || name[4] == '/');
}

std::optional<std::string> ResolveExisting(std::string_view name, NameSource source) {
  const auto look = [&]() -> std::optional<std::string> {
    if (auto mine = ResolveInLayer(name, source)) return mine;
    return ResolveIn("", name, source, false);
  };
  if (!InDataFolder(name)) return look();
  MissingNames& missing = Missing();
  const std::string key = MissingKey(name, source);
  const uint32_t now = GetTickMs();
  {
    std::lock_guard lock(missing.mutex);
    auto it = missing.since.find(key);
    if (it != missing.since.end()) {
      // Counted as a signed span: a clock set back (a fake one started over)
      // leaves the name missing until the time has passed again.
      if (static_cast<int32_t>(now - it->second) < static_cast<int32_t>(kMissingRecheckMs)) return std::nullopt;
      missing.since.erase(it);
    }
  }
  if (auto found = look()) return found;
  std::lock_guard lock(missing.mutex);
  if (missing.since.size() >= kMissingMaxNames) missing.since.clear();
  missing.since.emplace(key, now);
  return std::nullopt;
}

std::optional<std::string> ResolveForCreate(std::string_view name, NameSource source) {
  return ResolveForWrite(name, source);
}

std::optional<std::string> ResolveForChange(std::string_view name, NameSource source) {
  if (LayerFor(name).empty()) return ResolveExisting(name, source);
  if (auto mine = ResolveInLayer(name, source)) return mine;
  auto theirs = ResolveIn("", name, source, false);
  if (!theirs || IsDir(*theirs)) return std::nullopt;
  auto path = ResolveForWrite(name, source);
  if (!path || !CopyFile(*theirs, *path)) return std::nullopt;
  return path;
}

void SetUserFolder(std::string folder) {
  ForgetMissingFiles();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!folder.empty() && !IsDir(folder) && !MakeFolders(folder)) ReportWriteFailure(folder, errno);
  UserLayer& layer = Layer();
  std::lock_guard lock(layer.mutex);
  layer.folder = std::move(folder);
  layer.failureReported = false;
}

std::string UserFolder() { return LayerFolder(); }

std::string DefaultUserFolder(std::string_view gameFolder) {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.local/share";
  else
    base = "/tmp";
  // One folder per game folder, named after it and told apart by a hash of its full path.
  std::string_view trimmed = gameFolder;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
  std::string_view leaf = trimmed.substr(trimmed.find_last_of('/') == std::string_view::npos
                                             ? 0
                                             : trimmed.find_last_of('/') + 1);
  std::string name;
  for (char c : leaf) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
  if (name.empty() || name == "." || name == "..") name = "game";
  uint32_t hash = 2166136261u;
  for (char c : trimmed) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  char suffix[10];
  std::snprintf(suffix, sizeof suffix, "-%08x", hash);
  return base + "/tirnavel/" + name + suffix;
}

ScopedUserFolder::ScopedUserFolder(std::string folder) : previous_(UserFolder()) { SetUserFolder(std::move(folder)); }
ScopedUserFolder::~ScopedUserFolder() { SetUserFolder(previous_); }

bool FileExists(std::string_view name, NameSource source) { return ResolveExisting(name, source).has_value(); }

bool IsDirectory(std::string_view name, NameSource source) {
  auto path = ResolveExisting(name, source);
  struct stat st;
  return path && ::stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(std::string_view name, NameSource source) {
  auto path = ResolveExisting(name, source);
  struct stat st;
  return path && ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeDirectory(std::string_view name, NameSource source) {
  if (ResolveExisting(name, source)) return false;  // exists already
  auto path = ResolveForCreate(name, source);
  if (!path) return false;
  if (::mkdir(path->c_str(), 0777) == 0) {
    ForgetMissingFilesAt(*path);
    return true;
  }
  if (!LayerFor(name).empty()) ReportWriteFailure(*path, errno);
  return false;
}

// With a user layer, removals and renames touch only what the layer holds: the
// game folder is never changed.
namespace {
std::optional<std::string> ResolveRemovable(std::string_view name, NameSource source) {
  if (!LayerFor(name).empty()) return ResolveInLayer(name, source);
  return ResolveExisting(name, source);
}
}  // namespace

std::optional<std::string> ResolveForRemoval(std::string_view name, NameSource source) {
  return ResolveRemovable(name, source);
}

bool RemoveFile(std::string_view name, NameSource source) {
  auto path = ResolveRemovable(name, source);
  return path && ::unlink(path->c_str()) == 0;
}

bool RemoveDirectory(std::string_view name, NameSource source) {
  auto path = ResolveRemovable(name, source);
  return path && ::rmdir(path->c_str()) == 0;
}

namespace {
bool RenameOnDisk(std::string_view from, std::string_view to, NameSource source) {
  if (!LayerFor(from).empty() && !LayerFor(to).empty()) {
    auto dst = ResolveForWrite(to, source);
    if (!dst) return false;
    if (auto mine = ResolveInLayer(from, source)) {
      if (::rename(mine->c_str(), dst->c_str()) == 0) return true;
      ReportWriteFailure(*dst, errno);
      return false;
    }
    // A file of the game folder is copied under its new name; a folder is not moved.
    auto theirs = ResolveIn("", from, source, false);
    return theirs && !IsDir(*theirs) && CopyFile(*theirs, *dst);
  }
  auto src = ResolveExisting(from, source);
  if (!src) return false;
  auto dst = ResolveExisting(to, source);
  if (!dst) dst = ResolveForCreate(to, source);
  return dst && ::rename(src->c_str(), dst->c_str()) == 0;
}
}  // namespace

bool RenameFile(std::string_view from, std::string_view to, NameSource source) {
  const bool renamed = RenameOnDisk(from, to, source);
  // The new name was looked for (and found missing) on the way.
  ForgetMissingFiles();
  return renamed;
}

bool MakeWritable(std::string_view name, NameSource source) {
  auto path = ResolveRemovable(name, source);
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

namespace {
void ListInto(const std::string& path, std::string_view pattern, std::vector<DirEntry>& out) {
  CountCall();
  DIR* d = ::opendir(path.c_str());
  if (!d) return;
  const size_t before = out.size();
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
    std::string full = Join(path, diskName);
    if (::stat(full.c_str(), &st) == 0) {
      entry.isDirectory = S_ISDIR(st.st_mode);
      entry.size = static_cast<uint64_t>(st.st_size);
    }
    // A name the user layer holds hides the game folder's one.
    bool hidden = false;
    for (size_t i = 0; i < before && !hidden; ++i) hidden = EqualsIgnoreAsciiCase(out[i].name, entry.name);
    if (!hidden) out.push_back(std::move(entry));
  }
  ::closedir(d);
}
}  // namespace

std::vector<DirEntry> ListDirectory(std::string_view folder, std::string_view pattern, NameSource source) {
  std::vector<DirEntry> out;
  std::string_view name = folder.empty() ? std::string_view(".") : folder;
  if (auto mine = ResolveInLayer(name, source)) ListInto(*mine, pattern, out);
  if (auto theirs = ResolveIn("", name, source, false)) ListInto(*theirs, pattern, out);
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

std::optional<std::string> ResolveForReplace(std::string_view name, NameSource source) {
  if (!LayerFor(name).empty()) return ResolveForCreate(name, source);
  if (auto existing = ResolveExisting(name, source)) return existing;
  return ResolveForCreate(name, source);
}

void ReportFailedWrite(std::string_view name, const std::string& path, int error) {
  if (!LayerFor(name).empty()) ReportWriteFailure(path, error);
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
  if (mode != Mode::Read && !LayerFor(name).empty() && DiskForm(name, source)) {
    // Writes go to the user layer; a file only the game folder has is copied
    // there first when it is to be changed rather than replaced.
    std::optional<std::string> path = ResolveInLayer(name, source);
    if (!path) {
      auto theirs = ResolveIn("", name, source, false);
      if (!theirs && mode == Mode::ReadWrite) return false;
      path = ResolveForWrite(name, source);
      if (!path) return false;
      if (theirs && mode != Mode::CreateTruncate && !CopyFile(*theirs, *path)) return false;
    }
    if (OpenResolved(*path, mode)) return true;
    ReportWriteFailure(*path, errno);
    return false;
  }
  std::optional<std::string> path = ResolveExisting(name, source);
  if (!path && (mode == Mode::OpenOrCreate || mode == Mode::CreateTruncate))
    path = ResolveForCreate(name, source);
  return path && OpenResolved(*path, mode);
}

bool FileHandle::OpenResolved(const std::string& diskPath, Mode mode) {
  Close();
  // Opened without waiting: a FIFO or a device under a file's name must not
  // block the caller, and only regular files are kept.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::OpenOrCreate: flags |= O_RDWR | O_CREAT; break;
    case Mode::CreateTruncate: flags |= O_RDWR | O_CREAT; break;  // emptied once known to be a file
    case Mode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
  }
  CountCall();
  fd_ = ::open(diskPath.c_str(), flags, 0666);
  if (fd_ < 0) return false;
  if (mode != Mode::Read) ForgetMissingFilesAt(diskPath);
  struct stat st;
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    Close();
    errno = EINVAL;
    return false;
  }
  const int status = ::fcntl(fd_, F_GETFL);
  if (status < 0 || ::fcntl(fd_, F_SETFL, status & ~O_NONBLOCK) != 0 ||
      (mode == Mode::CreateTruncate && ::ftruncate(fd_, 0) != 0)) {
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

// ---------------------------------------------------------------------------
// Views of files that shrink underneath: reading a mapped page past the new end
// of the file raises SIGBUS. The handler below turns that into zero bytes and a
// mark on the view (Faulted), so the reader sees a failed read instead of the
// end of the process. Views are registered in a fixed table that the handler
// can search without locks or allocation.

namespace {

struct ViewGuard {
  std::atomic<bool> used{false};
  std::atomic<uintptr_t> start{0};
  std::atomic<size_t> length{0};
  std::atomic<bool> faulted{false};
};

constexpr int kViewGuards = 64;
ViewGuard g_viewGuards[kViewGuards];
struct sigaction g_previousBusAction {};
uintptr_t g_pageMask = ~uintptr_t{4095};
std::once_flag g_busHandlerOnce;

void OnBusError(int signal, siginfo_t* info, void* /*context*/) {
  if (info->si_code > 0 && RecoverMappedViewFault(info->si_addr)) return;
  // Not a view of ours: the previous handler (or the default action) takes it.
  ::sigaction(SIGBUS, &g_previousBusAction, nullptr);
  if (info->si_code <= 0) ::raise(signal);
}

void InstallBusHandler() {
  std::call_once(g_busHandlerOnce, [] {
    g_pageMask = ~static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE) - 1);
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previousBusAction);
  });
}

int ClaimViewGuard(void* data, size_t length) {
  for (int i = 0; i < kViewGuards; ++i) {
    bool expected = false;
    if (!g_viewGuards[i].used.compare_exchange_strong(expected, true, std::memory_order_acq_rel)) continue;
    g_viewGuards[i].faulted.store(false, std::memory_order_relaxed);
    g_viewGuards[i].length.store(length, std::memory_order_release);
    g_viewGuards[i].start.store(reinterpret_cast<uintptr_t>(data), std::memory_order_release);
    return i;
  }
  return -1;
}

void ReleaseViewGuard(int index) {
  if (index < 0) return;
  g_viewGuards[index].start.store(0, std::memory_order_release);
  g_viewGuards[index].length.store(0, std::memory_order_release);
  g_viewGuards[index].used.store(false, std::memory_order_release);
}

}  // namespace

bool RecoverMappedViewFault(const void* faultAddress) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(faultAddress);
  for (ViewGuard& guard : g_viewGuards) {
    const uintptr_t start = guard.start.load(std::memory_order_acquire);
    const size_t length = guard.length.load(std::memory_order_acquire);
    if (start == 0 || address < start || address - start >= length) continue;
    // The rest of the view becomes zero pages; the faulting read runs again on them.
    const uintptr_t page = address & g_pageMask;
    void* p = ::mmap(reinterpret_cast<void*>(page), start + length - page, PROT_READ,
                     MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    guard.faulted.store(true, std::memory_order_release);
    return true;
  }
  return false;
}

MappedView::~MappedView() { Unmap(); }

bool MappedView::Map(const FileHandle& file, uint64_t offset, size_t length) {
  Unmap();
  if (!file.IsOpen() || length == 0 || offset % AllocationGranularity() != 0) return false;
  InstallBusHandler();
  void* p = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, file.Descriptor(), static_cast<off_t>(offset));
  if (p == MAP_FAILED) return false;
  guard_ = ClaimViewGuard(p, length);
  if (guard_ < 0) {  // every guard is taken: no unguarded view is handed out
    ::munmap(p, length);
    return false;
  }
  data_ = p;
  length_ = length;
  return true;
}

void MappedView::Unmap() {
  ReleaseViewGuard(guard_);
  guard_ = -1;
  if (data_) ::munmap(data_, length_);
  data_ = nullptr;
  length_ = 0;
}

bool MappedView::Faulted() const {
  return guard_ >= 0 && g_viewGuards[guard_].faulted.load(std::memory_order_acquire);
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

std::string WholePath(const std::string& path) {
  const std::string full = !path.empty() && path.front() == '/' ? path : CurrentDirectory() + "/" + path;
  return std::filesystem::path(full).lexically_normal().string();
}

bool ChangeDirectory(std::string_view name) {
  auto path = ResolveExisting(name);
  return path && ::chdir(path->c_str()) == 0;
}

uint64_t FileSystemCallCount() { return t_fileSystemCalls; }

std::string FolderWriteProblem(const std::string& folder) {
  if (!IsDirectory(folder)) return "it does not exist and cannot be made";
  // A file without a name asks the same of the folder without an entry made
  // and taken away, which would change the folder's time: the folder's
  // listings read in the start-up's next moments would then count as unsettled
  // and be read again at every look-up. A file system that cannot make one
  // (or a kernel that does not know them) is asked with a named file.
  if (const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); fd >= 0) {
    ::close(fd);
    return {};
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return std::strerror(errno);
  }
  const std::string probe = folder + "/.tirnavel-write-test." + std::to_string(::getpid());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace platform
