#include "platform/text/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include <fribidi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>
#include <list>
#include <unordered_map>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/LoadedLibrary.h"
#include "platform/text/CodePage.h"
#include "platform/text/FontAnswers.h"
#include "platform/text/FontNames.h"
#include "platform/text/LogText.h"

#if defined(__SANITIZE_ADDRESS__)
// fontconfig drops a few bytes of its configuration parse on the floor when it
// loads its configuration; the leak checker is told so, as it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace platform {
namespace {

std::string ToLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Big-endian UTF-16 (the name table's Windows strings) to UTF-8.
std::string Utf16BeToUtf8(const uint8_t* data, size_t length) {
  std::string out;
  for (size_t i = 0; i + 1 < length; i += 2) {
    char32_t unit = static_cast<char32_t>(data[i] << 8 | data[i + 1]);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length) {
      char32_t low = static_cast<char32_t>(data[i + 2] << 8 | data[i + 3]);
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, unit);
  }
  return out;
}

// Where a face comes from: a file on disk or a private font in memory.
struct FaceSource {
  std::string path;  // empty for memory fonts
  int index = 0;
  std::shared_ptr<const std::vector<uint8_t>> memory;
  std::string family;  // the family it is known by (UTF-8)
  std::string sourceName;
  int weight = kFontWeightNormal;
  bool italic = false;
};

struct InstalledFace {
  FaceSource source;
  uint32_t covers = 0;           // bit i: the face has ScriptSamples()[i]
  FcCharSet* charset = nullptr;  // owned (a copy); null for a face from kept answers
};

// The bit of a script sample in InstalledFace::covers, or -1.
int SampleBit(char32_t sample) {
  const std::span<const char32_t> samples = ScriptSamples();
  for (size_t i = 0; i < samples.size(); ++i)
    if (samples[i] == sample) return static_cast<int>(i);
  return -1;
}

// The files and folders a configuration was read from (and the folders they
// lie in, where a file it would have read when there could appear), the font
// and cache folders it names, and where a user's own configuration would be
// read from, each as it is now; none when it was read from no file.
std::vector<WatchedPath> WatchConfiguration(FcConfig* config) {
  std::set<std::string> paths;
  auto add = [&paths](FcStrList* list, bool withFolders) {
    if (!list) return;
    while (FcChar8* name = FcStrListNext(list)) {
      const std::string path = reinterpret_cast<const char*>(name);
      const size_t slash = path.find_last_of('/');
      if (withFolders && slash != std::string::npos && slash > 0) paths.insert(path.substr(0, slash));
      paths.insert(path);
    }
    FcStrListDone(list);
  };
  add(FcConfigGetConfigFiles(config), true);
  if (paths.empty()) return {};
  add(FcConfigGetConfigDirs(config), true);
  add(FcConfigGetFontDirs(config), false);
  add(FcConfigGetCacheDirs(config), false);
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string userConfig = xdg && *xdg == '/' ? std::string(xdg)
                                 : home && *home   ? std::string(home) + "/.config"
                                                   : std::string();
  if (!userConfig.empty())
    for (const char* leaf : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
      paths.insert(userConfig + leaf);
  if (home && *home)
    for (const char* leaf : {"/.fonts.conf", "/.fonts.conf.d"}) paths.insert(std::string(home) + leaf);
  if (paths.size() > kMaxWatchedPaths) return {};
  std::vector<WatchedPath> watched;
  watched.reserve(paths.size());
  for (const std::string& path : paths) watched.push_back(WatchPath(path));
  return watched;
}

struct PrivateFace {
  uint32_t id = 0;
  FaceSource source;
  std::vector<std::string> familiesLower;
  std::string filePath;  // the file it was added from; empty for memory fonts
  FT_Face probe = nullptr;  // kept open to answer coverage questions
};

int WeightOfFace(FT_Face face) {
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
    if (os2->usWeightClass >= 1 && os2->usWeightClass <= 1000) return os2->usWeightClass;
  }
  return (face->style_flags & FT_STYLE_FLAG_BOLD) ? kFontWeightBold : kFontWeightNormal;
}

bool IsItalicFace(FT_Face face) { return (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

// Every family name a face carries: the name table's family and typographic
// family entries in all languages, and FreeType's family name.
std::vector<std::string> FamilyNamesOfFace(FT_Face face) {
  std::vector<std::string> names;
  auto add = [&names](std::string name) {
    if (name.empty()) return;
    for (const std::string& n : names)
      if (SameFamilyName(n, name)) return;
    names.push_back(std::move(name));
  };
  if (face->family_name) add(face->family_name);
  FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
    if (name.name_id != TT_NAME_ID_FONT_FAMILY && name.name_id != TT_NAME_ID_TYPOGRAPHIC_FAMILY) continue;
    if (name.platform_id == TT_PLATFORM_MICROSOFT &&
        (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_UCS_4 ||
         name.encoding_id == TT_MS_ID_SYMBOL_CS)) {
      add(Utf16BeToUtf8(name.string, name.string_len));
    } else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN) {
      std::string ascii;
      bool ok = true;
      for (FT_UInt k = 0; k < name.string_len; ++k) {
        if (name.string[k] >= 0x80) ok = false;
        ascii.push_back(static_cast<char>(name.string[k]));
      }
      if (ok) add(ascii);
    }
  }
  return names;
}

class FontLibrary {
 public:
  static FontLibrary& Get() {
    // Never destroyed: fonts held by other objects with static lifetime may
    // outlive any ordering of destructors at exit.
    static FontLibrary* library = new FontLibrary;
    return *library;
  }

