#pragma once

namespace ondrel {

/// Gives the pages of freed memory back to the system. The allocator keeps them for reuse, so after a burst of
/// short-lived work (reading the store at start-up) the process would go on holding what it no longer uses. What lies
/// free at the top of a heap other than the first goes back only from the heap of the thread that calls this.
void releaseFreedMemory();

/// Sets the allocator up to give back what a meeting freed; to be called before the program's second thread starts.
/// By default it gives a thread that meets another in its heap one of its own, up to eight for each core, and once a
/// large block has been freed it lets every heap but the first keep up to 64 MB free at its top, which a trim does not
/// return: after three meetings such tops held about 10 MB in each of several heaps, or 40 MB in each of a few shared
/// ones.
void boundHeldMemory();

} // namespace ondrel
