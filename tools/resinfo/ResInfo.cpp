// resinfo [--data GAMEDIR] NAME [--png OUT] [--frame N] [--cell X Y]
// Loads the resource NAME through the resource manager with GAMEDIR (default:
// the current folder) as the game folder, its "data.ozm" and loose files, and
// prints one key=value line per fact. --png writes image N (default 0) as an
// RGBA PNG with the pixels exactly as decoded. A load that fails exits 1 with
// the failure text on standard error.
//
// Map files print their version as major.minor, their width= and height= (in
// cells; for a world file the spans of its ground extent) and their counts.
// --cell X Y on a cell attribute file prints only that cell: type= and its
// corner heights h0= to h3=; a cell outside the grid exits 1.
//
// NAME takes '/' as well as '\' between folders, inside the data folder
// ("sample.gat") or from the game folder ("data/sample.gat"). Texts from the data are
// printed with their control bytes escaped (\xNN).
#include <png.h>

#include <algorithm>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "BuildVersion.h"
#include "ToolText.h"
#include "platform/text/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "resource/ActRes.h"
#include "resource/AttrRes.h"
#include "resource/BitmapRes.h"
#include "resource/EmblemRes.h"
#include "resource/FileMgr.h"
#include "resource/GifRes.h"
#include "resource/GndRes.h"
#include "resource/ImfRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "resource/WorldRes.h"

namespace {

constexpr const char* kUsage = "usage: resinfo [--data GAMEDIR] NAME [--png OUT] [--frame N] [--cell X Y]\n";

constexpr const char* kHelp =
    "\n"
    "Loads the resource NAME (folders separated by '\\' or '/'; inside the data folder, as\n"
    "\"sample.gat\", or from the game folder, as \"data/sample.gat\") through the resource manager,\n"
    "with GAMEDIR (default: the current folder) as the game folder, its \"data.ozm\" and loose\n"
    "files, and prints one key=value line per fact.\n"
    "  --data GAMEDIR   the game folder\n"
    "  --png OUT        write image N (see --frame) as an RGBA PNG, pixels as decoded\n"
    "  --frame N        the image for --png (default 0)\n"
    "  --cell X Y       for a cell attribute file (.gat): that cell's type= and h0= to h3=\n"
    "  -h, --help       print this help and exit\n"
    "  --version        print the version and exit\n"
    "Exit status: 0 loaded, 1 the load failed (the reason on standard error), 2 wrong arguments.\n";

// Returns the exit status for wrong arguments, so that main can leave with "return Usage()" from
// anywhere in its argument checks.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// One decoded image on its way to WritePng: width * height words of 0xAARRGGBB, row after row with
// no padding. Whoever fills it has to keep the size and the pixel count in step, because WritePng
// takes the size from the fields and the data from the vector.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Whole numbers only: a double passed here would convert silently and lose its fraction, which is
// why FactFloat has a name of its own.
void Fact(const char* key, long long value) { std::printf("%s=%lld\n", key, value); }
// Escaping keeps a line break inside a text from the data from splitting one fact into two lines.
void Fact(const char* key, const std::string& value) {
  std::printf("%s=%s\n", key, tooltext::EscapeControls(value, true).c_str());
}
// Nine significant digits are enough to tell any two float values apart.
void FactFloat(const char* key, double value) { std::printf("%s=%.9g\n", key, value); }
void FactVersion(int major, int minor) { std::printf("version=%d.%d\n", major, minor); }

// Joins the values with commas and no spaces. An empty vector gives an empty text, so its fact
// prints as "key=". %g drops trailing zeros and keeps six significant digits: 4.0 prints as 4, and
// 1234567 as 1.23457e+06.
template <class T>
std::string Join(const std::vector<T>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(values[i]));
    out += buffer;
  }
  return out;
}

