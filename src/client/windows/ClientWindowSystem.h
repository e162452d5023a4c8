#pragma once
// The window system in the client: the window context and manager, the
// window factory's facts, the web browsers and the text viewers' links, and
// what the manager asks of the client state and the scripts.

class ClientObjects;

// Makes the window context, the window manager and what it reads of the
// client, and hands the manager and the skins to the ports that use them.
void RegisterWindowSystem(ClientObjects& root);

// Hands the manager to the scheduled jobs and the web browsers to the chat
// commands; the manager's script and filter questions (made with the chat
// commands, so it comes after them).
void RegisterWindowHooks(ClientObjects& root);
