/*
 * Builds the fake objects whose behaviour is steered by a test's config. FakeSystem9 and FakeDraw7
 * return factories that capture the config pointer, and the objects they make pass it on: the draw
 * object makes surfaces and the Direct3D object, which in turn makes the device. Results are
 * looked up at the time of the call, so a test can change an outcome between two calls. Nothing
 * here owns the config, so it must outlive the factories and their objects.
 */
#include "FakeDevices.h"

#include <cstring>

namespace fakes {

// The adapter number goes into the first field and the last byte, so tests can work out the
// expected identifier. Adapter 2 gives 0xABCD0002 and a tail ending in 2.
Guid AdapterGuid(uint32_t adapter) {
  const uint8_t tail[8] = {1, 2, 3, 4, 5, 6, 7, static_cast<uint8_t>(adapter)};
  return Guid::FromFields(0xABCD0000u + adapter, 0x1111, 0x2222, tail);
}

// An adapter listed in failIdentifier fails before the output is touched.
HResult System9::GetAdapterIdentifier(uint32_t adapter, uint32_t, gfx9::AdapterIdentifier* id) {
  for (uint32_t f : c_->failIdentifier) {
    if (f == adapter) return kD3dErrInvalidCall;
  }
  *id = {};
  std::string description = "Fake adapter " + std::to_string(adapter);
  // The structure was zeroed and one byte is held back, so the text stays terminated even when
  // strncpy cuts it.
  std::strncpy(id->description, description.c_str(), sizeof(id->description) - 1);
  // Adapters past the end of the name list share one fallback name. With the default list of one
  // name, that is every adapter from 1 up.
  std::string name = adapter < c_->adapterNames.size() ? c_->adapterNames[adapter] : "\\\\.\\DISPLAY9";
  std::strncpy(id->deviceName, name.c_str(), sizeof(id->deviceName) - 1);
  id->deviceIdentifier = AdapterGuid(adapter);
  return kOk;
}

// The arguments are recorded before the result is looked at, so a test can inspect them after a
// failed creation as well.
HResult System9::CreateDeviceEx(uint32_t adapter, uint32_t, void*, uint32_t, gfx9::PresentParams* p,
                                gfx9::DisplayModeEx* mode, gfx9::Device** device) {
  c_->lastAdapter = adapter;
  c_->lastParams = *p;
  c_->lastHadMode = mode != nullptr;
  // A call without a mode leaves the previous one in place, so lastMode means something only when
  // lastHadMode is true.
  if (mode) c_->lastMode = *mode;
  if (Failed(c_->createResult)) return c_->createResult;
  auto* d = new Device9(c_->log);
  // Runs before the caller gets the device, which lets a test fail the very first calls made on
  // it.
  if (c_->configureDevice) c_->configureDevice(*d);
  // The test borrows this pointer, while the reference from new belongs to the caller. It dangles
  // once the caller releases the last reference.
  c_->lastDevice = d;
  *device = d;
  return kOk;
}

// Each call of the returned factory makes a new system over the same config, and the caller owns
// its reference.
gfx9::SystemFactory FakeSystem9(System9Config* config) {
  return [config](uint32_t, gfx9::System** out) -> HResult {
    *out = new System9(config);
    return kOk;
  };
}

// Five bits of red, six of green and five of blue fill the 16 bits.
gfx7::PixelFormat Format565() {
  gfx7::PixelFormat f;
  f.flags = gfx7::kPfRgb;
  f.bitCount = 16;
  f.rMask = 0xF800;
  f.gMask = 0x07E0;
  f.bMask = 0x001F;
  return f;
}

// The colour masks cover the low 24 bits. There is no alpha flag; the texture format list adds one
// where it needs it.
gfx7::PixelFormat Format32() {
  gfx7::PixelFormat f;
  f.flags = gfx7::kPfRgb;
  f.bitCount = 32;
  f.rMask = 0xFF0000;
  f.gMask = 0xFF00;
  f.bMask = 0xFF;
  return f;
}

namespace {

// Writes a rectangle as left, top, right, bottom for the log. A null rectangle stands for the
// whole surface and becomes "all".
std::string RectText(const DevRect* r) {
  if (!r) return "all";
  return std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) + "," +
         std::to_string(r->bottom);
}

// A surface with real memory behind Lock, but whose copies are only logged: Blt moves no pixels.
// Its name identifies it in the log and selects the result IsLost reports.
class Surface7 : public gfx7::Surface {
 public:
  Surface7(Draw7Config* c, std::string name, const gfx7::SurfaceDesc& desc) : c_(c), name_(std::move(name)), desc_(desc) {
    // A format without a bit count is treated as 32 bits, so the pitch is never computed from
    // zero.
    uint32_t bpp = desc_.format.bitCount ? desc_.format.bitCount : 32;
    desc_.format.bitCount = bpp;
    // Rows have no padding: 640 pixels at 16 bits give 640 * 16 / 8 = 1280 bytes.
    desc_.pitch = static_cast<int32_t>(desc_.width * bpp / 8);
    pixels_.assign(static_cast<size_t>(desc_.pitch) * desc_.height, 0);
  }
  ~Surface7() override { SafeRelease(back_); }
  HResult Lock(const DevRect* r, gfx7::SurfaceDesc* d, uint32_t) override {
    // A surface with zero width or height has no memory to point to, so locking it fails.
    if (pixels_.empty()) return kErrFail;
    *d = desc_;
    // Finds the rectangle's first pixel. With a pitch of 1280 and 16 bits, left 10 and top 2 give
    // 2 * 1280 + 10 * 16 / 8 = 2580.
    size_t off = r ? static_cast<size_t>(r->top) * desc_.pitch + static_cast<size_t>(r->left) * desc_.format.bitCount / 8
                   : 0;
    d->surface = pixels_.data() + off;
    return kOk;
  }
  HResult Unlock(const DevRect*) override { return kOk; }
  HResult Blt(const DevRect* dr, gfx7::Surface* src, const DevRect* sr, uint32_t flags, const gfx7::BltFx*) override {
    // The cast of a null source gives null, which marks a colour fill. A copy is logged like "blt
    // primary<-back all all 0".
    auto* s = dynamic_cast<Surface7*>(src);
    c_->calls.push_back("blt " + name_ + "<-" + (s ? s->name_ : "fill") + " " + RectText(dr) + " " + RectText(sr) +
                        " " + std::to_string(flags));
    return kOk;
  }
  HResult GetSurfaceDesc(gfx7::SurfaceDesc* d) override {
    *d = desc_;
    return kOk;
  }
  HResult IsLost() override {
    if (name_ == "primary") return c_->primaryLost;
    if (name_ == "z") return c_->depthLost;
    return kOk;
  }
  // Only logs the call. IsLost keeps returning the config's value until the test changes it.
  HResult Restore() override {
    c_->calls.push_back("restore " + name_);
    return kOk;
  }
  HResult GetAttachedSurface(uint32_t caps, gfx7::Surface** s) override {
    if ((caps & gfx7::kCapsBackBuffer) && back_) {
      // The caller receives a reference of its own; the surface keeps the one its destructor
      // releases.
      back_->AddRef();
      *s = back_;
      return kOk;
    }
    return kErrFail;
  }
  // The attachment is logged but not kept, so GetAttachedSurface will not find this surface later.
  HResult AddAttachedSurface(gfx7::Surface* s) override {
    c_->calls.push_back("attach " + dynamic_cast<Surface7*>(s)->name_ + " to " + name_);
    return kOk;
  }
  HResult SetClipper(gfx7::Clipper*) override { return kOk; }
  HResult SetColorKey(uint32_t, uint32_t, uint32_t) override { return kOk; }

