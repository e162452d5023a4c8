#pragma once
// What a handler group of the map server gets when it registers: the router,
// the feature ports by type, the server link and the log, the store that keeps
// its context (and the state records several groups share), and the hooks
// run before each poll's packets.
//
//   void RegisterQuests(MapGroupKit& kit) {
//     auto& c = kit.store.Make<QuestContext>(QuestContext{kit.ports.Get<QuestPort>(), ...});
//     kit.router.Group("quests", c).On<&OnQuestActive>(0x02B7);
//   }
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "mode/handlers/common/HandlerLog.h"
#include "mode/router/PacketRouter.h"
#include "mode/router/PortSet.h"

class MapServerLink;

// Owns the groups' contexts and shared records, one of each type.
class MapGroupStore {
 public:
  // Keeps a context made by the group (an aggregate of port references and
  // its state record).
  template <class T>
  T& Make(T&& value) {
    auto holder = std::make_shared<T>(std::move(value));
    T& kept = *holder;
    items_[std::type_index(typeid(T))] = std::move(holder);
    return kept;
  }
  // A record several groups share, made on first use.
  template <class T>
  T& Shared() {
    if (T* found = Find<T>()) return *found;
    return Make<T>(T{});
  }
  template <class T>
  T* Find() {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> items_;
};

struct MapGroupKit {
  PacketRouter& router;
  PortSet& ports;
  MapServerLink& link;
  HandlerLog& log;
  MapGroupStore& store;
  // Run before the packets of each poll (with the timer's now).
  std::vector<std::function<void()>>& beforePackets;
};
