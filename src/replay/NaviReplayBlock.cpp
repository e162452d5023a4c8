/*
 * Turns the navigation state into a run of tagged blocks and back. The writer frames the values
 * between a start and an end block; the reader walks the blocks and picks each field by its tag,
 * so a block that is absent leaves its default. Entries and route links are nested records with a
 * fixed field order, and the write and read helpers for them must change together.
 */
#include "replay/NaviReplayBlock.h"

#include <algorithm>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "replay/TypedBlock.h"

namespace replay {

namespace {

// The reader knows a value by its tag alone, so renumbering one makes that value unreadable in
// replays already written.
enum NaviTag : uint16_t {
  kStart = 8000, kEnd = 8001, kOptionA = 8002, kOptionB = 8003, kOptionC = 8004, kAirship = 8005,
  kResult = 8006, kSelected = 8007, kTarget = 8008, kValueA = 8009, kValueB = 8010, kCompact = 8011,
  kState = 8012, kPage = 8013, kSearchKind = 8014, kSearchText = 8015, kInfoPanel = 8016, kPathShown = 8017,
  kRouteCost = 8018, kFinalApproach = 8019, kLeg = 8020, kWalkEnds = 8021, kRouteLink = 8022, kHidden = 8023,
};

void CountedText(platform::ByteWriter& w, const std::string& text) {
  // The count is cut to what 16 bits hold and the bytes are cut with it, so the two agree: a text
  // of 70000 bytes is stored as 65535 and its first 65535 bytes.
  const size_t n = std::min<size_t>(text.size(), 0xFFFF);
  w.U16(uint16_t(n));
  w.Bytes(text.data(), n);
}

void WriteObject(platform::ByteWriter& w, const NaviObjectRecord& o) {
  w.I32(o.type);
  w.I32(o.value);
  w.I32(o.x);
  w.I32(o.y);
  CountedText(w, o.name);
  CountedText(w, o.secondName);
  CountedText(w, o.mapName);
}

std::vector<uint8_t> EntryBytes(const NaviEntryRecord& e) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.I32(e.kind);
  // A map name has no count because it is the last thing in the record: a name of 8 bytes after
  // the 4 of the kind gives 12, and the reader takes all that is left.
  if (e.kind == 0 || e.kind == 1) w.Bytes(e.mapName.data(), e.mapName.size());
  // An entry of these kinds without an object is written as its kind alone, which ReadEntry
  // refuses.
  if ((e.kind == 2 || e.kind == 3) && e.object) WriteObject(w, *e.object);
  return out;
}

bool ReadCounted(platform::ByteReader& in, std::string& text) {
  uint16_t n = 0;
  if (!in.U16(n)) return false;
  const auto bytes = in.Bytes(n);
  if (!in.Ok()) return false;
  // Assigned after the reader has confirmed that all n bytes were there, so a short record leaves
  // the text as it was.
  text.assign(bytes.begin(), bytes.end());
  return true;
}

std::optional<NaviObjectRecord> ReadObject(platform::ByteReader& in) {
  NaviObjectRecord o;
  if (!in.I32(o.type) || !in.I32(o.value) || !in.I32(o.x) || !in.I32(o.y)) return std::nullopt;
  if (!ReadCounted(in, o.name) || !ReadCounted(in, o.secondName) || !ReadCounted(in, o.mapName)) return std::nullopt;
  return o;
}

std::optional<NaviEntryRecord> ReadEntry(std::span<const uint8_t> data) {
  platform::ByteReader in(data);
  NaviEntryRecord e;
  if (!in.I32(e.kind)) return std::nullopt;
  if (e.kind == 0 || e.kind == 1) {
    const auto rest = in.Rest();
    e.mapName.assign(rest.begin(), rest.end());
  } else if (e.kind == 2 || e.kind == 3) {
    e.object = ReadObject(in);
    if (!e.object) return std::nullopt;
  }
  return e;
}

}  // namespace

