#include "shell/entry.h"

#include "shell/launch.h"

extern "C" int ondrel_start(int argc, char** argv, const OndrelStart* start)
{
    // A program of a later build may hand over more than this library knows.
    const bool known = start != nullptr && start->size >= sizeof(OndrelStart);
    return ondrel::launch(argc, argv, known ? *start : OndrelStart{sizeof(OndrelStart), 0, nullptr});
}
