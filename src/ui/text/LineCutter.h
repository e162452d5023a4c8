#pragma once
// The window half of the line cutter: CCreateLineInfo lays one marked-up text
// out for an owner window (LineCutterLayout.h) and turns the pieces into child
// windows: runs of text become LineCutter::UIText windows, links become
// underlined link buttons that report clicks to their parent as message 98.
// The owner takes the lines, adds the windows to a window (which then owns
// them) and destroys the cutter.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/text/LineCutterLayout.h"
#include "ui/core/UIWindow.h"

namespace LineCutter {

// One piece of text in one font and colour; mouse events go on to the parent
// with the point moved by the piece's position.
class UIText : public UIWindow {
 public:
  UIText() = default;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;

  uint32_t colour = 0;
  int32_t fontSize = 12;
  uint8_t bold = 0;
  uint8_t italic = 0;
  uint8_t outline = 0;
  uint32_t outlineColour = 0xFFFFFF;
  std::string text;
};

}  // namespace LineCutter

class CCreateLineInfo {
 public:
  // With an owner window and a text the whole layout runs at once; with
  // neither nothing happens. The child windows belong to the owner's manager
  // but to no parent until the caller adds them.
  CCreateLineInfo(UIWindow* owner, const char* text, int width, int lineSpacing, LineCutter::TextStyle style,
                  bool outline, uint32_t outlineColour, uint8_t alignment);
  virtual ~CCreateLineInfo();
  CCreateLineInfo(const CCreateLineInfo&) = delete;
  CCreateLineInfo& operator=(const CCreateLineInfo&) = delete;

  // The lines of child windows, left to right; the caller takes ownership of
  // the windows (windows not taken are deleted with the cutter).
  std::vector<std::vector<UIWindow*>> GetLines();
  int32_t GetTotalHeight() const { return totalHeight_; }
  // Runs the layout again on the stored text.
  void Relayout();

 private:
  class OwnerMeasurer;
  void Run();
  void FreeUntaken();

  UIWindow* owner_;
  std::string text_;
  int width_;
  int lineSpacing_;
  LineCutter::TextStyle style_;
  bool outline_;
  uint32_t outlineColour_;
  uint8_t alignment_;
  std::unique_ptr<OwnerMeasurer> measurer_;
  std::vector<std::vector<UIWindow*>> lines_;
  bool taken_ = false;
  int32_t totalHeight_ = 0;
};
