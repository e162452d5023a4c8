#pragma once
// Plain renderers for both back ends: they draw every draw list in list order
// with alpha blending and no depth test, clear and present. The back ends use
// them until the full renderers install their makers.
class CRenderer;
class DeviceDX7;
class DeviceDX9;

CRenderer* MakeBasicRendererDX7(DeviceDX7& device);
CRenderer* MakeBasicRendererDX9(DeviceDX9& device);
