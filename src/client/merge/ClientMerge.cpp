/*
 * An offer only fills a merge window that is already open and is dropped otherwise, while a
 * finished merge changes the inventory with or without that window.
 */
#include "client/merge/ClientMerge.h"

#include "client/map/ClientMap.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/merge/CMergeItemWnd.h"

void ClientMerge::OfferMerge(const std::vector<int16_t>& indexes) {
  if (auto* window = dynamic_cast<CMergeItemWnd*>(a_.windows.GetWindow(WindowId::MergeItem)))
    window->SetCandidates(indexes);
}

void ClientMerge::ApplyMerge(int index, int count) {
  auto& inventory = a_.state.Items().inventory;
  // A copy, so it survives the removal below: a stack of 3 merged to 10 is removed as 3, set to 10
  // and added again.
  ITEM_INSTANCE stack = inventory.Get(index);
  // An index with no items ends here, before the inventory or a window is touched.
  if (stack.count <= 0) return;
  // The stack goes with its whole count and comes back with the merged one.
  inventory.RemoveCount(index, stack.count);
  stack.count = count;
  inventory.Add(stack);
  a_.windows.SendRefreshToInfoWnds();
  if (UIWindow* window = a_.windows.GetWindow(WindowId::MergeItem)) window->Invalidate();
}

void RegisterMerge(ClientMapHandlers& map) { map.Add<ClientMerge, MergePort>(); }
