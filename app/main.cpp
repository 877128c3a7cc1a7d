/*
 * Passes the command line to TarvoStartUp, whose result becomes the exit code.
 */
#include "app/TarvoStartUp.h"

int main(int argc, char* argv[])
{
    return TarvoStartUp(argc, argv);
}
