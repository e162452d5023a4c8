/*
 * Shows the world map in two layers: OnDraw paints names, boxes and popups on the window's
 * surface, while RenderWorld draws pictures, routes and faces through a canvas on the screen under
 * it. Map data, navigation and player facts come through facts_, and hover_, popup_ and party_
 * link mouse handling to both layers. Mouse moves choose the hovered map, clicks start a search or
 * open a dungeon's floor list, and the choice returns through HandleMsg. OnCreate has to scale the
 * map data before it builds marks and party spots, because those copy map rectangles.
 */
#include "ui/worldmap/UIQyMapWnd.h"

#include <algorithm>
#include <cmath>

#include "3dlib/RenderPrim.h"
#include "3dlib/Surface.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "state/worldmap/WorldViewData.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/core/UIRPData.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

using state::WorldViewRect;
using state::WorldViewSpot;
using worldmap::Point;

// kWorldView and kDakk are built from kUi, so it has to stay above them: the constants of one
// source file are initialised in order.
const std::string kUi = "유저인터페이스\\";
const std::string kWorldView = kUi + "worldview_interface\\";
const std::string kDakk = kUi + "dakkMap\\";
constexpr int kTitleStrip = 17;
constexpr int kPopupSize = 130;
// Used for both coordinates. Even the 200-pixel edit field is out of view there, since at height
// 18 it ends at y -82.
constexpr int kHidden = -100;
constexpr uint32_t kKey = ui_art::kKeyColour;
// The canvas's name of the render layer's shared plain texture.
const std::string kPlainTexture;

// COLORREF of (r, g, b).
constexpr uint32_t Ref(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// The image of a motion's first layer (null when it has none).
const SprImage* FirstLayerImage(const CSprRes& sprite, const ActMotion& motion) {
  if (motion.clips.empty()) return nullptr;
  const ActClip& clip = motion.GetClip(0);
  return sprite.GetImage(clip.spriteType, clip.spriteIndex);
}

// Drops the last four characters whatever they are: "abc.rsw" gives "abc". A name of four
// characters or fewer comes back whole.
std::string Stem(const std::string& fileName) {
  return fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : fileName;
}

}  // namespace

// The renderer's 2D list as the world map's canvas.
class UIQyMapWnd::ScreenCanvas : public worldmap::WorldMapCanvas {
 public:
  // The screen is looked up once and may be null, so the drawing methods test it. RenderWorld
  // makes a new canvas each frame.
  explicit ScreenCanvas(UIQyMapWnd& window) : window_(window), screen_(window.Screen()) {}
  void SolidRect(int x, int y, int width, int height, uint32_t argb) override {
    // A colour with alpha 0 would show nothing, so no primitive is queued for it.
    if (screen_ && (argb >> 24) != 0) screen_->DrawSolidRect(x, y, width, height, argb);
  }
  void TexturedRect(const std::string& name, int x, int y, int width, int height, uint32_t argb) override {
    CTexture* texture = screen_ && (argb >> 24) != 0 ? screen_->GetTexture(name) : nullptr;
    if (texture) screen_->DrawTextureStretched(texture, x, y, x + width, y + height, argb);
  }
  void TexturedQuad(const std::string& name, const Point corners[4], uint32_t argb) override {
    CTexture* texture = !screen_ || (argb >> 24) == 0 ? nullptr
                        : name.empty()                 ? screen_->SharedTexture()
                                                       : screen_->GetTexture(name);
    RenderPrimQuad* quad = texture ? screen_->NewQuad() : nullptr;
    if (!quad) return;
    // The picture may fill only part of its texture: 100 pixels in a 128-pixel texture end at u
    // 0.78. A texture size of 0 falls back to 1 and avoids the division.
    const float u = texture->textureWidth ? float(texture->imageWidth) / float(texture->textureWidth) : 1.0f;
    const float v = texture->textureHeight ? float(texture->imageHeight) / float(texture->textureHeight) : 1.0f;
    // Corners go top left, top right, bottom left, bottom right; callers have to pass their points
    // in that order.
    const float us[4] = {0, u, 0, u}, vs[4] = {0, 0, v, v};
    quad->texture = texture;
    for (int i = 0; i < 4; ++i) {
      TLVertex& vertex = quad->quad[i];
      vertex.x = corners[i].x;
      vertex.y = corners[i].y;
      vertex.z = kWindowQuadZ;
      vertex.rhw = kWindowQuadRhw;
      vertex.diffuse = argb;
      vertex.u = us[i];
      vertex.v = vs[i];
    }
    screen_->AddPrim(quad, 0x201);
  }
  // Builds a quad around the line by moving both ends sideways by halfWidth. From (0, 0) to (10,
  // 0) with halfWidth 5 the offset is (0, 5), giving a band from y -5 to 5. The texture's u runs
  // across the band and v along it.
  void TexturedLine(const std::string& name, Point from, Point to, int halfWidth, uint32_t argb) override {
    const float dx = to.x - from.x, dy = to.y - from.y, length = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN length is turned away along with 0, which would divide
    // by zero below.
    if (!(length > 0.0f)) return;
    const float nx = -dy / length * float(halfWidth), ny = dx / length * float(halfWidth);
    const Point quad[4] = {{from.x - nx, from.y - ny}, {from.x + nx, from.y + ny}, {to.x - nx, to.y - ny},
                           {to.x + nx, to.y + ny}};
    TexturedQuad(name, quad, argb);
  }
  void StopLabel(const worldmap::Stop& stop) override { window_.DrawStopLabel(stop); }
  void ServiceNpc(float x, float y) override { window_.DrawServiceNpc(x, y); }
  bool PlayerHead(int x, int y) override { return window_.DrawPlayerHead(x, y); }

 private:
  UIQyMapWnd& window_;
  ui::ScreenRenderer* screen_;
};

// The scripts run before a frame is rendered, as RenderWorldTo reads the service maps. facts is
// kept by reference and must outlive the window.
UIQyMapWnd::UIQyMapWnd(worldmap::WorldMapFacts& facts) : facts_(facts) {
  facts_.RunServiceMapScripts();
  ApplyRouteLooks();
}

