#include "platform/gfx/ProgramStore.h"

#include <cstdio>
#include <optional>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"

namespace platform::gfx {

namespace {

// "TVPB", then the layout's version, the program count and the programs: key,
// format, byte count, a check of the bytes, the bytes.
constexpr uint32_t kMagic = 0x42505654u;
constexpr uint32_t kVersion = 1;
// A single program larger than this is not kept.
constexpr uint32_t kMaxProgramBytes = 4u << 20;

uint64_t Fnv1a(uint64_t hash, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

constexpr uint64_t kFnvStart = 1469598103934665603ull;

uint64_t Check(const std::vector<uint8_t>& bytes) { return Fnv1a(kFnvStart, bytes.data(), bytes.size()); }

}  // namespace

uint64_t ProgramKey(const std::string& driver, const std::string& vertexSource, const std::string& fragmentSource) {
  // Each part with its length, so that no two different triples run together alike.
  uint64_t hash = kFnvStart;
  for (const std::string* part : {&driver, &vertexSource, &fragmentSource}) {
    const uint64_t size = part->size();
    hash = Fnv1a(hash, &size, sizeof size);
    hash = Fnv1a(hash, part->data(), part->size());
  }
  return hash;
}

std::vector<uint8_t> ProgramFile::Encode(const std::vector<std::pair<uint64_t, const ProgramBinary*>>& programs) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.U32(kMagic);
  w.U32(kVersion);
  w.U32(static_cast<uint32_t>(programs.size()));
  for (const auto& [key, binary] : programs) {
    w.U64(key);
    w.U32(binary->format);
    w.U32(static_cast<uint32_t>(binary->bytes.size()));
    w.U64(Check(binary->bytes));
    w.Bytes(binary->bytes.data(), binary->bytes.size());
  }
  return out;
}

bool ProgramFile::Decode(const std::vector<uint8_t>& bytes, std::vector<std::pair<uint64_t, ProgramBinary>>* programs) {
  programs->clear();
  ByteReader r(bytes.data(), bytes.size());
  uint32_t count = 0;
  if (r.U32() != kMagic || r.U32() != kVersion || !r.U32(count) || count > kMaxPrograms) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::pair<uint64_t, ProgramBinary> entry;
    uint32_t size = 0;
    uint64_t check = 0;
    if (!r.U64(entry.first) || !r.U32(entry.second.format) || !r.U32(size) || !r.U64(check)) break;
    if (size == 0 || size > kMaxProgramBytes) return programs->clear(), false;
    std::span<const uint8_t> body = r.Bytes(size);
    if (body.size() != size) break;
    entry.second.bytes.assign(body.begin(), body.end());
    if (Check(entry.second.bytes) != check) return programs->clear(), false;
    programs->push_back(std::move(entry));
  }
  if (!r.Ok() || r.Remaining() != 0) {
    programs->clear();
    return false;
  }
  return true;
}

ProgramFile::~ProgramFile() { Save(); }

void ProgramFile::Load() {
  if (loaded_) return;
  loaded_ = true;
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(name_);
  if (!bytes || bytes->empty()) return;
  std::vector<std::pair<uint64_t, ProgramBinary>> programs;
  if (bytes->size() > kMaxFileBytes || !Decode(*bytes, &programs)) {
    std::fprintf(stderr, "graphics: the program cache %s is damaged; it is made again\n", name_.c_str());
    changed_ = true;  // the next save replaces it
    return;
  }
  for (auto& [key, binary] : programs) {
    if (programs_.emplace(key, std::move(binary)).second) order_.push_back(key);
  }
}

bool ProgramFile::Find(uint64_t key, ProgramBinary* out) {
  Load();
  auto it = programs_.find(key);
  if (it == programs_.end()) return false;
  if (out) *out = it->second;
  return true;
}

void ProgramFile::Keep(uint64_t key, ProgramBinary binary) {
  Load();
  if (binary.bytes.empty() || binary.bytes.size() > kMaxProgramBytes) return;
  auto [it, added] = programs_.insert_or_assign(key, std::move(binary));
  (void)it;
  if (added) order_.push_back(key);
  // The oldest programs make room for new ones.
  while (order_.size() > kMaxPrograms) {
    programs_.erase(order_.front());
    order_.erase(order_.begin());
  }
  changed_ = true;
}

bool ProgramFile::Save() {
  if (!changed_) return true;
  std::vector<std::pair<uint64_t, const ProgramBinary*>> programs;
  programs.reserve(order_.size());
  for (uint64_t key : order_) programs.emplace_back(key, &programs_.at(key));
  const std::vector<uint8_t> bytes = Encode(programs);
  if (!WriteFileAtomic(name_, bytes.data(), bytes.size())) return false;
  changed_ = false;
  return true;
}

}  // namespace platform::gfx
