#pragma once
// The navigation service: the graph read from the navigation scripts, the
// name search, route search over links, guidance on the current map, the
// information panel of the selected entry, its texts and its packets.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigation/NaviGraph.h"
#include "navigation/NaviHost.h"
#include "platform/Wiring.h"

namespace script {
class CLuaBridge;
}

// A navigation request (chat command, map links, minimap, world map, NPC
// windows, the server's request packet).
struct NaviRequest {
  std::string name;
  int kind = 0;
  uint8_t options = 0;  // bit 0: transport services, bit 1: scrolls, bit 2: airships
  uint8_t quiet = 0;    // do not open the navigation window
  int32_t x = 0;
  int32_t y = 0;
  int32_t id = 0;  // the monster value for kind 3
};

// One line of the information panel.
struct NaviText {
  int panel = 1;
  int32_t x = 0;
  int32_t y = 0;
  std::string text;
  uint32_t shadow = 0xDCDCDC;
  uint32_t colour = 0xCB6B54;
};

struct NaviPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const NaviPoint&) const = default;
};

struct NaviRouteNode {
  int32_t previous = -1;
  CNavi_Link* link = nullptr;
  int32_t cost = 0;
};

// Result codes of the route operations.
namespace navi_code {
inline constexpr int kArrivedText = 0, kStarted = 1, kMonsterMapHere = 2, kTargetMapHere = 3, kUseScroll = 4,
                     kWalkToLink = 5, kArrivedOnMap = 6, kOnNpcMap = 7, kOnMonsterMap = 8, kWalkPath = 9,
                     kSameTarget = 10, kTargetHere = 11;
inline constexpr int kUnclear = -100, kNotMatching = -99, kStartFailed = -98, kGoalFailed = -97, kNoRoute = -96,
                     kNoPlayer = -95, kNoData = -94, kMapUnsupported = -93, kNoTarget = -92;
}  // namespace navi_code

// The message number of a result code (0 for codes without one).
int NaviResultMessage(int code);
// The manager's own text of a message number (the built-in table's text).
const char* NaviBuiltinText(int number);

class CNaviMgr : public NaviCurrentMapSource {
 public:
  static constexpr int32_t kIdleCost = 50000;
  static constexpr int kMaxLayers = 100;
  static constexpr uint32_t kChatColour = 0x62B0FF;
  // The replay's record of a navigation event (a pseudo-packet of the replay file).
  static constexpr uint16_t kReplayEvent = 0x08AE;
  static constexpr size_t kMapFileField = 16;

  explicit CNaviMgr(NaviHost* host = nullptr);
  ~CNaviMgr() override;
  CNaviMgr(const CNaviMgr&) = delete;
  CNaviMgr& operator=(const CNaviMgr&) = delete;

  void SetHost(NaviHost* host) { host_ = host; }
  NaviHost& Host() const { return platform::Wired(host_, "the navigation's host"); }

  // --- data ---
  bool AddMap(std::unique_ptr<CNavi_Map> map);
  bool AddScrollLink(std::unique_ptr<CNavi_Link> link);
  int GetMapCount() const { return static_cast<int>(maps_.size()); }
  const std::vector<std::unique_ptr<CNavi_Map>>& Maps() const { return maps_; }
  const std::vector<std::unique_ptr<CNavi_Link>>& ScrollLinks() const { return scrolls_; }
  CNavi_Map* FindMap(const std::string& name) const;
  // By name and, when missing, by the resource-name table's name.
  CNavi_Map* FindMapOrFile(const std::string& name);
  CNavi_Link* FindScrollLink(int32_t number, bool byId) const;
  bool FindLinksInto(const CNavi_Map* map, std::vector<CNavi_Link*>& out) const;
  bool SetDestination(CNavi_Map* map, int32_t x, int32_t y);
  CNavi_Map* GetDestinationMap() const { return destMap_; }
  void ResetSearch();
  void ResetLinkDepths();
  void ClearData();

  // Reads the graph through the "queryNavi_" script functions; true.
  bool LoadData(script::CLuaBridge& bridge);
  // The bounds of the pass lists of one link, NPC or scroll: the pass numbers
  // asked, and the failed calls in a row after which the list ends.
  static constexpr int kMaxPasses = 9999;
  static constexpr int kMaxFailedPasses = 16;

