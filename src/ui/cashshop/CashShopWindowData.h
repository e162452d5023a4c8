#pragma once
// What the cash shop window reads and asks of the client: the client state's
// tab lists, the remembered tab, the banners of the banner script, opening a
// web page (the charge page and the banners' links) in the system's browser,
// and, for the older shop, the object held by the mouse.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"
#include "ui/items/UIItemDropCntWnd.h"

namespace state {
struct ShopsRecord;
}

struct CashShopBanner {
  std::string image;
  std::string link;
};

class CashShopWindowData : public ui::WindowPort {
 public:
  virtual state::ShopsRecord* Shops() = 0;
  // The tab remembered from the last opening (one settings entry), 0-10.
  virtual int SavedTab() = 0;
  virtual void SaveTab(int tab) = 0;
  // Opens an http or https address in the system's browser; false when the
  // address was refused (any other kind of address) or could not be opened.
  virtual bool OpenPage(const std::string& address) = 0;
  // The player's account id (the stock query of the older shop names it).
  virtual uint32_t AccountId() = 0;
  // The banners the banner script lists (picture, link).
  virtual std::vector<CashShopBanner> LoadBanners() = 0;
  // The object held by the mouse, and the start of a drag of a good (the
  // older shop's kinds: 6 from the goods, 4 from the cart).
  virtual ui::HeldItemFacts Held() = 0;
  virtual void BeginDrag(int kind, const ITEM_INSTANCE& item) = 0;
  // Whether the trade window with another player is open (drops then end the drag).
  virtual bool ExchangeOpen() = 0;
};
