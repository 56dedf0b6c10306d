// Real mouse input, as the user gives it: it goes into the system's input
// queue in the order it was given, each event at the point it names.
#pragma once

#include <windows.h>

namespace testsupport {

// Moves the pointer to the screen point (x, y) and, with flags such as
// MOUSEEVENTF_LEFTDOWN or MOUSEEVENTF_LEFTUP, presses or lets go there.
// False when the system did not take the event into its input queue.
bool MouseInput(int x, int y, DWORD flags = 0);

}  // namespace testsupport
