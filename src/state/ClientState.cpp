/*
 * Brings the client state up and takes it down again. The constructor creates managers through
 * ports_, Init loads tables and options, and InitAfterFirstFrame later loads the job tables that
 * Init put off. Failures along the way are at most shown in an error box; none stops the start.
 * The connection hooks point back into this object, so the destructor removes them first. The
 * login secrets and character slots are copied into the login record within its fixed sizes.
 */
#include "state/ClientState.h"

#include <algorithm>
#include <ctime>

#include "3dlib/DisplaySettings.h"
#include "network/Connection.h"
#include "platform/Rand.h"
#include "resource/UIResourceMgr.h"
#include "script/LuaBridge.h"
#include "shell/ErrorBox.h"
#include "shell/Managers.h"
#include "state/StateNotify.h"

namespace {

// The connection's numbered variable that is cleared when it closes.
constexpr int32_t kConnectionVariable = 5;

// The address the embedded-font loader passes with every font it embeds.
constexpr const char* kEmbedFontServiceUrl = "https://www.tirnavel.invalid/";

constexpr const char* kEmbeddedFonts[] = {
    "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot",
    "RixDiary_10.eot",    "RixMiniHeart_10.eot", "RixFreshman_10.eot",
    "RixKid_10.eot",      "RixMagic_10.eot",     "RixJJangu_10.eot",
};

// Init and the destructor both ask this about the embedded fonts, so the service type must be the
// same at both times for the manager to be destroyed.
bool IsHomeService(const state::StatePorts& ports) { return ports.Language().ServiceType() == 0; }

void CreateReported(const state::StatePorts& ports, state::StateManager manager, const std::string& failureText) {
  if (!ports.Managers().Create(manager)) ports.ErrorBoxes().Show(failureText.c_str());
}

}  // namespace

// The delegated constructor finishes first, so the run's objects are still null while the managers
// are being created.
CClientState::CClientState(const state::StateServices& services, const state::StateRunObjects& run)
    : CClientState(services) {
  resources_ = run.resources;
  display_ = run.display;
  settings_ = run.settings;
  clientInfo_ = run.clientInfo;
  handOver_ = run.handOver;
}

CClientState::CClientState(const state::StateServices& services)
    : m_itemTables(services.language, services.scripts), ports_(services) {
  m_itemTables.SetMessageTable(&msgStrings_);
  using state::StateManager;
  state::StateManagers& managers = ports_.Managers();
  // Every field has its start value from its declaration; what follows are
  // the managers the client state brings up.
  managers.Create(StateManager::ItemInfo);
  CreateReported(ports_, StateManager::UserHotkey, MakerFailureText("CUserHotkeyMgr"));
  CreateReported(ports_, StateManager::BarterMarket, MakerFailureText("InstanceCBarterMarketItemMgr"));
  CreateReported(ports_, StateManager::ExpandedBarterMarket, MakerFailureText("InstanceCBarterMarketItem2Mgr"));
  CreateReported(ports_, StateManager::PetEvolution, "CPetEvolutionMgr file Init");
  CreateReported(ports_, StateManager::Achievement, "CAchievementMgr file init");
  Character().useNewDrawOnTop = 0;
  Login().newCharRace = 1;
  managers.Create(StateManager::PrivateAirplane);
  managers.Create(StateManager::CheckAttendance);
  Options().spriteEffectToggle = 1;
  managers.Create(StateManager::MapInfo);
  Character().mountFlag = 0;
  m_instantVars.Clear();
  Options().saved.damageSkin = 0;
  Options().saved.damageDir = 0;
}

void CClientState::SetServices(const state::StateServices& services) {
  // This comes first because the language and the script services below are read back from ports_.
  ports_.Set(services);
  msgStrings_.UseLanguage(ports_.Language());
  m_itemTables.SetServices(services.language, services.scripts);
  if (m_luaBridge) m_luaBridge->SetGame(&ports_.Scripts());
}

