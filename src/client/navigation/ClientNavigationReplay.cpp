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
    if (entry.kind == kNaviEntryCell) record.cell = std::array<int32_t, 2>{entry.x, entry.y};
  } else if (entry.kind == kNaviEntryNpc || entry.kind == kNaviEntryMonster) {
    record.object = ObjectRecord(*entry.Object());
  } else {
    return std::nullopt;  // a route link row names nothing a replay keeps
  }
  return record;
}

bool SameObject(const CNavi_Object& object, const replay::NaviObjectRecord& record) {
  return object.GetType() == record.type && object.GetName() == record.name &&
         object.GetPos() == NaviPos{record.x, record.y};
}

std::optional<NaviEntry> FindEntry(const CNaviMgr& manager, const replay::NaviEntryRecord& record) {
  if (record.kind == kNaviEntryCell || record.kind == kNaviEntryMap) {
    const CNavi_Map* map = manager.FindMap(record.mapName);
    if (!map) return std::nullopt;
    NaviEntry entry = map->MapEntry();
    entry.kind = record.kind;
    if (record.kind == kNaviEntryCell && record.cell) entry.x = (*record.cell)[0], entry.y = (*record.cell)[1];
    return entry;
  }
  if ((record.kind != kNaviEntryNpc && record.kind != kNaviEntryMonster) || !record.object) return std::nullopt;
  const CNavi_Map* map = manager.FindMap(record.object->mapName);
  if (!map) return std::nullopt;
  const auto& objects = record.kind == kNaviEntryNpc ? map->Npcs() : map->Monsters();
  for (const auto& object : objects)
    if (SameObject(*object, *record.object)) return navi::ObjectEntry(record.kind, *object);
  return std::nullopt;
}

CNavi_Link* FindLink(const CNaviMgr& manager, const replay::NaviLinkRecord& record) {
  const auto same = [&record](const CNavi_Link& link) {
    return SameObject(link, record.link) && link.GetDestMapName() == record.destMap &&
           link.GetDestPos() == NaviPos{record.destX, record.destY};
  };
  if (record.link.type == kNaviTypeScroll) {
    for (const auto& link : manager.ScrollLinks())
      if (link->GetValue() == record.link.value && same(*link)) return link.get();
    return nullptr;
  }
  const CNavi_Map* map = manager.FindMap(record.link.mapName);
  if (!map) return nullptr;
  for (const auto& link : map->Links())
    if (same(*link)) return link.get();
  return nullptr;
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

void ClientNavigationReplay::Restore(const replay::NaviReplayBlock& block) {
  CNaviMgr* manager = manager_ ? manager_() : nullptr;
  if (!manager) return;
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
  // A map-cell target without its own cell (a file written before cells were
  // kept) takes the walk path's last step.
  if (view.target.kind == kNaviEntryCell && !(block.target && block.target->cell) && block.walkEnds)
    view.target.x = (*block.walkEnds)[2], view.target.y = (*block.walkEnds)[3];
  for (const replay::NaviLinkRecord& record : block.route) {
    CNavi_Link* link = FindLink(*manager, record);
    if (!link) {
      view.route.clear();  // a route with a gap would guide the wrong way
      break;
    }
    view.route.push_back(link);
  }
  if (!view.route.empty()) {
    view.routeCost = block.routeCost;
    view.legIndex = block.legIndex;
  }
  view.finalApproach = block.finalApproach != 0;
  view.pathShown = block.pathShown != 0;
  const NaviEntry target = view.target;
  manager->RestoreReplayView(std::move(view));
  // The destination follows the target: an NPC's map and cell, a map cell's
  // map and cell, a monster's or a whole map's map alone.
  if (target.object) {
    CNavi_Map* map = target.OnMap() ? manager->FindMap(target.OnMap()->GetName()) : nullptr;
    if (target.kind == kNaviEntryNpc && target.Object())
      manager->SetDestination(map, target.Object()->GetPos().first, target.Object()->GetPos().second);
    else if (target.kind == kNaviEntryCell)
      manager->SetDestination(map, target.x, target.y);
    else
      manager->SetDestination(map, -1, -1);
  }
  // A selected route link is not kept by a replay: the guidance's leg is
  // selected again, as the guidance selects it.
  if (!block.selected && manager->GetLegIndex() >= 0) manager->SelectLeg(manager->GetLegIndex());
}
