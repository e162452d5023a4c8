/*
 * Answers the status-icon row's questions from the client state's icon list, walking it again on
 * each query. The client state and the window manager are made later than this object, so both are
 * fetched at each call, and until they exist the answers are empty, null or 0. The file check
 * behind an image name is the one result kept between calls.
 */
#include "client/status/ClientStatusIcons.h"

#include "mode/game/overlay/StatusIcons.h"
#include "resource/File.h"
#include "resource/FileMgr.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/queries/StatusIconImages.h"
#include "ui/manager/UIWindowMgr.h"

const StatusIconList* ClientStatusIcons::Icons() const { return state_ ? &state_->StatusIcons() : nullptr; }

// The first icon with the status wins. On false the two outputs keep what the caller put in them.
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

// Unlike the search above, this collects the end of every icon with the status, in list order.
std::vector<StatusIconEnd> ClientStatusIcons::StatusEnds(int32_t statusId) const {
  std::vector<StatusIconEnd> ends;
  if (const StatusIconList* list = Icons())
    for (const StatusIcon& icon : list->Icons())
      if (icon.status == statusId) ends.push_back({icon.endTime, icon.endless});
  return ends;
}

// The status changes take their end times from the replay's clock while a
// replay plays back.
std::optional<uint32_t> ClientStatusIcons::ReplayClockMs() const {
  UIWindowMgr* windows = windows_.get();
  // An empty answer means that no replay clock applies, and the choice of another clock is left to
  // the caller.
  if (!windows || !windows->Context().replay.IsPlayingBack()) return std::nullopt;
  return windows->Context().replay.PlaybackClockMs();
}

CCooltimer* ClientStatusIcons::StatusCountdown(int32_t statusId) const {
  CClientState* state = state_.get();
  return state ? state->StatusIcons().Countdown(statusId) : nullptr;
}

std::vector<int32_t> ClientStatusIcons::ActiveStatuses() const {
  std::vector<int32_t> statuses;
  if (const StatusIconList* list = Icons())
    for (const StatusIcon& icon : list->Icons()) statuses.push_back(icon.status);
  return statuses;
}

std::string ClientStatusIcons::IconImage(int32_t statusId, int kind) const {
  CClientState* state = state_.get();
  // Negative values are turned away before the casts below, where -1 would become 4294967295.
  if (!state || statusId < 0 || kind < 0) return {};
  std::string image = state::GetStatusIconImage(state->m_luaBridge.get(), static_cast<uint32_t>(statusId),
                                                static_cast<uint32_t>(kind), state->GetDisplayJob());
  // An image the data lacks is no image in this band (the row would raise a
  // loading error box for it on every rebuild).
  if (image.empty()) return image;
  // The result is remembered by image name, a negative one as well, so the files are searched once
  // per name although the row asks on every rebuild.
  auto known = present_.find(image);
  if (known == present_.end()) {
    // Without a file manager the image counts as present, and that answer is remembered too.
    CFileMgr* files = state->Files();
    // Under "data\" as every texture the cache loads (CFile's names).
    known = present_.emplace(image, !files || CFile::IsExist(files, "texture\\" + image, false)).first;
  }
  return known->second ? image : std::string();
}

int ClientStatusIcons::IconLayout() const {
  // Style 1 gives layout 1; any other style, or no window manager yet, gives 0.
  UIWindowMgr* windows = windows_.get();
  return windows && windows->interfaceStyle == 1 ? 1 : 0;
}
