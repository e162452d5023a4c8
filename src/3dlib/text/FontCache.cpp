/*
 * Answers font requests from a list of entries and makes a font only when none matches. A miss
 * goes from GetFont to MakeFont, which picks an embedded family, the private file or
 * MakeSystemFont by face index; the result is stored even when it is null. Font services are
 * reached through the backend, whose platform version resolves game names to real paths before it
 * touches a font file. Family names kept in a code page become UTF-8 before they are looked up or
 * requested.
 */
#include "3dlib/text/FontCache.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "3dlib/text/TextLanguage.h"
#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"
#include "platform/FileSystem.h"
#include "shell/EmbeddedFont.h"

namespace {

// Two names for one face, tried in this order; the first one installed wins.
struct SystemFace {
  const char* first;   // in the code page of the face's character set
  const char* second;
};

// Faces 0-11. The names are 8-bit, in the code page of the face's character
// set, as the system's font functions take them.
const SystemFace kSystemFaces[12] = {
    {"굴림", "Gulim"},
    {"Arial", "Arial"},
    {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", "MS Gothic"},  // MS PGothic in Shift-JIS
    {"\xCB\xCE\xCC\xE5", "SimSun"},                                                 // SimSun in GBK
    {"\xB2\xD3\xA9\xFA\xC5\xE9", "MingLiU"},                                        // MingLiU in Big5
    {"Tahoma", "Tahoma"},
    {"Arial", "Arial"},
    {"Verdana", "Verdana"},
    {"Verdana", "Verdana"},
    {"Arial", "Arial"},
    {"Arial", "Arial"},
    {"Tahoma", "Tahoma"},
};

// Indexed by face. MakeSystemFont uses the first twelve to decode the names above, so an entry
// there must match the code page its name is written in.
const int kFaceCharsets[24] = {129, 0, 128, 134, 136, 222, 162, 0, 0, 204, 163, 178,
                               0,   0, 0,   0,   0,   0,   0,   0, 0, 0,   0,   0};

constexpr int kFirstEmbeddedFace = 20;

// The folder of the embedded faces' and the private face's files.
constexpr const char* kFontFolder = "System\\Font";

std::string ToUtf8(const std::string& text, int codePage) {
  return platform::CodePageToUtf8(text, codePage);
}

}  // namespace

bool PlatformFontBackend::IsFamilyInstalled(const std::string& family, int charset) {
  return platform::IsFontFamilyAvailable(family, charset);
}
std::unique_ptr<platform::Font> PlatformFontBackend::CreateFont(const platform::FontRequest& request) {
  return platform::CreateFont(request);
}
int PlatformFontBackend::AddPrivateFontFile(const std::string& name) {
  auto path = platform::ResolveExisting(name);
  return path ? platform::AddPrivateFontFile(*path) : 0;
}
void PlatformFontBackend::RemovePrivateFontFile(const std::string& name) {
  if (auto path = platform::ResolveExisting(name)) platform::RemovePrivateFontFile(*path);
}
std::optional<std::string> PlatformFontBackend::GetFontFileFamilyName(const std::string& name) {
  auto path = platform::ResolveExisting(name);
  if (!path) return std::nullopt;
  auto family = platform::GetFontFileFamilyName(*path);
  if (!family) return std::nullopt;
  bool ok = false;
  // Goes through UTF-16 because the source is UTF-8 and callers expect the active code page. A
  // failed conversion gives no name at all rather than a damaged one.
  std::string converted = platform::Utf16ToMultiByte(
      platform::GetActiveCodePage(), platform::MultiByteToUtf16(platform::kCodePageUtf8, *family), &ok);
  if (!ok) return std::nullopt;
  return converted;
}

bool PlatformFontBackend::FolderExists(const std::string& name) { return platform::IsDirectory(name); }

int FontCharsetOfFace(int face) { return (face >= 0 && face < 24) ? kFaceCharsets[face] : 0; }

const char* PrivateFaceFile(bool bold) { return bold ? "system\\font\\SCDream6.otf" : "system\\font\\SCDream4.otf"; }

std::string GetFontFileFamilyName(FontBackend& backend, const char* path) {
  if (!path) return {};
  return backend.GetFontFileFamilyName(path).value_or(std::string());
}

// With no backend given, backend_ points at this object's own member. A backend passed in must
// outlive the cache, since the destructor still calls it.
FontCache::FontCache(FontBackend* backend) : backend_(backend ? backend : &platform_) {}

FontCache::~FontCache() {
  // Each font is released before the file it came from is removed. Every entry that added the file
  // removes it once, so adds and removes balance even when several sizes share one weight.
  for (FontEntry& entry : entries_) {
    entry.font.reset();
    if (entry.privateCount > 0 && entry.face == kPrivateFace) backend_->RemovePrivateFontFile(PrivateFaceFile(entry.bold));
  }
  entries_.clear();
}

// The key is the five values as asked, not as used: an embedded face asked for at heights 12 and
// 16 gets two entries, though both fonts are made from the same request. The handle stays owned by
// the cache and must not be deleted.
FontHandle FontCache::GetFont(int face, int height, int charset, bool bold, bool italic) {
  for (const FontEntry& entry : entries_)
    if (entry.face == face && entry.height == height && entry.charset == charset && entry.bold == uint8_t(bold) &&
        entry.italic == uint8_t(italic))
      return entry.font.get();
  FontEntry entry;
  entry.face = face;
  entry.height = height;
  entry.charset = charset;
  entry.bold = bold;
  entry.italic = italic;
  entry.font = MakeFont(face, height, charset, bold, italic, entry.privateCount);
  // Taken before the entry is moved into the list. Growing and sorting the vector move only the
  // owning pointers, so handles given out earlier stay valid.
  FontHandle handle = entry.font.get();
  entries_.push_back(std::move(entry));
  std::stable_sort(entries_.begin(), entries_.end(), [](const FontEntry& a, const FontEntry& b) {
    return std::tie(a.face, a.height, a.charset) < std::tie(b.face, b.height, b.charset);
  });
  return handle;
}

std::unique_ptr<platform::Font> FontCache::MakeFont(int face, int height, int charset, bool bold, bool italic,
                                                    int& privateCount) {
  privateCount = 0;
  // For the embedded faces this call matters only for its one-time message; they are requested
  // either way. Only the private face depends on the answer.
  const bool folderThere = face >= kFirstEmbeddedFace && face <= kPrivateFace ? FontFolderThere() : true;
  if (face >= kFirstEmbeddedFace && face < kFirstEmbeddedFace + kEmbeddedFontCount) {
    // The embedded faces are made at one size and style, whatever is asked.
    platform::FontRequest request;
    request.family = kEmbeddedFontFiles[face - kFirstEmbeddedFace];
    request.height = -13;
    request.weight = platform::kFontWeightNormal;
    request.italic = false;
    request.charset = platform::kDefaultCharset;
    request.antialias = true;
    return backend_->CreateFont(request);
  }
  if (face == kPrivateFace && folderThere) {
    const char* file = PrivateFaceFile(bold);
    // The count goes back to GetFont through the reference and is kept in the entry, which is how
    // the destructor knows that there is a file to remove.
    privateCount = backend_->AddPrivateFontFile(file);
    if (privateCount > 0) {
      std::string family = backend_->GetFontFileFamilyName(file).value_or(std::string());
      // The limit of 31 counts bytes in the active code page, as it is applied before the
      // conversion to UTF-8.
      if (family.size() > 31) family.resize(31);
      platform::FontRequest request;
      request.family = ToUtf8(family, platform::GetActiveCodePage());
      // The height is negated here but passed on unchanged in MakeSystemFont: height 12 is
      // requested as -12 from the private face and as 12 from a system face.
      request.height = -height;
      request.weight = bold ? platform::kFontWeightBold : platform::kFontWeightNormal;
      request.italic = italic;
      request.charset = charset;
      request.antialias = true;
      return backend_->CreateFont(request);
    }
    // The file is not there (or is no font): said once per weight.
    if (!privateFileMissingSaid_[bold ? 1 : 0]) {
      privateFileMissingSaid_[bold ? 1 : 0] = true;
      std::fprintf(stderr, "fonts: the font file %s could not be added; a system face draws its text\n", file);
    }
  }
  return MakeSystemFont(face, height, charset, bold, italic);
}

bool FontCache::FontFolderThere() {
  // Tests whether an answer is stored, not whether it is true, so a missing folder is also looked
  // for just once. A folder that appears later in the run is not noticed.
  if (fontFolderThere_) return *fontFolderThere_;
  fontFolderThere_ = backend_->FolderExists(kFontFolder);
  if (!*fontFolderThere_)
    std::fprintf(stderr, "fonts: the font folder %s/System/Font is missing; system faces draw the text of its fonts\n",
                 platform::LogText(platform::CurrentDirectory(), platform::kCodePageUtf8).c_str());
  return *fontFolderThere_;
}

// Also serves face 29 when its folder or file is missing. That index is outside 0-11, so the
// family stays empty. The language is consulted only while a font is being made; entries already
// cached keep their family after UseLanguage changes it.
std::unique_ptr<platform::Font> FontCache::MakeSystemFont(int face, int height, int charset, bool bold,
                                                          bool italic) {
  std::string family;
  if (face >= 0 && face < 12) {
    // The name is decoded by the face's own character set, but the installed check uses the one
    // asked for. Face 2 is decoded through character set 128 even when the caller asks for 0.
    int codePage = language_->CharsetToCodePage(kFaceCharsets[face]);
    for (const char* name : {kSystemFaces[face].first, kSystemFaces[face].second}) {
      std::string utf8 = ToUtf8(name, codePage);
      if (backend_->IsFamilyInstalled(utf8, charset)) {
        family = utf8;
        break;
      }
    }
  }
  // No name: the default face of the character set.
  platform::FontRequest request;
  request.family = family;
  request.height = height;
  request.weight = bold ? platform::kFontWeightBold : platform::kFontWeightNormal;
  request.italic = italic;
  request.charset = charset;
  request.antialias = false;
  return backend_->CreateFont(request);
}


