#pragma once
// The shell in the client: the mode runner's modes.
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct ModesRecord;
class ClientObjects;
// The opening movie, the mode runner's modes (login, game, plain) and the
// stand-in render seam's window size: the last step of the start-up. The
// modes are made of every record (the game mode's context).
void RegisterModeRunner(ClientObjects& root);
