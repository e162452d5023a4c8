#pragma once
// The ground of a map: the ground file's height grid turned into textured
// quads with baked vertex colours (the top surfaces and the walls between
// cells of different height), its small lightmaps packed into atlas textures,
// the water with its animated textures and waves, and the queries other parts
// ask of the ground (heights, the colour under a point, the light per half
// cell, the corners of attribute cells).
//
// The map is centred on the origin: cell (c, r) spans x from
// (c - width / 2) x tile to (c - width / 2 + 1) x tile (integer halves) and z
// likewise with the row. A smaller y is higher up. The attribute grid has twice
// the ground's resolution. Corners 0..3 of a cell are (c, r), (c + 1, r),
// (c, r + 1), (c + 1, r + 1).
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "math/BlockRanges.h"
#include "math/Math3d.h"
#include "platform/MemoryAdvice.h"
#include "world/view/MapLight.h"

class C3dAttr;
class CGndRes;
class CRenderer;
class CTexture;
class WorldRenderer;

// One vertex of a ground surface. Its lightmap coordinates are its
// surface's lightmap's (GroundSurface::LightU and LightV).
struct GroundVertex {
  C3dVector position;
  uint32_t color = 0xFF000000u;  // baked ARGB
  float u = 0.0f, v = 0.0f;
};

struct GroundLightmap {
  uint8_t centre[3] = {255, 255, 255};  // the colour texel at row 4, column 4, in file byte order
  CTexture* atlas = nullptr;
  float uv[4][2] = {};  // (u low, v low), (u high, v low), (u low, v high), (u high, v high)
  // ARGB samples at (row, column) (1, 1), (1, 5), (5, 1), (5, 5): alpha from
  // the brightness texel, red, green and blue from the colour texel.
  uint32_t samples[4] = {};
};

// The lightmaps of a ground: 1024 to a 256 x 256 atlas texture.
class GroundLightmaps {
 public:
  static constexpr int kPerAtlas = 1024;
  static constexpr int kAtlasSize = 256;

  ~GroundLightmaps();
  // Releases the old atlases, then builds one record per lightmap of the
  // resource and its atlas images, made into textures through the port (which
  // may be null: records without textures).
  void Build(const CGndRes& res, WorldRenderer* renderer);
  void Release();

  const GroundLightmap* Record(int index) const {
    return index >= 0 && static_cast<size_t>(index) < records.size() ? &records[static_cast<size_t>(index)] : nullptr;
  }

  std::vector<GroundLightmap> records;
  std::vector<CTexture*> atlases;
  int lightmapCount = 0;
  int atlasCount = 0;

 private:
  WorldRenderer* owner_ = nullptr;
};

// A face of the ground. A map has one or more per cell, so the record is
// kept small: what it shares with its lightmap is read from there.
struct GroundSurface {
  GroundVertex v[4];  // triangle strip: 0-1-2 and 1-2-3
  CTexture* texture = nullptr;
  const GroundLightmap* lightmap = nullptr;
  uint32_t baseColor = 0;  // blue in the low byte, then green, red
  int32_t seeThrough = 0;

  // The lightmap's atlas and the coordinates of corner k in it (none: null and 0).
  CTexture* LightmapTexture() const { return lightmap ? lightmap->atlas : nullptr; }
  float LightU(int k) const { return lightmap ? lightmap->uv[k][0] : 0.0f; }
  float LightV(int k) const { return lightmap ? lightmap->uv[k][1] : 0.0f; }
};

struct GroundCell {
  float h[4] = {0, 0, 0, 0};
  GroundSurface* top = nullptr;
  GroundSurface* right = nullptr;
  GroundSurface* front = nullptr;
  int32_t frameStamp = INT32_MIN;
  uint8_t color[3] = {255, 255, 255};
};

