#pragma once
// The party windows the composed client makes by class name.
#include <memory>

#include "client/windows/ClientWindowFamilies.h"

class ClientObjects;
class WindowRegistry;

std::unique_ptr<ClientWindowFamilyFacts> RegisterPartyWindowFamily(ClientObjects& root, WindowRegistry& registry);
