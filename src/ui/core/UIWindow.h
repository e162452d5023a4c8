#pragma once
// The base of every window and control. A window is a rectangle placed
// relative to its parent (the screen for a top-level window) with its own
// 32-bit surface, a tree of children it owns, a shown flag, an id, a serial
// number, an alpha value that fades towards a target, and the virtual
// operations the window manager calls for drawing, input and life-cycle events.
//
// A window belongs to the window manager that adopted it (UIWindowMgr::Adopt;
// AddChild hands the manager on to a child's subtree): through it the window
// reaches the window context (renderer, text, resources, mode, clock). A
// window without a manager draws into its surface and answers hit tests, and
// everything that needs the context does nothing.
//
// Windows are deleted through DestroyWindow (the manager's sweep and parents
// use it): the window's own OnDestroy runs on the whole object first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/WindowMsg.h"
#include "ui/core/UIRPData.h"
#include "ui/core/WindowContext.h"

class CActRes;
class CBitmapRes;
class CDCBitmap;
class CSprRes;
class ItemTables;
class UIWindowMgr;
class MsgStringTable;
struct ActClip;
struct ActMotion;
struct SprImage;

// The id of a window without one.
constexpr int32_t kNoWindowId = 578;

// The solid rectangle a window asks for before it is drawn (ARGB colour).
struct WindowFillRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
  uint32_t argb = 0;
};

struct WindowRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// One link found by UIWindow::CollectTaggedLinks: where its display text
// stands once the tags and "<INFO>" sections are removed, the display text and
// the text of its "<INFO>" section.
struct TaggedLinkInfo {
  int32_t position = 0;
  std::string display;
  std::string info;
};

// The kinds GetWndKind answers.
enum WindowKind : int32_t { kWndKindPlain = 0, kWndKindFrame = 1, kWndKindEdit = 2 };

// The text and outline colours of an amount of money (outline -1: none).
struct MoneyColors {
  uint32_t text = 0;
  int64_t outline = -1;
};

class UIWindow : public UIRPData {
 public:
  explicit UIWindow(bool renderPrimitives = false);
  ~UIWindow() override;

