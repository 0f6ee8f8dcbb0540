/*
 * Copies the pictures it is given and, when destroyed after a failure, saves them in that order
 * and prints each result to standard error.
 */
#include "PicturesOnFailure.h"

#include "Screenshot.h"

#include <gtest/gtest.h>

#include <iostream>

namespace e2e {

PicturesOnFailure::~PicturesOnFailure()
{
    if (!testing::Test::HasFailure()) {
        return;
    }
    for (const auto& [name, picture] : pictures_) {
        std::cerr << saveArtifact(picture, name) << "\n";
    }
}

void PicturesOnFailure::keep(const std::string& name, const Image& picture)
{
    pictures_.emplace_back(name, picture);
}

} // namespace e2e
