#pragma once

namespace ondrel::host {

/// Loads the application library, the newest good code patch in place of the shipped one, and runs it. The first
/// start of a patch runs in a child process: a patch that fails before start-up has ended is marked bad and the
/// shipped library starts at once instead. `loaded` runs in the process that runs the library, once it is loaded.
int run(int argc, char** argv, void (*loaded)() = nullptr);

} // namespace ondrel::host
