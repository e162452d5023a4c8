#include "mode/handlers/navigation/NavigationHandlers.h"

#include "mode/handlers/navigation/NavigationPort.h"
#include "network/PacketReader.h"

namespace {

constexpr uint16_t kNavigationRequest = 0x08E2, kAirshipState = 0x096B;
constexpr size_t kNameField = 16;

// 0x08E2: u8 kind at 2, u8 options at 3 (three decimal digits: hundreds
// transport services, tens scrolls, units airships), u8 quiet at 4, the
// target name in 16 bytes from 5, i16 x, y and id at 21, 23 and 25.
void OnNavigationRequest(PacketReader& in, NavigationContext& c) {
  NavigationRequest r;
  r.kind = in.U8();
  const int digits = in.U8();
  r.quiet = in.U8();
  r.name = in.FixedString(kNameField);
  r.x = in.I16();
  r.y = in.I16();
  r.id = in.I16();
  if (!in.Ok()) return;
  r.options = static_cast<uint8_t>((digits >= 100 ? 1 : 0) | ((digits / 10) % 10 != 0 ? 2 : 0) |
                                   (digits % 10 >= 1 ? 4 : 0));
  c.navigation.StartNavigation(r);
}

// 0x096B: u8 state at 2.
void OnAirshipState(PacketReader& in, NavigationContext& c) {
  const int state = in.U8();
  if (in.Ok() && state != 1 && state != 2) c.navigation.ClearAirshipMode();
}

}  // namespace

void RegisterNavigation(MapGroupKit& kit) {
  auto& c = kit.store.Make(NavigationContext{kit.ports.Get<NavigationPort>()});
  kit.router.Group("navigation", c)
      .On<&OnNavigationRequest>(kNavigationRequest)
      .On<&OnAirshipState>(kAirshipState);
  kit.beforePackets.push_back([&c] { c.navigation.FollowPlayer(); });
}