// Numbers the indexed images first and the RGBA images after them, in one sequence. With 10
// indexed images, frame 9 is the last indexed one and frame 12 is RGBA image 2. Returns false when
// there is no such image or its pixels cannot be read back.
bool SpritePicture(const CSprRes& spr, int frame, Picture& out) {
  int indexed = spr.GetImageCount(0);
  const SprImage* image = frame < indexed ? spr.GetImage(0, frame) : spr.GetImage(1, frame - indexed);
  if (!image) return false;
  out.width = image->width;
  out.height = image->height;
  if (frame < indexed) {
    const auto& pal = spr.GetRawPalette();
    // A palette entry takes four bytes, of which the first three are red, green and blue: index 3
    // reads bytes 12, 13 and 14. The fourth byte is left out and alpha is set to 255, so every
    // indexed pixel comes out opaque.
    for (uint8_t i : image->DecodeIndices())
      out.pixels.push_back(0xFF000000u | uint32_t(pal[i * 4]) << 16 | uint32_t(pal[i * 4 + 1]) << 8 | pal[i * 4 + 2]);
    return true;
  }
  // Pixels can be read back only from a MemoryTexture. Any other texture class, or no texture at
  // all, makes the cast null and counts as no picture.
  auto* texture = dynamic_cast<const MemoryTexture*>(image->texture.get());
  if (!texture) return false;
  // The texture's own size replaces the image's, so that width and height match the pixels copied
  // from it.
  out.width = texture->GetWidth();
  out.height = texture->GetHeight();
  out.pixels = texture->GetPixels();
  return true;
}

// Prints the facts of the whole grid. The walkable count comes from asking IsWalkable for each
// cell, so it follows the same rule as the walkable= line of a single cell.
void AttrFacts(const C3dAttr& attr) {
  Fact("type", std::string("gat"));
  FactVersion(attr.MajorVersion(), attr.MinorVersion());
  Fact("width", attr.Width());
  Fact("height", attr.Height());
  Fact("cellSize", attr.CellSize());
  long long walkable = 0;
  for (int y = 0; y < attr.Height(); ++y)
    for (int x = 0; x < attr.Width(); ++x) walkable += attr.IsWalkable(x, y) ? 1 : 0;
  // The cast comes before the multiplication, so the product is computed in 64 bits.
  Fact("cells", (long long)attr.Width() * attr.Height());
  Fact("walkable", walkable);
}

// Prints one cell instead of the grid's facts. False means that GetCell found no such cell; main
// turns that into exit status 1.
bool AttrCellFacts(const C3dAttr& attr, int x, int y) {
  const AttrCell* cell = attr.GetCell(x, y);
  if (!cell) {
    std::fprintf(stderr, "resinfo: cell %d %d lies outside the %d x %d grid\n", x, y, attr.Width(), attr.Height());
    return false;
  }
  Fact("x", x);
  Fact("y", y);
  Fact("type", cell->type);
  FactFloat("h0", cell->h[0]);
  FactFloat("h1", cell->h[1]);
  FactFloat("h2", cell->h[2]);
  FactFloat("h3", cell->h[3]);
  Fact("walkable", attr.IsWalkable(x, y) ? 1 : 0);
  return true;
}

void GndFacts(const CGndRes& gnd) {
  Fact("type", std::string("gnd"));
  FactVersion(gnd.MajorVersion(), gnd.MinorVersion());
  Fact("width", gnd.Width());
  Fact("height", gnd.Height());
  FactFloat("zoom", gnd.Zoom());
  Fact("textures", gnd.TextureCount());
  Fact("lightmaps", gnd.LightmapCount());
  Fact("surfaces", gnd.SurfaceCount());
  Fact("cells", (long long)gnd.Width() * gnd.Height());
  // The water grid's two dimensions are printed from minor version 8 on, while the number of water
  // parts below is printed for every version.
  if (gnd.MinorVersion() >= 8) {
    Fact("waterAcross", gnd.WaterPartsAcross());
    Fact("waterDown", gnd.WaterPartsDown());
  }
  Fact("waterParts", (long long)gnd.WaterParts().size());
}

