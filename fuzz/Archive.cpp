// Resource archives: header, the bounded table stream, every entry.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "resource/VPak.h"
#include "fakes/resource/VPakFakes.h"

namespace {

class BytesSource : public FakeCMemFile {
 public:
  BytesSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint32_t GetSize() override { return static_cast<uint32_t>(size_); }
  const uint8_t* Read(uint32_t offset, uint32_t length) override {
    if (static_cast<uint64_t>(offset) + length > size_) return nullptr;
    copy_.assign(data_ + offset, data_ + offset + length);
    return copy_.data();
  }

 private:
  const uint8_t* data_;
  size_t size_;
  std::vector<uint8_t> copy_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  BytesSource source(data, size);
  CVPak pak;
  if (!pak.Open(&source)) return 0;
  for (const VPAK_ENTRY& e : pak.Entries()) {
    if (!pak.IsReadable(e) || e.realSize > (16u << 20)) continue;
    std::vector<uint8_t> buffer(static_cast<size_t>(e.realSize) + 1);
    pak.ReadEntry(e, buffer.data(), e.realSize);
    // The load by name, as the file manager reads (the first entry of each
    // hash's run by the index's copy of its fields).
    uint32_t size = 0;
    uint8_t* whole = pak.LoadEntry(
        e.key, [](size_t n) { return static_cast<uint8_t*>(std::malloc(n + 1)); }, [](void* p) { std::free(p); },
        &size);
    std::free(whole);
  }
  pak.ForEachStoredName([](std::string_view) {});
  return 0;
}
