#include "platform/SafeFileName.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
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

std::string SafePathInFolder(std::string_view folder, std::string_view text, std::string_view extension,
                             size_t maxBytes) {
  const std::string name = MakeSafeFileName(text, maxBytes);
  if (name.empty()) return {};
  std::string path(folder);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += name;
  path.append(extension);
  return path;
}

NumberedFileError CreateNumberedFile(std::string_view folder, std::string_view stem, std::string_view extension,
                                     int last, NumberedFile* out) {
  if (!out || stem.empty() || stem.size() + extension.size() + 8 > 255 || !IsSafeFileName(stem, stem.size()) ||
      !IsSafeFileName(std::string("x").append(extension), extension.size() + 1))
    return NumberedFileError::kBadName;
  std::string dir(folder.empty() ? std::string_view(".") : folder);
  if (!IsDirectory(dir) && !MakeDirectory(dir)) return NumberedFileError::kNoFolder;
  const std::optional<std::string> onDisk = ResolveExisting(dir);
  if (!onDisk || !IsDirectory(dir)) return NumberedFileError::kNoFolder;
  std::error_code error;
  const std::filesystem::path canonicalDir = std::filesystem::canonical(*onDisk, error);
  if (error) return NumberedFileError::kNoFolder;
  for (int number = 0; number <= last; ++number) {
    std::string name(stem);
    if (number > 0) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "_%03d", number);
      name += suffix;
    }
    name.append(extension);
    const std::filesystem::path path = canonicalDir / name;
    // One plain name joined to the folder: the file's folder is the folder.
    if (path.parent_path() != canonicalDir || path.filename() != name) return NumberedFileError::kBadName;
    FileHandle file;
    if (file.OpenResolved(path.string(), FileHandle::Mode::CreateNew)) {
      out->file = std::move(file);
      out->path = path.string();
      out->number = number;
      return NumberedFileError::kNone;
    }
    if (errno != EEXIST) return NumberedFileError::kCannotCreate;
  }
  return NumberedFileError::kAllTaken;
}

}  // namespace platform