UIQyMapWnd::~UIQyMapWnd() = default;

void UIQyMapWnd::ApplyRouteLooks() {
  for (worldmap::AirshipRoute& route : routes_) route.SetLook(facts_.NewLook());
}

// Builds the controls and prepares the shared map data. The order counts: worlds are scaled first,
// then the marks are refreshed, and the party spots come last, since LocateSpot copies the
// rectangles as they are at that moment.
void UIQyMapWnd::OnCreate(int width, int height) {
  state::WorldViewData& data = facts_.Data();
  selector_ = NewChild<UIComboBoxDefWnd>();
  selector_->listHeight = 67;
  selector_->Create(110, 18);
  selector_->Move(17, 0);
  selector_->frameRed = selector_->frameGreen = selector_->frameBlue = 100;
  selector_->fillRed = selector_->fillGreen = selector_->fillBlue = 232;
  AddChild(selector_);
  // The item's value is the world's index, the number SetCurrentIndex takes when a row is chosen.
  for (size_t i = 0; i < data.Worlds().size(); ++i) selector_->AddItem(data.Worlds()[i].name, int32_t(i));
  selector_->SetCurSel(data.SelectWorldOf(facts_.CurrentMapName()));

  data.SetScreenWidth(width);
  // The data belongs to facts_ and outlives this window, so a map opened again must not scale the
  // same rectangles twice.
  if (!data.Scaled()) {
    std::vector<state::WorldViewData::ImageSize> sizes;
    ui::ScreenRenderer* screen = Screen();
    for (const state::WorldViewWorld& world : data.Worlds()) {
      // A picture that is not there comes back as the texture cache's
      // one-pixel placeholder: its world keeps the picture's pixels.
      const std::string picture = kUi + world.imageName;
      const ui::WindowContext* context = Context();
      CTexture* texture = screen ? screen->GetTexture(picture) : nullptr;
      if (texture && texture->imageWidth <= 1 && texture->imageHeight <= 1 &&
          !(context && context->resources.Exists(picture)))
        texture = nullptr;
      // A world without a picture still adds an entry, because sizes is matched to the worlds by
      // position.
      sizes.push_back(texture ? state::WorldViewData::ImageSize{int(texture->imageWidth), int(texture->imageHeight)}
                              : state::WorldViewData::ImageSize{});
    }
    data.ScaleOnce(sizes, width, height);
  }
  Invalidate();
  RefreshNaviTarget();
  RefreshSearchResults();
  RefreshRoute();

  UIBitmapButton* close = AddLookButton(*this, kCloseButton,
                                        {kUi + "basic_interface\\world_close_off.bmp",
                                         kUi + "basic_interface\\world_close_on.bmp",
                                         kUi + "basic_interface\\world_close_on.bmp"});
  close->Move(width - 18, 0);
  close->SetToolTip("ctrl+`");
  monsterBox_ = MakeCheckBox(kMonsterBox, 80, 12, MsgText(2440), width - 82, 3, monsters_, "Tab");
  if (monsterBox_) {
    monsterBox_->SetBitmaps(kUi + "checkbox_1.bmp", kUi + "checkbox_0.bmp");
    // The new pictures set the box's size to theirs: it covers its label
    // again (drawn and clicked), and a label too long for the place before
    // the close button moves the box left so the button leaves it whole.
    monsterBox_->FitToText();
    // In a window 800 wide the close button sits at 782, so the limit is 778. A box at 718 that is
    // 80 wide would end at 798 and moves to 698.
    const int right = close->GetX() - 4;
    if (monsterBox_->GetX() + monsterBox_->GetWidth() > right)
      monsterBox_->Move(right - monsterBox_->GetWidth(), monsterBox_->GetY());
  }
  const std::string navi = kUi + "navigation_interface\\";
  searchButton_ = AddLookButton(*this, kSearchButton,
                                {navi + "NaviSearch_A.bmp", navi + "NaviSearch_B.bmp", navi + "NaviSearch_C.bmp"});
  searchButton_->SetToolTip(MsgText(2196));
  const std::string down = kUi + "scroll0down.bmp";
  undockButton_ = AddLookButton(*this, kUndockButton, {down, down, down});
  undockButton_->SetToolTip(MsgText(3213));
  edit_ = NewChild<UIEditCtrl>();
  edit_->Create(200, 18);
  edit_->maxLength = 60;
  edit_->SetBackColor(232, 232, 232);
  edit_->SetBorderColor(200, 100, 100);
  edit_->plainBackground = 0;
  edit_->toolTip = MsgText(2210);
  AddChild(edit_);
  // During playback the search text cannot be edited.
  if (facts_.PlayingBack()) {
    edit_->disabled = 1;
    edit_->Invalidate();
  }
  // The three controls start out of view, and LayoutSearchRow then decides whether this window
  // shows them.
  for (UIWindow* w : {static_cast<UIWindow*>(searchButton_), static_cast<UIWindow*>(undockButton_),
                      static_cast<UIWindow*>(edit_)})
    w->Move(kHidden, kHidden);
  LayoutSearchRow();
  BuildPartyList();
}

// Places the search row in this window when the navigation window is closed or docked, and moves
// it out of view when that window stands on its own. Run it after a change to either state.
void UIQyMapWnd::LayoutSearchRow() {
  worldmap::WorldMapNavigation& nav = facts_.Navigation();
  if (!nav.NavigationWindowOpen() || nav.Docked()) {
    if (searchButton_) searchButton_->Move(335, 0);
    if (undockButton_) undockButton_->Move(375, 3);
    if (edit_) edit_->Move(131, 0);
    nav.SetSearchRowShown(true);
  } else {
    for (UIWindow* w : {static_cast<UIWindow*>(searchButton_), static_cast<UIWindow*>(undockButton_),
                        static_cast<UIWindow*>(edit_)})
      if (w) w->Move(kHidden, kHidden);
  }
  Invalidate();
}

// --- party spots ---

