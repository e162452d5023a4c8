/*
 * Keeps a table of handlers indexed by message number, so that a lookup is one bounds test and one
 * read. Registration fills it through Add, Dispatch reads it through Find, and faults met on the
 * way are collected as text for Check instead of stopping anything.
 */
#include "mode/game/messages/GameMsgRouter.h"

namespace {

size_t IndexOf(GameModeMsg id) { return static_cast<size_t>(static_cast<int>(id)); }

}  // namespace

void GameMsgRouter::Add(GameModeMsg id, const Route& route) {
  if (static_cast<int>(id) < 0) {
    duplicates_.push_back("message " + std::to_string(static_cast<int>(id)) + " (" + *route.group +
                          ") has no place in the table");
    return;
  }
  const size_t at = IndexOf(id);
  // The gaps this opens hold routes with a null call, which Find treats as unhandled.
  if (at >= routes_.size()) routes_.resize(at + 1);
  if (routes_[at].call) {
    duplicates_.push_back("message " + std::to_string(at) + " is added by " + *routes_[at].group + " and " +
                          *route.group);
    return;
  }
  routes_[at] = route;
}

const std::string* GameMsgRouter::GroupName(std::string_view name) {
  for (const std::unique_ptr<std::string>& group : groups_)
    if (*group == name) return group.get();
  // Each name has its own heap string, so the pointers kept in routes stay valid when groups_
  // grows.
  groups_.push_back(std::make_unique<std::string>(name));
  return groups_.back().get();
}

const GameMsgRouter::Route* GameMsgRouter::Find(GameModeMsg id) const {
  const size_t at = IndexOf(id);
  if (static_cast<int>(id) < 0 || at >= routes_.size() || !routes_[at].call) return nullptr;
  // The pointer goes stale if a later Add enlarges the table.
  return &routes_[at];
}

bool GameMsgRouter::Handles(GameModeMsg id) const { return Find(id) != nullptr; }

std::string_view GameMsgRouter::GroupOf(GameModeMsg id) const {
  const Route* route = Find(id);
  return route ? std::string_view(*route->group) : std::string_view();
}

std::optional<intptr_t> GameMsgRouter::Dispatch(const GameMsg& message) const {
  const Route* route = Find(message.id);
  if (!route) return std::nullopt;
  return route->call(route->context, message);
}

std::vector<std::string> GameMsgRouter::Check() const { return duplicates_; }
