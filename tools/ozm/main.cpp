// ozm: lists, extracts and packs ".ozm" resource archives with the program's own
// reader and writer.
//   ozm list [--raw] ARCHIVE          one entry name per line
//   ozm cat ARCHIVE NAME              the entry's bytes on standard output
//   ozm extract ARCHIVE DIR [NAME...] every entry (or the named ones) as files under DIR
//   ozm pack ARCHIVE DIR              every file under DIR under its relative path ('\' separated)
// Names are printed in UTF-8 (converted from the archive's code page; --raw
// prints the stored bytes); control bytes are always printed escaped (\xNN).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "BuildVersion.h"
#include "ToolText.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/text/CodePage.h"
#include "resource/VPak.h"
#include "resource/VPakWriter.h"

namespace {

using platform::NameSource;

// Shared by two paths: --help prints it to standard output ahead of kHelp, while Usage sends it
// alone to standard error with status 2.
constexpr const char* kUsage =
    "usage: ozm list [--raw] ARCHIVE\n"
    "       ozm cat ARCHIVE NAME\n"
    "       ozm extract ARCHIVE DIR [NAME...]\n"
    "       ozm pack ARCHIVE DIR\n"
    "       ozm --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "  list      print the name of every entry, one a line, in UTF-8 (--raw: the bytes as\n"
    "            stored, in the archive's code page); control bytes are printed as \\xNN\n"
    "  cat       write one entry's bytes to standard output (NAME in UTF-8 or as stored,\n"
    "            '\\' or '/' between folders, any ASCII case)\n"
    "  extract   write every entry (or the named ones) as files under DIR, folders made as\n"
    "            needed, names in UTF-8; names that would leave DIR are refused\n"
    "  pack      make ARCHIVE from every regular file under DIR. Symbolic links are not\n"
    "            followed and special files (FIFOs, sockets, devices) are not read: both are\n"
    "            skipped with a warning, as is a file that cannot be read (the rest is packed)\n"
    "            and a name holding '\\' (the archive's folder separator). The last lines say\n"
    "            how many files went in and which were skipped. On a terminal a progress line\n"
    "            is shown. The game reads its data files as \"data\\...\": pack the game\n"
    "            folder that holds the data folder (a pack of the data folder itself is\n"
    "            told so)\n"
    "\n"
    "Exit status: 0 done, 1 an error (for pack: a file could not be read or the archive\n"
    "not written), 2 wrong arguments.\n";

// Returns 1 so that callers can write return Fail(...) and have the message and the exit status in
// one step. Extract also calls it without returning, where one missing name must not stop the
// others. The text can hold paths and names from the command line, so it is escaped before it
// reaches the terminal.
int Fail(const std::string& message) {
  std::fprintf(stderr, "ozm: %s\n", tooltext::EscapeControls(message, true).c_str());
  return 1;
}

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// A name from the archive as it goes to the terminal.
std::string Printable(std::string_view stored, bool raw) {
  if (raw) return tooltext::EscapeControls(stored, false);
  if (platform::IsAscii(stored)) return tooltext::EscapeControls(stored, true);
  // Both conversions are strict and give an empty result when a byte or character has no exact
  // counterpart. Either failure falls through to the byte-by-byte form below, so a name is shown
  // exactly or escaped, not with substitute characters.
  if (auto wide = platform::MultiByteToUtf16Strict(platform::GetActiveCodePage(), stored))
    if (auto utf8 = platform::Utf16ToMultiByteStrict(platform::kCodePageUtf8, *wide))
      return tooltext::EscapeControls(*utf8, true);
  // Bytes that are not text of the code page: every one that is not ASCII escaped.
  std::string out;
  for (char c : stored) {
    // The cast to uint8_t matters where char is signed: there a byte such as 0xB0 is negative and
    // would pass the test as if it were ASCII.
    if (static_cast<uint8_t>(c) < 0x80) {
      out += tooltext::EscapeControls(std::string_view(&c, 1), true);
    } else {
      // Four characters and the closing zero: byte 0xB0 becomes \xb0. The cast in the snprintf
      // call keeps a negative char from being widened to ffffffb0, which would not fit.
      char buffer[5];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<uint8_t>(c));
      out += buffer;
    }
  }
  return out;
}

// The caller owns both objects and must declare file before pak: pak is given a pointer to file,
// and later reads go through pak alone, so file has to be destroyed last. On false, error holds
// the whole message including the path, ready for Fail.
bool OpenArchive(const std::string& path, CMemMapFile& file, CVPak& pak, std::string& error) {
  struct stat st;
  // stat follows links, so a link to an archive is accepted. Folders, FIFOs and devices are turned
  // away before they are opened; opening a FIFO could otherwise block.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + ": cannot open the file";
    return false;
  }
  file.Open(path, NameSource::Internal);  // an unmappable file is still read through its handle
  if (!pak.Open(&file)) {
    error = path + ": not a readable archive (" + pak.LastError() + ")";
    return false;
  }
  return true;
}

