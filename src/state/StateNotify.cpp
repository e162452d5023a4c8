#include "state/StateNotify.h"

#include "script/ItemInfoMgr.h"

namespace state {
namespace {

// The defaults are never destroyed, so that the client state's own teardown at
// process exit can still reach them.
template <class T>
T* DefaultOf() {
  static T* instance = new T;
  return instance;
}

template <class T>
struct Slot {
  T* current = nullptr;
  T& Get() { return current ? *current : *DefaultOf<T>(); }
  T* Set(T* services) {
    T* previous = current;
    current = services;
    return previous;
  }
};

Slot<StateWindows> g_windows;
Slot<StateGame> g_game;
Slot<StateSchedules> g_schedules;
Slot<StateReplay> g_replay;
Slot<StateNetwork> g_network;
Slot<StateManagers> g_managers;

}  // namespace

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

StateWindows& Windows() { return g_windows.Get(); }
StateGame& Game() { return g_game.Get(); }
StateSchedules& Schedules() { return g_schedules.Get(); }
StateReplay& Replay() { return g_replay.Get(); }
StateNetwork& Network() { return g_network.Get(); }
StateManagers& Managers() { return g_managers.Get(); }

StateWindows* SetWindows(StateWindows* services) { return g_windows.Set(services); }
StateGame* SetGame(StateGame* services) { return g_game.Set(services); }
StateSchedules* SetSchedules(StateSchedules* services) { return g_schedules.Set(services); }
StateReplay* SetReplay(StateReplay* services) { return g_replay.Set(services); }
StateNetwork* SetNetwork(StateNetwork* services) { return g_network.Set(services); }
StateManagers* SetManagers(StateManagers* services) { return g_managers.Set(services); }

}  // namespace state
