#pragma once
// The requests of the web services: a guild emblem uploaded to the service.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0B46: tells the map server that the guild's emblem of the version is on
// the web service.
Packet RequestEmblemUploaded(uint32_t guildId, uint32_t version);

std::span<const RequestEntry> WebRequestList();

}  // namespace requests
