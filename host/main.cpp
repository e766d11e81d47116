/*
 * Hands the program's arguments to the host and returns its exit code.
 */
#include "host.h"

int main(int argc, char** argv)
{
    return ondrel::host::run(argc, argv);
}
