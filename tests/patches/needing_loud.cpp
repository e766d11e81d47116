// A patch's library that needs another library of the system, for the check that comes before anything is loaded.

extern "C" int ondrel_test_loud();

extern "C" int ondrel_something_else()
{
    return ondrel_test_loud();
}
