/*
 * Runs each listed request function once and collects a readable line for each mismatch with its
 * listed id or the packet-length table. An entry goes through the tests in order: duplicate id,
 * missing function, written id, then length. Faults are gathered rather than thrown, so one pass
 * reports the problems of all features.
 */
#include "requests/RequestChecks.h"

#include <algorithm>
#include <map>

#include "network/PacketLengthTable.h"

namespace requests {

namespace {

std::string IdText(uint16_t id) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  // Takes four bits at a time from the top, so 0x0A25 gives 0, A, 2, 5 and keeps its leading zero.
  for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(id >> shift) & 0xF];
  return text;
}

}  // namespace

std::vector<std::string> CheckRequests(std::span<const RequestFeature> features, const PacketLengthTable& lengths) {
  std::vector<std::string> faults;
  std::map<uint16_t, std::string> seen;
  for (const RequestFeature& feature : features) {
    for (const RequestEntry& entry : feature.entries) {
      const std::string who = std::string(feature.name) + " " + entry.name + " (" + IdText(entry.id) + ")";
      // emplace leaves an existing entry alone, so a repeated id is reported against its first
      // listing, and the repeat still goes through the tests below.
      auto [at, fresh] = seen.emplace(entry.id, who);
      if (!fresh) faults.push_back(who + ": the id is written by " + at->second + " too");
      if (!entry.sample) {
        faults.push_back(who + ": no function");
        continue;
      }
      const Packet packet = entry.sample();
      if (PacketIdOf(packet) != entry.id) {
        faults.push_back(who + ": writes " + IdText(PacketIdOf(packet)));
        // The length lookup below goes by the listed id, so it would say nothing about a packet
        // that carries another one.
        continue;
      }
      const PacketLengthInfo length = lengths.GetLength(entry.id);
      if (length.kind == kPacketFixed) {
        if (static_cast<int>(packet.size()) != length.value)
          faults.push_back(who + ": " + std::to_string(packet.size()) + " bytes, the table says " +
                           std::to_string(length.value));
      } else if (length.kind == kPacketVariable) {
        // Bytes 2C 01 at offset 2 read as 300; a packet too short to hold the field reads as 0.
        const size_t field = packet.size() >= 4 ? static_cast<size_t>(packet[2] | packet[3] << 8) : 0;
        if (field != packet.size())
          faults.push_back(who + ": its length field says " + std::to_string(field) + " of " +
                           std::to_string(packet.size()) + " bytes");
        else if (static_cast<int>(packet.size()) < length.value)
          faults.push_back(who + ": " + std::to_string(packet.size()) + " bytes, shorter than the table's base " +
                           std::to_string(length.value));
      } else if (static_cast<int>(packet.size()) != lengths.SendLength(entry.id)) {
        // Reached when the table calls the id neither fixed nor variable and its send length
        // differs from the bytes written.
        faults.push_back(who + ": the table has no length for it");
      }
    }
  }
  return faults;
}

std::vector<uint16_t> RequestIds(std::span<const RequestFeature> features) {
  std::vector<uint16_t> ids;
  for (const RequestFeature& feature : features)
    for (const RequestEntry& entry : feature.entries) ids.push_back(entry.id);
  std::sort(ids.begin(), ids.end());
  // unique drops only neighbouring repeats, so the sort has to come first.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace requests
