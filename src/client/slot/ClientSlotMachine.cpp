#include "client/slot/ClientSlotMachine.h"

#include "ui/slot/UICollectionSystemWnd.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterSlotMachineWindow(ClientObjects&, WindowRegistry& registry) {
  RegisterCollectionSystemWindow(registry);
  return nullptr;
}