  Draw7Config* c_;
  std::string name_;
  gfx7::SurfaceDesc desc_;
  std::vector<uint8_t> pixels_;
  // Owned, and set only for a primary surface created with the flip flag.
  Surface7* back_ = nullptr;
};

class Clipper7 : public gfx7::Clipper {
 public:
  explicit Clipper7(Draw7Config* c) : c_(c) {}
  // Creating a clipper always succeeds in this fake, so a test makes the clipper step fail here.
  HResult SetHWnd(uint32_t, void*) override { return c_->clipper; }
  Draw7Config* c_;
};

// Logs state changes, draws and clears in one sequence with the other DirectDraw fakes, so tests
// can check order across objects. Only render states can be read back.
class Device7 : public gfx7::Device {
 public:
  explicit Device7(Draw7Config* c) : c_(c) {}
  HResult GetCaps(gfx7::DeviceDesc* d) override {
    *d = c_->desc;
    return kOk;
  }
  HResult SetViewport(const gfx7::Viewport* v) override {
    c_->calls.push_back("viewport " + std::to_string(v->width) + "x" + std::to_string(v->height));
    return c_->viewport;
  }
  HResult SetRenderState(uint32_t s, uint32_t v) override {
    c_->calls.push_back("rs " + std::to_string(s) + "=" + std::to_string(v));
    rs_[s] = v;
    return kOk;
  }
  HResult GetRenderState(uint32_t s, uint32_t* v) override {
    *v = rs_.count(s) ? rs_[s] : 0;
    return kOk;
  }
  HResult SetTextureStageState(uint32_t st, uint32_t t, uint32_t v) override {
    c_->calls.push_back("tss " + std::to_string(st) + "." + std::to_string(t) + "=" + std::to_string(v));
    return kOk;
  }
  HResult SetTexture(uint32_t stage, gfx7::Surface* t) override {
    c_->calls.push_back("tex " + std::to_string(stage) + (t ? "=set" : "=null"));
    return kOk;
  }
  HResult BeginScene() override {
    c_->calls.push_back("begin");
    return c_->beginScene;
  }
  HResult EndScene() override {
    c_->calls.push_back("end");
    return kOk;
  }
  // A draw is logged by the x of its first vertex.
  HResult DrawPrimitive(uint32_t, uint32_t, const void* vertices, uint32_t, uint32_t) override {
    // The position must start with x as a float. Its fraction is cut off, so 12.7 is logged as
    // "draw 12".
    c_->calls.push_back("draw " + std::to_string(int(static_cast<const float*>(vertices)[0])));
    return kOk;
  }
  HResult DrawIndexedPrimitive(uint32_t, uint32_t, const void* vertices, uint32_t, const uint16_t*, uint32_t,
                               uint32_t) override {
    // Takes the first vertex in the array, not the one the first index refers to.
    c_->calls.push_back("draw " + std::to_string(int(static_cast<const float*>(vertices)[0])));
    return kOk;
  }
  HResult Clear(uint32_t, const DevRect* r, uint32_t flags, uint32_t color, float, uint32_t) override {
    c_->calls.push_back("clear " + RectText(r) + " " + std::to_string(flags) + " " + std::to_string(color));
    return kOk;
  }
  HResult SetRenderTarget(gfx7::Surface* s, uint32_t) override {
    c_->calls.push_back("rt " + dynamic_cast<Surface7*>(s)->name_);
    return kOk;
  }
  // Offers 565, then 1555, then 32 bits with alpha. A callback that returns false ends the list
  // early, and the result is still success.
  HResult EnumTextureFormats(const std::function<bool(const gfx7::PixelFormat&)>& cb) override {
    gfx7::PixelFormat argb = Format32();
    argb.flags |= gfx7::kPfAlphaPixels;
    argb.aMask = 0xFF000000u;
    gfx7::PixelFormat f1555;
    f1555.flags = gfx7::kPfRgb | gfx7::kPfAlphaPixels;
    f1555.bitCount = 16;
    // One bit of alpha and five for each colour.
    f1555.aMask = 0x8000;
    f1555.rMask = 0x7C00;
    f1555.gMask = 0x3E0;
    f1555.bMask = 0x1F;
    for (const auto& f : {Format565(), f1555, argb}) {
      if (!cb(f)) break;
    }
    return kOk;
  }

