#pragma once
// Starting and ending the office's process: POSIX only, no UNO.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace kalvano::spreadsheet {

// Starts the program args[0] (an absolute path) with the other arguments, in a session of its
// own (it never gets our terminal), its standard streams on /dev/null, with our environment
// less `dropVariable`. A detached process is nobody's child: it outlives us and leaves no zombie.
// Returns its process id, or -1 when it could not be started (no such program, ...).
pid_t startProcess(const std::vector<std::string>& args, bool detach, const char* dropVariable);

// Waits for our own (not detached) child to end; false when it still runs after `timeout`.
bool waitForExit(pid_t pid, std::chrono::milliseconds timeout);

// Kills the process group that startProcess made for `pid` (the office and whatever it started),
// and reaps `pid` when it is our child.
void killProcessGroup(pid_t pid);

}  // namespace kalvano::spreadsheet
