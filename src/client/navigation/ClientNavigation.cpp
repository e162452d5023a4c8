/*
 * This is the host around the navigation manager: requests go into mgr_, which calls back here for
 * the map name, the player's cell, paths, chat lines and windows. finder_ works on one cell grid
 * at a time, so BindCurrentMapCells or LoadMapCells has to succeed before IsWalkable and FindPath
 * can answer for a map. lastMap_ is shared by FollowPlayer and ResumeAfterMapChange, so that an
 * arrival one of them has reported is not reported again by the other.
 */
#include "client/navigation/ClientNavigation.h"

#include "navigation/UINavigationV4Wnd.h"

#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "state/jobs/JobPredicates.h"
#include "state/queries/QueryServices.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/worldmap/UIQyMapWnd.h"
#include "world/actors/Actor.h"
#include "world/actors/Npc.h"
#include "world/ground/PathFinder.h"
#include "world/view/World.h"

namespace {

// The path finder's walk mode of the guidance.
constexpr uint8_t kWalkMode = 15;

}  // namespace

ClientNavigation::ClientNavigation(ClientMapAccess& access)
    : a_(access), mgr_(this), finder_(std::make_unique<CPathFinder>()) {
  // Paths across a whole map: one node per cell.
  finder_->SetGrowable(true);
}

// finder_ and lastMap_ are declared after mgr_ and are therefore destroyed before it. Clearing the
// host first keeps the manager from calling back into an object that is already partly gone.
ClientNavigation::~ClientNavigation() { mgr_.SetHost(nullptr); }

void ClientNavigation::StartNavigation(const NavigationRequest& r) {
  mgr_.StartNavigation({r.name, r.kind, r.options, r.quiet, r.x, r.y, r.id});
}

bool ClientNavigation::NavigateTo(const std::string& mapName, int x, int y) {
  // A negative coordinate or an x of 1000 means the map as a whole: (-1, 50) and (1000, 50) give a
  // map entry, (150, 80) a cell entry. The coordinates are passed on unchanged either way.
  const bool whole = x < 0 || y < 0 || x == 1000;
  return mgr_.StartNavigation({NaviMapStem(mapName), whole ? kNaviEntryMap : kNaviEntryCell, 5, 0, x, y, 0});
}

// Watches for a change of map name and reports it to the manager once. Leaving the game clears
// lastMap_, so coming back to the same map counts as a new arrival.
void ClientNavigation::FollowPlayer() {
  if (!a_.Game()) {
    lastMap_.clear();
    return;
  }
  // The walk targets come from the player (CNaviMgr::OnPlayerWalk).
  const std::string map = CurrentMapName();
  if (map == lastMap_) return;
  lastMap_ = map;
  mgr_.OnMapEnter();
}

void ClientNavigation::ResumeAfterMapChange() {
  // Noted before the manager is told, so the next FollowPlayer finds the same name and does not
  // call OnMapEnter a second time. A move within one map is reported only through here, since its
  // name does not change.
  lastMap_ = CurrentMapName();
  mgr_.OnMapEnter();
}

bool ClientNavigation::HasGameMode() { return a_.Game() != nullptr; }

std::string ClientNavigation::CurrentMapName() {
  CGameMode* game = a_.Game();
  return game ? NaviMapStem(game->GetMapName()) : std::string();
}

bool ClientNavigation::PlayerCell(int32_t& x, int32_t& y) {
  CGameActor* player = a_.Actor(a_.state.Character().accountId);
  // Without the player's actor x and y keep their old values, so callers must check the result.
  if (!player) return false;
  x = player->cellX, y = player->cellY;
  return true;
}

bool ClientNavigation::BindCurrentMapCells() {
  CWorld* world = a_.World();
  if (!world || !world->attr) return false;
  // From here on the finder searches the running world's cells, in place of a grid chosen earlier
  // by LoadMapCells.
  finder_->SetAttr(world->attr);
  return true;
}

bool ClientNavigation::LoadMapCells(const std::string& fileName) { return finder_->SelectMap(NaviMapStem(fileName)); }

bool ClientNavigation::IsWalkable(int32_t x, int32_t y) { return finder_->IsWalkable(x, y); }

