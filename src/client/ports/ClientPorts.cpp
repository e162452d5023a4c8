/*
 * Joins the ports that the shell, the scripts, the client state and the windows call to the
 * objects that do the work: the file and resource managers, the connection, the renderer, the
 * sound manager and the window manager. Many methods forward a single call and, when their target
 * is absent, do nothing or give a neutral answer, so they can be called before it is made or after
 * it is gone. ClientManagerChain makes, loads and destroys the start-up managers one step at a
 * time, and takes back the pointers it lent out before it frees what they point to.
 */
#include "client/ports/ClientPorts.h"

#include "client/contents/ClientContents.h"

#include "client/work/ClientWebServices.h"

#include "effect/core/EffectMgr.h"
#include "effect/core/EffectParams.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "client/effects/ClientEffects.h"
#include "shell/RegistryKey.h"
#include "platform/WallClock.h"

#include "3dlib/CursorDraw.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/Overlay.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/ScreenDraw.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "3dlib/TextureCache.h"
#include "3dlib/text/DC.h"
#include "3dlib/text/Text.h"
#include "math/Math3d.h"
#include "network/Connection.h"
#include "network/PacketKeyStream.h"
#include "platform/input/Input.h"
#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/File.h"
#include "resource/FileMgr.h"
#include "platform/MessageBox.h"
#include "world/ground/MapInfoTable.h"
#include "world/ground/MapProperty.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "resource/UIResourceMgr.h"
#include "resource/VPakWriter.h"
#include "resource/WaveRes.h"
#include "script/ChampionMonster.h"
#include "world/sprites/SpriteMotionTables.h"
#include "world/view/MapSky.h"
#include "script/EntryQueue.h"
#include "script/ItemDBToIDMgr.h"
#include "script/MsgStringTable.h"
#include "script/PlayerNameDictionary.h"
#include "script/SafeFormat.h"
#include "script/TextTable.h"
#include "script/TownInfo.h"
#include "shell/ClientInfo.h"
#include "shell/EmbeddedFont.h"
#include "shell/Language.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "ui/text/TagMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "mode/game/GameMode.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"
#include "ui/manager/WindowId.h"
#include "platform/text/LogText.h"

namespace {

// Makes the object when there is none; false when it exists already.
template <class T>
bool MakeOnce(std::unique_ptr<T>& slot) {
  if (slot) return false;
  slot = std::make_unique<T>();
  return true;
}

}  // namespace

// --- the archive and file layer ---

void ArchiveGameFiles::RunStartupArchiveUpdate() { ::RunStartupArchiveUpdate(); }

bool ArchiveGameFiles::AddPak(const std::string& name) { return files_.AddPak(name); }

std::optional<std::string> ArchiveGameFiles::ReadGameFile(const std::string& name) {
  CFile file(&files_);
  if (!file.Open(name, 0)) return std::nullopt;
  // The bytes are copied while the file object is still open, and the explicit length keeps zero
  // bytes inside the content. No value at all means that the file could not be opened.
  return std::string(reinterpret_cast<const char*>(file.Data()), file.GetLength());
}

std::optional<std::string> ArchiveGameFiles::ReadProgramFile(const std::string& name) {
  CFile file(&files_);
  // Differs from ReadGameFile in the extra open arguments, which mark the name as an internal one;
  // the map-info table is loaded with the same mark.
  if (!file.Open(name, 0, true, false, platform::NameSource::Internal)) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(file.Data()), file.GetLength());
}

bool ArchiveGameFiles::GameFileExists(const std::string& name) { return CFile::IsExist(&files_, name, false); }

void ArchiveGameFiles::SetReadFolderFirst(bool on) { files_.SetReadFolderFirst(on); }

// --- resources and tables ---

bool ResourceManagerStore::ResourceExists(const std::string& name) { return resources_.IsExistStr(name); }

void ResourceManagerStore::LoadResNameTable(const std::string& name) {
  resources_.LoadNameTable(name.c_str());
}

void ResourceManagerStore::UnloadAllResources() { resources_.UnloadAll(); }

std::vector<std::string> ScriptDataTables::LoadTextTable(const std::string& name) {
  CCommonObject table;
  std::vector<char*> fields;
  std::vector<std::string> out;
  // A failed read gives an empty list, which the caller cannot tell from a table without fields.
  if (!table.LoadTextTable(&files_, &language_, fields, name, 0)) return out;
  // The fields are raw pointers, so they are copied into strings while the table object still
  // exists. A null field becomes an empty string rather than being skipped, which keeps the later
  // fields at their positions.
  for (char* f : fields) out.emplace_back(f ? f : "");
  return out;
}

// --- the client state ---

void ClientStateControl::SetInstantVar(int number, int64_t value) {
  // Without a client state this call and the ones below are dropped, not kept for later.
  if (state_) state_->SetInstantVar(number, value);
}
void ClientStateControl::ResetRunState() {
  if (state_) state_->ResetPlayState();
}
void ClientStateControl::InitClientState() {
  if (state_) state_->Init();
}
void ClientStateControl::SaveOptions() {
  if (state_) state_->SaveOptions();
}
void ClientStateControl::SendPendingRequest() {
  if (state_) state_->SendPendingRequest();
}

int ClientStateControl::GetOptionValue(const std::string& name, int defaultValue) {
  return state_ ? state_->GetOptionValue(name, defaultValue) : defaultValue;
}

WindowSettings ClientStateControl::GetWindowSettings() {
  const DisplaySettings& display = display_;
  WindowSettings settings;
  settings.fullScreen = display.fullScreen != 0;
  // Width and height are taken together or not at all: 1024 by 0 leaves both defaults of
  // WindowSettings in place.
  if (display.width > 0 && display.height > 0) {  // the options are read
    settings.width = display.width;
    settings.height = display.height;
  }
  settings.savedWidth = display.oldWidth;
  settings.savedHeight = display.oldHeight;
  // Only the low byte of the option counts, so 0x101 confines the cursor and 0x100 does not.
  // Without a client state the cursor stays free.
  settings.confineCursor = state_ && (state_->Options().saved.graphicOption & 0xFF) != 0;  // "MouseExclusive"
  return settings;
}

// --- sound ---

SoundManagerControl::SoundManagerControl(CResMgr& resources, SetupValues& setup)
    : setup_(setup), resources_(resources) {}

SoundManagerControl::~SoundManagerControl() = default;

bool SoundManagerControl::CreateSoundMgr() {
  // A second request fails and leaves the running manager alone; DestroySoundMgr must come first.
  if (sound_) return false;
  // The sound manager reads its waves through this function, which holds this object's address, so
  // the control must stay where it is while the manager lives. The span points at the wave
  // resource's own bytes instead of a copy, and a name without a wave gives an empty span.
  sound_ = CSoundMgr::Make([this](std::string_view name) -> std::span<const uint8_t> {
    CWave* wave = resources_.GetAs<CWave>(std::string(name).c_str());
    return wave ? wave->GetData() : std::span<const uint8_t>{};
  }, &setup_);
  return sound_ != nullptr;
}

