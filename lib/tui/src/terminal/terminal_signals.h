#pragma once
// The signals that change the terminal under a running program, handled for
// the terminal driver (the fatal ones are terminal_restore's):
//
// - SIGWINCH: the terminal has a new size; the driver reads it again.
// - SIGTSTP, and SIGTTIN/SIGTTOU of a program in the background: the
//   terminal is given back exactly as on exit, then the process stops as the
//   signal's default action would stop it.
// - SIGCONT: the driver takes the terminal again, reads its size again and
//   writes every cell; also after an outside SIGSTOP, which cannot be caught.
//
// The handlers only write prepared bytes, set the saved terminal modes and
// wake the driver; everything else happens in the driver's own wait.

// Installs the handlers, once per process, for the signals still at their
// default action. Needs the wake pipe (terminal_wake.h).
void installTerminalSignalHandlers();

// A stop signal would stop the process: a member of its process group has a
// parent in another group of the same session (a shell with job control, to
// continue it). Otherwise the group is orphaned and the kernel drops the
// stops. The process's own ancestors within its group are the members looked
// at, which covers a program started by a shell, directly or through scripts.
bool stopsUnderJobControl();
