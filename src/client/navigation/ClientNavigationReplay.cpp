#include "client/navigation/ClientNavigationReplay.h"

#include <array>
#include <optional>

namespace {

replay::NaviObjectRecord ObjectRecord(const CNavi_Object& object) {
  replay::NaviObjectRecord record;
  record.type = object.GetType();
  record.value = object.GetValue();
  record.x = object.GetPos().first;
  record.y = object.GetPos().second;
  record.name = object.GetName();
  record.secondName = object.GetDBName();
  const CNavi_Map* map = object.GetMap();
  record.mapName = map ? map->GetName() : std::string();
  return record;
}

std::optional<replay::NaviEntryRecord> EntryRecord(const NaviEntry& entry) {
  if (!entry.object) return std::nullopt;
  replay::NaviEntryRecord record;
  record.kind = entry.kind;
  if (entry.kind == kNaviEntryCell || entry.kind == kNaviEntryMap) {
    record.mapName = entry.Map() ? entry.Map()->GetName() : std::string();
  } else if (entry.kind == kNaviEntryNpc || entry.kind == kNaviEntryMonster) {
    record.object = ObjectRecord(*entry.Object());
  } else {
    return std::nullopt;  // a route link row names nothing a replay keeps
  }
  return record;
}

// NPC types name an NPC at its cell, the other object types a monster by its
// name; anything else is not found.
const CNavi_Object* FindObject(const CNaviMgr& manager, const replay::NaviObjectRecord& record) {
  const bool npc = record.type >= 100 && record.type <= 104;
  if (!(record.type >= 100 && record.type <= 198) && !(record.type >= 300 && record.type <= 398)) return nullptr;
  const CNavi_Map* map = manager.FindMap(record.mapName);
  if (!map) return nullptr;
  if (!npc) return map->FindMonsterByName(record.name);
  const CNavi_Object* found = map->FindNpcAt(record.x, record.y);
  return found && found->GetName() == record.name ? found : nullptr;
}

// An entry found again: its kind and object, no cell and the object's label.
std::optional<NaviEntry> FindEntry(const CNaviMgr& manager, const replay::NaviEntryRecord& record) {
  if (record.kind == kNaviEntryCell || record.kind == kNaviEntryMap) {
    const CNavi_Map* map = manager.FindMap(record.mapName);
    if (!map) return std::nullopt;
    NaviEntry entry = map->MapEntry();
    entry.kind = record.kind;
    return entry;
  }
  if (!record.object) return std::nullopt;
  const CNavi_Object* object = FindObject(manager, *record.object);
  if (!object) return std::nullopt;
  return navi::ObjectEntry(record.kind, *object);
}

// Links between maps only (scroll links are not kept): the source map's link
// with the same cells and map names.
CNavi_Link* FindLink(const CNaviMgr& manager, const replay::NaviLinkRecord& record) {
  if (record.link.type < 199 || record.link.type > 299) return nullptr;
  CNavi_Map* from = manager.FindMap(record.link.mapName);
  CNavi_Map* to = manager.FindMap(record.destMap);
  if (!from || !to) return nullptr;
  const CNavi_Link sample(record.link.type, record.link.value, record.link.name.c_str(), record.link.secondName.c_str(),
                          record.link.x, record.link.y, from, to, record.destX, record.destY);
  return from->FindSameLink(sample);
}

}  // namespace

replay::NaviReplayBlock ClientNavigationReplay::Capture() {
  replay::NaviReplayBlock block;
  CNaviMgr* manager = manager_ ? manager_() : nullptr;
  if (!manager) return block;
  block.optionA = manager->optionA;
  block.optionB = manager->optionB;
  block.optionC = manager->optionC;
  block.airshipMode = manager->airshipMode;
  for (const CNavi_Link* link : manager->Route()) {
    if (!link) continue;
    replay::NaviLinkRecord record;
    record.link = ObjectRecord(*link);
    record.destX = link->GetDestPos().first;
    record.destY = link->GetDestPos().second;
    record.destMap = link->GetDestMapName();
    block.route.push_back(std::move(record));
  }
  block.valueA = manager->replayValueA;
  block.valueB = manager->replayValueB;
  block.compactWindow = manager->compactWindow;
  block.windowPage = manager->windowPage;
  block.searchKind = manager->searchKind;
  block.infoPanel = manager->InfoPanel();
  block.pathShown = manager->PathShown();
  block.routeCost = manager->GetRouteCost();
  block.finalApproach = manager->IsFinalApproach();
  block.legIndex = manager->GetLegIndex();
  block.windowHidden = manager->windowHidden;
  block.state = manager->GetState();
  block.searchText = manager->searchText;
  for (const NaviEntry& entry : manager->Results())
    if (auto record = EntryRecord(entry)) block.results.push_back(std::move(*record));
  block.selected = EntryRecord(manager->GetSelected());
  block.target = EntryRecord(manager->GetTarget());
  const std::vector<NaviStep>& path = manager->WalkPath();
  if (path.size() >= 2) block.walkEnds = std::array<int32_t, 4>{path.front().x, path.front().y, path.back().x, path.back().y};
  return block;
}

