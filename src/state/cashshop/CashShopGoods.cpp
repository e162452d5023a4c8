/*
 * Builds cash shop goods as item records and filters the tab lists held in ShopsRecord. Both
 * makers start from Base and then fill the extra words, which the header's accessors read back.
 * Search writes its copies into the search tab, replacing the previous result.
 */
#include "state/cashshop/CashShopGoods.h"

#include <algorithm>

#include "state/shops/ShopsRecord.h"

namespace state::cashshop {

namespace {

constexpr int32_t kGoodType = 4;

ITEM_INSTANCE Base(uint32_t itemId, uint32_t price, std::string_view name) {
  ITEM_INSTANCE g;
  g.type = kGoodType;
  // Valid tests for a non-zero index, so -1 is what lets TabGoods keep the good.
  g.index = -1;
  g.SetItemId(static_cast<int32_t>(itemId));
  g.price = g.secondPrice = static_cast<int32_t>(price);
  g.identified = 1;
  g.SetName(name);
  return g;
}

}  // namespace

// Code 8 is taken by limited goods, so tab 8 maps to 0xFFFF, while tab 3 stays 3.
uint16_t SaleTabCode(int tab) { return tab == 8 ? kSpecialTabCode : static_cast<uint16_t>(tab); }

ITEM_INSTANCE MakeGood(uint32_t itemId, uint32_t price, int tab, std::string_view name) {
  ITEM_INSTANCE g = Base(itemId, price, name);
  g.extra[3] = SaleTabCode(tab);
  return g;
}

ITEM_INSTANCE MakeLimitedGood(uint32_t itemId, uint32_t total, uint32_t remaining, uint32_t price,
                              uint32_t saleStart, uint32_t saleEnd, std::string_view name) {
  ITEM_INSTANCE g = Base(itemId, price, name);
  g.count = static_cast<int32_t>(total);
  g.extra[0] = static_cast<int32_t>(remaining);
  g.extra[1] = static_cast<int32_t>(saleStart);
  g.extra[2] = static_cast<int32_t>(saleEnd);
  g.extra[3] = 8;
  return g;
}

std::vector<ITEM_INSTANCE> TabGoods(const ShopsRecord& shops, int tab) {
  std::vector<ITEM_INSTANCE> goods;
  if (const ItemListRecord* list = shops.CashShopTab(tab))
    for (const ITEM_INSTANCE& g : *list)
      if (Valid(g)) goods.push_back(g);
  return goods;
}

size_t Search(ShopsRecord& shops, std::string_view text, int tabs) {
  ItemListRecord* found = shops.CashShopTab(kSearchTab);
  if (!found) return 0;
  found->Clear();
  std::vector<int32_t> ids;
  // Stopping below the search tab keeps the loop from reading the list it appends to.
  for (int tab = 0; tab < std::min(tabs, kSearchTab); ++tab) {
    const ItemListRecord* list = shops.CashShopTab(tab);
    if (!list) continue;
    for (const ITEM_INSTANCE& g : *list) {
      if (g.name.find(text) == std::string::npos) continue;
      const int32_t id = g.GetItemId();
      // The first tab holding an id wins, and the copy keeps that tab's sale code.
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
      ids.push_back(id);
      found->Append(g);
    }
  }
  return ids.size();
}

}  // namespace state::cashshop