int List(const std::string& archive, bool raw) {
  CMemMapFile file;
  CVPak pak;
  std::string error;
  if (!OpenArchive(archive, file, pak, error)) return Fail(error);
  // The listing is gathered in memory and written after the whole table has been walked, so a
  // table that fails halfway gives an error and no partial list on standard output.
  std::string out;
  bool ok = pak.ForEachStoredName([&](std::string_view name) {
    out += Printable(name, raw);
    out.push_back('\n');
  });
  if (!ok) return Fail(archive + ": the table cannot be read (" + pak.LastError() + ")");
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write to standard output");
}

// Finds an entry by a name typed on the command line: as given, with '/' as
// '\', and converted from UTF-8 to the archive's code page.
bool FindTyped(CVPak& pak, std::string name, VPAK_ENTRY& entry) {
  // The entry is looked up with '\' between folders, so data/a.txt is searched as data\a.txt. The
  // unconverted bytes are tried first, which lets a name stored in the code page be given byte for
  // byte; the UTF-8 conversion is a second attempt for names that are not ASCII.
  std::replace(name.begin(), name.end(), '/', '\\');
  if (pak.Find(name, &entry)) return true;
  if (platform::IsAscii(name)) return false;
  if (auto wide = platform::MultiByteToUtf16Strict(platform::kCodePageUtf8, name))
    if (auto local = platform::Utf16ToMultiByteStrict(platform::GetActiveCodePage(), *wide))
      return pak.Find(*local, &entry);
  return false;
}

// Shared by Cat and Extract. On success data holds exactly realSize bytes; on failure why holds a
// phrase without the entry's name, which the caller puts in front.
bool ReadEntryBytes(CVPak& pak, const VPAK_ENTRY& entry, std::vector<uint8_t>& data, std::string& why) {
  if (!pak.IsReadable(entry)) {
    why = "cannot be read (enciphered, damaged or outside the file)";
    return false;
  }
  // The extra byte keeps the buffer from being empty, so data.data() points at real memory even
  // for an entry of size 0. The resize after the read drops it again.
  data.assign(static_cast<size_t>(entry.realSize) + 1, 0);
  if (!pak.ReadEntry(entry, data.data(), entry.realSize)) {
    why = "cannot be read (the stored data is damaged)";
    return false;
  }
  data.resize(entry.realSize);
  return true;
}

int Cat(const std::string& archive, const std::string& name) {
  CMemMapFile file;
  CVPak pak;
  std::string error;
  if (!OpenArchive(archive, file, pak, error)) return Fail(error);
  VPAK_ENTRY entry;
  if (!FindTyped(pak, name, entry)) return Fail(name + ": not found in " + archive);
  std::vector<uint8_t> data;
  std::string why;
  if (!ReadEntryBytes(pak, entry, data, why)) return Fail(name + ": " + why);
  // An empty entry skips fwrite and still succeeds. The flush is checked too, because fwrite may
  // have only filled the stdio buffer and a full disk or closed pipe can show up just then.
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), stdout) != data.size())
    return Fail("cannot write to standard output");
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write to standard output");
}

// ---- extract ---------------------------------------------------------------

// Makes the folders of a relative '/' path under root, never through a
// symbolic link; false when a component is a link or not a folder.
bool MakeFoldersUnder(const std::string& root, const std::string& relative, std::string& why) {
  // Each pass handles the path up to the next '/'. For data/texture/a.bmp it checks or makes
  // root/data, then root/data/texture, and returns true when no '/' is left, so the file name
  // itself is not touched. Parents come before children, as mkdir makes one level at a time.
  size_t start = 0;
  while (true) {
    size_t slash = relative.find('/', start);
    if (slash == std::string::npos) return true;
    std::string dir = root + "/" + relative.substr(0, slash);
    struct stat st;
    // lstat looks at the link itself, not its target. With stat, a link to a folder elsewhere
    // would pass as a folder and the file would be written outside root.
    if (::lstat(dir.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
        why = dir + " is not a folder (a link or a file is in the way)";
        return false;
      }
    } else if (::mkdir(dir.c_str(), 0777) != 0) {
      why = dir + ": " + std::strerror(errno);
      return false;
    }
    start = slash + 1;
  }
}

bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& data, std::string& why) {
  // O_TRUNC replaces a file left from an earlier extract. O_NOFOLLOW makes the open fail when the
  // last component is a symbolic link; the folders above it are covered by MakeFoldersUnder, which
  // has to run first.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < data.size()) {
    // write may take fewer bytes than asked, so the loop goes on from done. An interrupted call is
    // repeated, and a result of 0 counts as an error so that the loop cannot spin forever.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The text is taken from errno before close, which could overwrite it.
      why = path + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write no earlier than close, so the file counts as written
  // only after close succeeds.
  if (::close(fd) != 0) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// Runs in two stages: it first collects the stored names in wanted, from the table or from the
// names typed, then extracts them one by one. A bad entry adds to failures and the loop goes on,
// so one damaged file does not cost the rest; the exit status is 1 if anything failed.
int Extract(const std::string& archive, const std::string& dir, const std::vector<std::string>& names) {
  CMemMapFile file;
  CVPak pak;
  std::string error;
  if (!OpenArchive(archive, file, pak, error)) return Fail(error);
  struct stat st;
  // stat is used here, so DIR itself may be a link to a folder; the refusal of links applies to
  // the folders below it. One missing level is made, not a missing parent.
  if (::stat(dir.c_str(), &st) != 0) {
    if (::mkdir(dir.c_str(), 0777) != 0) return Fail(dir + ": cannot make the folder");
  } else if (!S_ISDIR(st.st_mode)) {
    return Fail(dir + ": not a folder");
  }

  std::vector<std::string> wanted;
  int failures = 0;
  if (names.empty()) {
    if (!pak.ForEachStoredName([&](std::string_view name) { wanted.emplace_back(name); }))
      return Fail(archive + ": the table cannot be read");
  } else {
    for (const std::string& typed : names) {
      VPAK_ENTRY entry;
      if (!FindTyped(pak, typed, entry)) {
        Fail(typed + ": not found in " + archive);
        ++failures;
        continue;
      }
      // Keeps the name held by the entry found, not the spelling typed, so the later steps treat
      // both sources of names alike.
      wanted.emplace_back(entry.key.Name());
    }
  }

  size_t written = 0;
  for (const std::string& stored : wanted) {
    const std::string shown = Printable(stored, false);
    // The check is made on the stored name before anything is read or created for it, since the
    // name comes from the archive and decides where on disk the file goes.
    if (!platform::IsSafeRelativeName(stored)) {
      std::fprintf(stderr, "ozm: refused %s: the name would leave the folder\n", shown.c_str());
      ++failures;
      continue;
    }
    VPAK_ENTRY entry;
    std::vector<uint8_t> data;
    std::string why;
    // why stays empty when Find fails and is filled when ReadEntryBytes fails, which is how the
    // message below tells a missing entry from an unreadable one.
    if (!pak.Find(stored, &entry) || !ReadEntryBytes(pak, entry, data, why)) {
      std::fprintf(stderr, "ozm: %s: %s\n", shown.c_str(), why.empty() ? "not found" : why.c_str());
      ++failures;
      continue;
    }
    // On disk: '/' between folders, names in UTF-8 where they convert.
    std::string relative = platform::IsAscii(stored) ? stored : platform::CodePageToUtf8(stored, platform::GetActiveCodePage());
    std::replace(relative.begin(), relative.end(), '\\', '/');
    while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
    // Tested after the conversion, on the form that goes to disk. A name ending in '/' has no file
    // part, and a zero byte would cut the path short once c_str() is passed to the system, giving
    // a different file from the one named.
    if (relative.empty() || relative.back() == '/' || relative.find('\0') != std::string::npos) {
      std::fprintf(stderr, "ozm: refused %s: not a file name\n", shown.c_str());
      ++failures;
      continue;
    }
    if (!MakeFoldersUnder(dir, relative, why) || !WriteNewFile(dir + "/" + relative, data, why)) {
      std::fprintf(stderr, "ozm: %s: %s\n", shown.c_str(), tooltext::EscapeControls(why, true).c_str());
      ++failures;
      continue;
    }
    ++written;
  }
  std::fprintf(stderr, "ozm: extracted %zu file%s into %s", written, written == 1 ? "" : "s",
               tooltext::EscapeControls(dir, true).c_str());
  if (failures) std::fprintf(stderr, "; %d failed", failures);
  std::fputc('\n', stderr);
  return failures ? 1 : 0;
}

// ---- pack ------------------------------------------------------------------

// The staging files of a pack in progress, removed on every way out: normal
// returns (Staging's destructor), the termination signals (the handler below)
// and, for a kill that cannot be caught, at the next pack into the same folder.
char g_stagingPath[4096];
// Fixed arrays instead of std::string because the signal handler reads them, and it may not rely
// on the heap or on an object that is being changed. An empty first byte means there is nothing to
// remove.
char g_tempPath[4096];

// Keeps to calls that are allowed in a signal handler. After the cleanup it restores the default
// action and raises the same signal again; that signal is blocked while the handler runs and takes
// effect on return, so the parent process sees a death by signal and not a normal exit.
extern "C" void RemoveStagingOnSignal(int signal) {
  if (g_stagingPath[0]) ::unlink(g_stagingPath);
  if (g_tempPath[0]) ::unlink(g_tempPath);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CopyPath(char (&to)[4096], const std::string& from) {
  size_t n = std::min(from.size(), sizeof to - 1);
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Owns the two temporary paths of one pack. Both are the archive path plus a tag and the process
// id, so they lie in the archive's own folder and two packs running at once do not share them. The
// globals hold one pair of paths, so one Staging may exist at a time.
class Staging {
 public:
  explicit Staging(const std::string& archive)
      : staging_(archive + ".staging" + std::to_string(::getpid())), temp_(archive + ".tmp" + std::to_string(::getpid())) {
    // The paths are set before the handlers are installed, so a signal that arrives in between
    // cannot reach the handler with half-filled arrays.
    CopyPath(g_stagingPath, staging_);
    CopyPath(g_tempPath, temp_);
    struct sigaction action {};
    action.sa_handler = RemoveStagingOnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(s, &action, nullptr);
  }
  ~Staging() {
    ::unlink(staging_.c_str());
    ::unlink(temp_.c_str());
    // The handlers stay installed after this; with empty paths they just pass the signal on. After
    // a successful pack the temporary has already been renamed, so its unlink finds nothing.
    g_stagingPath[0] = g_tempPath[0] = '\0';
  }
  const std::string& staging() const { return staging_; }
  const std::string& temp() const { return temp_; }

 private:
  std::string staging_, temp_;
};

// Removes staging files that earlier packs into the same archive left behind
// when they were killed (their process is gone).
void RemoveStaleStaging(const std::string& archive) {
  size_t slash = archive.find_last_of('/');
  // For out/a.ozm the folder is out and the base a.ozm. With no slash the folder is the current
  // one, and for /a.ozm the slash itself is kept, because cutting at 0 would leave an empty path.
  std::string folder = slash == std::string::npos ? "." : archive.substr(0, slash == 0 ? 1 : slash);
  std::string base = slash == std::string::npos ? archive : archive.substr(slash + 1);
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    std::string_view name(e->d_name);
    for (std::string_view tag : {".staging", ".tmp"}) {
      std::string prefix = base + std::string(tag);
      // The name must be longer than the prefix, since a process id has to follow. For a.ozm this
      // passes a.ozm.staging123 and leaves a.ozm.staging alone.
      if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
      // "<tag><pid>", or the writer's own temporary beside it ("<tag><pid>.<pid>-<n>.tmp").
      std::string_view digits = name.substr(prefix.size());
      const size_t dot = digits.find('.');
      // Example: a.ozm.tmp123.123-0.tmp leaves 123.123-0.tmp after the prefix, and cutting at the
      // first dot gives the process id 123. A dotted name without the .tmp ending is not taken for
      // a leftover.
      if (dot != std::string_view::npos) {
        if (tag != ".tmp" || !digits.ends_with(".tmp")) continue;
        digits = digits.substr(0, dot);
      }
      // At most nine digits are accepted, so the value is no more than 999999999 and neither stol
      // nor the cast to a 32-bit pid_t can overflow.
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos || digits.size() > 9)
        continue;
      pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
      // Signal 0 sends nothing and just tests whether the process exists. ESRCH alone proves it is
      // gone; EPERM means it runs under another user, so its files are left in place.
      if (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH)) continue;  // still running
      stale.push_back(folder + "/" + std::string(name));
    }
  }
  ::closedir(d);
  platform::RemoveStaleAtomicTemps(archive);  // a replacement of the archive itself that was cut off
  for (const std::string& path : stale)
    if (::unlink(path.c_str()) == 0)
      std::fprintf(stderr, "ozm: removed %s, left by a pack that did not finish\n",
                   tooltext::EscapeControls(path, true).c_str());
}

