#pragma once
// What the world map draws while the mouse rests on certain towns: the two
// airship routes (lines between their stops, an airship flying the legs in a
// loop over a fading dotted trail) and the move-map service (arrows growing
// from the hovered town to each destination it offers). The logic is kept
// apart from the window: it draws through a small canvas.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "state/worldmap/WorldViewData.h"

namespace worldmap {

struct Point {
  float x = 0.0f, y = 0.0f;
};

// A map on the picture with its centre and size.
struct Stop {
  std::string fileName;
  state::WorldViewRect rect;
  float cx = 0.0f, cy = 0.0f, width = 0.0f, height = 0.0f;
  static Stop Make(const std::string& fileName, const state::WorldViewRect& rect);
  Point Centre() const { return {cx, cy}; }
};

// Screen drawing of the world map's moving marks. Textures are named; a
// texture that cannot be loaded draws nothing.
class WorldMapCanvas {
 public:
  virtual ~WorldMapCanvas() = default;
  virtual void SolidRect(int x, int y, int width, int height, uint32_t argb) = 0;
  virtual void TexturedRect(const std::string& texture, int x, int y, int width, int height, uint32_t argb) = 0;
  // A quad whose corners get the texture corners (0, 0), (1, 0), (0, 1), (1, 1).
  virtual void TexturedQuad(const std::string& texture, const Point corners[4], uint32_t argb) = 0;
  // An empty texture name stands for the render layer's shared plain texture.
  virtual void TexturedLine(const std::string& texture, Point from, Point to, int halfWidth, uint32_t argb) = 0;
  // A stop's label box with the map's display name; skipped for the hovered map.
  virtual void StopLabel(const Stop& stop) = 0;
  // The move-map NPC standing with its feet at (x, y).
  virtual void ServiceNpc(float x, float y) = 0;
  // The player's head centred on (x, y); false when it has nothing to draw.
  virtual bool PlayerHead(int x, int y) = 0;
};

// The move-map service's destinations per town, and the scripts' minimap
// position exceptions; filled by two script functions, kept for the run.
struct ServiceMapLists {
  std::map<std::string, std::vector<std::string>> destinations;
  std::map<std::string, std::pair<float, float>> exceptions;
  void AddDestination(const std::string& map, const std::string& destination) {
    destinations[map].push_back(destination);
  }
  void SetException(const std::string& map, double x, double y);
};

// An arrow from the source rectangle's border to the destination's, grown
// to the progress (0..1); at 1 it has no head.
void RenderArrow(WorldMapCanvas& canvas, Point start, Point end, const state::WorldViewRect& source,
                 const state::WorldViewRect& destination, float width, const std::string& body, float headSize,
                 const std::string& head, float progress, uint32_t argb);

// One leg of an airship route: the dotted trail behind the airship and, while
// the leg is not done, the airship itself.
void RenderAirshipLeg(WorldMapCanvas& canvas, Point from, Point to, float step, float width, const std::string& trail,
                      float iconSize, const std::string& icon, float fraction, uint32_t argb, float offset);

class AirshipRoute {
 public:
  static constexpr float kSpeed = 200.0f;  // pixels a second

  explicit AirshipRoute(int kind) : kind_(kind) {}
  // The art of the route lines for the present look.
  void SetLook(bool newLook);
  bool IsStop(const std::string& fileName) const;
  // Whether the route shows for the hovered map; builds its stops from the
  // hovered town the first time (a hover off the route resets it).
  bool BuildFor(const state::WorldViewSpot* hover, const state::WorldViewWorld* firstWorld);
  // Flies dt seconds; true when a loop was completed.
  bool Advance(float dt);
  void Render(WorldMapCanvas& canvas) const;

  const std::vector<Stop>& Stops() const { return stops_; }
  int Leg() const { return leg_; }
  float Fraction() const { return fraction_; }
  bool Built() const { return built_; }

 private:
  void BuildStops(const std::vector<std::string>& names, const state::WorldViewWorld* firstWorld);
  void Reset();

  int kind_;
  std::vector<Stop> stops_;
  int leg_ = 0;
  float fraction_ = 0.0f;
  float legLength_ = 0.0f;
  float flown_ = 0.0f;
  const uint32_t colour_ = 0xAAFFFFFF;
  bool active_ = false;
  bool built_ = false;
  std::string art_;
};

// The move-map service display of the hovered town.
class ServiceMapDisplay {
 public:
  void Update(const state::WorldViewSpot* hover, const ServiceMapLists& lists, const state::WorldViewWorld* firstWorld,
              float dt);
  void Render(WorldMapCanvas& canvas) const;
  const std::vector<Stop>& Destinations() const { return destinations_; }
  const std::string& Key() const { return key_; }
  float Progress() const { return progress_; }

 private:
  std::vector<Stop> destinations_;
  Stop source_;
  std::string key_;
  float progress_ = 0.0f;
};

}  // namespace worldmap
