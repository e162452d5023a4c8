/*
 * Lets a test choose the outcome of device calls through plain fields and read the calls back as
 * lines of text. On the Direct3D 9 side a System9 makes Device9 objects, which carry their own
 * results and write to a shared Log9. On the DirectDraw 7 side one Draw7Config holds both the
 * results and the log. The configs and logs are held by plain pointer and must outlive the fakes.
 */
#pragma once
// Recording fakes of the two device shapes, for the paths a real device on
// OpenGL never takes (lost devices, failing creation steps, other screens).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/dx7/Device7Api.h"
#include "3dlib/dx9/Device9Api.h"

namespace fakes {

// ------------------------------------------------------------ Direct3D 9 shape

struct Log9 {
  std::vector<std::string> calls;
  void Add(const std::string& call) { calls.push_back(call); }
  // Counts lines that start with the prefix: "rs 7=" finds every set of state 7, while "tex 1"
  // would also match a stage 10.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }
  void Clear() { calls.clear(); }
};

// Describes itself and holds no pixels. The default size equals the 64 by 32 window used by the
// device tests.
class Surface9 : public gfx9::Surface {
 public:
  explicit Surface9(uint32_t w = 64, uint32_t h = 32, HResult descResult = kOk) : w_(w), h_(h), desc_(descResult) {}
  HResult GetDesc(gfx9::SurfaceDesc* d) override {
    // Lets the back buffer be obtained but not described, a separate failure from GetBackBuffer's
    // own.
    if (Failed(desc_)) return desc_;
    *d = {};
    d->format = gfx9::kFmtX8R8G8B8;
    d->width = w_;
    d->height = h_;
    return kOk;
  }
  uint32_t w_, h_;
  HResult desc_;
};

// Setters log first and then answer with the configured result, so a refused call is visible but
// leaves the stored state alone. Tests may also write the maps directly to change the device
// unseen.
class Device9 : public gfx9::Device {
 public:
  explicit Device9(Log9* log) : log_(log) {}

  HResult SetRenderState(uint32_t s, uint32_t v) override {
    log_->Add("rs " + std::to_string(s) + "=" + std::to_string(v));
    if (Failed(setResult)) return setResult;
    rs[s] = v;
    return kOk;
  }
  HResult GetRenderState(uint32_t s, uint32_t* v) override {
    // The output is left untouched on failure, so a caller that ignores the result would use its
    // own old value.
    if (failReads) return kD3dErrInvalidCall;
    *v = rs.count(s) ? rs[s] : 0;
    return kOk;
  }
  HResult SetTextureStageState(uint32_t st, uint32_t t, uint32_t v) override {
    log_->Add("tss " + std::to_string(st) + "." + std::to_string(t) + "=" + std::to_string(v));
    if (Failed(setResult)) return setResult;
    // Packs stage and state into one key: stage 1, state 4 becomes 104. Keys stay distinct while
    // state numbers are below 100.
    tss[st * 100 + t] = v;
    return kOk;
  }
  HResult GetTextureStageState(uint32_t st, uint32_t t, uint32_t* v) override {
    if (failReads) return kD3dErrInvalidCall;
    *v = tss.count(st * 100 + t) ? tss[st * 100 + t] : 0;
    return kOk;
  }
  HResult SetSamplerState(uint32_t st, uint32_t t, uint32_t v) override {
    log_->Add("samp " + std::to_string(st) + "." + std::to_string(t) + "=" + std::to_string(v));
    if (Failed(setResult)) return setResult;
    samp[st * 100 + t] = v;
    return kOk;
  }
  HResult GetSamplerState(uint32_t st, uint32_t t, uint32_t* v) override {
    if (failReads) return kD3dErrInvalidCall;
    *v = samp.count(st * 100 + t) ? samp[st * 100 + t] : 0;
    return kOk;
  }
  HResult SetTexture(uint32_t stage, gfx9::Texture* t) override {
    log_->Add("tex " + std::to_string(stage) + (t ? "=set" : "=null"));
    // The binding is not stored and no reference is taken; only the log knows about it.
    return setResult;
  }
  HResult SetFVF(uint32_t fvf) override {
    log_->Add("fvf " + std::to_string(fvf));
    return setResult;
  }
  // Always reports the same value, whatever SetFVF was given and even when failReads is set.
  HResult GetFVF(uint32_t* fvf) override {
    *fvf = 0x1C4;
    return kOk;
  }
  HResult BeginScene() override {
    log_->Add("begin");
    return beginResult;
  }
  HResult EndScene() override {
    log_->Add("end");
    return kOk;
  }
  HResult Present() override {
    log_->Add("present");
    return presentResult;
  }
  HResult CheckDeviceState(void*) override {
    log_->Add("check");
    if (checkResults.empty()) return kOk;
    HResult r = checkResults.front();
    // Results are used up in order, but the last one stays. With {occluded, kOk} the first check
    // is occluded and all later ones pass; an empty list always passes.
    if (checkResults.size() > 1) checkResults.erase(checkResults.begin());
    return r;
  }
  HResult ResetEx(gfx9::PresentParams* p, gfx9::DisplayModeEx* m) override {
    // Gives lines such as "reset nomode 64": whether a display mode came along, and the width
    // asked for.
    log_->Add(std::string("reset ") + (m ? "mode" : "nomode") + " " + std::to_string(p->backBufferWidth));
    return resetResult;
  }
  // Every call makes a new surface, and the caller owns its reference. The description result is
  // fixed at that moment.
  HResult GetBackBuffer(uint32_t, uint32_t, gfx9::Surface** s) override {
    if (Failed(backBufferResult)) return backBufferResult;
    *s = new Surface9(64, 32, backBufferDescResult);
    return kOk;
  }
  HResult GetDeviceCaps(gfx9::Caps* c) override {
    if (Failed(capsResult)) return capsResult;
    *c = caps;
    return kOk;
  }
  HResult CreateOffscreenPlainSurface(uint32_t w, uint32_t h, uint32_t, uint32_t, gfx9::Surface** s) override {
    log_->Add("offscreen");
    *s = new Surface9(w, h);
    return kOk;
  }
  // No pixels are moved; only the call and its result matter to the tests.
  HResult GetRenderTargetData(gfx9::Surface*, gfx9::Surface*) override {
    log_->Add("getrtdata");
    return readResult;
  }
  HResult UpdateSurface(gfx9::Surface*, const DevRect*, gfx9::Surface*, const DevRect*) override {
    log_->Add("updatesurface");
    return kOk;
  }

