/*
 * Stands between drawing code and the Direct3D 9 device, comparing each state with the word last
 * accepted and passing on only changes. Capture has to come first, since it supplies the device
 * and the starting words; from then on the cache matches the device only while states are set
 * through it. Save and Apply bracket drawing code that changes states, working from the cached
 * words instead of reading the device again. The rest turns result codes into names and sentences
 * and writes them as trace lines to a sink or to stderr.
 */
#include "3dlib/RenderStateCache.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/SystemInfo.h"

// Makes 305 reads: the vertex format, 210 render states, and 33 + 14 states for each of two
// stages. Bound textures are not read, so their cached pointers stay as they were. A null device
// ends it early, and the setters then answer kDevErrNoDevice.
void RenderStateCache::Capture(gfx9::Device* device) {
  device_ = device;
  if (!device_) return;
  uint32_t value = 0;
  // One variable serves all the reads, so it is stored only on success; otherwise a failed read
  // could leave the previous state's word in this slot.
  if (Succeeded(device_->GetFVF(&value))) fvf_ = value;
  for (uint32_t s = 0; s < kCachedRenderStates; ++s) {
    if (Succeeded(device_->GetRenderState(s, &value))) renderStates_[s] = value;
  }
  for (uint32_t stage = 0; stage < kCachedStages; ++stage) {
    for (uint32_t t = 0; t < kCachedStageStates; ++t) {
      if (Succeeded(device_->GetTextureStageState(stage, t, &value))) stageStates_[stage][t] = value;
    }
    for (uint32_t t = 0; t < kCachedSamplerStates; ++t) {
      if (Succeeded(device_->GetSamplerState(stage, t, &value))) samplerStates_[stage][t] = value;
    }
  }
}

HResult RenderStateCache::SetRenderState(uint32_t state, uint32_t value) {
  if (!device_) return kDevErrNoDevice;
  // States beyond the table still reach the device, but uncached: they are sent on every call,
  // GetRenderState refuses them, and Save and Apply do not cover them.
  if (state >= kCachedRenderStates) return device_->SetRenderState(state, value);
  if (renderStates_[state] == value) return kOk;
  HResult hr = device_->SetRenderState(state, value);
  // A refused value is not remembered, so setting it again reaches the device instead of being
  // skipped as unchanged.
  if (Succeeded(hr)) renderStates_[state] = value;
  return hr;
}

HResult RenderStateCache::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
  // The stage is checked before the device, so stage 2 gives kD3dErrInvalidCall even when there is
  // no device. Unlike a high type, a high stage is not passed through.
  if (stage >= kCachedStages) return kD3dErrInvalidCall;
  if (!device_) return kDevErrNoDevice;
  if (type >= kCachedStageStates) return device_->SetTextureStageState(stage, type, value);
  if (stageStates_[stage][type] == value) return kOk;
  HResult hr = device_->SetTextureStageState(stage, type, value);
  if (Succeeded(hr)) stageStates_[stage][type] = value;
  return hr;
}

HResult RenderStateCache::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) {
  if (sampler >= kCachedStages) return kD3dErrInvalidCall;
  if (!device_) return kDevErrNoDevice;
  if (type >= kCachedSamplerStates) return device_->SetSamplerState(sampler, type, value);
  if (samplerStates_[sampler][type] == value) return kOk;
  HResult hr = device_->SetSamplerState(sampler, type, value);
  if (Succeeded(hr)) samplerStates_[sampler][type] = value;
  return hr;
}

HResult RenderStateCache::SetTexture(uint32_t stage, gfx9::Texture* texture) {
  if (stage >= kCachedStages) return kD3dErrInvalidCall;
  if (!device_) return kDevErrNoDevice;
  // Compares addresses only; the cache keeps a plain pointer and takes no reference of its own on
  // the texture.
  if (textures_[stage] == texture) return kOk;
  HResult hr = device_->SetTexture(stage, texture);
  if (Succeeded(hr)) textures_[stage] = texture;
  return hr;
}

HResult RenderStateCache::SetFVF(uint32_t fvf) {
  if (!device_) return kDevErrNoDevice;
  if (fvf_ == fvf) return kOk;
  HResult hr = device_->SetFVF(fvf);
  if (Succeeded(hr)) fvf_ = fvf;
  return hr;
}

HResult RenderStateCache::GetRenderState(uint32_t state, uint32_t* value) const {
  // Answers from the cache without asking the device, so it works with no device too; the word is
  // then the one last held, 0 at the start.
  if (!value || state >= kCachedRenderStates) return kD3dErrInvalidCall;
  *value = renderStates_[state];
  return kOk;
}

HResult RenderStateCache::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) const {
  if (!value || stage >= kCachedStages || type >= kCachedStageStates) return kD3dErrInvalidCall;
  *value = stageStates_[stage][type];
  return kOk;
}