void SoundManagerControl::DestroySoundMgr() { sound_.reset(); }

void SoundManagerControl::FadeInBgm() {
  if (sound_) sound_->FadeInBgm();
}

void SoundManagerControl::FadeOutBgm() {
  if (sound_) sound_->FadeOutBgm();
}

// --- the network ---

bool ConnectionControl::InitWinsock() { return ::InitWinsock(connection_.Hooks().showErrorBox); }
void ConnectionControl::DisconnectConnection() { connection_.Disconnect(); }
void ConnectionControl::ShutdownWinsock() { ::ShutdownWinsock(); }

// --- the managers ---

ClientManagerChain::ClientManagerChain(ui::WindowContext& windows, ConnectionControl& network, CResMgr& resources,
                                       CClientState& state)
    : windows_(windows), network_(network), resources_(resources), state_(state) {}

ClientManagerChain::~ClientManagerChain() {
  // The members are freed after this body has run, so everyone who was given a pointer to one of
  // them is told here to drop it. The path builder is withdrawn only if this chain still has one.
  if (motionTables_ && onMotionTables) onMotionTables(nullptr);
  network_.Connection().SetPacketKeys(nullptr);
  if (paths_) state_.SetPathBuilder(nullptr);
}

bool ClientManagerChain::IsBuilt(Manager manager) {
  switch (manager) {
    case Manager::ConfigMgr:
    case Manager::ReassemblyPacketMgr:
    case Manager::EntryQueueMgr:
    case Manager::TimeScheduler:
    case Manager::UIResourceMgr:
    case Manager::TownInfoMgr:
    case Manager::ClanInfoMgr:
    case Manager::ChampionMonsterMgr:
    case Manager::SpriteDataInfoMgr:
    case Manager::PlayerNameDictionary:
    case Manager::TagMgr:
    case Manager::ItemDBToIDMgr:
    case Manager::MapSkyMgr:
    case Manager::EZ2STREffectMgr:
    case Manager::EffectMgr:
    case Manager::EffectMemoryMgr:
    case Manager::CURLMgr:
    case Manager::AccountLinkedUserDataMgr:
    case Manager::CharacterLinkedUserDataMgr:
    case Manager::NMessageMgr:
    case Manager::AsyncWorkMgr:
    case Manager::AdventurerAgencyMgr:
    case Manager::EmblemDataMgr: return true;
    default: return false;
  }
}

const char* ClientManagerChain::SubsystemOf(Manager manager) {
  switch (manager) {
    case Manager::EZ2STREffectMgr:
    case Manager::EffectMgr:
    case Manager::EffectMemoryMgr:
    case Manager::SkillActionMgr: return "effects";
    case Manager::CURLMgr:
    case Manager::AccountLinkedUserDataMgr:
    case Manager::CharacterLinkedUserDataMgr:
    case Manager::TwitterDataMgr:
    case Manager::AsyncWorkMgr:
    case Manager::ConnectSnsMgr:
    case Manager::AdventurerAgencyMgr:
    case Manager::SaveLogMgr:
    case Manager::EmblemDataMgr: return "web services";
    case Manager::SpriteDataInfoMgr:
    case Manager::MapPropertyMgr:
    case Manager::SignBoardMgr:
    case Manager::MapSkyMgr: return "world";
    case Manager::CooltimerMgr:
    case Manager::GuildMgr: return "game mode";
    case Manager::RenewQuestMgr:
    case Manager::QydexSystemMgr:
    case Manager::RoulletteMgr:
    case Manager::NMessageMgr:
    case Manager::WhisperBlockMgr:
    case Manager::UIRequestJoinPartyMgr:
    case Manager::ReputeMgr:
    case Manager::ItemReformMgr:
    case Manager::EnchantMgr:
    case Manager::SelectPackageItemMgr: return "window classes";
    default: return "";
  }
}

std::vector<std::string> ClientManagerChain::StandIns() const {
  std::vector<std::string> names;
  // The loop casts plain numbers to managers, so the enumerators must run from 0 up to Count
  // without gaps.
  for (int i = 0; i < static_cast<int>(Manager::Count); ++i) {
    Manager manager = static_cast<Manager>(i);
    // One name is added for each manager, so a subsystem with several of them appears several
    // times in the list.
    if (!IsBuilt(manager)) names.push_back(SubsystemOf(manager));
  }
  // The map-information manager belongs to the world.
  names.push_back("world");
  return names;
}

// True means that the manager is there and usable after this step. For a manager the chain owns, a
// second request normally gives false until DestroyManager has run; the entry queues and the item
// id table are the exceptions and accept being asked again.
bool ClientManagerChain::CreateManager(Manager manager) {
  switch (manager) {
    case Manager::ConfigMgr:
    case Manager::TimeScheduler: return shell_.Create(manager);
    case Manager::ReassemblyPacketMgr:
      if (!MakeOnce(packetKeys_)) return false;
      // The keys reach the connection before IsCreated is asked, so they stay installed even if
      // this step answers false. DestroyManager or the destructor takes them back.
      network_.Connection().SetPacketKeys(packetKeys_.get());
      return packetKeys_->IsCreated();
    case Manager::EntryQueueMgr:
      // Made and read again when asked again, as the table holder was.
      entryQueues_ = std::make_unique<CTableMng>();
      entryQueues_->Reload();
      return true;
    case Manager::UIResourceMgr:
      if (paths_) return false;
      paths_ = std::make_unique<CUIResourceMgr>(resources_);
      state_.SetPathBuilder(paths_.get());
      return true;
    // On a second request MakeOnce fails and IsReady is never reached. On a first request that is
    // not ready the answer is also false, but the object stays in its slot.
    case Manager::TownInfoMgr: return MakeOnce(townInfo_) && townInfo_->IsReady();
    case Manager::ClanInfoMgr: return MakeOnce(clanInfo_);
    case Manager::ChampionMonsterMgr: return MakeOnce(championMonsters_) && championMonsters_->IsReady();
    case Manager::SpriteDataInfoMgr:
      if (!MakeOnce(motionTables_)) return false;
      // The listener gets the table's address now and a null when the table goes, so it must not
      // keep the pointer past that second call.
      if (onMotionTables) onMotionTables(motionTables_.get());
      return true;
    case Manager::PlayerNameDictionary:
      if (names_) return false;
      // The dictionary keeps its way of sending as a pointer to nameSender_. That member is
      // declared before names_ and is therefore destroyed after it.
      names_ = std::make_unique<CPlayerNameDictionary>(&nameSender_, &state_.MsgStrings());
      return names_->IsCreated();
    case Manager::ItemDBToIDMgr:
      // An existing table is no failure here, because the load step may already have made it.
      if (!itemDbToId_) itemDbToId_ = std::make_unique<CItemDBToIDMgr>(&resources_.Files());
      return true;
    case Manager::MapSkyMgr:
      if (mapSky_) return false;
      mapSky_ = std::make_unique<CMapSkyMgr>(&resources_.Files());
      return true;
    // The keyed ".str" table lives with the effects; it is read by its load step.
    case Manager::EZ2STREffectMgr: return effects_ != nullptr;
    // The effects own this manager and the pools of the next case; the chain passes the step on
    // and fails it when there are no effects.
    case Manager::EffectMgr: return effects_ && effects_->CreateManager();
    case Manager::EffectMemoryMgr: return effects_ && effects_->CreatePools();
    // The post library, the work manager and the web-service managers are
    // made together (the other web-service steps take their turn as before).
    case Manager::AsyncWorkMgr:
      if (web_) return web_->CreateWork();
      return MakeStandIn(manager);
    case Manager::TagMgr:
      if (tagMgr_) return false;
      tagMgr_ = std::make_unique<CTagMgr>(windows_);
      return tagMgr_->valid != 0;
    default: return MakeStandIn(manager);
  }
}

