#pragma once
// The shell in the client: its environment, main window and mode runner.

class ClientObjects;

// Makes the shell's environment and the shell, and hands its error-box route
// to the subsystems that show boxes.
void RegisterShell(ClientObjects& root);

// Hands the main window and the mode runner to the ports that reach them.
void RegisterShellLinks(ClientObjects& root);

// The opening movie, the mode runner's modes (login, game, plain) and the
// stand-in render seam's window size: the last step of the start-up.
void RegisterModeRunner(ClientObjects& root);
