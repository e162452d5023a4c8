#include "script/LuaChunk.h"

#include <cstring>
#include <span>

#include "platform/ByteReader.h"

namespace script {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr int kMaxNesting = 200;  // function prototypes nested inside each other

// Reads the source layout field by field and writes the host layout.
class ChunkConverter {
 public:
  ChunkConverter(std::string_view in, size_t sourceSizeT, std::string& out)
      : in_(in), sizeT_(sourceSizeT), out_(out) {
    in_.Skip(kHeaderSize);
  }

  bool Run(std::string& error) {
    if (!Function(0)) {
      error = error_;
      return false;
    }
    if (in_.Remaining() != 0) {
      error = "precompiled chunk has trailing bytes";
      return false;
    }
    return true;
  }

 private:
  bool Fail(const char* what) {
    if (error_.empty()) error_ = what;
    in_.Fail();
    return false;
  }

  bool Copy(size_t n) {
    std::span<const uint8_t> bytes = in_.Bytes(n);
    if (bytes.size() != n) return Fail("truncated precompiled chunk");
    out_.append(reinterpret_cast<const char*>(bytes.data()), n);
    return true;
  }
  bool Byte(uint8_t& v) {
    if (!in_.U8(v)) return Fail("truncated precompiled chunk");
    out_.push_back(static_cast<char>(v));
    return true;
  }
  bool Int(int32_t& v) {
    if (!in_.I32(v)) return Fail("truncated precompiled chunk");
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((uint32_t(v) >> (8 * i)) & 0xFF));
    return true;
  }
  // A count followed by count items of at least minItemSize bytes each.
  bool Count(int32_t& n, size_t minItemSize) {
    if (!Int(n)) return false;
    if (n < 0) return Fail("negative count in precompiled chunk");
    if (minItemSize && uint64_t(n) * minItemSize > in_.Remaining()) return Fail("truncated precompiled chunk");
    return true;
  }
  // A size_t of the source's width, written in the host's.
  bool SizeT(uint64_t& v) {
    if (sizeT_ == 4) {
      uint32_t narrow = 0;
      if (!in_.U32(narrow)) return Fail("truncated precompiled chunk");
      v = narrow;
    } else if (!in_.U64(v)) {
      return Fail("truncated precompiled chunk");
    }
    if (v > in_.Remaining()) return Fail("truncated precompiled chunk");
    for (size_t i = 0; i < sizeof(size_t); ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return true;
  }
  bool String() {
    uint64_t n = 0;
    return SizeT(n) && Copy(static_cast<size_t>(n));
  }

  bool Function(int depth) {
    if (depth > kMaxNesting) return Fail("precompiled chunk nests too deeply");
    int32_t n = 0;
    uint8_t b = 0;
    if (!String()) return false;                    // source
    if (!Int(n) || !Int(n)) return false;           // line defined, last line defined
    for (int i = 0; i < 4; ++i)                     // upvalues, parameters, vararg, stack
      if (!Byte(b)) return false;
    if (!Count(n, 4) || !Copy(size_t(n) * 4)) return false;  // code
    if (!Count(n, 1)) return false;                 // constants
    for (int32_t i = 0; i < n; ++i) {
      uint8_t type = 0;
      if (!Byte(type)) return false;
      switch (type) {
        case 0: break;                              // nil
        case 1: if (!Copy(1)) return false; break;  // boolean
        case 3: if (!Copy(8)) return false; break;  // number
        case 4: if (!String()) return false; break; // string
        default: return Fail("bad constant in precompiled chunk");
      }
    }
    if (!Count(n, 1)) return false;                 // prototypes
    for (int32_t i = 0; i < n; ++i)
      if (!Function(depth + 1)) return false;
    if (!Count(n, 4) || !Copy(size_t(n) * 4)) return false;  // line info
    if (!Count(n, 1)) return false;                 // local variables
    for (int32_t i = 0, pc = 0; i < n; ++i)
      if (!String() || !Int(pc) || !Int(pc)) return false;  // name, start and end pc
    if (!Count(n, 1)) return false;                 // upvalue names
    for (int32_t i = 0; i < n; ++i)
      if (!String()) return false;
    return true;
  }

  platform::ByteReader in_;
  size_t sizeT_;
  std::string& out_;
  std::string error_;
};

}  // namespace

bool IsPrecompiledChunk(std::string_view bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "\x1bLua", 4) == 0;
}

bool ConvertChunkToHost(std::string_view chunk, std::string& out, std::string& error) {
  out.clear();
  if (!IsPrecompiledChunk(chunk)) {
    error = "not a precompiled chunk";
    return false;
  }
  if (chunk.size() < kHeaderSize) {
    error = "truncated precompiled chunk";
    return false;
  }
  auto h = [&](size_t i) { return static_cast<uint8_t>(chunk[i]); };
  if (h(4) != 0x51 || h(5) != 0) {
    error = "precompiled chunk of another Lua version";
    return false;
  }
  if (h(6) != 1 || h(7) != 4 || h(9) != 4 || h(10) != 8 || h(11) != 0) {
    error = "precompiled chunk of a foreign layout";
    return false;
  }
  size_t sizeT = h(8);
  if (sizeT != 4 && sizeT != 8) {
    error = "precompiled chunk of a foreign layout";
    return false;
  }
  // Chunks already in the host's layout are walked as well, so that counts and
  // lengths beyond the chunk's end never reach the loader (which would reserve
  // memory for them before it notices).
  out.reserve(chunk.size() + chunk.size() / 4);
  out.append(chunk.data(), kHeaderSize);
  out[8] = static_cast<char>(sizeof(size_t));
  ChunkConverter converter(chunk, sizeT, out);
  if (!converter.Run(error)) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace script
