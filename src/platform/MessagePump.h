#pragma once

#include <cstdint>

// The window message pump and the millisecond tick count. All need the application object
// and run on the GUI thread.

// Handles the events that are waiting (repaints, input, timers), then returns.
void ProcessMessages();

// Waits at least Milliseconds while handling events, so the user interface stays alive (and
// input can be handled inside the wait). Returns early only when the application is quitting.
void Delay(int Milliseconds);

// Milliseconds on a steady clock since an arbitrary start; only differences mean anything.
int64_t TickCount();
