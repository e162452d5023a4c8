/*
 * Builds archives in memory and reads them back. An archive is a 46-byte header, the stored bytes
 * of the entries, and a deflated table with one record per listed entry. Offsets in the header and
 * in the records count from the end of the header, which is why the reader adds 46 to them.
 * Overrides change single fields as they are written and leave the others as computed, while the
 * reader is strict and throws at the first thing that does not fit.
 */
#pragma once
// A small archive writer of the tests' own, independent of the program's
// writer: it lays out the bytes field by field so that every field can be
// bent to make broken archives.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

// Writes the low byte first whatever the host's byte order: 0x200 becomes 00 02 00 00.
inline void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Makes a zlib stream. The string starts at the worst-case size and is cut to the length compress2
// reports; without the cut, zero bytes would trail the stream.
inline std::string Deflate(const std::string& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  std::string out(length, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), 9) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(length);
  return out;
}

struct Entry {
  Entry() = default;
  Entry(std::string n, std::string d, uint8_t f = 1) : name(std::move(n)), data(std::move(d)), flags(f) {}
  std::string name;
  std::string data;
  uint8_t flags = 1;  // bit 0: stored deflated
  // Overrides of the record's fields (as written, after the data is placed).
  std::optional<uint32_t> packedSize, storedSize, realSize, offset;
  // Replaces the stored bytes (for example a broken stream).
  std::optional<std::string> stored;
  // False: the bytes are written but the table does not list them (a gap).
  bool listed = true;
};

struct Archive {
  std::vector<Entry> entries;  // written and recorded in this order
  uint32_t version = 0x200;
  // Written to the header and also added to the count field, so a reader must take it off again.
  // Two entries with a bias of 5 store 2 + 7 + 5 = 14, and 14 - 5 - 7 gives 2.
  uint32_t countBias = 0;
  std::optional<uint32_t> countField;  // default: count + 7 + countBias
  std::optional<std::string> tableBlock;  // replaces the uncompressed records
  std::optional<std::string> packedTable;  // replaces the compressed table
  std::optional<uint32_t> tableSizeField, packedTableSizeField, tableOffsetField;
  // The explicit length keeps the closing zero byte; built from the literal alone, the string
  // would stop at 15 characters.
  std::string magic = std::string("Veroda ze Radar\0", 16);

  std::string Build() const {
    std::string body;
    std::string records;
    uint32_t listedCount = 0;
    for (const Entry& e : entries) {
      // Replacement bytes win over the flag. Only bit 0 matters here, so flags 0x03 are stored
      // deflated like 0x01, and the other bits just go into the record.
      std::string stored = e.stored ? *e.stored : (e.flags & 1) ? Deflate(e.data) : e.data;
      uint32_t offset = static_cast<uint32_t>(body.size());
      body += stored;
      // The bytes are already in the body, so later offsets skip over them, but neither a record
      // nor the count mentions them.
      if (!e.listed) continue;
      ++listedCount;
      records += e.name;
      records.push_back('\0');
      Put32(records, e.packedSize.value_or(static_cast<uint32_t>(stored.size())));
      Put32(records, e.storedSize.value_or(static_cast<uint32_t>(stored.size())));
      Put32(records, e.realSize.value_or(static_cast<uint32_t>(e.data.size())));
      records.push_back(static_cast<char>(e.flags));
      Put32(records, e.offset.value_or(offset));
    }
    // Replaced records are still compressed and measured. A replaced packed table skips
    // compression, and the unpacked size written is still that of the records.
    if (tableBlock) records = *tableBlock;
    std::string packed = packedTable ? *packedTable : Deflate(records);

    std::string out = magic;
    // Pads or cuts any magic to 16 bytes so that the fields behind it keep their places: table
    // offset at 30, bias at 34, count at 38, version at 42.
    out.resize(16, '\0');
    out.append(14, '\0');
    Put32(out, tableOffsetField.value_or(static_cast<uint32_t>(body.size())));
    Put32(out, countBias);
    Put32(out, countField.value_or(listedCount + 7 + countBias));
    Put32(out, version);
    out += body;
    Put32(out, packedTableSizeField.value_or(static_cast<uint32_t>(packed.size())));
    Put32(out, tableSizeField.value_or(static_cast<uint32_t>(records.size())));
    out += packed;
    return out;
  }
};

// A tiny reader of the tests' own: name -> (flags, stored bytes inflated).
struct ReadBack {
  std::string name;
  uint8_t flags;
  uint32_t offset;
  uint32_t storedSize;
  std::string data;
};

inline uint32_t Get32(const std::string& s, size_t at) {
  if (at + 4 > s.size()) throw std::runtime_error("short");
  uint32_t v = 0;
  // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
  // extend its sign over the higher bytes.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}

inline std::vector<ReadBack> ReadArchive(const std::string& file) {
  if (file.size() < 46 || file.compare(0, 16, std::string("Veroda ze Radar\0", 16)) != 0)
    throw std::runtime_error("not an archive");
  uint32_t tablePos = Get32(file, 30) + 46;
  uint32_t count = Get32(file, 38) - Get32(file, 34) - 7;
  if (Get32(file, 42) != 0x200) throw std::runtime_error("version");
  uint32_t packed = Get32(file, tablePos);
  uint32_t size = Get32(file, tablePos + 4);
  // The 8ull makes the sum 64-bit, so a huge packed size cannot wrap round and pass.
  if (tablePos + 8ull + packed > file.size()) throw std::runtime_error("table past end");
  std::string table(size, '\0');
  uLongf length = size;
  if (uncompress(reinterpret_cast<Bytef*>(table.data()), &length,
                 reinterpret_cast<const Bytef*>(file.data() + tablePos + 8), packed) != Z_OK || length != size)
    throw std::runtime_error("table inflate");
  std::vector<ReadBack> out;
  size_t pos = 0;
  for (uint32_t i = 0; i < count; ++i) {
    size_t nul = table.find('\0', pos);
    if (nul == std::string::npos) throw std::runtime_error("record");
    ReadBack r;
    r.name = table.substr(pos, nul - pos);
    pos = nul + 1;
    const uint32_t packedSize = Get32(table, pos), storedSize = Get32(table, pos + 4), realSize = Get32(table, pos + 8);
    r.flags = static_cast<uint8_t>(table.at(pos + 12));
    r.offset = Get32(table, pos + 13);
    r.storedSize = storedSize;
    // After its name a record has 17 bytes: three sizes of 4, the flags byte and the offset of 4.
    pos += 17;
    if (storedSize != packedSize) throw std::runtime_error("stored != packed");
    if (r.offset + 46ull + storedSize > file.size()) throw std::runtime_error("entry past end");
    std::string stored = file.substr(r.offset + 46, storedSize);
    if (r.flags & 1) {
      r.data.assign(realSize, '\0');
      // Takes the room available in and gives the length produced out, so a stream that inflates
      // to fewer bytes than recorded is caught too.
      uLongf got = realSize;
      if (uncompress(reinterpret_cast<Bytef*>(r.data.data()), &got, reinterpret_cast<const Bytef*>(stored.data()),
                     storedSize) != Z_OK || got != realSize)
        throw std::runtime_error("entry inflate");
    } else {
      r.data = stored;
    }
    out.push_back(r);
  }
  // The records must use up the table exactly; a count that is too low leaves bytes over and fails
  // here.
  if (pos != table.size()) throw std::runtime_error("table has trailing bytes");
  return out;
}

}  // namespace fixture