bool ClientManagerChain::MakeStandIn(Manager manager) {
  // A stand-in exists once, like the one object it stands for.
  bool& made = standIn_[static_cast<int>(manager)];
  if (made) return false;
  made = true;
  return true;
}

void ClientManagerChain::DestroyManager(Manager manager) {
  switch (manager) {
    case Manager::ConfigMgr:
    case Manager::TimeScheduler: shell_.Destroy(manager); break;
    case Manager::ReassemblyPacketMgr:
      // The connection lets go of the keys before they are freed; in the other order it would hold
      // a dangling pointer between the two lines.
      network_.Connection().SetPacketKeys(nullptr);
      packetKeys_.reset();
      break;
    case Manager::EntryQueueMgr: entryQueues_.reset(); break;
    case Manager::UIResourceMgr:
      // Same order as for the packet keys: the client state forgets the path builder first, then
      // the builder is freed.
      state_.SetPathBuilder(nullptr);
      paths_.reset();
      break;
    case Manager::TownInfoMgr: townInfo_.reset(); break;
    case Manager::ClanInfoMgr: clanInfo_.reset(); break;
    case Manager::ChampionMonsterMgr: championMonsters_.reset(); break;
    case Manager::SpriteDataInfoMgr:
      // The null goes out before the reset, so that no actor code can read a table that is already
      // freed.
      if (onMotionTables) onMotionTables(nullptr);
      motionTables_.reset();
      break;
    case Manager::PlayerNameDictionary: names_.reset(); break;
    case Manager::ItemDBToIDMgr: itemDbToId_.reset(); break;
    case Manager::MapSkyMgr: mapSky_.reset(); break;
    case Manager::TagMgr: tagMgr_.reset(); break;
    case Manager::AsyncWorkMgr:
      if (web_) web_->DestroyWork();
      // Cleared whether or not the web services did the work, so a later CreateManager starts
      // afresh in both cases.
      standIn_[static_cast<int>(manager)] = false;
      break;
    case Manager::EffectMgr:
      if (effects_) effects_->DestroyManager();
      break;
    case Manager::EffectMemoryMgr:
      if (effects_) effects_->DestroyPools();
      break;
    default: standIn_[static_cast<int>(manager)] = false; break;
  }
}

// Each load expects its manager to have been made by CreateManager and answers false when it is
// not there. The item id table is the exception: its load makes the object itself if needed.
bool ClientManagerChain::RunManagerLoad(ManagerLoad load) {
  switch (load) {
    case ManagerLoad::TownInfoInit: return townInfo_ && townInfo_->Init();
    case ManagerLoad::ChampionMonsterInit: return championMonsters_ && championMonsters_->Init();
    case ManagerLoad::SpriteDataInfoInit: return motionTables_ && motionTables_->Init();
    case ManagerLoad::ItemDBToIDLoad:
      if (!itemDbToId_) itemDbToId_ = std::make_unique<CItemDBToIDMgr>(&resources_.Files());
      return itemDbToId_->Load();
    case ManagerLoad::MapSkyLoad: return mapSky_ && mapSky_->Init();
    case ManagerLoad::EZ2STREffectLoad: return effects_ && effects_->LoadKeyedTable(resources_.Files());
    // Having no web services counts as success, since there is nothing to start; missing effects
    // in the line above count as a failure.
    case ManagerLoad::AsyncWorkStart: return !web_ || web_->StartWork();
    // The step succeeds whatever happens to the file, because LoadMapInfoTable deals with a failed
    // read itself.
    case ManagerLoad::MapInfoTableLoad: LoadMapInfoTable(); return true;
    default: return true;  // the loads of managers that stand in
  }
}

void ClientManagerChain::LoadMapInfoTable() {
  // The property table belongs to someone else and is fetched through a callback. If the callback
  // is not set or gives null, the file is not even read.
  CMapPropertyMgr* table = mapProperties ? mapProperties() : nullptr;
  if (!table) return;
  uint32_t size = 0;
  // The buffer belongs to this method from here on and has to go back through
  // CFileMgr::FreeBuffer.
  uint8_t* bytes = resources_.Files().LoadFile(map_info_table::kFileName, &size, false, platform::NameSource::Internal);
  if (!bytes) {
    // Only the home service asks for the file; the others run without it.
    if (state_.Services().Language().ServiceType() != 0)
      table->Clear();
    else
      platform::ShowMessageBox("Load MapInfoTable Failed!", "Error", platform::kMbOk);
    return;
  }
  // Fill reads through a view of the buffer, so the buffer may be freed only after it returns. The
  // view carries the size, so the bytes need no closing zero.
  map_info_table::Fill(std::string_view(reinterpret_cast<const char*>(bytes), size), *table);
  CFileMgr::FreeBuffer(bytes);
}

CMapSkyMgr* ClientManagerChain::MapSky() {
  // Making the object here does not run its Init; that happens only in the MapSkyLoad step. Once
  // it exists, CreateManager answers false for the map-sky manager.
  if (!mapSky_) mapSky_ = std::make_unique<CMapSkyMgr>(&resources_.Files());
  return mapSky_.get();
}

void ClientManagerChain::InitTrigTables() { ::InitTrigTables(); }

// --- the script layer's ports ---

int ShellLanguageServices::ServiceType() { return info_.languageType; }
bool ShellLanguageServices::HasLanguageObject() { return languages_.Current() != nullptr; }

std::string ShellLanguageServices::LocalizedPath(std::string_view name) {
  CLanguage* language = languages_.Current();
  // Without a language object the name comes back unchanged, so the caller can use the result as a
  // path either way.
  return language ? language->GetLocalizedPath(name) : std::string(name);
}

bool ShellLanguageServices::CharsetMarkOn() { return info_.multiCharset; }

