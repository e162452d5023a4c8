/*
 * Gives the Direct3D 9 style surface, texture, device and system classes method bodies that do no
 * work and report that the function is not available. CreateSystem is the way in: it hands out a
 * system from the caller's factory or, without one, from CreateGlSystem. The Guid code below packs
 * identifiers into 16 bytes and prints them, and two functions build the identifiers of the
 * Direct3D hardware devices.
 */
#include "3dlib/dx9/Device9Api.h"

#include <cstdio>

#include "platform/gfx/GfxCore.h"

namespace gfx9 {

namespace {
// One failure code shared by the bodies below, so a caller that tests the result takes its error
// path.
constexpr HResult kNo = kD3dErrNotAvailable;
}  // namespace

// The output arguments are left unwritten here and in the bodies below, so a caller must look at
// the result before reading them.
HResult Surface::GetDesc(SurfaceDesc*) { return kNo; }
HResult Surface::LockRect(LockedRect*, const DevRect*, uint32_t) { return kNo; }
HResult Surface::UnlockRect() { return kNo; }
HResult Surface::GetDC(PixelView*) { return kNo; }
HResult Surface::ReleaseDC() { return kNo; }

// A count has no room for an error code; 0 makes a loop over the levels end at once.
uint32_t Texture::GetLevelCount() { return 0; }
HResult Texture::GetLevelDesc(uint32_t, SurfaceDesc*) { return kNo; }
HResult Texture::GetSurfaceLevel(uint32_t, Surface**) { return kNo; }
HResult Texture::LockRect(uint32_t, LockedRect*, const DevRect*, uint32_t) { return kNo; }
HResult Texture::UnlockRect(uint32_t) { return kNo; }
HResult Texture::GenerateMipSubLevels() { return kNo; }

HResult Device::SetRenderState(uint32_t, uint32_t) { return kNo; }
HResult Device::GetRenderState(uint32_t, uint32_t*) { return kNo; }
HResult Device::SetTextureStageState(uint32_t, uint32_t, uint32_t) { return kNo; }
HResult Device::GetTextureStageState(uint32_t, uint32_t, uint32_t*) { return kNo; }
HResult Device::SetSamplerState(uint32_t, uint32_t, uint32_t) { return kNo; }
HResult Device::GetSamplerState(uint32_t, uint32_t, uint32_t*) { return kNo; }
HResult Device::SetTexture(uint32_t, Texture*) { return kNo; }
HResult Device::SetFVF(uint32_t) { return kNo; }
HResult Device::GetFVF(uint32_t*) { return kNo; }
HResult Device::BeginScene() { return kNo; }
HResult Device::EndScene() { return kNo; }
HResult Device::Present() { return kNo; }
HResult Device::CheckDeviceState(void*) { return kNo; }
HResult Device::ResetEx(PresentParams*, DisplayModeEx*) { return kNo; }
HResult Device::Clear(uint32_t, const DevRect*, uint32_t, uint32_t, float, uint32_t) { return kNo; }
HResult Device::DrawPrimitiveUP(uint32_t, uint32_t, const void*, uint32_t) { return kNo; }
HResult Device::DrawIndexedPrimitiveUP(uint32_t, uint32_t, uint32_t, uint32_t, const uint16_t*, const void*,
                                       uint32_t) {
  return kNo;
}
// Reports the failure as an empty pointer, since there is no result code to return; the caller has
// to test it before drawing with the mesh.
std::unique_ptr<platform::gfx::WorldMesh> Device::CreateWorldMesh(const platform::gfx::WorldVertex*, uint32_t) {
  return nullptr;
}
HResult Device::DrawWorldQuads(const platform::gfx::WorldMesh&, const platform::gfx::WorldView&,
                               const platform::gfx::QuadRange*, uint32_t) {
  return kNo;
}
HResult Device::DrawWaterQuads(const platform::gfx::WorldMesh&, const platform::gfx::WorldView&,
                               const platform::gfx::WaterWave&, const platform::gfx::QuadRange*, uint32_t) {
  return kNo;
}
HResult Device::GetBackBuffer(uint32_t, uint32_t, Surface**) { return kNo; }
HResult Device::GetDeviceCaps(Caps*) { return kNo; }
HResult Device::CreateOffscreenPlainSurface(uint32_t, uint32_t, uint32_t, uint32_t, Surface**) { return kNo; }
HResult Device::CreateTexture(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, Texture**) { return kNo; }
HResult Device::GetRenderTargetData(Surface*, Surface*) { return kNo; }
HResult Device::UpdateSurface(Surface*, const DevRect*, Surface*, const DevRect*) { return kNo; }
HResult Device::UpdateTexture(Texture*, Texture*) { return kNo; }
HResult Device::StretchRect(Surface*, const DevRect*, Surface*, const DevRect*, uint32_t) { return kNo; }
HResult Device::ColorFill(Surface*, const DevRect*, uint32_t) { return kNo; }
HResult Device::SetRenderTarget(uint32_t, Surface*) { return kNo; }
HResult Device::GetRenderTarget(uint32_t, Surface**) { return kNo; }

// With no adapters and, further down, no modes, an enumeration finds nothing and does not reach
// the failing calls.
uint32_t System::GetAdapterCount() { return 0; }
HResult System::GetAdapterIdentifier(uint32_t, uint32_t, AdapterIdentifier*) { return kNo; }
uint32_t System::GetAdapterModeCount(uint32_t, uint32_t) { return 0; }
HResult System::EnumAdapterModes(uint32_t, uint32_t, uint32_t, DisplayMode*) { return kNo; }
HResult System::CheckDeviceFormat(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return kNo; }
HResult System::CreateDeviceEx(uint32_t, uint32_t, void*, uint32_t, PresentParams*, DisplayModeEx*, Device**) {
  return kNo;
}

// Refuses a null out with the invalid call code. Otherwise out is emptied before anything is
// created, so it does not keep an old pointer if the factory fails without writing to it. The
// result of the chosen creator is passed on unchanged.
HResult CreateSystem(const SystemFactory& factory, uint32_t sdkVersion, System** out) {
  if (!out) return kD3dErrInvalidCall;
  *out = nullptr;
  return factory ? factory(sdkVersion, out) : CreateGlSystem(sdkVersion, out);
}

}  // namespace gfx9

