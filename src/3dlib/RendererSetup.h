#pragma once
// Installs the render layer's pieces where the layers below expect them: the
// Direct3D 9 back end's makers of renderers, surfaces and textures, the
// DirectDraw 7 back end's renderer maker, the resources' texture sink (uploads
// from other threads wait for the calling thread, which must be the main
// thread) and the drawing contexts' render bridge. Idempotent.
void InstallRenderLayer();
