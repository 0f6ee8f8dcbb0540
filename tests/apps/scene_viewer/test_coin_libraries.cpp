/*
 * Checks that nameCoinsRuntimeLibraries fills each environment variable of the table when it is
 * unset and leaves a value that is already there. A second test opens the same file names with
 * dlopen. Both run once per row, and the fixture saves and restores the row's variable around
 * them, because the environment belongs to the whole process.
 */
#include "CoinLibraries.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <string>

namespace {

struct CoinLibraryCase : e2e::NamedRow {
    const char* variable;
    // The run-time library's file, as Debian 12 ships it.
    const char* runtimeLibrary;
};

const CoinLibraryCase coinLibraryCases[] = {
    {"zlib", "COIN_ZLIB_LIBNAME", "libz.so.1"},
    {"simage", "COIN_SIMAGE_LIBNAME", "libsimage.so.20"},
    {"freetype", "COIN_FREETYPE2_LIBNAME", "libfreetype.so.6"},
    {"fontconfig", "COIN_FONTCONFIG_LIBNAME", "libfontconfig.so.1"},
};

// Puts the variable back as it was before the test.
class SceneViewerCoinLibrary : public testing::TestWithParam<CoinLibraryCase> {
protected:
    void SetUp() override
    {
        // An unset variable leaves before_ empty, which TearDown tells apart from one set to an
        // empty string. The value is copied because a later setenv may invalidate getenv's
        // pointer.
        if (const char* value = std::getenv(GetParam().variable)) {
            before_ = value;
        }
    }
    void TearDown() override
    {
        if (before_) {
            setenv(GetParam().variable, before_->c_str(), 1);
        } else {
            unsetenv(GetParam().variable);
        }
    }

private:
    std::optional<std::string> before_;
};

TEST_P(SceneViewerCoinLibrary, NamesTheRuntimeLibraryUnlessTheUserNamedOne)
{
    const CoinLibraryCase& row = GetParam();
    // A value inherited from the shell would be kept and hide the default.
    unsetenv(row.variable);
    nameCoinsRuntimeLibraries();
    ASSERT_NE(std::getenv(row.variable), nullptr);
    EXPECT_EQ(std::string(std::getenv(row.variable)), row.runtimeLibrary);

    setenv(row.variable, "/opt/mine/libown.so", 1);
    nameCoinsRuntimeLibraries();
    EXPECT_EQ(std::string(std::getenv(row.variable)), "/opt/mine/libown.so");
}

// Coin opens the library by that name with dlopen, as this does.
TEST_P(SceneViewerCoinLibrary, NamesALibraryThatLoads)
{
    void* library = dlopen(GetParam().runtimeLibrary, RTLD_LAZY);
    EXPECT_NE(library, nullptr) << dlerror() << "; scripts/packages/library.txt names its Debian package";
    if (library != nullptr) {
        dlclose(library);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerCoinLibrary, testing::ValuesIn(coinLibraryCases), e2e::RowName());

} // namespace