  Draw7Config* c_;
  std::map<uint32_t, uint32_t> rs_;
};

class Direct3D7 : public gfx7::Direct3D {
 public:
  explicit Direct3D7(Draw7Config* c) : c_(c) {}
  HResult CreateDevice(const Guid&, gfx7::Surface* target, gfx7::Device** d) override {
    // Logged before the result is chosen, so failed attempts show too. The target must be a
    // non-null fake surface, because the cast result is used unchecked.
    c_->calls.push_back("createdevice on " + dynamic_cast<Surface7*>(target)->name_);
    if (Failed(c_->createDevice)) return c_->createDevice;
    *d = new Device7(c_);
    return kOk;
  }
  HResult EnumZBufferFormats(const Guid&, const std::function<bool(const gfx7::PixelFormat&)>& cb) override {
    for (const auto& f : c_->zFormats) {
      // Each format is logged as it is offered, so the log shows where the caller stopped looking.
      c_->calls.push_back("zfmt " + std::to_string(f.bitCount));
      if (!cb(f)) break;
    }
    return kOk;
  }
  HResult EnumDevices(const std::function<bool(const gfx7::DeviceInfo&)>& cb) override {
    for (const auto& d : c_->devices) {
      if (!cb(d)) break;
    }
    return kOk;
  }
  Draw7Config* c_;
};

// The root of the fake family. Each creation step has its own result in the config, so a test can
// stop a device's set-up at a chosen point.
class Draw7 : public gfx7::Draw {
 public:
  explicit Draw7(Draw7Config* c) : c_(c) {}
  HResult GetDisplayMode(gfx7::SurfaceDesc* d) override {
    *d = {};
    d->format = c_->screen;
    return kOk;
  }
  HResult SetCooperativeLevel(void*, uint32_t flags) override {
    c_->calls.push_back("coop " + std::to_string(flags));
    return c_->coop;
  }
  HResult SetDisplayMode(uint32_t w, uint32_t h, uint32_t bpp, uint32_t, uint32_t flags) override {
    c_->calls.push_back("mode " + std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(bpp) + " " +
                        std::to_string(flags));
    return c_->displayMode;
  }
  HResult CreateSurface(gfx7::SurfaceDesc* desc, gfx7::Surface** s) override {
    // Works on a copy, so filling in the size or format does not alter the caller's description.
    gfx7::SurfaceDesc d = *desc;
    // Without the pixel format flag, the surface takes the screen's format.
    if (!(d.flags & gfx7::kSdPixelFormat)) d.format = c_->screen;
    // The capability tests run from most to least specific and the first match wins. The chosen
    // name is what the log and IsLost use.
    if (d.caps & gfx7::kCapsPrimarySurface) {
      if (Failed(c_->primary)) return c_->primary;
      // The primary surface is 640 by 480 whatever mode was set before.
      d.width = 640;
      d.height = 480;
      auto* p = new Surface7(c_, "primary", d);
      if (d.caps & gfx7::kCapsFlip) {
        // A flipping primary brings its back buffer along, so the config's backBuffer result plays
        // no part here.
        gfx7::SurfaceDesc b = d;
        b.caps = gfx7::kCapsBackBuffer | gfx7::kCaps3dDevice;
        p->back_ = new Surface7(c_, "back", b);
      }
      *s = p;
      return kOk;
    }
    if (d.caps & gfx7::kCapsZBuffer) {
      if (Failed(c_->zCreate)) return c_->zCreate;
      *s = new Surface7(c_, "z", d);
      return kOk;
    }
    if ((d.caps & gfx7::kCaps3dDevice)) {
      if (Failed(c_->backBuffer)) return c_->backBuffer;
      *s = new Surface7(c_, "back", d);
      return kOk;
    }
    // System memory without a source colour key counts as the scratch surface; with a colour key
    // it falls through to "plain", which cannot fail.
    if ((d.caps & gfx7::kCapsSystemMemory) && !(d.flags & gfx7::kSdCkSrcBlt)) {
      if (Failed(c_->scratch)) return c_->scratch;
      *s = new Surface7(c_, "scratch", d);
      return kOk;
    }
    *s = new Surface7(c_, "plain", d);
    return kOk;
  }
  HResult CreateClipper(uint32_t, gfx7::Clipper** clipper) override {
    *clipper = new Clipper7(c_);
    return kOk;
  }
  HResult GetCaps(gfx7::DrawCaps* caps, gfx7::DrawCaps*) override {
    if (caps) caps->caps = gfx7::kDdCapsBltStretch;
    return kOk;
  }
  HResult RestoreAllSurfaces() override {
    c_->calls.push_back("restoreall");
    return kOk;
  }
  HResult FlipToGDISurface() override {
    c_->calls.push_back("flipgdi");
    return kOk;
  }
  HResult WaitForVerticalBlank(uint32_t, void*) override {
    c_->calls.push_back("vblank");
    return kOk;
  }
  HResult QueryDirect3D(gfx7::Direct3D** d3d) override {
    if (Failed(c_->query3d)) return c_->query3d;
    *d3d = new Direct3D7(c_);
    return kOk;
  }
  HResult EnumDisplayModes(const std::function<bool(const gfx7::SurfaceDesc&)>& cb) override {
    for (const auto& m : c_->modes) {
      if (!cb(m)) break;
    }
    return kOk;
  }
  Draw7Config* c_;
};

}  // namespace