CClientState::~CClientState() {
  using state::StateManager;
  // The hooks capture this object and must go while its members still exist.
  RemoveConnectionHooks();
  RemoveNameSource();
  WipeLoginSecrets();
  state::StateManagers& managers = ports_.Managers();
  managers.Destroy(StateManager::UserHotkey);
  managers.Destroy(StateManager::BarterMarket);
  managers.Destroy(StateManager::ExpandedBarterMarket);
  Chat().prohibitLog.clear();
  if (m_luaBridge) {
    m_luaBridge->Close();
    m_luaBridge.reset();
  }
  if (IsHomeService(ports_)) managers.Destroy(StateManager::EmbedFont);
  managers.Destroy(StateManager::ItemInfo);
  managers.Destroy(StateManager::PetEvolution);
  managers.Destroy(StateManager::Achievement);
  managers.Destroy(StateManager::PrivateAirplane);
  managers.Destroy(StateManager::CheckAttendance);
  managers.Destroy(StateManager::TipBox);
}

void CClientState::Init() {
  using state::StateManager;
  state::StateManagers& managers = ports_.Managers();
  if (!managers.Load(StateManager::ItemInfo)) ports_.ErrorBoxes().Show("ItemInfo file Init");
  // Load is tried only after a successful Create; either failure shows the same text.
  if (!managers.Create(StateManager::TipBox) || !managers.Load(StateManager::TipBox))
    ports_.ErrorBoxes().Show("TipBox file Init");
  platform::SRand(static_cast<uint32_t>(std::time(nullptr)));
  // Must run before LoadOptions, which reads the scripts loaded here.
  LoadStartTables();
  jobTablesPending_ = true;
  managers.Load(StateManager::MapInfo);
  LoadOptions();
  LoadDamageSkinSettings();
  if (IsHomeService(ports_)) {
    managers.Create(StateManager::EmbedFont);
    managers.SetEmbedFontServiceUrl(kEmbedFontServiceUrl);
    for (const char* font : kEmbeddedFonts) managers.AddEmbedFont(font);
  }
}

void CClientState::InitAfterFirstFrame() {
  if (!jobTablesPending_) return;
  // Cleared before the loading, so a further call does nothing.
  jobTablesPending_ = false;
  LoadJobTables();
}

void CClientState::ClearStatBonus() { std::fill(std::begin(Status().statBonus), std::end(Status().statBonus), 0); }

void CClientState::InstallConnectionHooks(CConnection& connection) {
  RemoveConnectionHooks();
  // The set is copied, changed in two places and put back, which keeps the connection's other
  // hooks.
  ConnectionHooks hooks = connection.Hooks();
  hooks.onPacketSent = [this](uint32_t nowMs) { Connection().pingState.lastSendTime = nowMs; };
  hooks.onClosed = [this] { SetInstantVar(kConnectionVariable, 0); };
  connection.SetHooks(std::move(hooks));
  hookedConnection_ = &connection;
}

void CClientState::RemoveConnectionHooks() {
  // Lets the destructor and InstallConnectionHooks call this when nothing is installed.
  if (!hookedConnection_) return;
  ConnectionHooks hooks = hookedConnection_->Hooks();
  hooks.onPacketSent = nullptr;
  hooks.onClosed = nullptr;
  hookedConnection_->SetHooks(std::move(hooks));
  hookedConnection_ = nullptr;
}

bool CClientState::SetLoginSecrets(std::string_view name, std::string_view password) {
  // Both lengths are checked before either is stored, so a new name cannot end up beside an old
  // password. A refusal also clears the pair stored earlier; a text of exactly the capacity is
  // accepted.
  if (name.size() > Login().name.kCapacity || password.size() > Login().password.kCapacity) {
    WipeLoginSecrets();
    return false;
  }
  Login().name.Set(name);
  Login().password.Set(password);
  return true;
}

void CClientState::WipeLoginSecrets() {
  Login().name.Wipe();
  Login().password.Wipe();
}

size_t CClientState::SetCharSlotRecords(std::span<const CharSlotRecord> records) {
  // Entries past the kept ones hold their old contents, so readers must go by the count: three
  // records fill entries 0 to 2 and set it to 3, and an empty span sets it to 0.
  size_t kept = std::min(records.size(), Login().charSlotRecords.size());
  std::copy_n(records.begin(), kept, Login().charSlotRecords.begin());
  Login().charSlotRecordCount = static_cast<int32_t>(kept);
  return kept;
}
