/*
 * Converts a shop's title and goods to a JSON document and back, and exchanges it with the web
 * service. RequestSave builds the document from the owner's open shop and OnSaveComplete reports a
 * kept save. RequestLoad leads to OnLoadComplete, which fills `title` and items_ through
 * ReadStoreJson and then asks the owner to apply them. Reset sets the addresses that both requests
 * need. The callbacks use this object, so it must outlive the posted work.
 */
#include "contents/web/WebShopBackup.h"

#include <algorithm>

namespace web {

using nlohmann::json;

namespace {

// Returns a reference into `object`, or to one shared null value when the name is missing or
// `object` is no object. Lookups can therefore be chained without checks, but the result must not
// outlive the document.
const json& Member(const json& object, const char* name) {
  static const json none;
  if (!object.is_object()) return none;
  auto it = object.find(name);
  return it == object.end() ? none : *it;
}

// Takes true and false as well as numbers, where anything but 0 counts as true; a missing member
// is false.
bool BoolOf(const json& object, const char* name) {
  const json& value = Member(object, name);
  if (value.is_boolean()) return value.get<bool>();
  return IntOf(object, name, 0) != 0;
}

}  // namespace

void MerchantStoreBackup::Reset() {
  title.clear();
  items_.clear();
  const std::string address = identity_.ServiceAddress();
  if (address.empty()) return;
  saveUrl_ = address + "/MerchantStore/save";
  loadUrl_ = address + "/MerchantStore/load";
}

bool MerchantStoreBackup::RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& worldName,
                                      int32_t kind) {
  if (accountId == 0 || characterId == 0 || loadUrl_.empty()) return false;
  return work_.RequestPost(kPoolKeys[7], loadUrl_,
                           forms::MerchantStoreLoad(accountId, characterId, identity_.Token(), kind, worldName),
                           WebWorkMgr::kMaxAnswer, "",
                           [this](const WorkResult& result, const net::WebAnswer& answer) {
                             OnLoadComplete(result, answer.body);
                           });
}

void MerchantStoreBackup::RequestSave(uint32_t accountId, uint32_t characterId, const std::string& worldName,
                                      int32_t kind) {
  // Stored before the address check, so LastSaveKind changes even when nothing is posted.
  // OnSaveComplete reads it when the answer arrives.
  lastSaveKind_ = kind;
  if (saveUrl_.empty()) return;  // no service: nothing to post to
  const std::string document = SaveDocument(owners_.MyShopItems());
  const bool queued = work_.RequestPost(
      kPoolKeys[8], saveUrl_,
      forms::MerchantStoreSave(accountId, characterId, identity_.Token(), worldName, kind, document),
      WebWorkMgr::kMaxAnswer, "fail", [this](const WorkResult& result, const net::WebAnswer& answer) {
        --pendingSaves_;
        OnSaveComplete(result, answer.body);
      });
  // Raised only for a queued post, as only its callback lowers the count again.
  if (queued) ++pendingSaves_;
}

std::string MerchantStoreBackup::SaveDocument(const std::vector<ITEM_INSTANCE>& goods) const {
  // A null becomes an array with the first push_back, so a shop without goods is written as
  // "Item": null. The options of each item work the same way.
  json list = nullptr;
  for (const ITEM_INSTANCE& item : goods) {
    json options = nullptr;
    const int optionCount = std::clamp(item.optionCount, 0, kMaxOptions);
    for (int i = 0; i < optionCount; ++i)
      options.push_back({{"OptIndex", static_cast<int16_t>(item.options[i].index)},
                         {"Value", static_cast<int16_t>(item.options[i].value)},
                         {"Parm1", item.options[i].parameter}});
    // Keys in the writer's order (sorted), as the service has always read them.
    list.push_back({{"ID", item.GetItemId()},
                    {"Count", item.count},
                    {"Identified", item.identified != 0},
                    {"RefiningLevel", item.refine},
                    {"GradeLevel", item.grade},
                    {"Slot_1", item.cards[0]},
                    {"Slot_2", item.cards[1]},
                    {"Slot_3", item.cards[2]},
                    {"Slot_4", item.cards[3]},
                    {"RandomOptionCount", optionCount},
                    {"RandomOptionList", options},
                    {"Price", item.price}});
  }
  // The title is kept in the program's code page; the document is UTF-8.
  json data = {{"Title", net::AnsiToUtf8(title)}, {"Item", list}};
  // The replace handler puts a substitute character in place of invalid UTF-8, where the default
  // handler would throw.
  return json{{"data", data}}.dump(3, ' ', false, json::error_handler_t::replace);
}