// Stores the first three fields with their low byte first, whatever the byte order of the machine,
// and the last eight bytes as they come. 0x84E63DE0 becomes E0 3D E6 84, and 0x46AA becomes AA 46.
// ToString relies on this layout.
Guid Guid::FromFields(uint32_t d1, uint16_t d2, uint16_t d3, const uint8_t (&d4)[8]) {
  Guid g;
  for (int i = 0; i < 4; ++i) g.bytes[i] = static_cast<uint8_t>(d1 >> (8 * i));
  g.bytes[4] = static_cast<uint8_t>(d2);
  g.bytes[5] = static_cast<uint8_t>(d2 >> 8);
  g.bytes[6] = static_cast<uint8_t>(d3);
  g.bytes[7] = static_cast<uint8_t>(d3 >> 8);
  for (int i = 0; i < 8; ++i) g.bytes[8 + i] = d4[i];
  return g;
}

std::string Guid::ToString() const {
  // Puts the fields together again from their low bytes up. The fourth byte is widened to unsigned
  // before the shift, because 0x84 moved up by 24 bits does not fit a signed int.
  uint32_t d1 = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  unsigned d2 = bytes[4] | bytes[5] << 8, d3 = bytes[6] | bytes[7] << 8;
  // The text takes 38 characters (32 digits, 4 dashes and 2 braces) and the closing zero, so 40
  // bytes are enough.
  char text[40];
  std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", d1, d2, d3, bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

// Prints as {84E63DE0-46AA-11CF-816F-0000C020156E}. The value must stay exact, since identifiers
// are matched by their bytes.
Guid HalDeviceGuid() {
  static const uint8_t tail[8] = {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E};
  return Guid::FromFields(0x84E63DE0, 0x46AA, 0x11CF, tail);
}

// The hardware device that also does transform and lighting; prints as
// {F5049E78-4861-11D2-A407-00A0C90629A8}.
Guid TnLHalDeviceGuid() {
  static const uint8_t tail[8] = {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8};
  return Guid::FromFields(0xF5049E78, 0x4861, 0x11D2, tail);
}
