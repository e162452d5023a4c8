#include "state/StateNotify.h"

#include "script/ItemInfoMgr.h"

namespace state {

bool StateNetwork::Send(uint8_t*, size_t) { return false; }

StateManagers::StateManagers() = default;
StateManagers::~StateManagers() = default;

bool StateManagers::Create(StateManager manager) {
  if (manager == StateManager::ItemInfo && !itemInfo_) itemInfo_ = std::make_unique<CItemInfoMgr>();
  return true;
}

void StateManagers::Destroy(StateManager manager) {
  if (manager == StateManager::ItemInfo) itemInfo_.reset();
}

bool StateManagers::Load(StateManager manager) {
  if (manager == StateManager::ItemInfo) {
    CItemInfoMgr* items = ItemInfo();
    return items && items->Load();
  }
  return true;
}

StatePorts::StatePorts(const StateServices& services) { Set(services); }

StatePorts::~StatePorts() = default;

void StatePorts::Set(const StateServices& services) {
  windows_ = services.windows ? services.windows : &defaultWindows_;
  game_ = services.game ? services.game : &defaultGame_;
  schedules_ = services.schedules ? services.schedules : &defaultSchedules_;
  replay_ = services.replay ? services.replay : &defaultReplay_;
  network_ = services.network ? services.network : &defaultNetwork_;
  managers_ = services.managers ? services.managers : &defaultManagers_;
  startup_ = services.startup ? services.startup : &defaultStartup_;
  errorBoxes_ = services.errorBoxes;
  scripts_ = services.scripts ? services.scripts : &defaultScripts_;
  language_ = services.language ? services.language : &defaultLanguage_;
  queries_ = services.queries ? services.queries : &defaultQueries_;
}

}  // namespace state