  // --- search ---
  bool SearchText(const std::string& text, int kind, std::vector<NaviEntry>& results) const;
  int ParseSearchKeyword(std::vector<std::string>& words) const;
  bool SetSearchTarget(const std::string& text, int kind, uint8_t quiet);
  bool RunSearch();
  void BuildResultGroups();
  void BuildSingleGroups();
  int FindResultGroup(int index) const;
  void ClearResults() { results_.clear(); }
  int GetResultCount() const { return static_cast<int>(results_.size()); }
  NaviEntry GetResult(int index) const;
  std::string GetResultMapName(int index, int& order) const;
  const std::vector<NaviEntry>& Results() const { return results_; }
  const std::vector<std::vector<int>>& ResultGroups() const { return groups_; }
  bool SelectResult(int index);
  void SetGroupChoice(int group, int entry) { groupIndex_ = group, groupEntry_ = entry; }
  int GroupIndex() const { return groupIndex_; }
  int GroupEntry() const { return groupEntry_; }
  bool SelectGroupEntry();
  bool AddResultFromTokens(const std::vector<std::string>& tokens);
  std::vector<uint8_t> SaveResults() const;
  bool LoadResults(const std::vector<uint8_t>& bytes);
  // "x/y": cells 0..500 each, else (-1, -1).
  static NaviPos ParseCell(const std::string& text);
  // "a/b/c" of 0 and 1; false (outputs untouched) otherwise.
  static bool ParseRouteOptions(const std::string& text, bool& a, bool& b, bool& c);
  // Message texts of the keyword forms.
  static constexpr int kKeywordPrefixMsg = 2322, kLevelPrefixMsg = 2323, kRangeSeparatorMsg = 2324,
                       kListAllMsg = 2325;

  // --- selection, target, panel ---
  const NaviEntry& GetSelected() const { return selected_; }
  const NaviEntry& GetTarget() const { return target_; }
  std::string GetSelectedMapName() const;
  void ClearSelected();
  int TargetFromSelected();
  void ClearTarget();
  bool SelectLeg(int index);
  bool UpdateSelectedInfo();
  // The act and spr of a job's sprite: an NPC looks in the NPC folder first,
  // a monster in the monster folder; the first pair of which both files exist.
  void FindInfoSprite(int32_t job, bool npc);
  bool BuildGuideTexts();
  int AddGuideLines(int panel, int32_t x, int32_t y, const std::string& text);
  bool ShowMapLink(const std::string& mapName, int32_t x, int32_t y);
  bool SetState(int state);
  int GetState() const { return state_; }
  const std::vector<NaviText>& GuideTexts() const { return guideTexts_; }
  int InfoPanel() const { return infoPanel_; }
  const std::string& InfoImage() const { return infoImage_; }
  // The selected NPC's or monster's own sprite (the act and spr names of its
  // job; both empty when it has none).
  const std::string& InfoAct() const { return infoAct_; }
  const std::string& InfoSpr() const { return infoSpr_; }
  NaviPoint Marker() const { return {markerX_, markerY_}; }

