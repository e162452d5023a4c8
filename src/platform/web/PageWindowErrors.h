#pragma once
// The page windows' own X connection (GTK's) and the requests the X server
// refuses on it because a page window went from outside: another client (a
// window manager's "destroy") destroyed it, and GTK goes on naming it until
// the DestroyNotify that follows is read. GTK's own answer to any refusal
// ends the program; those refusals are let pass instead (GTK then destroys
// the window's widgets, and the view tells its owner).
namespace platform {

// On `display` (an Xlib Display, GTK's) refusals that name a window or
// drawable no longer there are let pass, said once on standard error; every
// other refusal, on any connection of the program, goes to the handler set
// before. `setErrorHandler` is Xlib's XSetErrorHandler, reached through the
// loaded library (the program does not link Xlib).
void LetPassRefusalsOfGoneWindows(void* display, void* setErrorHandler);

}  // namespace platform