bool ClientNavigation::FindPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, std::vector<NaviStep>& steps) {
  if (!finder_->GetAttr()) return false;
  CPathInfo path;
  const bool found = finder_->FindPath(0, fromX, fromY, 8, 8, toX, toY, 1, path, kWalkMode);
  // Reset comes before the result is tested, so a failed search also leaves the finder ready for
  // the next one.
  finder_->Reset();
  if (!found) return false;
  // Steps are appended; whatever the caller's vector already held stays in front of them.
  for (const PathStep& step : path.Steps()) steps.push_back({step.x, step.y, step.dir});
  return true;
}

void ClientNavigation::ChatLine(const std::string& text, uint32_t colour) { a_.windows.ChatLine(text.c_str(), colour); }

std::string ClientNavigation::Msg(int number) {
  const std::string text = a_.state.MsgStrings().Text(number);
  // Only a text that begins with "NO MSG" counts as missing: "NO MSG 12" becomes empty, while the
  // same words further on in a text leave it alone.
  return text.rfind("NO MSG", 0) == 0 ? std::string() : text;
}

bool ClientNavigation::Recording() { return a_.windows.Context().replay.IsRecording(); }

void ClientNavigation::RecordEvent(const std::vector<uint8_t>& packet) {
  a_.windows.Context().replay.RecordEvent(packet, false);
}

void ClientNavigation::MessageBox(const std::string& text) {
  a_.windows.ShowMessageBox(text, 0, true, true, 0, "메시지", 280, 120, 0);
}

void ClientNavigation::LoadFailureBox(const std::string& text, const std::string& caption) {
  platform::ShowMessageBox(text, caption);
}

void ClientNavigation::SendPacket(const std::vector<uint8_t>& packet) {
  // Until the root sets the function, packets are dropped without notice.
  if (send) send(packet);
}

bool ClientNavigation::HasStatusIcon(int icon) {
  for (const state::ActiveStatusIcon& active : a_.state.Services().Queries().ActiveStatusIcons())
    if (active.statusId == icon) return true;
  return false;
}

bool ClientNavigation::NavigationWindowExists() { return a_.windows.GetWindow(WindowId::Navigation) != nullptr; }

void ClientNavigation::NavigationWindow(NaviWindowCall call) {
  switch (call) {
    case NaviWindowCall::kMake: a_.windows.MakeWindow(WindowId::Navigation); break;
    case NaviWindowCall::kDelete: a_.windows.DeleteWindow(WindowId::Navigation); break;
    case NaviWindowCall::kBringToTop:
      if (UIWindow* window = a_.windows.GetWindow(WindowId::Navigation)) a_.windows.BringToTop(window);
      break;
    default:
      // The remaining calls need methods of this one window class, so a closed window or one of
      // another class ignores them. None of them creates the window.
      if (auto* window = dynamic_cast<UINavigationV4Wnd*>(a_.windows.GetWindow(WindowId::Navigation))) {
        if (call == NaviWindowCall::kRelayout) window->Relayout();
        if (call == NaviWindowCall::kSearchPage) window->LayoutSearchPage();
        if (call == NaviWindowCall::kFullView) window->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kMaximise);
        if (call == NaviWindowCall::kFillResults) window->FillResultList();
        if (call == NaviWindowCall::kRedraw) window->Invalidate();
      }
      break;
  }
}

std::string ClientNavigation::JobName(int32_t job) { return a_.state.GetJobName(job, -1); }

bool ClientNavigation::ResourceExists(const std::string& name) {
  CResMgr* resources = a_.state.Resources();
  return resources && resources->IsExistStr(name);
}