bool UIQyMapWnd::LocateSpot(WorldViewSpot& spot) {
  // Searches the worlds in order, and the first that holds the map wins. On success the world
  // index and a copy of the rectangle go into the spot; on false the spot is unchanged.
  const std::vector<state::WorldViewWorld>& worlds = facts_.Data().Worlds();
  for (size_t w = 0; w < worlds.size(); ++w) {
    if (const state::WorldViewMap* map = worlds[w].FindMap(spot.fileName)) {
      spot.world = int32_t(w);
      spot.rect = map->rect;
      return true;
    }
  }
  return false;
}

// Appends one spot per map with the names of those on it, so three members on two maps give two
// spots. It does not empty party_ first; a rebuild has to call ClearPartyList before it.
void UIQyMapWnd::BuildPartyList() {
  const std::vector<worldmap::PartyMemberSpot> members = facts_.PartyMembers();
  // Without a party the player alone makes the list.
  if (members.empty()) {
    WorldViewSpot spot;
    spot.fileName = facts_.CurrentMapName();
    spot.names.push_back(facts_.PlayerName());
    if (LocateSpot(spot)) party_.push_back(std::move(spot));
    return;
  }
  for (const worldmap::PartyMemberSpot& member : members) {
    // Members whose place is unknown or who are offline get no spot.
    if (!member.known || !member.online) continue;
    auto same = std::find_if(party_.begin(), party_.end(), [&](const WorldViewSpot& s) { return s.fileName == member.map; });
    if (same != party_.end()) {
      same->names.push_back(member.name);
      continue;
    }
    WorldViewSpot spot;
    spot.fileName = member.map;
    spot.names.push_back(member.name);
    // A member on a map that no world shows is dropped.
    if (LocateSpot(spot)) party_.push_back(std::move(spot));
  }
}

// hoveredParty_ is an index into party_, so it is reset with the list. The hover and its popup go
// too and come back with the next mouse move.
void UIQyMapWnd::ClearPartyList() {
  party_.clear();
  hoveredParty_ = -1;
  hover_.reset();
  popup_.reset();
  minimapTexture_.clear();
}

// --- navigation marks ---

void UIQyMapWnd::RefreshSearchResults() {
  state::WorldViewData& data = facts_.Data();
  data.ClearSearchResults();
  for (const worldmap::WorldMapNavigation::SearchResult& r : facts_.Navigation().SearchResults())
    data.AddSearchResult(r.map + ".rsw", r.value);
  Invalidate();
}

void UIQyMapWnd::RefreshRoute() {
  state::WorldViewData& data = facts_.Data();
  data.ClearRoute();
  worldmap::WorldMapNavigation& nav = facts_.Navigation();
  if (nav.RouteRunning()) {
    for (const std::string& map : nav.RouteMaps()) data.AddRouteMap(map + ".rsw");
    // The target is added last, because RenderRoute puts the end mark only on the final entry.
    const std::string target = nav.RouteTargetMapName();
    if (!target.empty()) data.AddRouteMap(target + ".rsw");
  }
  Invalidate();
}

// Makes navigation's target the selected map, or clears the selection when there is no target.
void UIQyMapWnd::RefreshNaviTarget() {
  Invalidate();
  const std::string target = facts_.Navigation().TargetMapName();
  if (!target.empty()) facts_.Data().SelectMap(target + ".rsw");
  else facts_.Data().ClearSelection();
}

// --- mouse ---

void UIQyMapWnd::UpdateHover(int x, int y) {
  hover_.reset();
  state::WorldViewData& data = facts_.Data();
  const state::WorldViewWorld* world = data.CurrentWorld();
  int group = 0;
  const state::WorldViewMap* map = world ? world->HitTest(&group, x, y) : nullptr;
  if (map) {
    auto spot = std::make_unique<WorldViewSpot>();
    spot->world = data.CurrentIndex();
    // group is filled by HitTest and is used only when a map was found.
    spot->group = world->groups[size_t(group)].id;
    spot->groupRect = world->groups[size_t(group)].rect;
    spot->fileName = map->fileName;
    spot->rect = map->rect;
    hover_ = std::move(spot);
  }
  Invalidate();
}

void UIQyMapWnd::OnMouseMove(int x, int y) {
  UIWindowMgr* manager = Manager();
  // Nothing is recomputed while this window holds the mouse capture or the pointer has not moved,
  // which spares a repaint.
  if ((manager && manager->GetCapture() == this) || (x == lastX_ && y == lastY_)) return;
  lastX_ = x;
  lastY_ = y;
  hoveredParty_ = -1;
  const int32_t current = facts_.Data().CurrentIndex();
  for (size_t i = 0; i < party_.size(); ++i) {
    // Only spots of the world on show count, and the first match wins.
    if (party_[i].world == current && party_[i].rect.HoldsStrictly(x, y)) {
      hoveredParty_ = int(i);
      break;
    }
  }
  Invalidate();
  UpdateHover(x, y);
}

// Hands a map to navigation as the search target. Docking ends first and the layout comes last,
// because LayoutSearchRow reads the docked state. The first result is taken only when the
// navigation window is open.
void UIQyMapWnd::SearchMap(const std::string& fileName) {
  worldmap::WorldMapNavigation& nav = facts_.Navigation();
  nav.SetDocked(false);
  nav.SetSearchTarget(Stem(fileName), 0, false);
  if (nav.NavigationWindowOpen()) nav.ChooseFirstResult();
  LayoutSearchRow();
}

// A click on a dungeon opens its floor list; elsewhere it searches the hovered map, if there is
// one. The previous floors are cleared first, so an empty list means that no dungeon was hit or
// that it has no maps.
void UIQyMapWnd::OnLBtnUp(int x, int y) {
  floors_.clear();
  state::WorldViewData& data = facts_.Data();
  const state::WorldViewWorld* world = data.CurrentWorld();
  int group = 0;
  if (const state::WorldViewGroup* dungeon = world ? world->HitTestDungeon(&group, x, y) : nullptr) {
    // World and group are stored with the floors so that ChooseFloor can tell whether the list
    // still fits the world on show.
    floorWorld_ = data.CurrentIndex();
    floorGroup_ = group;
    // One text per map, in map order: a row's index is also the index into the group's maps.
    for (const state::WorldViewMap& map : dungeon->maps) floors_.push_back(map.firstText);
  }
  if (floors_.empty()) {
    if (hover_) SearchMap(hover_->fileName);
    return;
  }
  OpenFloorList(x, y);
}

