#include "client/ports/ClientManagerChain.h"

#include <cstdio>

#include "client/choicebox/ClientChoiceBox.h"
#include "client/contents/ClientContents.h"
#include "client/effects/ClientEffects.h"
#include "client/enchant/ClientEnchant.h"
#include "client/map/ClientMap.h"
#include "client/reform/ClientReform.h"
#include "client/roulette/ClientRoulette.h"
#include "client/signboards/ClientSignBoards.h"
#include "client/work/ClientWebServices.h"
#include "math/Math3d.h"
#include "network/PacketKeyStream.h"
#include "platform/MessageBox.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "script/ChampionMonster.h"
#include "script/EntryQueue.h"
#include "script/LuaBridge.h"
#include "script/ItemDBToIDMgr.h"
#include "script/PlayerNameDictionary.h"
#include "script/TownInfo.h"
#include "state/ClientState.h"
#include "ui/text/TagMgr.h"
#include "world/ground/MapInfoTable.h"
#include "state/map/MapProperty.h"
#include "world/sprites/SpriteMotionTables.h"
#include "world/view/MapSky.h"

namespace {

// Makes the object when there is none; false when it exists already.
template <class T>
bool MakeOnce(std::unique_ptr<T>& slot) {
  if (slot) return false;
  slot = std::make_unique<T>();
  return true;
}

}  // namespace

ClientManagerChain::ClientManagerChain(ui::WindowContext& windows, ConnectionControl& network, CResMgr& resources,
                                       CClientState& state, ClientEffects& effects, ClientWebServices& web,
                                       const CSpriteDataInfoMgr*& actorMotionTables,
                                       const ClientManagerFeatures& features)
    : windows_(windows),
      network_(network),
      resources_(resources),
      state_(state),
      effects_(&effects),
      web_(&web),
      actorMotionTables_(actorMotionTables),
      features_(features) {}

ClientManagerChain::~ClientManagerChain() {
  if (motionTables_) actorMotionTables_ = nullptr;
  network_.Connection().SetPacketKeys(nullptr);
  if (paths_) state_.SetPathBuilder(nullptr);
}

