#pragma once

class TApplication;

// Creates the three windows in the order main, About, Help, shows the main
// window once all three exist, and runs the event loop until it is closed.
int RunQuorvel(TApplication &application);
