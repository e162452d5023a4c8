#include "client/party/ClientPartyWindows.h"

#include "ui/party/UIJoinPartyAcceptWnd.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterPartyWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  (void)root;
  RegisterPartyWindows(registry);
  return nullptr;
}
