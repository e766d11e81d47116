/*
 * Passes the C entry point on to launch, with the start record reduced by knownStart to the fields
 * its size covers.
 */
#include "shell/entry.h"

#include "shell/launch.h"

extern "C" int ondrel_start(int argc, char** argv, const OndrelStart* start)
{
    return ondrel::launch(argc, argv, ondrel::knownStart(start));
}
