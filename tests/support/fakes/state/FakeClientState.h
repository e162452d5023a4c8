#pragma once
// A client state with a fake for every service a test does not hand in: the
// tests make client states without the composed client's services.
#include "fakes/script/ScriptHostFakes.h"
#include "fakes/state/StartupServicesFakes.h"
#include "fakes/state/StateNotifyFakes.h"
#include "fakes/state/queries/QueryServicesFakes.h"
#include "script/ItemInfoMgr.h"
#include "state/ClientState.h"

// The fakes, each in place of a service that is not handed in.
struct FakeStateServices {
  state::FakeStateWindows windows;
  state::FakeStateGame game;
  state::FakeStateSchedules schedules;
  state::FakeStateReplay replay;
  state::FakeStateNetwork network;
  state::FakeStateManagers managers;
  state::FakeStartupServices startup;
  script::FakeGameServices scripts;
  script::FakeLanguageServices language;
  state::FakeQueryServices queries;

  // The services with a fake in place of each one not given.
  state::StateServices Filled(state::StateServices s) {
    if (!s.windows) s.windows = &windows;
    if (!s.game) s.game = &game;
    if (!s.schedules) s.schedules = &schedules;
    if (!s.replay) s.replay = &replay;
    if (!s.network) s.network = &network;
    if (!s.managers) s.managers = &managers;
    if (!s.startup) s.startup = &startup;
    if (!s.scripts) s.scripts = &scripts;
    if (!s.language) s.language = &language;
    if (!s.queries) s.queries = &queries;
    return s;
  }
};

class FakeClientState : private FakeStateServices, public CClientState {
 public:
  explicit FakeClientState(const state::StateServices& services = {}) : CClientState(Filled(services)) {}
  FakeClientState(const state::StateServices& services, const state::StateRunObjects& run)
      : CClientState(Filled(services), run) {}
  // Other services; the fakes stand for those not given.
  void SetServices(const state::StateServices& services) { CClientState::SetServices(Filled(services)); }
  FakeStateServices& ServiceFakes() { return *this; }
};
