#include "client/styling/ClientStylingWindows.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "state/ClientState.h"
#include "state/jobs/JobPredicates.h"

int64_t ClientStylingWindows::Zeny() { return state_.Status().money; }

bool ClientStylingWindows::ThirdJob() { return IsThirdJob(state_.GetDisplayJob()); }

void ClientStylingWindows::NotServed(const char* what) {
  if (said_) return;
  said_ = true;
  std::fprintf(stderr, "%s\n", what);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterStylingWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientStylingWindows>(*root.state_);
  RegisterStylingWindows(registry, facts.get());
  return facts;
}
