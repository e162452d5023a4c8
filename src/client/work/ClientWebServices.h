#pragma once
// The web services of the run: the post library, the background work manager
// (two workers, made and started by the start-up chain, stopped and taken
// down by the teardown), and the managers of the account's settings, the
// character's skill use levels and the guild emblems, over the client state
// and the connection. Until the chain makes the work manager every call does
// nothing, so a client without it runs as one without a service.
#include <functional>
#include <memory>
#include <string>

#include "client/Later.h"
#include "contents/web/WebEmblems.h"
#include "contents/web/WebShopBackup.h"
#include "contents/web/WebUserData.h"
#include "shell/Ports.h"

class CAdventurerAgencyMgr;
class CClientState;
class ConnectionControl;
namespace agency {
class AgencyOutlet;
}

class ClientWebServices : public WebServices,
                          public web::WebIdentity,
                          public web::AccountDataOwners,
                          public web::CharacterDataOwners,
                          public web::EmblemOutlet,
                          public web::ShopBackupOwners {
 public:
  // The client state is made later (null until then: a client without its
  // state runs as one without a service); the selected character's slot
  // number is the key of the use levels this computer keeps.
  ClientWebServices(ConnectionControl& network, const Later<CClientState>& state,
                    std::function<int32_t()> characterSlot);
  ~ClientWebServices() override;
  // The message box of a refused emblem upload (message 3586).
  std::function<void()> showUploadRefused;
  // The shop set-up window that takes a loaded shop backup (false: none open),
  // and the chat line of a kept save (the shop kind).
  std::function<bool(web::MerchantStoreBackup&)> applyShopBackup;
  std::function<void(int32_t)> showShopSaved;
  // What a display log reports of the screen.
  struct DisplayFacts {
    int32_t width = 0, height = 0;
    bool fullScreen = false, layout = false;
  };
  std::function<DisplayFacts()> displayFacts;

  // The start-up chain's steps: false when the work manager exists already.
  bool CreateWork();
  bool StartWork();
  void DestroyWork();
  bool WorkExists() const { return work_ != nullptr; }
  web::WebWorkMgr* Work() { return work_.get(); }

  // WebServices
  void SaveAccountLinkedUserData() override;
  void SaveCharacterLinkedUserData() override;
  void StopRecruiting() override;
  // One display log to "<service>/log/display" (nothing without a service).
  void PostDisplayLog() override;
  int PendingWebRequests() override;
  void ProcessAsyncResponses(int maxResponses) override;
  void StopAsyncWork() override;

  // The login road: the account-login state forgets the loaded data and takes
  // the service address; the character server loads the account's settings
  // (character id 0), the map server the character's levels.
  void ResetAccountData();
  void LoadUserData(const std::string& world, uint32_t accountId, uint32_t characterId);
  // The service answered the account's load (with its data or with none
  // kept); false before, after a failed load and without the service.
  bool AccountDataLoaded() const { return account_ && account_->Loaded(); }
  // A missing guild emblem, and a master's new one (the image file on disk).
  void RequestEmblemDownload(int32_t guildId, int32_t version);
  bool RequestEmblemUpload(int32_t guildId, const std::string& imagePath);

  web::AccountLinkedUserDataMgr* Account() const { return account_.get(); }
  web::CharacterLinkedUserDataMgr* Character() const { return character_.get(); }
  web::EmblemDataMgr* Emblems() const { return emblems_.get(); }
  // The party-recruitment board's manager, and what its answers change.
  CAdventurerAgencyMgr* Agency() const { return agency_.get(); }
  void SetAgencyOutlet(agency::AgencyOutlet* outlet);
  web::MerchantStoreBackup* ShopBackup() const { return shopBackup_.get(); }
  // The closed shop's set-up is posted; a load of the kind is asked (false: not asked).
  void SaveShopBackup(int32_t kind);
  // A screenshot and its comment to "<service>/twitter/upload"; `done` gets
  // whether the post went through. False (nothing queued) without a service.
  bool CanPostSns();
  bool PostSns(const std::string& text, const std::string& imagePath, std::function<void(bool)> done);
  bool LoadShopBackup(int32_t kind);

 private:
  // WebIdentity
  std::string ServiceAddress() override;
  web::AuthToken Token() override;
  uint32_t AccountId() override;
  std::string WorldName() override;
  // AccountDataOwners
  state::WhisperBlockList& WhisperBlocks() override;
  std::vector<std::string>& EmotionTexts() override;
  std::vector<std::string>& LoadedEmotionTexts() override;
  void ResetHotkeys() override;
  void SetHotkeyServerData(bool held) override;
  void ClearUserHotkeys() override;
  void ChangeUserHotkey(const web::HotkeyEntry& entry) override;
  void SaveUserHotkeys() override;
  bool HotkeysNeedSave() override;
  std::vector<web::HotkeyEntry> HotkeyEntries() override;
  // CharacterDataOwners
  int64_t InstantVar(int32_t number) override;
  void SetInstantVar(int32_t number, int64_t value) override;
  void SetSelectedLevel(int32_t skillId, int32_t level) override;
  void SetHomunSkillLevel(int32_t skillId, int32_t level) override;
  std::vector<std::pair<int32_t, int32_t>> TreeSkillLevels() override;
  std::vector<std::pair<int32_t, int32_t>> HomunSkillLevels() override;
  void ReadStoredSkillLevels() override;
  // EmblemOutlet
  void InjectReceived(const std::vector<uint8_t>& packet) override;
  void SendPacket(const std::vector<uint8_t>& packet) override;
  void ShowUploadRefused() override;
  // ShopBackupOwners
  std::vector<ITEM_INSTANCE> MyShopItems() override;
  bool ApplyBackup() override;
  void ShowSaved(int32_t kind) override;

  const std::function<int32_t()> characterSlot_;
  ConnectionControl& network_;
  const Later<CClientState>& state_;
  std::unique_ptr<net::WebPostLibrary> library_;
  std::unique_ptr<web::WebWorkMgr> work_;
  std::unique_ptr<web::AccountLinkedUserDataMgr> account_;
  std::unique_ptr<web::CharacterLinkedUserDataMgr> character_;
  std::unique_ptr<web::EmblemDataMgr> emblems_;
  std::unique_ptr<CAdventurerAgencyMgr> agency_;
  agency::AgencyOutlet* agencyOutlet_ = nullptr;
  std::unique_ptr<web::MerchantStoreBackup> shopBackup_;
  int displayLogs_ = 0;  // display logs in flight
 public:
  // The key manager keeps no loaded flag: its save asks the change count and
  // the server-data flag, nothing reads one.
  void SetHotkeysLoaded(bool loaded) override { (void)loaded; }
};
