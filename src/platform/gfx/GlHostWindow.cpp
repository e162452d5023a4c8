/*
 * Makes an SDL window that can carry OpenGL and ties it to SDL's counted video subsystem: Create
 * takes one count, and the destructor gives it back after the window is destroyed.
 */
#include "platform/gfx/GlHostWindow.h"

#include <SDL2/SDL.h>

namespace platform {

std::unique_ptr<GlHostWindow> GlHostWindow::Create(int32_t width, int32_t height, bool visible, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* window = SDL_CreateWindow("tirnavel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                        flags);
  if (!window) {
    if (error) *error = std::string("cannot make a window: ") + SDL_GetError();
    // No host exists yet whose destructor would give the count back. The error text is read first,
    // before the shutdown can change it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<GlHostWindow> host(new GlHostWindow());
  host->window_ = window;
  return host;
}

GlHostWindow::~GlHostWindow() {
  if (window_) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

}  // namespace platform
