/*
 * Caches graphics program binaries in one file, under a key hashed from the driver text and both
 * shader sources. Load reads and indexes the file once, at the latest on the first Find or Keep;
 * the check of a program's bytes waits until Take. New programs gather in kept_, which goes before
 * inFile_, and Save writes both back in one new file. changed_ says that the file is out of date:
 * without it Save does nothing, and the destructor makes a last call to Save.
 */
#include "platform/gfx/ProgramStore.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <cstdio>
#include <optional>
#include <unordered_set>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"
#include "platform/gfx/Fnv1a.h"

namespace platform::gfx {

namespace {

// "TVPB", then the layout's version, the program count and the programs: key,
// format, byte count, a check of the bytes, the bytes.
constexpr uint32_t kMagic = 0x42505654u;
constexpr uint32_t kVersion = 1;
// A single program larger than this is not kept.
constexpr uint32_t kMaxProgramBytes = 4u << 20;

}  // namespace

// Everything in this text reaches the keys made with it, so a change in the processors allowed to
// the process or in LP_NUM_THREADS makes stored programs miss. A failed affinity call counts as 0
// processors.
std::string ProgramDriver(const std::string& rendererAndVersion) {
  std::string driver = rendererAndVersion;
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int count = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
  driver += " / processors " + std::to_string(count);
  if (const char* threads = std::getenv("LP_NUM_THREADS")) driver += std::string(" / threads ") + threads;
  return driver;
}

uint64_t ProgramKey(const std::string& driver, const std::string& vertexSource, const std::string& fragmentSource) {
  // Each part with its length, so that no two different triples run together alike.
  uint64_t hash = kFnv1aStart;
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
    w.U64(Fnv1a(kFnv1aStart, binary->bytes.data(), binary->bytes.size()));
    w.Bytes(binary->bytes.data(), binary->bytes.size());
  }
  return out;
}

bool ProgramFile::Index(const std::vector<uint8_t>& bytes, std::vector<Entry>* entries) {
  entries->clear();
  ByteReader r(bytes.data(), bytes.size());
  uint32_t count = 0;
  if (r.U32() != kMagic || r.U32() != kVersion || !r.U32(count) || count > kMaxPrograms) return false;
  for (uint32_t i = 0; i < count && r.Ok(); ++i) {
    Entry entry;
    uint32_t size = 0;
    if (!r.U64(entry.key) || !r.U32(entry.format) || !r.U32(size) || !r.U64(entry.check)) break;
    if (size == 0 || size > kMaxProgramBytes) r.Fail();
    entry.offset = r.Position();
    entry.size = size;
    if (r.Skip(size)) entries->push_back(entry);
  }
  // A failed read and bytes left over both reject the whole file, including the entries already
  // gathered.
  if (!r.Ok() || r.Remaining() != 0) {
    entries->clear();
    return false;
  }
  return true;
}

bool ProgramFile::Take(const std::vector<uint8_t>& bytes, const Entry& entry, ProgramBinary* out) {
  // Comparing with the bytes left after the offset avoids adding offset and size, a sum that could
  // wrap.
  if (entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset) return false;
  const uint8_t* data = bytes.data() + entry.offset;
  if (Fnv1a(kFnv1aStart, data, entry.size) != entry.check) return false;
  if (out) {
    out->format = entry.format;
    out->bytes.assign(data, data + entry.size);
  }
  return true;
}

ProgramFile::~ProgramFile() { Save(); }

void ProgramFile::Load() {
  if (loaded_) return;
  // Set before the file is opened, so a missing or damaged file is not tried again on each lookup.
  loaded_ = true;
  auto damaged = [&] {
    std::fprintf(stderr, "graphics: the program cache %s is damaged; it is made again\n", name_.c_str());
    changed_ = true;  // the next save replaces it
  };
  FileHandle file;
  if (!file.Open(name_, FileHandle::Mode::Read)) return;
  const uint64_t size = file.Size();
  if (size == 0) return;
  if (size > kMaxFileBytes) return damaged();  // not read at all
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::vector<Entry> entries;
  if (file.ReadAt(0, bytes.data(), bytes.size()) != bytes.size() || !Index(bytes, &entries)) return damaged();
  file_ = std::move(bytes);
  for (const Entry& entry : entries) {
    // If a key occurs twice, the first entry stands and fileOrder_ lists it once.
    if (inFile_.emplace(entry.key, entry).second) fileOrder_.push_back(entry.key);
  }
}

