#include "client/navigation/ClientNavigationWindows.h"

#include "ui/navigation/UINavigationHelpWnd.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterNavigationWindowFamily(ClientObjects&, WindowRegistry& registry) {
  RegisterNavigationHelpWindow(registry);
  return nullptr;
}
