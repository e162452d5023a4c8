#pragma once
// The managers of the start-up chain.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/Later.h"
#include "client/ports/ConnectionPorts.h"
#include "shell/Ports.h"
#include "shell/ShellManagers.h"
#include "ui/core/WindowContext.h"

class CChampionMonsterMgr;
class CClanInfoMgr;
class ClientChoiceBox;
class ClientContents;
class ClientEnchantWindows;
class ClientMapHandlers;
class ClientReformWindows;
class ClientSignBoards;
class CClientState;
class CItemDBToIDMgr;
class CMapPropertyMgr;
class CMapSkyMgr;
class CPlayerNameDictionary;
class CReassemblyPacketMgr;
class CResMgr;
class CSpriteDataInfoMgr;
class CTableMng;
class CTagMgr;
class CTownInfoMgr;
class CUIResourceMgr;
class ClientEffects;
class ClientWebServices;

// The objects of the client that do the work of the chain's managers, beyond
// those the chain makes, the client state's records and the web services.
// Those made after the chain (the map server's handlers, the sign boards, the
// window families' tables) are bound while they live.
struct ClientManagerFeatures {
  // The reputations (CReputeMgr), among the content tables.
  ClientContents& contents;
  // The roulette's board (CRoulletteMgr), kept by its handler group.
  const Later<ClientMapHandlers>& map;
  const Later<ClientSignBoards>& signBoards;   // CSignBoardMgr
  const Later<ClientReformWindows>& reform;    // CItemReformMgr
  const Later<ClientEnchantWindows>& enchant;  // CEnchantMgr
  const Later<ClientChoiceBox>& choiceBoxes;   // CSelectPackageItemMgr
};

// The managers of the start-up chain: the chain makes those it owns, and
// confirms, once, the object of the client that does a manager's work (false
// when that object is not there); the loads read those objects' tables once.
class ClientManagerChain : public ManagerChain {
 public:
  // The window system's managers are made in its context; the packet-id keys
  // are handed to the connection; the character path builder checks its paths
  // in the resource manager and is handed to the client state.
  // The effect manager and the particle pools are made in the effects, the
  // work manager and the web-service managers in the web services; the
  // actors' motion tables are told to the actors (where they read them) as
  // the table is made and goes. The other managers' steps confirm the
  // client state's records and the features' objects that do their work.
  ClientManagerChain(ui::WindowContext& windows, ConnectionControl& network, CResMgr& resources,
                     CClientState& state, ClientEffects& effects, ClientWebServices& web,
                     const CSpriteDataInfoMgr*& actorMotionTables, const ClientManagerFeatures& features);
  ~ClientManagerChain() override;
  CTimeScheduler* Scheduler() override { return shell_.Scheduler(); }
  bool CreateManager(Manager manager) override;
  void DestroyManager(Manager manager) override;
  bool RunManagerLoad(ManagerLoad load) override;
  void DeleteMapInfoMgr() override {}
  void InitTrigTables() override;
  // Fills the map-property table from "MapInfoTable.scp".
  void LoadMapInfoTable();

  // A manager with nothing of its own to make: made once, like the one object
  // it stands for.
  bool MakeEmptyOnce(Manager manager);
  // A manager whose work an object of the client does: confirmed once while
  // the object is there (false when it is not, or confirmed already).
  bool ConfirmOnce(Manager manager, bool objectThere);
  // The managers while they exist.
  CTagMgr* TagMgr() const { return tagMgr_.get(); }
  CTableMng* EntryQueues() const { return entryQueues_.get(); }
  CTownInfoMgr* TownInfo() const { return townInfo_.get(); }
  CChampionMonsterMgr* ChampionMonsters() const { return championMonsters_.get(); }
  // The actors' built-in sprite motion tables.
  CSpriteDataInfoMgr* MotionTables() const { return motionTables_.get(); }
  CClanInfoMgr* ClanInfo() const { return clanInfo_.get(); }
  CItemDBToIDMgr* ItemDbToId() const { return itemDbToId_.get(); }
  CPlayerNameDictionary* NameDictionary() const { return names_.get(); }
  CReassemblyPacketMgr* PacketKeys() const { return packetKeys_.get(); }
  // The map-sky manager; the map entry makes it on first use when the
  // start-up chain has not (its script then stays unread: every map is black).
  CMapSkyMgr* MapSky();

 private:
  ui::WindowContext& windows_;
  ConnectionControl& network_;
  CResMgr& resources_;
  CClientState& state_;
  ClientEffects* effects_;
  ClientWebServices* web_;
  const CSpriteDataInfoMgr*& actorMotionTables_;
  const ClientManagerFeatures features_;
  ShellManagers shell_;
  std::unique_ptr<CReassemblyPacketMgr> packetKeys_;
  std::unique_ptr<CTableMng> entryQueues_;
  std::unique_ptr<CUIResourceMgr> paths_;
  std::unique_ptr<CTownInfoMgr> townInfo_;
  std::unique_ptr<CClanInfoMgr> clanInfo_;
  std::unique_ptr<CChampionMonsterMgr> championMonsters_;
  std::unique_ptr<CSpriteDataInfoMgr> motionTables_;
  std::unique_ptr<CItemDBToIDMgr> itemDbToId_;
  std::unique_ptr<CMapSkyMgr> mapSky_;
  // The player-name dictionary's requests go out on the run's connection.
  ConnectionPacketSender nameSender_{network_};
  std::unique_ptr<CPlayerNameDictionary> names_;
  std::unique_ptr<CTagMgr> tagMgr_;
  bool made_[static_cast<int>(Manager::Count)] = {};
};
