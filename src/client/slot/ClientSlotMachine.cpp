/*
 * Registers the collection window; the null result means it has no facts object.
 */
#include "client/slot/ClientSlotMachine.h"

#include "ui/slot/UICollectionSystemWnd.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterSlotMachineWindow(WindowRegistry& registry) {
  RegisterCollectionSystemWindow(registry);
  return nullptr;
}
