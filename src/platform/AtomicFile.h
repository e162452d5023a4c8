#pragma once
// The one way the client replaces a file: the new contents go to a temporary
// file in the same folder, which is flushed to the disk and then renamed over
// the old file; the folder is flushed last. A kill at any moment leaves the old
// contents or the new ones, never a mixture (the rename is the only moment the
// file changes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/ScopedOverride.h"

namespace platform {

// The steps of a replacement, in order.
enum class AtomicWriteStep : uint8_t {
  kTempCreated,   // the temporary file exists and is empty
  kWriting,       // a piece of the contents went into the temporary file (once per piece)
  kWritten,       // all the contents are written, nothing flushed yet
  kTempSynced,    // the temporary file is on the disk
  kRenamed,       // the new contents are in place
  kFolderSynced,  // the rename is on the disk
};

// Told of every step of every replacement; tests use it to end the process at
// a chosen step.
class AtomicWriteObserver {
 public:
  virtual ~AtomicWriteObserver() = default;
  virtual void OnStep(AtomicWriteStep step, std::string_view targetPath) = 0;
};

// Installs an observer (nullptr: none); returns the previous one.
AtomicWriteObserver* SetAtomicWriteObserver(AtomicWriteObserver* observer);

class ScopedAtomicWriteObserver : public ScopedOverride<AtomicWriteObserver*> {
 public:
  explicit ScopedAtomicWriteObserver(AtomicWriteObserver* observer)
      : ScopedOverride(SetAtomicWriteObserver, observer) {}
};

// A replacement under way (WriteFileAtomic of FileSystem.h is the whole-file form). The temporary file is named after the target and
// the process ("<name>.<pid>-<n>.tmp"); one left behind by a process that has
// ended is removed by the next replacement of the same file.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // a replacement that was not committed is abandoned
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file beside the target (which need not exist; its
  // folder must). False when the name is refused or nothing can be created.
  bool Begin(std::string_view name, NameSource source = NameSource::Internal);
  // Appends to the new contents.
  bool Write(const void* data, size_t length);
  // Writes at a position of the new contents (the file grows as needed).
  bool WriteAt(uint64_t offset, const void* data, size_t length);
  // Flushes the new contents, renames them over the target and flushes the
  // folder. False (and the old file untouched) when a step before the rename fails.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon();


 private:
  FileHandle file_;
  std::string name_;  // the name Begin was given (for the failure report)
  std::string target_;
  std::string temp_;
  uint64_t written_ = 0;  // the end of the sequential writes
  bool failed_ = false;
  int error_ = 0;  // errno of the failed write
};

// Removes the temporary files of replacements of this file that were cut off
// by the end of their process (called by Begin).
void RemoveStaleAtomicTemps(const std::string& targetPath);

}  // namespace platform
