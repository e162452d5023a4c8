#pragma once
// Files on disk under the game's own naming rules. Game names are 8-bit texts in
// the active code page with '\' separators, written on a file system that
// ignores ASCII case; every access resolves them here: '\' becomes '/', each
// component matches the disk ignoring ASCII case, and non-ASCII components are
// also tried converted to UTF-8. Relative names are relative to the current
// folder (the game folder).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where a name comes from. Names from the network or from data files may not be
// absolute and may not climb out of the game folder with "..".
enum class NameSource { Internal, Outside };

// True for a relative name without a ".." component, a drive or a leading separator.
bool IsSafeRelativeName(std::string_view name);

// The path on disk (UTF-8, '/' separated) of an existing file or folder, or
// nullopt when nothing matches or the name is refused.
std::optional<std::string> ResolveExisting(std::string_view name, NameSource source = NameSource::Internal);

// The path on disk for a file that is to be written: existing components are
// matched as above, the missing last one is converted to UTF-8. nullopt when a
// parent folder does not exist or the name is refused. With a user folder set
// (below) the path is in the user folder, and the folders above it that the
// game folder has are made there.
std::optional<std::string> ResolveForCreate(std::string_view name, NameSource source = NameSource::Internal);

// The path on disk of an existing file that is to be changed or removed: with
// a user folder set, the user folder's copy (a file only the game folder has is
// copied there first; nullopt for a folder of the game folder); without one,
// as ResolveExisting.
std::optional<std::string> ResolveForChange(std::string_view name, NameSource source = NameSource::Internal);

// The path on disk of an existing file that may be removed: with a user folder
// set, only what the user folder holds; without one, as ResolveExisting.
std::optional<std::string> ResolveForRemoval(std::string_view name, NameSource source = NameSource::Internal);

// The per-user folder that takes the writes meant for the game folder.
// While one is set, the game's own names (relative, not climbing out) are
// looked up there first and then in the current folder; every write lands
// there (a file only the game folder has is copied over before it is changed;
// removals and renames touch only what the user folder holds), so the game
// folder is never changed and may be read-only. The first failed write says so
// once on standard error. Empty (the default): everything is the current folder.
void SetUserFolder(std::string folder);  // made (with its parents) when missing
std::string UserFolder();
// $XDG_DATA_HOME/tirnavel/NAME-HASH (~/.local/share/...): one folder for each
// game folder, named after it and told apart by a hash of its absolute path.
std::string DefaultUserFolder(std::string_view gameFolder);

// Sets a user folder for its lifetime (tests).
class ScopedUserFolder {
 public:
  explicit ScopedUserFolder(std::string folder);
  ~ScopedUserFolder();
  ScopedUserFolder(const ScopedUserFolder&) = delete;
  ScopedUserFolder& operator=(const ScopedUserFolder&) = delete;

 private:
  std::string previous_;
};

bool FileExists(std::string_view name, NameSource source = NameSource::Internal);   // file or folder
bool IsDirectory(std::string_view name, NameSource source = NameSource::Internal);
// Why nothing can be written in the folder (a local path; "" when a file can
// be made there). A file is made and removed again: permissions alone do not
// tell (a folder under a file, a read-only file system, the superuser).
std::string FolderWriteProblem(const std::string& folder);
bool IsRegularFile(std::string_view name, NameSource source = NameSource::Internal);  // not a folder or device
bool MakeDirectory(std::string_view name, NameSource source = NameSource::Internal);  // one level
bool RemoveFile(std::string_view name, NameSource source = NameSource::Internal);
bool RemoveDirectory(std::string_view name, NameSource source = NameSource::Internal);  // empty folder
bool RenameFile(std::string_view from, std::string_view to, NameSource source = NameSource::Internal);
// Makes a file writable by its owner (as clearing the read-only attribute).
bool MakeWritable(std::string_view name, NameSource source = NameSource::Internal);

struct DirEntry {
  std::string name;  // in the active code page when it converts, else as on disk
  bool isDirectory = false;
  uint64_t size = 0;
};

