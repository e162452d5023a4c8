#pragma once
// The parameter records that data scripts tune in running effects (the map's
// effect-tool data), with the defaults of a new effect of each class, and
// the setter that converts the script's values into them.
#include <cstdint>
#include <string>
#include <vector>

#include "math/Math3d.h"
#include "script/ScriptHost.h"

class CEffect;
class CEffectMgr;

// A particle emitter (types 974 and 1073).
struct EmitterParams {
  C3dVector velocityLow{-2.0f, 2.0f, -2.0f};
  C3dVector velocityHigh{2.0f, -1.0f, 2.0f};
  C3dVector acceleration{0.7f, -2.0f, 1.0f};
  C3dVector spread{-1.0f, 2.0f, -1.0f};
  int32_t colour[4] = {255, 255, 255, 255};  // red, green, blue, alpha
  float rate[2] = {20.0f, 100.0f};
  float size[2] = {3.0f, 8.0f};
  float life[2] = {5.0f, 10.0f};
  std::string texture = "smoke2.bmp";
  float speedFactor = 1.0f;
  int32_t srcBlend = 5;
  int32_t destBlend = 2;
  int32_t particleCount = 40;
  bool keepDepth = true;
  bool fixedOrientation = false;
  C3dVector orientation;
  bool continuous = false;
  float quadScale[2] = {1.0f, 1.0f};
};

// The evil's-paw effect (type 1039).
struct EvilsPawParams {
  int32_t size = 50;
  int32_t imageDelay = 5;
  C3dVector offset{0.0f, -40.0f, 0.0f};
};

// The wind strands (type 2343).
struct WindParams {
  uint16_t strands = 4;
  uint8_t peakAlpha = 200, red = 255, green = 100, blue = 100;
  float radius = 12.0f;
  float ribbonWidth = 0.5f;
  float heightSpread = 50.0f;
  float turnSpeed = 5.0f;
  uint16_t arc = 200;
  float tiltX = 0.0f, tiltZ = 0.0f;
  int32_t srcBlend = 5;
  int32_t destBlend = 7;
  std::string texture = "effect\\cloud11.tga";
};

// Writes one parameter of a setter kind (974, 1073, 1025 and the other-effect
// setter, 1039, 1412, 2343) into an effect; the values are typed as the
// script side's EffectSetterArgs lists them. Unlisted numbers do nothing.
void ApplyEffectSetter(CEffect& effect, int setterKind, int param, const std::vector<script::ScriptValue>& values);
// The same for the index-th running effect of a type; nothing without one.
void SetIndexedEffectInfo(CEffectMgr& manager, int setterKind, int type, int index, int param,
                          const std::vector<script::ScriptValue>& values);
