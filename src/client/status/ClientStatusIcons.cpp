#include "client/status/ClientStatusIcons.h"

#include "mode/game/overlay/StatusIcons.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/queries/StatusIconImages.h"
#include "ui/manager/UIWindowMgr.h"

bool ClientStatusIcons::FindStatusEnd(int32_t statusId, uint32_t& endMs, bool& endless) const {
  const StatusIconList* list = Icons();
  if (!list) return false;
  for (const StatusIcon& icon : list->Icons()) {
    if (icon.status != statusId) continue;
    endMs = icon.endTime;
    endless = icon.endless;
    return true;
  }
  return false;
}

std::vector<int32_t> ClientStatusIcons::ActiveStatuses() const {
  std::vector<int32_t> statuses;
  if (const StatusIconList* list = Icons())
    for (const StatusIcon& icon : list->Icons()) statuses.push_back(icon.status);
  return statuses;
}

std::string ClientStatusIcons::IconImage(int32_t statusId, int kind) const {
  CClientState* state = s_.state ? s_.state() : nullptr;
  if (!state || statusId < 0 || kind < 0) return {};
  return state::GetStatusIconImage(state->m_luaBridge.get(), static_cast<uint32_t>(statusId),
                                   static_cast<uint32_t>(kind), state->GetDisplayJob());
}

int ClientStatusIcons::IconLayout() const {
  UIWindowMgr* windows = s_.windows ? s_.windows() : nullptr;
  return windows && windows->interfaceStyle == 1 ? 1 : 0;
}
