/*
 * Inflates zlib-compressed 24 x 24 bitmaps, with a blank image standing in for data that cannot be
 * decoded. A failed decode records the file's base name in the registry, and later loads that find
 * it there skip opening the file. The set's mutex guards its names.
 */
#include "resource/EmblemRes.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "resource/ResMgr.h"
#include "resource/ResSupport.h"

namespace {

// The decompression buffer never grows beyond this, whatever the size value says.
constexpr double kMaxEmblemBuffer = 16.0 * 1024 * 1024;

// Only a backslash separates, so "a\x.bmp" and "b\x.bmp" share the entry "x.bmp".
std::string_view BaseName(std::string_view name) {
  size_t slash = name.rfind('\\');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}
}  // namespace

bool BadEmblemSet::IsBadEmblem(std::string_view fileName) {
  std::lock_guard<std::mutex> guard(mutex_);
  return names_.find(BaseName(fileName)) != names_.end();
}

void BadEmblemSet::AddBadEmblem(std::string_view fileName) {
  std::lock_guard<std::mutex> guard(mutex_);
  names_.emplace(BaseName(fileName));
}

size_t BadEmblemSet::GetCount() {
  std::lock_guard<std::mutex> guard(mutex_);
  return names_.size();
}

// A non-null registry_ wins over the manager's; the fallback set is created on first need and
// kept.
EmblemRegistry& CEmblemRes::Registry() {
  if (registry_) return *registry_;
  if (CResMgr* manager = GetManager()) return manager->Emblems();
  if (!ownRegistry_) ownRegistry_ = std::make_unique<BadEmblemSet>();
  return *ownRegistry_;
}

// Undecodable data still returns true, with the blank image.
bool CEmblemRes::Load(const char* fullName) {
  if (!fullName) return false;
  EmblemRegistry& registry = Registry();
  if (registry.IsBadEmblem(fullName)) {
    image_.CreateBlank(kEmblemSide, kEmblemSide);
    return true;
  }
  resdetail::ResFile file;
  if (!file.Open(Files(), fullName)) return false;
  LoadFromMemory(fullName, file.Data(), file.Size());
  return true;
}

void CEmblemRes::LoadFromMemory(const char* fullName, const uint8_t* data, size_t size) {
  EmblemRegistry& registry = Registry();
  // A reported size of 1000 gives 1200 bytes; data inflating beyond the buffer makes uncompress
  // fail.
  const double wanted = std::clamp(double(registry.GetEmblemSize()) * 1.2, 0.0, kMaxEmblemBuffer);
  std::vector<uint8_t> out(size_t(static_cast<uint32_t>(wanted)));
  uLongf outLength = uLongf(out.size());
  const bool inflated = !out.empty() && uncompress(out.data(), &outLength, data, uLong(size)) == Z_OK;
  // The made-up name selects the BMP decoder.
  if (!inflated || !image_.LoadFromBuffer("_emblem.bmp", out.data(), size_t(outLength), true)) {
    registry.AddBadEmblem(fullName ? fullName : "");
    image_.CreateBlank(kEmblemSide, kEmblemSide);
  }
}
