// A library that a broken code patch might bring: it loads, but has no entry.

extern "C" int ondrel_something_else()
{
    return 0;
}