  // --- requests and guidance ---
  bool StartNavigation(const NaviRequest& request);
  int ComputeRoute(int32_t x, int32_t y);
  int RouteOnCurrentMap(int32_t x, int32_t y);
  bool FindGoalLinks(int32_t x, int32_t y);
  bool FindStartLinks();
  int32_t RouteSearch(std::vector<CNavi_Link*>& route, bool wholeMap, uint8_t a, uint8_t b, uint8_t c,
                      int airshipMode);
  int UpdateLeg();
  bool SelectLegOnMap(CNavi_Map* map, int32_t x, int32_t y);
  bool FindWalkPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool minimapPoints);
  void ShowResultMessage(int code, int channel);
  std::string ResultText(int code);
  void OnPlayerWalk(int32_t x, int32_t y);
  void OnArrived();
  void OnMapLeave();
  void OnMapEnter();
  void ResetRoute(bool all);
  // Ends the guidance the player asked to stop.
  void StopNavigation();

  // --- queries ---
  CNavi_Map* GetCurrentMap() override;
  int32_t GetRouteCost() const { return routeCost_; }
  bool IsFinalApproach() const { return finalApproach_; }
  int GetLegIndex() const { return legIndex_; }
  int GetRouteLinkCount() const { return static_cast<int>(route_.size()); }
  CNavi_Link* GetRouteLink(int index) const;
  const std::vector<CNavi_Link*>& Route() const { return route_; }
  const std::vector<NaviStep>& WalkPath() const { return walkPath_; }
  bool PathShown() const { return pathShown_; }
  bool DestinationMarker() const { return destinationMarker_; }
  const std::vector<NaviPoint>& MinimapRoute() const { return minimapRoute_; }
  std::string GetLegText();
  std::string GetLegPosText();
  std::string GetLegMapDisplayName();
  std::string GetDestinationText();
  std::string GetDestinationCaption();
  static float FitMapToSquare(int32_t& ox, int32_t& oy, int32_t width, int32_t height, float size);
  static NaviPoint CellToImage(const CNavi_Map* map, int32_t x, int32_t y, float size);
  NaviPoint MapCellToImage(const std::string& mapName, int32_t x, int32_t y, float size);

  // --- options and window state ---
  bool optionA = false, optionB = false, optionC = false;
  int airshipMode = 0;
  bool windowHidden = false;
  bool compactWindow = false;
  int windowPage = 0;
  int searchKind = 0;
  std::string searchText;
  int iconSet = 1;
  int32_t replayValueA = -1, replayValueB = -1;

  // --- private airship ---
  static constexpr int kPrivateAirshipIcon = 1140;
  bool HasPrivateAirshipStatus() { return Host().HasStatusIcon(kPrivateAirshipIcon); }
  // The flight: refused (false, nothing sent) for an empty name or one of 16
  // bytes or more, which the packet's field cannot hold with its terminator.
  bool SendPrivateAirshipMove(const std::string& mapFileName, int32_t value);
  void SendPrivateAirshipRequest(int32_t value);

  // The route list's rows: kind 100 the first link, 200 the others, 300
  // the destination; texts cut to 49 bytes.
  struct RouteRow {
    int kind = 0;
    std::string text;
  };
  std::vector<RouteRow> RouteListRows() const;

  // The grid tile texture names of the icon set.
  std::vector<std::string> GridTileNames() const;

  // The route marks on the ground for one frame: the location icon at the
  // walk path's last cell (a wide tile quad) and every other step's grid tile
  // (a cell quad), within 10 cells of the player; repath is set when the
  // player strayed (the last cell out of reach and no tile near him).
  struct RouteMark {
    int32_t x = 0, y = 0;
    uint32_t argb = 0;
    std::string texture;
    bool wide = false;  // the location icon's tile quad
  };
  std::vector<RouteMark> RouteMarks(int32_t px, int32_t py, uint32_t nowMs, bool& repath);
  // Draws the marks through the ground (the host's drawing) and finds a new
  // walk path for a player who strayed.
  std::vector<RouteMark> FrameRouteMarks(uint32_t nowMs);

  // A replay's guidance put back: results, selection, target and route as
  // found again in this graph. A leg index outside the route becomes -1; a
  // selection without an object clears the information panel.
  struct ReplayView {
    std::vector<NaviEntry> results;
    NaviEntry selected;
    NaviEntry target;
    std::vector<CNavi_Link*> route;
    int32_t routeCost = 0;
    bool finalApproach = false;
    int legIndex = -1;
    bool pathShown = false;
  };
  void RestoreReplayView(ReplayView view);

 private:
  std::string Text(int number);
  void Chat(const std::string& text);
  std::string FormatMsg(int number, const std::string& argument);
  void RecordRequest(const NaviRequest& request);
  void RecordMapLink(const std::string& mapName, int32_t x, int32_t y);
  void ClearGuidance();
  bool AllowedLink(const CNavi_Link& link, uint8_t a, uint8_t c, int airshipMode) const;

  NaviHost* host_;

  std::vector<std::unique_ptr<CNavi_Map>> maps_;
  std::vector<std::unique_ptr<CNavi_Link>> scrolls_;
  CNavi_Map* destMap_ = nullptr;
  int32_t destX_ = 0, destY_ = 0;
  int32_t bestCost_ = kIdleCost;
  std::vector<NaviRouteNode> nodes_;
  std::vector<NaviEdge> startLinks_;
  std::vector<NaviEdge> goalLinks_;

  std::vector<NaviEntry> results_;
  NaviEntry selected_;
  NaviEntry target_;
  int32_t routeCost_ = 0;
  std::vector<CNavi_Link*> route_;
  bool finalApproach_ = false;
  int legIndex_ = -1;
  std::vector<NaviStep> walkPath_;
  bool pathShown_ = false;
  CNavi_Map* currentCache_ = nullptr;
  int state_ = 0;
  int infoPanel_ = 0;
  std::string infoImage_;
  std::string infoAct_, infoSpr_;
  int32_t markerX_ = -1, markerY_ = -1;
  std::vector<NaviPoint> minimapRoute_;
  std::vector<NaviText> guideTexts_;
  bool destinationMarker_ = false;
  std::vector<std::vector<int>> groups_;
  int groupIndex_ = -1, groupEntry_ = -1;
  int markFrame_ = 1;
  uint32_t markFrameTime_ = 0;
};
