#pragma once
// The map-server handlers in the composed client: the dispatcher with the
// root adapters of the client's features, each made by its feature's
// Register<Feature> from the root's one list (ClientFeatures). Every port the
// handlers reach has its adapter: a missing one stops the client when the
// handlers are made, naming the port.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "mode/game/GameModePorts.h"
#include "mode/handlers/common/HandlerLog.h"
#include "mode/router/MapDispatcher.h"
#include "mode/router/PortSet.h"

class CClientState;
class CModeRunner;
class UIWindowMgr;
struct LoginRunState;

// Log lines of the handlers go to standard error.
class StderrMapLog : public MapLog {
 public:
  void Line(std::string_view text) override;
};

class ClientMapHandlers : public MapPacketHandlers {
 public:
  ClientMapHandlers(MapServerLink& link, UIWindowMgr& windows, CModeRunner& modes, CClientState& state,
                    LoginRunState& login, ClientMapOwners owners);
  ~ClientMapHandlers() override;
  bool Handle(const uint8_t* packet, size_t length) override { return dispatcher_->Handle(packet, length); }
  // The dispatcher's router, reached without a second call through the port.
  PacketRouter* DirectRoutes() override { return &dispatcher_->Router(); }
  void BeforePackets() override;

  MapPacketDispatcher& Dispatcher() { return *dispatcher_; }
  // What the adapters reach (the modes' rows set the overlay timer and the chat switches on it).
  ClientMapAccess& Access() { return access_; }
  template <class P>
  P& Port() {
    return ports_.Get<P>();
  }
  // The adapter of a concrete type; null when no feature made one.
  template <class A>
  A* Adapter() {
    for (const auto& [type, adapter] : adapters_)
      if (type == std::type_index(typeid(A))) return static_cast<A*>(adapter.get());
    return nullptr;
  }
  // Makes an adapter over the access and installs it as each of the ports.
  template <class A, class... Ports>
  A& Add() {
    auto adapter = std::make_unique<A>(access_);
    A& made = *adapter;
    (ports_.Install<Ports>(made), ...);
    adapters_.emplace_back(std::type_index(typeid(A)), std::move(adapter));
    return made;
  }

 private:
  StderrMapLog log_;
  ClientMapAccess access_;
  PortSet ports_;
  // Each adapter by its own type.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> adapters_;
  std::unique_ptr<MapPacketDispatcher> dispatcher_;
};
