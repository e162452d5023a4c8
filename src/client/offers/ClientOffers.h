#pragma once
// The item offers of the server in the running client: the repair, make and
// weapon-refine list windows and the make-result window, registered as one
// window family (their handlers use the common ports only).
#include <memory>

#include "client/windows/ClientWindowFamilies.h"

class ClientObjects;
class WindowRegistry;

std::unique_ptr<ClientWindowFamilyFacts> RegisterOfferWindowFamily(ClientObjects& root, WindowRegistry& registry);
