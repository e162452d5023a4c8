#pragma once
// One clock-wipe overlay: a translucent square that sweeps clockwise from
// twelve o'clock over a span of milliseconds. In clearing mode (0) a dark
// square uncovers as the time runs; in filling mode (any other) a light square
// covers, turning orange for its last minute. The square is eight triangles
// around its centre, one per 45-degree sector; the triangle of the sector the
// sweep is in ends at a point that runs along the square's edge.
#include <array>
#include <cstdint>
#include <map>

#include "3dlib/RenderPrim.h"

class CCooltimer {
 public:
  static constexpr uint32_t kClearColour = 0xAA000000u;
  static constexpr uint32_t kFillColour = 0xAAFFFFFFu;
  static constexpr uint32_t kLastMinuteColour = 0xAAFF6633u;
  static constexpr uint32_t kLastMinuteMs = 60000;
  static constexpr int kVertexCount = 24;

  // Where a sector's moving point starts and which way it runs.
  struct EdgePoint {
    float start = 0.0f;
    float moving = 0.0f;
    int32_t half = 0;
    bool grows = true;
  };

  CCooltimer(int32_t position, int32_t x, int32_t y, uint32_t length, uint32_t start, uint32_t elapsedAtStart,
             int32_t mode);

  // Advances the sweep to the clock value: the sector, the vertex count and
  // the angle; answers the moving coordinate of the sector (its start once
  // the sweep is complete).
  float Update(uint32_t now);
  // Records a sector's edge point once (a recorded one stays).
  void SetEdgePoint(int sector, float start, int32_t half, bool grows);

  // Lays the 24 vertices out around (cx, cy) with half-sizes hw and hh and
  // moves the partly covered sector's end to the clock value. False when
  // nothing is to be drawn: a place not above 0, no alpha, or a length of 0.
  bool Build(float cx, float cy, int32_t hw, int32_t hh, uint32_t now);

  int32_t Position() const { return position_; }
  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }
  void MoveTo(int32_t position, int32_t x, int32_t y) { position_ = position, x_ = x, y_ = y; }
  uint32_t Length() const { return length_; }
  uint32_t ElapsedAtStart() const { return elapsedAtStart_; }
  int32_t Sector() const { return sector_; }
  int32_t VertexCount() const { return vertexCount_; }
  float Angle() const { return angle_; }
  bool LastMinute() const { return lastMinute_ != 0; }
  uint32_t Colour() const { return colour_; }
  const std::array<TLVertex, kVertexCount>& Vertices() const { return vertices_; }
  const std::map<int32_t, EdgePoint>& EdgePoints() const { return edges_; }

 private:
  std::map<int32_t, EdgePoint> edges_;
  int32_t sector_ = 0;
  int32_t vertexCount_ = kVertexCount;
  float angle_ = 0.0f;
  uint32_t length_ = 0;
  uint32_t start_ = 0;
  uint32_t elapsedAtStart_ = 0;
  int32_t lastMinute_ = 0;
  int32_t mode_ = 0;
  std::array<TLVertex, kVertexCount> vertices_{};
  int32_t x_ = 0, y_ = 0;
  int32_t position_ = 0;
  uint32_t colour_ = kClearColour;
};
