#pragma once
// The feature ports of one server's handlers, found by their type: whoever
// makes the handlers installs an implementation of every port they reach
// first (the root its adapters, one object may implement several ports; the
// tests and tools their recording ports). A port handed out without one is a
// wiring fault that stops the program, naming the port. A feature added later
// adds its port type and nothing here.
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/Wiring.h"

class PortSet {
 public:
  PortSet() = default;
  PortSet(const PortSet&) = delete;
  PortSet& operator=(const PortSet&) = delete;

  // The implementation of a port (owned by the caller, it outlives every user
  // of the set); a later one replaces it. Installing a port after it was
  // handed out is a fault the set keeps.
  template <class P>
  void Install(P& adapter) {
    const std::type_index type(typeid(P));
    if (handedOut_.count(type)) {
      faults_.push_back(std::string("the adapter of port ") + typeid(P).name() + " came after the port was handed out");
      return;
    }
    ports_[type] = &adapter;
  }

  // The port's implementation; the program stops when none was installed.
  template <class P>
  P& Get() {
    const std::type_index type(typeid(P));
    handedOut_.insert(type);
    auto it = ports_.find(type);
    if (it == ports_.end()) {
      const std::string what = std::string("the adapter of the map-server port ") + typeid(P).name();
      platform::WiringFault(what.c_str());
    }
    return *static_cast<P*>(it->second);
  }

  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  std::map<std::type_index, void*> ports_;
  std::set<std::type_index> handedOut_;
  std::vector<std::string> faults_;
};
