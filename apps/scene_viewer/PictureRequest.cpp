/*
 * Turns the typed output name into the names of the files to write, one for a single picture or a
 * numbered series for a turntable.
 */
#include "PictureRequest.h"

#include <algorithm>

std::vector<std::string> PictureRequest::fileNames() const
{
    if (turntableSteps == 0) {
        return {output};
    }
    const std::string extension = ".png";
    // A bare ".png" counts as a name without extension, so its series starts with ".png-000.png".
    const bool hasExtension = output.size() > extension.size()
        && output.compare(output.size() - extension.size(), extension.size(), extension) == 0;
    const std::string prefix = hasExtension ? output.substr(0, output.size() - extension.size()) : output;
    // Steps count from 0: 1000 steps end at 999 and keep three digits, 1001 end at 1000 and take
    // four.
    const std::size_t digits = std::max<std::size_t>(3, std::to_string(turntableSteps - 1).size());
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(turntableSteps));
    for (int step = 0; step < turntableSteps; ++step) {
        const std::string number = std::to_string(step);
        names.push_back(prefix + "-" + std::string(digits - number.size(), '0') + number + extension);
    }
    return names;
}