  FT_Library ft() const { return ft_; }

  FT_Face OpenFace(const FaceSource& source) {
    FT_Face face = nullptr;
    FT_Error err;
    if (source.memory) {
      err = FT_New_Memory_Face(ft_, source.memory->data(), static_cast<FT_Long>(source.memory->size()),
                               source.index, &face);
    } else {
      err = FT_New_Face(ft_, source.path.c_str(), source.index, &face);
    }
    if (err != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  // The character a face must have to serve a character set. A named face asked
  // for with the default character set is taken whatever its script, as the
  // system's font mapper does.
  static char32_t SampleOfRequest(int requested, int effective) {
    return requested == kDefaultCharset ? 0 : ScriptOfCharset(effective).sample;
  }

  // The effective character set: the default one is that of the active code page.
  static int EffectiveCharset(int charset) {
    if (charset != kDefaultCharset) return charset;
    int fromCodePage = CharsetOfCodePage(GetActiveCodePage());
    return fromCodePage;
  }

  // Faces of a private family (exact name), best match first is not sorted.
  std::vector<const PrivateFace*> PrivateFamily(std::string_view family) const {
    std::vector<const PrivateFace*> out;
    std::string lower = ToLowerAscii(family);
    for (const auto& pf : privateFaces_)
      for (const std::string& name : pf->familiesLower)
        if (name == lower) {
          out.push_back(pf.get());
          break;
        }
    return out;
  }

  bool PrivateCovers(const PrivateFace& pf, char32_t sample) const {
    return sample == 0 || FT_Get_Char_Index(pf.probe, sample) != 0;
  }

  // Installed faces of a family (fontconfig's name match), outline fonts only;
  // from the kept answers unless asked of the configuration itself.
  const std::vector<InstalledFace>& InstalledFamily(std::string_view family, bool fromConfiguration = false) {
    std::string key = ToLowerAscii(family);
    auto it = families_.find(key);
    if (it != families_.end() && !(fromConfiguration && FromAnswers(it->second))) return it->second;
    FcConfig* config = Config();
    if (!fromConfiguration) {
      // Reading the configuration may have let go of kept answers.
      it = families_.find(key);
      if (it != families_.end()) return it->second;
    }
    std::vector<InstalledFace> faces;
    FcPattern* pattern = FcPatternCreate();
    std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_CHARSET,
                                            FC_OUTLINE, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(config, pattern, objects);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcBool outline = FcFalse;
        if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        InstalledFace face;
        face.source.path = reinterpret_cast<const char*>(file);
        face.source.sourceName = face.source.path;
        int index = 0;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.source.index = index;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch)
          face.source.weight = FcWeightToOpenType(weight);
        int slant = FC_SLANT_ROMAN;
        if (FcPatternGetInteger(font, FC_SLANT, 0, &slant) == FcResultMatch)
          face.source.italic = slant != FC_SLANT_ROMAN;
        FcChar8* fam = nullptr;
        face.source.family = name;
        for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &fam) == FcResultMatch; ++k) {
          if (k == 0) face.source.family = reinterpret_cast<const char*>(fam);
          if (SameFamilyName(reinterpret_cast<const char*>(fam), family)) {
            face.source.family = reinterpret_cast<const char*>(fam);
            break;
          }
        }
        FcCharSet* cs = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) == FcResultMatch) {
          face.charset = FcCharSetCopy(cs);
          const std::span<const char32_t> samples = ScriptSamples();
          for (size_t k = 0; k < samples.size(); ++k)
            if (FcCharSetHasChar(cs, samples[k])) face.covers |= uint32_t(1) << k;
        }
        faces.push_back(std::move(face));
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // A stable order, so that the same request always picks the same file.
    std::sort(faces.begin(), faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
      return std::tie(a.source.path, a.source.index) < std::tie(b.source.path, b.source.index);
    });
    answersChanged_ = true;
    auto& kept = families_[key];
    kept = std::move(faces);
    return kept;
  }

  static bool FromAnswers(const std::vector<InstalledFace>& faces) {
    return !faces.empty() && !faces.front().charset;
  }

  bool InstalledCovers(std::string_view family, char32_t sample) {
    const int bit = SampleBit(sample);
    const std::vector<InstalledFace>* faces = &InstalledFamily(family);
    // Kept answers tell the script samples apart only.
    if (sample != 0 && bit < 0 && FromAnswers(*faces)) faces = &InstalledFamily(family, true);
    for (const InstalledFace& face : *faces) {
      if (sample == 0) return true;
      if (bit >= 0 ? ((face.covers >> bit) & 1) != 0 : (face.charset && FcCharSetHasChar(face.charset, sample)))
        return true;
    }
    return false;
  }

  // The first family fontconfig ranks for the language that has the character.
  std::optional<std::string> FamilyForCharacter(char32_t ch, const char* lang) {
    auto key = std::make_pair(ch, std::string(lang));
    auto it = byCharacter_.find(key);
    if (it != byCharacter_.end()) return it->second;
    FcConfig* config = Config();
    if (it = byCharacter_.find(key); it != byCharacter_.end()) return it->second;
    std::optional<std::string> found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcCharSet* wanted = nullptr;
    if (ch != 0) {
      wanted = FcCharSetCreate();
      FcCharSetAddChar(wanted, ch);
      FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    }
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    if (set) {
      for (int i = 0; i < set->nfont && !found; ++i) {
        FcPattern* font = set->fonts[i];
        FcBool outline = FcTrue;
        if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) continue;
        FcCharSet* cs = nullptr;
        if (ch != 0 && (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !FcCharSetHasChar(cs, ch)))
          continue;
        FcChar8* fam = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &fam) != FcResultMatch) continue;
        std::string family = reinterpret_cast<const char*>(fam);
        if (!InstalledFamily(family).empty()) found = family;
      }
      FcFontSetDestroy(set);
    }
    if (wanted) FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    byCharacter_.emplace(key, found);
    answersChanged_ = true;
    return found;
  }

  // The installed family a request names, after the system face names: the
  // name itself when installed with the script, else its first substitute with
  // the script.
  std::optional<std::string> ResolveInstalled(std::string_view family, char32_t sample,
                                              double* cellPerEm = nullptr) {
    if (cellPerEm) *cellPerEm = 0.0;
    if (family.empty()) return std::nullopt;
    if (InstalledCovers(family, sample)) return std::string(family);
    if (const FaceAlias* alias = FindFaceAlias(family)) {
      for (const ScriptSubstitutes& script : alias->byScript)
        if (sample != 0 && script.sample == sample)
          for (std::string_view substitute : script.substitutes)
            if (InstalledCovers(substitute, sample)) {
              if (cellPerEm) *cellPerEm = alias->cellPerEm;
              return std::string(substitute);
            }
      for (std::string_view substitute : alias->substitutes)
        if (InstalledCovers(substitute, sample)) {
          if (cellPerEm) *cellPerEm = alias->cellPerEm;
          return std::string(substitute);
        }
    }
    return std::nullopt;
  }

  // Picks the face of a family closest to the weight and slant asked for.
  template <typename Face, typename SourceOf>
  static const Face* PickFace(const std::vector<Face>& faces, int weight, bool italic, SourceOf sourceOf) {
    const Face* best = nullptr;
    int bestScore = 0;
    for (const Face& face : faces) {
      const FaceSource& s = sourceOf(face);
      int score = std::abs(s.weight - weight) + (s.italic != italic ? 2000 : 0);
      if (!best || score < bestScore) {
        best = &face;
        bestScore = score;
      }
    }
    return best;
  }

  std::optional<FaceSource> ChooseInstalledFace(std::string_view family, int weight, bool italic) {
    const auto& faces = InstalledFamily(family);
    const InstalledFace* face =
        PickFace(faces, weight, italic, [](const InstalledFace& f) -> const FaceSource& { return f.source; });
    if (!face) return std::nullopt;
    return face->source;
  }

  std::optional<FaceSource> ChoosePrivateFace(std::string_view family, int weight, bool italic) const {
    std::vector<const PrivateFace*> faces = PrivateFamily(family);
    const PrivateFace* const* face = PickFace(faces, weight, italic,
                                              [](const PrivateFace* f) -> const FaceSource& { return f->source; });
    if (!face) return std::nullopt;
    return (*face)->source;
  }

  int AddPrivateFile(const std::string& path) {
    auto counted = fileCounts_.find(path);
    if (counted != fileCounts_.end()) {
      ++counted->second.first;
      return counted->second.second;
    }
    FT_Face first = nullptr;
    if (FT_New_Face(ft_, path.c_str(), 0, &first) != 0) return 0;
    long faceCount = first->num_faces;
    FT_Done_Face(first);
    int added = 0;
    for (long i = 0; i < faceCount && i < 64; ++i) {
      FaceSource source;
      source.path = path;
      source.index = static_cast<int>(i);
      source.sourceName = path;
      FT_Face face = OpenFace(source);
      if (!face) continue;
      auto pf = std::make_unique<PrivateFace>();
      pf->id = nextId_++;
      for (std::string& name : FamilyNamesOfFace(face)) pf->familiesLower.push_back(ToLowerAscii(name));
      source.family = face->family_name ? face->family_name : "";
      source.weight = WeightOfFace(face);
      source.italic = IsItalicFace(face);
      pf->source = std::move(source);
      pf->filePath = path;
      pf->probe = face;
      privateFaces_.push_back(std::move(pf));
      ++added;
    }
    if (added > 0) fileCounts_[path] = {1, added};
    return added;
  }

  bool RemovePrivateFile(const std::string& path) {
    auto counted = fileCounts_.find(path);
    if (counted == fileCounts_.end()) return false;
    if (--counted->second.first > 0) return true;
    fileCounts_.erase(counted);
    std::erase_if(privateFaces_, [&](const std::unique_ptr<PrivateFace>& pf) {
      if (pf->filePath != path) return false;
      FT_Done_Face(pf->probe);
      return true;
    });
    return true;
  }

  PrivateFontResult AddPrivateMemory(std::vector<uint8_t> data, const std::string& family, uint32_t* id) {
    if (id) *id = 0;
    if (!PrivateFamily(family).empty()) return PrivateFontResult::NameExists;
    FaceSource source;
    source.memory = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    source.family = family;
    source.sourceName = "memory:" + family;
    FT_Face face = OpenFace(source);
    if (!face) return PrivateFontResult::InvalidData;
    auto pf = std::make_unique<PrivateFace>();
    pf->id = nextId_++;
    pf->familiesLower.push_back(ToLowerAscii(family));
    source.weight = WeightOfFace(face);
    source.italic = IsItalicFace(face);
    pf->source = std::move(source);
    pf->probe = face;
    if (id) *id = pf->id;
    privateFaces_.push_back(std::move(pf));
    return PrivateFontResult::Added;
  }

  bool RemovePrivate(uint32_t id) {
    size_t before = privateFaces_.size();
    std::erase_if(privateFaces_, [&](const std::unique_ptr<PrivateFace>& pf) {
      if (pf->id != id || !pf->filePath.empty()) return false;
      FT_Done_Face(pf->probe);
      return true;
    });
    return privateFaces_.size() != before;
  }

  // The face a request gets: a private font of that name, an installed family
  // of that name or its substitute with the script, the default face of the
  // script, or any face at all.
  std::optional<FaceSource> Choose(const FontRequest& request, int charset, double* cellPerEm) {
    *cellPerEm = 0.0;
    char32_t sample = SampleOfRequest(request.charset, charset);
    if (!request.family.empty()) {
      bool privateHit = false;
      for (const PrivateFace* pf : PrivateFamily(request.family))
        if (PrivateCovers(*pf, sample)) privateHit = true;
      if (privateHit) return ChoosePrivateFace(request.family, request.weight, request.italic);
      if (auto family = ResolveInstalled(request.family, sample, cellPerEm))
        return ChooseInstalledFace(*family, request.weight, request.italic);
    }
    std::optional<std::string> family = DefaultFamily(charset, cellPerEm);
    if (!family) family = FamilyForCharacter(0, "en");
    // A face asked for by name that is not there is said once per name,
    // with the face that draws in its place; no face at all once per run.
    if (!request.family.empty() && saidMissing_.insert(request.family).second) {
      const std::string substitute = family ? LogText(*family, kCodePageUtf8) : std::string("no font");
      if (InstalledFamily(request.family).empty())
        std::fprintf(stderr, "fonts: no font \"%s\" is installed, nor one that stands in for it; %s draws its text\n",
                     LogText(request.family, kCodePageUtf8).c_str(), substitute.c_str());
      else
        std::fprintf(stderr, "fonts: the font \"%s\" has no glyphs of the text's script (U+%04X); %s draws its text\n",
                     LogText(request.family, kCodePageUtf8).c_str(), unsigned(sample), substitute.c_str());
    }
    if (!family) {
      if (saidMissing_.insert(std::string()).second)
        std::fprintf(stderr, "fonts: no installed font can draw text; none is drawn (the fonts-dejavu-core and "
                             "fonts-nanum packages have the faces the client needs)\n");
      return std::nullopt;
    }
    return ChooseInstalledFace(*family, request.weight, request.italic);
  }

  // The default face of a character set: for Korean the Korean system face's
  // substitutes come first, then whatever fontconfig ranks first for the script.
  std::optional<std::string> DefaultFamily(int charset, double* cellPerEm) {
    auto it = defaults_.find(charset);
    if (it == defaults_.end()) {
      DefaultFace face;
      if (charset == kHangulCharset || charset == kJohabCharset)
        face.family = ResolveInstalled("Gulim", ScriptOfCharset(charset).sample, &face.cellPerEm);
      if (!face.family) {
        CharsetScript script = ScriptOfCharset(charset);
        face.family = FamilyForCharacter(script.sample, script.lang);
        face.cellPerEm = 0.0;
      }
      it = defaults_.emplace(charset, face).first;
    }
    *cellPerEm = it->second.cellPerEm;
    return it->second.family;
  }

  // Takes the answers kept in the file when they hold; reads the system's
  // configuration now when they do not. Once per process: a later call keeps
  // the first file.
  void UseAnswers(const std::string& file) {
    if (answersUsed_) return;
    answersUsed_ = true;
    answerFile_ = file;
    FileHandle handle;
    if (!file.empty() && handle.Open(file, FileHandle::Mode::Read) && handle.Size() > 0) {
      std::optional<FontAnswers> answers;
      if (handle.Size() <= kMaxFontAnswerBytes) {
        std::vector<uint8_t> bytes(static_cast<size_t>(handle.Size()));
        if (handle.ReadAt(0, bytes.data(), bytes.size()) == bytes.size())
          answers = DecodeFontAnswers(bytes.data(), bytes.size());
      }
      if (!answers) {
        std::fprintf(stderr, "fonts: the kept font answers %s are damaged; the font configuration is read again\n",
                     LogText(file, kCodePageUtf8).c_str());
        answersChanged_ = true;  // the next save replaces them
      } else if (FontAnswersHold(*answers, Setting())) {
        TakeAnswers(std::move(*answers));
      }
    }
    if (!answersTaken_) Config();
  }

  // Writes the answers of this run to the file when the configuration told
  // anything new; true when there was nothing to write or it was written.
  bool SaveAnswers() {
    if (answerFile_.empty() || !answersChanged_ || watched_.empty()) return true;
    FontAnswers answers;
    answers.setting = Setting();
    answers.watched = watched_;
    for (const auto& [key, faces] : families_) {
      if (answers.families.size() >= kMaxKeptFamilies) break;
      if (faces.size() > kMaxKeptFacesPerFamily) continue;
      std::vector<KeptFace>& kept = answers.families[key];
      for (const InstalledFace& face : faces)
        kept.push_back(KeptFace{face.source.path, face.source.index, face.source.weight, face.source.italic,
                                face.source.family, face.covers});
    }
    for (const auto& [question, family] : byCharacter_) {
      if (answers.byCharacter.size() >= kMaxKeptCharacters) break;
      answers.byCharacter.emplace(question, family);
    }
    const std::vector<uint8_t> bytes = EncodeFontAnswers(answers);
    // What the reader would refuse (a setting past its limit, from a long
    // environment) is not kept: the next start would find it damaged.
    if (!DecodeFontAnswers(bytes.data(), bytes.size())) return false;
    if (!WriteFileAtomic(answerFile_, bytes.data(), bytes.size())) return false;
    answersChanged_ = false;
    return true;
  }

 private:
  FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) {
      std::fprintf(stderr, "FreeType could not be initialised; no text will be drawn\n");
      ft_ = nullptr;
    }
  }

  static const std::string& Setting() {
    static const std::string setting = CurrentFontSetting(std::to_string(FcGetVersion()));
    return setting;
  }

  void TakeAnswers(FontAnswers answers) {
    for (auto& [key, kept] : answers.families) {
      std::vector<InstalledFace> faces;
      for (KeptFace& face : kept) {
        InstalledFace installed;
        installed.source.path = std::move(face.path);
        installed.source.sourceName = installed.source.path;
        installed.source.index = face.index;
        installed.source.weight = face.weight;
        installed.source.italic = face.italic;
        installed.source.family = std::move(face.family);
        installed.covers = face.covers;
        faces.push_back(std::move(installed));
      }
      families_.emplace(key, std::move(faces));
    }
    for (auto& [question, family] : answers.byCharacter) byCharacter_.emplace(question, std::move(family));
    kept_ = std::move(answers);
    kept_.families.clear();
    kept_.byCharacter.clear();
    answersTaken_ = true;
  }

  // The system's configuration, read at the first question the kept answers
  // do not answer. Should the configuration have changed since they were
  // checked, they are let go.
  FcConfig* Config() {
    if (configRead_) return config_;
    configRead_ = true;
    config_ = FcInitLoadConfigAndFonts();
    if (answersTaken_ && !FontAnswersHold(kept_, Setting())) {
      families_.clear();
      byCharacter_.clear();
      defaults_.clear();
      answersTaken_ = false;
    }
    watched_ = config_ ? WatchConfiguration(config_) : std::vector<WatchedPath>();
    return config_;
  }

  FT_Library ft_ = nullptr;
  FcConfig* config_ = nullptr;
  bool configRead_ = false;
  // The kept answers' file, what they were made under, and what this run's
  // configuration was read from.
  bool answersUsed_ = false;
  bool answersTaken_ = false;
  bool answersChanged_ = false;
  std::string answerFile_;
  FontAnswers kept_;
  std::vector<WatchedPath> watched_;
  std::map<std::string, std::vector<InstalledFace>> families_;
  std::map<std::pair<char32_t, std::string>, std::optional<std::string>> byCharacter_;
  struct DefaultFace {
    std::optional<std::string> family;
    double cellPerEm = 0.0;
  };
  std::map<int, DefaultFace> defaults_;
  // The faces asked for by name that were not there, said once each ("":
  // no face at all).
  std::set<std::string> saidMissing_;
  std::vector<std::unique_ptr<PrivateFace>> privateFaces_;
  std::map<std::string, std::pair<int, int>> fileCounts_;  // path -> (adds, faces)
  uint32_t nextId_ = 1;
};