std::string ShellLanguageServices::CharsetTag(int selector) {
  CLanguage* language = languages_.Current();
  return language ? language->GetCharsetTag(selector) : std::string();
}

bool ShellLanguageServices::UsesUaeFolder() {
  CLanguage* language = languages_.Current();
  // The folder is compared exactly, with its one trailing backslash and in lower case.
  return language && language->languageFolder == "uae\\";
}

void ScriptGameServices::SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  // A message sent while there is no mode runner is lost; it is not queued.
  if (modes_) modes_->SendModeMsg(message, a, b, c, d);
}

void ScriptGameServices::SetEffectInfo(int setterKind, int type, int index, int property,
                                       const std::vector<script::ScriptValue>& values) {
  // The effect manager is fetched anew at each call, so one that was made or destroyed since the
  // last script call is handled correctly.
  if (CEffectMgr* manager = effectManager_ ? effectManager_() : nullptr)
    SetIndexedEffectInfo(*manager, setterKind, type, index, property, values);
}

bool ScriptGameServices::HasIndexedEffect(int type, int index) {
  CEffectMgr* manager = effectManager_ ? effectManager_() : nullptr;
  // The sign is tested before the cast, because an index of -1 would otherwise be looked up as
  // 4294967295.
  return manager && index >= 0 && manager->GetIndexedEffect(type, static_cast<uint32_t>(index)) != nullptr;
}

script::SubChatTabList* ScriptGameServices::ChatTabList(int which) {
  if (!state_) return nullptr;
  // 0 picks the tab lists and any other number the tab options. The pointer leads into the client
  // state itself, so changes made through it take effect there and it must not outlive the state.
  return which == 0 ? &state_->Chat().tabLists : &state_->Chat().tabOptions;
}

void ScriptGameServices::AddSkill(int job, const script::SkillListEntry& entry) {
  if (state_) state_->Skills().skillLists.AddSkill(job, entry);
}

void ScriptGameServices::AddNeedSkill(int skillId, int neededSkillId, int neededLevel) {
  if (state_) state_->Skills().skillLists.AddNeedSkill(skillId, neededSkillId, neededLevel);
}

void ScriptGameServices::AddEntryQueue(const ENTRY_QUEUE_INFO& record) {
  // Records are keyed by their own id. The table exists only after the chain's EntryQueueMgr step,
  // and a record that arrives before it is dropped.
  if (CTableMng* table = managers_ ? managers_->EntryQueues() : nullptr) table->AddEntry(record.id, record);
}

CPlayerNameDictionary* ScriptGameServices::NameDictionary() {
  return managers_ ? managers_->NameDictionary() : nullptr;
}

std::string ScriptGameServices::MessageText(int number) {
  // A null table is passed on when there is no client state, which leaves the answer for a missing
  // text to TextOf.
  return MsgStringTable::TextOf(state_ ? &state_->MsgStrings() : nullptr, number);
}

bool ScriptGameServices::ResourceExists(std::string_view name) {
  return resources_.IsExistStr(std::string(name));
}

void ConnectionPacketSender::Send(const uint8_t* data, size_t length) {
  // The connection keys the id in place: it gets a copy.
  std::vector<uint8_t> packet(data, data + length);
  network_.Connection().Send(packet.size(), packet.data());
}

// Hands over the caller's own buffer without a copy, so the packet id in it may be changed by the
// connection's keying; the caller must not send the same bytes twice. Note that the connection
// takes the length first.
bool ConnectionStateNetwork::Send(uint8_t* packet, size_t length) { return network_.Connection().Send(length, packet); }

// --- the client state's services ---

ClientStateManagers::ClientStateManagers() : contents_(std::make_unique<ClientContents>()) {}

ClientStateManagers::~ClientStateManagers() = default;

// The embedded fonts are kept here, the managers that ClientContents::Holds names go to the
// contents, and the rest go to the base class. Destroy and Load use the same Holds test, so a
// manager is always destroyed and loaded where it was made.
bool ClientStateManagers::Create(state::StateManager manager) {
  if (manager == state::StateManager::EmbedFont) {
    if (!fonts_) fonts_ = std::make_unique<CEmbedFont>();
    // Set on every request, so an existing font object also takes over the current route.
    fonts_->errorBoxes = errorBoxes_;
    return true;
  }
  if (ClientContents::Holds(manager)) return contents_->Create(manager);
  return StateManagers::Create(manager);
}

void ClientStateManagers::Destroy(state::StateManager manager) {
  if (manager == state::StateManager::EmbedFont) {
    fonts_.reset();
    return;
  }
  if (ClientContents::Holds(manager)) return contents_->Destroy(manager);
  StateManagers::Destroy(manager);
}

bool ClientStateManagers::Load(state::StateManager manager) {
  if (ClientContents::Holds(manager)) return contents_->Load(manager);
  return StateManagers::Load(manager);
}

void ClientStateManagers::SetErrorBoxes(const ErrorBoxRoute* route) {
  // Kept as well as passed on: a font object made later picks the route up in Create.
  errorBoxes_ = route;
  if (fonts_) fonts_->errorBoxes = route;
}

void ClientStateManagers::AddEmbedFont(std::string_view fileName) {
  // Fonts named before Create has made the font object, or after Destroy has removed it, are
  // ignored.
  if (!fonts_) return;
  uint32_t slot = 0;
  // The string copy adds the closing zero that the loader needs and a string_view does not
  // promise.
  fonts_->LoadFontFile(&slot, std::string(fileName).c_str());
}

bool ShellFacts::GetMainWindowPosition(int32_t& left, int32_t& top) {
  platform::Window* window = window_ ? window_->Window() : nullptr;
  // Both outputs are left untouched when there is no window, so the caller must test the result
  // before using them.
  if (!window) return false;
  const platform::Rect rect = window->GetRect();
  left = rect.left;
  top = rect.top;
  return true;
}

std::string ShellFacts::GetStartFolder() { return window_ ? window_->startFolder : std::string(); }

// --- the window system's ports ---

void WindowManagerChat::PrintChatLine(const char* text, uint32_t colour) {
  // The text travels as a bare address, so it has to stay valid until the call returns.
  windows_.SendWindowMgrMsg(1, reinterpret_cast<intptr_t>(text), static_cast<intptr_t>(colour));
}

void ConnectionCommandSink::Send(const uint8_t* data, size_t length) {
  // The caller's bytes are const, while the connection changes the packet id in place, so it is
  // given a copy to work on.
  std::vector<uint8_t> packet(data, data + length);
  network_.Connection().Send(packet.size(), packet.data());
}

void SoundManagerPlayer::PlayWave(std::string_view name) {
  if (CSoundMgr* sound = sound_.Manager()) sound->PlayWave(name, 0, 0, 0, 250, 40, 1.0f);
}

// --- the scheduled jobs ---

std::string ClientScheduledJobs::MsgString(int id) { return MsgStringTable::TextOf(texts_, id); }

