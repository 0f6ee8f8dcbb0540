/*
 * Joins file names into one label, or counts those after the first when the label grows too long.
 */
#include "SceneNames.h"

std::string namesTogether(const std::vector<std::string>& names)
{
    if (names.empty()) {
        return "";
    }
    std::string joined = names.front();
    for (std::size_t i = 1; i < names.size(); ++i) {
        joined += ", " + names[i];
    }
    // A single name stays whole at any length, as no others could be counted.
    if (names.size() == 1 || joined.size() <= longestNamesTogether) {
        return joined;
    }
    return names.front() + " + " + std::to_string(names.size() - 1) + " more";
}
