#ifndef TESTS_SUPPORT_E2E_PICTURESONFAILURE_H
#define TESTS_SUPPORT_E2E_PICTURESONFAILURE_H

#include "Image.h"

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Pictures that a test took, saved for a person to look at (see
// saveArtifact) when the test has failed by the time this goes out of
// scope. Owned by the test; one thread.
class PicturesOnFailure {
public:
    PicturesOnFailure() = default;
    PicturesOnFailure(const PicturesOnFailure&) = delete;
    PicturesOnFailure& operator=(const PicturesOnFailure&) = delete;
    ~PicturesOnFailure();

    void keep(const std::string& name, const Image& picture);

private:
    std::vector<std::pair<std::string, Image>> pictures_;
};

} // namespace e2e

#endif
