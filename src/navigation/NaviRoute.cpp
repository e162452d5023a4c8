// Route search over the links of the navigation graph and the guidance along
// the route: the leg being walked, the walk path on the current map and the
// points of that path on the map picture.
#include <algorithm>
#include <cstdlib>

#include "navigation/NaviMgr.h"

namespace {

// Both coordinates must match; the callers use this to spot a link that needs no path search
// because the two cells are one.
bool SameCell(NaviPos a, int32_t x, int32_t y) { return a.first == x && a.second == y; }

}  // namespace

// Remembers the last map found and looks it up again when the host reports another map name. A
// failed lookup stores null, so the next call searches afresh.
CNavi_Map* CNaviMgr::GetCurrentMap() {
  const std::string name = Host().CurrentMapName();
  if (currentCache_ && currentCache_->GetName() == name) return currentCache_;
  currentCache_ = FindMap(name);
  return currentCache_;
}

// With all false the result groups and the chosen row survive, which lets OnArrived fall back to a
// search page that still has its list. With true they go as well.
void CNaviMgr::ResetRoute(bool all) {
  if (all) {
    groups_.clear();
    groupIndex_ = groupEntry_ = -1;
    results_.clear();
  }
  target_ = selected_ = NaviEntry{};
  ClearGuidance();
  state_ = 0;
  searchKind = 0;
  searchText.clear();
  airshipMode = 0;
  infoPanel_ = 0;
  infoImage_.clear();
  infoAct_.clear(), infoSpr_.clear();
  markerX_ = markerY_ = -1;
  guideTexts_.clear();
}

void CNaviMgr::StopNavigation() {
  ResetRoute(false);
  ResetSearch();
  destinationMarker_ = false;
}

// Resolves the map and object before it changes the manager, so a refused request leaves the old
// target in place. Once ComputeRoute has run, a code below zero means failure: the message is
// shown and false returned, but the new target stays set.
bool CNaviMgr::StartNavigation(const NaviRequest& request) {
  if (request.kind > 4 || request.kind < 0 || request.name.empty()) return false;
  CNavi_Map* map = FindMapOrFile(request.name);
  if (!map) return false;
  std::string label = map->GetName();
  // One untyped pointer holds either a map or a map object, and the kind tells which. Kind and
  // object must therefore change together.
  const void* object = map;
  switch (request.kind) {
    case kNaviEntryCell:
    case kNaviEntryMap: break;
    case kNaviEntryNpc:
    case kNaviEntryMonster: {
      const CNavi_Object* found = request.kind == kNaviEntryNpc ? map->FindNpcAt(request.x, request.y)
                                                                : map->FindMonsterByValue(request.id);
      if (!found) {
        ShowResultMessage(navi_code::kNoData, 1);
        return false;
      }
      label += " " + found->GetName();
      object = found;
      break;
    }
    default: return false;
  }
  // The cell is not kept in the target here (x and y are -1); it travels as the arguments of
  // ComputeRoute instead.
  target_ = {request.kind, object, -1, -1, ""};
  selected_ = target_;
  searchText = label;
  windowHidden = request.quiet != 0;
  // Three bits make the three route options: a value of 5 sets A and C and clears B. They must be
  // set before ComputeRoute, which reads them.
  optionA = (request.options & 1) != 0;
  optionB = (request.options & 2) != 0;
  optionC = (request.options & 4) != 0;
  const int code = ComputeRoute(request.x, request.y);
  ShowResultMessage(code, 1);
  if (code < 0) return false;
  Host().MarkWorldMap(true, true, true);
  windowPage = 1;
  // A window that exists is shown even for a quiet request, undoing the flag set above. Without a
  // window, a quiet request makes none.
  if (Host().NavigationWindowExists()) {
    windowHidden = false;
    Host().NavigationWindow(NaviWindowCall::kRelayout);
  } else if (request.quiet == 0) {
    Host().NavigationWindow(NaviWindowCall::kMake);
  }
  if (Host().Recording()) RecordRequest(request);
  return true;
}

