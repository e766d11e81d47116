// A system library that says when it is loaded: a patch's library that names it must not get it loaded unchecked.

#include <cstdio>

namespace {

const bool said = [] {
    std::fputs("loud library loaded\n", stderr);
    return true;
}();

} // namespace

extern "C" int ondrel_test_loud()
{
    return said ? 1 : 0;
}
