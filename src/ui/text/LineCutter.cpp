/*
 * Turns the pieces of one marked-up text into child windows of an owner. CCreateLineInfo builds a
 * measurer on the owner and runs a layout with it, then makes a text window or a link button for
 * each piece that has something to show. It owns these windows until GetLines hands them out, and
 * destroys the ones that were not. A text window draws its one run and passes mouse events to its
 * parent in the parent's coordinates.
 */
#include "ui/text/LineCutter.h"

#include "ui/controls/UITextButton.h"
#include "ui/manager/UIWindowMgr.h"

namespace LineCutter {

// --- a text piece ---

void UIText::OnDraw() {
  ClearDC(0xFFFF00FF);
  if (outline)
    DrawTextOutlined(1, 1, text, 0, colour, outlineColour, 0, fontSize, bold != 0, italic != 0);
  else
    DrawText(0, 0, text, 0, 0, fontSize, colour, bold != 0, italic != 0);
}

void UIText::OnLBtnDown(int x, int y) {
  if (parent_) parent_->OnLBtnDown(x + x_, y + y_);
}
void UIText::OnLBtnDblClk(int x, int y) {
  if (parent_) parent_->OnLBtnDblClk(x + x_, y + y_);
}
void UIText::OnMouseMove(int x, int y) {
  if (parent_) parent_->OnMouseMove(x + x_, y + y_);
}
void UIText::OnSetCursor(int x, int y) {
  if (parent_) parent_->OnSetCursor(x + x_, y + y_);
}
void UIText::OnLBtnUp(int x, int y) {
  if (parent_) parent_->OnLBtnUp(x + x_, y + y_);
}
void UIText::OnRBtnDown(int x, int y) {
  if (parent_) parent_->OnRBtnDown(x + x_, y + y_);
}
void UIText::OnRBtnUp(int x, int y) {
  if (parent_) parent_->OnRBtnUp(x + x_, y + y_);
}
void UIText::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

// --- a link button ---

}  // namespace LineCutter

// Measures through the owner window's text services (face 0).
class CCreateLineInfo::OwnerMeasurer : public LineCutter::Measurer {
 public:
  explicit OwnerMeasurer(UIWindow* owner) : owner_(owner) {}
  void Measure(std::string_view text, int size, bool bold, bool italic, int* width, int* height) override {
    owner_->GetTextExtent(width, height, text, 0, 0, size, bold, italic);
  }

 private:
  UIWindow* owner_;
};

CCreateLineInfo::CCreateLineInfo(UIWindow* owner, const char* text, int width, int lineSpacing,
                                 LineCutter::TextStyle style, bool outline, uint32_t outlineColour, uint8_t alignment)
    : owner_(owner),
      text_(text ? text : ""),
      width_(width),
      lineSpacing_(lineSpacing),
      style_(style),
      outline_(outline),
      outlineColour_(outlineColour),
      alignment_(alignment) {
  // Without both there is no measurer, which is also what makes a later Relayout return at once.
  if (!owner || !text) return;
  measurer_ = std::make_unique<OwnerMeasurer>(owner);
  Run();
}

CCreateLineInfo::~CCreateLineInfo() { FreeUntaken(); }

// Clearing taken_ makes the cutter the owner again of whatever the next Run creates; windows
// already handed out are left alone.
void CCreateLineInfo::FreeUntaken() {
  if (!taken_)
    for (auto& line : lines_)
      for (UIWindow* window : line) UIWindow::DestroyWindow(window);
  lines_.clear();
  taken_ = false;
}

// Hands out a copy of the pointers. The cutter's own list stays until the next Run, so a second
// call returns the same windows.
std::vector<std::vector<UIWindow*>> CCreateLineInfo::GetLines() {
  taken_ = true;
  return lines_;
}

void CCreateLineInfo::Relayout() {
  if (!owner_ || !measurer_) return;
  Run();
}

void CCreateLineInfo::Run() {
  FreeUntaken();
  // A new Layout for each run, because scanning changes its text, its bold and italic counts and
  // its default colour.
  LineCutter::Layout layout(measurer_.get(), text_, width_, lineSpacing_, style_, outline_, alignment_);
  if (owner_->Manager()) layout.SetItemNames(owner_->Manager()->itemNames);
  layout.SetMsgStrings(owner_->MsgStrings());
  layout.Run();
  totalHeight_ = layout.GetTotalHeight();
  for (const LineCutter::Line& line : layout.GetLines()) {
    // Added before its pieces are looked at, so a blank line keeps its place as an empty list.
    lines_.emplace_back();
    for (const LineCutter::Piece& piece : line) {
      UIWindow* window = nullptr;
      if (piece.isLink) {
        if (piece.text.empty() || piece.fields.empty()) continue;
        // An underlined text button in the link colour; its id is the link kind.
        auto* button = owner_->NewChild<UITextButton>();
        button->SetText(piece.text, piece.colour, 0, piece.fontSize, false, true);
        button->overColour = piece.hoverColour;
        button->SetId(piece.kind);
        // The piece is already one pixel wider than its text, so a text measured at 40 is fitted
        // with 42.
        button->FitText(piece.width + 1, piece.height);
        button->linkFields = piece.fields;
        window = button;
      } else {
        if (piece.text.empty()) continue;
        auto* text = owner_->NewChild<LineCutter::UIText>();
        text->colour = piece.colour;
        text->fontSize = piece.fontSize;
        text->bold = piece.bold;
        text->italic = piece.italic;
        text->outline = outline_ ? 1 : 0;
        text->outlineColour = outlineColour_;
        text->text = piece.text;
        text->Create(piece.width, piece.height);
        window = text;
      }
      window->Move(piece.x, piece.y);
      window->Invalidate();
      lines_.back().push_back(window);
    }
  }
}