struct Glyph {
  int left = 0;  // from the pen to the first column of ink
  int top = 0;   // from the baseline up to the first row of ink
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;  // width x rows, 0..255
};

// A face opened at the font's size, with what it has to synthesise.
struct SizedFace {
  FT_Face face = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> memory;  // keeps memory fonts alive
  bool syntheticBold = false;
  bool syntheticItalic = false;
  std::string family;
  std::string sourceName;
};

}  // namespace

struct Font::Impl {
  FontRequest request;
  int charset = 0;
  FontMetrics metrics;
  SizedFace primary;
  std::map<std::string, SizedFace> fallbacks;  // by family
  // The glyphs kept, and the order they were last used in (most recent
  // first). ASCII glyphs are kept for the font's life (at most 128, found
  // through their own table); the others go least recently used first once
  // the count or the bytes of all kept glyphs would pass their bounds.
  struct Kept {
    Glyph glyph;
    std::list<char32_t>::iterator used;  // end() for the ASCII glyphs
  };
  std::unordered_map<char32_t, Kept> glyphs;
  std::list<char32_t> lastUsed;
  std::array<const Glyph*, 128> ascii{};
  size_t rendered = 0;
  size_t keptBytes = 0;

  ~Impl() {
    if (primary.face) FT_Done_Face(primary.face);
    for (auto& [name, sized] : fallbacks)
      if (sized.face) FT_Done_Face(sized.face);
  }

