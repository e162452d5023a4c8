/*
 * Passes the server's reform answers to the reform window and supplies that window with the reform
 * tables. The tables belong to ClientReformWindows and are made on first use; ClientReform reaches
 * them through the window, so its item check depends on the window being there.
 */
#include "client/reform/ClientReform.h"

#include <string>

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "script/ItemDBToIDMgr.h"
#include "state/ClientState.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

UIItemReformWnd* ReformWindow(UIWindowMgr& windows) {
  return dynamic_cast<UIItemReformWnd*>(windows.GetWindow(WindowId::ItemReform));
}

}  // namespace

const CItemReformMgr* ClientReformWindows::Reforms() {
  // If the maker yields nothing, tables_ stays null and the next call tries again.
  if (!tables_ && make_) {
    tables_ = make_();
    if (tables_) tables_->Load();
  }
  return tables_.get();
}

bool ClientReform::IsReformItem(uint32_t itemId) {
  UIItemReformWnd* window = ReformWindow(a_.windows);
  // With no window or no tables the answer is false, the same as for an item that cannot be
  // reformed.
  const CItemReformMgr* reforms = window ? window->Tables() : nullptr;
  return reforms && reforms->IsReformItem(static_cast<int32_t>(itemId));
}

void ClientReform::FillReform(uint32_t itemId) {
  if (UIItemReformWnd* window = ReformWindow(a_.windows))
    window->SendMsg(nullptr, WindowMsg::Rebuild, static_cast<intptr_t>(itemId));
}

void ClientReform::ShowReformNotice(std::string_view text) {
  // The copy supplies the ending zero byte and lives just until SendMsg has returned.
  const std::string shown(text);
  if (UIItemReformWnd* window = ReformWindow(a_.windows))
    window->SendMsg(nullptr, WindowMsg::Notice, reinterpret_cast<intptr_t>(shown.c_str()));
}

void ClientReform::ShowMadeItem(uint16_t index) {
  const ITEM_INSTANCE item = a_.state.Items().inventory.Get(index);
  // Index 0 means the inventory gave no item, so no description opens.
  if (item.index != 0) ShowItemDescription(a_.windows, nullptr, item, 1);
}

void RegisterReform(ClientMapHandlers& map) { map.Add<ClientReform, ReformPort>(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterReformWindowFamily(RunRecord& run, WindowsRecord& windows,
                                                                    WindowRegistry& registry) {
  auto facts = std::make_unique<BoundFamilyFacts<ClientReformWindows>>(
      run.later_.reform, [&run, &windows]() -> std::unique_ptr<CItemReformMgr> {
        return std::make_unique<CItemReformMgr>(&run.resourceMgr_.Files(), [&windows](const std::string& name) {
          // The name table is looked up at each call because managers_ may still be null; a name
          // then resolves to id 0.
          CItemDBToIDMgr* names = windows.managers_ ? windows.managers_->ItemDbToId() : nullptr;
          return names ? names->GetItemId(name) : 0;
        });
      });
  RegisterItemReformWindow(registry, facts.get());
  return facts;
}