// Tries the cheap answers first: standing next to the target, then a path on the current map, then
// the search over links. Callers treat codes below zero as failure.
int CNaviMgr::ComputeRoute(int32_t x, int32_t y) {
  if (target_.object && (target_.kind == kNaviEntryCell || target_.kind == kNaviEntryNpc) && Host().HasGameMode()) {
    const CNavi_Map* map = target_.OnMap();
    const std::string current = Host().CurrentMapName();
    int32_t tx = x, ty = y;
    if (target_.kind == kNaviEntryNpc) tx = target_.Object()->GetPos().first, ty = target_.Object()->GetPos().second;
    int32_t px = 0, py = 0;
    // The block of 3 by 3 cells around the target counts as there: for target 100,100 a player at
    // 101,99 is done, one at 102,100 is not. This returns before a running route is touched.
    if (map && (map->GetName() == current || map->GetName() == Host().MapFileName(current)) &&
        Host().PlayerCell(px, py) && std::abs(px - tx) <= 1 && std::abs(py - ty) <= 1)
      return navi_code::kTargetHere;
  }
  const int code = RouteOnCurrentMap(x, y);
  // kNotMatching is the one code that means "go on with the links"; each other code, good or bad,
  // is the final answer.
  if (code != navi_code::kNotMatching) return code;
  // For a cell target this makes the host load the target map's cells. Path searches on the
  // current map must bind its own cells first, as FindStartLinks does.
  if (!FindGoalLinks(x, y)) return navi_code::kGoalFailed;
  if (!FindStartLinks()) return navi_code::kStartFailed;
  const bool wholeMap = target_.kind != kNaviEntryCell && target_.kind != kNaviEntryNpc;
  routeCost_ = RouteSearch(route_, wholeMap, optionA, optionB, optionC, airshipMode);
  // Zero is the sign for no route, and so a link on the player's own cell is seeded with cost 1,
  // not 0.
  if (routeCost_ == 0) return navi_code::kNoRoute;
  return UpdateLeg();
}

// For a monster or a whole map, being on the right map is the answer and no path is sought. For a
// cell or an NPC a walk path must exist.
int CNaviMgr::RouteOnCurrentMap(int32_t x, int32_t y) {
  legIndex_ = -1;
  CNavi_Map* current = GetCurrentMap();
  if (!current) return navi_code::kMapUnsupported;
  CNavi_Map* map = nullptr;
  switch (target_.kind) {
    case kNaviEntryMonster:
      return target_.Object() && target_.Object()->GetMap() == current ? navi_code::kMonsterMapHere
                                                                       : navi_code::kNotMatching;
    case kNaviEntryMap: return target_.Map() == current ? navi_code::kTargetMapHere : navi_code::kNotMatching;
    case kNaviEntryCell:
      // A cell of -1,-1 is refused here, so a request for a whole map has to come with the map
      // kind.
      if (x < 0 || y < 0) return navi_code::kGoalFailed;
      map = const_cast<CNavi_Map*>(target_.Map());
      break;
    case kNaviEntryNpc:
      map = target_.Object()->GetMap();
      x = target_.Object()->GetPos().first;
      y = target_.Object()->GetPos().second;
      break;
    default: break;
  }
  if (map != current) return navi_code::kNotMatching;
  if (!Host().HasGameMode()) return navi_code::kNoPlayer;
  int32_t px = 0, py = 0;
  Host().PlayerCell(px, py);
  Host().BindCurrentMapCells();
  // No path on this map is not the end: kNotMatching sends ComputeRoute on to the links, which may
  // lead out of the map and back in elsewhere.
  if (!FindWalkPath(px, py, x, y, false)) return navi_code::kNotMatching;
  SetDestination(map, x, y);
  // finalApproach_ is what lets OnPlayerWalk notice the arrival, and state 2 makes OnMapEnter pick
  // the leg anew.
  pathShown_ = finalApproach_ = destinationMarker_ = true;
  state_ = 2;
  return navi_code::kWalkPath;
}

