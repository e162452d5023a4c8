/*
 * Builds and tears down a set of web managers that share one background work manager, and answers
 * the questions those managers ask about the client. CreateWork makes the work manager first and
 * the managers over it, StartWork sets it going, ProcessAsyncResponses hands finished answers on,
 * and DestroyWork takes it all down with the work manager first. The managers hold this object as
 * their view of the client, so identity, hot keys, skill levels and shop goods are read from the
 * client state at the moment they are asked for. Before CreateWork and after DestroyWork the
 * managers are null, and the public calls then do nothing or give false or 0.
 */
#include "client/work/ClientWebServices.h"

#include <cstdio>

#include "client/contents/ClientContents.h"
#include "client/ports/ConnectionPorts.h"
#include "client/skills/SkillScript.h"
#include "contents/agency/AdventurerAgencyMgr.h"
#include "contents/hotkeys/UserHotkeyMgr.h"
#include "script/LuaBridge.h"
#include "platform/Clock.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/hotkeys/ShortcutPersistence.h"

ClientWebServices::ClientWebServices(ConnectionControl& network, const Later<CClientState>& state,
                                     std::function<int32_t()> characterSlot)
    : characterSlot_(std::move(characterSlot)), network_(network), state_(state) {}

// Members left to themselves would be destroyed in reverse order of declaration, which takes the
// managers before the work manager. DestroyWork turns that round, and after an earlier DestroyWork
// it finds only null pointers to reset.
ClientWebServices::~ClientWebServices() { DestroyWork(); }

// False means only that a work manager exists already, which is left as it is. Without a client
// state the answer is true but nothing is made, so a later call can still build the services once
// the state is there.
bool ClientWebServices::CreateWork() {
  if (work_) return false;
  if (!state_) return true;  // a client without its state runs as one without a service
  library_ = std::make_unique<net::WebPostLibrary>();
  // Must exist before the managers below, since each of them is given a reference to it. Two is
  // the number of workers, and the clock is passed in as a function.
  work_ = std::make_unique<web::WebWorkMgr>(2, [] { return platform::GetTickMs(); });
  account_ = std::make_unique<web::AccountLinkedUserDataMgr>(*work_, *this, *this);
  character_ = std::make_unique<web::CharacterLinkedUserDataMgr>(*work_, *this, *this);
  emblems_ = std::make_unique<web::EmblemDataMgr>(*work_, *this, *this);
  agency_ = std::make_unique<CAdventurerAgencyMgr>(*work_, *this, agencyOutlet_);
  shopBackup_ = std::make_unique<web::MerchantStoreBackup>(*work_, *this, *this);
  return true;
}

// Having no work manager counts as success, to match the true that CreateWork gives without a
// client state. False comes only from a failed Start.
bool ClientWebServices::StartWork() { return !work_ || work_->Start(); }

void ClientWebServices::DestroyWork() {
  // The workers end and their works go back before the managers the
  // completions would reach go.
  work_.reset();
  agency_.reset();
  // Zeroed after the work manager is gone, so that logs whose answer was never counted down do not
  // stay in PendingWebRequests after a new CreateWork.
  displayLogs_ = 0;
  shopBackup_.reset();
  emblems_.reset();
  character_.reset();
  account_.reset();
  library_.reset();
}

void ClientWebServices::SaveAccountLinkedUserData() {
  if (account_) account_->Save();
}

void ClientWebServices::SaveCharacterLinkedUserData() {
  if (character_) character_->Save();
}

// Adds up what is still under way, a manager that does not exist counting 0. With 1 account save,
// 2 agency requests and 1 display log the answer is 4. Emblem transfers and the posts of PostSns
// are not in the sum.
int ClientWebServices::PendingWebRequests() {
  return (account_ ? account_->PendingSaves() : 0) + (character_ ? character_->PendingSaves() : 0) +
         (agency_ ? agency_->Pending() : 0) + (shopBackup_ ? shopBackup_->PendingSaves() : 0) +
         displayLogs_;
}

void ClientWebServices::StopRecruiting() {
  if (agency_) agency_->StopRecruiting();
}