void UIQyMapWnd::OpenFloorList(int x, int y) {
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  // An earlier list is removed so that the new one starts without its rows.
  manager->DeleteWindow(kFloorListWindow);
  UIWindow* list = manager->MakeWindow(kFloorListWindow);
  if (!list) return;
  int widest = 0;
  for (const std::string& text : floors_) {
    widest = std::max(widest, GetTextWidth(text, 0, 0, 14, false, false));
    list->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(text.c_str()));
  }
  list->SendMsg(this, WindowMsg::SelectRow, 0);
  // 16 pixels per row up to ten rows: 5 floors give 80, 12 floors would need 192 and get 160.
  const int h = std::min(16 * int(floors_.size()), 160);
  list->Resize(widest, h);
  // Gives the list this window's id as its target, and the chosen row comes back as ChooseListRow.
  list->SendMsg(this, WindowMsg::SetTarget, kWindowId);
  const int W = GetWidth(), H = GetHeight();
  // The list opens just right of and below the pointer, and is pushed back at an edge. With W 800,
  // x 750 and a list 100 wide, 752 + 100 passes the edge, so it moves to 700.
  const int lx = W - (x + 2) - widest < 0 ? W - widest : x + 2;
  const int ly = H - h - (y + 1) < 0 ? H - h : y + 1;
  list->Move(lx, ly);
}

void UIQyMapWnd::OnRBtnUp(int x, int y) {
  (void)x, (void)y;
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kFloorListWindow);
  floorGroup_ = 0;
}

void UIQyMapWnd::ChooseFloor(intptr_t index) {
  if (index < 0 || size_t(index) >= floors_.size()) return;
  state::WorldViewData& data = facts_.Data();
  const state::WorldViewWorld* world = data.CurrentWorld();
  // The list belongs to a dungeon of the world shown when it was opened; a
  // world changed since (or a group that is no longer there) makes it stale.
  if (!world || data.CurrentIndex() != floorWorld_ || floorGroup_ < 0 || size_t(floorGroup_) >= world->groups.size())
    return;
  const state::WorldViewGroup& group = world->groups[size_t(floorGroup_)];
  // Checked against the group too, because the index is used on its maps and not on floors_.
  if (size_t(index) >= group.maps.size()) return;
  SearchMap(group.maps[size_t(index)].fileName);
  Invalidate();
}

// --- messages ---

void UIQyMapWnd::Command(int control) {
  switch (control) {
    case kMonsterBox:
      monsters_ = !monsters_;
      if (monsterBox_) {
        // monsters_ holds the state and the box only follows it.
        monsterBox_->SetCheckQuiet(monsters_ ? 1 : 0);
        monsterBox_->Invalidate();
      }
      Invalidate();
      return;
    case kUndockButton:
      // The factory answers null for a navigation window already open (the
      // docked one): the message goes to the window of the id.
      if (UIWindowMgr* manager = Manager()) {
        manager->MakeWindow(203);
        if (UIWindow* navigation = manager->GetWindow(203))
          navigation->SendMsg(this, WindowMsg::Command, kUndockButton);
      }
      // The undock message can change the docked state, so the row is laid out again.
      LayoutSearchRow();
      return;
    case kCloseButton:
      // Returns right after the deletion and touches no member, since the window may be gone by
      // then.
      if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
      return;
    case kSearchButton: {
      const std::string text = edit_ && edit_->GetText() ? edit_->GetText() : "";
      // The marks are reloaded only when navigation accepts the text.
      if (!text.empty() && facts_.Navigation().SetSearchTarget(text, 0, true)) RefreshSearchResults();
      return;
    }
    default: return;
  }
}

intptr_t UIQyMapWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      // The edit's default command starts a search only when it holds text; otherwise the base
      // class gets the message.
      if (sender && sender == edit_ && edit_->GetText() && *edit_->GetText()) {
        Command(kSearchButton);
        return 0;
      }
      break;
    case WindowMsg::Command:
      Command(int(a1));
      return 0;
    case WindowMsg::ChooseListRow:
      // Two senders, two meanings: the world selector picks the world shown,
      // anything else (the floor list) picks a floor of the stored dungeon.
      if (sender && selector_ && (sender == selector_ || sender->HasAncestor(selector_))) {
        facts_.Data().SetCurrentIndex(int32_t(a1));
        Invalidate();
      } else {
        ChooseFloor(a1);
      }
      return 0;
    case WindowMsg::Refresh:
      // Cleared first, since BuildPartyList only appends.
      ClearPartyList();
      BuildPartyList();
      Invalidate();
      return 0;
    case WindowMsg::ArtChanged:
      ApplyRouteLooks();
      Invalidate();
      return 0;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// --- the window surface ---

int UIQyMapWnd::CentredX(const std::string& text, int size, bool bold, int left, int right) const {
  return std::abs((GetTextWidth(text, 0, 0, size, bold, false) - left - right) / 2);
}

void UIQyMapWnd::DrawDungeonNames() {
  state::WorldViewData& data = facts_.Data();
  const state::WorldViewWorld* world = data.CurrentWorld();
  if (!world) return;
  const state::WorldViewSettings& s = data.Settings();
  // The font tables are indexed 0 to 3, so the class is held in that range.
  const int size = s.dungeonFont[size_t(std::clamp(data.ResolutionClass(), 0, 3))];
  for (const state::WorldViewGroup& group : world->groups) {
    if (group.IsField() || group.name.empty()) continue;
    const WorldViewRect& r = group.MarkRect();
    const int x = CentredX(group.name, size, false, r.left, r.right);
    // The shadow is drawn first, one pixel right and down, so that the text lands on top. The mask
    // drops the colour's high byte.
    DrawText(x + 1, r.top + 3, group.name, 0, 0, size, s.dungeonShadow & 0xFFFFFF, false, false);
    DrawText(x, r.top + 2, group.name, 0, 0, size, s.dungeonText & 0xFFFFFF, false, false);
  }
}

