/*
 * Stores the service pointers that the client state's accessors hand out; construction and later
 * replacement both go through Set, which overwrites every pointer except the error-box route.
 */
#include "state/StateNotify.h"

#include "script/ItemInfoMgr.h"

namespace state {

StatePorts::StatePorts(const StateServices& services) { Set(services); }

StatePorts::~StatePorts() = default;

void StatePorts::Set(const StateServices& services) {
  windows_ = services.windows;
  game_ = services.game;
  schedules_ = services.schedules;
  replay_ = services.replay;
  network_ = services.network;
  managers_ = services.managers;
  startup_ = services.startup;
  scripts_ = services.scripts;
  language_ = services.language;
  queries_ = services.queries;
}

}  // namespace state
