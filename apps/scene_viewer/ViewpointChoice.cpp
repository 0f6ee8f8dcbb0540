/*
 * Turns the typed choice into an index, trying the label text before the number, or into a problem
 * text that lists the labels.
 */
#include "ViewpointChoice.h"

#include <charconv>

ViewpointChoice chooseViewpoint(const std::vector<std::string>& labels, const std::string& choice)
{
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == choice) {
            return {static_cast<int>(i), ""};
        }
    }
    int number = 0;
    const char* end = choice.data() + choice.size();
    const auto read = std::from_chars(choice.data(), end, number);
    // The whole text must be the number: "2x" stops before the end and "+2" does not parse. With
    // three labels, "3" gives index 2, while "0" and "4" fall through.
    if (read.ec == std::errc() && read.ptr == end && number >= 1 && number <= static_cast<int>(labels.size())) {
        return {number - 1, ""};
    }
    if (labels.empty()) {
        return {-1, "has no Viewpoint \"" + choice + "\": it has no Viewpoints the viewer looks from"};
    }
    std::string known;
    for (const std::string& label : labels) {
        known += (known.empty() ? "\"" : ", \"") + label + "\"";
    }
    return {-1, "has no Viewpoint \"" + choice + "\"; its Viewpoints: " + known};
}
