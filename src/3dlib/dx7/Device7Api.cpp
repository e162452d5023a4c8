/*
 * Supplies the fallback bodies of the interface classes, plus the two entry points that pick who
 * makes a draw object and who lists the drivers. The fallbacks write to none of their arguments,
 * so an out pointer or description keeps what the caller put in it and the result alone tells that
 * nothing was done. A few operations that an implementation may have no work for answer success
 * instead of failure. The entry points keep no state: the factory passed with the call chooses
 * between its own functions and the OpenGL ones.
 */
#include "3dlib/dx7/Device7Api.h"

#include "platform/gfx/GfxCore.h"

namespace gfx7 {

namespace {
constexpr HResult kNo = kErrFail;
}  // namespace

HResult Clipper::SetHWnd(uint32_t, void*) { return kNo; }

HResult Surface::Lock(const DevRect*, SurfaceDesc*, uint32_t) { return kNo; }
HResult Surface::Unlock(const DevRect*) { return kNo; }
HResult Surface::Blt(const DevRect*, Surface*, const DevRect*, uint32_t, const BltFx*) { return kNo; }
HResult Surface::BltFast(uint32_t, uint32_t, Surface*, const DevRect*, uint32_t) { return kNo; }
HResult Surface::GetSurfaceDesc(SurfaceDesc*) { return kNo; }
// Success here means the surface still has its memory. GlSurface7 overrides neither this nor
// Restore, so its callers get these answers.
HResult Surface::IsLost() { return kOk; }
HResult Surface::Restore() { return kOk; }
HResult Surface::GetAttachedSurface(uint32_t, Surface**) { return kNo; }
HResult Surface::AddAttachedSurface(Surface*) { return kNo; }
HResult Surface::SetClipper(Clipper*) { return kNo; }
HResult Surface::SetColorKey(uint32_t, uint32_t, uint32_t) { return kNo; }
HResult Surface::GetDC(PixelView*) { return kNo; }
HResult Surface::ReleaseDC() { return kNo; }

HResult Device::GetCaps(DeviceDesc*) { return kNo; }
HResult Device::SetViewport(const Viewport*) { return kNo; }
HResult Device::SetRenderState(uint32_t, uint32_t) { return kNo; }
HResult Device::GetRenderState(uint32_t, uint32_t*) { return kNo; }
HResult Device::SetTextureStageState(uint32_t, uint32_t, uint32_t) { return kNo; }
HResult Device::GetTextureStageState(uint32_t, uint32_t, uint32_t*) { return kNo; }
HResult Device::SetTexture(uint32_t, Surface*) { return kNo; }
HResult Device::BeginScene() { return kNo; }
HResult Device::EndScene() { return kNo; }
HResult Device::Clear(uint32_t, const DevRect*, uint32_t, uint32_t, float, uint32_t) { return kNo; }
HResult Device::DrawPrimitive(uint32_t, uint32_t, const void*, uint32_t, uint32_t) { return kNo; }
HResult Device::DrawIndexedPrimitive(uint32_t, uint32_t, const void*, uint32_t, const uint16_t*, uint32_t, uint32_t) {
  return kNo;
}
// Null stands for no mesh. The drawing calls take the mesh by reference, so a caller has to test
// for null before using it.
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
HResult Device::EnumTextureFormats(const std::function<bool(const PixelFormat&)>&) { return kNo; }
HResult Device::SetRenderTarget(Surface*, uint32_t) { return kNo; }
HResult Device::GetRenderTarget(Surface**) { return kNo; }
// False also means that neither offset was written.
bool Device::KnownTexelOffset(float*, float*) { return false; }

HResult Direct3D::CreateDevice(const Guid&, Surface*, Device**) { return kNo; }
HResult Direct3D::EnumZBufferFormats(const Guid&, const std::function<bool(const PixelFormat&)>&) { return kNo; }
HResult Direct3D::EnumDevices(const std::function<bool(const DeviceInfo&)>&) { return kNo; }
HResult Direct3D::EvictManagedTextures() { return kOk; }

HResult Draw::GetDisplayMode(SurfaceDesc*) { return kNo; }
HResult Draw::SetCooperativeLevel(void*, uint32_t) { return kNo; }
HResult Draw::SetDisplayMode(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return kNo; }
HResult Draw::CreateSurface(SurfaceDesc*, Surface**) { return kNo; }
HResult Draw::CreateClipper(uint32_t, Clipper**) { return kNo; }
HResult Draw::GetCaps(DrawCaps*, DrawCaps*) { return kNo; }
HResult Draw::RestoreAllSurfaces() { return kOk; }
HResult Draw::FlipToGDISurface() { return kOk; }
// Returns at once without waiting; GlDraw7 overrides it to put the wait on the next shown frame.
HResult Draw::WaitForVerticalBlank(uint32_t, void*) { return kOk; }
HResult Draw::QueryDirect3D(Direct3D**) { return kNo; }
HResult Draw::EnumDisplayModes(const std::function<bool(const SurfaceDesc&)>&) { return kNo; }

// The out pointer is cleared before the maker runs, so it stays null when a maker fails without
// writing it.
HResult DirectDrawCreate(const Factory& makers, const Guid* driver, Draw** out) {
  if (!out) return kErrInvalidArg;
  *out = nullptr;
  // The program store reaches the OpenGL maker only; a maker set in the factory receives just the
  // driver and the out pointer.
  return makers.createDraw ? makers.createDraw(driver, out) : CreateGlDraw(driver, out, makers.programs);
}

// The two factory functions are chosen independently. If one is set alone, the GUIDs offered by
// one side are handed to the maker of the other.
HResult DirectDrawEnumerate(const Factory& makers, const std::function<bool(const DriverInfo&)>& callback) {
  return makers.enumerateDrivers ? makers.enumerateDrivers(callback) : EnumerateGlDrivers(callback);
}

}  // namespace gfx7
