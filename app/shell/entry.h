#pragma once

// The one interface between the program and the application library. A code patch replaces the library but not the
// program, so this stays plain C, and fields are only ever added at the end.

extern "C" {

struct OndrelStart {
    /// sizeof(OndrelStart) in the program's build.
    unsigned size;
    /// The patch that the program loaded; 0 for the shipped library.
    int patchNumber;
    /// Called once when start-up has ended: the window has painted. May be null.
    void (*startedUp)(void);
    /// The manifest of the patch as the program proved it against the patch's signature, which the patch's modules
    /// are checked against; null for the shipped library. The program's, for the whole run.
    const char* manifest;
    /// Non-zero when the program has already left the costly fonts out (`leaveOutCostlyFonts`), while it loaded the
    /// library.
    int fontsChosen;
};

/// Runs the application until its window closes, and gives the exit code.
int ondrel_start(int argc, char** argv, const OndrelStart* start);

} // extern "C"

#define ONDREL_ENTRY_NAME "ondrel_start"