// Fills both entries of the factory: creating a draw object and listing drivers.
gfx7::Factory FakeDraw7(Draw7Config* config) {
  gfx7::Factory f;
  f.createDraw = [config](const Guid* driver, gfx7::Draw** out) -> HResult {
    // A null driver means the primary display and is logged as "draw primary"; otherwise the
    // identifier is logged.
    config->calls.push_back(std::string("draw ") + (driver ? driver->ToString() : "primary"));
    if (Failed(config->createDraw)) return config->createDraw;
    auto* d = new Draw7(config);
    // Extra references stand for other owners. With 1, the object survives when the caller
    // releases its own.
    for (uint32_t i = 0; i < config->drawRefsHeldElsewhere; ++i) d->AddRef();
    *out = d;
    return kOk;
  };
  f.enumerateDrivers = [config](const std::function<bool(const gfx7::DriverInfo&)>& cb) -> HResult {
    // The driver record carries a pointer to the identifier, so it is static to stay valid after
    // the callback returns.
    static Guid second = HalDeviceGuid();
    for (int i = 0; i < config->drivers; ++i) {
      gfx7::DriverInfo info;
      // The first driver has no identifier; all later ones share the same one.
      info.guid = i == 0 ? nullptr : &second;
      info.description = "driver " + std::to_string(i);
      // Drivers beyond the monitor list keep the record's default rectangle.
      if (size_t(i) < config->monitors.size()) info.monitor = config->monitors[size_t(i)];
      if (!cb(info)) break;
    }
    return kOk;
  };
  return f;
}

}  // namespace fakes