// Labels field maps inside their rectangles, then adds a second line to the dungeons. Runs only
// while the monster box is checked.
void UIQyMapWnd::DrawMapLabels() {
  state::WorldViewData& data = facts_.Data();
  const state::WorldViewWorld* world = data.CurrentWorld();
  if (!world) return;
  const state::WorldViewSettings& s = data.Settings();
  const size_t rc = size_t(std::clamp(data.ResolutionClass(), 0, 3));
  const int M = s.monsterFont[rc], L = s.levelFont[rc], D = s.dungeonFont[rc];
  // The box line colour is handed to the surface as the script's value
  // stands (red in its high byte, where the surface takes blue).
  const uint32_t boxLine = s.boxLine;
  bool alternate = false;
  for (const state::WorldViewGroup& group : world->groups) {
    if (!group.IsField()) continue;
    for (const state::WorldViewMap& map : group.maps) {
      if (map.firstText.empty()) continue;
      const WorldViewRect& r = map.rect;
      DrawRoundBox(r.left, r.top, r.Width(), r.Height(), boxLine);
      int y, y2;
      // Labels switch between the lower and the upper edge to keep neighbours apart. For a
      // rectangle from 100 to 200 with M 12 and L 11, the lower texts sit at 185 and 171, the
      // upper ones at 103 and 118.
      if (!alternate) {
        y = r.bottom - M - 3;
        y2 = r.bottom - M - L - 6;
      } else {
        y = r.top + 3;
        y2 = r.top + M + 6;
      }
      // Flipped only for maps that have a text, as the others were skipped above.
      alternate = !alternate;
      const int x = CentredX(map.firstText, M, false, r.left, r.right);
      // Two copies, shifted one pixel down-right and up-left, form the outline under the text.
      DrawText(x + 1, y + 1, map.firstText, 0, 0, M, s.monsterOutline & 0xFFFFFF, false, false);
      DrawText(x - 1, y - 1, map.firstText, 0, 0, M, s.monsterOutline & 0xFFFFFF, false, false);
      DrawText(x, y, map.firstText, 0, 0, M, s.monsterText & 0xFFFFFF, false, false);
      if (!map.secondText.empty()) {
        const int x2 = CentredX(map.secondText, L, true, r.left, r.right);
        DrawTextOutlined(x2, y2, map.secondText, 0, s.levelText & 0xFFFFFF, s.levelOutline & 0xFFFFFF, 0, L, true,
                         false);
      }
    }
  }
  for (const state::WorldViewGroup& group : world->groups) {
    if (group.IsField() || group.secondText.empty()) continue;
    const WorldViewRect& r = group.MarkRect();
    const int x = CentredX(group.secondText, D, false, r.left, r.right);
    // One font height below the name that DrawDungeonNames puts at top + 2.
    const int y = r.top + D + 2;
    DrawText(x + 1, y + 1, group.secondText, 0, 0, D, s.dungeonShadow & 0xFFFFFF, false, false);
    DrawText(x, y, group.secondText, 0, 0, D, s.dungeonText & 0xFFFFFF, false, false);
  }
}

// Lists the people on the hovered party spot beside the map popup. It needs popup_, so OnDraw has
// to call DrawHoverPopup first.
void UIQyMapWnd::DrawPartyNames() {
  namesBox_.reset();
  if (hoveredParty_ < 0 || size_t(hoveredParty_) >= party_.size() || !popup_) return;
  const WorldViewSpot& spot = party_[size_t(hoveredParty_)];
  const int lineHeight = GetTextHeight(" ", 0, 0, 12, true, false) + 3;
  int widest = 0;
  for (const std::string& name : spot.names) widest = std::max(widest, GetTextWidth(name, 0, 0, 12, true, false));
  const int bw = widest + 10, bh = int(spot.names.size()) * lineHeight + 7;
  // A popup that ends left of the map's right edge was placed on the map's left side, so the names
  // go further left as well.
  const bool left = popup_->right < spot.rect.right;
  int x = left ? popup_->left - 10 - bw : popup_->right + 10;
  int y = popup_->top;
  // Names that would pass the right edge of the window move to the left side of the map.
  if (x + bw > GetWidth()) x = spot.rect.left - bw - 10;
  else if (!left) y += 17;
  if (y + bh > GetHeight()) y = GetHeight() - bh + 10;
  const std::string self = facts_.PlayerName();
  for (size_t k = 0; k < spot.names.size(); ++k)
    DrawTextOutlined(x + 5, y + 5 + int(k) * lineHeight, spot.names[k], 0,
                     spot.names[k] == self ? Ref(240, 128, 128) : Ref(255, 255, 255), 0, 0, 12, true, false);
  // Here right and bottom hold the width and the height, unlike popup_, which holds edges.
  // RenderWorldTo passes them on as a size.
  namesBox_ = std::make_unique<Rect4>(Rect4{x, y, bw, bh});
  DrawRoundBox(x, y, bw, bh, Ref(255, 255, 255));
}

