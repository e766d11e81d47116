#include "shell/launch.h"

int main(int argc, char** argv)
{
    return ondrel::launch(argc, argv);
}