  // --- virtual operations, in slot order ---
  virtual void Resize(int width, int height);
  virtual bool IsRaisedOnClick() { return false; }
  virtual bool WantsRefresh() { return false; }
  virtual void Move(int x, int y);
  virtual bool CanTakeFocus() { return false; }
  virtual bool GetFillRect(WindowFillRect* out) { (void)out; return false; }
  virtual bool IsClickThrough() { return false; }
  virtual bool AcceptsMouse() { return true; }
  virtual void OnDropObject(int x, int y, intptr_t object);
  virtual void StoreLayout() {}
  virtual void BeginDrag() {}
  virtual void DragBy(int dx, int dy) { (void)dx; (void)dy; }
  virtual void SetShow(bool show) { shown_ = show ? 1 : 0; }
  virtual void OnCreate(int width, int height) { (void)width; (void)height; }
  virtual void OnDestroy() {}
  virtual void OnProcess() {}
  virtual void OnDraw() {}
  virtual void OnPostCreate(int width, int height) { (void)width; (void)height; }
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  virtual void OnLBtnDown(int x, int y) { (void)x; (void)y; }
  virtual void OnLBtnDblClk(int x, int y) { (void)x; (void)y; }
  virtual void OnMouseMove(int x, int y) { (void)x; (void)y; }
  virtual void OnMouseHover(int x, int y) { (void)x; (void)y; }
  virtual void OnMouseOut(int x, int y) { (void)x; (void)y; }
  virtual void OnSetCursor(int x, int y);
  virtual void OnLBtnUp(int x, int y) { (void)x; (void)y; }
  virtual void OnRBtnDown(int x, int y) { (void)x; (void)y; }
  virtual void OnRBtnUp(int x, int y) { (void)x; (void)y; }
  virtual void OnRBtnDblClk(int x, int y) { (void)x; (void)y; }
  virtual void OnWheel(int delta) { (void)delta; }
  virtual void SnapToEdges() {}
  // Window messages; pointers travel in the pointer-sized arguments.
  virtual intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                           intptr_t a4 = 0);
  virtual void Invalidate();
  virtual void Refresh() {}
  // Advances the alpha fade; white with the current alpha.
  virtual uint32_t UpdateAlpha();
  // Repaints and composes the tree; whether the parent must take this window again.
  virtual bool Render(bool force);
  virtual bool GetOverlayRect(WindowRect* out) { (void)out; return false; }
  virtual void DrawOverlay() {}
  // The bytes of the window's state stored in a replay's window-state block
  // (none for a plain window).
  virtual std::vector<uint8_t> GetReplayStateBytes() { return {}; }
  virtual void SetId(int32_t id) { id_ = id; }
  virtual int32_t GetWndKind() { return kWndKindPlain; }
  virtual void OnMouseEnter() {}
  virtual void OnMouseLeave() {}
  // The window's textured quad for a render-primitive parent (null without a renderer).
  virtual RenderPrimQuad* MakeQuad();
  // The deepest shown window under a point in the parent's coordinates.
  virtual UIWindow* HitTest(int px, int py);
  virtual void PostRender();

  // --- construction and the tree ---
  // Gives the window a new surface of width x height filled with the key
  // colour, then OnCreate and OnPostCreate.
  void Create(int width, int height);
  // Appends a child on top of its siblings; the child count.
  size_t AddChild(UIWindow* child);
  void AddChildAtBottom(UIWindow* child);
  // Unlinks a child (deleting it when asked); the manager forgets it first.
  void RemoveChild(UIWindow* child, bool deleteIt);
  // Deletes every child in list order.
  void DeleteAllChildren();
  UIWindow* GetRootWindow();
  void GetAbsolutePos(int* x, int* y) const;
  bool HasAncestor(const UIWindow* window) const;
  bool IsSelfOrDescendant(const UIWindow* window) const;
  UIWindow* FindChildBySerial(uint32_t serial) const;
  // The nearest focusable child before the given focusable child.
  UIWindow* FindPrevFocusable(UIWindow* child) const;
  void InvalidateAll();
  void SendPageUp();
  void SendPageDown();
  // Restores the texts of the edit controls among the children from a
  // replay record (a 32-bit flag, then per edit child in list order a 32-bit
  // length and that many bytes); the bytes the record took, 0 when its flag
  // is 0 or the record is cut short (then no text is set).
  size_t ApplyEditTexts(const uint8_t* record, size_t size);
  // Records the texts of the edit controls among the children (replay event
  // 902) while a replay is recorded and behaviour flag 6 of the id is set.
  void RecordReplayEditTexts();
  // Repaints the window when it is dirty and lets its shown children copy
  // themselves into its surface, without copying it anywhere; true when
  // something was drawn (a scrolling parent then copies the visible part).
  bool PaintInPlace(bool force);
  // Runs OnDestroy on the whole window, then deletes it (null: nothing).
  static void DestroyWindow(UIWindow* window);

  // --- helpers ---
  static bool IsStrictlyInside(int left, int top, int right, int bottom, int x, int y) {
    return left < x && x < right && top < y && y < bottom;
  }
  static bool ContainsLinkTag(std::string text);
  static MoneyColors GetMoneyColor(int64_t amount);

  // --- drawing on the surface (coordinates relative to the window, COLORREF colours) ---
  void ClearDC(uint32_t colour);
  void FillRectRaw(const WindowRect& rect, uint32_t colour);
  void FillRect(int x, int y, int width, int height, uint32_t colour);
  void DrawBox(int x, int y, int width, int height, uint32_t colour);
  void DrawRoundBox(int x, int y, int width, int height, uint32_t colour);
  void FillRoundBox(int x, int y, int width, int height, uint32_t colour);
  void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t colour);
  bool DrawBitmap(int x, int y, const CBitmapRes* bitmap, bool keyed);
  bool DrawBitmapPart(int x, int y, const CBitmapRes* bitmap, bool keyed, bool whole, int sourceX, int sourceY,
                      int sourceWidth, int sourceHeight);
  void DrawBitmapStretched(int x, int y, int width, int height, int imageWidth, int imageHeight,
                           const uint32_t* pixels, bool keyed);
  // The same, each pixel multiplied by a colour (0xAARRGGBB) and blended over
  // the surface by the alpha that gives.
  void DrawBitmapStretchedShaded(int x, int y, int width, int height, int imageWidth, int imageHeight,
                                 const uint32_t* pixels, uint32_t colour);
  void DrawBitmapTinted(int kind, int x, int y, const CBitmapRes* bitmap, bool keyed, bool discard);
  // palette null: the sprite's own colours; actionIndex: the action of the pair drawn.
  void DrawActSprite(const CSprRes* sprite, const CActRes* action, int x, int y, int boxWidth, int boxHeight,
                     int periodMs, bool scale, const CBitmapRes* backdrop, const uint32_t* palette = nullptr,
                     int actionIndex = 0);
  void DrawMoneyText(int32_t amount, std::string_view text, int x, int y);
  // Queues a sprite quad at a point relative to the parent (see FlushSpriteQuads).
  void AddSpriteQuad(int px, int py, const SprImage* image, const ActClip& clip, float zoom, float angle,
                     uint32_t colour, const uint32_t* palette, float extraScale);
  // Hands the queued sprite quads to the renderer's 2D list and empties the queue.
  void FlushSpriteQuads();

  // --- fields ---
  UIWindow* GetParent() const { return parent_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  bool IsShown() const { return shown_ != 0; }
  int32_t GetId() const { return id_; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  uint32_t GetSerial() const { return serial_; }
  bool HasRenderPrimitives() const { return renderPrimitives_ != 0; }
  bool IsDirty() const { return dirty_ != 0; }
  CDCBitmap* GetSurface() const { return surface_; }
  const std::vector<UIWindow*>& GetChildren() const { return children_; }
  int32_t GetWindowClass() const { return windowClass_; }
  void SetWindowClass(int32_t value) { windowClass_ = value; }
  int32_t GetAlpha() const { return alpha_; }
  uint32_t GetTargetAlpha() const { return targetAlpha_; }
  // Starts a fade towards the target (0..255) from now.
  void SetTargetAlpha(uint32_t target);
  size_t QueuedSpriteQuads() const { return spriteQuads_.size(); }
  bool opaqueText = false;
  const uint32_t textBackgroundColour = 0;

  // --- text services (8-bit texts in the code page of the language; a
  // length of 0 means the whole text; fonts are face, size, bold, italic) ---
  // The next colour code ("^" and six hexadecimal digits, all inside the
  // text) at or after pos, or the text's length.
  static size_t FindNextColorCode(std::string_view text, size_t pos);
  // When the text starts with "^": the colour of the six bytes after it (a
  // byte that is no digit, or is missing, counts as 0) and the text after the
  // code; otherwise the text unchanged and the colour left alone.
  static std::string_view ParseColorCode(std::string_view text, uint32_t* colour);
  static std::string RemoveColorCodes(std::string_view text);
  static std::string StripTagPair(std::string_view text, std::string_view open, std::string_view close);
  static std::string StripInfoTags(std::string_view text);
  static std::string StripItemTags(std::string_view text);
  static std::string StripNaviTags(std::string_view text);
  static std::string StripQuestTags(std::string_view text);
  static std::string StripTipboxTags(std::string_view text);
  static std::string StripUrlTags(std::string_view text);
  static std::string RemoveInfoSections(std::string_view text);
  static void CollectTaggedLinks(std::string_view text, std::string_view open, std::string_view close,
                                 std::vector<TaggedLinkInfo>& out);
  static void CollectNaviLinks(std::string_view text, std::vector<TaggedLinkInfo>& out);
  static void CollectTipboxLinks(std::string_view text, std::vector<TaggedLinkInfo>& out);
  static void CollectUrlLinks(std::string_view text, std::vector<TaggedLinkInfo>& out);
  int GetTextWidth(std::string_view text, int length, int face, int size, bool bold, bool italic) const;
  int GetStringWidth(const std::string& text, int length) const;
  int GetTextHeight(std::string_view text, int length, int face, int size, bool bold, bool italic) const;
  void GetTextExtent(int* width, int* height, std::string_view text, int length, int face, int size, bool bold,
                     bool italic) const;
  int GetVerticalTextHeight(std::string_view text, int length, int face, int size, bool bold) const;
  int GetMarkupTextWidth(const std::string& text, int face, int size, bool bold) const;
  // The next child after the given focusable child that can take the focus.
  UIWindow* FindNextFocusableChild(UIWindow* child) const;

  // --- line breaking and shortening ---
  // Lines that fit the width (newline and backslash-n break); the widths of
  // the lines a break or an overflow closed.
  std::vector<int> SplitTextByWidth(const std::string& text, std::vector<std::string>& lines, int width, int face,
                                    int size, bool bold) const;
  // The same for colour codes and bold marks; a width below 1 breaks only at breaks.
  std::vector<int> SplitMarkupTextByWidth(const std::string& text, std::vector<std::string>& lines, int width,
                                          int face, int size, bool bold) const;
  void WrapTextToLines(std::string_view text, std::vector<std::string>& lines, std::vector<bool>& breaks,
                       int width) const;
  void WrapColorTextToLines(std::string_view text, std::vector<std::string>& lines, int width) const;
  // The text itself, or its longest fitting prefix followed by "..." in this
  // window's ellipsis buffer (overwritten by the next call); null for null.
  const char* GetEllipsisText(const char* text, int width, int face, int size, bool bold);
  std::string MakeEllipsisString(const std::string& text, int width);
  std::string MakeShortDisplayText(int width, const std::string& text, int face, int size, bool bold) const;
  // The longest character-aligned prefix of at most count bytes in this
  // window's cut buffer (overwritten by the next call); the text itself when
  // it is not longer or not even its first character fits; null for null.
  const char* CutTextToBytes(const char* text, int count);

  // --- text drawing (window coordinates, COLORREF colours) ---
  void DrawText(int x, int y, std::string_view text, int length, int face, int size, uint32_t colour, bool bold,
                bool italic);
  // A text the program holds itself (a literal such as a box's caption),
  // which is in the Korean code page whatever the edition's code page is, in
  // the language's default face (an ASCII text as the edition's own).
  void DrawBuiltInText(int x, int y, std::string_view text, int size, uint32_t colour);
  void DrawTextCentered(int x, int y, std::string_view text, int width, int face, int size, uint32_t colour,
                        bool bold);
  void DrawTextRightAligned(int x, int y, std::string_view text, int length, int face, int size, uint32_t colour,
                            bool bold);
  void DrawTextShadowed(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t shadow, int face,
                        int size, bool bold);
  void DrawTextDoubled(int x, int y, std::string_view text, uint32_t first, uint32_t second, int length, int face,
                       int size);
  void DrawTextOpaque(int x, int y, std::string_view text, int length, int face, int size, uint32_t colour,
                      uint32_t background);
  void DrawTextOutlined(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t outline, int face,
                        int size, bool bold, bool italic);
  void DrawTextOutlinedCentered(int x, int y, std::string_view text, int width, int length, uint32_t colour,
                                uint32_t outline, int face, int size, bool bold);
  void DrawTextOutlinedRightAligned(int x, int y, std::string_view text, int length, uint32_t colour,
                                    uint32_t outline, int face, int size, bool bold);
  void DrawTextOutlinedShifted(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t outline,
                               int face, int size, bool bold);
  void DrawVerticalText(int x, int y, std::string_view text, int length, int face, int size, uint32_t colour);
  void DrawColorCodedText(int x, int y, std::string_view text, int length, uint32_t* colour, int face, int size,
                          bool shadow);
  void DrawColorCodedTextEx(int x, int y, std::string_view text, int length, uint32_t* colour, int face, int size,
                            bool bold, bool italic, bool shadow);
  void DrawColorCodedTextOutlined(int x, int y, std::string_view text, int length, uint32_t* colour,
                                  uint32_t outline, int face, int size, bool bold);
  void DrawColorCodedTextRtl(int right, int y, std::string_view text, int length, uint32_t* colour, int face,
                             int size);
  void DrawMarkupLine(int x, int y, const std::string& text, int clip, int alignment, int face, int size,
                      uint32_t colour, bool bold);
  void DrawClippedLine(int x, int y, const std::string& text, int clip, int alignment, uint32_t colour,
                       uint32_t outline, int face, int size, bool bold, int outlineFlag);
  int DrawWrappedText(int x, int y, const std::string& text, int width, int gap, int alignment, int face, int size,
                      uint32_t colour, bool bold);
  // The scale and origin that fit the sprite clips of one motion into a box
  // (the caller draws the clips there); false when the first clip has no image.
  static bool FitActionToBox(const ActMotion* motion, const CSprRes* sprite, int boxWidth, int boxHeight, int* x,
                             int* y, float* scale);

  // --- the manager ---
  // The manager this window belongs to (its own, else its nearest ancestor's).
  UIWindowMgr* Manager() const;
  // The window context through the manager (null without one).
  const ui::WindowContext* Context() const;
  // The edition's language type and text code page through the context (the
  // home edition's without one).
  int LanguageType() const;
  int TextCodePage() const;
  // Whether texts may carry charset marks (off without a context): text cut
  // into lines copies the first mark to the lines after the first.
  bool TextCharsetMarks() const;
  // The client's item tables through the context's client state (empty
  // tables without a context): item records name themselves through them.
  const ItemTables& ItemKinds() const;
  // The text of a message number from the client state's message table
  // through the context ("" for a negative number, "NO MSG" without one).
  const char* MsgText(int number) const;
  // That table itself (null without a context).
  const MsgStringTable* MsgStrings() const;
  // Makes a window of the class belonging to this window's manager (not yet a child).
  template <typename T, typename... Args>
  T* NewChild(Args&&... args) {
    T* window = new T(std::forward<Args>(args)...);
    window->AttachManager(Manager());
    return window;
  }

 protected:
  ui::ScreenRenderer* Screen() const override;
  uint32_t NowMs() const;

  UIWindow* parent_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t x_ = 0;
  int32_t y_ = 0;
  CDCBitmap* surface_ = nullptr;  // owned
  int32_t shown_ = 1;
  int32_t id_ = kNoWindowId;
  int32_t state_ = 0;
  uint32_t targetAlpha_ = 255;
  uint32_t fadeStart_ = 0;
  int32_t alpha_ = 255;
  int32_t windowClass_ = 4;
  std::vector<UIWindow*> children_;  // owned; the first is painted first
  int32_t dirty_ = 1;
  std::vector<RenderPrimQuad*> spriteQuads_;
  uint32_t serial_ = 0;
  uint8_t renderPrimitives_ = 0;

 private:
  // A new surface of that size filled with the colour key; the texture is
  // dropped and the window redrawn.
  void ResetSurface(int width, int height);
  enum class ColourSegments { kPlain, kShadow, kOutline };
  void DrawColourSegments(int x, int y, std::string_view text, int length, uint32_t* colour, const ui::FontSpec& font,
                          ColourSegments style, uint32_t outline, bool honourOpaque);
  // Text on the surface through the window context (nothing without either).
  void PutText(int x, int y, std::string_view text, const ui::FontSpec& font, uint32_t colour);
  // The shortening loop of MakeEllipsisString and MakeShortDisplayText.
  std::string ShortenToWidth(const std::string& text, int width, const ui::FontSpec& font) const;

  std::string ellipsisBuffer_;
  std::string cutBuffer_;
  friend class UIWindowMgr;
  // Hands the manager (and a serial number from it) to the window and its subtree.
  void AttachManager(UIWindowMgr* manager);

  UIWindowMgr* manager_ = nullptr;
};
