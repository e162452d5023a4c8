// The guild-master proximity notice: the map server is told once when the
// player and the guild master's actor come within the notice radius of each
// other, and the notice re-arms after they part.
//
// Guild members' actors are filed with the position they were last seen
// standing at; the master is found among them and its filed position is
// compared with the player's directly (a key made of the position, searched
// around the player, would mix up positions that give the same key and miss
// those between whole units).
#include <algorithm>
#include <cmath>

#include "requests/actors/ActorRequests.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorPorts.h"
#include "world/ground/CellSpace.h"
#include "world/view/World.h"
#include "shell/ActorState.h"

namespace {

CGameActor* PlayerOf(const CWorld& world) { return world.player; }

}  // namespace

void CWorld::TrackActorAt(uint32_t actorId, float x, float z) {
  trackedCells_.erase(actorId);
  std::erase(trackedNoCell_, actorId);
  trackedCells_[actorId] = {x, z};
  CheckActorNearPlayer(actorId, x, z);
}

void CWorld::TrackActorAtCell(uint32_t actorId, int cellX, int cellY) {
  const WorldPoint p = CellSpace(attr).CellToWorld(cellX, cellY);
  TrackActorAt(actorId, p.x, p.z);
}

void CWorld::TrackActorNoCell(uint32_t actorId, float x, float z) {
  trackedCells_.erase(actorId);
  std::erase(trackedNoCell_, actorId);
  trackedNoCell_.push_back(actorId);
  CheckActorNearPlayer(actorId, x, z);
}

void CWorld::UntrackActorCell(uint32_t actorId, bool clear) {
  trackedCells_.erase(actorId);
  if (clear && noticeSent_ && IsMasterActor(actorId)) UpdateMasterNotice(false);
}

void CWorld::UntrackActorNoCell(uint32_t actorId, bool clear) {
  const auto it = std::find(trackedNoCell_.begin(), trackedNoCell_.end(), actorId);
  if (it != trackedNoCell_.end()) trackedNoCell_.erase(it);
  if (clear && noticeSent_ && IsMasterActor(actorId)) UpdateMasterNotice(false);
}

// A master id of 0 is no master: every actor but a player character has the
// character id 0.
bool CWorld::IsMasterActor(uint32_t actorId) const {
  const ActorServices* services = context_.objects.actors;
  if (!services || !services->client) return false;
  const uint32_t master = services->client->GuildMasterCharId();
  const CGameActor* actor = master != 0 ? GetActor(actorId) : nullptr;
  return actor && actor->GetCharId() == master;
}

void CWorld::CheckActorNearPlayer(uint32_t actorId, float x, float z) {
  const CGameActor* p = PlayerOf(*this);
  if (!p || p->GetGuildId() < 1 || !IsMasterActor(actorId)) return;
  const float r = static_cast<float>(noticeRadius);
  UpdateMasterNotice(std::fabs(x - p->pos.x) <= r && std::fabs(z - p->pos.z) <= r);
}

void CWorld::CheckPlayerNearMaster(float x, float z) { UpdateMasterNotice(IsMasterNear(x, z)); }

bool CWorld::IsMasterNear(float x, float z) const {
  const CGameActor* p = PlayerOf(*this);
  if (!p || p->GetGuildId() < 1) return false;
  const float r = static_cast<float>(noticeRadius);
  for (const auto& [id, filed] : trackedCells_) {
    if (IsMasterActor(id) && std::fabs(filed.first - x) <= r && std::fabs(filed.second - z) <= r) return true;
  }
  for (uint32_t id : trackedNoCell_) {
    if (!IsMasterActor(id)) continue;
    const CGameActor* master = GetActor(id);
    float mx = master->pos.x, mz = master->pos.z;
    if (master->state == actor::kWalk) {
      const CellSpace cells(attr);
      const CellPos cell = cells.WorldToCell(mx + 0.5f, mz + 0.5f);
      const WorldPoint centre = cells.CellToWorld(cell.x, cell.y);
      mx = centre.x;
      mz = centre.z;
    }
    return std::fabs(mx - x) <= r && std::fabs(mz - z) <= r;
  }
  return false;
}

void CWorld::UpdateMasterNotice(bool near) {
  if (noticeSent_) {
    if (!near) noticeSent_ = 0;
    return;
  }
  if (near) {
    SendMasterNotice();
    noticeSent_ = 1;
  }
}

void CWorld::SendMasterNotice() {
  const ActorServices* services = context_.objects.actors;
  if (!services || !services->mode) return;
  const uint32_t master = services->client ? services->client->GuildMasterCharId() : 0;
  services->mode->SendPacket(requests::RequestGuildMasterNear(master));
}