bool ProgramFile::Find(uint64_t key, ProgramBinary* out) {
  Load();
  if (auto it = kept_.find(key); it != kept_.end()) {
    if (out) *out = it->second;
    return true;
  }
  auto it = inFile_.find(key);
  if (it == inFile_.end()) return false;
  if (!Take(file_, it->second, out)) {
    std::fprintf(stderr, "graphics: a program of the program cache %s is damaged; it is made again\n", name_.c_str());
    // Later lookups of the key are then plain misses, without another check or message, until Keep
    // supplies the program again.
    inFile_.erase(it);
    changed_ = true;
    return false;
  }
  // Keys stand in order of first use, each once. A hit in kept_ needs no such step, as Keep has
  // already listed it.
  if (std::find(used_.begin(), used_.end(), key) == used_.end()) used_.push_back(key);
  return true;
}

void ProgramFile::Keep(uint64_t key, ProgramBinary binary) {
  Load();
  // Index rejects a whole file over one empty or oversized program, so such a program must never
  // get in.
  if (binary.bytes.empty() || binary.bytes.size() > kMaxProgramBytes) return;
  kept_.insert_or_assign(key, std::move(binary));
  inFile_.erase(key);
  if (std::find(used_.begin(), used_.end(), key) == used_.end()) used_.push_back(key);
  changed_ = true;
}

bool ProgramFile::Save() {
  if (!changed_) return true;
  // The programs of this run first, then the file's others, as many as fit.
  std::vector<std::pair<uint64_t, const ProgramBinary*>> programs;
  std::deque<ProgramBinary> fromFile;  // stays where it is as it grows
  std::unordered_set<uint64_t> written;
  // The file stays within what Load reads: the header, then per program its
  // key, format, size and check before the bytes.
  constexpr size_t kHeaderBytes = 12, kEntryHeaderBytes = 24;
  // The 12 bytes are three 32-bit numbers, and the 24 are 8 + 4 + 4 + 8. One program of 100 bytes
  // makes a file of 136. A call to fits that succeeds also reserves the space; one that fails
  // leaves room for a smaller program later.
  size_t total = kHeaderBytes;
  auto fits = [&](size_t programBytes) {
    if (total + kEntryHeaderBytes + programBytes > kMaxFileBytes) return false;
    total += kEntryHeaderBytes + programBytes;
    return true;
  };
  auto add = [&](uint64_t key) {
    if (programs.size() >= kMaxPrograms || written.count(key)) return;
    if (auto it = kept_.find(key); it != kept_.end()) {
      if (!fits(it->second.bytes.size())) return;
      written.insert(key);
      programs.emplace_back(key, &it->second);
      return;
    }
    auto entry = inFile_.find(key);
    if (entry == inFile_.end() || !fits(entry->second.size)) return;
    ProgramBinary binary;
    if (!Take(file_, entry->second, &binary)) {
      // Gives back what fits reserved, as the damaged program is left out.
      total -= kEntryHeaderBytes + entry->second.size;
      return;
    }
    written.insert(key);
    fromFile.push_back(std::move(binary));
    programs.emplace_back(key, &fromFile.back());
  };
  // When the limits are reached, programs not used in this run are the first to be dropped. A key
  // in both lists is written once, thanks to the written set.
  for (uint64_t key : used_) add(key);
  for (uint64_t key : fileOrder_) add(key);
  const std::vector<uint8_t> bytes = Encode(programs);
  if (!WriteFileAtomic(name_, bytes.data(), bytes.size())) return false;
  // Cleared only after the write succeeds, so a failed save is tried again by the next call or the
  // destructor.
  changed_ = false;
  return true;
}

}  // namespace platform::gfx
