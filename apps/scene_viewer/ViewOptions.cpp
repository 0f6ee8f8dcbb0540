/*
 * Fits the given remedy into a fixed sentence about an empty first view.
 */
#include "ViewOptions.h"

std::string emptyViewProblem(const std::string& remedy)
{
    return "the first view shows none of the scene; " + remedy + " shows all of it";
}
