// Writes one value into the settings file of a folder, then ends. The kill tests of the settings
// file run it under strace and kill it at each system call of the write:
//
//     ini_writer FOLDER SECTION KEY VALUE
//
// Right before the write it asks whether a file named kalvano-ini-write-begins exists, and right
// after it whether kalvano-ini-write-ends does: the two calls mark the write's own system calls
// in a trace, apart from those of the program's start and end.

#include "base/files/settings_file.h"

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    (void)::access("kalvano-ini-write-begins", F_OK);
    kalvano::Ini_Write(argv[1], kalvano::kSettingsFile, argv[2], argv[3], argv[4], {});
    (void)::access("kalvano-ini-write-ends", F_OK);
    // Ends without the exit handlers: nothing is left to do, and a leak check that a sanitizer
    // build runs there cannot work in a traced process.
    ::_exit(0);
}