// Collects the links that arrive at the target, each with the cost from its arrival cell to the
// target. RouteSearch adds that cost to the way up to the link. An NPC brings its own list, so no
// cells are loaded for it.
bool CNaviMgr::FindGoalLinks(int32_t x, int32_t y) {
  if (!target_.object) return false;
  goalLinks_.clear();
  int32_t cellX = -1, cellY = -1;
  CNavi_Map* map = nullptr;
  if (target_.kind == kNaviEntryNpc) {
    const CNavi_Object* npc = target_.Object();
    if (npc->GetEdgeCount() == 0) return false;
    goalLinks_ = npc->Edges();
    return SetDestination(npc->GetMap(), npc->GetPos().first, npc->GetPos().second);
  }
  switch (target_.kind) {
    case kNaviEntryMonster: map = target_.Object()->GetMap(); break;
    case kNaviEntryMap: map = const_cast<CNavi_Map*>(target_.Map()); break;
    case kNaviEntryCell:
      map = const_cast<CNavi_Map*>(target_.Map());
      cellX = x, cellY = y;
      // The path searches in the loop below run on these cells, so the load has to come first.
      if (!map || !Host().LoadMapCells(Host().MapFileName(map->GetName())) || !Host().IsWalkable(x, y)) return false;
      break;
    default: return false;
  }
  std::vector<CNavi_Link*> into;
  if (!FindLinksInto(map, into)) return false;
  std::vector<NaviStep> scratch;
  for (CNavi_Link* link : into) {
    // On a monster's map or a whole map each arrival is as good as the next, hence cost 0.
    if (target_.kind != kNaviEntryCell) {
      goalLinks_.push_back({link, 0});
      continue;
    }
    if (SameCell(link->GetDestPos(), x, y)) {
      goalLinks_.push_back({link, 1});
      continue;
    }
    // The number of steps is the cost, so the list is emptied for each link. A link whose arrival
    // cell has no path to the target is left out.
    scratch.clear();
    if (Host().FindPath(link->GetDestPos().first, link->GetDestPos().second, x, y, scratch))
      goalLinks_.push_back({link, static_cast<int32_t>(scratch.size())});
  }
  if (goalLinks_.empty()) return false;
  return SetDestination(map, cellX, cellY);
}

// The counterpart at the player's end: the links of the current map that can be walked to, with
// the steps as cost. Links out of reach are dropped, and an empty list makes ComputeRoute give up.
bool CNaviMgr::FindStartLinks() {
  CNavi_Map* current = GetCurrentMap();
  if (!current) {
    Host().MessageBox(Text(2293));
    return false;
  }
  if (current->GetLinkCount() == 0 || !Host().HasGameMode()) return false;
  int32_t px = 0, py = 0;
  Host().PlayerCell(px, py);
  Host().BindCurrentMapCells();
  startLinks_.clear();
  std::vector<NaviStep> scratch;
  for (const auto& link : current->Links()) {
    if (SameCell(link->GetPos(), px, py)) {
      startLinks_.push_back({link.get(), 1});
      continue;
    }
    scratch.clear();
    if (Host().FindPath(px, py, link->GetPos().first, link->GetPos().second, scratch))
      startLinks_.push_back({link.get(), static_cast<int32_t>(scratch.size())});
  }
  return !startLinks_.empty();
}

// Types 202 and 203 need a equal to 1 and their own mode: with a 1 and mode 1, type 203 passes and
// 202 does not; with mode 0 both are refused. Types not listed here pass.
bool CNaviMgr::AllowedLink(const CNavi_Link& link, uint8_t a, uint8_t c, int mode) const {
  switch (link.GetType()) {
    case 204: return a != 0;
    case 205: return c != 0;
    case 202: return a == 1 && mode == 2;
    case 203: return a == 1 && mode == 1;
    default: return true;
  }
}