bool ClientManagerChain::CreateManager(Manager manager) {
  switch (manager) {
    case Manager::ConfigMgr:
    case Manager::TimeScheduler: return shell_.Create(manager);
    case Manager::ReassemblyPacketMgr:
      if (!MakeOnce(packetKeys_)) return false;
      network_.Connection().SetPacketKeys(packetKeys_.get());
      return packetKeys_->IsCreated();
    case Manager::EntryQueueMgr:
      // The battlegrounds come from the data scripts: ReadEntryQueueList
      // calls AddEntryQueue once for each (the first record of an id stays).
      if (entryQueues_) return false;
      entryQueues_ = std::make_unique<CTableMng>();
      if (script::CLuaBridge* bridge = state_.m_luaBridge.get(); bridge && bridge->IsOpen())
        bridge->Call("ReadEntryQueueList", "");
      return true;
    case Manager::UIResourceMgr:
      if (paths_) return false;
      paths_ = std::make_unique<CUIResourceMgr>(resources_);
      state_.SetPathBuilder(paths_.get());
      return true;
    case Manager::TownInfoMgr: return MakeOnce(townInfo_) && townInfo_->IsReady();
    case Manager::ClanInfoMgr: return MakeOnce(clanInfo_);
    case Manager::ChampionMonsterMgr: return MakeOnce(championMonsters_) && championMonsters_->IsReady();
    case Manager::SpriteDataInfoMgr:
      if (!MakeOnce(motionTables_)) return false;
      actorMotionTables_ = motionTables_.get();
      return true;
    case Manager::PlayerNameDictionary:
      if (names_) return false;
      names_ = std::make_unique<CPlayerNameDictionary>(&nameSender_, &state_.MsgStrings());
      return names_->IsCreated();
    case Manager::ItemDBToIDMgr:
      if (!itemDbToId_) itemDbToId_ = std::make_unique<CItemDBToIDMgr>(&resources_.Files());
      return true;
    case Manager::MapSkyMgr:
      if (mapSky_) return false;
      mapSky_ = std::make_unique<CMapSkyMgr>(&resources_.Files());
      return true;
    // The keyed ".str" table lives with the effects; it is read by its load step.
    case Manager::EZ2STREffectMgr: return effects_ != nullptr;
    case Manager::EffectMgr: return effects_ && effects_->CreateManager();
    case Manager::EffectMemoryMgr: return effects_ && effects_->CreatePools();
    // The post library, the work manager and the web-service managers are
    // made together, at the work manager's step; the steps before it confirm
    // the web services that make them. The SNS posts and the display log are
    // the web services' own (their addresses are taken when a post goes).
    case Manager::AsyncWorkMgr:
      return web_ && web_->CreateWork();
    case Manager::CURLMgr:
    case Manager::AccountLinkedUserDataMgr:
    case Manager::CharacterLinkedUserDataMgr:
    case Manager::TwitterDataMgr:
    case Manager::NMessageMgr:
    case Manager::SaveLogMgr: return ConfirmOnce(manager, web_ != nullptr);
    // Made by the work manager's step.
    case Manager::EmblemDataMgr: return ConfirmOnce(manager, web_ && web_->Emblems());
    case Manager::AdventurerAgencyMgr: return ConfirmOnce(manager, web_ && web_->Agency());
    // Records of the client state: the cooldown overlays of the shortcut and
    // quick slots (Skills()), the renewed quests (Quests()), the map
    // properties (Map()), the mail (Mail()), the whisper blocks and the join
    // requests (Party()); the guild (Guild()), whose bad-emblem names and
    // emblem size the resource manager's emblem set keeps.
    case Manager::CooltimerMgr:
    case Manager::RenewQuestMgr:
    case Manager::MapPropertyMgr:
    case Manager::QydexSystemMgr:
    case Manager::WhisperBlockMgr:
    case Manager::UIRequestJoinPartyMgr:
    case Manager::GuildMgr: return ConfirmOnce(manager, true);
    // The social network's sign-in and the run's connected flag are the web
    // browsers' (ClientWebSignIn), made with the window system.
    case Manager::ConnectSnsMgr: return ConfirmOnce(manager, true);
    // The reputations are among the content tables.
    case Manager::ReputeMgr: return ConfirmOnce(manager, true);
    case Manager::RoulletteMgr:
      return ConfirmOnce(manager, features_.map && features_.map->Adapter<ClientRoulette>() != nullptr);
    case Manager::SignBoardMgr: return ConfirmOnce(manager, bool(features_.signBoards));
    case Manager::ItemReformMgr: return ConfirmOnce(manager, bool(features_.reform));
    case Manager::EnchantMgr: return ConfirmOnce(manager, bool(features_.enchant));
    case Manager::SelectPackageItemMgr: return ConfirmOnce(manager, bool(features_.choiceBoxes));
    case Manager::TagMgr:
      if (tagMgr_) return false;
      tagMgr_ = std::make_unique<CTagMgr>(windows_);
      return tagMgr_->valid != 0;
    // The skill actions are the services record's (SkillActions); the chain
    // only deletes them.
    default: return false;
  }
}

bool ClientManagerChain::ConfirmOnce(Manager manager, bool objectThere) {
  return objectThere && MakeEmptyOnce(manager);
}

bool ClientManagerChain::MakeEmptyOnce(Manager manager) {
  // An empty manager exists once, like the one object it stands for.
  bool& made = made_[static_cast<int>(manager)];
  if (made) return false;
  made = true;
  return true;
}

