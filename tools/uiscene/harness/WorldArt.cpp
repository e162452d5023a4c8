/*
 * Turns a UI picture name into a decoded bitmap from a game folder, and loads that folder's
 * message table the same way. Both paths go through Find, which walks the folder one name part at
 * a time, and then ReadFile. Load keeps each result under the exact name asked for, and Bitmap
 * adds the record of missing names on top of it.
 */
#include "harness/WorldArt.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "script/MsgStringTable.h"

namespace uiharness {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

std::string WorldArt::Find(const std::string& relative) const {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path at = folder_;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("\\/", start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    // The exact name is tried first, so the directory is listed only when the case differs.
    if (fs::exists(at / part, error)) {
      at /= part;
      continue;
    }
    const std::string wanted = Lower(part);
    fs::path found;
    // With the error code passed in, a directory that cannot be opened yields an empty loop
    // instead of an exception, and the search ends as not found.
    for (const auto& entry : fs::directory_iterator(at, error))
      if (Lower(entry.path().filename().string()) == wanted) {
        found = entry.path();
        break;
      }
    if (found.empty()) return {};
    at = found;
  }
  return fs::is_regular_file(at, error) ? at.string() : std::string();
}

const CBitmapRes* WorldArt::Bitmap(const std::string& name) {
  const CBitmapRes* bitmap = Load(name);
  if (!bitmap && std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.push_back(name);
  return bitmap;
}

const CBitmapRes* WorldArt::Load(const std::string& name) {
  auto it = bitmaps_.find(name);
  if (it != bitmaps_.end()) return it->second.get();
  std::shared_ptr<CBitmapRes> bitmap;
  std::vector<uint8_t> bytes;
  const std::string path = Find("data/texture/" + name);
  if (!path.empty() && ReadFile(path, bytes)) {
    bitmap = std::make_shared<CBitmapRes>();
    if (!bitmap->LoadFromBuffer(name.c_str(), bytes.data(), bytes.size(), false)) bitmap.reset();
  }
  // A null result is stored too, so a missing or undecodable picture is tried on disk only once.
  bitmaps_[name] = bitmap;
  return bitmap.get();
}

bool WorldArt::LoadMessages(MsgStringTable& table) const {
  std::vector<uint8_t> bytes;
  const std::string path = Find("data/msgStringTable.txt");
  if (path.empty() || !ReadFile(path, bytes)) return false;
  table.LoadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

}  // namespace uiharness
