#include "harness/Sweep.h"

#include <algorithm>
#include <regex>
#include <set>
#include <tuple>

#include "harness/UiHarness.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/core/UIWindow.h"

namespace uiharness {

namespace {

// The glyphs of a text may reach one pixel past its window (a shadow, an
// outline): what the window cuts off is one pixel's worth at most.
constexpr int kSlack = 1;

bool IsHigh(unsigned char b) { return b >= 0xA1 && b != 0xFF; }

}  // namespace

std::string_view HangulRun(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (!IsHigh(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsHigh(static_cast<unsigned char>(text[end]))) ++end;
    bool syllables = (end - i) % 2 == 0;
    for (size_t k = i; syllables && k < end; k += 2) {
      const unsigned char lead = static_cast<unsigned char>(text[k]);
      syllables = lead >= 0xB0 && lead <= 0xC8;
    }
    if (syllables) return text.substr(i, end - i);
    i = end;
  }
  return {};
}

bool DrawsLatinCodePage(int languageType) {
  switch (languageType) {
    case 0: case 2: case 3: case 4: case 5: case 19: return false;
    default: return true;
  }
}

std::vector<SweepFinding> SweepTexts(const UiHarness& harness, bool latinCodePage) {
  static const std::regex kMarked(R"(<<MSG ([0-9]+)>>)");
  static const std::regex kCapitals(R"((^|[^A-Za-z0-9_])([A-Z][A-Z0-9]*(_[A-Z0-9]+)+)(?=$|[^A-Za-z0-9_]))");
  // A bracketed name followed by " : " and its value is a label ("[C-Code] :
  // RXK-KKP", the last line of a player's menu), not a placeholder.
  static const std::regex kBracketed(R"(\[[A-Za-z]+-[A-Za-z]+\](?! : \S))");
  static const std::regex kFormat(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?(l|ll|h)?[sdiuxXcf])");
  std::vector<SweepFinding> out;
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  auto add = [&](const std::string& kind, const std::string& window, const std::string& detail,
                 const std::string& where = {}) {
    if (seen.insert({kind, window, detail}).second) out.push_back({kind, window, detail, where});
  };
  for (const UiHarness::WindowText& shown : harness.ShownTexts()) {
    const std::string& text = shown.drawn.text;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kMarked); it != std::sregex_iterator(); ++it)
      add("empty-message", shown.path, (*it)[1].str());
    const std::string plain = std::regex_replace(text, kMarked, " ");
    if (plain.find("NO MSG") != std::string::npos) add("no-msg", shown.path, plain);
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), kCapitals); it != std::sregex_iterator(); ++it)
      add("raw-name", shown.path, (*it)[2].str());
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), kBracketed); it != std::sregex_iterator(); ++it)
      add("raw-name", shown.path, it->str());
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), kFormat); it != std::sregex_iterator(); ++it)
      add("raw-format", shown.path, plain);
    if (latinCodePage && !HangulRun(plain).empty()) add("garbled", shown.path, plain);
    const TextLog::Drawn& d = shown.drawn;
    // A marked message stands for an empty text: its size says nothing.
    if (plain != text) continue;
    const int width = shown.window->GetWidth(), height = shown.window->GetHeight();
    // An edit line without the focus runs on past its right edge, which ends
    // it (with the focus it scrolls to the caret).
    const bool editLine = dynamic_cast<const UIEditCtrl*>(shown.window) != nullptr;
    if (d.HasInk() && (d.inkLeft < -kSlack || d.inkTop < -kSlack || (!editLine && d.inkRight > width + kSlack) ||
                       d.inkBottom > height + kSlack))
      add("leaves-control", shown.path, text,
          "ink " + std::to_string(d.inkLeft) + "," + std::to_string(d.inkTop) + " to " + std::to_string(d.inkRight) +
              "," + std::to_string(d.inkBottom) + " in " + std::to_string(width) + "x" + std::to_string(height));
  }
  return out;
}

}  // namespace uiharness