std::string ClientScheduledJobs::FormatMsg(int id, std::span<const int> values) {
  // Up to six integers; the text decides how many it uses.
  int v[6] = {};
  // Values after the sixth are dropped. With two values n is 2, the kinds string is "dd" and v[2]
  // to v[5] stay 0; all six are passed, but the kinds string names only the first two.
  size_t n = std::min<size_t>(values.size(), 6);
  for (size_t i = 0; i < n; ++i) v[i] = values[i];
  const std::string kinds(n, 'd');
  return FormatDataText(MsgStringTable::TextOf(texts_, id), kinds.c_str(), v[0], v[1], v[2], v[3], v[4], v[5]);
}

void ClientScheduledJobs::ChatLine(const std::string& text, uint32_t colour) {
  windows_.SendWindowMgrMsg(1, reinterpret_cast<intptr_t>(text.c_str()), static_cast<intptr_t>(colour));
}

// True only while the runner has a game mode; without a runner the answer is false.
bool ClientScheduledJobs::InPlay() { return modes_ && modes_->GetGameMode() != nullptr; }

std::string ClientScheduledJobs::PlayerName(uint32_t characterId) {
  CPlayerNameDictionary* names = managers_ ? managers_->NameDictionary() : nullptr;
  if (!names) return {};
  // Has to be asked before GetName, which queues an unknown id. The first call for such an id
  // therefore gives an empty text, and a later call gives the name once the dictionary has it.
  bool known = names->HasName(characterId);
  // An unknown id is queued for a name request to the server.
  std::string name = names->GetName(characterId);
  return known ? name : std::string();
}

void ClientScheduledJobs::SendPacket(const uint8_t* data, size_t length) {
  std::vector<uint8_t> packet(data, data + length);
  network_.Connection().Send(packet.size(), packet.data());
}

void ClientScheduledJobs::RefreshWindow(int windowId, const void* window) {
  UIWindow* open = manager_ ? manager_->GetWindow(windowId) : nullptr;
  // The caller's pointer is only compared and never followed, so it may belong to a window that
  // has been closed since. The message goes out only if the same window is still open under that
  // id.
  if (open && open == window) open->SendMsg(nullptr, 60);
}

CTimeScheduler* SchedulerStateSchedules::Scheduler() const { return managers_ ? managers_->Scheduler() : nullptr; }

uint32_t SchedulerStateSchedules::NowSeconds() { return static_cast<uint32_t>(platform::GetTime32()); }

bool SchedulerStateSchedules::IsScheduleRunning(int scheduleId) {
  CTimeScheduler* scheduler = Scheduler();
  CSchedule* schedule = scheduler ? scheduler->FindSchedule(scheduleId) : nullptr;
  // A stopped schedule may still be found for a while, because StopSchedule only clears its flag;
  // so finding it is not enough.
  return schedule && schedule->alive;
}

int SchedulerStateSchedules::StartRankingSchedule(uint32_t, const uint8_t* record88) {
  CTimeScheduler* scheduler = Scheduler();
  // 0 is the answer for "no schedule", both here and when the start fails below.
  if (!scheduler || !record88) return 0;
  // The pointer comes without a length, so the caller must supply at least kRankingSize readable
  // bytes.
  CShowRankingScheduler* job =
      StartRankingDisplay(*scheduler, jobs_, std::span<const uint8_t>(record88, CShowRankingScheduler::kRankingSize));
  return job ? job->id : 0;
}

void SchedulerStateSchedules::StopSchedule(int scheduleId) {
  CTimeScheduler* scheduler = Scheduler();
  // The job is not deleted here, only marked; IsScheduleRunning answers false from this moment on.
  if (CSchedule* schedule = scheduler ? scheduler->FindSchedule(scheduleId) : nullptr) schedule->alive = 0;
}

// --- the renderer as the windows draw through it ---

int RendererWindowScreen::Width() {
  // The renderer is fetched for each call instead of being stored, here and in the methods below,
  // because it may not exist yet or may have been replaced. A width of 0 tells the windows that
  // there is no screen.
  CRenderer* renderer = objects_.Renderer();
  return renderer ? renderer->Width() : 0;
}

int RendererWindowScreen::Height() {
  CRenderer* renderer = objects_.Renderer();
  return renderer ? renderer->Height() : 0;
}

float RendererWindowScreen::TexelOffsetU() {
  CRenderer* renderer = objects_.Renderer();
  // Half a texel is the fallback while there is no renderer.
  return renderer ? renderer->TexelOffsetU() : 0.5f;
}

float RendererWindowScreen::TexelOffsetV() {
  CRenderer* renderer = objects_.Renderer();
  return renderer ? renderer->TexelOffsetV() : 0.5f;
}

void RendererWindowScreen::SetBreadcrumb(int step, const char* source) {
  if (CRenderer* renderer = objects_.Renderer()) renderer->SetBreadcrumb(step, source);
}

RenderPrimQuad* RendererWindowScreen::NewQuad() {
  CRenderer* renderer = objects_.Renderer();
  // The result is null without a renderer, so a caller must test it before filling in the quad.
  return renderer ? renderer->NewQuad() : nullptr;
}

void RendererWindowScreen::AddPrim(RenderPrim* prim, int flags) {
  if (CRenderer* renderer = objects_.Renderer()) renderer->AddPrim(prim, flags);
}

bool RendererWindowScreen::RenderListToTexture(int width, int height, std::vector<RenderPrim*>& list,
                                               CTexture*& texture) {
  CRenderer* renderer = objects_.Renderer();
  return renderer && renderer->RenderListToTexture(width, height, list, texture);
}

DcRenderBridge* RendererWindowScreen::SurfaceBridge() { return &objects_.surfaces; }

void RendererWindowScreen::UploadSurface(CDCBitmap& surface, CTexture*& texture) {
  uint32_t* pixels = surface.GetPixels();
  if (!pixels) return;
  const uint32_t w = surface.GetWidth(), h = surface.GetHeight();
  // Makes every pixel opaque by setting its top byte: 0x00112233 becomes 0xFF112233. This changes
  // the surface's own pixels and not a copy. The widening to size_t keeps the product of width and
  // height from overflowing 32 bits.
  for (size_t i = 0; i < size_t(w) * h; ++i) pixels[i] |= 0xFF000000u;
  // The first upload creates the texture and hands it to the caller through the reference; later
  // ones copy into it. The sizes are not compared, so a caller whose surface changes size must
  // pass an empty pointer again.
  if (!texture) {
    texture = objects_.textures.CreateTexture(w, h, pixels, kTexKind8888, false, true, false, false);
    return;
  }
  texture->CopyFromMemory(0, 0, int32_t(w), int32_t(h), pixels, false, 0);
}

void RendererWindowScreen::DrawSurface(CDCBitmap& surface, int x, int y, int width, int height, uint32_t argb) {
  surface.Render(x, y, width, height, static_cast<intptr_t>(argb));
}