// Frames the hovered map and sets up its popup: the place in popup_ and the picture name in
// minimapTexture_, both read later by RenderWorldTo. Without a hover it leaves the old popup_ as
// it is, so users of popup_ have to test hover_ or hoveredParty_ too.
void UIQyMapWnd::DrawHoverPopup() {
  if (!hover_) return;
  const state::WorldViewSettings& s = facts_.Data().Settings();
  const uint32_t select = s.dungeonSelectBgr & 0xFFFFFF;
  if (hover_->group < 100)
    DrawRoundBox(hover_->groupRect.left, hover_->groupRect.top, hover_->groupRect.Width(), hover_->groupRect.Height(),
                 select);
  const WorldViewRect& r = hover_->rect;
  DrawRoundBox(r.left, r.top, r.Width(), r.Height(), select);
  int x = r.right + 10;
  // The popup is 130 wide with a gap of 10. With a map ending at 700 in a window 800 wide, 710 +
  // 130 passes the edge, so it goes to r.left - 140.
  if (x + kPopupSize > GetWidth()) x = r.left - 140;
  int y = r.top + 10;
  if (r.top + 140 > GetHeight()) y = GetHeight() - kPopupSize;
  popup_ = std::make_unique<Rect4>(Rect4{x, y, x + kPopupSize, y + kPopupSize});
  // Filled with the key colour, so the minimap picture that RenderWorldTo draws under the surface
  // shows through.
  FillRect(x, y, kPopupSize, kPopupSize, kKey);
  const std::string name = Stem(hover_->fileName);
  DrawTextOutlined(x + 3, y + 115, name, 0, Ref(255, 255, 255), Ref(92, 92, 92), 0, 12, true, false);
  // A map without a minimap picture gets no dark square either (the texture
  // cache would answer with a blank placeholder).
  const std::string minimap = kUi + "map\\" + name + ".bmp";
  const ui::WindowContext* context = Context();
  minimapTexture_ = context && context->resources.Exists(minimap) ? minimap : std::string();
  DrawTextOutlined(x + 3, y + 3, facts_.MapDisplayName(hover_->fileName), 0, Ref(255, 210, 0), 0, 0, 12, true, false);
}

void UIQyMapWnd::DrawStopLabel(const worldmap::Stop& stop) {
  // The hovered map already has a popup with its name, so its stop gets no second label.
  if (hover_ && stop.rect == hover_->rect) return;
  const WorldViewRect& r = stop.rect;
  DrawRoundBox(r.left, r.top, r.Width(), r.Height(), Ref(255, 255, 255));
  if (ui::ScreenRenderer* screen = Screen()) screen->DrawSolidRect(r.left, r.top, r.Width(), r.Height(), 0x66000000);
  DrawTextOutlined(r.left + 2, r.top + 5, facts_.MapDisplayName(stop.fileName), 0, Ref(255, 210, 0), 0, 0, 12, true,
                   false);
}

// Queues one frame of the service's sprite with its feet near (x, y) and records its rectangle in
// npcRect_, which OnDraw keeps clear. An early return leaves npcRect_ empty.
void UIQyMapWnd::DrawServiceNpc(float x, float y) {
  npcRect_ = {};
  const ui::WindowContext* context = Context();
  ui::ScreenRenderer* screen = Screen();
  if (!context || !screen) return;
  const CSprRes* sprite = context->resources.GetSprite("npc\\4_f_zavaz6.spr");
  const CActRes* action = context->resources.GetAction("npc\\4_f_zavaz6.act");
  if (!sprite || !action) return;
  const ActAction& motions = action->GetAction(0);
  if (motions.empty()) return;
  const SprImage* first = FirstLayerImage(*sprite, motions.front());
  const uint32_t count = uint32_t(motions.size());
  // Action 0 plays once every four seconds.
  const uint32_t step = std::max<uint32_t>(1, 4000 / count);
  // With 8 motions a step is 500 ms, so 1300 ms into the cycle gives motion 2. With 7 the step
  // rounds down to 571 and 3998 / 571 gives 7, hence the limit of count - 1.
  const uint32_t motion = std::min(count - 1, (facts_.NowMs() % 4000) / step);
  const SprImage* image = FirstLayerImage(*sprite, motions[motion]);
  if (!first || !image) return;
  // Resolution class 0 gives half size and class 3 gives 1.1.
  const float s = float(facts_.Data().ResolutionClass()) * 0.2f + 0.5f;
  // Keeps the sprite's top at least 23 pixels down. With height 100, s 0.5 and y 60, offset is 60
  // - 73 = -13, so the sprite covers 23 to 73. The first frame's height is used so that the offset
  // does not change during the motion.
  float offset = y - (float(first->height) * s + 23.0f);
  if (offset >= 1.0f) offset = 0.0f;
  const ActClip& clip = motions[motion].GetClip(0);
  ui::SpriteTexel texel;
  // Only clips of sprite type 0 are given the palette.
  if (!screen->GetSpriteTexel(*image, clip.spriteType == 0 ? sprite->GetPalette() : nullptr, &texel) || !texel.texture)
    return;
  const float half = std::floor(float(image->width) * s / 2.0f), tall = std::floor(float(image->height) * s);
  const Rect4 r{int(x - half), int(y - tall - offset), int(x + half), int(y - offset)};
  RenderPrimQuad* quad = screen->NewQuad();
  if (!quad) return;
  quad->texture = texel.texture;
  const float xs[4] = {float(r.left), float(r.right), float(r.left), float(r.right)};
  const float ys[4] = {float(r.top), float(r.top), float(r.bottom), float(r.bottom)};
  const float us[4] = {texel.u0, texel.u1, texel.u0, texel.u1}, vs[4] = {texel.v0, texel.v0, texel.v1, texel.v1};
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = quad->quad[i];
    v.x = xs[i];
    v.y = ys[i];
    v.z = 0.8f;
    v.rhw = 1.0f;
    v.diffuse = 0xFFFFFFFF;
    v.u = us[i];
    v.v = vs[i];
  }
  screen->AddPrim(quad, 0x201);
  // Set only once the quad is queued, so the surface is not cleared for a sprite that was not
  // drawn.
  npcRect_ = r;
}

