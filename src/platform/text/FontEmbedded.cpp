/*
 * Checks an embedded-OpenType image, gets the plain font bytes out of it and registers them as a
 * private font. ReadEotHeader comes first on both routes and gives the sizes, flags and data
 * offset that the later steps rely on. Compressed data goes to a forked child, which sends an
 * eight-byte length and then the font back over a pipe, while other data is copied out and, if
 * flagged, XORed in place. Deleting uses the reference that a successful load handed out.
 */
#include "platform/text/FontEmbedded.h"

#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>

extern "C" {
#include <libeot/libeot.h>
}

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/LoadedLibrary.h"
#include "platform/text/Font.h"

namespace platform {
namespace {

// A name: a 16-bit padding word, a 16-bit byte count, then UTF-16LE bytes.
bool ReadName(ByteReader& r, std::u16string& out) {
  // An odd byte count is refused because the loop takes two bytes per unit: a length of 6 gives
  // three units. Has(length) covers the whole name beforehand, so the reads in the loop are not
  // checked one by one.
  uint16_t padding = 0, length = 0;
  if (!r.U16(padding) || !r.U16(length) || (length & 1) || !r.Has(length)) return false;
  out.clear();
  for (size_t i = 0; i < length; i += 2) out.push_back(static_cast<char16_t>(r.U16()));
  return true;
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// libeot is loaded when the first compressed font is opened (by the parent,
// before it forks), not when the program starts; null when it is missing.
using EotToTrueType = decltype(&::EOT2ttf_buffer);
// One attempt is made per process. A failed load leaves the pointer null and is not repeated, so a
// library installed later is found only after a restart.
EotToTrueType LoadEotLibrary() {
  static std::once_flag once;
  static EotToTrueType decode = nullptr;
  std::call_once(once, [] {
    if (void* library = LoadLibraryFile(TV_LIBEOT_FILE))
      decode = reinterpret_cast<EotToTrueType>(LibraryFunction(library, "EOT2ttf_buffer"));
  });
  return decode;
}

}  // namespace

std::optional<EotHeader> ReadEotHeader(const uint8_t* data, size_t size, std::string* error) {
  // A null pointer counts as an empty image whatever size came with it, so it is reported as too
  // short.
  if (!data) size = 0;
  EotHeader h;
  ByteReader r(data, size);
  uint16_t magic = 0;
  if (!r.U32(h.eotSize) || !r.U32(h.fontDataSize) || !r.U32(h.version) || !r.U32(h.flags) || !r.Skip(10) ||
      !r.U8(h.charset) || !r.U8(h.italic) || !r.U32(h.weight) || !r.U16(h.fsType) || !r.U16(magic)) {
    Fail(error, "file too short for an embedded-OpenType header");
    return std::nullopt;
  }
  // The magic number lies at byte 34 (16 + 10 + 1 + 1 + 4 + 2), behind the sizes and style fields,
  // so an image under 36 bytes has already failed above.
  if (magic != kEotMagic) {
    Fail(error, "not an embedded-OpenType file (bad magic number)");
    return std::nullopt;
  }
  if (h.version != 0x00010000 && h.version != 0x00020001 && h.version != 0x00020002) {
    Fail(error, "unknown embedded-OpenType version");
    return std::nullopt;
  }
  // Bytes after eotSize are tolerated. Keeping eotSize within the buffer lets the last check below
  // measure against eotSize alone.
  if (h.eotSize > size) {
    Fail(error, "embedded-OpenType file is truncated");
    return std::nullopt;
  }
  // Unicode and code-page ranges, checksum adjustment, four reserved words.
  if (!r.Skip(16 + 8 + 4 + 16) || !ReadName(r, h.familyName) || !ReadName(r, h.styleName) ||
      !ReadName(r, h.versionName) || !ReadName(r, h.fullName)) {
    Fail(error, "embedded-OpenType names run past the end");
    return std::nullopt;
  }
  // Later versions append fields, so the two tests add up: 0x00020002 takes both branches,
  // 0x00010000 neither.
  if (h.version >= 0x00020001) {
    std::u16string root;
    if (!ReadName(r, root)) {
      Fail(error, "embedded-OpenType root string runs past the end");
      return std::nullopt;
    }
  }
  if (h.version >= 0x00020002) {
    uint32_t checksum, eudcCodePage, eudcFlags, eudcSize;
    uint16_t padding, signatureSize;
    if (!r.U32(checksum) || !r.U32(eudcCodePage) || !r.U16(padding) || !r.U16(signatureSize) ||
        !r.Skip(signatureSize) || !r.U32(eudcFlags) || !r.U32(eudcSize) || !r.Skip(eudcSize)) {
      Fail(error, "embedded-OpenType signature or EUDC data run past the end");
      return std::nullopt;
    }
  }
  h.fontDataOffset = r.Position();
  // No sum is formed that could wrap, and the subtraction cannot go below zero because
  // fontDataSize was compared with eotSize just before. With eotSize 1000 and fontDataSize 800,
  // the offset may be at most 200.
  if (h.fontDataSize == 0 || h.fontDataSize > h.eotSize || h.fontDataOffset > h.eotSize - h.fontDataSize) {
    Fail(error, "embedded-OpenType font data does not fit the file");
    return std::nullopt;
  }
  return h;
}

namespace {

// The most font data one decompression may give.
constexpr size_t kMaxFontBytes = size_t(64) << 20;

// A pipe may take fewer bytes than offered, so each round goes on from where the last one stopped.
bool WriteAll(int fd, const void* data, size_t length) {
  auto* p = static_cast<const uint8_t*>(data);
  while (length > 0) {
    ssize_t n = ::write(fd, p, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    length -= size_t(n);
  }
  return true;
}

// In the child: decompresses and writes the size (8 bytes) and the font to fd.
[[noreturn]] void DecompressInChild(EotToTrueType decode, const uint8_t* data, unsigned size, int fd) {
  // Handlers inherited from the parent are dropped, so a fault ends the child by its signal, which
  // the parent reads from the wait status.
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, SIG_DFL);
  EOTMetadata metadata{};
  uint8_t* font = nullptr;
  unsigned fontSize = 0;
  EOTError status = decode(data, size, &metadata, &font, &fontSize);
  // Warnings (EOT_WARN and above) still give a font.
  if ((status != EOT_SUCCESS && status < EOT_WARN) || !font || fontSize == 0 || fontSize > kMaxFontBytes)
    ::_exit(10 + int(status) % 100);
  // The length goes first so that the parent can compare it with what arrived. Exit code 0 means
  // both writes completed, and _exit leaves out the exit handlers and stdio flushing that belong
  // to the parent.
  uint8_t length[8];
  ByteWriter(length, sizeof length).U64(fontSize);
  ::_exit(WriteAll(fd, length, sizeof length) && WriteAll(fd, font, fontSize) ? 0 : 3);
}

}  // namespace

std::optional<std::vector<uint8_t>> DecompressMicroTypeExpress(const uint8_t* data, size_t size, std::string* error) {
  auto header = ReadEotHeader(data, size, error);
  if (!header) return std::nullopt;
  if (!(header->flags & kEotFlagCompressed)) {
    if (error) *error = "the font data is not compressed";
    return std::nullopt;
  }
  const EotToTrueType decode = LoadEotLibrary();
  if (!decode) {
    if (error) *error = "the font decompressor (" TV_LIBEOT_FILE ") is not installed";
    return std::nullopt;
  }
  // libeot reads damaged MicroType Express data past its buffers, so it runs in
  // a child process: a fault there is a font that does not load, never a crash
  // of the program, and a child that does not finish in time is stopped.
  int fds[2];
  // Close-on-exec keeps the write end out of programs started meanwhile by other threads; a copy
  // held there would delay end of file.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    if (error) *error = "cannot start the font decompressor";
    return std::nullopt;
  }
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // The decoder gets the image from its first byte, header included, and only up to eotSize.
    DecompressInChild(decode, data, static_cast<unsigned>(header->eotSize), fds[1]);
  }
  ::close(fds[1]);
  if (child < 0) {
    ::close(fds[0]);
    if (error) *error = "cannot start the font decompressor";
    return std::nullopt;
  }
  std::vector<uint8_t> received;
  uint64_t expected = UINT64_MAX;
  bool tooLong = false;
  // One deadline covers the whole transfer, so a child that sends a little at a time does not
  // extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  uint8_t buffer[65536];
  // The parent's own write end is closed by now; otherwise read would not report end of file when
  // the child exits.
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    // A passed deadline must not reach poll, where a negative timeout waits without end. It
    // becomes 0 here and ends as a timeout, as does a poll error other than EINTR.
    int ready = left.count() > 0 ? ::poll(&p, 1, int(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      tooLong = true;
      ::kill(child, SIGKILL);
      break;
    }
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    received.insert(received.end(), buffer, buffer + n);
    // The child checks the same limit, but damaged data may make it send anything, so the parent
    // bounds its own memory too. The 8 is the length prefix.
    if (received.size() > kMaxFontBytes + 8) {
      ::kill(child, SIGKILL);
      break;
    }
  }
  ::close(fds[0]);
  int status = 0;
  // Waiting on every path leaves no zombie. The read end is closed first, so a child still writing
  // is not stuck on a full pipe while the parent waits.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (received.size() >= 8) expected = ByteReader(std::span<const uint8_t>(received)).U64();
  if (!tooLong && WIFEXITED(status) && WEXITSTATUS(status) == 0 && expected == received.size() - 8)
    return std::vector<uint8_t>(received.begin() + 8, received.end());
  if (error) {
    // Tested first, because the SIGKILL sent on a timeout would otherwise be reported as damaged
    // data.
    if (tooLong)
      *error = "MicroType Express data: the decompressor did not finish";
    else if (WIFSIGNALED(status))
      *error = "MicroType Express data is damaged (the decompressor stopped on signal " +
               std::to_string(WTERMSIG(status)) + ")";
    else
      *error = "MicroType Express data cannot be decompressed";
  }
  return std::nullopt;
}

