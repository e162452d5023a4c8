/*
 * Answers lookups from fixed tables: a system face name gives its substitute families, and a
 * character set number gives a sample character and a language tag. FindFaceAlias returns a
 * pointer into a static table, so the result stays valid while the program runs and is not to be
 * freed. The sample characters stand in ScriptSamples, in ScriptOfCharset and in the per-script
 * lists, and these must be changed together.
 */
#include "platform/text/FontNames.h"

#include <array>

namespace platform {
namespace {

using namespace std::string_view_literals;

// Korean faces first: the game's own language.
constexpr std::array kKoreanSansNames = {
    u8"굴림"sv, u8"Gulim"sv, u8"굴림체"sv, u8"GulimChe"sv, u8"돋움"sv, u8"Dotum"sv, u8"돋움체"sv, u8"DotumChe"sv,
    u8"맑은 고딕"sv, u8"Malgun Gothic"sv, u8"새굴림"sv, u8"New Gulim"sv};
// Plain char is enough for these ASCII names, while the face names above are char8_t so that their
// Hangul is UTF-8 whatever the compiler's character set.
constexpr std::array kKoreanSansSubstitutes = {"NanumGothic"sv, "NanumBarunGothic"sv, "Noto Sans CJK KR"sv,
                                            "Noto Sans KR"sv, "UnDotum"sv, "Baekmuk Gulim"sv};

constexpr std::array kKoreanSerifNames = {u8"바탕"sv, u8"Batang"sv, u8"바탕체"sv, u8"BatangChe"sv,
                                          u8"궁서"sv, u8"Gungsuh"sv, u8"궁서체"sv, u8"GungsuhChe"sv};
// The last entry is a sans-serif face, so Korean text still finds Hangul when none of the serif
// families is installed.
constexpr std::array kKoreanSerifSubstitutes = {"NanumMyeongjo"sv, "Noto Serif CJK KR"sv, "UnBatang"sv,
                                             "Baekmuk Batang"sv, "NanumGothic"sv};

// The full-width letters in these names are not ASCII, so case folding leaves them alone and they
// match only byte for byte.
constexpr std::array kJapaneseNames = {u8"ＭＳ Ｐゴシック"sv, u8"MS PGothic"sv, u8"ＭＳ ゴシック"sv, u8"MS Gothic"sv,
                                       u8"ＭＳ Ｐ明朝"sv,      u8"MS PMincho"sv, u8"ＭＳ 明朝"sv,      u8"MS Mincho"sv,
                                       u8"メイリオ"sv,         u8"Meiryo"sv,     u8"MS UI Gothic"sv};
// Gothic and Mincho names share this list, so a Mincho request also gets a gothic face.
constexpr std::array kJapaneseSubstitutes = {"Noto Sans CJK JP"sv, "IPAPGothic"sv, "IPAGothic"sv, "VL PGothic"sv,
                                          "TakaoPGothic"sv};

constexpr std::array kSimplifiedNames = {u8"宋体"sv, u8"SimSun"sv, u8"新宋体"sv, u8"NSimSun"sv,
                                         u8"黑体"sv, u8"SimHei"sv, u8"微软雅黑"sv, u8"Microsoft YaHei"sv};
constexpr std::array kSimplifiedSubstitutes = {"Noto Sans CJK SC"sv, "WenQuanYi Zen Hei"sv, "AR PL UMing CN"sv,
                                            "Droid Sans Fallback"sv};

constexpr std::array kTraditionalNames = {u8"細明體"sv, u8"MingLiU"sv, u8"新細明體"sv, u8"PMingLiU"sv,
                                          u8"微軟正黑體"sv, u8"Microsoft JhengHei"sv};
constexpr std::array kTraditionalSubstitutes = {"Noto Sans CJK TC"sv, "AR PL UMing TW"sv, "WenQuanYi Zen Hei"sv,
                                             "Droid Sans Fallback"sv};

constexpr std::array kArialNames = {u8"Arial"sv, u8"Helvetica"sv, u8"Microsoft Sans Serif"sv, u8"MS Sans Serif"sv};
constexpr std::array kArialSubstitutes = {"Liberation Sans"sv, "Arimo"sv, "DejaVu Sans"sv};

constexpr std::array kTahomaNames = {u8"Tahoma"sv, u8"Verdana"sv, u8"Segoe UI"sv};
// The same three families as for Arial in another order, so the name asked for decides between
// them when several are installed.
constexpr std::array kTahomaSubstitutes = {"DejaVu Sans"sv, "Liberation Sans"sv, "Arimo"sv};

// The Latin system faces have Thai and Arabic glyphs of their own (Tahoma's
// Thai is looped and sans-serif, as Loma's is; Kacst Office is a plain Arabic
// sans), which the Latin substitutes lack.
constexpr std::array kThaiSansSubstitutes = {"Loma"sv, "Garuda"sv, "Tlwg Typo"sv, "Noto Sans Thai"sv, "Waree"sv};
constexpr std::array kArabicSansSubstitutes = {"KacstOffice"sv, "KacstBook"sv, "Noto Sans Arabic"sv,
                                            "Noto Naskh Arabic"sv, "DejaVu Sans"sv};
// The two characters equal the samples ScriptOfCharset gives for 222 and 178; if one side changes
// alone, the script no longer matches its list.
const ScriptSubstitutes kLatinSansScripts[] = {{0x0E01, kThaiSansSubstitutes}, {0x0627, kArabicSansSubstitutes}};

constexpr std::array kTimesNames = {u8"Times New Roman"sv, u8"Times"sv};
constexpr std::array kTimesSubstitutes = {"Liberation Serif"sv, "Tinos"sv, "DejaVu Serif"sv};

constexpr std::array kCourierNames = {u8"Courier New"sv, u8"Courier"sv};
constexpr std::array kCourierSubstitutes = {"Liberation Mono"sv, "Cousine"sv, "DejaVu Sans Mono"sv};

// The first entry holding a name wins, so a name belongs in one list only. The spans point at the
// static arrays above. Times and Courier keep the defaults: the substitute's own cell height and
// no per-script lists.
const FaceAlias kAliases[] = {
    // The East Asian system faces have a cell exactly one em high.
    {kKoreanSansNames, kKoreanSansSubstitutes, 1.0},   {kKoreanSerifNames, kKoreanSerifSubstitutes, 1.0},
    {kJapaneseNames, kJapaneseSubstitutes, 1.0},       {kSimplifiedNames, kSimplifiedSubstitutes, 1.0},
    {kTraditionalNames, kTraditionalSubstitutes, 1.0}, {kArialNames, kArialSubstitutes, 0.0, kLatinSansScripts},
    {kTahomaNames, kTahomaSubstitutes, 0.0, kLatinSansScripts},           {kTimesNames, kTimesSubstitutes},
    {kCourierNames, kCourierSubstitutes},
};

// Only A to Z change and the locale is not consulted, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Folding keeps lengths equal, so names of different sizes cannot match, and the size test also
// keeps b[i] in range.
bool SameFamilyName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// The whole name must match: "arial" finds the Arial entry, "Arial Bold" gives null.
const FaceAlias* FindFaceAlias(std::string_view family) {
  for (const FaceAlias& alias : kAliases)
    for (std::u8string_view name : alias.names)
      if (SameFamilyName(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()), family))
        return &alias;
  return nullptr;
}

std::span<const char32_t> ScriptSamples() {
  // A character's index is its bit in KeptFace::covers: 0x0627 is at index 8, so its mask is 256.
  // Reordering changes what a mask means, and the 32-bit field limits the list to 32 entries.
  static constexpr char32_t kSamples[] = {U'A',   0x3042, 0xAC00, 0x4E2D, 0x03B1, 0x011F, 0x1EA1,
                                          0x05D0, 0x0627, 0x0101, 0x0436, 0x0E01, 0x0159};
  return kSamples;
}

CharsetScript ScriptOfCharset(int charset) {
  switch (charset) {
    // The symbol character set: its faces need not hold any letter, so the sample is 0.
    case 2: return {0, "en"};
    case 128: return {0x3042, "ja"};
    case 129:
    case 130: return {0xAC00, "ko"};
    // Simplified and Traditional Chinese share one sample, so only the language tag tells them
    // apart.
    case 134: return {0x4E2D, "zh-cn"};
    case 136: return {0x4E2D, "zh-tw"};
    case 161: return {0x03B1, "el"};
    case 162: return {0x011F, "tr"};
    case 163: return {0x1EA1, "vi"};
    case 177: return {0x05D0, "he"};
    case 178: return {0x0627, "ar"};
    case 186: return {0x0101, "lv"};
    case 204: return {0x0436, "ru"};
    case 222: return {0x0E01, "th"};
    case 238: return {0x0159, "cs"};
    // Unlisted numbers are treated as Latin, including 0, and 1 if a caller has not resolved it.
    default: return {U'A', "en"};
  }
}

}  // namespace platform
