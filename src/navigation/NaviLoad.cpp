// Reading the navigation graph through the "queryNavi_" functions of the
// navigation scripts, record by record.
#include <cstdio>

#include "navigation/NaviMgr.h"
#include "script/LuaBridge.h"

namespace {

// A script text result (null when the script gave none), copied before the
// next call on the bridge.
struct TextOut {
  const char* p = nullptr;
  bool Has() const { return p != nullptr; }
  std::string Str() const { return p ? p : ""; }
};

// The text of a load failure (a 260-byte buffer, as the boxes have it).
std::string Message(const char* format, int index) {
  char buffer[260];
  std::snprintf(buffer, sizeof buffer, format, index);
  return buffer;
}

// Tells the literal text NULL from a text the script did not give at all: a missing result has no
// pointer and answers false here.
bool IsNull(const TextOut& t) { return t.Has() && t.Str() == "NULL"; }

}  // namespace

// Loads in order of dependency: objects and links look up their maps by name, looks find NPCs by
// cell, and distances find links and NPCs by id. Something skipped early is not found later, so
// the distances naming it are dropped too. When the call for a main record fails, a box is shown
// and that list ends, but the next list is still read and the result is still true.
bool CNaviMgr::LoadData(script::CLuaBridge& bridge) {
  // A reload starts from an empty graph, so no map or link of an earlier load is mixed with the
  // new ones.
  ClearData();

  // Record numbers start at 1 and the list ends at the first record without a name; the bound is a
  // ceiling in case that end never comes.
  for (int i = 1; i < 9999; ++i) {
    TextOut name, display;
    int32_t kind = 0, width = 0, height = 0;
    // The format names the arguments before the > and the results after it, d for an integer and s
    // for a text, so the pointers must follow in exactly that order.
    if (!bridge.Call("queryNavi_MapInfo", "d>ssddd", i, &name.p, &display.p, &kind, &width, &height)) {
      Host().LoadFailureBox(Message("Map 루아 읽기 실패 %d", i), "Error");
      break;
    }
    if (!name.Has()) break;
    AddMap(std::make_unique<CNavi_Map>(GetMapCount(), name.Str(), display.Str(), width, height, kind));
  }

  // NPCs and monsters share their record.
  struct ObjectList {
    const char* function;
    const char* failure;
    bool npc;
  };
  // Both lists run through the same loop; the npc flag decides which list of the map takes
  // ownership of the object.
  for (const ObjectList& list : {ObjectList{"queryNavi_NpcInfo", "Npc 루아 읽기 실패 %d", true},
                                 ObjectList{"queryNavi_MobInfo", "몬스터 루아 읽기 실패 %d", false}}) {
    for (int j = 1; j < 99999; ++j) {
      TextOut mapName, name, second;
      int32_t id = 0, type = 100, value = 0, x = 0, y = 0;
      if (!bridge.Call(list.function, "d>sdddssdd", j, &mapName.p, &id, &type, &value, &name.p, &second.p, &x, &y)) {
        Host().LoadFailureBox(Message(list.failure, j), "Error");
        break;
      }
      if (!mapName.Has()) break;
      CNavi_Map* map = FindMap(mapName.Str());
      // An unknown map skips just this record, while a missing map name ends the whole list.
      if (!map) continue;
      auto object = std::make_unique<CNavi_Object>(type, value, name.p, second.p, x, y, map);
      object->SetID(id);
      if (list.npc)
        map->AddNpc(std::move(object));
      else
        map->AddMonster(std::move(object));
    }
  }

  for (int l = 1; l < 99999; ++l) {
    TextOut mapName, name, second, destName;
    int32_t id = 0, type = 100, value = 0, x = 0, y = 0, destX = 0, destY = 0;
    if (!bridge.Call("queryNavi_LinkInfo", "d>sdddssddsdd", l, &mapName.p, &id, &type, &value, &name.p, &second.p, &x,
                     &y, &destName.p, &destX, &destY)) {
      Host().LoadFailureBox(Message("Link 루아 읽기 실패 %d", l), "Error");
      break;
    }
    if (!mapName.Has()) break;
    CNavi_Map* map = FindMap(mapName.Str());
    CNavi_Map* dest = destName.Has() ? FindMap(destName.Str()) : nullptr;
    // A link needs both its ends in the graph. One that leads to an unknown map is left out, and
    // FindLink later returns nothing for its id.
    if (!map || !dest) continue;
    auto link = std::make_unique<CNavi_Link>(type, value, name.p, second.p, x, y, map, dest, destX, destY);
    link->SetID(id);
    link->SetCurrentMapSource(this);
    map->AddLink(std::move(link));
  }

  {
    int32_t looks[9] = {};
    for (int m = 1; m < 9999; ++m) {
      TextOut mapName;
      int32_t x = 0, y = 0;
      if (!bridge.Call("queryNavi_PickNpc", "d>sddddddddddd", m, &mapName.p, &x, &y, &looks[0], &looks[1], &looks[2],
                       &looks[3], &looks[4], &looks[5], &looks[6], &looks[7], &looks[8])) {
        Host().LoadFailureBox(Message("Failed to read Link lua %d", m), "Error queryNavi_PickNpc ");
        break;
      }
      if (!mapName.Has()) break;
      CNavi_Map* map = FindMap(mapName.Str());
      // This record names its NPC by map and cell instead of by id, so the NPCs must be loaded and
      // placed before it is read.
      if (CNavi_Object* npc = map ? map->FindNpcAt(x, y) : nullptr)
        for (int k = 0; k < 9; ++k) npc->appearance[static_cast<size_t>(k)] = looks[k];
    }
  }

  // Walking distances between the links of a map ("P") and into the links of
  // the destination map ("E"). Pass numbers are bounded so that a pass
  // function that keeps failing cannot hold the start-up forever.
  for (int k = 1; k < 999999; k += 3) {
    // The counter moves by 3, so records 1, 4, 7 and so on are asked for; n and p then number the
    // links and passes inside record k.
    TextOut mapName;
    int32_t count = 0;
    if (!bridge.Call("queryNavi_Distance_Map", "d>sd", k, &mapName.p, &count)) {
      Host().LoadFailureBox(Message("워프 길 정보 읽기 실패 %d", k), "Error");
      break;
    }
    if (!mapName.Has()) break;
    CNavi_Map* map = FindMap(mapName.Str());
    if (!map) continue;
    for (int n = 1; n <= count; ++n) {
      int32_t linkId = -1;
      if (!bridge.Call("queryNavi_Distance_Link", "dd>d", k, n, &linkId)) continue;
      CNavi_Link* link = map->FindLink(linkId, true);
      if (!link) continue;
      // Counts failures in a row. A good pass sets it back to 0, so scattered failures are stepped
      // over and kMaxFailedPasses of them in succession end the link's list.
      int failed = 0;
    for (int p = 1; p <= kMaxPasses; ++p) {
        TextOut kind;
        int32_t target = -1, distance = 0;
        if (!bridge.Call("queryNavi_Distance_Pass", "ddd>sdd", k, n, p, &kind.p, &target, &distance)) {
          if (++failed >= kMaxFailedPasses) break;
          continue;
        }
        failed = 0;
        const std::string passKind = kind.Str();
        if (kind.Has() && passKind == "NULL") break;
        if (passKind == "P") {
          // The target id is looked up on the link's own map for P but on its destination map for
          // E, so the same number can mean two different links.
          if (CNavi_Link* to = map->FindLink(target, true)) link->AddEdge({to, distance});
        } else if (passKind == "E") {
          if (CNavi_Link* to = link->GetDestMap() ? link->GetDestMap()->FindLink(target, true) : nullptr)
            link->AddExit({to, distance});
        }
      }
    }
  }

  // Walking distances from links to the NPCs (the goals of an NPC target).
  for (int k = 1; k < 999999; k += 3) {
    TextOut mapName;
    int32_t count = 0;
    if (!bridge.Call("queryNavi_NpcDistance_Map", "d>sd", k, &mapName.p, &count)) {
      Host().LoadFailureBox(Message("Npc 워프 길 정보 읽기 실패 %d", k), "Error");
      break;
    }
    if (!mapName.Has()) break;
    CNavi_Map* map = FindMap(mapName.Str());
    if (!map) continue;
    for (int n = 1; n <= count; ++n) {
      int32_t npcId = -1;
      if (!bridge.Call("queryNavi_NpcDistance_Link", "dd>d", k, n, &npcId)) continue;
      CNavi_Object* npc = map->FindNpc(npcId, true);
      if (!npc) continue;
      int failed = 0;
      for (int p = 1; p <= kMaxPasses; ++p) {
        TextOut linkMap;
        int32_t linkId = -1, distance = 0;
        if (!bridge.Call("queryNavi_NpcDistance_Pass", "ddd>sdd", k, n, p, &linkMap.p, &linkId, &distance)) {
          if (++failed >= kMaxFailedPasses) break;
          continue;
        }
        failed = 0;
        // Id 0 together with distance 0 ends the list; an id of 0 with a real distance is still
        // looked up.
        if (linkId == 0 && distance == 0) break;
        CNavi_Map* on = linkMap.Has() ? FindMap(linkMap.Str()) : nullptr;
        CNavi_Link* link = on ? on->FindLink(linkId, true) : FindScrollLink(linkId, true);
        if (link) npc->AddEdge({link, distance});
      }
    }
  }

  for (int s = 1; s < 200; ++s) {
    TextOut name, destName;
    int32_t id = 0, value = 0, destX = 0, destY = 0;
    if (!bridge.Call("queryNavi_Scroll", "d>sddsdd", s, &name.p, &id, &value, &destName.p, &destX, &destY)) {
      Host().LoadFailureBox(Message("Scroll 정보 읽기 실패 %d", s), "Error");
      break;
    }
    // The list ends when both texts are NULL. A record with just one of them NULL, or with an
    // unknown destination, is skipped or read on its own merits.
    if (IsNull(name) && IsNull(destName)) break;
    CNavi_Map* dest = destName.Has() ? FindMap(destName.Str()) : nullptr;
    if (!dest) continue;
    auto scroll = std::make_unique<CNavi_Link>(kNaviTypeScroll, value, name.p, nullptr, 0, 0, nullptr, dest, destX,
                                               destY);
    scroll->SetID(id);
    // The pointer is taken before the move because scroll is empty afterwards; the link itself
    // stays at the same address under its new owner.
    CNavi_Link* kept = scroll.get();
    AddScrollLink(std::move(scroll));
    kept->ClearExits();
    int failed = 0;
    for (int p = 1; p <= kMaxPasses; ++p) {
      int32_t target = -1, distance = 0;
      if (!bridge.Call("queryNavi_Scroll_Pass", "dd>dd", s, p, &target, &distance)) {
        if (++failed >= kMaxFailedPasses) break;
        continue;
      }
      failed = 0;
      if (target == 0 && distance == 0) break;
      // A scroll stands on no map, so it gets no walking edges, just exits into the links of the
      // map it leads to.
      if (CNavi_Link* to = dest->FindLink(target, true)) kept->AddExit({to, distance});
    }
  }

  // A starting value for the current map; it is null when no map of that name was loaded.
  currentCache_ = FindMap("prontera");
  ResetLinkDepths();
  return true;
}