int32_t LoadEmbeddedOpenType(const uint8_t* data, size_t size, const std::string& family, uint32_t* fontRef) {
  if (fontRef) *fontRef = 0;
  auto header = ReadEotHeader(data, size);
  if (!header) return kEmbedFontDataInvalid;
  std::vector<uint8_t> font;
  if (header->flags & kEotFlagCompressed) {
    // MicroType Express: libeot undoes the obfuscation and the compression and
    // hands back the TrueType font.
    auto decoded = DecompressMicroTypeExpress(data, size);
    // A missing library or a timeout gives this status too, and the reason is dropped as no error
    // string is passed.
    if (!decoded) return kEmbedDecompressFailed;
    font = std::move(*decoded);
  } else {
    // In bounds because ReadEotHeader has placed this range within eotSize, and eotSize within the
    // buffer.
    font.assign(data + header->fontDataOffset, data + header->fontDataOffset + header->fontDataSize);
    if (header->flags & kEotFlagXorEncrypted)
      for (uint8_t& b : font) b ^= 0x50;
  }
  uint32_t id = 0;
  switch (AddPrivateFontMemory(std::move(font), family, &id)) {
    case PrivateFontResult::Added:
      if (fontRef) *fontRef = id;
      return kEmbedOk;
    case PrivateFontResult::NameExists: return kEmbedFontNameExists;
    case PrivateFontResult::InvalidData: break;
  }
  return kEmbedFontDataInvalid;
}

// A failed load leaves 0 in fontRef, so passing that on returns false without asking for a
// removal.
bool DeleteEmbeddedFont(uint32_t fontRef) { return fontRef != 0 && RemovePrivateFont(fontRef); }

}  // namespace platform