struct PackFile {
  std::string diskPath;
  std::string name;  // relative, '\' separated, in the active code page
  uint64_t size = 0;
};

struct Skipped {
  std::string path;
  std::string why;
  // Decides the exit status: Pack returns 1 for entries with this set, while links, special files
  // and names with '\' are reported but leave the status at 0.
  bool failure = false;  // a file that should have gone in (not a link or special file by choice)
};

// Fills out with the files to pack and skipped with the rest. diskDir is the real path used for
// opening, prefix the name inside the archive, empty at the top. Folders get no entry of their
// own, so an empty one leaves no trace.
void Walk(const std::string& diskDir, const std::string& prefix, std::vector<PackFile>& out,
          std::vector<Skipped>& skipped) {
  DIR* d = ::opendir(diskDir.c_str());
  if (!d) {
    skipped.push_back({diskDir, std::string("cannot read the folder: ") + std::strerror(errno), true});
    return;
  }
  // The names are read in full and the folder closed before the walk goes deeper, so one folder
  // handle is open at a time however deep the tree is.
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(d);
  // readdir gives no fixed order; sorting makes the order of entries depend on the names alone.
  std::sort(names.begin(), names.end());
  for (const std::string& diskName : names) {
    std::string disk = diskDir + "/" + diskName;
    struct stat st;
    if (::lstat(disk.c_str(), &st) != 0) {
      skipped.push_back({disk, std::strerror(errno), true});
      continue;
    }
    // Links are sorted out before the type test below. As they are not followed, a link to a
    // parent folder cannot send the walk round in circles.
    if (S_ISLNK(st.st_mode)) {
      skipped.push_back({disk, "a symbolic link (not followed)"});
      continue;
    }
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) {
      skipped.push_back({disk, "not a regular file (FIFO, socket or device)"});
      continue;
    }
    // A file a\b would otherwise get the same archive name as file b in folder a. For a folder
    // this drops everything under it, reported as one line.
    if (diskName.find('\\') != std::string::npos) {
      skipped.push_back({disk, "the name holds '\\', the archive's folder separator"});
      continue;
    }
    // Names on disk are UTF-8; in the archive they are in the program's code page.
    std::string local = diskName;
    // A name that is not valid UTF-8, or has characters the code page lacks, keeps its bytes as
    // they are on disk and is still packed.
    if (!platform::IsAscii(diskName))
      if (auto wide = platform::MultiByteToUtf16Strict(platform::kCodePageUtf8, diskName))
        if (auto converted = platform::Utf16ToMultiByteStrict(platform::GetActiveCodePage(), *wide))
          local = *converted;
    std::string name = prefix.empty() ? local : prefix + "\\" + local;
    if (S_ISDIR(st.st_mode))
      Walk(disk, name, out, skipped);
    else
      out.push_back({disk, name, static_cast<uint64_t>(st.st_size)});
  }
}

