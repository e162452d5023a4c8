#pragma once
// The feature ports of one server's handlers, found by their type: the root
// installs its adapters (one object may implement several ports); a port no
// adapter implements is made once with the port's own bodies over the
// PortCalls (a journal in tests and tools, the stand-in log in the client).
// A feature added later adds its port type and nothing here.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "mode/router/PortCalls.h"

class PortSet {
 public:
  explicit PortSet(PortCalls& calls) : calls_(calls) {}
  PortSet(const PortSet&) = delete;
  PortSet& operator=(const PortSet&) = delete;

  // The adapter of a port (owned by the caller, it outlives every user of the
  // set). Installing a port after it was handed out is a fault the set keeps.
  template <class P>
  void Install(P& adapter) {
    const std::type_index type(typeid(P));
    if (handedOut_.count(type)) {
      faults_.push_back(std::string("the adapter of port ") + typeid(P).name() + " came after the port was handed out");
      return;
    }
    ports_[type] = &adapter;
    implemented_.insert(type);
  }

  // The port: its adapter, else the port's own bodies (made on first use).
  template <class P>
  P& Get() {
    const std::type_index type(typeid(P));
    handedOut_.insert(type);
    auto it = ports_.find(type);
    if (it != ports_.end()) return *static_cast<P*>(it->second);
    auto own = std::make_unique<P>(calls_);
    P& port = *own;
    owned_.push_back(std::move(own));
    ports_[type] = &port;
    return port;
  }

  template <class P>
  bool Implemented() const {
    return implemented_.count(std::type_index(typeid(P))) != 0;
  }
  PortCalls& Calls() { return calls_; }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  PortCalls& calls_;
  std::map<std::type_index, void*> ports_;
  std::set<std::type_index> implemented_, handedOut_;
  std::vector<std::unique_ptr<RecordedPort>> owned_;
  std::vector<std::string> faults_;
};