HResult RenderStateCache::GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value) const {
  if (!value || sampler >= kCachedStages || type >= kCachedSamplerStates) return kD3dErrInvalidCall;
  *value = samplerStates_[sampler][type];
  return kOk;
}

HResult RenderStateCache::GetFVF(uint32_t* fvf) const {
  if (!fvf) return kD3dErrInvalidCall;
  *fvf = fvf_;
  return kOk;
}

// The device is called even where the cache already holds null, so this also clears a texture
// bound without going through the cache.
void RenderStateCache::UnbindTextures() {
  for (uint32_t stage = 0; stage < kCachedStages; ++stage) {
    textures_[stage] = nullptr;
    if (device_) device_->SetTexture(stage, nullptr);
  }
}

// Afterwards any non-null texture passes the comparison in SetTexture and is sent again, even the
// one just bound. Both stages are written out by hand, so a larger kCachedStages needs more lines
// here.
void RenderStateCache::ForgetTextures() {
  textures_[0] = nullptr;
  textures_[1] = nullptr;
}

// Copies neither the vertex format nor the bound textures, so Apply does not bring those back.
void RenderStateCache::Save(RenderStateBlock& block) const {
  std::copy(std::begin(renderStates_), std::end(renderStates_), block.renderStates);
  for (uint32_t stage = 0; stage < kCachedStages; ++stage) {
    std::copy(std::begin(stageStates_[stage]), std::end(stageStates_[stage]), block.stageStates[stage]);
    std::copy(std::begin(samplerStates_[stage]), std::end(samplerStates_[stage]), block.samplerStates[stage]);
  }
}

// Expects a block filled by Save: a fresh block is all zeros and would send 0 for every state
// whose cached word is something else.
void RenderStateCache::Apply(const RenderStateBlock& block) {
  if (!device_) return;
  for (uint32_t s = 0; s < kCachedRenderStates; ++s) {
    // The cached word changes only when the device accepts the value, so a state that failed still
    // differs and is tried again by the next Apply. If the block holds 1 and the cache 0, the
    // first successful Apply makes one call and the second none.
    if (block.renderStates[s] != renderStates_[s] && Succeeded(device_->SetRenderState(s, block.renderStates[s]))) {
      renderStates_[s] = block.renderStates[s];
    }
  }
  for (uint32_t stage = 0; stage < kCachedStages; ++stage) {
    for (uint32_t t = 0; t < kCachedStageStates; ++t) {
      uint32_t v = block.stageStates[stage][t];
      if (v != stageStates_[stage][t] && Succeeded(device_->SetTextureStageState(stage, t, v))) {
        stageStates_[stage][t] = v;
      }
    }
    for (uint32_t t = 0; t < kCachedSamplerStates; ++t) {
      uint32_t v = block.samplerStates[stage][t];
      if (v != samplerStates_[stage][t] && Succeeded(device_->SetSamplerState(stage, t, v))) {
        samplerStates_[stage][t] = v;
      }
    }
  }
}

