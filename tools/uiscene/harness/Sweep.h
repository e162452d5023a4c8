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
//                   brackets ("[C-Code]" alone; followed by " : " and a
//                   value it is the label of that value)
//   raw-format      a format left unfilled ("%d", "%s")
//   leaves-control  a text whose glyphs run outside the rectangle of the
//                   window (control) it is drawn in (an edit line's past its
//                   right edge is not counted: that edge ends the line)
//   garbled         Korean text drawn in a Latin code page: a run of bytes
//                   that reads as Hangul syllables in code page 949 and as
//                   accented letters ("\xC0\xFC\xC3\xBC", "ÀüÃ¼") here
//                   (only when the windows draw a Latin code page)
#include <string>
#include <string_view>
#include <vector>

namespace uiharness {

class UiHarness;

struct SweepFinding {
  std::string kind;
  std::string window;  // the window's place in the tree
  std::string detail;  // the message number, the name or the text
  std::string where;   // the text's rectangle and the window's size (leaves-control)
};

// The findings of the texts the shown windows show now, each once; the
// garbled check runs when the windows draw a Latin code page.
std::vector<SweepFinding> SweepTexts(const UiHarness& harness, bool latinCodePage);

// The first run of bytes from 0xA1 up in the text that splits whole into
// Hangul syllables of code page 949 (first byte 0xB0 to 0xC8, second 0xA1
// to 0xFE), or empty: a lone accented letter or a symbol pair of 949
// ("\xA1\xDC") is no such run.
std::string_view HangulRun(std::string_view text);

// Whether the edition of a language (service) type draws its texts in a
// Latin code page (the Korean, Japanese, Chinese, Thai and Arabic ones do not).
bool DrawsLatinCodePage(int languageType);

}  // namespace uiharness
