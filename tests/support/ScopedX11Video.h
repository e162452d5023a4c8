#pragma once
// For a scope: SDL's video started afresh on the X driver (SDL_VIDEODRIVER
// is "x11" while it lasts), quit at the end. Started() tells whether it
// started; Error() holds SDL's error when it did not.
#include <SDL2/SDL.h>

#include <string>

#include "ScopedEnv.h"

namespace testsupport {

class ScopedX11Video {
 public:
  ScopedX11Video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started_) error_ = SDL_GetError();
  }
  ~ScopedX11Video() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  ScopedX11Video(const ScopedX11Video&) = delete;
  ScopedX11Video& operator=(const ScopedX11Video&) = delete;

  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }

 private:
  ScopedEnv x11_{"SDL_VIDEODRIVER", "x11"};
  bool started_ = false;
  std::string error_;
};

}  // namespace testsupport
