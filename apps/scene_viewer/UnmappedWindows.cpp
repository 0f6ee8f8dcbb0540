/*
 * Counts the living UnmappedWindows, so nested ones hold until the last is destroyed.
 */
#include "UnmappedWindows.h"

namespace {

int unmappedScopes = 0;

}

UnmappedWindows::UnmappedWindows()
{
    ++unmappedScopes;
}

UnmappedWindows::~UnmappedWindows()
{
    --unmappedScopes;
}

bool windowsStayUnmapped()
{
    return unmappedScopes > 0;
}
