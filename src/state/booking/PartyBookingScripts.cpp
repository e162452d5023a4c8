/*
 * Wraps the two script queries as callbacks that hold the bare bridge pointer, so the bridge must
 * outlive them; without a bridge both callbacks stay empty and LoadBookingRegions loads nothing.
 */
#include "script/LuaBridge.h"
#include "state/booking/PartyBookingList.h"

namespace state {

BookingScripts BookingScriptsOf(script::CLuaBridge* bridge) {
  if (!bridge) return {};
  BookingScripts scripts;
  // A failing call, or one without a name, ends its list.
  scripts.region = [bridge](int region, std::string& name) {
    int unused = 0;
    name.clear();
    return bridge->HasFunction("queryRegionInfo") && bridge->Call("queryRegionInfo", "d>ds", region, &unused, &name) &&
           !name.empty();
  };
  scripts.map = [bridge](int region, int map, BookingMap& out) {
    int unused1 = 0, unused2 = 0, c1 = 0, c2 = 0, c3 = 0;
    out.name.clear();
    if (!bridge->HasFunction("queryMapInfo") ||
        !bridge->Call("queryMapInfo", "dd>ddsddd", region, map, &unused1, &unused2, &out.name, &c1, &c2, &c3) ||
        out.name.empty())
      return false;
    // c1 lands in the lowest byte and c3 in the third: 255, 128, 0 gives 0x0080FF.
    out.colour = uint32_t(c3 & 0xFF) << 16 | uint32_t(c2 & 0xFF) << 8 | uint32_t(c1 & 0xFF);
    return true;
  };
  return scripts;
}

}  // namespace state
