#pragma once
// The client's window families, one row each (see ClientWindowFamilies.cpp):
// the row's function registers the family's factory rows and window classes
// in the window manager's registry and may hand back what the family's
// windows read of the client, which the root keeps for its lifetime.
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "client/Later.h"

class ClientObjects;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;
struct ModesRecord;

// What a family's windows read of the client, kept by the root while it runs.
class ClientWindowFamilyFacts {
 public:
  virtual ~ClientWindowFamilyFacts() = default;
};

// A family's facts that an object made before the families reads through a
// Later<T> of the run: bound from their making until they go.
template <class T>
class BoundFamilyFacts final : public T {
 public:
  template <class... Args>
  explicit BoundFamilyFacts(Later<T>& later, Args&&... args)
      : T(std::forward<Args>(args)...), bound_(later, *this) {}

 private:
  typename Later<T>::Binding bound_;
};

// The records a family's row hands on to its family: each row passes only
// those its family's function takes.
struct ClientWindowFamilyRecords {
  RunRecord& run;
  ServicesRecord& services;
  WindowsRecord& windows;
  MapRecord& map;
  ModesRecord& modes;
};

struct ClientWindowFamily {
  const char* name;
  // Registers the family's rows; answers its facts (or null when the family
  // keeps none of its own).
  std::unique_ptr<ClientWindowFamilyFacts> (*registerFamily)(const ClientWindowFamilyRecords& records,
                                                             WindowRegistry& registry);
};

std::span<const ClientWindowFamily> ClientWindowFamilies();

// Registers every family of the list, in its order, in the window system's
// manager and keeps the families' facts in the modes record.
void RegisterWindowFamilies(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                            ModesRecord& modes);
