#pragma once
// The actors in the client: the services every actor is made with (renderer,
// scripts, looks, sounds, effects, player rules, launchers) and their display
// over the chat commands' switches and the window manager.

class ClientObjects;

// Fills the actors' services.
void RegisterActorServices(ClientObjects& root);

// The actors' display sources, windows, companions and packets (they read the
// chat commands' switches, so this comes after them).
void RegisterActorDisplay(ClientObjects& root);