void ClientManagerChain::DestroyManager(Manager manager) {
  switch (manager) {
    case Manager::ConfigMgr:
    case Manager::TimeScheduler: shell_.Destroy(manager); break;
    case Manager::ReassemblyPacketMgr:
      network_.Connection().SetPacketKeys(nullptr);
      packetKeys_.reset();
      break;
    case Manager::EntryQueueMgr: entryQueues_.reset(); break;
    case Manager::UIResourceMgr:
      state_.SetPathBuilder(nullptr);
      paths_.reset();
      break;
    case Manager::TownInfoMgr: townInfo_.reset(); break;
    case Manager::ClanInfoMgr: clanInfo_.reset(); break;
    case Manager::ChampionMonsterMgr: championMonsters_.reset(); break;
    case Manager::SpriteDataInfoMgr:
      actorMotionTables_ = nullptr;
      motionTables_.reset();
      break;
    case Manager::PlayerNameDictionary: names_.reset(); break;
    case Manager::ItemDBToIDMgr: itemDbToId_.reset(); break;
    case Manager::MapSkyMgr: mapSky_.reset(); break;
    case Manager::TagMgr: tagMgr_.reset(); break;
    case Manager::AsyncWorkMgr:
      if (web_) web_->DestroyWork();
      made_[static_cast<int>(manager)] = false;
      break;
    case Manager::EffectMgr:
      if (effects_) effects_->DestroyManager();
      break;
    case Manager::EffectMemoryMgr:
      if (effects_) effects_->DestroyPools();
      break;
    default: made_[static_cast<int>(manager)] = false; break;
  }
}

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
    case ManagerLoad::AsyncWorkStart: return !web_ || web_->StartWork();
    case ManagerLoad::MapInfoTableLoad: LoadMapInfoTable(); return true;
    // The client state's start ran the quest-info scripts and the saved
    // lists, before the chain (a second run would show a broken file's box
    // again).
    case ManagerLoad::RenewQuestLoad: return true;
    case ManagerLoad::SignBoardLoad: return features_.signBoards && features_.signBoards->Load();
    // The reputations' documents are read once (their loader shows "Failed :
    // LoadReputeInfoData" itself).
    case ManagerLoad::ReputeInit: features_.contents.Reputations(); return true;
    // The tables are read once; their scripts report their own failures.
    case ManagerLoad::ItemReformLoad: return features_.reform && features_.reform->Reforms();
    case ManagerLoad::EnchantLoad: return features_.enchant && features_.enchant->Tables();
    case ManagerLoad::SelectPackageItemLoad:
      if (!features_.choiceBoxes) return false;
      features_.choiceBoxes->Tables();
      return true;
    // The display log takes the service's address when it goes (the address
    // comes with the login, after the start).
    case ManagerLoad::SaveLogPostLog: return web_ != nullptr;
  }
  return false;
}

void ClientManagerChain::LoadMapInfoTable() {
  CMapPropertyMgr* table = &state_.Map().properties;
  uint32_t size = 0;
  uint8_t* bytes = resources_.Files().LoadFile(map_info_table::kFileName, &size, false, platform::NameSource::Internal);
  if (!bytes) {
    // Only the home service asks for the file; the others run without it.
    if (state_.Services().Language().ServiceType() != 0)
      table->Clear();
    else
      platform::ShowMessageBox("Load MapInfoTable Failed!", "Error", platform::kMbOk);
    return;
  }
  int notNumbers = 0;
  const int stored = map_info_table::Fill(std::string_view(reinterpret_cast<const char*>(bytes), size), *table,
                                          &notNumbers);
  CFileMgr::FreeBuffer(bytes);
  // A table that is not one (text, a damaged file) is said once.
  if (stored == 0)
    std::fprintf(stderr, "map-info table: %s holds no values; every map property reads 0\n",
                 map_info_table::kFileName);
  else if (notNumbers > 0)
    std::fprintf(stderr, "map-info table: %d of the %d values of %s are not numbers; they read 0\n", notNumbers,
                 stored, map_info_table::kFileName);
}

CMapSkyMgr* ClientManagerChain::MapSky() {
  if (!mapSky_) mapSky_ = std::make_unique<CMapSkyMgr>(&resources_.Files());
  return mapSky_.get();
}

void ClientManagerChain::InitTrigTables() { ::InitTrigTables(); }
