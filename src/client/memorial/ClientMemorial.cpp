/*
 * The port side and the window side share one memorial record in the client state and one shown
 * flag in the window manager. The port's setters fill the record a piece at a time; the window
 * side reads it by reference and switches the flag. No setter notifies the window, which finds new
 * values when it next reads. Registration feeds the record's name to the window factory and resets
 * the record when the window is closed by id.
 */
#include "client/memorial/ClientMemorial.h"

#include <string>

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "client/windows/ClientWindows.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

int32_t ClientMemorial::State() { return a_.state.Memorial().state; }
bool ClientMemorial::WindowShown() { return a_.windows.memorialDungeonOpen != 0; }
void ClientMemorial::SetName(std::string_view name) { a_.state.Memorial().name = std::string(name); }
void ClientMemorial::SetState(int32_t state) { a_.state.Memorial().state = state; }
void ClientMemorial::SetQueuePosition(int16_t position) { a_.state.Memorial().queuePosition = position; }

void ClientMemorial::SetTimes(uint32_t destroyTime, uint32_t enterLimitTime) {
  a_.state.Memorial().destroyTime = destroyTime;
  a_.state.Memorial().enterLimitTime = enterLimitTime;
}

void ClientMemorial::SetEnterLimit(uint32_t enterLimitTime) { a_.state.Memorial().enterLimitTime = enterLimitTime; }

// Record and flag go together: State() answers from one and WindowShown() from the other, so
// resetting one alone would leave them disagreeing.
void ClientMemorial::Clear() {
  a_.state.Memorial().Reset();
  a_.windows.memorialDungeonOpen = 0;
}

void RegisterMemorial(ClientMapHandlers& map) { map.Add<ClientMemorial, MemorialPort>(); }

const state::MemorialRecord& ClientMemorialWindow::Dungeon() { return state_.Memorial(); }
bool ClientMemorialWindow::PartyLeader() { return state_.Party().leader; }
void ClientMemorialWindow::SetShown(bool shown) { windows_.memorialDungeonOpen = shown ? 1 : 0; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterMemorialWindowFamily(ServicesRecord& services, WindowsRecord& windows,
                                                                      WindowRegistry& registry) {
  auto facts = std::make_unique<ClientMemorialWindow>(*services.state_, *windows.windowMgr_);
  // The registry gets a plain pointer while ownership goes to the caller with the return value.
  // The callbacks set below hold the services and the state by reference and read them when
  // called, so a name set later is still seen.
  RegisterMemorialWindow(registry, facts.get());
  // The window opens only while a dungeon is booked.
  windows.factoryFacts_.memorialName = [&services] { return services.state_->Memorial().name; };
  // Closing the window by id ends what the client keeps of the dungeon.
  windows.windowMgr_->SetCloseHooks(
      WindowId::MemorialDungeon,
      CloseHooks{[&state = *services.state_](UIWindowMgr&) { state.Memorial().Reset(); }, {}});
  return facts;
}
