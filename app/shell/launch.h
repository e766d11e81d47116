#pragma once

namespace ondrel {

/// Runs the application until its window closes, and gives the exit code.
int launch(int argc, char** argv);

} // namespace ondrel
