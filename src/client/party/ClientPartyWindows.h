#pragma once
// The party windows the composed client makes by class name.
#include <memory>

#include "client/windows/ClientWindowFamilies.h"

class WindowRegistry;
struct ServicesRecord;
struct WindowsRecord;

namespace ui {
class MessengerFacts;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterPartyWindowFamily(ServicesRecord& services, WindowRegistry& registry);

// The mini party windows in the composed client: the manager places and
// sorts them on the one docking grid and rebuilds them from the party and
// its docking entries whenever the party changes.
void InstallMiniPartyWindows(WindowsRecord& windows, ui::MessengerFacts& facts);
