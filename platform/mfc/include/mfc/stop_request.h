// The request to stop a run, made by SIGTERM, SIGINT or SIGHUP. The handler
// only records the signal; the run asks at its safe points (the collection
// between rows, the XML writer before it writes a buffer or commits) and
// ends as failed there, so that it still removes its temporary file, gives
// its caller the window back and reports how it ended.
//
// Rules: the layer's `main` catches the three signals before the
// application starts (CatchStopSignals). The first of a kind is recorded;
// a second of the same kind ends the process at once, as it would have
// without the handler, so a program that has no safe point left can still
// be ended.
#pragma once

namespace layer {

// Installs the handler for SIGTERM, SIGINT and SIGHUP.
void CatchStopSignals();
// True once one of them arrived.
bool StopRequested();
// The signal that asked for the stop, 0 when none did.
int StopSignal();
// Forgets the request (tests, and a new run of an application object).
void ClearStopRequest();

}  // namespace layer
