#include "state/skills/Cooltimer.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kDegree = 0.017453292f;

float Bits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The 45-degree band of an angle; 315 and above (and whatever lies past a
// whole turn) is the last.
int32_t SectorOf(float angle) {
  for (int32_t k = 0; k < 7; ++k)
    if (angle < 45.0f * float(k + 1)) return k;
  return 7;
}

}  // namespace

CCooltimer::CCooltimer(int32_t position, int32_t x, int32_t y, uint32_t length, uint32_t start,
                       uint32_t elapsedAtStart, int32_t mode)
    : length_(length),
      start_(start),
      elapsedAtStart_(elapsedAtStart),
      mode_(mode),
      x_(x),
      y_(y),
      position_(position),
      colour_(mode == 0 ? kClearColour : kFillColour) {}

void CCooltimer::SetEdgePoint(int sector, float start, int32_t half, bool grows) {
  edges_.try_emplace(sector, EdgePoint{start, start, half, grows});
}

float CCooltimer::Update(uint32_t now) {
  uint32_t elapsed = now - start_ + elapsedAtStart_;
  // The last minute of a filling sweep restarts it as one orange turn.
  if (length_ - elapsed <= kLastMinuteMs && lastMinute_ == 0 && mode_ == 1) {
    lastMinute_ = 1;
    elapsedAtStart_ = elapsed - length_ + kLastMinuteMs;
    length_ = kLastMinuteMs;
    start_ = now;
    angle_ = 0.0f;
    colour_ = kLastMinuteColour;
    elapsed = now - start_ + elapsedAtStart_;
  }
  if (length_ != 0) {
    const float swept = elapsed == 0 ? 0.0f : float(double(elapsed) / double(length_) * 360.0);
    sector_ = SectorOf(swept);
    vertexCount_ = mode_ != 0 ? 3 * (sector_ + 1) : kVertexCount - 3 * sector_;
    angle_ = 90.0f - (swept - 45.0f * float(sector_));
  }
  auto it = edges_.find(sector_);
  if (it == edges_.end()) return 0.0f;
  EdgePoint& edge = it->second;
  if (elapsed >= length_) return edge.start;
  const double t = std::tan(double(angle_ * kDegree));
  const double run = double(edge.half) / t;
  edge.moving = float(edge.grows ? edge.start + run : edge.start - run);
  return edge.moving;
}

bool CCooltimer::Build(float cx, float cy, int32_t hw, int32_t hh, uint32_t now) {
  if (x_ <= 0 || y_ <= 0 || (colour_ >> 24) == 0) return false;
  const float w = float(hw), h = float(hh);
  // The ring clockwise from twelve o'clock.
  const float ring[8][2] = {{cx, cy - h},     {cx + w, cy - h}, {cx + w, cy}, {cx + w, cy + h},
                            {cx, cy + h},     {cx - w, cy + h}, {cx - w, cy}, {cx - w, cy - h}};
  const bool filling = mode_ != 0;
  for (int i = 0; i < 8; ++i) {
    // Filling covers sector i clockwise; clearing walks the ring the other way.
    const int a = filling ? i : (8 - i) % 8;
    const int b = filling ? (i + 1) % 8 : (7 - i) % 8;
    const float corners[3][2] = {{cx, cy}, {ring[a][0], ring[a][1]}, {ring[b][0], ring[b][1]}};
    for (int j = 0; j < 3; ++j) {
      TLVertex& v = vertices_[size_t(3 * i + j)];
      v.x = corners[j][0];
      v.y = corners[j][1];
      v.z = Bits(0x358637BDu);
      v.rhw = Bits(0x3F7FFFEFu);
      v.diffuse = colour_;
      v.specular = 0;
      v.u = v.v = 0.0f;
    }
  }
  // Each sector's point runs from its ring point towards the next one.
  SetEdgePoint(0, cx, hw, true);
  SetEdgePoint(1, cy - h, hh, true);
  SetEdgePoint(2, cy, hh, true);
  SetEdgePoint(3, cx + w, hw, false);
  SetEdgePoint(4, cx, hw, false);
  SetEdgePoint(5, cy + h, hh, false);
  SetEdgePoint(6, cy, hh, false);
  SetEdgePoint(7, cx - w, hw, true);
  if (length_ == 0) return false;
  const float moving = Update(now);
  // The outer end of the partly covered triangle of the sector reached.
  TLVertex& end = vertices_[size_t(filling ? 3 * sector_ + 2 : 3 * (7 - sector_) + 2)];
  const bool alongX = sector_ == 0 || sector_ == 3 || sector_ == 4 || sector_ == 7;
  (alongX ? end.x : end.y) = moving;
  for (TLVertex& v : vertices_) v.diffuse = colour_;
  return true;
}
