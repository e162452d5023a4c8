/*
 * Animates and draws the marks for the hovered town through a WorldMapCanvas. An AirshipRoute
 * needs SetLook before it draws anything; then BuildFor turns the hover into a closed list of
 * stops, Advance moves the flight along the current leg, and Render draws from that state.
 * ServiceMapDisplay works the same way with Update and Render, growing one arrow per destination.
 * Both look maps up in the first world and drop names it lacks, so a list can be shorter than the
 * names given. Motion depends on the seconds passed in as dt; rendering changes no state.
 */
#include "ui/worldmap/WorldMapRoutes.h"

#include <algorithm>
#include <cmath>

namespace worldmap {

namespace {

// Art paths (the interface folder's Korean name in the code page of the texts).
const std::string kUi = "유저인터페이스\\";
// Built from kUi during static initialisation, which runs top to bottom within a source file, so
// kUi must stay defined above these.
const std::string kTrail = kUi + "worldview_interface\\wv_Airf.bmp";
const std::string kAirship = kUi + "worldview_interface\\wv_airplen32.bmp";
const std::string kArrowBody = "mapArrow_body.bmp";
const std::string kArrowHead = "mapArrow_head.bmp";
const std::string kIzlude = "izlude.rsw";

// A point walks along a direction at most this many steps out of a rectangle
// (rectangles are screen-sized).
constexpr int kMaxSteps = 1 << 14;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
float Length(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Strict on all four sides: a point on the border counts as outside, so StepOut leaves it where it
// is.
bool Inside(const state::WorldViewRect& r, Point p) {
  return float(r.left) < p.x && p.x < float(r.right) && float(r.top) < p.y && p.y < float(r.bottom);
}

// Moves in whole steps of d, so the result can lie up to one step past the border. With x from 0
// to 100, a start at x = 50 and d = (1, 0), it stops at x = 100.
Point StepOut(Point p, Point d, const state::WorldViewRect& r) {
  for (int i = 0; i < kMaxSteps && Inside(r, p); ++i) p = p + d;
  return p;
}

// The unit vector from a to b and the one turned by 90 degrees (screen y
// down); false when the points coincide.
bool Directions(Point a, Point b, Point* d, Point* n, float* length) {
  *length = Length(b - a);
  // Written as a negated comparison so that a NaN length is refused too; d and n are left unset
  // then, and callers must return.
  if (!(*length > 0.0f) || !std::isfinite(*length)) return false;
  *d = (b - a) * (1.0f / *length);
  *n = {-d->y, d->x};
  return true;
}

// Each kind's stops in flying order from the first; every order is this
// cycle started at the hovered town.
const std::vector<std::string>& Cycle(int kind) {
  static const std::vector<std::string> kKind1{"einbroch.rsw", "yuno.rsw", "hugel.rsw", "lighthalzen.rsw"};
  static const std::vector<std::string> kKind0{"izlude.rsw", "yuno.rsw", "ra_fild12.rsw"};
  return kind == 1 ? kKind1 : kKind0;
}

}  // namespace

Stop Stop::Make(const std::string& fileName, const state::WorldViewRect& rect) {
  Stop s;
  s.fileName = fileName;
  s.rect = rect;
  s.width = float(rect.right - rect.left);
  s.height = float(rect.bottom - rect.top);
  s.cx = float(rect.left) + s.width / 2.0f;
  s.cy = float(rect.top) + s.height / 2.0f;
  return s;
}

void ServiceMapLists::SetException(const std::string& map, double x, double y) {
  // Cuts toward zero (12.9 gives 12, -3.7 gives -3); NaN and infinity become 0.
  auto whole = [](double v) { return std::isfinite(v) ? float(std::trunc(v)) : 0.0f; };
  exceptions[map] = {whole(x), whole(y)};
}

void RenderArrow(WorldMapCanvas& canvas, Point start, Point end, const state::WorldViewRect& source,
                 const state::WorldViewRect& destination, float width, const std::string& body, float headSize,
                 const std::string& head, float progress, uint32_t argb) {
  Point d, n;
  float length = 0.0f;
  if (!Directions(start, end, &d, &n, &length)) return;
  const Point back = d * -1.0f;
  const Point a = StepOut(start, d, source);
  const Point b = StepOut(end, back, destination);
  // The second edge lies width to the side, where the rectangle may reach further, so it is walked
  // out on its own.
  const Point a2 = StepOut(a + n * width, d, source);
  const Point b2 = StepOut(b + n * width, back, destination);
  const Point tip = a + (b - a) * progress;
  if (progress >= 1.0f) {
    const Point quad[4] = {a, a2, b, b2};
    canvas.TexturedQuad(body, quad, argb);
    return;
  }
  const Point quad[4] = {a, a2, tip, tip + n * width};
  canvas.TexturedQuad(body, quad, argb);
  // The head is centred across the body. With width 10 and headSize 20 it starts 10 behind the tip
  // and ends 10 ahead of it; the texture's (0, 0) corner is at the back and (1, 1) at the point.
  const Point h = tip + n * (width / 2.0f) - d * width;
  const Point headQuad[4] = {h, h - n * (headSize / 2.0f), h + n * (headSize / 2.0f), h + d * headSize};
  canvas.TexturedQuad(head, headQuad, argb);
}

void RenderAirshipLeg(WorldMapCanvas& canvas, Point from, Point to, float step, float width, const std::string& trail,
                      float iconSize, const std::string& icon, float fraction, uint32_t argb, float offset) {
  Point d, n;
  float length = 0.0f;
  // A step of 0 would never bring b nearer to reach, and the loop below would not end.
  if (!Directions(from, to, &d, &n, &length) || !(step > 0.0f)) return;
  const float reach = length * fraction;
  const Point tip = from + d * reach;
  Point a = from - n * offset;
  Point b = a + d * step;
  uint32_t alpha = 0x33;
  while (Length(b - from) < reach) {
    // Dashes 100 pixels or more behind the tip are passed over without raising alpha, so the trail
    // starts faint at its far end and brightens toward the airship: 0x33, 0x66 and so on up to
    // 0xFF.
    if (Length(a - tip) < 100.0f) {
      const Point quad[4] = {a, a + n * width, b, b + n * width};
      canvas.TexturedQuad(trail, quad, (alpha << 24) | 0xFFFFFF);
      alpha = std::min<uint32_t>(alpha + 0x33, 0xFF);
    }
    // Half a step is left as a gap: with step 16, dashes begin 0, 24 and 48 pixels along the leg.
    a = b + d * (step / 2.0f);
    b = a + d * step;
  }
  if (fraction < 1.0f) {
    // Here b is the end of the first dash not drawn, so the airship sits just ahead of the trail
    // and moves on dash by dash. The top edge of its texture faces the flight direction.
    const Point h = b + n * (width / 2.0f) - d * width;
    const Point quad[4] = {h + n * iconSize + d * (2 * iconSize), h - n * iconSize + d * (2 * iconSize),
                           h + n * iconSize, h - n * iconSize};
    canvas.TexturedQuad(icon, quad, argb);
  }
}

void AirshipRoute::SetLook(bool newLook) {
  const std::string file = kind_ == 1 ? "wv_Airf3.bmp" : "wv_Airf4.bmp";
  art_ = kUi + (newLook ? "dakkMap\\" : "worldview_interface\\") + file;
}

bool AirshipRoute::IsStop(const std::string& fileName) const {
  const std::vector<std::string>& cycle = Cycle(kind_);
  return std::find(cycle.begin(), cycle.end(), fileName) != cycle.end();
}

// Keeps stops_ and fraction_, so Render would still draw the old route; BuildFor's result tells
// whether it shows.
void AirshipRoute::Reset() {
  leg_ = 0;
  flown_ = 0.0f;
  active_ = built_ = false;
}

bool AirshipRoute::BuildFor(const state::WorldViewSpot* hover, const state::WorldViewWorld* firstWorld) {
  if (!hover || !IsStop(hover->fileName)) {
    if (active_) Reset();
    return false;
  }
  // Moving from one stop straight to another keeps the running flight and its starting town.
  if (built_) return true;
  const std::vector<std::string>& cycle = Cycle(kind_);
  const size_t start = size_t(std::find(cycle.begin(), cycle.end(), hover->fileName) - cycle.begin());
  std::vector<std::string> names;
  // Runs one past the cycle's size so the starting town also ends the list. Hovering yuno.rsw with
  // kind 0 gives yuno, ra_fild12, izlude, yuno.
  for (size_t i = 0; i <= cycle.size(); ++i) names.push_back(cycle[(start + i) % cycle.size()]);
  BuildStops(names, firstWorld);
  return true;
}

void AirshipRoute::BuildStops(const std::vector<std::string>& names, const state::WorldViewWorld* firstWorld) {
  stops_.clear();
  for (const std::string& name : names)
    if (const state::WorldViewMap* map = firstWorld ? firstWorld->FindMap(name) : nullptr)
      stops_.push_back(Stop::Make(map->fileName, map->rect));
  leg_ = 0;
  built_ = true;
}

bool AirshipRoute::Advance(float dt) {
  const int n = int(stops_.size());
  if (n - 1 <= 0) return false;
  active_ = true;
  bool looped = false;
  // The finished leg is left one call later, and the distance flown past its end is dropped.
  // Setting leg_ to -1 lets the shared increment below land on leg 0.
  if (flown_ > legLength_) {
    if (leg_ >= n - 2) {
      looped = true;
      leg_ = -1;
    }
    flown_ = 0.0f;
    ++leg_;
  }
  leg_ = std::clamp(leg_, 0, n - 2);
  const float length = Length(stops_[size_t(leg_) + 1].Centre() - stops_[size_t(leg_)].Centre());
  // The length is taken once, at the start of a leg. At kSpeed a leg of 400 pixels lasts 2
  // seconds.
  if (flown_ == 0.0f) legLength_ = length;
  flown_ += dt * kSpeed;
  // Two stops on one spot make a leg of no length: it is flown at once.
  fraction_ = legLength_ > 0.0f ? flown_ / legLength_ : 1.0f;
  return looped;
}

void AirshipRoute::Render(WorldMapCanvas& canvas) const {
  const size_t n = stops_.size();
  if (art_.empty() || n < 2) return;
  // Keyed by file name, so a town that occurs twice gets one label; labels are drawn last to lie
  // over the lines and the airship.
  std::map<std::string, const Stop*> labels;
  for (size_t i = 0; i + 1 < n; ++i) {
    canvas.TexturedLine(art_, stops_[i].Centre(), stops_[i + 1].Centre(), 2, colour_);
    labels.emplace(stops_[i + 1].fileName, &stops_[i + 1]);
  }
  const size_t leg = size_t(std::clamp(leg_, 0, int(n) - 2));
  RenderAirshipLeg(canvas, stops_[leg].Centre(), stops_[leg + 1].Centre(), 16, 16, kTrail, 20, kAirship, fraction_,
                   0xFFFFFFFF, 6);
  for (const auto& [name, stop] : labels) canvas.StopLabel(*stop);
}

void ServiceMapDisplay::Update(const state::WorldViewSpot* hover, const ServiceMapLists& lists,
                               const state::WorldViewWorld* firstWorld, float dt) {
  const auto found = hover ? lists.destinations.find(hover->fileName) : lists.destinations.end();
  if (found == lists.destinations.end()) {
    // Forgetting the key makes the arrows grow from 0 again when the same town is hovered later.
    key_.clear();
    destinations_.clear();
    return;
  }
  if (key_ != hover->fileName) {
    key_ = hover->fileName;
    destinations_.clear();
    for (const std::string& name : found->second)
      if (const state::WorldViewMap* map = firstWorld ? firstWorld->FindMap(name) : nullptr)
        destinations_.push_back(Stop::Make(map->fileName, map->rect));
    source_ = Stop::Make(hover->fileName, hover->rect);
    progress_ = 0.0f;
  }
  // Full growth takes one second; a negative dt cannot shrink the arrows.
  progress_ = std::min(1.0f, progress_ + std::max(0.0f, dt));
}

void ServiceMapDisplay::Render(WorldMapCanvas& canvas) const {
  if (destinations_.empty()) return;
  std::map<std::string, const Stop*> labels;
  for (const Stop& to : destinations_) {
    Point start = source_.Centre(), end = to.Centre();
    // This arrow leaves from the middle of the source's right edge and ends on the top edge, 80%
    // across: with left 100 and width 50 at x = 140. Both points are on borders, so StepOut does
    // not move them.
    if (to.fileName == kIzlude) {
      start.x = float(source_.rect.right);
      end = {float(to.rect.left) + 0.8f * to.width, float(to.rect.top)};
    }
    RenderArrow(canvas, start, end, source_.rect, to.rect, 10, kArrowBody, 20, kArrowHead, progress_, 0xAAFFFFFF);
    labels.emplace(to.fileName, &to);
  }
  canvas.ServiceNpc(float(source_.rect.right), float(source_.rect.top));
  for (const auto& [name, stop] : labels) canvas.StopLabel(*stop);
}

}  // namespace worldmap
