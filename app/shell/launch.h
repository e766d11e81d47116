#pragma once

#include "shell/entry.h"

namespace ondrel {

/// Runs the application until its window closes, and gives the exit code. `start` is what the program says.
/// What the program handed over, each field that its `size` covers: a program of another build may know fewer fields
/// or more.
OndrelStart knownStart(const OndrelStart* given);

int launch(int argc, char** argv, const OndrelStart& start = {});

} // namespace ondrel
