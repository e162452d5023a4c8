#pragma once
// The render side of the client: the renderers' crash notes, what is put in
// force over the client's render objects for its lifetime, and what the
// renderers and the screenshots ask of the game.
#include "3dlib/RenderObjects.h"
#include "3dlib/RendererSetup.h"
#include "3dlib/text/TextLanguage.h"
struct RunRecord;
class CResMgr;

// What is put in force for the client's lifetime.
struct ClientInstallations {
  ClientInstallations(RenderObjects& render, CResMgr& resources, const TextLanguage& language)
      : renderLayer(render, resources), textLanguage(render.system.Fonts(), language) {}

  // Hands the font cache a language for the client's lifetime.
  struct FontLanguage {
    FontLanguage(FontCache& fonts, const TextLanguage& language) : fonts(fonts) { fonts.UseLanguage(&language); }
    ~FontLanguage() { fonts.UseLanguage(nullptr); }
    FontCache& fonts;
  };

  // The resource manager's texture sink and model textures over the client's
  // render objects.
  RenderLayerInstallation renderLayer;
  // The fonts' and the text layer's language answers from the client's
  // edition settings.
  FontLanguage textLanguage;
};

// Hands the render objects what the renderers and the screenshots ask of the
// game (the client state, made later).
void RegisterRender(RunRecord& run);