  Log9* log_;
  std::map<uint32_t, uint32_t> rs, tss, samp;
  // Shared by all the state, texture and vertex format setters.
  HResult setResult = kOk;
  bool failReads = false;
  HResult beginResult = kOk;
  HResult presentResult = kOk;
  std::vector<HResult> checkResults;
  HResult resetResult = kOk;
  HResult backBufferResult = kOk;
  HResult backBufferDescResult = kOk;
  HResult capsResult = kOk;
  HResult readResult = kOk;
  // The texture size test relies on these: sizes up to 2048 and an aspect ratio of at most 8.
  gfx9::Caps caps{0, 0, 0, 2048, 2048, 8, 2};
};

// Holds what a test sets beforehand and, in the members starting with "last", what the most recent
// device creation received.
struct System9Config {
  Log9* log = nullptr;
  uint32_t adapters = 1;
  std::vector<std::string> adapterNames = {"\\\\.\\DISPLAY1"};
  std::vector<gfx9::DisplayMode> modes;
  HResult createResult = kOk;
  HResult checkFormatResult = kOk;
  std::vector<uint32_t> failIdentifier;  // adapters whose identifier cannot be read
  Device9* lastDevice = nullptr;         // set by CreateDeviceEx (not owned)
  // Starts at a number no default set-up uses, so an untouched value shows that no device was
  // asked for.
  uint32_t lastAdapter = 99;
  gfx9::PresentParams lastParams;
  bool lastHadMode = false;
  gfx9::DisplayModeEx lastMode;
  // Called on each new device before its creator sees it; may be left empty.
  std::function<void(Device9&)> configureDevice;
};

Guid AdapterGuid(uint32_t adapter);

class System9 : public gfx9::System {
 public:
  explicit System9(System9Config* config) : c_(config) {}
  uint32_t GetAdapterCount() override { return c_->adapters; }
  HResult GetAdapterIdentifier(uint32_t adapter, uint32_t, gfx9::AdapterIdentifier* id) override;
  // The adapter and format are ignored, so all adapters list the same modes.
  uint32_t GetAdapterModeCount(uint32_t, uint32_t) override { return static_cast<uint32_t>(c_->modes.size()); }
  HResult EnumAdapterModes(uint32_t, uint32_t, uint32_t mode, gfx9::DisplayMode* out) override {
    if (mode >= c_->modes.size()) return kD3dErrInvalidCall;
    if (c_->modes[mode].width == 0) return kD3dErrInvalidCall;  // a mode that cannot be read
    *out = c_->modes[mode];
    return kOk;
  }
  HResult CheckDeviceFormat(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {
    return c_->checkFormatResult;
  }
  HResult CreateDeviceEx(uint32_t adapter, uint32_t, void*, uint32_t, gfx9::PresentParams* p,
                         gfx9::DisplayModeEx* mode, gfx9::Device** device) override;

 private:
  System9Config* c_;
};

// A maker of fake systems over the config (for a device or a render system's makers).
gfx9::SystemFactory FakeSystem9(System9Config* config);

// ------------------------------------------------------------ DirectDraw 7 shape

struct Draw7Config {
  // One list for all objects made from this config, in call order.
  std::vector<std::string> calls;
  HResult createDraw = kOk;
  HResult coop = kOk;
  HResult displayMode = kOk;
  HResult primary = kOk;
  HResult clipper = kOk;
  // Applies to a back buffer created on its own; one that comes with a flipping primary ignores
  // it.
  HResult backBuffer = kOk;
  HResult scratch = kOk;
  HResult query3d = kOk;
  HResult createDevice = kOk;
  HResult viewport = kOk;
  HResult zCreate = kOk;
  std::vector<gfx7::PixelFormat> zFormats;
  gfx7::PixelFormat screen;  // the primary's format
  gfx7::DeviceDesc desc;
  HResult primaryLost = kOk;
  HResult depthLost = kOk;
  HResult beginScene = kErrFail;  // the device draws nothing unless a test lets it
  // Extra references added to each new draw object, to test a release that is not the last.
  uint32_t drawRefsHeldElsewhere = 0;
  // Enumeration.
  int drivers = 1;
  std::vector<DevRect> monitors;  // the drivers' displays on the desktop (none: all at 0, 0)
  std::vector<gfx7::DeviceInfo> devices;
  std::vector<gfx7::SurfaceDesc> modes;

  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }
  // Needs the whole line to match, unlike Count, which accepts a prefix.
  bool Has(const std::string& call) const {
    for (const auto& c : calls) {
      if (c == call) return true;
    }
    return false;
  }
};

// Makers of fake draw objects and drivers over the config (for a device or a
// render system's makers).
gfx7::Factory FakeDraw7(Draw7Config* config);

gfx7::PixelFormat Format565();
gfx7::PixelFormat Format32();

}  // namespace fakes