// Reads a regular file that was found by the walk, without following a link
// put in its place since.
bool ReadDiskFile(const std::string& path, std::vector<uint8_t>& data, std::string& why) {
  // The file may have been replaced since the walk. O_NOFOLLOW refuses a link, and O_NONBLOCK
  // keeps the open from waiting for a writer if a FIFO now has this name; fstat then checks the
  // very file that was opened.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return false;
  }
  // 0xFFFFFFF0 is 4294967280, just under 4 GiB, so the casts of realSize and of the sizes in Pack
  // fit into 32 bits.
  if (static_cast<uint64_t>(st.st_size) > 0xFFFFFFF0u) {
    why = "larger than an archive entry can be";
    ::close(fd);
    return false;
  }
  data.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    // The end came before the size fstat gave. A file that grew is read up to that size and no
    // further.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  data.resize(done);  // a file that shrank meanwhile is packed as it is now
  ::close(fd);
  return true;
}

// Draws one line on standard error, redrawn in place by the leading carriage return, and stays
// silent when standard error is not a terminal, so logs do not fill with it.
class Progress {
 public:
  Progress(size_t total) : total_(total), on_(::isatty(2) == 1) {}
  void Step(size_t done, uint64_t bytes) {
    if (!on_) return;
    auto now = std::chrono::steady_clock::now();
    // At most about ten updates a second, except that the call with done equal to the total gets
    // through, so the last line shows the full count.
    if (done != total_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    std::fprintf(stderr, "\rozm: packing %zu/%zu files, %.1f MiB ", done, total_, double(bytes) / (1 << 20));
    std::fflush(stderr);
    shown_ = true;
  }
  // Ends the progress line so that the next message starts on a fresh one. It does nothing if no
  // line was drawn, and a second call adds no further newline.
  void Done() {
    if (shown_) std::fputc('\n', stderr);
    shown_ = false;
  }

 private:
  size_t total_;
  bool on_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

// File data is compressed into a staging file, the archive is then written from it to a second
// temporary, and a rename puts that in place. An existing archive is untouched until the rename,
// so a failure before it leaves the old one whole.
int Pack(const std::string& archive, const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fail(dir + ": not a folder");
  // Goes before Walk: if the archive lies inside DIR, leftovers of a killed pack would otherwise
  // be packed as files. This run's own staging file is created after the walk for the same reason.
  RemoveStaleStaging(archive);
  std::vector<PackFile> files;
  std::vector<Skipped> skipped;
  Walk(dir, "", files, skipped);
  int failures = static_cast<int>(std::count_if(skipped.begin(), skipped.end(), [](const Skipped& s) { return s.failure; }));

  // Declared before stage, so it is destroyed after it: the file is closed first and then removed.
  Staging staging(archive);
  myVPack::CMemWriteFile stage;
  {
    platform::FileHandle fresh;  // start from an empty staging file
    if (!fresh.Open(staging.staging(), platform::FileHandle::Mode::CreateTruncate, NameSource::Internal))
      return Fail(staging.staging() + ": cannot create");
  }
  if (!stage.Open(staging.staging(), NameSource::Internal)) return Fail(staging.staging() + ": cannot open");
  // Tests stop the pack here to end it by a signal of their choice.
  if (const char* stop = std::getenv("OZM_STOP_WHILE_STAGING"); stop && *stop == '1') std::raise(SIGSTOP);

  std::vector<VPAK_ENTRY> entries;
  std::set<std::string> keys;
  // Next free byte in the staging file. It starts after the room for a header, so data lies at the
  // same distance from the start as in an archive.
  uint64_t position = kVPakHeaderSize;
  Progress progress(files.size());
  uint64_t bytesRead = 0;
  size_t done = 0;
  for (const PackFile& f : files) {
    progress.Step(done++, bytesRead);
    VPAK_ENTRY e;
    if (!e.key.Set(f.name)) {
      skipped.push_back({f.diskPath, "the name is longer than " + std::to_string(kResNameMax) + " bytes", true});
      ++failures;
      continue;
    }
    // Two disk names such as A.TXT and a.txt give the same key, and the archive could find just
    // one of them. The walk is sorted by byte value, so A.TXT goes in and a.txt is reported.
    if (!keys.insert(e.key.name).second) {
      skipped.push_back({f.diskPath, "another file has the same name apart from case", true});
      ++failures;
      continue;
    }
    std::vector<uint8_t> data;
    std::string why;
    if (!ReadDiskFile(f.diskPath, data, why)) {
      skipped.push_back({f.diskPath, "cannot read: " + why, true});
      ++failures;
      continue;
    }
    bytesRead += data.size();
    std::vector<uint8_t> packed;
    if (!vpak_codec::Compress(data.data(), data.size(), packed)) {
      skipped.push_back({f.diskPath, "cannot compress", true});
      ++failures;
      continue;
    }
    // If 10 bytes compress to 12, the 10 are kept with flags 0 and all three sizes set to 10. An
    // empty file ends here too, since no result is smaller than 0 bytes; nothing is written for it
    // and position does not move.
    const bool stored = packed.size() >= data.size();  // incompressible data is kept as it is
    const std::vector<uint8_t>& bytes = stored ? data : packed;
    e.flags = stored ? 0 : kVPakCompressed;
    e.realSize = static_cast<uint32_t>(data.size());
    e.packedSize = e.storedSize = static_cast<uint32_t>(bytes.size());
    // Tested in 64 bits before the casts below, so neither position nor offset can wrap round to
    // the start of the file.
    if (position + bytes.size() > 0xFFFFFFFFull) {
      progress.Done();
      return Fail(archive + ": the archive would exceed 4 GiB");
    }
    // Offsets count from the end of the header, so the first entry has offset 0 although its bytes
    // lie at kVPakHeaderSize.
    e.offset = static_cast<uint32_t>(position - kVPakHeaderSize);
    if (!bytes.empty() &&
        !stage.WriteAt(static_cast<uint32_t>(position), bytes.data(), static_cast<uint32_t>(bytes.size()))) {
      progress.Done();
      return Fail(staging.staging() + ": cannot write");
    }
    position += bytes.size();
    entries.push_back(e);
  }
  progress.Step(done, bytesRead);
  progress.Done();

  CVPak pak;
  // entries is moved from here and must not be used afterwards. pak is given a pointer to stage,
  // so stage has to stay open until Save is done.
  pak.Assign(&stage, std::move(entries));
  if (!pak.Save(staging.temp(), nullptr, true)) return Fail(staging.temp() + ": cannot write the archive");
  stage.Close();
  // Both paths are in the same folder, so rename swaps the archive in one step: other programs see
  // the old file or the complete new one.
  if (::rename(staging.temp().c_str(), archive.c_str()) != 0)
    return Fail(archive + ": cannot replace: " + std::strerror(errno));

  std::fprintf(stderr, "ozm: packed %u file%s into %s\n", pak.Count(), pak.Count() == 1 ? "" : "s",
               tooltext::EscapeControls(archive, true).c_str());
  // The game looks for its data files under "data\" (its message table as
  // "data\msgStringTable.txt"): an archive made from inside a data folder
  // names them without it, and the client finds none of them.
  const bool underData =
      std::any_of(keys.begin(), keys.end(), [](const std::string& k) { return k.rfind("data\\", 0) == 0; });
  // The names are compared in lower case because keys holds e.key.name, the form used for the
  // duplicate check. rfind with position 0 tests just the start of the string.
  const bool dataFiles = std::any_of(keys.begin(), keys.end(), [](const std::string& k) {
    return k == "msgstringtable.txt" || k == "sclientinfo.xml" || k.rfind("texture\\", 0) == 0 ||
           k.rfind("sprite\\", 0) == 0;
  });
  if (dataFiles && !underData)
    std::fprintf(stderr,
                 "ozm: note: no name starts with \"data\\\" but the files are a game's data files; the game looks for "
                 "them as \"data\\msgStringTable.txt\", \"data\\texture\\...\" and finds none of these: pack the "
                 "folder that holds the data folder instead (ozm pack %s GAMEFOLDER)\n",
                 tooltext::EscapeControls(archive, true).c_str());
  if (!skipped.empty()) {
    std::fprintf(stderr, "ozm: skipped %zu:\n", skipped.size());
    for (const Skipped& s : skipped)
      std::fprintf(stderr, "  %s: %s\n", tooltext::EscapeControls(s.path, true).c_str(), s.why.c_str());
  }
  return failures ? 1 : 0;
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage();
  const std::string& command = args[0];
  if (command == "-h" || command == "--help") {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (command == "--version") {
    std::printf("ozm (tirnavel) %s\n", TIRNAVEL_VERSION);
    return 0;
  }
  if (command == "list") {
    bool raw = false;
    std::vector<std::string> rest;
    for (size_t i = 1; i < args.size(); ++i) {
      // --raw may stand before or after ARCHIVE. Other words starting with '-' are refused, but a
      // lone '-' counts as a file name.
      if (args[i] == "--raw") raw = true;
      else if (args[i].size() > 1 && args[i][0] == '-') return Usage();
      else rest.push_back(args[i]);
    }
    if (rest.size() == 1) return List(rest[0], raw);
    return Usage();
  }
  if (command == "cat" && args.size() == 3) return Cat(args[1], args[2]);
  if (command == "extract" && args.size() >= 3)
    return Extract(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  if (command == "pack" && args.size() == 3) return Pack(args[1], args[2]);
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Catching here also ensures that the stack is unwound, so Staging's destructor removes its
  // files when a pack runs out of memory. With an uncaught exception the program may end without
  // running destructors.
  try {
    return Run(args);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory");
  } catch (const std::exception& e) {
    return Fail(std::string("stopped: ") + e.what());
  }
}
