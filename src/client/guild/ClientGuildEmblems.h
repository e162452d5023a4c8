#pragma once
// The guild's bad-emblem names as the emblem loader reads and fills them: one
// set for both, so that an emblem the guild could not store, or the loader
// could not decode, shows blank at once rather than being asked for again.
#include <string_view>

#include "resource/EmblemRes.h"

class CResMgr;
namespace state {
class GuildEmblemCache;
}

// Put in force in the resource manager for as long as it lives.
class GuildEmblemRegistry : public EmblemRegistry {
 public:
  GuildEmblemRegistry(CResMgr& resources, state::GuildEmblemCache& emblems);
  ~GuildEmblemRegistry() override;
  GuildEmblemRegistry(const GuildEmblemRegistry&) = delete;
  GuildEmblemRegistry& operator=(const GuildEmblemRegistry&) = delete;

  bool IsBadEmblem(std::string_view fileName) override;
  void AddBadEmblem(std::string_view fileName) override;
  // The guild keeps no size of its own: the resource manager's value stays.
  int GetEmblemSize() override;

 private:
  CResMgr& resources_;
  state::GuildEmblemCache& emblems_;
  EmblemRegistry& sizes_;
  EmblemRegistry* previous_;
};
