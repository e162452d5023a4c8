/*
 * Sends a ShowItem message to a description window made on demand, and for a clicked link may fill
 * a second window with the worn item to compare. The shared helper does the opening, and the link
 * handler calls it before it looks at the comparison.
 */
#include "ui/manager/ItemDescription.h"

#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

UIWindow* ShowItemDescription(UIWindowMgr& windows, UIWindow* from, const ITEM_INSTANCE& item, intptr_t refresh) {
  UIWindow* description = windows.MakeWindow(WindowId::ItemCollection);
  // The item's address travels as an integer, so the item must stay alive until SendMsg returns.
  if (description) description->SendMsg(from, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&item), refresh);
  return description;
}

UIWindow* ShowItemDescription(UIWindow& from, const ITEM_INSTANCE& item, intptr_t refresh) {
  UIWindowMgr* windows = from.Manager();
  return windows ? ShowItemDescription(*windows, &from, item, refresh) : nullptr;
}

void OpenItemDescription(UIWindow& from, intptr_t item, intptr_t flag) {
  auto* record = reinterpret_cast<const ITEM_INSTANCE*>(item);
  UIWindowMgr* m = from.Manager();
  if (!record || !m) return;
  ShowItemDescription(*m, &from, *record);
  if (m->itemComparison == 0 || flag != 0) return;
  const ITEM_INSTANCE* worn = m->Context().state.GetWornItemAtLocation(record);
  // With nothing worn in that place, only the description stays open.
  if (!worn) return;
  if (UIWindow* compare = m->MakeWindow(WindowId::ItemCollectionComparison))
    compare->SendMsg(&from, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(worn), 1);
  else
    m->DeleteWindow(WindowId::ItemCollectionComparison);
}