void ClientNavigationReplay::Restore(const replay::NaviReplayBlock* given) {
  CNaviMgr* manager = manager_ ? manager_() : nullptr;
  if (!manager) return;
  // What was shown before the replay goes first.
  manager->Host().NavigationWindow(NaviWindowCall::kDelete);
  manager->ResetRoute(true);
  if (!given) return;
  const replay::NaviReplayBlock& block = *given;
  manager->optionA = block.optionA != 0;
  manager->optionB = block.optionB != 0;
  manager->optionC = block.optionC != 0;
  manager->airshipMode = block.airshipMode;
  manager->replayValueA = block.valueA;
  manager->replayValueB = block.valueB;
  manager->compactWindow = block.compactWindow != 0;
  manager->windowHidden = block.windowHidden != 0;
  if (block.windowPage >= 0) manager->windowPage = block.windowPage;
  if (block.searchKind >= 0 && block.searchKind <= kNaviEntryAll) manager->searchKind = block.searchKind;
  manager->searchText = block.searchText;
  manager->SetState(block.state);  // refuses states outside 0..2

  CNaviMgr::ReplayView view;
  for (const replay::NaviEntryRecord& record : block.results)
    if (auto entry = FindEntry(*manager, record)) view.results.push_back(*entry);
  if (block.selected)
    if (auto entry = FindEntry(*manager, *block.selected)) view.selected = *entry;
  if (block.target)
    if (auto entry = FindEntry(*manager, *block.target)) view.target = *entry;
  // A link the graph does not hold (a scroll among them) is left out.
  for (const replay::NaviLinkRecord& record : block.route)
    if (CNavi_Link* link = FindLink(*manager, record)) view.route.push_back(link);
  if (!view.route.empty()) {
    view.routeCost = block.routeCost;
    view.legIndex = block.legIndex;
  }
  view.finalApproach = block.finalApproach != 0;
  view.pathShown = block.pathShown != 0;
  const NaviEntry target = view.target;
  // With a walk path the destination follows the target: an NPC's map and
  // cell, a map cell's map and the walk path's last step, a monster's or a
  // whole map's map alone; then the path finder takes the world's cells.
  if (block.walkEnds) {
    CNavi_Map* map = target.OnMap() ? manager->FindMap(target.OnMap()->GetName()) : nullptr;
    if (target.kind == kNaviEntryNpc && target.Object())
      manager->SetDestination(map, target.Object()->GetPos().first, target.Object()->GetPos().second);
    else if (target.kind == kNaviEntryCell)
      manager->SetDestination(map, (*block.walkEnds)[2], (*block.walkEnds)[3]);
    else if (target.kind == kNaviEntryMonster || target.kind == kNaviEntryMap)
      manager->SetDestination(map, -1, -1);
    manager->Host().BindCurrentMapCells();
  }
  manager->RestoreReplayView(std::move(view));
  // A selected route link is not kept by a replay: the guidance's leg is
  // selected again, as the guidance selects it.
  if (!block.selected && manager->GetLegIndex() >= 0) manager->SelectLeg(manager->GetLegIndex());
  // The window comes back as the state had it: an entry shown, or guidance
  // going on (its leg worked out again from the player's cell and told in
  // the chat) unless the window was hidden.
  if (manager->GetState() == 1) {
    manager->UpdateSelectedInfo();
    manager->Host().NavigationWindow(NaviWindowCall::kMake);
  } else if (manager->GetState() == 2) {
    manager->ShowResultMessage(manager->UpdateLeg(), 1);
    if (!manager->windowHidden) manager->Host().NavigationWindow(NaviWindowCall::kMake);
  }
}
