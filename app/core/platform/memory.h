#pragma once

namespace ondrel {

/// Gives the pages of freed memory back to the system. The allocator keeps them for reuse, so after a burst of
/// short-lived work (reading the store at start-up) the process would go on holding what it no longer uses.
void releaseFreedMemory();

} // namespace ondrel