// The outlet may be set before or after CreateWork: the pointer is kept for a manager made later
// and also passed to one that exists. It is not owned here.
void ClientWebServices::SetAgencyOutlet(agency::AgencyOutlet* outlet) {
  agencyOutlet_ = outlet;
  if (agency_) agency_->SetOutlet(outlet);
}

void ClientWebServices::ProcessAsyncResponses(int maxResponses) {
  // The test for a positive number comes before the cast, because -1 as unsigned would be a limit
  // of 4294967295 answers.
  if (work_ && maxResponses > 0) work_->ProcessResponses(static_cast<unsigned>(maxResponses));
}

void ClientWebServices::StopAsyncWork() {
  if (work_) work_->Stop();
}

void ClientWebServices::ResetAccountData() {
  // The managers are made and destroyed together, so this one test stands for the others used
  // below.
  if (!account_) return;
  account_->Reset();
  character_->Reset();
  emblems_->SetURL();
  shopBackup_->Reset();
}

void ClientWebServices::PostDisplayLog() {
  if (!work_ || !state_) return;
  // The address is taken when the log goes: a client without one posts nothing.
  const std::string address = ServiceAddress();
  if (address.empty()) return;
  const DisplayFacts facts = displayFacts ? displayFacts() : DisplayFacts{};
  // The completion reaches this object through the captured pointer, which is why the work manager
  // has to go before the object does.
  work_->RequestPost(web::kPoolKeys[15], address + "/log/display",
                     web::forms::DisplayLog(AccountId(), Token(), WorldName(), facts.width, facts.height,
                                            facts.fullScreen ? 1 : 0, facts.layout ? 1 : 0),
                     web::WebWorkMgr::kMaxAnswer, "fail", [this](const web::WorkResult&, const net::WebAnswer&) {
                       // The answer's "Type" has no use here.
                       --displayLogs_;
                     });
  // In flight from here, also when no work could be had for it.
  ++displayLogs_;
}

// The order of the tests matters: ServiceAddress reads through the client state, so the state is
// tested first.
bool ClientWebServices::CanPostSns() { return work_ && state_ && !ServiceAddress().empty(); }

// The return value tells whether the post was taken on, while `done` hears later whether it
// succeeded. `done` may be empty, and it is not called when the first check fails.
bool ClientWebServices::PostSns(const std::string& text, const std::string& imagePath,
                                std::function<void(bool)> done) {
  if (!CanPostSns()) return false;
  return work_->RequestPost(web::kPoolKeys[4], ServiceAddress() + "/twitter/upload",
                            web::forms::SnsPost(AccountId(), Token(), text, imagePath), web::WebWorkMgr::kMaxAnswer,
                            "fail", [done = std::move(done)](const web::WorkResult& result, const net::WebAnswer&) {
                              if (done) done(result.success);
                            });
}

void ClientWebServices::SaveShopBackup(int32_t kind) {
  // A backup manager is made only when the client state is there, so this test also covers the
  // reads of the state below.
  if (!shopBackup_) return;
  shopBackup_->RequestSave(AccountId(), state_->Character().charId, WorldName(), kind);
}

bool ClientWebServices::LoadShopBackup(int32_t kind) {
  return shopBackup_ && shopBackup_->RequestLoad(AccountId(), state_->Character().charId, WorldName(), kind);
}

void ClientWebServices::LoadUserData(const std::string& world, uint32_t accountId, uint32_t characterId) {
  if (!account_) return;
  // Character id 0 asks for the account's settings, any other id for that character's data; one
  // call never loads both.
  if (characterId == 0)
    account_->RequestLoad(accountId, world);
  else
    character_->RequestLoad(accountId, characterId, world);
}

void ClientWebServices::RequestEmblemDownload(int32_t guildId, int32_t version) {
  if (emblems_) emblems_->RequestDownload(static_cast<uint32_t>(guildId), static_cast<uint32_t>(version));
}

bool ClientWebServices::RequestEmblemUpload(int32_t guildId, const std::string& imagePath) {
  return emblems_ && emblems_->RequestUpload(static_cast<uint32_t>(guildId), imagePath);
}