// Draws the player's head centred on (cx, cy). On false nothing was queued, and RenderPartyFaces
// draws a stock face instead.
bool UIQyMapWnd::DrawPlayerHead(int cx, int cy) {
  const ui::WindowContext* context = Context();
  ui::ScreenRenderer* screen = Screen();
  const std::string name = facts_.HeadSpriteName();
  if (!context || !screen || name.empty()) return false;
  const CSprRes* sprite = context->resources.GetSprite(name);
  if (!sprite) return false;
  // The sprite's first image: its first indexed one, else its first true-colour one.
  const bool indexed = sprite->GetImageCount(CSprRes::kIndexed) > 0;
  const SprImage* image = sprite->GetImage(indexed ? CSprRes::kIndexed : CSprRes::kRgba, 0);
  if (!image || image->width <= 0 || image->height <= 0) return false;
  const uint32_t* palette = nullptr;
  if (indexed) {
    palette = sprite->GetPalette();
    const std::string paletteName = facts_.HeadPaletteName();
    // The player's own palette replaces the sprite's when it can be loaded; otherwise the sprite's
    // stays.
    if (const CPaletteRes* own = paletteName.empty() ? nullptr : context->resources.GetPalette(paletteName))
      palette = own->GetColours();
  }
  ui::SpriteTexel texel;
  if (!screen->GetSpriteTexel(*image, palette, &texel) || !texel.texture) return false;
  RenderPrimQuad* quad = screen->NewQuad();
  if (!quad) return false;
  quad->texture = texel.texture;
  // A side stored halved is doubled back: width 32 with halvedWidth 1 is drawn 64 wide.
  const int width = image->width * (image->halvedWidth + 1), height = image->height * (image->halvedHeight + 1);
  const float left = float(cx - width / 2), top = float(cy - height / 2);
  const float right = left + float(width), bottom = top + float(height);
  const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
  const float us[4] = {texel.u0, texel.u1, texel.u0, texel.u1}, vs[4] = {texel.v0, texel.v0, texel.v1, texel.v1};
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = quad->quad[i];
    v.x = xs[i];
    v.y = ys[i];
    v.z = kWindowQuadZ;
    v.rhw = kWindowQuadRhw;
    v.diffuse = 0xFFFFFFFF;
    v.u = us[i];
    v.v = vs[i];
  }
  screen->AddPrim(quad, 0x201);
  return true;
}

// Paints the surface from back to front. The hole for the service's sprite is cut after the texts,
// so none of them covers it, and the title bar comes last, so nothing overlaps it.
void UIQyMapWnd::OnDraw() {
  ClearDC(kKey);
  DrawDungeonNames();
  const std::string current = facts_.CurrentMapName();
  const int32_t world = facts_.Data().CurrentIndex();
  for (const WorldViewSpot& spot : party_) {
    if (spot.world != world) continue;
    DrawRoundBox(spot.rect.left, spot.rect.top, spot.rect.Width(), spot.rect.Height(),
                 spot.fileName == current ? Ref(232, 174, 35) : Ref(247, 226, 126));
  }
  if (monsters_) DrawMapLabels();
  DrawHoverPopup();
  DrawPartyNames();
  if (npcRect_.right > npcRect_.left)
    FillRect(npcRect_.left, npcRect_.top, npcRect_.right - npcRect_.left, npcRect_.bottom - npcRect_.top, kKey);
  DrawTitleBar(true, {});
  FillRect(0, 16, GetWidth(), 2, Ref(198, 223, 247));
}

// --- the screen under the surface ---

std::string UIQyMapWnd::SearchIcon(int category) const {
  return (facts_.NewLook() ? kDakk : kWorldView) + "wv_Sreach" + state::SearchIconFile(category);
}

// Tints each route map found, joins it to the one before it and marks the target. An entry for
// which RouteSpot gives null is skipped, and no line is drawn to or from it.
void UIQyMapWnd::RenderRoute(worldmap::WorldMapCanvas& canvas) {
  state::WorldViewData& data = facts_.Data();
  const state::WorldViewSettings& s = data.Settings();
  const int count = int(data.Route().size());
  const std::string line = (facts_.NewLook() ? kDakk : kWorldView) + "wv_Airf2.bmp";
  for (int i = 0; i < count; ++i) {
    const WorldViewSpot* spot = data.RouteSpot(i, true);
    if (!spot) continue;
    const WorldViewRect& r = spot->rect;
    canvas.SolidRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2, s.routeColour);
    const worldmap::Stop here = worldmap::Stop::Make(spot->fileName, r);
    if (const WorldViewSpot* before = i > 0 ? data.RouteSpot(i - 1, true) : nullptr)
      canvas.TexturedLine(line, worldmap::Stop::Make(before->fileName, before->rect).Centre(), here.Centre(), 5,
                          0x99FFFFFF);
    // The mark needs both the last place and the target's name, as a route without a known target
    // also has a last entry.
    if (i == count - 1 && spot->fileName == facts_.Navigation().RouteTargetMapName() + ".rsw") {
      const std::string end = kWorldView + "wv_End.bmp";
      int w = 0, h = 0;
      if (ui::ScreenRenderer* screen = Screen())
        if (CTexture* texture = screen->GetTexture(end)) w = int(texture->imageWidth), h = int(texture->imageHeight);
      // The mark's lower right corner sits on the map's centre: a 32 by 32 picture at centre (100,
      // 100) starts at (68, 68).
      if (w > 0 && h > 0) canvas.TexturedRect(end, int(here.cx) - w, int(here.cy) - h, w, h, 0xCCFFFFFF);
    }
  }
}

void UIQyMapWnd::RenderPartyFaces(worldmap::WorldMapCanvas& canvas) {
  const int32_t world = facts_.Data().CurrentIndex();
  const std::string current = facts_.CurrentMapName();
  const bool newLook = facts_.NewLook();
  // Half the side of the old look's face: class 0 gives 8 and a 16-pixel face, class 3 gives 14
  // and 28 pixels.
  const int s = facts_.Data().ResolutionClass() * 2 + 8;
  for (const WorldViewSpot& spot : party_) {
    if (spot.world != world) continue;
    const int cx = int(float(spot.rect.left) + float(spot.rect.Width()) / 2.0f);
    const int cy = int(float(spot.rect.top) + float(spot.rect.Height()) / 2.0f);
    const bool here = spot.fileName == current;
    if (newLook) {
      // Five frames of 200 ms: 730 ms into the second shows frame 3.
      const int frame = int((facts_.NowMs() % 1000) / 200);
      canvas.TexturedRect(kDakk + "wv_faceani" + std::to_string(frame) + ".bmp", cx - 32, cy - 32, 64, 64, 0xEEFFFFFF);
      if (!here)
        canvas.TexturedRect(kDakk + "wv_face2.bmp", cx - 20, cy - 20, 40, 40, 0xFFFFFFFF);
      else if (!canvas.PlayerHead(cx, cy))
        canvas.TexturedRect(kDakk + "wv_face1_2.bmp", cx - 20, cy - 20, 40, 40, 0xFFFFFFFF);
    } else {
      canvas.TexturedRect(kWorldView + (here ? "wv_face1.bmp" : "wv_face.bmp"), cx - s, cy - s, 2 * s, 2 * s,
                          0xEEFFFFFF);
    }
  }
}

