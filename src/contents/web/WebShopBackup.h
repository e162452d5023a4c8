#pragma once
// The merchant-store backup: when the player closes an open shop its set-up
// (title, goods with their counts and prices) goes to the web service, and
// the shop set-up window can load it back and fill itself again with the
// goods the player still has. Both posts name the shop kind (0 a vending
// shop, 1 a buying store). With no service, a failed post or an answer that
// is not a "Type" 1 document, nothing changes and nothing is shown.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "contents/web/WebUserData.h"
#include "script/ItemInstance.h"

namespace web {

// Where the backup reads the open shop and hands a loaded one.
class ShopBackupOwners {
 public:
  virtual ~ShopBackupOwners() = default;
  // The goods of the open shop, in list order (count and price kept in the records).
  virtual std::vector<ITEM_INSTANCE> MyShopItems() = 0;
  // A set-up window (41, else 174) takes the loaded backup; false when none is open.
  virtual bool ApplyBackup() = 0;
  // The chat line of a save the service kept (the kind of the last save).
  virtual void ShowSaved(int32_t kind) = 0;
};

class MerchantStoreBackup {
 public:
  // The most random options a record holds.
  static constexpr int kMaxOptions = 5;

  MerchantStoreBackup(WebWorkMgr& work, WebIdentity& identity, ShopBackupOwners& owners)
      : work_(work), identity_(identity), owners_(owners) {}

  // Empties the title and the goods, and takes the service address again
  // (the old addresses stay when there is none).
  void Reset();
  const std::string& SaveUrl() const { return saveUrl_; }
  const std::string& LoadUrl() const { return loadUrl_; }

  // The shop's title (set by the set-up window when it opens a shop, and by a load).
  std::string title;
  const std::vector<ITEM_INSTANCE>& Items() const { return items_; }
  void ClearItems() { items_.clear(); }
  int32_t LastSaveKind() const { return lastSaveKind_; }

  // Asks for the backup of the kind; false (nothing asked) with an id of 0 or no service.
  bool RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& worldName, int32_t kind);
  // Posts the open shop's set-up under the kind.
  void RequestSave(uint32_t accountId, uint32_t characterId, const std::string& worldName, int32_t kind);

  // The saved document for the goods: {"data": {"Item": [...] or null, "Title": ...}}.
  std::string SaveDocument(const std::vector<ITEM_INSTANCE>& goods) const;
  // Title and goods from a document's "data" (texts in UTF-8).
  void ReadStoreJson(const nlohmann::json& data);

  // `text`: the answer body as the service sent it (UTF-8).
  void OnLoadComplete(const WorkResult& result, const std::string& text);
  void OnSaveComplete(const WorkResult& result, const std::string& text);
  int PendingSaves() const { return pendingSaves_; }

 private:
  WebWorkMgr& work_;
  WebIdentity& identity_;
  ShopBackupOwners& owners_;
  std::string saveUrl_, loadUrl_;
  std::vector<ITEM_INSTANCE> items_;
  int32_t lastSaveKind_ = 0;
  int pendingSaves_ = 0;
};

}  // namespace web
