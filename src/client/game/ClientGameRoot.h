#pragma once
// The game mode in the client: its frame, overlays, play facts, requests and
// input, and the chat commands with the switches they flip.

class ClientObjects;

// Makes the game mode's frame, overlays, play facts, requests and input.
void RegisterGameMode(ClientObjects& root);

// Makes the chat commands and hands their switches to the game input and the
// map handlers.
void RegisterChatCommands(ClientObjects& root);