namespace {

struct ErrorEntry {
  uint32_t code;
  const char* name;
  const char* text;
};

// Searched from the top by exact code, so the order of entries does not matter. Success codes
// other than 0 are listed as well.
const ErrorEntry kErrors[] = {
    {0x00000000, "D3D_OK", "OK"},
    {0x0876086F, "D3DOK_NOAUTOGEN",
     "This is a success code. However, the autogeneration of mipmaps is not supported for this format."},
    {0x08760875, "S_NOT_RESIDENT", "Resource not resident in memory."},
    {0x08760876, "S_RESIDENT_IN_SHARED_MEMORY", "Resource resident in shared memory."},
    {0x08760877, "S_PRESENT_MODE_CHANGED", "The desktop display mode has been changed."},
    {0x08760878, "S_PRESENT_OCCLUDED", "Client window is occluded. (minimized or other fullscreen)"},
    {0x8876017C, "D3DERR_OUTOFVIDEOMEMORY",
     "Direct3D does not have enough display memory to perform the operation."},
    {0x8876021C, "D3DERR_WASSTILLDRAWING",
     "The previous blit operation that is transferring information to or from this surface is incomplete."},
    {0x88760818, "D3DERR_WRONGTEXTUREFORMAT", "The pixel format of the texture surface is not valid."},
    {0x88760819, "D3DERR_UNSUPPORTEDCOLOROPERATION",
     "The device does not support a specified texture-blending operation for color values."},
    {0x8876081A, "D3DERR_UNSUPPORTEDCOLORARG",
     "The device does not support a specified texture-blending argument for color values."},
    {0x8876081B, "D3DERR_UNSUPPORTEDALPHAOPERATION",
     "The device does not support a specified texture-blending operation for the alpha channel."},
    {0x8876081C, "D3DERR_UNSUPPORTEDALPHAARG",
     "The device does not support a specified texture-blending argument for the alpha channel."},
    {0x8876081D, "D3DERR_TOOMANYOPERATIONS",
     "The application is requesting more texture-filtering operations than the device supports."},
    {0x8876081E, "D3DERR_CONFLICTINGTEXTUREFILTER", "The current texture filters cannot be used together."},
    {0x8876081F, "D3DERR_UNSUPPORTEDFACTORVALUE", "The device does not support the specified texture factor value."},
    {0x88760821, "D3DERR_CONFLICTINGRENDERSTATE", "The currently set render states cannot be used together."},
    {0x88760822, "D3DERR_UNSUPPORTEDTEXTUREFILTER", "The device does not support the specified texture filter."},
    {0x88760826, "D3DERR_CONFLICTINGTEXTUREPALETTE", "The current textures cannot be used simultaneously."},
    {0x88760827, "D3DERR_DRIVERINTERNALERROR", "Internal driver error."},
    {0x88760866, "D3DERR_NOTFOUND", "The requested item was not found."},
    {0x88760867, "D3DERR_MOREDATA", "There is more data available than the specified buffer size can hold."},
    {0x88760868, "D3DERR_DEVICELOST", "The device has been lost but cannot be reset at this time. "},
    {0x88760869, "D3DERR_DEVICENOTRESET", "The device has been lost but can be reset at this time."},
    {0x8876086A, "D3DERR_NOTAVAILABLE", "Not available"},
    {0x8876086B, "D3DERR_INVALIDDEVICE", "The requested device type is not valid."},
    {0x8876086C, "D3DERR_INVALIDCALL", "The method call is invalid."},
    {0x8876086D, "D3DERR_DRIVERINVALIDCALL", "Driver invalid call"},
    {0x88760870, "D3DERR_DEVICEREMOVED", "The hardware adapter has been removed."},
    {0x88760874, "D3DERR_DEVICEHUNG", "Hardware adapter reset by the OS."},
    {0x8876087B, "D3DERR_UNSUPPORTEDOVERLAY",
     "The device does not support overlay for the specified size or display mode."},
    {0x8876087C, "D3DERR_UNSUPPORTEDOVERLAYFORMAT",
     "The device does not support overlay for the specified surface format."},
    {0x8876087D, "D3DERR_CANNOTPROTECTCONTENT", "Contect protection not available."},
    {0x8876087E, "D3DERR_UNSUPPORTEDCRYPTO", "The specified cryptographic algorithm is not supported."},
    {0x88760884, "D3DERR_PRESENT_STATISTICS_DISJOINT", "Presentation statistics are disjoint."},
};

const ErrorEntry* FindError(HResult code) {
  for (const ErrorEntry& e : kErrors) {
    // The table holds unsigned codes, so the result is cast to compare the same 32 bits.
    if (e.code == static_cast<uint32_t>(code)) return &e;
  }
  return nullptr;
}

}  // namespace

// Returns a string literal, which the caller must not free. A general code outside the table, such
// as E_OUTOFMEMORY (0x8007000E), gives the fallback.
const char* GetD3dErrorName(HResult code) {
  const ErrorEntry* e = FindError(code);
  return e ? e->name : "Unknown error.";
}

const char* GetD3dErrorText(HResult code) {
  const ErrorEntry* e = FindError(code);
  return e ? e->text : "Unknown error.";
}

void WriteDebugTrace(const DebugTraceSink& sink, const std::string& text) {
  if (sink) {
    sink(text);
    return;
  }
  // Read once, at the first call without a sink; changing the variable later in the run has no
  // effect. Only the first character counts: "1" and "yes" turn the trace on, while "0", "01" and
  // an empty value leave it off.
  static const bool toStderr = [] {
    const std::optional<std::string> v = platform::EnvironmentVariable("TIRNAVEL_DEBUG_TRACE");
    return v && !v->empty() && (*v)[0] != '0';
  }();
  if (toStderr) std::fputs(text.c_str(), stderr);
}

// Hands the code back unchanged, so a caller can trace a result and return it in one statement. A
// null file or message is written as empty text.
HResult TraceD3dResult(const DebugTraceSink& sink, const char* file, int line, HResult code, const char* message) {
  char head[1024];
  // Cuts a very long path to fit the buffer; the message is appended to the string afterwards and
  // is not limited by it.
  std::snprintf(head, sizeof(head), "%s(%d): ", file ? file : "", line);
  std::string text = head;
  text += message ? message : "";
  if (code == 0) {
    text += "\n";
  } else {
    char tail[160];
    std::snprintf(tail, sizeof(tail), " hr=%s (0x%08x)\n", GetD3dErrorName(code), static_cast<uint32_t>(code));
    text += tail;
  }
  text += "\n";
  WriteDebugTrace(sink, text);
  return code;
}
