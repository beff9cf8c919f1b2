#pragma once

// SIGTERM, SIGINT and SIGHUP (the session ends) as a request to end, and on
// Windows the console's control events: once asked for, they no longer kill
// the program but wake the message loop, which then ends as on WM_QUIT with
// exit code 0, so the program leaves through its usual path.
namespace framework {

// Installs the handlers (on Linux with the self-pipe they write to).
void QuitOnTerminationSignals();

// Linux: the descriptor that becomes readable when a signal arrived; -1
// before QuitOnTerminationSignals.
int TerminationSignalDescriptor();

// Whether a signal arrived since the last call.
bool TakeTerminationSignal();

}  // namespace framework
