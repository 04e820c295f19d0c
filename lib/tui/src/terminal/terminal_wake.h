#pragma once
// How the signals that concern the screen reach the terminal driver: a
// handler records why and writes a byte into a pipe, whose reading end the
// driver's wait watches next to the input. Recording is safe in a signal
// handler; nothing is read from the pipe unless the wait saw it readable.

enum WakeReason : unsigned {
    wakeResized = 1,    // the terminal has a new size
    wakeContinued = 2,  // the process runs again after a stop
};

// Opens the pipe, once per process; false when that fails.
bool openWakePipe();
// The end to watch for reading; -1 when there is no pipe.
int wakeFd();
// Records the reasons and wakes the wait (for signal handlers).
void wakeDriver(unsigned reasons);
// The reasons recorded since the last call. With `readable` (the wait saw
// the pipe ready) the bytes waiting in the pipe are taken out as well.
unsigned takeWakeReasons(bool readable);
