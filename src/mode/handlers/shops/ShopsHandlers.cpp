#include "mode/handlers/shops/ShopsHandlers.h"

#include "mode/handlers/shops/ShopPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = ShopsContext;

void OnSearchStorePosition(PacketReader& in, Ctx& c) {
  const int16_t x = in.I16(), y = in.I16();
  if (in.Ok()) c.shops.SetSearchedShop(x, y);
}

}  // namespace

void RegisterShops(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(ShopsContext{p.Get<ShopPort>()});
  kit.router.Group("shops", c)
      .On<&OnSearchStorePosition>(0x083D);
}
