// The barter group: the goods lists of the two barter markets.
#include "mode/handlers/barter/BarterHandlers.h"

#include <string>
#include <vector>

#include "mode/handlers/barter/BarterPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = BarterContext;

constexpr size_t kGoodBytes = 25, kGoodWithLookBytes = 31, kExpandedGoodBytes = 32, kExpandedGoodShortBytes = 26,
                 kMaterialBytes = 12;

// Both windows of a market made (or found) and refreshed.
void OpenWindows(Ctx& c, int market, int purchase) {
  for (int id : {market, purchase})
    if (c.windows.MakeWindow(id)) c.windows.SendWindowMsg(id, WindowMsg::Rebuild);
}

// 0x0B0E (25-byte goods) and 0x0B78 (31 bytes: a view id and the equip
// location follow). The goods are the whole entries the length holds.
void ReadBarterList(PacketReader& in, Ctx& c, bool withLook) {
  if (!in.Ok()) return;
  const size_t size = withLook ? kGoodWithLookBytes : kGoodBytes;
  std::vector<state::BarterItem> goods;
  while (in.Has(size)) {
    state::BarterItem g;
    g.itemIdText = std::to_string(in.U32());
    g.itemType = in.U8();
    g.count = in.I32();
    g.unlimited = g.count == -1 ? 1 : 0;
    g.currencyItemId = static_cast<int32_t>(in.U32());
    g.price = in.I32();
    g.weight = in.I32() / 10;
    g.index = in.I32();
    if (withLook) {
      g.viewId = in.U16();
      g.equipLocation = in.U32();
    }
    goods.push_back(std::move(g));
  }
  c.barter.FillBarterMarket(goods);
  OpenWindows(c, WindowId::Bartermarket, WindowId::BarterItemPurchase);
}

void OnBarterList(PacketReader& in, Ctx& c) { ReadBarterList(in, c, false); }
void OnBarterListWithLooks(PacketReader& in, Ctx& c) { ReadBarterList(in, c, true); }

// 0x0B79 (32-byte goods) and 0x0B56 (26 bytes: no view id or location): a
// signed count of goods, each followed by its 12-byte materials. A count of
// goods or materials reaching past the packet drops the whole list.
void ReadExpandedList(PacketReader& in, Ctx& c, bool withLook) {
  const int32_t count = in.I32();
  if (!in.Ok()) return;
  const size_t size = withLook ? kExpandedGoodBytes : kExpandedGoodShortBytes;
  std::vector<state::ExpandedBarterItem> goods;
  const auto broken = [&](const char* what) {
    c.log.Line(std::string("map server: an expanded barter list whose ") + what +
               " reaches past its packet was dropped");
  };
  if (count > 0 && static_cast<size_t>(count) > in.Remaining() / size) return broken("count of goods");
  for (int32_t i = 0; i < count; ++i) {
    if (!in.Has(size)) return broken("count of goods");
    state::ExpandedBarterItem g;
    g.itemIdText = std::to_string(in.U32());
    g.itemType = in.U16();
    g.count = in.I32();
    g.weight = static_cast<float>(in.I32() / 10);
    g.index = in.I32();
    g.price = in.I32();
    if (withLook) {
      g.viewId = in.U16();
      g.equipLocation = in.U32();
    }
    const int32_t materials = in.I32();
    if (materials < 0 || static_cast<size_t>(materials) > in.Remaining() / kMaterialBytes)
      return broken("count of materials");
    for (int32_t m = 0; m < materials; ++m) {
      state::BarterMaterial material;
      material.itemId = in.U32();
      material.minRefine = in.U16();
      material.count = in.I32();
      material.itemType = in.U16();
      g.materials.push_back(material);
    }
    g.unlimited = g.count == -1 ? 1 : 0;
    goods.push_back(std::move(g));
  }
  if (!in.Ok()) return;
  c.barter.FillExpandedBarterMarket(goods);
  OpenWindows(c, WindowId::ExpandedBartermarket, WindowId::ExpandedBarterItemPurchase);
}

void OnExpandedList(PacketReader& in, Ctx& c) { ReadExpandedList(in, c, true); }
void OnExpandedListShort(PacketReader& in, Ctx& c) { ReadExpandedList(in, c, false); }

}  // namespace

void RegisterBarter(MapGroupKit& kit) {
  auto& c = kit.store.Make(BarterContext{kit.ports.Get<BarterPort>(), kit.ports.Get<WindowsPort>(), kit.log});
  kit.router.Group("barter", c)
      .On<&OnBarterList>(0x0B0E)
      .On<&OnBarterListWithLooks>(0x0B78)
      .On<&OnExpandedList>(0x0B79)
      .On<&OnExpandedListShort>(0x0B56);
}
