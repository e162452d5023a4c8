#pragma once
// The actors in the client: the services every actor is made with (renderer,
// scripts, looks, sounds, effects, player rules, launchers) and their display
// over the chat commands' switches and the window manager.
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;
struct ModesRecord;
// Fills the actors' services.
void RegisterActorServices(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes);
// The actors' display sources, windows, companions and packets (they read the
// chat commands' switches, so this comes after them).
void RegisterActorDisplay(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                          ModesRecord& modes);
