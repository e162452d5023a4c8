#pragma once
// The map handlers played into a journal: a packet goes in through the one
// dispatcher and the journal's lines come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mode/journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

namespace journaltest {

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
  static bool Has(const Lines& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int CountOf(const Lines& lines, std::string_view prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  MapJournal journal{BuiltInLengths()};
  MapPacketDispatcher dispatcher{journal.Context()};
};

}  // namespace journaltest