void MerchantStoreBackup::ReadStoreJson(const json& data) {
  items_.clear();
  title = net::Utf8ToAnsi(TextOf(data, "Title"));
  const json& list = Member(data, "Item");
  // By now the old goods are gone and the title is replaced, so a document without a list leaves
  // the backup with no goods.
  if (!list.is_array()) return;
  for (const json& element : list) {
    // A null element is still read, as an item whose fields from the document are all 0; numbers,
    // texts and arrays are skipped.
    if (!element.is_object() && !element.is_null()) continue;
    ITEM_INSTANCE item;
    item.SetItemId(IntOf(element, "ID", 0));
    item.count = IntOf(element, "Count", 0);
    item.identified = BoolOf(element, "Identified") ? 1 : 0;
    item.refine = IntOf(element, "RefiningLevel", 0);
    item.grade = static_cast<int16_t>(IntOf(element, "GradeLevel", 0));
    item.cards[0] = IntOf(element, "Slot_1", 0);
    item.cards[1] = IntOf(element, "Slot_2", 0);
    item.cards[2] = IntOf(element, "Slot_3", 0);
    item.cards[3] = IntOf(element, "Slot_4", 0);
    // The record holds five options: a larger count from the service would
    // make every reader of the record walk past them.
    const json& options = Member(element, "RandomOptionList");
    int filled = 0;
    if (options.is_array())
      for (const json& option : options) {
        if (filled == kMaxOptions) break;
        item.options[filled].index = static_cast<uint16_t>(IntOf(option, "OptIndex", 0));
        item.options[filled].value = static_cast<uint16_t>(IntOf(option, "Value", 0));
        item.options[filled].parameter = static_cast<uint8_t>(IntOf(option, "Parm1", 0));
        ++filled;
      }
    // The count comes from the document's own number, not from `filled`, and is held to the range:
    // 9 becomes 5 and -1 becomes 0.
    item.optionCount = std::clamp(IntOf(element, "RandomOptionCount", 0), 0, kMaxOptions);
    item.price = IntOf(element, "Price", 0);
    item.secondPrice = item.price;
    items_.push_back(item);
  }
}

void MerchantStoreBackup::OnLoadComplete(const WorkResult& result, const std::string& text) {
  if (!result.success) return;
  std::optional<ServiceAnswer> answer = ReadServiceAnswer(text.substr(0, text.find('\0')));
  if (!answer || answer->type != 1) return;
  const json& data = Member(answer->document, "data");
  ReadStoreJson(data);
  // Nothing to apply when there is neither a list nor a title. An empty array is not null, so it
  // still reaches the owner.
  if (Member(data, "Item").is_null() && title.empty()) return;
  owners_.ApplyBackup();
}

void MerchantStoreBackup::OnSaveComplete(const WorkResult& result, const std::string& text) {
  if (!result.success) return;
  std::optional<ServiceAnswer> answer = ReadServiceAnswer(text.substr(0, text.find('\0')));
  if (!answer || answer->type != 1) return;
  // Other kinds are saved as well, but without a chat line.
  if (lastSaveKind_ == 0 || lastSaveKind_ == 1) owners_.ShowSaved(lastSaveKind_);
}

}  // namespace web
