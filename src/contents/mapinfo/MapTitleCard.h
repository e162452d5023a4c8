#pragma once
// The map's title card: the card picture across the top of the screen with
// the map's two sign lines on a text layer over it, shown on map entry, fully
// visible for 5 seconds and faded out over the next 255 ms.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CDCBitmap;
class CResMgr;
class CTexture;
class DcRenderBridge;
class FontCache;
struct RenderObjects;
struct MapTitleCardText;

// The picture of a card: its texture (null where nothing can be drawn) and
// its size. A height of 0 stands for a picture that is not there.
struct TitleCardPicture {
  CTexture* texture = nullptr;
  uint32_t width = 0, height = 0;
};

// What the card needs of the screen: its size, the card pictures, the text
// layer's fonts and the drawing. Tests record the calls.
class TitleCardScreen {
 public:
  virtual ~TitleCardScreen() = default;
  virtual int Width() = 0;
  virtual int Height() = 0;
  // The picture of that name (without folder and extension); none when no
  // texture can be made at all.
  virtual std::optional<TitleCardPicture> Picture(const std::string& name) = 0;
  // The bridge the text layer is shown through (null: none) and its fonts.
  virtual DcRenderBridge* Bridge() = 0;
  virtual FontCache* Fonts() = 0;
  // The face of the sign lines: 29 in the Korean edition (language type 0),
  // else the default face 0.
  virtual int Face() = 0;
  virtual void DrawPicture(const TitleCardPicture& picture, int x, int y, int width, int height,
                           uint32_t colour) = 0;
  virtual void DrawLayer(CDCBitmap& layer, int x, int y, int width, int height, uint32_t colour) = 0;
};

// Where the parts of a card of the screen's width and card height go for a
// picture of that height (0: no picture; the lines are laid out as on a
// picture of the design height, whose large line ends at 139 of its 150 rows).
struct TitleCardLayout {
  static constexpr uint32_t kDesignPictureHeight = 150;
  float scale = 1.0f;
  int line1Height = 0, line1Y = 0;
  int line2Height = 0, line2Y = 0;
  static TitleCardLayout For(int cardHeight, uint32_t pictureHeight);
  // The picture's drawn width and left edge on a screen of that width.
  static int DrawnWidth(uint32_t pictureWidth, uint32_t pictureHeight, int cardHeight);
};

class MapTitleCard {
 public:
  static constexpr const char* kPictureFolder = "유저인터페이스\\display_mapname\\";
  // The card's top edge is at 12% of the screen's height, its height 20%.
  static constexpr float kTopShare = 0.12f, kHeightShare = 0.2f;

  // Builds the card for the screen as it is now; a card whose picture cannot
  // be had keeps no picture and no text layer.
  MapTitleCard(const MapTitleCardText& text, TitleCardScreen& screen, uint32_t nowMs);
  ~MapTitleCard();
  MapTitleCard(const MapTitleCard&) = delete;
  MapTitleCard& operator=(const MapTitleCard&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t StartMs() const { return startMs_; }
  const TitleCardLayout& Layout() const { return layout_; }
  CDCBitmap* TextLayer() const { return layer_.get(); }
  // Draws the card at that time; false when it is gone (faded out, or made
  // without a picture) and should be deleted.
  bool Draw(TitleCardScreen& screen, uint32_t nowMs);

 private:
  std::optional<TitleCardPicture> picture_;
  std::unique_ptr<CDCBitmap> layer_;
  TitleCardLayout layout_;
  int width_ = 0, height_ = 0;
  uint32_t startMs_ = 0;
};

// The screen of the running renderer: pictures from the texture cache (full
// size, so the card's layout does not follow the texture-detail option), the
// render system's fonts and bridge, and the images' resource manager to tell
// a picture the game folder has from one it has not.
class RendererTitleCardScreen : public TitleCardScreen {
 public:
  RendererTitleCardScreen(RenderObjects& render, int languageType) : render_(render), languageType_(languageType) {}
  int Width() override;
  int Height() override;
  std::optional<TitleCardPicture> Picture(const std::string& name) override;
  DcRenderBridge* Bridge() override;
  FontCache* Fonts() override;
  int Face() override { return languageType_ == 0 ? 29 : 0; }
  void DrawPicture(const TitleCardPicture& picture, int x, int y, int width, int height, uint32_t colour) override;
  void DrawLayer(CDCBitmap& layer, int x, int y, int width, int height, uint32_t colour) override;

 private:
  RenderObjects& render_;
  int languageType_;
};