struct WaterLayer {
  float level = 0.0f;
  int32_t type = 0;
  float waveHeight = 0.0f;
  float waveSpeed = 0.0f;
  float wavePitch = 0.0f;
  int32_t animSpeed = 0;
  int32_t counter = 0;
  float phase = 0.0f;
  CTexture* texture = nullptr;
};

// A rectangle of cells, both ends included.
struct CellRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The base of the ground: the operations with empty bodies (and neutral
// answers) and the fields every ground has.
class C3dGround {
 public:
  virtual ~C3dGround() = default;
  virtual void Resize(int width, int height) { (void)width, (void)height; }
  virtual void Build(const CGndRes& res, const MapLight& light) { (void)res, (void)light; }
  virtual void Clear() {}
  virtual void PostRender(const C3dMatrix& view) { (void)view; }
  virtual void RenderCellsTranslucent(const C3dMatrix& view, const CellRect& rect, bool clip) {
    (void)view, (void)rect, (void)clip;
  }
  virtual void RenderCells(const C3dMatrix& view, const CellRect& rect, bool clip) {
    (void)view, (void)rect, (void)clip;
  }
  virtual void GetCellHeightRange(int c, int r, float& lowest, float& highest) const {
    (void)c, (void)r, (void)lowest, (void)highest;
  }
  virtual void GetRectHeightRange(const CellRect& rect, float& lowest, float& highest) const {
    (void)rect, (void)lowest, (void)highest;
  }
  virtual void MarkSeeThrough(const C3dRay& ray, int c, int r, float distance) {
    (void)ray, (void)c, (void)r, (void)distance;
  }
  virtual bool HasHalfCellLight() const { return false; }
  virtual void ComputeHalfCellLight() {}
  virtual int GetHalfCellLight(int hx, int hy, float& red, float& green, float& blue) const {
    (void)hx, (void)hy, (void)red, (void)green, (void)blue;
    return 0;
  }
  virtual void SetupWater(const CGndRes& res) { (void)res; }
  virtual void DrawGridCell(const C3dMatrix& view, int ax, int ay, uint32_t argb) {
    (void)view, (void)ax, (void)ay, (void)argb;
  }
  virtual void RenderCellQuadBiased(const C3dMatrix& view, int ax, int ay, uint32_t argb, CTexture* texture,
                                    const float uv[4][2]) {
    (void)view, (void)ax, (void)ay, (void)argb, (void)texture, (void)uv;
  }
  virtual void RenderCellQuadWide(const C3dMatrix& view, int ax, int ay, uint32_t argb, CTexture* texture) {
    (void)view, (void)ax, (void)ay, (void)argb, (void)texture;
  }
  virtual bool GetCellCorners(C3dVector out[4], int ax, int ay) const {
    (void)out, (void)ax, (void)ay;
    return false;
  }
  virtual void AnimateWater() {}

  const C3dAttr* attr = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  float tileSize = 10.0f;
  GroundLightmaps lightmaps;
  float waterLevel = 0.0f;
  int32_t waterAnimSpeed = 3;
  int32_t wavePitch = 50;
  int32_t waveSpeed = 2;
  int32_t waterType = 0;
  float waveHeight = 1.0f;
};

class C3dGround15 : public C3dGround {
 public:
  // The renderer port draws and makes textures (null: nothing is drawn and no
  // texture is made); the light levels and darkness are read from the map's
  // light at every draw.
  C3dGround15(WorldRenderer* renderer, const MapLight* light);
  ~C3dGround15() override;

  void Resize(int width, int height) override;
  void Build(const CGndRes& res, const MapLight& light) override;
  void Clear() override;
  void RenderCellsTranslucent(const C3dMatrix& view, const CellRect& rect, bool clip) override;
  void RenderCells(const C3dMatrix& view, const CellRect& rect, bool clip) override;
  void GetCellHeightRange(int c, int r, float& lowest, float& highest) const override;
  void GetRectHeightRange(const CellRect& rect, float& lowest, float& highest) const override;
  void MarkSeeThrough(const C3dRay& ray, int c, int r, float distance) override;
  bool HasHalfCellLight() const override { return true; }
  // Lights every half cell at once.
  void ComputeHalfCellLight() override;
  // Lets the half cells be lit a row at a time, each row when a half cell of
  // it is first asked for (a map's sprites stand on few of them); until this
  // or ComputeHalfCellLight every half cell answers 1, 1, 1. The ground's
  // cells, their lightmaps and the attribute grid must stay as they are.
  void LightHalfCellsWhenAsked();
  int GetHalfCellLight(int hx, int hy, float& red, float& green, float& blue) const override;
  void SetupWater(const CGndRes& res) override;
  void DrawGridCell(const C3dMatrix& view, int ax, int ay, uint32_t argb) override;
  void RenderCellQuadBiased(const C3dMatrix& view, int ax, int ay, uint32_t argb, CTexture* texture,
                            const float uv[4][2]) override;
  void RenderCellQuadWide(const C3dMatrix& view, int ax, int ay, uint32_t argb, CTexture* texture) override;
  bool GetCellCorners(C3dVector out[4], int ax, int ay) const override;
  void AnimateWater() override;
  // Files the ground quads the frame's RenderCells gathered.
  void PostRender(const C3dMatrix& view) override;
  // Whether the one-pass draw comes from the world mesh (made on the first
  // such draw after a build, when the renderer makes meshes).
  bool DrawsFromMesh() const { return mesh_ != nullptr; }

  // Stores the world file's water; the wave speed is kept modulo 360.
  void SetWater(float level, int32_t type, int32_t animSpeed, int32_t pitch, int32_t speed, float height);
  // Cell of a world point: width / 2 + floor(x / tile), height / 2 + floor(z / tile).
  void WorldToCell(float x, float z, int& column, int& row) const;
  // The colour bytes of the cell under a point; white outside the map.
  void GetColorAt(float x, float z, uint8_t out[3]) const;
  // The water level of a cell's water tile; 0 beyond the level list.
  float GetWaterLevel(int c, int r) const;
  // The lightmap sample of a half cell: brightness, red, green, blue; 255 for
  // all four outside the map or without a top surface.
  void GetLightmapSample(int hx, int hy, uint8_t out[4]) const;
  // The four corners of ground cell (ax / 2, ay / 2) at the four heights of
  // attribute cell (ax, ay); false outside the map or without that cell.
  bool GetAttrCellQuad(int ax, int ay, C3dVector out[4]) const;
  // The attribute cell's own corners at its heights; false outside.
  bool GetAttrCellCorners(int ax, int ay, C3dVector out[4]) const;
  void RenderCellQuad(const C3dMatrix& view, int ax, int ay, uint32_t argb, CTexture* texture, const float uv[4][2]);
  void RenderSurface(const C3dMatrix& view, GroundSurface& surface, bool clip);
  void RenderSurfaceTranslucent(const C3dMatrix& view, GroundSurface& surface, bool clip);
  void RenderWaterCell(int c, int r, GroundCell& cell, const C3dMatrix& view, const C3dVector& ambient);
  // Whether the ground's water is drawn from its water mesh (made with the
  // world mesh, after the water was set up).
  bool DrawsWaterFromMesh() const { return waterMesh_ != nullptr; }
  // The water layer of a cell (one of waterLayers, which must not be empty).
  const WaterLayer& WaterLayerOf(int c, int r) const;

  // Corner k (0..3) of cell (c, r) at height 0.
  C3dVector CellCorner(int c, int r, int k) const {
    return {static_cast<float>(c + (k & 1) - width / 2) * tileSize, 0.0f,
            static_cast<float>(r + (k >> 1) - height / 2) * tileSize};
  }
  const GroundCell* Cell(int c, int r) const {
    return c >= 0 && c < width && r >= 0 && r < height ? &cells[static_cast<size_t>(r) * width + c] : nullptr;
  }
  GroundCell* Cell(int c, int r) {
    return c >= 0 && c < width && r >= 0 && r < height ? &cells[static_cast<size_t>(r) * width + c] : nullptr;
  }

  // By the ground file's surface index; the build writes each one a cell
  // uses and clears the others.
  std::vector<GroundSurface, platform::UnwrittenAllocator<GroundSurface>> surfaces;
  // The light of each half cell (2 x width by 2 x height, row by row); empty
  // while none is lit.
  mutable std::vector<std::array<float, 3>> halfCellLight;
  std::vector<GroundCell, platform::UnwrittenAllocator<GroundCell>> cells;
  int32_t waterTilesAcross = 1;
  int32_t waterTilesDown = 1;
  std::vector<float> waterLevels;
  std::vector<WaterLayer> waterLayers;
  uint8_t perTileWater = 0;

 private:
  // Projects the four points and clips them (with clip set) as a surface is:
  // false when the quad lies off the screen or behind the eye.
  bool ProjectQuad(const C3dMatrix& view, const C3dVector points[4], TLVertex out[4], bool clip) const;
  void RenderAttrQuad(const C3dMatrix& view, C3dVector quad[4], float depthPull, uint32_t argb, CTexture* texture,
                      const float uv[4][2]);

  // Whether the cell's water shows this frame: false when it lies below the
  // top wherever the wave stands, under the top at the wave's middle, or faces
  // away; else its corners projected (p) and its layer's index.
  bool WaterCellShows(int c, int r, const GroundCell& cell, const C3dMatrix& view, CRenderer& renderer,
                      TLVertex p[4], size_t& layerIndex) const;
  // The water's colour this frame.
  uint32_t WaterColour(const C3dVector& ambient) const;
  // The mesh of the water of every cell whose water can show (one quad each,
  // at its level, the waves moved by the device) and the draw of each layer;
  // none when the renderer makes no mesh.
  void BuildWaterMesh(CRenderer& renderer);
  // Makes the water mesh for the renderer when none was asked of it since the
  // water was set up; true when the frame's water comes from it.
  bool UseWaterMesh(CRenderer& renderer);
  void ForgetWaterMesh();
  // The water draws' values of this frame (textures, colour, waves, view).
  void PrepareWaterDraws(const C3dMatrix& view, const C3dVector& ambient);
  // Files the cell's water quad among the sprites when it shows.
  void QueueWaterCell(int c, int r, const GroundCell& cell, const C3dMatrix& view, CRenderer& renderer);

  // Resize without writing the cells (the build writes each).
  void ResizeUnwritten(int width, int height);
  // Lights half-cell row hy into halfCellLight (made first when empty).
  void LightHalfCellRow(int hy) const;

  // The one-pass draw of a frame: the quads of the visible surfaces, projected
  // into batches of one texture pair each, a batch filed as one primitive of
  // indexed triangles. Batches keep their room from frame to frame.
  static constexpr size_t kBatchVertices = 65536;  // what 16-bit indices reach
  struct DrawBatch {
    RenderPrim2 prim;
    std::vector<TLVertex2> vertices;  // four to a quad, drawn by quadIndices_
    uint32_t pair = 0;
    bool filed = false;
  };
  // The open batch of a pair in this frame, with room for a quad (null for a
  // pair the ground does not have).
  DrawBatch* BatchFor(uint32_t pair, int32_t frame);
  void FileBatch(DrawBatch& batch);
  void BatchSurface(const C3dMatrix& view, const GroundSurface& surface, bool clip, int32_t frame);

  // The one-pass draw from the world mesh: every face's quad kept by the
  // renderer once, by texture pair and, within a pair, by chunk (the 8 x 8
  // blocks of cells, row by row), so that a frame files each pair's visible
  // chunks as a few runs of quads and projects nothing itself. Chunks that
  // hold a see-through face are drawn on the CPU (their colours change), and
  // water is looked at cell by cell in the chunks where it can show: each of
  // its cells that shows files its quad of the water mesh among the sprites.
  struct ChunkInfo {
    float low = 0.0f, high = 0.0f;  // the faces' heights
    int32_t stamp = INT32_MIN;      // the frame it was last found visible in
    uint8_t water = 0;              // some cell's water may rise above its top
    uint8_t onCpu = 0;              // drawn on the CPU
  };
  struct PairRun {
    uint32_t chunk = 0;
    WorldQuadRange quads;
  };
  // Makes the mesh for the renderer if none was asked of it since the build;
  // true when the frame draws from it.
  bool UseMesh(CRenderer& renderer);
  void BuildMesh(CRenderer& renderer);
  // Whether any point of the chunk's box may lie on the screen.
  bool ChunkOnScreen(const CRenderer& renderer, const C3dMatrix& view, int chunk) const;
  // Marks the water flags of the chunks anew (the water's levels or waves changed).
  void MarkChunkWater();
  void ForgetMesh();
  int ChunkOf(int c, int r) const {
    return (r >> BlockRanges::kShift) * chunksAcross_ + (c >> BlockRanges::kShift);
  }

  WorldRenderer* renderer_;
  const MapLight* light_;
  // One byte per half-cell row, 1 once lit; empty when every row is lit or none is to be.
  mutable std::vector<uint8_t> halfCellRowsLit_;
  // The texture and lightmap atlas of each pair, and each surface's pair.
  std::vector<std::pair<CTexture*, CTexture*>> pairs_;
  std::vector<uint32_t> surfacePairs_;
  bool sharedSurfaces_ = false;  // some surface is the face of more than one cell
  // The height ranges of the cells with a top, by blocks of cells, as the
  // build wrote them (empty after Resize: the cells are then read one by one).
  BlockRanges topRanges_;
  std::deque<DrawBatch> batches_;  // stable: the filed ones are read when the frame is drawn
  size_t batchesUsed_ = 0;
  std::vector<int32_t> openBatches_;  // per pair: its open batch this frame, or -1
  std::vector<uint16_t> quadIndices_;  // the triangles of kBatchVertices / 4 quads
  int32_t batchFrame_ = INT32_MIN;

  std::unique_ptr<WorldMesh> mesh_;
  const CRenderer* meshAsked_ = nullptr;  // the renderer asked for the mesh since the build
  int32_t chunksAcross_ = 0, chunksDown_ = 0;
  std::vector<ChunkInfo> chunks_;
  std::vector<PairRun> pairRuns_;      // pair by pair, each pair's by chunk
  std::vector<uint32_t> pairRunStart_;  // per pair its first run; one more at the end
  // A frame's draws, one per pair with visible chunks: the records and their
  // runs, kept from frame to frame (stable: they are read when the frame is drawn).
  struct MeshDraw {
    RenderWorldPrim prim;
    std::vector<WorldQuadRange> ranges;
  };
  std::deque<MeshDraw> meshDraws_;
  // The water mesh: its vertices (kept for back ends that move them on the
  // CPU), each cell's quad in it (-1: its water never shows), one draw per
  // water layer; rebuilt when the water is set up again.
  std::unique_ptr<WorldMesh> waterMesh_;
  std::vector<WorldVertex> waterVertices_;
  std::vector<int32_t> waterQuadOf_;
  std::vector<uint32_t> waterQuadLayers_;  // each quad's layer
  std::vector<RenderWaterPrim> waterPrims_;
  // Per layer the wave's lift at each step c + r + dk (from -1), made again
  // when the layer's wave changed since.
  struct WaveTable {
    std::vector<float> lift;
    float height = 0.0f, pitch = 0.0f, phase = 0.0f;
    bool made = false;
  };
  std::vector<WaveTable> waveTables_;
  bool waterMeshStale_ = false;
  const CRenderer* waterMeshAsked_ = nullptr;  // the renderer asked for the water mesh
  size_t meshDrawsUsed_ = 0;
  int32_t meshFrame_ = INT32_MIN;  // the frame the used draws belong to
};