// Layers are returned in a fixed order: garment, body, head, then accessories. A player job with a
// garment, look[5] at 20 and look[6] and look[7] at 0 gives four layers. Job 0 gives none.
std::vector<NaviFigureLayer> ClientNavigation::NpcFigureLayers(const std::array<int32_t, 9>& look) {
  const int32_t job = look[0], sex = look[1], bodyPalette = look[2], hairPalette = look[4], garment = look[8];
  if (job == 0) return {};
  // A job that is no player job wears no body and head: it is its own NPC or
  // monster sprite, named by the job table as the world's NPCs are.
  if (!IsPcJob(job)) {
    const std::string name = a_.state.GetJobName(job, -1);
    // Without a name in the job table there is no sprite file to point to, so the figure stays
    // empty.
    if (name.empty()) return {};
    const NpcSpriteFiles files = NpcSpriteFilesForJob(job, name);
    return {NaviFigureLayer{files.act, files.spr, true, false, {}}};
  }
  CUIResourceMgr* paths = a_.state.PathBuilder();
  if (!paths) return {};
  // The path function runs at once, first for the act file and then for the spr file, so the
  // lambdas passed in may capture locals and the loop variable by reference.
  const auto named = [](auto path, bool anchored, bool body = false) {
    return NaviFigureLayer{path(CUIResourceMgr::kAct), path(CUIResourceMgr::kSpr), body, anchored, {}};
  };
  std::vector<NaviFigureLayer> layers;
  if (garment > 0)
    layers.push_back(named([&](int ext) { return paths->GetRobePath(ext, job, sex, garment, false); }, false));
  NaviFigureLayer body = named([&](int ext) { return paths->GetBodyPath(ext, job, sex, 0, 0); }, false, true);
  // Palette 0 leaves the layer's palette path empty; the head below follows the same rule.
  if (bodyPalette > 0) body.palette = paths->GetBodyPalettePath(job, sex, bodyPalette, 0, 0);
  layers.push_back(std::move(body));
  // The head path builder may correct the style; the hair palette follows it.
  int style = look[3];
  // Both head paths are built before the palette path reads style. Asking for the palette first
  // would use the uncorrected value from look[3].
  NaviFigureLayer head = named([&](int ext) { return paths->GetHeadPath(ext, job, sex, style); }, true);
  if (hairPalette > 0) head.palette = paths->GetHeadPalettePath(style, job, sex, hairPalette);
  layers.push_back(std::move(head));
  // Entries 5 to 7 of the look are the accessories; an entry of 0 or less adds no layer.
  for (int i = 5; i <= 7; ++i)
    if (look[size_t(i)] > 0)
      layers.push_back(named([&](int ext) { return paths->GetAccessoryPath(ext, job, sex, look[size_t(i)]); }, true));
  return layers;
}

void ClientNavigation::MarkWorldMap(bool selected, bool results, bool route) {
  auto* map = dynamic_cast<UIQyMapWnd*>(a_.windows.GetWindow(WindowId::WorldMap));
  if (!map) return;
  // The three flags are independent, so one call can refresh several kinds of marks.
  if (selected) map->RefreshNaviTarget();
  if (results) map->RefreshSearchResults();
  if (route) map->RefreshRoute();
}

void ClientNavigation::DockIntoWorldMap() {
  if (auto* map = dynamic_cast<UIQyMapWnd*>(a_.windows.GetWindow(WindowId::WorldMap))) map->LayoutSearchRow();
}

void ClientNavigation::DrawRouteMarks(const C3dMatrix& view, const std::function<CTexture*(const char*)>& texture) {
  CWorld* world = a_.World();
  C3dGround15* ground = world ? world->ground.get() : nullptr;
  // The manager is asked before the ground is checked, so its work for the frame is done even when
  // there is nothing to draw on.
  const std::vector<CNaviMgr::RouteMark> marks = mgr_.FrameRouteMarks(platform::GetTickMs());
  if (!ground) return;
  // Texture corners that cover the whole picture, from (0, 0) to (1, 1); only the narrow marks
  // need them passed in.
  static constexpr float kWhole[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const CNaviMgr::RouteMark& mark : marks) {
    // With no texture function the mark is still drawn, with a null picture and its own colour.
    CTexture* picture = texture ? texture(mark.texture.c_str()) : nullptr;
    if (mark.wide)
      ground->RenderCellQuadWide(view, mark.x, mark.y, mark.argb, picture);
    else
      ground->RenderCellQuadBiased(view, mark.x, mark.y, mark.argb, picture, kWhole);
  }
}

void RegisterNavigation(ClientMapHandlers& map) { map.Add<ClientNavigation, NavigationPort>(); }
