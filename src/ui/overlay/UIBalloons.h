#pragma once
// Windows without a frame shown over the game: text balloons (speech, tool
// tips, captions), the name plates over actors, and the chat-room and
// vending-shop title boxes. Their owners create them, register them with the
// window manager and move them every frame; mouse clicks pass through
// balloons and plates.
#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "ui/controls/UIStatics.h"
#include "ui/core/UIWindow.h"

// The lines of a text, at most n bytes each: breaks at line feeds and after
// the blanks that follow a character (trailing blanks stay on the line); a
// word longer than a line is cut. Double-byte characters stay whole. No more
// than maxLines lines are added (the rest of the text is not looked at).
// With charsetMarks the lines after the first carry the text's first charset
// mark ("|" and two hex digits) at their front.
void SplitTextIntoLines(const std::string& text, std::vector<std::string>& lines, size_t n, int codePage,
                        size_t maxLines = SIZE_MAX, bool charsetMarks = false);

// The face of a font kind (1 -> 21, 2 -> 20, 3 -> 22, 4..9 -> 23..28, others 0).
int FontKindFace(int kind);

class UIBalloonText : public UIWindow {
 public:
  // The most lines a balloon keeps (a 1023-byte tool tip or broadcast cut
  // into lines of 16 bytes or more keeps its tail; a longer text from a
  // server is cut there): each line kept is measured and re-sizes the
  // balloon, so no text makes that work, or the balloon's height, grow
  // without bound. The font sizes a balloon draws in: a size outside them is
  // clamped before any font is made for it.
  static constexpr size_t kMaxLines = 64;
  static constexpr int kMinFontSize = 8;
  static constexpr int kMaxFontSize = 32;

  bool AcceptsMouse() override { return false; }
  void OnProcess() override { ++frameCounter_; }
  void OnDraw() override;

  void SetText(const std::string& text, int n);
  void BreakText(const std::string& text, int n);
  void AddLine(const std::string& text);
  void SetLine(const std::string& text, int n);
  void SetFontSize(int size);
  virtual void SetColorText(const std::string& text, uint32_t colour);
  const std::vector<std::string>& Lines() const { return lines_; }
  uint32_t FrameCounter() const { return frameCounter_; }

  int32_t fontSize = 12;
  uint32_t textColour = 0xFFFFFF;
  uint32_t shadowColour = 0;
  int16_t fontKind = 0;
  uint8_t markup = 0;

 protected:
  // Width of the widest line + 12, height 4 + the lines' heights + 4 each.
  void Measure();
  // The text broken into lines of at most n bytes, no more than kMaxLines;
  // marked breaks it as mark-up (colour codes and item markers).
  void Split(const std::string& text, int n, bool marked);
  bool Full() const { return lines_.size() >= kMaxLines; }
  int Face() const { return FontKindFace(fontKind); }
  std::vector<std::string> lines_;
  uint32_t frameCounter_ = 0;
};

// The translucent balloon: a dark ARGB rectangle behind it (the manager
// fills its fill rectangle), a round border and shadowed lines.
class UITransBalloonText : public UIBalloonText {
 public:
  void Resize(int width, int height) override;
  void Move(int x, int y) override;
  bool GetFillRect(WindowFillRect* out) override {
    *out = fill_;
    return true;
  }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void SetColorText(const std::string& text, uint32_t colour) override;
  void AddColorLine(const std::string& text, uint32_t colour);
  // Empties it to no line at all (an empty SetText leaves the lines as they are).
  void ClearLines();
  const std::vector<uint32_t>& LineColours() const { return lineColours_; }
  void SetFillColor(uint32_t argb) { fill_.argb = argb; }
  const uint32_t borderColour = 0x5C5C5C;

 protected:
  WindowFillRect fill_;
  std::vector<uint32_t> lineColours_;
};

// The centred caption of the achievement windows.
class UIAchBalloonText : public UITransBalloonText {
 public:
  void OnDraw() override;
  const int32_t face = 0;
  const bool bold = false;
};