// A breadth-first search in which the links themselves are the nodes. It ends in the first layer
// that holds a goal link, so a route with fewer links wins over a longer one of lower cost.
// Returns 0 and leaves route alone when nothing is found.
int32_t CNaviMgr::RouteSearch(std::vector<CNavi_Link*>& route, bool wholeMap, uint8_t a, uint8_t b, uint8_t c,
                              int mode) {
  nodes_.clear();
  if (b)
    for (const auto& scroll : scrolls_) {
      scroll->SetDepth(0);
      nodes_.push_back({-1, scroll.get(), 1});
    }
  for (const NaviEdge& start : startLinks_)
    if (start.target && AllowedLink(*start.target, a, c, mode)) {
      start.target->SetDepth(0);
      nodes_.push_back({-1, start.target, start.cost});
    }
  int layer = 1;
  // nodes_ is one flat list: layerStart to layerEnd is the layer being expanded, and the next
  // layer grows behind it. The seeds are layer 0.
  size_t layerStart = 0, layerEnd = nodes_.size();
  int bestIndex = -1;
  bool found = false;
  while (!found) {
    for (size_t i = layerStart; i < layerEnd; ++i) {
      const NaviRouteNode& node = nodes_[i];
      if (node.link->GetDestMap() != destMap_) continue;
      int32_t cost = node.cost;
      if (!wholeMap) {
        const auto goal = std::find_if(goalLinks_.begin(), goalLinks_.end(),
                                       [&](const NaviEdge& e) { return e.target == node.link; });
        if (goal == goalLinks_.end()) continue;
        // Way to the link plus way from its arrival cell: 40 and 12 make 52. For a whole map the
        // second part does not count.
        cost = node.cost + goal->cost;
      }
      if (cost < bestCost_) {
        bestCost_ = cost;
        bestIndex = static_cast<int>(i);
      }
      found = true;
      break;
    }
    if (found) break;
    for (size_t i = layerStart; i < layerEnd; ++i) {
      // A copy, not a reference: the push_back below can move the list in memory.
      const NaviRouteNode node = nodes_[i];
      for (const NaviEdge& exit : node.link->Exits()) {
        CNavi_Link* next = exit.target;
        if (!next) continue;
        const int32_t cost = node.cost + exit.cost;
        // A link already reached in the layer being built can still get a cheaper predecessor:
        // reached at 50 and again at 42, it keeps 42 and the second way. Links of earlier layers
        // stay as they are.
        if (next->GetDepth() == layer) {
          for (size_t k = layerEnd; k < nodes_.size(); ++k)
            if (nodes_[k].link == next && nodes_[k].cost > cost) {
              nodes_[k].previous = static_cast<int32_t>(i);
              nodes_[k].cost = cost;
            }
        } else if (next->GetDepth() == -1 && AllowedLink(*next, a, c, mode)) {
          next->SetDepth(layer);
          nodes_.push_back({static_cast<int32_t>(i), next, cost});
        }
      }
    }
    layerStart = layerEnd;
    layerEnd = nodes_.size();
    if (layerStart == layerEnd) break;
    if (++layer >= kMaxLayers) break;
  }
  int32_t result = 0;
  if (found) {
    if (bestIndex >= 0) {
      route.clear();
      // Follows the predecessors back to a seed, whose previous is -1. That gives the links from
      // goal to start, so the list is turned round afterwards.
      for (int32_t i = bestIndex; i >= 0; i = nodes_[static_cast<size_t>(i)].previous)
        route.push_back(nodes_[static_cast<size_t>(i)].link);
      std::reverse(route.begin(), route.end());
    }
    result = bestCost_;
  }
  // bestCost_ is a member and must go back up: left at 52, a later route costing 60 would not beat
  // it and the old route would stay.
  bestCost_ = kIdleCost;
  nodes_.clear();
  // Scroll seeds carry a mark too; they go back with the rest.
  for (const auto& scroll : scrolls_) scroll->SetDepth(-1);
  // The depth marks live on the links, not in this search. A link still marked would pass for
  // visited next time, so each way out of the loop has to lead here.
  ResetLinkDepths();
  return result;
}

// Chooses what to walk next from where the player stands, after a new route and again on each map
// entered under guidance.
int CNaviMgr::UpdateLeg() {
  destinationMarker_ = false;
  CNavi_Map* current = GetCurrentMap();
  pathShown_ = finalApproach_ = false;
  if (!current) return navi_code::kMapUnsupported;
  int result = navi_code::kNoRoute;
  int32_t px = 0, py = 0;
  Host().PlayerCell(px, py);
  if (current == destMap_) {
    // Copied because OnArrived resets target_, and the kind is still needed for the result code.
    const int kind = target_.kind;
    if (kind != kNaviEntryCell && kind != kNaviEntryNpc) {
      OnArrived();
      return kind == kNaviEntryMonster ? navi_code::kOnMonsterMap
             : kind == kNaviEntryMap   ? navi_code::kArrivedOnMap
                                       : navi_code::kNoRoute;
    }
    if (px == destX_ && py == destY_) {
      OnArrived();
      return navi_code::kTargetHere;
    }
    Host().BindCurrentMapCells();
    // On the target map the last stretch needs no links: the route is dropped and its cost becomes
    // the plain distance, 15 from 100,100 to 110,95. If no path exists, the code goes on to the
    // legs, since the route may leave this map and return.
    if (FindWalkPath(px, py, destX_, destY_, true)) {
      route_.clear();
      legIndex_ = -1;
      routeCost_ = std::abs(px - destX_) + std::abs(py - destY_);
      selected_ = target_;
      UpdateSelectedInfo();
      pathShown_ = finalApproach_ = destinationMarker_ = true;
      state_ = 2;
      return target_.kind == kNaviEntryCell ? navi_code::kWalkPath : navi_code::kOnNpcMap;
    }
  }
  if (!SelectLegOnMap(current, px, py)) return result;
  result = legIndex_ == 0 && !route_.empty() && route_[0]->GetType() == kNaviTypeScroll ? navi_code::kUseScroll
                                                                                        : navi_code::kWalkToLink;
  state_ = 2;
  return result;
}

