// The route marks on the ground: where the walk path's location icon and
// grid tiles go in one frame, and when a player who strayed gets a new path.
#include <cstdio>

#include "navigation/NaviMgr.h"

namespace {

constexpr int32_t kReach = 10;  // cells around the player, both axes, open square
constexpr uint32_t kIconFrameMs = 150;
constexpr uint32_t kOnTarget = 0xEEFFFFFF, kOnWay = 0xEE64AAFF, kTileLit = 0xEEFFFFFF, kTileDim = 0x99FFFFFF;

// Both bounds are exclusive: with the player at 100, cells 91 to 109 count as near.
bool Near(int32_t x, int32_t y, int32_t px, int32_t py) {
  return px - kReach < x && x < px + kReach && py - kReach < y && y < py + kReach;
}

}  // namespace

// Collects the end icon and the path tiles near the player. It asks for a new path when neither is
// in reach, and never when no path is shown.
std::vector<CNaviMgr::RouteMark> CNaviMgr::RouteMarks(int32_t px, int32_t py, uint32_t nowMs, bool& repath) {
  repath = false;
  std::vector<RouteMark> marks;
  if (!pathShown_ || walkPath_.empty()) return marks;
  const NaviStep& last = walkPath_.back();
  const bool lastNear = Near(last.x, last.y, px, py);
  if (lastNear) {
    // The bright colour needs the path to end at the destination on the player's own map;
    // otherwise the end is a stop on the way.
    const bool onTarget = destinationMarker_ && destMap_ && destMap_->GetName() == Host().CurrentMapName();
    if (nowMs - markFrameTime_ >= kIconFrameMs) {
      markFrame_ = markFrame_ >= 4 ? 1 : markFrame_ + 1;
      markFrameTime_ = nowMs;
    }
    char texture[96];
    std::snprintf(texture, sizeof texture, "유저인터페이스\\navigation_interface3\\location%d.tga", markFrame_);
    marks.push_back({last.x, last.y, onTarget ? kOnTarget : kOnWay, texture, true});
  }
  const std::vector<std::string> tiles = GridTileNames();
  // Runs from 0 to 9 in steps of 100 ms. At 12450 ms it is 4, which lights steps 4, 14 and 24.
  const size_t lit = (nowMs % 1000) / 100;
  bool tileDrawn = false;
  // Stopping one short keeps the look at step k + 1 inside the path.
  for (size_t k = 0; k + 1 < walkPath_.size(); k += 2) {
    const NaviStep& step = walkPath_[k];
    if (!Near(step.x, step.y, px, py)) continue;
    // A step stores the direction it was entered by, so the way onward from here is in the next
    // step.
    const int dir = walkPath_[k + 1].dir;
    const std::string& texture = dir >= 0 && dir < static_cast<int>(tiles.size()) ? tiles[size_t(dir)] : tiles[0];
    marks.push_back({step.x, step.y, k % 10 == lit ? kTileLit : kTileDim, texture, false});
    tileDrawn = true;
  }
  repath = !lastNear && !tileDrawn;
  return marks;
}

std::vector<CNaviMgr::RouteMark> CNaviMgr::FrameRouteMarks(uint32_t nowMs) {
  int32_t px = 0, py = 0;
  if (!Host().PlayerCell(px, py)) return {};
  bool repath = false;
  std::vector<RouteMark> marks = RouteMarks(px, py, nowMs, repath);
  if (repath && !walkPath_.empty()) {
    // Copied, not referenced, since the search may replace walkPath_.
    const NaviStep last = walkPath_.back();
    FindWalkPath(px, py, last.x, last.y, true);
  }
  return marks;
}