// This and the other identity answers read the client state without a test. The managers that ask
// exist only once CreateWork has found a state, and calls from within this class test it first.
std::string ClientWebServices::ServiceAddress() { return state_->GetAssistAddr(); }

// Gives a default token when the login brought none, so callers need no separate case.
web::AuthToken ClientWebServices::Token() {
  const state::LoginArea& area = state_->Login().area;
  return area.hasWebToken ? area.webToken : web::AuthToken{};
}

uint32_t ClientWebServices::AccountId() { return state_->Character().accountId; }
std::string ClientWebServices::WorldName() { return state_->Login().worldName; }

state::WhisperBlockList& ClientWebServices::WhisperBlocks() { return state_->WhisperBlocks(); }
std::vector<std::string>& ClientWebServices::EmotionTexts() { return state_->EmotionHotkeyTexts(); }
// The second list holds what the service gave.
std::vector<std::string>& ClientWebServices::LoadedEmotionTexts() { return state_->Options().emotionHotkeys[1]; }

namespace {

// Null when the state, its contents or the key manager is missing. A key manager found here
// therefore also proves the state is there, and the callers use state_ without a second test.
CUserHotkeyMgr* HotkeysOf(CClientState* state) {
  ClientContents* contents = state ? ContentsOf(*state) : nullptr;
  return contents ? contents->Hotkeys() : nullptr;
}

}  // namespace

void ClientWebServices::ResetHotkeys() {
  if (CUserHotkeyMgr* keys = HotkeysOf(state_.get())) keys->Reset();
}

void ClientWebServices::SetHotkeyServerData(bool held) {
  if (CUserHotkeyMgr* keys = HotkeysOf(state_.get())) keys->serverCopy = held;
}

void ClientWebServices::ClearUserHotkeys() {
  if (CUserHotkeyMgr* keys = HotkeysOf(state_.get())) keys->ClearUserKeys(state_->m_luaBridge.get());
}

void ClientWebServices::ChangeUserHotkey(const web::HotkeyEntry& entry) {
  if (CUserHotkeyMgr* keys = HotkeysOf(state_.get()))
    keys->ChangeUserKey(state_->m_luaBridge.get(), entry.tab, entry.index, entry.key1,
                        entry.key2, entry.desc);
}

void ClientWebServices::SaveUserHotkeys() {
  if (CUserHotkeyMgr* keys = HotkeysOf(state_.get())) keys->SaveUserKeys(state_->m_luaBridge.get());
}

bool ClientWebServices::HotkeysNeedSave() {
  CUserHotkeyMgr* keys = HotkeysOf(state_.get());
  return keys && keys->HasUploadableKeys(state_->m_luaBridge.get());
}

std::vector<web::HotkeyEntry> ClientWebServices::HotkeyEntries() {
  std::vector<web::HotkeyEntry> entries;
  CUserHotkeyMgr* keys = HotkeysOf(state_.get());
  if (!keys) return entries;
  // Rebuilt from the scripts' bridge before reading, so that the entries returned are not those of
  // an earlier rebuild.
  keys->RebuildList(state_->m_luaBridge.get());
  // The service's entries name their group (its field "tab").
  for (const UserHotKeyListEntry& e : keys->Entries()) entries.push_back({e.group, e.index, e.key1, e.key2, e.desc});
  return entries;
}

int64_t ClientWebServices::InstantVar(int32_t number) { return state_->GetInstantVar(number); }
void ClientWebServices::SetInstantVar(int32_t number, int64_t value) { state_->SetInstantVar(number, value); }

void ClientWebServices::SetSelectedLevel(int32_t skillId, int32_t level) {
  state::SkillListRecord& lists = state_->Skills().lists;
  lists.SetSelectedLevel(skillId, level);
  std::vector<int32_t>& levels = state_->Skills().playerSkillLevels;
  // The level is read back from the lists rather than taken from the argument, so both places hold
  // the same value. The table is indexed by skill id and is not grown here: with 100 elements, ids
  // 1 to 99 are written and 0 or 100 are passed over.
  if (skillId >= 1 && size_t(skillId) < levels.size()) levels[size_t(skillId)] = lists.SelectedLevel(skillId);
}

