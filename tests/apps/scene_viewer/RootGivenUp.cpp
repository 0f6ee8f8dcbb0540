/*
 * Drops root for the rest of the process's life, since setuid called by root replaces the saved
 * user id too.
 */
#include "RootGivenUp.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void giveUpRoot()
{
    if (geteuid() == 0 && setuid(65534) != 0) {
        std::perror("setuid");
        std::exit(5);
    }
}