void RendererWindowScreen::DrawTexture(CTexture* texture, int x, int y, int width, int height, uint32_t argb) {
  if (texture) texture->DrawImage(x, y, width, height, argb);
}

void RendererWindowScreen::DrawTextureStretched(CTexture* texture, int left, int top, int right, int bottom,
                                                uint32_t argb) {
  FuncDrawRotatedBitmap(objects_.Renderer(), left, top, right, bottom, 0, 0.0999f, argb, texture);
}

void RendererWindowScreen::DrawSolidRect(int x, int y, int width, int height, uint32_t argb) {
  ::DrawSolidRect(objects_.Renderer(), x, y, width, height, argb);
}

void RendererWindowScreen::DrawScreenText(int x, int y, std::string_view text, uint32_t colour) {
  ::DrawScreenText(&objects_.system, x, y, std::string(text).c_str(), colour);
}

int RendererWindowScreen::MeasureScreenText(std::string_view text) {
  platform::TextSize size;
  // The measuring call takes a zero-terminated text, which a string_view does not guarantee.
  std::string copy(text);
  MeasureTextGdi(&objects_.system, &size, copy.c_str(), 0, 0, 12, 0);
  return size.cx;
}

CTexture* RendererWindowScreen::GetTexture(const std::string& name) {
  // The cache is asked only while there is a renderer; otherwise the caller gets null, as for a
  // texture that cannot be had.
  return objects_.Renderer() ? objects_.textures.GetTexture(name.c_str()) : nullptr;
}

CTexture* RendererWindowScreen::SharedTexture() {
  return objects_.system.Backend() ? objects_.system.GetSharedTexture() : nullptr;
}

bool RendererWindowScreen::GetSpriteTexel(const SprImage& image, const uint32_t* palette, ui::SpriteTexel* out) {
  CRenderer* renderer = objects_.Renderer();
  if (!renderer) return false;
  // An image that brings its own texture is drawn straight from it and needs no atlas cell; the
  // palette is not used on this path.
  if (image.texture) {
    CTexture* texture = TextureOfResTexture(image.texture.get());
    if (!texture) return false;
    out->texture = texture;
    out->u0 = out->v0 = 0.0f;
    // The image may fill only part of its texture: 100 pixels in a texture 128 wide give a right
    // edge of 0.78125. A texture width of 0 gives 1.0 and avoids the division.
    out->u1 = texture->textureWidth ? float(texture->imageWidth) / float(texture->textureWidth) : 1.0f;
    out->v1 = texture->textureHeight ? float(texture->imageHeight) / float(texture->textureHeight) : 1.0f;
    return true;
  }
  AtlasCell cell;
  TextureAtlas& atlas = renderer->Atlas();
  CTexture* texture = atlas.Find(&image, palette, &cell);
  // The atlas is searched first and the image is inserted only on a miss, so a sprite drawn in
  // every frame is not added again each time. Both calls take the palette too, because the same
  // image has other colours under another palette.
  if (!texture) texture = atlas.Insert(&image, palette, &cell);
  // When the image cannot be placed, the output record stays as it was and the sprite has to be
  // skipped.
  if (!texture) return false;
  *out = {texture, cell.uMin, cell.vMin, cell.uMax, cell.vMax};
  return true;
}

CSurface* RendererWindowScreen::CreateWallpaperSurface(int width, int height) {
  // The sizes are checked while still signed; after the cast below a negative one would ask for an
  // enormous surface.
  if (!objects_.system.Backend() || width <= 0 || height <= 0) return nullptr;
  return objects_.system.CreateWallpaperSurface(uint32_t(width), uint32_t(height));
}

void RendererWindowScreen::DestroySurface(CSurface* surface) {
  // The surface goes back to the render system that made it. Without a backend nothing is
  // destroyed.
  if (surface && objects_.system.Backend()) objects_.system.DestroyObject(surface);
}

// --- window text in the font cache's fonts ---

FontCacheWindowText::FontCacheWindowText(const ClientInfoSettings& info, FontCache& fonts)
    : info_(info), fonts_(fonts), scratch_(std::make_unique<CDCBitmap>(1, 1)) {}
FontCacheWindowText::~FontCacheWindowText() = default;
int FontCacheWindowText::LanguageType() { return info_.languageType; }
int FontCacheWindowText::CodePage() { return info_.codePage; }
bool FontCacheWindowText::MultiCharset() { return fonts_.Language().IsMultiCharset(); }

int FontCacheWindowText::TextWidth(std::string_view text, int fontHeight) {
  int width = 0, height = 0;
  // Measures with face 0 in a plain style, neither bold nor italic; the height is worked out as
  // well but not returned.
  MeasureText(text, ui::FontSpec{0, fontHeight, false, false}, &width, &height);
  return width;
}

void FontCacheWindowText::MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) {
  *width = *height = 0;
  // The outputs were set to 0 just before, so an empty text measures 0 by 0 without touching a
  // font.
  if (text.empty()) return;
  // Measuring needs a drawing context but draws nothing, so the 1 by 1 scratch surface is enough
  // for a text of any length.
  DcScope scope(scratch_.get(), fonts_);
  scope.SetFont(font.face, font.size, font.bold, font.italic);
  platform::TextSize size;
  scope.GetTextExtent(text.data(), int(text.size()), &size);
  *width = size.cx;
  *height = size.cy;
}

void FontCacheWindowText::DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                                   uint32_t colour) {
  if (text.empty()) return;
  DcScope scope(&surface, fonts_);
  // The font is chosen exactly as in MeasureText. The two must stay alike, or text would no longer
  // fit the space that was measured for it.
  scope.SetFont(font.face, font.size, font.bold, font.italic);
  scope.SetTextColor(colour);
  scope.TextOut(x, y, text.data(), int(text.size()));
}

// --- the keyboard ---

bool DesktopKeyboard::IsKeyDown(uint32_t key) { return platform::IsKeyDown(key); }
void DesktopKeyboard::SetTextInput(bool on) { platform::SetTextInputEnabled(on); }
void DesktopKeyboard::SetCompositionPlace(int x, int y, int width, int height) {
  platform::SetTextInputRect(x, y, width, height);
}

// --- the running mode ---

int ShellModeAccess::CurrentModeType() {
  // -1 stands for "no mode". The pointer is tested as well as the runner, so the runner's modeType
  // is reported only while a mode is really there.
  if (!runner_ || !runner_->currentMode) return -1;
  return runner_->modeType;
}

intptr_t ShellModeAccess::SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  // 0 is also a possible answer of a mode, so the caller cannot tell from it that the message
  // reached nobody.
  if (!runner_ || !runner_->currentMode) return 0;
  return runner_->currentMode->SendMsg(message, a, b, c, d);
}

void ShellModeAccess::RunModeFrame() {
  if (runner_ && runner_->currentMode) runner_->currentMode->OnUpdate();
}

