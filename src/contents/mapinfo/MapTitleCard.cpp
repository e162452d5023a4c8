#include "contents/mapinfo/MapTitleCard.h"

#include <algorithm>
#include <cstring>

#include "3dlib/RenderObjects.h"
#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "3dlib/text/DC.h"
#include "3dlib/text/Text.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "resource/ResMgr.h"

TitleCardLayout TitleCardLayout::For(int cardHeight, uint32_t pictureHeight) {
  TitleCardLayout l;
  // A picture that is not there has no height to scale by: the lines are laid
  // out as on a card picture of the design height.
  const uint32_t by = pictureHeight > 0 ? pictureHeight : kDesignPictureHeight;
  l.scale = static_cast<float>(cardHeight) / static_cast<float>(by);
  // A line never asks for a font taller than the card it is drawn on (a
  // picture a few pixels high would otherwise ask for glyphs thousands of
  // pixels high that the card could not show anyway).
  const auto height = [&](float design) {
    return std::clamp(static_cast<int>(design * l.scale), 0, std::max(cardHeight, 0));
  };
  l.line1Height = height(16.0f);
  l.line1Y = static_cast<int>(72.0f * l.scale);
  l.line2Height = height(44.0f);
  l.line2Y = static_cast<int>(95.0f * l.scale);
  return l;
}

int TitleCardLayout::DrawnWidth(uint32_t pictureWidth, uint32_t pictureHeight, int cardHeight) {
  if (pictureHeight == 0) return 0;
  return static_cast<int>(static_cast<float>(pictureWidth) *
                          (static_cast<float>(cardHeight) / static_cast<float>(pictureHeight)));
}

MapTitleCard::MapTitleCard(const MapTitleCardText& text, TitleCardScreen& screen, uint32_t nowMs) {
  picture_ = screen.Picture(text.picture);
  if (!picture_) return;
  width_ = std::max(screen.Width(), 0);
  height_ = std::max(static_cast<int>(static_cast<float>(screen.Height()) * kHeightShare), 0);
  layout_ = TitleCardLayout::For(height_, picture_->height);
  startMs_ = nowMs;
  if (width_ == 0 || height_ == 0) return;  // no screen: nothing to write on
  layer_ = std::make_unique<CDCBitmap>(static_cast<unsigned>(width_), static_cast<unsigned>(height_), screen.Bridge());
  layer_->alphaMode = 1;  // drawn in one piece with the alpha of its pixels
  layer_->Fill(nullptr, 0);
  if (FontCache* fonts = screen.Fonts()) {
    DcScope dc(layer_.get(), *fonts);
    dc.SetTextColor(0xFFFFFF);
    const auto line = [&](const std::string& s, int fontHeight, int y) {
      if (s.empty() || fontHeight <= 0) return;
      dc.SetFont(screen.Face(), fontHeight, true, false);
      platform::TextSize size{};
      dc.GetTextExtent(s.c_str(), static_cast<int>(s.size()), &size);
      const int x = static_cast<int>(static_cast<float>(width_ - size.cx) * 0.5f);
      dc.TextOut(x, y, s.c_str(), static_cast<int>(s.size()));
    };
    line(text.line1, layout_.line1Height, layout_.line1Y);
    line(text.line2, layout_.line2Height, layout_.line2Y);
  }
  // The white text becomes opaque, the filled background clear.
  layer_->AlphaFromLuminance(255);
}

MapTitleCard::~MapTitleCard() = default;

bool MapTitleCard::Draw(TitleCardScreen& screen, uint32_t nowMs) {
  if (!picture_) return false;
  const std::optional<uint8_t> alpha = CMapInfoMgr::TitleCardAlpha(nowMs - startMs_);
  if (!alpha) return false;
  const uint32_t colour = uint32_t(*alpha) << 24 | 0xFFFFFFu;
  const int y = static_cast<int>(static_cast<float>(screen.Height()) * kTopShare);
  if (picture_->height > 0) {
    const int drawn = TitleCardLayout::DrawnWidth(picture_->width, picture_->height, height_);
    const int x = static_cast<int>(static_cast<float>(width_ - drawn) * 0.5f);
    screen.DrawPicture(*picture_, x, y, drawn, height_, colour);
  }
  if (layer_) screen.DrawLayer(*layer_, 0, y, width_, height_, colour);
  return true;
}

int RendererTitleCardScreen::Width() {
  const CRenderer* renderer = render_.Renderer();
  return renderer ? renderer->Width() : 0;
}

int RendererTitleCardScreen::Height() {
  const CRenderer* renderer = render_.Renderer();
  return renderer ? renderer->Height() : 0;
}

std::optional<TitleCardPicture> RendererTitleCardScreen::Picture(const std::string& name) {
  const std::string path = std::string(MapTitleCard::kPictureFolder) + name + ".png";
  // A picture the game folder does not have would come back as the cache's
  // one-pixel placeholder; the card then shows its lines alone.
  CResMgr* images = render_.textures.Images();
  if (!images || !images->IsExist(path.c_str())) return TitleCardPicture{};
  CTexture* texture = render_.textures.GetTexture(path.c_str(), false, true);
  if (!texture) return std::nullopt;
  return TitleCardPicture{texture, texture->GetWidth(), texture->GetHeight()};
}

DcRenderBridge* RendererTitleCardScreen::Bridge() { return &render_.surfaces; }

FontCache* RendererTitleCardScreen::Fonts() { return &render_.system.Fonts(); }

void RendererTitleCardScreen::DrawPicture(const TitleCardPicture& picture, int x, int y, int width, int height,
                                          uint32_t colour) {
  if (picture.texture) picture.texture->DrawImageColored(x, y, width, height, colour);
}

void RendererTitleCardScreen::DrawLayer(CDCBitmap& layer, int x, int y, int width, int height, uint32_t colour) {
  layer.Render(x, y, width, height, static_cast<intptr_t>(colour));
}