std::vector<uint8_t> WriteNaviReplayBlock(const NaviReplayBlock& s) {
  std::vector<uint8_t> out;
  BlockBuilder b(out);
  b.Empty(kStart);
  b.U8(kOptionA, s.optionA);
  b.U8(kOptionB, s.optionB);
  b.U8(kOptionC, s.optionC);
  b.I32(kAirship, s.airshipMode);
  // One block for each link, in route order; the reader appends them as they come, so the order of
  // the blocks is the order of the route.
  for (const NaviLinkRecord& link : s.route) {
    std::vector<uint8_t> bytes;
    platform::ByteWriter w(bytes);
    WriteObject(w, link.link);
    w.I32(link.destX);
    w.I32(link.destY);
    CountedText(w, link.destMap);
    b.Record(kRouteLink, bytes);
  }
  b.I32(kValueA, s.valueA);
  b.I32(kValueB, s.valueB);
  b.U8(kCompact, s.compactWindow);
  b.I32(kPage, s.windowPage);
  b.I32(kSearchKind, s.searchKind);
  b.I32(kInfoPanel, s.infoPanel);
  b.U8(kPathShown, s.pathShown);
  b.I32(kRouteCost, s.routeCost);
  b.U8(kFinalApproach, s.finalApproach);
  b.I32(kLeg, s.legIndex);
  b.U8(kHidden, s.windowHidden);
  b.I32(kState, s.state);
  if (!s.searchText.empty()) b.Text(kSearchText, s.searchText);
  const auto entry = [&b](uint16_t tag, const NaviEntryRecord& e) { b.Record(tag, EntryBytes(e)); };
  // A result of kind 2 or above is written just when it has an object; kinds 0 and 1 need none.
  for (const NaviEntryRecord& e : s.results)
    if (e.kind > 1 ? e.object.has_value() : true) entry(kResult, e);
  if (s.selected) entry(kSelected, *s.selected);
  if (s.target) entry(kTarget, *s.target);
  if (s.walkEnds) {
    std::vector<uint8_t> bytes;
    platform::ByteWriter w(bytes);
    for (int32_t v : *s.walkEnds) w.I32(v);
    b.Record(kWalkEnds, bytes);
  }
  b.Empty(kEnd);
  return out;
}

long ReadNaviReplayBlock(std::span<const uint8_t> bytes, NaviReplayBlock& s) {
  // Cleared first, so values without a block read as defaults and not as what the caller's object
  // held before.
  s = NaviReplayBlock{};
  return WalkBlock(bytes, kStart, kEnd, [&](const BlockRecord& r) {
    const auto flag = [&](uint8_t& field) {
      // A block of another width leaves the field at its default and the walk goes on: four bytes
      // under a one-byte tag change nothing.
      if (r.data.size() == 1) field = r.data[0];
    };
    const auto value = [&](int32_t& field) {
      if (r.data.size() == 4) field = static_cast<int32_t>(FieldU32(r.data));
    };
    switch (r.tag) {
      case kOptionA: flag(s.optionA); break;
      case kOptionB: flag(s.optionB); break;
      case kOptionC: flag(s.optionC); break;
      case kAirship: value(s.airshipMode); break;
      case kValueA: value(s.valueA); break;
      case kValueB: value(s.valueB); break;
      case kCompact: flag(s.compactWindow); break;
      case kPage: value(s.windowPage); break;
      case kSearchKind: value(s.searchKind); break;
      case kInfoPanel: value(s.infoPanel); break;
      case kPathShown: flag(s.pathShown); break;
      case kRouteCost: value(s.routeCost); break;
      case kFinalApproach: flag(s.finalApproach); break;
      case kLeg: value(s.legIndex); break;
      case kHidden: flag(s.windowHidden); break;
      case kState: value(s.state); break;
      case kSearchText: s.searchText.assign(r.data.begin(), r.data.end()); break;
      case kResult:
        // An unreadable result is dropped by itself; those before and after it are kept.
        if (auto e = ReadEntry(r.data)) s.results.push_back(*e);
        break;
      // A repeated tag replaces the earlier entry, and an unreadable one leaves the field empty.
      case kSelected: s.selected = ReadEntry(r.data); break;
      case kTarget: s.target = ReadEntry(r.data); break;
      case kWalkEnds:
        if (r.data.size() >= 16) {
          platform::ByteReader in(r.data);
          // Braces evaluate their items from left to right, so the four reads follow the order
          // written. Bytes beyond the 16 are ignored.
          s.walkEnds = std::array<int32_t, 4>{in.I32(), in.I32(), in.I32(), in.I32()};
        }
        break;
      case kRouteLink: {
        platform::ByteReader in(r.data);
        NaviLinkRecord link;
        auto object = ReadObject(in);
        // The reads run in the writer's order and stop at the first failure, so a link is added
        // whole or not at all.
        if (object && in.I32(link.destX) && in.I32(link.destY) && ReadCounted(in, link.destMap)) {
          link.link = *object;
          s.route.push_back(std::move(link));
        }
        break;
      }
      default: break;
    }
  });
}

}  // namespace replay