void ShellModeAccess::SetCursorAction(int action) {
  if (runner_ && runner_->currentMode) runner_->currentMode->SetCursorAction(action);
}

bool ShellModeAccess::ProgramClosing() { return window_ && window_->closeRequested; }

void ShellModeAccess::OnFirstKeyPress(uint32_t) {
  // Which key was pressed does not matter; the press only sets off the request that the client
  // state holds ready.
  if (state_) state_->SendPendingRequest();
}

void ShellModeAccess::CloseConnection() { network_.DisconnectConnection(); }

// --- the shell's window-system port ---

std::string ResourceUiResources::GetUIPath(const std::string& name) { return ::GetUIPath(name, game_, language_); }

void ClientWindowSystem::DrawBitmap(int x, int y, const std::string& name) {
  if (manager_) manager_->DrawBitmapAt(x, y, name);
}

bool ResourceUiResources::GetBitmapSize(const std::string& name, int* width, int* height) {
  const CBitmapRes* bitmap = resources_.GetAs<CBitmapRes>(name.c_str());
  // On false neither size is written. The null test also covers a name that has no bitmap, which
  // the getters below pass on to their callers as a null pointer.
  if (!bitmap) return false;
  *width = bitmap->GetWidth();
  *height = bitmap->GetHeight();
  return true;
}

bool ResourceUiResources::Exists(const std::string& name) { return resources_.IsExistStr(name); }

const CBitmapRes* ResourceUiResources::GetBitmap(const std::string& name) {
  return resources_.GetAs<CBitmapRes>(name.c_str());
}

const CActRes* ResourceUiResources::GetAction(const std::string& name) {
  return resources_.GetAs<CActRes>(name.c_str());
}

const CSprRes* ResourceUiResources::GetSprite(const std::string& name) {
  return resources_.GetAs<CSprRes>(name.c_str());
}

const CPaletteRes* ResourceUiResources::GetPalette(const std::string& name) {
  return resources_.GetAs<CPaletteRes>(name.c_str());
}

namespace {

// A texture of the renderer that a movie's frames are copied into.
class RendererMovieTexture : public ui::MovieTexture {
 public:
  explicit RendererMovieTexture(CTexture* texture) : texture_(texture) {}
  // The wrapper owns the texture from its construction on, so nobody else may delete it, and a
  // pointer taken from Texture() is dead once the wrapper goes.
  ~RendererMovieTexture() override { delete texture_; }
  bool Lock(VideoLockRecord& record) override {
    const SurfaceLock lock = texture_->Lock();
    // A lock without a pixel pointer counts as failed, so the caller needs to look at just one
    // flag before copying a frame.
    record.ok = lock.locked != 0 && lock.bits;
    record.pixels = lock.bits;
    record.pitch = lock.pitch;
    // Negative sizes are raised to 0 before the cast, which would otherwise make them huge.
    record.width = uint32_t(std::max(lock.width, 0));
    record.height = uint32_t(std::max(lock.height, 0));
    return record.ok;
  }
  void Unlock() override { texture_->Unlock(); }
  void UpdateMips(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    texture_->UpdateMips(DevRect{left, top, right, bottom});
  }
  CTexture* Texture() override { return texture_; }

 private:
  CTexture* texture_;
};

}  // namespace

std::unique_ptr<ui::MovieTexture> ClientMovieServices::MakeTexture(int width, int height) {
  // Refuses an empty or negative size before it is cast to unsigned; the movie window must expect
  // null both here and when the renderer cannot make the texture.
  if (width <= 0 || height <= 0) return nullptr;
  CTexture* texture = textures_.CreateEmptyTexture(uint32_t(width), uint32_t(height), kTexKind8888);
  if (!texture) return nullptr;
  return std::make_unique<RendererMovieTexture>(texture);
}

int32_t ClientMovieServices::MusicVolume() {
  // The sound manager comes from a callback, which may be unset or give null; the volume then
  // reads as 0, and setting it does nothing.
  CSoundMgr* sound = sound_ ? sound_() : nullptr;
  return sound ? sound->GetBgmVolume() : 0;
}

void ClientMovieServices::SetMusicVolume(int32_t volume) {
  if (CSoundMgr* sound = sound_ ? sound_() : nullptr) sound->SetBgmVolume(volume);
}

bool DesktopPageOpener::OpenPage(const std::string& address) { return platform::OpenWebPage(address); }

CLanguage* DesktopKeyboard::TextInput() { return languages_.Current(); }

void ShellModeAccess::ShowBalloonText(const std::string& text, int x, int y, int32_t colour, bool markup,
                                      bool underscores) {
  if (runner_ && runner_->currentMode)
    runner_->currentMode->ShowBalloonText(text.c_str(), x, y, uint32_t(colour), markup ? 1 : 0, underscores);
}

bool ShellModeAccess::ActorScreenPoint(uint32_t actorId, int* x, int* y, float* scale) {
  // Only a CGameMode has a world to look in. In any other mode the cast gives null and the method
  // answers false.
  auto* game = runner_ ? dynamic_cast<CGameMode*>(runner_->GetGameMode()) : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  if (!world) return false;
  // The lookup gets the player's own id along with the wanted one, so that the player can be found
  // as well as the other actors. 0 is passed while there is no player.
  const uint32_t playerId = world->player ? static_cast<uint32_t>(world->player->gid) : 0;
  CGameActor* actor = world->GetActorOrPlayer(actorId, playerId);
  // The three outputs are written only when the actor is found; on false they keep their old
  // values.
  if (!actor) return false;
  *x = actor->screenX;
  *y = actor->screenY;
  *scale = actor->screenScale;
  return true;
}

void ShellModeAccess::RestoreNaviRoute(const std::vector<uint8_t>& route) {
  if (routeNamed_) return;
  routeNamed_ = true;
  std::fprintf(stderr, "replay: a navigation route of %zu bytes is dropped; the navigation service is not built yet\n",
               route.size());
}

std::string ScriptGameServices::SelectedSkinFolder() {
  if (!skins_) return {};
  return skins_->SkinFolderForLookup(modes_ && modes_->CurrentModeType() == 1);
}

// 0 is the answer when there is no window manager to take the mouse.
int ClientWindowSystem::ProcessInput(const CMouse& mouse) { return manager_ ? manager_->ProcessInput(mouse) : 0; }

void ClientWindowSystem::OnProcess() {
  if (manager_) manager_->OnProcess();
  // Browsers that closed themselves go at the next frame.
  if (browsers_) browsers_->Sweep();
}

void ClientWindowSystem::DrawGameGradeNotice(const CMouse& mouse) {
  if (manager_) manager_->DrawGameGradeNotice(mouse);
}

void ClientWindowSystem::RenderWallpaper() {
  if (manager_) manager_->RenderWallpaper();
}

void ClientWindowSystem::RenderWindows() {
  if (manager_) manager_->Render();
}