void UIQyMapWnd::RenderDungeonMarkers(worldmap::WorldMapCanvas& canvas) {
  state::WorldViewData& data = facts_.Data();
  const state::WorldViewWorld* world = data.CurrentWorld();
  if (!world) return;
  const state::WorldViewSettings& s = data.Settings();
  const std::string box = kWorldView + "wv_dunPos.bmp", entrance = kWorldView + "wv_dunSelect.bmp";
  for (const state::WorldViewGroup& group : world->groups) {
    if (group.IsField()) continue;
    const WorldViewRect& mark = group.MarkRect();
    // hover_ has no dungeon flag, so a marker counts as hovered when the rectangles are equal.
    const bool lit = hover_ && hover_->rect == mark;
    const uint32_t tint = lit ? 0xFFFFFFFF : s.dungeonTint;
    const WorldViewRect& g = group.rect;
    // A group without maps has nothing to be joined to, so only the entrance picture is drawn, in
    // the group's own rectangle.
    if (group.maps.empty()) {
      canvas.TexturedRect(entrance, g.left, g.top, g.Width(), g.Height(), tint);
      continue;
    }
    const worldmap::Stop first = worldmap::Stop::Make({}, mark), label = worldmap::Stop::Make({}, g);
    // The line goes first, so that the box and the entrance cover its ends. The OR makes the
    // highlight colour opaque, as the canvas skips a colour with alpha 0.
    canvas.TexturedLine(kPlainTexture, first.Centre(), {label.cx, label.cy + 1.0f}, 1,
                        lit ? (s.dungeonSelectRgb | 0xFF000000) : s.dungeonColour);
    canvas.TexturedRect(box, g.left, g.top, g.Width(), g.Height(), tint);
    canvas.TexturedRect(entrance, mark.left, mark.top, mark.Width(), mark.Height(), tint);
  }
}

// Draws a whole frame under the surface; the order of the calls is the order of the layers, from
// the world picture up to the routes. dt is the time in seconds since the last frame and drives
// the service and the airship routes.
void UIQyMapWnd::RenderWorldTo(worldmap::WorldMapCanvas& canvas, float dt) {
  state::WorldViewData& data = facts_.Data();
  const int W = GetWidth(), H = GetHeight();
  if (const state::WorldViewWorld* world = data.CurrentWorld())
    canvas.TexturedRect(kUi + world->imageName, 0, kTitleStrip, W, H - kTitleStrip, 0xFFFFFFFF);
  const state::WorldViewSettings& s = data.Settings();
  for (int i = 0; i < int(data.SearchResults().size()); ++i) {
    const WorldViewSpot* spot = data.SearchSpot(i, true);
    if (!spot) continue;
    const int category = state::WorldViewData::SearchCategory(spot->value);
    const WorldViewRect& r = spot->rect;
    canvas.SolidRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2, s.searchColours[size_t(category)]);
    canvas.TexturedRect(SearchIcon(category), r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2, 0xFFFFFFFF);
  }
  RenderRoute(canvas);
  const WorldViewSpot& selection = data.Selection();
  if (!selection.fileName.empty() && selection.world == data.CurrentIndex())
    canvas.TexturedRect(facts_.NewLook() ? kDakk + "wv_select_2.bmp" : kWorldView + "wv_Select.bmp",
                        selection.rect.left, selection.rect.top, selection.rect.Width(), selection.rect.Height(),
                        0xEEFFFFFF);
  RenderPartyFaces(canvas);
  RenderDungeonMarkers(canvas);
  // popup_ is set by OnDraw and may be left from an earlier hover, so both are tested.
  if (hover_ && popup_) {
    canvas.SolidRect(hover_->rect.left, hover_->rect.top, hover_->rect.Width(), hover_->rect.Height(),
                     s.selectBoxColour);
    if (!minimapTexture_.empty()) {
      canvas.SolidRect(popup_->left, popup_->top, kPopupSize, kPopupSize, 0x88000000);
      canvas.TexturedRect(minimapTexture_, popup_->left, popup_->top, kPopupSize, kPopupSize, 0xFFFFFFFF);
    }
  }
  if (namesBox_) canvas.SolidRect(namesBox_->left, namesBox_->top, namesBox_->right, namesBox_->bottom, 0x66000000);
  const state::WorldViewWorld* first = data.Worlds().empty() ? nullptr : &data.Worlds().front();
  service_.Update(hover_.get(), facts_.ServiceMaps(), first, dt);
  // A frame without the service's sprite leaves no sprite place behind for
  // the surface to keep clear.
  npcRect_ = {};
  // May call back through the canvas into DrawServiceNpc, which sets npcRect_; the reset therefore
  // has to come before this call.
  service_.Render(canvas);
  for (worldmap::AirshipRoute& route : routes_) {
    // A route that does not apply to the hovered map is neither moved nor drawn.
    if (!route.BuildFor(hover_.get(), first)) continue;
    if (route.Advance(dt)) Invalidate();
    route.Render(canvas);
  }
}

void UIQyMapWnd::RenderWorld() {
  const uint32_t now = facts_.NowMs();
  // The first frame sets the clock to now, so its dt is 0 and not the whole time since the counter
  // began.
  if (firstFrame_) {
    clock_ = now;
    firstFrame_ = false;
  }
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 gives 32 ms,
  // or 0.032.
  const float dt = float(uint32_t(now - clock_)) / 1000.0f;
  clock_ = now;
  ScreenCanvas canvas(*this);
  RenderWorldTo(canvas, dt);
}
