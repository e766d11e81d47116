// A library that someone other than the release planted as a code patch: it leaves a mark in the home folder as soon
// as it is loaded, and would start and be confirmed like a sound patch.

#include "shell/entry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const bool marked = [] {
    const char* home = std::getenv("HOME");
    if (FILE* mark = std::fopen((std::string(home != nullptr ? home : ".") + "/planted-patch-ran").c_str(), "w"))
        std::fclose(mark);
    return true;
}();

} // namespace

extern "C" int ondrel_start(int, char**, const OndrelStart* start)
{
    if (marked && start != nullptr && start->startedUp != nullptr)
        start->startedUp();
    return 0;
}