// Looks first for a leg that begins on the player's very cell, then tries the first link, then the
// other links on this map. Each try overwrites walkPath_, so the first success returns at once.
bool CNaviMgr::SelectLegOnMap(CNavi_Map* map, int32_t x, int32_t y) {
  if (route_.empty() || !map) return false;
  Host().BindCurrentMapCells();
  std::vector<int> candidates;
  // Runs from the end so that a route crossing the same map twice resumes at the later leg. It
  // stops at 1 because i - 1 is read and an unsigned i must not pass below zero.
  for (size_t i = route_.size() - 1; i >= 1; --i) {
    if (route_[i]->GetMap() != map) continue;
    if (SameCell(route_[i - 1]->GetDestPos(), x, y)) {
      if (FindWalkPath(x, y, route_[i]->GetPos().first, route_[i]->GetPos().second, true)) {
        legIndex_ = static_cast<int>(i);
        SelectLeg(legIndex_);
        pathShown_ = true;
        return true;
      }
    } else {
      candidates.push_back(static_cast<int>(i));
    }
  }
  if (route_[0]->GetMap() == map) {
    walkPath_.clear();
    bool walkable = true;
    if (SameCell(route_[0]->GetPos(), x, y))
      walkPath_.push_back({x, y, 0});
    else
      walkable = FindWalkPath(x, y, route_[0]->GetPos().first, route_[0]->GetPos().second, true);
    if (walkable) {
      legIndex_ = 0;
      SelectLeg(0);
      pathShown_ = true;
      return true;
    }
  }
  for (int i : candidates) {
    const CNavi_Link* link = route_[static_cast<size_t>(i)];
    if (FindWalkPath(x, y, link->GetPos().first, link->GetPos().second, true)) {
      legIndex_ = i;
      SelectLeg(i);
      pathShown_ = true;
      return true;
    }
  }
  pathShown_ = false;
  // A scroll needs no walk to it, so the first leg stands even without a path, with pathShown_
  // off.
  if (route_[0]->GetType() == kNaviTypeScroll) {
    legIndex_ = 0;
    SelectLeg(0);
    return true;
  }
  return false;
}

// The caller must have bound the right map's cells. After a failure walkPath_ is empty;
// minimapRoute_ is emptied too, but just when the caller asked for its points.
bool CNaviMgr::FindWalkPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool minimapPoints) {
  walkPath_.clear();
  const bool found = Host().FindPath(fromX, fromY, toX, toY, walkPath_);
  if (!found) walkPath_.clear();
  if (minimapPoints) {
    minimapRoute_.clear();
    if (CNavi_Map* current = found ? GetCurrentMap() : nullptr) {
      for (const NaviStep& step : walkPath_) {
        // Several neighbouring cells can fall on one point of the 126-pixel picture; each point is
        // kept once, in walking order.
        const NaviPoint p = CellToImage(current, step.x, step.y, 126.0f);
        if (std::find(minimapRoute_.begin(), minimapRoute_.end(), p) == minimapRoute_.end())
          minimapRoute_.push_back(p);
      }
      if (Host().NavigationWindowExists()) Host().NavigationWindow(NaviWindowCall::kRedraw);
    }
  }
  return found;
}

void CNaviMgr::OnPlayerWalk(int32_t x, int32_t y) {
  if (state_ == 2 && Host().NavigationWindowExists()) Host().NavigationWindow(NaviWindowCall::kRedraw);
  // Within 5 cells on both axes counts as arrived: for 100,100 a player at 105,96 is there, one at
  // 106,100 is not. Without finalApproach_ the same numbers on another map would end the route.
  if (finalApproach_ && std::abs(destX_ - x) <= 5 && std::abs(destY_ - y) <= 5) OnArrived();
}

void CNaviMgr::OnArrived() {
  // Sets state_ to 0, so it has to come before the 1 below. A hidden window keeps 0, and
  // OnMapEnter then does not bring it up.
  ResetRoute(false);
  windowPage = 0;
  if (!windowHidden) {
    state_ = 1;
    if (Host().NavigationWindowExists()) Host().NavigationWindow(NaviWindowCall::kRelayout);
  }
  Chat(Text(2309));
}

void CNaviMgr::OnMapLeave() {
  destinationMarker_ = false;
  ResetSearch();
}

void CNaviMgr::OnMapEnter() {
  if (state_ == 1) {
    UpdateSelectedInfo();
    Host().NavigationWindow(NaviWindowCall::kMake);
  } else if (state_ == 2) {
    // The leg is chosen before the window is made, because the window reads its leg texts from the
    // manager while it is laid out.
    ShowResultMessage(UpdateLeg(), 1);
    if (!windowHidden) Host().NavigationWindow(NaviWindowCall::kMake);
  }
}