// One line of colour-coded text.
class UIColorTransBalloonText : public UITransBalloonText {
 public:
  void OnDraw() override;
};

// What an actor's name plate shows: the name, texts 2 to 6 and a group number
// (the plate draws its group icon when it is not 0).
struct CActorNameCard {
  std::array<std::string, 6> texts;  // name, party, guild, position, a text before the name, the title above it
  int32_t group = 0;
};

// The settings of the name plates (those of service type 0 until the owner
// takes them from the service type).
struct NamePlateSettings {
  int32_t fontSize = 13;
  bool bold = true;
  bool shortLayout = true;
  int32_t serviceType = 0;
};

class UINameBalloonText : public UIBalloonText {
 public:
  explicit UINameBalloonText(const NamePlateSettings& settings) : settings_(settings) {}
  // An animated emblem (an animated emblem file or GIF) redraws the plate every frame.
  void OnProcess() override;
  void OnDraw() override;
  bool Render(bool force) override;
  virtual void SetEmblem(const std::string& fileName, bool frame);
  virtual void SetLines(const CActorNameCard& card, bool cutAtHash, int markKind);
  virtual void SetName(const std::string& text);
  int32_t TextWidth() const { return textWidth_; }
  const std::string& EmblemName() const { return emblemName_; }

 protected:
  int LineWidth(const std::string& text) const;
  // The emblem's image: a ".bmp" or ".gif" picture through the UI path, any
  // other name (a guild's emblem file) as it is.
  const CBitmapRes* EmblemImage() const;
  const NamePlateSettings& settings_;
  std::string emblemName_;
  int32_t textWidth_ = 0;
  uint8_t markKind_ = 0;
  uint8_t emblemFrame_ = 0;

 private:
  // The size the lines (and the boss mark) take, before the emblem's room.
  int32_t baseWidth_ = 0, baseHeight_ = 0;
  // The colours the plate was last drawn in.
  uint32_t drawnText_ = 0xFFFFFF, drawnShadow_ = 0;
  // Resizes (making the surface again) only to another size.
  void Fit(int width, int height);
  // The size of the lines with the emblem's room, when there is an emblem.
  void FitWithEmblem();
  void PlaceEmblem(const std::string& fileName, bool frame);
};

// The chat-room title box (message 34: the room record; double click opens or joins).
struct ChatRoomRecord {
  std::string title, second;
  int32_t type = 0, members = 0, limit = 0, roomId = 0;
};

class UIChatRoomTitle : public UIWindow {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  UIStaticText* Label() const { return label_; }
  const ChatRoomRecord& Room() const { return room_; }

 private:
  UIStaticText* label_ = nullptr;
  ChatRoomRecord room_;
  int16_t fontKind_ = 0;
};

// The name plate written top to bottom.
class UIVerticalNameBalloonText : public UINameBalloonText {
 public:
  using UINameBalloonText::UINameBalloonText;
  void OnDraw() override;
  void SetName(const std::string& text) override;

 private:
  int32_t textHeight_ = 0;
};

// A picture balloon.
class UIIMGBalloon : public UIWindow {
 public:
  bool AcceptsMouse() override { return false; }
  void OnDraw() override;
  std::string pictureName;
};

// The vending or buying shop title over a merchant (window id 189): message
// 34 the title text and font kind, 28 the merchant's actor id; a click opens
// the shop through the game mode.
class UIMerchantShopTitle : public UIWindow {
 public:
  explicit UIMerchantShopTitle(bool buyingShop) : buyingShop_(buyingShop ? 1 : 0) { id_ = 189; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int, int) override { OpenShop(); }
  void OnRBtnDown(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  UIStaticText* Label() const { return label_; }
  uint32_t MerchantId() const { return merchantId_; }

 private:
  void OpenShop();
  UIStaticText* label_ = nullptr;
  uint32_t merchantId_ = 0;
  int32_t fontKind_ = 0;
  int32_t buyingShop_;
};
