#pragma once
// The Direct3D 9 back end's one way of setting device states: the cache
// remembers the last value of every render state, texture-stage state, sampler
// state, bound texture and the vertex format, and skips calls that would change
// nothing. Drawing code saves the states into a RenderStateBlock before it
// changes them and applies the block afterwards.
//
// Also: the names and user texts of device result codes, and the debug trace
// line built from them.
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include "3dlib/dx9/Device9Api.h"

constexpr uint32_t kCachedRenderStates = 210;
constexpr uint32_t kCachedStageStates = 33;
constexpr uint32_t kCachedSamplerStates = 14;
constexpr uint32_t kCachedStages = 2;

class RenderStateCache;

struct RenderStateBlock {
  uint32_t renderStates[kCachedRenderStates] = {};
  uint32_t stageStates[kCachedStages][kCachedStageStates] = {};
  uint32_t samplerStates[kCachedStages][kCachedSamplerStates] = {};
};

class RenderStateCache {
 public:
  RenderStateCache() = default;

  // Stores the device and reads every cached state from it; a read that fails
  // keeps the cached word.
  void Capture(gfx9::Device* device);
  gfx9::Device* Device() const { return device_; }

  HResult SetRenderState(uint32_t state, uint32_t value);
  HResult SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
  HResult SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
  HResult SetTexture(uint32_t stage, gfx9::Texture* texture);
  HResult SetFVF(uint32_t fvf);

  HResult GetRenderState(uint32_t state, uint32_t* value) const;
  HResult GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) const;
  HResult GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value) const;
  HResult GetFVF(uint32_t* fvf) const;
  gfx9::Texture* GetTexture(uint32_t stage) const { return stage < kCachedStages ? textures_[stage] : nullptr; }

  // Unbinds both stages' textures on the device (always) and in the cache.
  void UnbindTextures();
  // Clears the cached texture pointers without a device call.
  void ForgetTextures();

  void Save(RenderStateBlock& block) const;
  // Puts back every state of the block that differs from the cache.
  void Apply(const RenderStateBlock& block);

 private:
  gfx9::Device* device_ = nullptr;
  uint32_t fvf_ = 0;
  uint32_t renderStates_[kCachedRenderStates] = {};
  uint32_t stageStates_[kCachedStages][kCachedStageStates] = {};
  uint32_t samplerStates_[kCachedStages][kCachedSamplerStates] = {};
  gfx9::Texture* textures_[kCachedStages] = {};
};

// The symbolic name of a result code ("D3DERR_DEVICELOST"), "Unknown error." for others.
const char* GetD3dErrorName(HResult code);
// The sentence shown to the user for a result code, "Unknown error." for others.
const char* GetD3dErrorText(HResult code);

// The debug trace handed in by whoever traces; an empty one writes nothing,
// or to stderr when TIRNAVEL_DEBUG_TRACE=1.
using DebugTraceSink = std::function<void(const std::string&)>;
void WriteDebugTrace(const DebugTraceSink& sink, const std::string& text);
// Writes "<file>(<line>): <message>" and either "\n" (code 0) or
// " hr=<name> (0x<code>)\n", then one more "\n", to the debug trace; returns the code.
HResult TraceD3dResult(const DebugTraceSink& sink, const char* file, int line, HResult code, const char* message);