void WorldFacts(const C3dWorldRes& world, int codePage) {
  Fact("type", std::string("rsw"));
  FactVersion(world.MajorVersion(), world.MinorVersion());
  // Four values, a low and a high bound for each of two axes. An extent of -50,50,-30,30 gives
  // width 100 and height 60. Widening before the subtraction keeps bounds far apart from
  // overflowing 32 bits.
  const int32_t* e = world.GroundExtent();
  Fact("width", (long long)e[1] - e[0]);
  Fact("height", (long long)e[3] - e[2]);
  Fact("extent", Join(std::vector<int32_t>(e, e + 4)));
  if (world.MajorVersion() == 2 && world.MinorVersion() >= 5) Fact("build", (long long)world.BuildNumber());
  // File names inside the resource are in the program's code page and the output is UTF-8, so both
  // names are converted before printing.
  Fact("ground", platform::CodePageToUtf8(world.GroundFile(), codePage));
  Fact("attr", platform::CodePageToUtf8(world.AttrFile(), codePage));
  FactFloat("waterLevel", world.WaterLevel());
  Fact("waterType", world.WaterType());
  Fact("models", (long long)world.Models().size());
  Fact("sounds", (long long)world.Sounds().size());
  Fact("effects", (long long)world.Effects().size());
  // A world without a box tree reports 0 nodes.
  Fact("treeNodes", world.BoxTree() ? (long long)world.BoxTree()->nodes.size() : 0LL);
}

// Picks the pixels of image number frame. A GIF with decoded frames accepts 0 up to its frame
// count less one; any other bitmap, and a GIF without frames, has image 0 only.
bool BitmapPicture(const CBitmapRes& bmp, int frame, Picture& out) {
  const uint32_t* pixels = bmp.GetPixels();
  if (auto* gif = dynamic_cast<const CGifRes*>(&bmp); gif && !gif->GetFrames().empty()) {
    if (frame < 0 || size_t(frame) >= gif->GetFrames().size()) return false;
    pixels = gif->GetFrames()[size_t(frame)].pixels.data();
  } else if (frame != 0) {
    return false;
  }
  if (!pixels) return false;
  out.width = bmp.GetWidth();
  out.height = bmp.GetHeight();
  // Copies the bitmap's full width times height whichever frame was chosen, so a GIF frame has to
  // hold pixels for the whole image and not just for the part that changed.
  out.pixels.assign(pixels, pixels + size_t(out.width) * size_t(out.height));
  return true;
}

void BitmapFacts(const CBitmapRes& bmp) {
  Fact("width", bmp.GetWidth());
  Fact("height", bmp.GetHeight());
  Fact("alpha", bmp.HasAlpha() ? 1 : 0);
  if (auto* gif = dynamic_cast<const CGifRes*>(&bmp)) {
    std::vector<int> delays;
    for (const auto& f : gif->GetFrames()) delays.push_back(f.delay);
    Fact("frames", (long long)gif->GetFrames().size());
    Fact("loops", gif->GetLoopCount());
    Fact("animated", gif->IsAnimated() ? 1 : 0);
    Fact("delays", Join(delays));
  }
}

bool WritePng(const std::string& path, const Picture& picture) {
  // libpng's simplified interface wants the structure zeroed and its version set before the call.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = uint32_t(picture.width);
  image.height = uint32_t(picture.height);
  image.format = PNG_FORMAT_BGRA;  // one little-endian 0xAARRGGBB word per pixel
  std::vector<uint8_t> bytes(picture.pixels.size() * 4);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    // Taking the word apart by shifts gives the order blue, green, red, alpha on any host:
    // 0xFF102030 becomes the bytes 30 20 10 FF, which is what PNG_FORMAT_BGRA expects.
    uint32_t p = picture.pixels[i];
    bytes[i * 4] = uint8_t(p);
    bytes[i * 4 + 1] = uint8_t(p >> 8);
    bytes[i * 4 + 2] = uint8_t(p >> 16);
    bytes[i * 4 + 3] = uint8_t(p >> 24);
  }
  // A row stride of 0 tells libpng that the rows follow each other without gaps. The result is 0
  // on failure.
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

