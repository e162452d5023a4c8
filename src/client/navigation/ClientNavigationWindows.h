#pragma once
// The navigation windows in the running client (their row in the window
// family list).
#include <memory>

#include "client/windows/ClientWindowFamilies.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterNavigationWindowFamily(ClientObjects& root,
                                                                        WindowRegistry& registry);
