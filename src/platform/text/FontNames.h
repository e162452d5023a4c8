#pragma once
// The system face names the game asks for and the installed families that
// substitute for them, and what each font character set needs of a face.
#include <span>
#include <string_view>

namespace platform {

struct CharsetScript {
  char32_t sample;   // a character every face of the character set has (0: no test)
  const char* lang;  // fontconfig language tag
};

// For a character set other than the default one (1), which callers turn into
// the character set of the active code page first.
CharsetScript ScriptOfCharset(int charset);

// Every sample ScriptOfCharset gives other than 0, each once.
std::span<const char32_t> ScriptSamples();

// Substitutes of a system face for one script: the system's face carries the
// glyphs of that script too, and a face that has them is taken first.
struct ScriptSubstitutes {
  char32_t sample;                              // the character set's sample (ScriptOfCharset)
  std::span<const std::string_view> substitutes;  // installed families, best first
};

struct FaceAlias {
  std::span<const std::u8string_view> names;  // UTF-8, compared ignoring ASCII case
  std::span<const std::string_view> substitutes;    // installed families, best first
  // The system face's cell height (Windows ascent plus descent) per em, by
  // which a positive height is turned into an em size for a substitute, so that
  // it draws as large as the face it substitutes for; 0: the substitute's own.
  double cellPerEm = 0.0;
  // Tried before substitutes when the text's script is one of these.
  std::span<const ScriptSubstitutes> byScript = {};
};

// The substitutes of a system face name, or null when the name is not one.
const FaceAlias* FindFaceAlias(std::string_view family);

// Compares two UTF-8 names ignoring ASCII case.
bool SameFamilyName(std::string_view a, std::string_view b);

}  // namespace platform