// The resource manager reads every name inside the game folder's data folder.
// A name written from the game folder ("data/sample.gat", as a shell completes
// it) means the file there, unless a folder named "data" inside the data
// folder holds that name itself.
std::string InsideDataFolder(const CFileMgr& files, const std::string& name) {
  // Only the backslash form is compared, so '/' has to be replaced before the call, as main does.
  constexpr std::string_view kData = "data\\";
  // A bare "data\" stays as it is, since nothing would be left after the prefix.
  if (name.size() <= kData.size()) return name;
  for (size_t i = 0; i < kData.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != kData[i]) return name;
  // For "data\sample.gat" this looks for "data\data\sample.gat" first and, if that is absent, for
  // "data\sample.gat". Only when the second alone exists is the name cut to "sample.gat". A name
  // found in neither place stays unchanged.
  if (files.IsExist("data\\" + name, false) || !files.IsExist(name, false)) return name;
  return name.substr(kData.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, name, pngPath;
  int frame = 0;
  bool cellAsked = false;
  int cellX = 0, cellY = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("resinfo (tirnavel) %s\n", TIRNAVEL_VERSION);
      return 0;
    }
    // An option that lacks its value fails this test and those after it, then ends in the branch
    // that rejects unknown options.
    if (arg == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (arg == "--png" && i + 1 < argc) {
      pngPath = argv[++i];
    } else if (arg == "--frame" && i + 1 < argc) {
      frame = std::atoi(argv[++i]);
    } else if (arg == "--cell" && i + 2 < argc) {
      cellAsked = true;
      char* endX = nullptr;
      char* endY = nullptr;
      long x = std::strtol(argv[++i], &endX, 10);
      long y = std::strtol(argv[++i], &endY, 10);
      // After both reads argv[i - 1] is X and argv[i] is Y. An end pointer still at the start
      // means no digits, and one not at the terminator means trailing characters. The range test
      // comes before the narrowing to int, as long can be wider. Negative numbers pass here and
      // are left for the grid lookup to judge.
      if (*endX || *endY || endX == argv[i - 1] || endY == argv[i] || x < INT32_MIN || x > INT32_MAX ||
          y < INT32_MIN || y > INT32_MAX)
        return Usage();
      cellX = int(x);
      cellY = int(y);
    } else if ((arg.size() > 1 && arg[0] == '-') || !name.empty()) {
      return Usage();
    } else {
      name = arg;
    }
  }
  if (name.empty()) return Usage();
  // Has to come before any file is opened, because "data.ozm" below is a relative name.
  if (!dataDir.empty() && !platform::ChangeDirectory(dataDir)) {
    std::fprintf(stderr, "resinfo: cannot enter %s\n", dataDir.c_str());
    return 1;
  }
  // Names on the command line are UTF-8; the program's own are CP949.
  const int codePage = platform::GetActiveCodePage();
  std::string gameName = platform::Utf8ToCodePage(name, codePage);
  // Done on bytes after the conversion: in CP949 '/' is never the second byte of a character, so
  // no double-byte character is damaged.
  std::replace(gameName.begin(), gameName.end(), '/', '\\');

  // Set up before anything loads, so that the count checked after a failed load covers every box
  // raised on the way.
  platform::RecordingMessageBoxSink boxes;
  CFileMgr files;
  if (platform::FileExists("data.ozm")) files.AddPak("data.ozm");
  // Needs the archive added first, because the name is settled by which files exist.
  gameName = InsideDataFolder(files, gameName);
  CResMgr mgr(files);
  mgr.LoadNameTable();
  CRes* res = mgr.Get(gameName.c_str());
  if (!res) {
    // Every box is already on standard error.
    if (boxes.Count() == 0)
      std::fprintf(stderr, "resinfo: cannot load %s\n", tooltext::EscapeControls(name, true).c_str());
    return 1;
  }

  Fact("name", platform::CodePageToUtf8(res->GetName(), codePage));
  if (cellAsked) {
    auto* attr = dynamic_cast<C3dAttr*>(res);
    if (!attr) {
      std::fprintf(stderr, "resinfo: --cell needs a cell attribute file (.gat)\n");
      return 1;
    }
    // The answer is kept in a variable because attr belongs to the loaded resources and is not
    // used after UnloadAll.
    bool inside = AttrCellFacts(*attr, cellX, cellY);
    mgr.UnloadAll();
    return inside ? 0 : 1;
  }
  // The branches below fill this for the types that have an image, and the --png step at the end
  // writes it. Types without one leave hasPicture false.
  Picture picture;
  bool hasPicture = false;
  if (auto* spr = dynamic_cast<CSprRes*>(res)) {
    Fact("type", std::string("spr"));
    Fact("version", spr->GetVersion());
    Fact("indexed", spr->GetImageCount(0));
    Fact("rgba", spr->GetImageCount(1));
    Fact("frames", spr->GetImageCount(0) + spr->GetImageCount(1));
    hasPicture = SpritePicture(*spr, frame, picture);
    // Width and height are those of the image chosen with --frame, even without --png; images of
    // one sprite can differ in size.
    if (hasPicture) {
      Fact("width", picture.width);
      Fact("height", picture.height);
    }
  } else if (auto* act = dynamic_cast<CActRes*>(res)) {
    Fact("type", std::string("act"));
    Fact("version", act->GetVersion());
    Fact("actions", (long long)act->GetActionCount());
    long long motions = 0;
    std::vector<float> delays;
    // Motions are summed over all actions, so two actions of 8 and 4 motions print motions=12,
    // while delays= keeps one value per action.
    for (uint32_t a = 0; a < act->GetActionCount(); ++a) {
      motions += (long long)act->GetAction(a).size();
      delays.push_back(act->GetDelay(a));
    }
    Fact("motions", motions);
    Fact("maxClipCount", act->GetMaxClipCount());
    Fact("events", (long long)act->GetEventCount());
    Fact("delays", Join(delays));
  } else if (auto* pal = dynamic_cast<CPaletteRes*>(res)) {
    Fact("type", std::string("pal"));
    Fact("colours", 256);
    // The 256 colours are laid out as a 16 by 16 image, row by row: colour 18 lands in column 2 of
    // row 1. They are written opaque, and only image 0 exists.
    picture.width = 16;
    picture.height = 16;
    for (int i = 0; i < 256; ++i) {
      const uint8_t* e = &pal->GetRawColours()[size_t(i) * 4];
      picture.pixels.push_back(0xFF000000u | uint32_t(e[0]) << 16 | uint32_t(e[1]) << 8 | e[2]);
    }
    hasPicture = frame == 0;
  } else if (auto* emblem = dynamic_cast<CEmblemRes*>(res)) {
    Fact("type", std::string("ebm"));
    BitmapFacts(emblem->GetImage());
    hasPicture = BitmapPicture(emblem->GetImage(), frame, picture);
  } else if (auto* bmp = dynamic_cast<CBitmapRes*>(res)) {
    // A GIF also arrives in this branch, so a second cast tells it from a plain bitmap.
    Fact("type", std::string(dynamic_cast<CGifRes*>(res) ? "gif" : "bitmap"));
    BitmapFacts(*bmp);
    hasPicture = BitmapPicture(*bmp, frame, picture);
  } else if (auto* imf = dynamic_cast<CImfRes*>(res)) {
    Fact("type", std::string("imf"));
    Fact("layers", imf->GetLayerCount());
    std::vector<int> actions;
    // One number per layer, in layer order.
    for (int l = 0; l < imf->GetLayerCount(); ++l) actions.push_back(imf->GetActionCount(l));
    Fact("actions", Join(actions));
  } else if (auto* attr = dynamic_cast<C3dAttr*>(res)) {
    AttrFacts(*attr);
  } else if (auto* gnd = dynamic_cast<CGndRes*>(res)) {
    GndFacts(*gnd);
  } else if (auto* world = dynamic_cast<C3dWorldRes*>(res)) {
    WorldFacts(*world, codePage);
  } else {
    // A type with no facts of its own still counts as loaded: it prints its extension and exits 0
    // unless an image was asked for.
    Fact("type", mgr.GetTypeExtension(res->GetTypeIndex()));
  }

  if (!pngPath.empty()) {
    // The facts are already on standard output by now; a missing image changes the exit status and
    // adds a line on standard error.
    if (!hasPicture) {
      std::fprintf(stderr, "resinfo: %s has no image %d\n", name.c_str(), frame);
      return 1;
    }
    if (!WritePng(pngPath, picture)) {
      std::fprintf(stderr, "resinfo: cannot write %s\n", pngPath.c_str());
      return 1;
    }
  }
  mgr.UnloadAll();
  return 0;
}
