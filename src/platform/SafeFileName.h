#pragma once
// File names made from texts that people type (a replay's name, a chat
// room's title): the result is one plain name that stays in the folder it is
// joined to.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace platform {

// The longest file name MakeSafeFileName makes, in bytes.
inline constexpr size_t kSafeFileNameMax = 64;

// Makes a plain file name of a typed text: path separators ("/", "\\"), a
// drive colon, the characters "*?\"<>|" and control characters become "_";
// a dot that follows a dot becomes "_" (no ".." is left); leading dots and
// blanks and trailing dots and blanks go; the name is cut to at most
// maxBytes bytes without splitting a double-byte character. Empty when
// nothing is left.
std::string MakeSafeFileName(std::string_view text, size_t maxBytes = kSafeFileNameMax);

// Whether a name is already what MakeSafeFileName makes of it (and not empty).
bool IsSafeFileName(std::string_view name, size_t maxBytes = kSafeFileNameMax);

// A new file that replaced nothing: "<folder>/<stem><extension>" or, while that
// name is taken, "<stem>_001<extension>" ... "<stem>_<last><extension>".
struct NumberedFile {
  FileHandle file;
  std::string path;  // the path on disk
  int number = 0;    // 0 for the plain name
};

// Why WriteNumberedFile made nothing.
enum class NumberedFileError { kNone, kBadName, kNoFolder, kAllTaken, kCannotCreate };

// Writes the bytes under the first free name of the numbered series in the
// folder (made when missing): they go to a hidden file of the folder first and
// the name appears only once they are all on disk (a kill in between leaves no
// short or empty file under it); no existing file is ever replaced. The stem
// must be one plain name (MakeSafeFileName's form, at most 255 bytes with the
// number and extension); the file made must lie in the folder.
// out->path and out->number tell the name; out->file is closed.
NumberedFileError WriteNumberedFile(std::string_view folder, std::string_view stem, std::string_view extension,
                                    int last, std::string_view bytes, NumberedFile* out);

// Removes the hidden files WriteNumberedFile stages its bytes in
// (".<stem>.<process id>[_NNN].part") that a process killed half-way left in
// the folder: only files of that form, and only when no live process can be
// writing one: the process of that id is gone, or the id now belongs to a
// process started well after the file was last written (the id went to
// another process). Nothing else of the folder is touched. Answers how many
// files went.
int RemoveStaleStagedFiles(std::string_view folder);

}  // namespace platform
