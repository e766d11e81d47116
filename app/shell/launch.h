#pragma once

#include "shell/entry.h"

namespace ondrel {

/// Runs the application until its window closes, and gives the exit code. `start` is what the program says.
int launch(int argc, char** argv, const OndrelStart& start = {});

} // namespace ondrel
