/*
 * Gives the item description windows their facts about an item: names, text, colour and slots from
 * the item tables, option names and hat effects from Lua, and the worn item to compare with.
 * Nothing is cached, so each call reflects the current state. Null strings, a missing bridge and
 * failed script calls become empty or false results, which spares the windows those checks.
 */
#include "client/itemdesc/ClientItemDescWindows.h"

#include "client/ClientObjects.h"
#include "client/book/ClientBookWindow.h"
#include "resource/File.h"
#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "ui/manager/UIWindowMgr.h"

std::string ClientItemDescData::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(services_.state_->m_itemTables, name);
  return name;
}

std::vector<std::string> ClientItemDescData::DescLines(const ITEM_INSTANCE& item) {
  std::vector<std::string> lines;
  // Null entries are dropped, so the result can hold fewer lines than the tables gave, and an
  // index into one list need not fit the other.
  for (const char* line : item.GetDescriptionLines(services_.state_->m_itemTables))
    if (line) lines.emplace_back(line);
  return lines;
}

std::string ClientItemDescData::KindName(const ITEM_INSTANCE& item) {
  const char* name = item.GetResourceName(services_.state_->m_itemTables);
  return name ? name : "";
}

int32_t ClientItemDescData::SlotCount(const ITEM_INSTANCE& item) {
  return item.GetSlotCount(services_.state_->m_itemTables);
}

int32_t ClientItemDescData::ItemNameColour(const ITEM_INSTANCE& item) {
  // The mask keeps the low 24 bits, so 0xFF102030 becomes 0x102030 and the value returned is never
  // negative.
  return int32_t(services_.state_->GetItemNameColor(item) & 0xFFFFFF);
}

bool ClientItemDescData::IsCard(int32_t itemId) { return services_.state_->m_itemTables.IsCard(itemId); }

bool ClientItemDescData::HasMoveRestriction(int32_t itemId) {
  // The record counts only if it carries the id asked for. Id 0 is ruled out first, since a blank
  // record with id 0 would otherwise match it.
  return itemId != 0 && services_.state_->m_itemTables.MoveInfo(itemId).itemId == itemId;
}

bool ClientItemDescData::IsBook(int32_t itemId) { return services_.state_->m_itemTables.IsBook(itemId); }

bool ClientItemDescData::HasItemInInventory(int32_t itemId) {
  return services_.state_->Items().inventory.HasId(itemId);
}

bool ClientItemDescData::HasBookFile(const std::string& itemIdText) {
  // The id text names a file: digits only.
  if (itemIdText.empty() || itemIdText.find_first_not_of("0123456789") != std::string::npos) return false;
  const CLanguage* language = run_.languages_.Current();
  // The file is opened only to learn whether it exists; its content is not read here. The path
  // depends on the current language and the language type as well as the id.
  CFile file(services_.state_->Files());
  return file.Open(LocalizedBookFile(language, itemIdText, services_.state_->ClientInfo().languageType), 0);
}

std::optional<std::string> ClientItemDescData::OptionName(int index) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  std::string name;
  // An empty name from a successful call is treated like a failure, so a caller that gets a value
  // always has text to show.
  if (!bridge || !bridge->Call("GetVarOptionName", "d>s", index, &name) || name.empty()) return std::nullopt;
  return name;
}

bool ClientItemDescData::IsEffectHatItem(int32_t itemId) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  bool effect = false;
  // Both the call's success and the value it wrote must be true; effect starts false for a script
  // that leaves it alone.
  return bridge && bridge->Call("IsEffectHatItem", "d>b", itemId, &effect) && effect;
}

std::optional<ITEM_INSTANCE> ClientItemDescData::WornItemToCompare(const ITEM_INSTANCE& item) {
  const UIWindowMgr* m = windows_.windowMgr_.get();
  // No comparison is offered while the window manager is absent or its itemComparison setting is
  // 0.
  if (!m || m->itemComparison == 0) return std::nullopt;
  const ITEM_INSTANCE* worn = services_.state_->GetWornItemAtLocation(&item);
  if (!worn) return std::nullopt;
  // A copy is returned, so the caller holds no pointer into the worn items, which may change while
  // a window is open.
  return *worn;
}

int ClientItemDescData::ServiceType() { return services_.state_->m_itemTables.ServiceType(); }

// Empty unless the client shows several charsets.
std::string ClientItemDescData::CharsetTag() {
  const CLanguage* language = run_.languages_.Current();
  return language ? language->GetCharsetTag(1) : std::string();
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemDescWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows,
                                                                      WindowRegistry& registry) {
  auto data = std::make_unique<ClientItemDescData>(run, services, windows);
  // The registry receives a plain pointer, so the returned owner must be kept while the windows
  // can still ask for facts.
  RegisterItemDescriptionWindows(registry, data.get());
  return data;
}
