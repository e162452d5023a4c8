#pragma once
// The collection slot machine in the running client: its window class (the
// game mode opens it, the skills group passes the server's answer on).
#include <memory>

#include "client/windows/ClientWindowFamilies.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterSlotMachineWindow(WindowRegistry& registry);
