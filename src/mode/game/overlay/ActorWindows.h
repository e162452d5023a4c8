#pragma once
// The windows an actor keeps over itself on screen: its chat balloon, the
// chat-room and shop titles, the cast gauge and the monster HP gauge. The
// window manager owns the UI windows; this host owns the small handles the
// actors hold, checks on every use that the window is still the manager's
// (a mode change may have closed it), and gives both back when the actor
// lets go of its handle.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "world/actors/ActorPorts.h"
#include "world/actors/ActorVisualPorts.h"

class CClientState;
class UIWindow;
class UIWindowMgr;

class ActorWindowHost {
 public:
  // The companion gauges read their bars from the client state (none: empty
  // bars), the fourth own-unit slot's gauge from its values (see below); the
  // monster gauges show nothing while the player is in state 3 (dead; none:
  // never).
  explicit ActorWindowHost(UIWindowMgr& windows, const CClientState* state = nullptr,
                           std::function<int64_t(int)> ownUnitValues = {}, std::function<bool()> playerDead = {});
  ~ActorWindowHost();
  ActorWindowHost(const ActorWindowHost&) = delete;
  ActorWindowHost& operator=(const ActorWindowHost&) = delete;

  // A new window of the kind, added beneath all windows; null when the kind
  // has no window.
  ActorWindow* Make(ActorWindowKind kind);
  // The actor is done with its handle: the window is posted for deletion
  // (when the manager still holds it) and the handle freed. Handles this host
  // did not make are ignored.
  void Delete(ActorWindow* window);
  size_t Count() const { return made_.size(); }
  // The fourth own-unit slot's gauge values (0 HP, 1 maximum HP, 2 SP,
  // 3 maximum SP), read whenever its gauge draws (none: empty bars).
  void SetOwnUnitValues(std::function<int64_t(int)> read) { *ownUnit_ = std::move(read); }
  using OwnUnitValues = std::shared_ptr<std::function<int64_t(int)>>;

  class Handle;

 private:
  UIWindowMgr& windows_;
  const CClientState* state_;
  std::function<bool()> playerDead_;
  // Shared with the gauges, which may outlive this host in the window manager.
  OwnUnitValues ownUnit_ = std::make_shared<std::function<int64_t(int)>>();
  std::vector<std::unique_ptr<Handle>> made_;
};
