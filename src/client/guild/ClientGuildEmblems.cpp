/*
 * Installs itself as the resource manager's emblem registry, answers bad-name checks from the
 * guild's emblem cache, and puts the former registry back when destroyed.
 */
#include "client/guild/ClientGuildEmblems.h"

#include "resource/ResMgr.h"
#include "state/guild/GuildEmblemCache.h"

// sizes_ must be bound before SetEmblems installs this object, or GetEmblemSize would end up
// calling itself.
GuildEmblemRegistry::GuildEmblemRegistry(CResMgr& resources, state::GuildEmblemCache& emblems)
    : resources_(resources), emblems_(emblems), sizes_(resources.Emblems()), previous_(resources.SetEmblems(this)) {}

GuildEmblemRegistry::~GuildEmblemRegistry() { resources_.SetEmblems(previous_); }

bool GuildEmblemRegistry::IsBadEmblem(std::string_view fileName) { return emblems_.IsBadEmblem(fileName); }

void GuildEmblemRegistry::AddBadEmblem(std::string_view fileName) { emblems_.MarkBadEmblem(fileName); }

int GuildEmblemRegistry::GetEmblemSize() { return sizes_.GetEmblemSize(); }