// The entries of a folder whose names match a pattern with '*' and '?' (ASCII
// case ignored; "*.*" matches every name), "." and ".." left out.
std::vector<DirEntry> ListDirectory(std::string_view folder, std::string_view pattern = "*",
                                    NameSource source = NameSource::Internal);

// Wildcard match the way the system's file search does it.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view name, NameSource source = NameSource::Internal);

// The path on disk of a file that is to be replaced whole: in the user folder
// when one is set (the game folder's copy is not copied first), otherwise the
// existing file or the path ResolveForCreate gives.
std::optional<std::string> ResolveForReplace(std::string_view name, NameSource source = NameSource::Internal);
// Says once on standard error that writing the game's own name (at path)
// failed, while a user folder is set; quiet otherwise.
void ReportFailedWrite(std::string_view name, const std::string& path, int error);

// Writes a whole file through AtomicFile (AtomicFile.h): a kill at any moment
// leaves either the old or the new contents.
bool WriteFileAtomic(std::string_view name, const void* data, size_t length,
                     NameSource source = NameSource::Internal);

// An open file with positioned and sequential access.
class FileHandle {
 public:
  enum class Mode {
    Read,          // existing file, read only
    ReadWrite,     // existing file
    OpenOrCreate,  // read and write, created when missing, not truncated
    CreateTruncate, // read and write, created or emptied
    CreateNew       // read and write, created; fails when the name exists
  };
  // Only regular files open; a FIFO, device or socket under the name is
  // refused at once, without waiting for a peer.

  FileHandle() = default;
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool Open(std::string_view name, Mode mode, NameSource source = NameSource::Internal);
  // Opens an already resolved path on disk.
  bool OpenResolved(const std::string& diskPath, Mode mode);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

  uint64_t Size() const;
  // Positioned reads and writes; ReadAt returns the number of bytes read.
  size_t ReadAt(uint64_t offset, void* buffer, size_t length) const;
  bool WriteAt(uint64_t offset, const void* data, size_t length);
  // Sequential access from the current position.
  size_t Read(void* buffer, size_t length);
  bool Write(const void* data, size_t length);
  bool Seek(int64_t offset, int origin);  // origin 0 start, 1 current, 2 end
  uint64_t Tell() const;
  bool Sync();

 private:
  int fd_ = -1;
};

// A read-only memory view of part of a file. A file that shrinks while mapped
// does not end the process (see Faulted).
class MappedView {
 public:
  MappedView() = default;
  ~MappedView();
  MappedView(const MappedView&) = delete;
  MappedView& operator=(const MappedView&) = delete;

  // Maps [offset, offset + length) of the file; offset must be a multiple of
  // AllocationGranularity().
  bool Map(const FileHandle& file, uint64_t offset, size_t length);
  void Unmap();
  const uint8_t* Data() const { return static_cast<const uint8_t*>(data_); }
  // True once a read of the view touched a page past the end of the file (the
  // file shrank while mapped): the process goes on, such pages read as zero
  // bytes, and whatever was read from the view since it was mapped is suspect.
  bool Faulted() const;

 private:
  void* data_ = nullptr;
  size_t length_ = 0;
  int guard_ = -1;
};

// Called from a SIGBUS handler (async-signal-safe): when the faulting address
// lies in a MappedView whose file shrank, the rest of that view becomes zero
// pages, the view is marked Faulted and true is returned (the read may run
// again); false for any other address. MappedView installs a SIGBUS handler
// that calls it; a handler installed later (the crash handler) calls it first.
bool RecoverMappedViewFault(const void* faultAddress);

// The alignment of view offsets (a power of two).
uint32_t AllocationGranularity();

// The current folder (UTF-8) and changing it.
std::string CurrentDirectory();
// A path on disk (UTF-8, as the Resolve functions give it) made whole and
// tidied: relative to the current folder when it is not whole, "." and ".."
// parts taken out.
std::string WholePath(const std::string& path);
bool ChangeDirectory(std::string_view name);

}  // namespace platform