  bool OpenSized(const FaceSource& source, SizedFace& out) {
    out.face = FontLibrary::Get().OpenFace(source);
    if (!out.face) return false;
    out.memory = source.memory;
    out.family = source.family;
    out.sourceName = source.sourceName;
    out.syntheticBold = request.weight >= 600 && source.weight < 600;
    out.syntheticItalic = request.italic && !source.italic;
    FT_Set_Pixel_Sizes(out.face, 0, static_cast<FT_UInt>(metrics.emPixels));
    return true;
  }

  // Sizes under the system's height rules, from the face's Windows metrics. A
  // substitute for a system face takes a positive height as that face would
  // (cellPerEm of the face it substitutes for) and places its own ascent and
  // descent in the cell.
  void ComputeMetrics(FT_Face face, double cellPerEm) {
    int units = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    int winAscent = 0;
    int winDescent = 0;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      winAscent = os2->usWinAscent;
      winDescent = os2->usWinDescent;
    } else {
      winAscent = face->ascender;
      winDescent = -face->descender;
    }
    if (winAscent + winDescent <= 0) {
      winAscent = units * 4 / 5;
      winDescent = units / 5;
    }
    int height = request.height;
    if (height == 0) height = -12;
    int em;
    if (height < 0) {
      em = -height;
      metrics.ascent = static_cast<int>(std::lround(double(winAscent) * em / units));
      metrics.descent = static_cast<int>(std::lround(double(winDescent) * em / units));
    } else {
      em = cellPerEm > 0.0 ? static_cast<int>(std::lround(double(height) / cellPerEm))
                           : static_cast<int>(std::lround(double(height) * units / (winAscent + winDescent)));
      metrics.ascent = static_cast<int>(std::lround(double(height) * winAscent / (winAscent + winDescent)));
      metrics.descent = height - metrics.ascent;
    }
    em = std::clamp(em, 1, 4096);
    metrics.emPixels = em;
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internalLeading = metrics.height - em;
    metrics.averageCharWidth =
        (os2 && os2->version != 0xFFFF) ? static_cast<int>(std::lround(double(os2->xAvgCharWidth) * em / units)) : em / 2;
  }

  SizedFace* FaceFor(char32_t ch, FT_UInt& index) {
    index = FT_Get_Char_Index(primary.face, ch);
    if (index != 0 || ch < 0x20) return &primary;
    auto& library = FontLibrary::Get();
    std::optional<std::string> family = library.FamilyForCharacter(ch, ScriptOfCharset(charset).lang);
    if (!family) return &primary;
    auto it = fallbacks.find(*family);
    if (it == fallbacks.end()) {
      SizedFace sized;
      auto source = library.ChooseInstalledFace(*family, request.weight, request.italic);
      if (!source || !OpenSized(*source, sized)) sized.face = nullptr;
      it = fallbacks.emplace(*family, std::move(sized)).first;
    }
    if (!it->second.face) return &primary;
    FT_UInt fallbackIndex = FT_Get_Char_Index(it->second.face, ch);
    if (fallbackIndex == 0) return &primary;
    index = fallbackIndex;
    return &it->second;
  }

  Glyph Render(char32_t ch) {
    Glyph glyph;
    FT_UInt index = 0;
    SizedFace* sized = FaceFor(ch, index);
    FT_Face face = sized->face;
    bool antialias = request.antialias;
    FT_Int32 flags = antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (sized->syntheticItalic) flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face, index, flags) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (sized->syntheticItalic) {
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
      }
      if (FT_Render_Glyph(slot, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return glyph;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(size_t(glyph.width) * glyph.rows, 0);
    for (int r = 0; r < glyph.rows; ++r) {
      const uint8_t* row = bitmap.buffer + std::ptrdiff_t(r) * bitmap.pitch;
      uint8_t* out = glyph.coverage.data() + size_t(r) * glyph.width;
      for (int c = 0; c < glyph.width; ++c) {
        switch (bitmap.pixel_mode) {
          case FT_PIXEL_MODE_MONO: out[c] = (row[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0; break;
          case FT_PIXEL_MODE_GRAY: out[c] = row[c]; break;
          case FT_PIXEL_MODE_BGRA: out[c] = row[c * 4 + 3]; break;
          default: out[c] = 0; break;
        }
        if (!antialias && out[c]) out[c] = 255;
      }
    }
    if (sized->syntheticBold && glyph.width > 0) {
      // One more column of ink to the right, as the system's emboldening does.
      std::vector<uint8_t> wide(size_t(glyph.width + 1) * glyph.rows, 0);
      for (int r = 0; r < glyph.rows; ++r)
        for (int c = 0; c <= glyph.width; ++c) {
          uint8_t here = c < glyph.width ? glyph.coverage[size_t(r) * glyph.width + c] : 0;
          uint8_t left = c > 0 ? glyph.coverage[size_t(r) * glyph.width + c - 1] : 0;
          wide[size_t(r) * (glyph.width + 1) + c] = std::max(here, left);
        }
      glyph.coverage = std::move(wide);
      ++glyph.width;
      ++glyph.advance;
    } else if (sized->syntheticBold) {
      ++glyph.advance;
    }
    ++rendered;
    return glyph;
  }

  // The glyph of a character; the reference holds until the next call.
  const Glyph& GlyphOf(char32_t ch) {
    if (ch < 128 && ascii[ch]) return *ascii[ch];
    auto it = glyphs.find(ch);
    if (it != glyphs.end()) {
      if (ch >= 128) lastUsed.splice(lastUsed.begin(), lastUsed, it->second.used);
      return it->second.glyph;
    }
    Glyph glyph = Render(ch);
    MakeRoom(glyph.coverage.size());
    keptBytes += glyph.coverage.size();
    it = glyphs.emplace(ch, Kept{std::move(glyph), lastUsed.end()}).first;
    if (ch < 128) {
      ascii[ch] = &it->second.glyph;  // node addresses stay valid
    } else {
      lastUsed.push_front(ch);
      it->second.used = lastUsed.begin();
    }
    return it->second.glyph;
  }

  // Lets the least recently used glyphs go until one more of that many bytes fits.
  void MakeRoom(size_t bytes) {
    while (!lastUsed.empty() &&
           (glyphs.size() + 1 > Font::kMaxKeptGlyphs || keptBytes + bytes > Font::kMaxKeptGlyphBytes)) {
      auto it = glyphs.find(lastUsed.back());
      keptBytes -= it->second.glyph.coverage.size();
      glyphs.erase(it);
      lastUsed.pop_back();
    }
  }
};

namespace {

// Walks UTF-16 code units as code points (unpaired surrogates stay as they are).
template <typename F>
void ForEachLogicalCodePoint(std::u16string_view text, F&& f) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) {
      char32_t low = text[i + 1];
      if (low >= 0xDC00 && low < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    f(cp);
  }
}

// FriBidi is loaded when right-to-left text is first drawn.
#define TV_FRIBIDI_FUNCTIONS(X) X(fribidi_log2vis)
TV_LIBRARY_FUNCTIONS(TV_FRIBIDI_FUNCTIONS, LoadFribidiFunctions, TV_FRIBIDI_FILE)

bool LoadFribidi() {
  static const bool loaded = [] {
    const bool ok = LoadFribidiFunctions();
    if (!ok)
      std::fprintf(stderr, "fonts: %s cannot be loaded; right-to-left text is drawn in the order it is stored\n",
                   TV_FRIBIDI_FILE);
    return ok;
  }();
  return loaded;
}

// Hebrew, Arabic (with its supplements) and their presentation forms.
bool IsRightToLeftUnit(char16_t unit) {
  return (unit >= 0x0590 && unit <= 0x08FF) || (unit >= 0xFB1D && unit <= 0xFDFF) ||
         (unit >= 0xFE70 && unit <= 0xFEFF);
}

// Walks a text's code points in the order they are drawn. A line with
// right-to-left letters is laid out as the system's text output lays it out
// with a left-to-right paragraph: its right-to-left runs reversed, and Arabic
// letters in the forms that join them to their neighbours.
template <typename F>
void ForEachCodePoint(std::u16string_view text, F&& f) {
  if (std::none_of(text.begin(), text.end(), IsRightToLeftUnit) || !LoadFribidi()) {
    ForEachLogicalCodePoint(text, f);
    return;
  }
  std::vector<FriBidiChar> logical;
  logical.reserve(text.size());
  ForEachLogicalCodePoint(text, [&](char32_t cp) { logical.push_back(cp); });
  std::vector<FriBidiChar> visual(logical.size() + 1, 0);
  FriBidiParType base = FRIBIDI_PAR_LTR;
  if (fribidi_log2vis(logical.data(), FriBidiStrIndex(logical.size()), &base, visual.data(), nullptr, nullptr,
                      nullptr) == 0) {
    ForEachLogicalCodePoint(text, f);
    return;
  }
  // A joined pair (lam with alef) leaves a filler where its second letter was.
  for (size_t i = 0; i < logical.size(); ++i)
    if (visual[i] != 0xFEFF) f(char32_t(visual[i]));
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

const FontMetrics& Font::GetMetrics() const { return impl_->metrics; }
const std::string& Font::GetFaceFamily() const { return impl_->primary.family; }
const std::string& Font::GetFaceSource() const { return impl_->primary.sourceName; }
bool Font::IsSyntheticBold() const { return impl_->primary.syntheticBold; }
bool Font::IsSyntheticItalic() const { return impl_->primary.syntheticItalic; }
bool Font::IsAntialiased() const { return impl_->request.antialias; }
size_t Font::GetRenderedGlyphCount() const { return impl_->rendered; }
size_t Font::GetKeptGlyphCount() const { return impl_->glyphs.size(); }
size_t Font::GetKeptGlyphBytes() const { return impl_->keptBytes; }

bool Font::HasGlyph(char32_t ch) { return FT_Get_Char_Index(impl_->primary.face, ch) != 0; }

TextSize Font::Measure(std::u16string_view text) {
  TextSize size;
  size.cy = impl_->metrics.height;
  ForEachCodePoint(text, [&](char32_t cp) { size.cx += impl_->GlyphOf(cp).advance; });
  return size;
}

GlyphAbc Font::GetAbcWidths(char32_t ch) {
  const Glyph& glyph = impl_->GlyphOf(ch);
  GlyphAbc abc;
  if (glyph.width == 0) {
    abc.a = 0;
    abc.b = 0;
    abc.c = glyph.advance;
  } else {
    abc.a = glyph.left;
    abc.b = glyph.width;
    abc.c = glyph.advance - glyph.left - glyph.width;
  }
  return abc;
}

int Font::Draw(const PixelTarget& target, int x, int y, std::u16string_view text, uint32_t colour,
               bool opaqueBackground, uint32_t background) {
  colour &= 0x00FFFFFF;
  if (opaqueBackground && target.pixels) {
    TextSize size = Measure(text);
    int x0 = std::max(x, 0), x1 = std::min(x + size.cx, target.width);
    int y0 = std::max(y, 0), y1 = std::min(y + size.cy, target.height);
    for (int row = y0; row < y1; ++row)
      for (int col = x0; col < x1; ++col) target.pixels[size_t(row) * target.pitch + col] = background & 0x00FFFFFF;
  }
  int pen = x;
  int baseline = y + impl_->metrics.ascent;
  const uint32_t cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
  ForEachCodePoint(text, [&](char32_t cp) {
    const Glyph& glyph = impl_->GlyphOf(cp);
    if (target.pixels && glyph.width > 0) {
      int gx = pen + glyph.left;
      int gy = baseline - glyph.top;
      int c0 = std::max(0, -gx), c1 = std::min(glyph.width, target.width - gx);
      int r0 = std::max(0, -gy), r1 = std::min(glyph.rows, target.height - gy);
      for (int r = r0; r < r1; ++r) {
        const uint8_t* cov = glyph.coverage.data() + size_t(r) * glyph.width;
        uint32_t* out = target.pixels + size_t(gy + r) * target.pitch + gx;
        for (int c = c0; c < c1; ++c) {
          uint32_t a = cov[c];
          if (a == 0) continue;
          if (a == 255) {
            out[c] = colour;
          } else {
            uint32_t d = out[c];
            uint32_t r8 = (cr * a + ((d >> 16) & 0xFF) * (255 - a) + 127) / 255;
            uint32_t g8 = (cg * a + ((d >> 8) & 0xFF) * (255 - a) + 127) / 255;
            uint32_t b8 = (cb * a + (d & 0xFF) * (255 - a) + 127) / 255;
            out[c] = r8 << 16 | g8 << 8 | b8;
          }
        }
      }
    }
    pen += glyph.advance;
  });
  return pen - x;
}

void PrepareFonts(const std::string& answerFile) { FontLibrary::Get().UseAnswers(answerFile); }

bool KeepFontAnswers() { return FontLibrary::Get().SaveAnswers(); }

std::unique_ptr<Font> CreateFont(const FontRequest& request) {
  FontLibrary& library = FontLibrary::Get();
  if (!library.ft()) return nullptr;
  int charset = FontLibrary::EffectiveCharset(request.charset);
  double cellPerEm = 0.0;
  std::optional<FaceSource> source = library.Choose(request, charset, &cellPerEm);
  if (!source) return nullptr;
  auto impl = std::make_unique<Font::Impl>();
  impl->request = request;
  impl->charset = charset;
  FT_Face probe = library.OpenFace(*source);
  if (!probe) return nullptr;
  impl->ComputeMetrics(probe, cellPerEm);
  FT_Done_Face(probe);
  if (!impl->OpenSized(*source, impl->primary)) return nullptr;
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

bool IsFontFamilyAvailable(std::string_view family, int charset) {
  return ResolveFamilyName(family, charset).has_value();
}

std::optional<std::string> ResolveFamilyName(std::string_view family, int charset) {
  FontLibrary& library = FontLibrary::Get();
  char32_t sample = FontLibrary::SampleOfRequest(charset, FontLibrary::EffectiveCharset(charset));
  for (const PrivateFace* pf : library.PrivateFamily(family))
    if (library.PrivateCovers(*pf, sample)) return std::string(family);
  return library.ResolveInstalled(family, sample);
}

std::optional<std::string> GetFontFileFamilyName(const std::string& diskPath) {
  FontLibrary& library = FontLibrary::Get();
  if (!library.ft()) return std::nullopt;
  FT_Face face = nullptr;
  if (FT_New_Face(library.ft(), diskPath.c_str(), 0, &face) != 0) return std::nullopt;
  std::optional<std::string> name;
  if (face->family_name) name = face->family_name;
  FT_Done_Face(face);
  return name;
}

int AddPrivateFontFile(const std::string& diskPath) {
  FontLibrary& library = FontLibrary::Get();
  if (!library.ft()) return 0;
  return library.AddPrivateFile(diskPath);
}

bool RemovePrivateFontFile(const std::string& diskPath) { return FontLibrary::Get().RemovePrivateFile(diskPath); }

PrivateFontResult AddPrivateFontMemory(std::vector<uint8_t> data, const std::string& family, uint32_t* id) {
  FontLibrary& library = FontLibrary::Get();
  if (!library.ft()) {
    if (id) *id = 0;
    return PrivateFontResult::InvalidData;
  }
  return library.AddPrivateMemory(std::move(data), family, id);
}

bool RemovePrivateFont(uint32_t id) { return FontLibrary::Get().RemovePrivate(id); }

int CharsetOfCodePage(int codePage) {
  switch (codePage) {
    case 932: return kShiftJisCharset;
    case 949: return kHangulCharset;
    case 936: return kGb2312Charset;
    case 950: return kBig5Charset;
    case 874: return kThaiCharset;
    case 1250: return kEastEuropeCharset;
    case 1251: return kRussianCharset;
    case 1253: return kGreekCharset;
    case 1254: return kTurkishCharset;
    case 1255: return kHebrewCharset;
    case 1256: return kArabicCharset;
    case 1257: return kBalticCharset;
    case 1258: return kVietnameseCharset;
    default: return kAnsiCharset;
  }
}

}  // namespace platform
