#pragma once
// The sweep of a scene's texts: what a window shows that a finished game
// would not. Run over a game folder whose empty messages are marked
// (UiHarness::MarkEmptyMessages), it finds
//   empty-message   a text the window reads from the message table that the
//                   folder leaves empty (a blank label or row; the detail is
//                   the message number)
//   no-msg          "NO MSG" (a message the table does not hold at all)
//   raw-name        an identifier shown as it stands: a name in capitals
//                   with underscores ("SHORTCUT1_1") or a placeholder in
//                   brackets ("[C-Code]")
//   raw-format      a format left unfilled ("%d", "%s")
//   leaves-control  a text whose glyphs run outside the rectangle of the
//                   window (control) it is drawn in
#include <string>
#include <vector>

namespace uiharness {

class UiHarness;

struct SweepFinding {
  std::string kind;
  std::string window;  // the window's place in the tree
  std::string detail;  // the message number, the name or the text
  std::string where;   // the text's rectangle and the window's size (leaves-control)
};

// The findings of the texts the shown windows show now, each once.
std::vector<SweepFinding> SweepTexts(const UiHarness& harness);

}  // namespace uiharness
