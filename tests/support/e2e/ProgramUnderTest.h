#ifndef TESTS_SUPPORT_E2E_PROGRAMUNDERTEST_H
#define TESTS_SUPPORT_E2E_PROGRAMUNDERTEST_H

#include <string>

namespace e2e {

// The program that a test runs: the build's, at builtPath, unless the
// environment variable `variable` names another, such as the installed
// program, for the tests that are run on both.
std::string programUnderTest(const char* variable, const std::string& builtPath);

// The name a program calls itself by: the last part of its path.
std::string programNameOf(const std::string& path);

}

#endif
