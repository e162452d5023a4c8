#pragma once
// The map handlers played into a journal: a packet goes in through the one
// dispatcher and the journal's lines come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

namespace journaltest {

// Writes a packet field after field, little-endian; Sized() fills in the
// length word of a variable packet.
class Writer {
 public:
  explicit Writer(uint16_t id) { Int(id, 2); }
  Writer& Int(int64_t value, int width) {
    // A field wider than eight bytes carries the value's sign in its upper bytes.
    for (int i = 0; i < width; ++i)
      bytes.push_back(static_cast<uint8_t>(i < 8 ? value >> (8 * i) : (value < 0 ? -1 : 0)));
    return *this;
  }
  Writer& Name(const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
  }
  std::vector<uint8_t> Sized() const {
    std::vector<uint8_t> b = bytes;
    b[2] = static_cast<uint8_t>(b.size()), b[3] = static_cast<uint8_t>(b.size() >> 8);
    return b;
  }
  std::vector<uint8_t> bytes;
};

class JournalTest : public ::testing::Test {
 protected:
  using Bytes = std::vector<uint8_t>;
  using Lines = std::vector<std::string>;

  static const PacketLengthTable& BuiltInLengths() {
    static const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
    return lengths;
  }
  // The lines one packet writes.
  Lines Run(const Bytes& packet) {
    journal.lines.clear();
    dispatcher.Handle(packet.data(), packet.size());
    return journal.lines;
  }
  // The same without the dispatcher's own log lines (a packet shorter than
  // its fields is logged once and dropped before its handler runs).
  Lines RunQuiet(const Bytes& packet) {
    Lines lines = Run(packet);
    std::erase_if(lines, [](const std::string& l) { return l.rfind("log: ", 0) == 0; });
    return lines;
  }
  static bool Has(const Lines& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int CountOf(const Lines& lines, std::string_view prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  // Feeds every id of a handler group its table's length (a variable packet
  // with `entries` bytes more, every byte 0x7F: read whole, nothing past it),
  // then the packet one byte short and the id alone (no line may hold `cut`),
  // and a variable packet's length word past the bytes (no line may hold
  // `inflated`) and below its fixed part (no line may hold `cut`). Gives the
  // number of ids fed.
  int FeedMalformed(std::string_view group, size_t entries, std::string_view cut, std::string_view inflated) {
    const PacketRouter& router = dispatcher.Router();
    int ids = 0;
    auto never = [](const Lines& lines, std::string_view text, uint16_t id) {
      for (const std::string& l : lines) EXPECT_EQ(l.find(text), std::string::npos) << std::hex << id << " " << l;
    };
    for (uint16_t id : router.HandledIds()) {
      if (router.GroupOf(id) != group) continue;
      ++ids;
      const PacketLengthInfo info = BuiltInLengths().GetLength(id);
      const bool variable = info.kind != kPacketFixed;
      Bytes p(static_cast<size_t>(info.value) + (variable ? entries : 0), 0x7F);
      p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
      if (variable) p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
      never(Run(p), "shorter than its fields", id);
      for (size_t size : {p.size() - 1, size_t{2}}) never(Run(Bytes(p.begin(), p.begin() + long(size))), cut, id);
      if (variable) {
        Bytes longer = p;
        longer[2] = 0xFF, longer[3] = 0x7F;
        never(Run(longer), inflated, id);
        Bytes header = p;
        header[2] = 6, header[3] = 0;
        never(Run(header), cut, id);
      } else {
        // Bytes beyond the table's length belong to the next packet.
        Bytes more(300, 0x41);
        more[0] = uint8_t(id), more[1] = uint8_t(id >> 8);
        Run(more);
      }
    }
    return ids;
  }

  MapJournal journal{BuiltInLengths()};
  MapPacketDispatcher dispatcher{journal.Context()};
};

}  // namespace journaltest