void ClientWebServices::SetHomunSkillLevel(int32_t skillId, int32_t level) { state_->SetHomunSkillLevel(skillId, level); }

// The tree pages supply only the ids; each level is asked of the client state, as HomunSkillLevels
// does for the homunculus.
std::vector<std::pair<int32_t, int32_t>> ClientWebServices::TreeSkillLevels() {
  std::vector<std::pair<int32_t, int32_t>> levels;
  const state::SkillListRecord& lists = state_->Skills().lists;
  for (int page = 0; page < lists.PageCount(); ++page)
    for (const state::SkillEntry& entry : lists.TreePage(page))
      levels.emplace_back(entry.skillId, state_->GetSkillLevel(entry.skillId));
  return levels;
}

std::vector<std::pair<int32_t, int32_t>> ClientWebServices::HomunSkillLevels() {
  std::vector<std::pair<int32_t, int32_t>> levels;
  for (const state::SkillEntry& entry : state_->Skills().lists.Companion(state::SkillOwner::Homunculus))
    levels.emplace_back(entry.skillId, state_->GetHomunSkillLevel(entry.skillId));
  return levels;
}

// The use levels this computer keeps for the character, when the service
// keeps none: player, homunculus and mercenary skills alike.
void ClientWebServices::ReadStoredSkillLevels() {
  platform::SettingsStore* settings = state_ ? state_->Settings() : nullptr;
  if (!settings) return;
  script::CLuaBridge* scripts = state_->m_luaBridge.get();
  SkillScript script;
  SkillUseLevelSink sink;
  // The functions of the sink hold references to the locals above, so the sink must not be kept
  // beyond this call. A failed script call gives an empty name here and "not selectable" in the
  // next function.
  sink.idName = [&](int id) {
    std::string name;
    if (!script.Call(scripts, "GetSkillIdName", "d>s", id, &name)) name.clear();
    return name;
  };
  sink.isLevelSelectable = [&](int id) {
    bool chosen = false;
    return script.Call(scripts, "IsLevelUseSkill", "d>b", id, &chosen) && chosen;
  };
  sink.setLevel = [this](int id, int32_t level) {
    // The id alone picks the owner: up to 6500 the player, 6501 to 8060 the homunculus, above that
    // the mercenary. So 8001 goes to the homunculus and 8201 to the mercenary. The tests rely on
    // running in rising order.
    if (id <= 6500)
      SetSelectedLevel(id, level);
    else if (id <= 8060)
      state_->SetHomunSkillLevel(id, level);
    else
      state_->SetMercSkillLevel(id, level);
  };
  // Without a slot function the levels of slot 0 are read.
  ReadSkillUseLevels(*settings, ProgramRegistryKey(), characterSlot_ ? characterSlot_() : 0, sink);
}

void ClientWebServices::InjectReceived(const std::vector<uint8_t>& packet) {
  network_.Connection().InjectReceived(packet.size(), packet.data());
}

void ClientWebServices::SendPacket(const std::vector<uint8_t>& packet) {
  std::vector<uint8_t> copy = packet;  // the connection keys the id in place
  network_.Connection().Send(copy.size(), copy.data());
}

void ClientWebServices::ShowUploadRefused() {
  if (showUploadRefused) showUploadRefused();
}

std::vector<ITEM_INSTANCE> ClientWebServices::MyShopItems() {
  std::vector<ITEM_INSTANCE> goods;
  for (const ITEM_INSTANCE& item : state_->Shops().myShopItems) goods.push_back(item);
  return goods;
}

// False when no window handler is installed or when the handler itself gives false. The backup is
// dereferenced only after the handler test.
bool ClientWebServices::ApplyBackup() { return applyShopBackup && applyShopBackup(*shopBackup_); }

void ClientWebServices::ShowSaved(int32_t kind) {
  if (showShopSaved) showShopSaved(kind);
}