void ClientWindowSystem::SetScreenSize(int width, int height) {
  if (manager_) manager_->SetScreenSize(width, height);
}

void ClientWindowSystem::ReadWindowLayout() {
  platform::SettingsStore* settings = state_ ? state_->Settings() : nullptr;
  // Reading needs both the window manager and the settings store; if either is missing, the
  // windows keep the layout they have.
  if (!manager_ || !settings) return;
  const std::string refused = manager_->ReadLayout(*settings, ProgramRegistryKey());
  // ReadLayout returns a text about what it refused, and an empty one when there is nothing to
  // tell. It goes through LogText before it is printed, since it can hold text taken from the
  // stored settings.
  if (!refused.empty()) std::fprintf(stderr, "%s\n", platform::LogText(refused).c_str());
}

void ClientWindowSystem::WriteWindowLayout() {
  platform::SettingsStore* settings = state_ ? state_->Settings() : nullptr;
  // Writes under the same registry key that ReadWindowLayout reads from; the two must stay the
  // same or a saved layout is not found again.
  if (manager_ && settings) manager_->WriteLayout(*settings, ProgramRegistryKey());
}

void ClientWindowSystem::RemoveAllWindows() {
  if (!manager_) return;
  // The wallpaper is released by its own call, as removing the windows is a separate step in the
  // manager.
  manager_->FreeWallpaper();
  manager_->RemoveAllWindows();
}

bool ClientWindowSystem::OnKeyInput(uint32_t key, intptr_t lParam, bool firstPress) {
  return manager_ && manager_->OnKeyInput(key, lParam, firstPress);
}

// Unlike the other questions here, this one is answered with true when there is no window manager,
// so keys are still passed on in that case.
bool ClientWindowSystem::KeyPassOn() { return !manager_ || manager_->KeysToEdit(); }

bool ClientWindowSystem::IsVideoWindowOpen() { return manager_ && manager_->GetWindow(WindowId::Video); }

void ClientWindowSystem::SendVideoWindowKey(uint32_t key) {
  // GetWindow only finds an open window, so a key meant for a closed video window is dropped and
  // does not open one.
  if (UIWindow* video = manager_ ? manager_->GetWindow(WindowId::Video) : nullptr) video->SendMsg(nullptr, 0, key);
}

int ClientWindowSystem::SendFocusEditKey(uint32_t key, intptr_t lParam) {
  UIWindow* focus = manager_ ? manager_->GetFocusEdit() : nullptr;
  // -1 says that no edit box has the focus, which keeps that case apart from an answer of the edit
  // box itself.
  if (!focus) return -1;
  return int(focus->SendMsg(nullptr, 256, key, lParam));
}

void ClientWindowSystem::ShowCandidateWindow(const std::vector<std::string>& page, const int record[4]) {
  // MakeWindow is used instead of GetWindow because the window is meant to appear with the first
  // page. The page and the record are passed as addresses, so both must stay alive until SendMsg
  // returns.
  if (UIWindow* candidate = manager_ ? manager_->MakeWindow(WindowId::Candidate) : nullptr)
    candidate->SendMsg(nullptr, 65, reinterpret_cast<intptr_t>(&page), reinterpret_cast<intptr_t>(record));
}

void ClientWindowSystem::DeleteCandidateWindow() {
  if (manager_) manager_->DeleteWindow(WindowId::Candidate);
}

void ClientWindowSystem::ShowKeyStrokeWindow() {
  // The window is made if need be and then marked for redrawing, so calling this again refreshes
  // what it shows.
  if (UIWindow* keyStroke = manager_ ? manager_->MakeWindow(WindowId::KeyStroke) : nullptr) keyStroke->Invalidate();
}

void ClientWindowSystem::DeleteKeyStrokeWindow() {
  if (manager_) manager_->DeleteWindow(WindowId::KeyStroke);
}

void ClientWindowSystem::SendWindowMgrMsg(int message, intptr_t a, intptr_t b) {
  // Message 15 (the cursor changed) carries a number, not a text.
  if (manager_ && message != 15) manager_->SendMsg(message, reinterpret_cast<const char*>(a), b);
}

bool ClientWindowSystem::IsWindowMgrHolding() { return manager_ && manager_->holdFlag != 0; }

// --- the client state's way to the window manager ---

namespace {

// Turns the client state's own window names into the numbers the window manager knows. The switch
// has no default, which lets a compiler warn when an enumerator is added without a number; a value
// outside the list gives -1.
int IdOfStateWindow(state::StateWindow window) {
  switch (window) {
    case state::StateWindow::BasicInfo: return 0;
    case state::StateWindow::MessengerGroup: return 34;
    case state::StateWindow::Cart: return 40;
    case state::StateWindow::Storage: return 33;
    case state::StateWindow::Exchange: return 31;
    case state::StateWindow::ShopMakeFirst: return 41;
    case state::StateWindow::ShopMakeSecond: return 174;
    case state::StateWindow::MirrorFirst: return 42;
    case state::StateWindow::MirrorSecond: return 175;
    case state::StateWindow::MirrorThird: return 179;
    case state::StateWindow::HomunInfo: return 113;
    case state::StateWindow::MerInfo: return 125;
    case state::StateWindow::NewSkillList: return 37;
    case state::StateWindow::Equip: return 10;
    case state::StateWindow::ItemParamChangeDisplay: return 50;
    case state::StateWindow::NewChat: return 1;
  }
  return -1;
}

}  // namespace

bool ManagerStateWindows::SendToWindow(state::StateWindow window, int message, intptr_t a, intptr_t b, intptr_t c) {
  UIWindow* target = manager_ ? manager_->GetWindow(IdOfStateWindow(window)) : nullptr;
  // False tells the client state that the window is not open and the message went nowhere. True
  // says only that it was delivered; the window's own answer is not returned.
  if (!target) return false;
  target->SendMsg(nullptr, message, a, b, c);
  return true;
}

void ManagerStateWindows::RefreshAndInvalidate(state::StateWindow window) {
  // Works on an open window only; a closed one is not made for the sake of a redraw.
  if (UIWindow* target = manager_ ? manager_->GetWindow(IdOfStateWindow(window)) : nullptr) target->InvalidateAll();
}

void ManagerStateWindows::RefreshWindows() {
  if (manager_) manager_->RefreshCharacterWnds();
}

void ManagerStateWindows::SendMsg(int type, std::string_view text, uint32_t colour, int filter) {
  if (!manager_) return;
  // The manager takes a zero-terminated text. The copy lives until this method returns, so the
  // pointer holds good for the whole call.
  std::string copy(text);
  manager_->SendMsg(type, copy.c_str(), colour, filter);
}

void ManagerStateWindows::RebuildMiniPartyWindows() {
  // The rebuild is reached through the manager's factory facts, so it needs the window manager to
  // exist; without one the request is dropped.
  if (manager_) manager_->FactoryFacts().RebuildMiniPartyWindows();
}
