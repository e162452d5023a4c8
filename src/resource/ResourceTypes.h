#pragma once
// The resource types of the client: extension, folder and the class whose
// prototype makes the resources. The resource manager registers them, in this
// order, when it is made; nothing registers itself.
#include <span>

class CResMgr;

struct ResourceTypeInfo {
  const char* extension;  // lower case, no dot
  const char* folder;     // put in front of requested names ("sprite\", or empty)
};

// Every type of the client, in registration order.
std::span<const ResourceTypeInfo> ResourceTypes();

// Registers every type with the manager (a type already registered is skipped).
void RegisterResourceTypes(CResMgr& manager);
