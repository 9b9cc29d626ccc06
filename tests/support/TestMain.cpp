// The main() of every test executable: runs GoogleTest with the data folder, XDG_DATA_HOME and HOME
// pointed into a temporary folder, so that no test ever reads or writes the player's own data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/DataFolder.h"
#include "tests/support/TempDir.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const testing_support::TempDir home;
    ::setenv("HOME", home.Path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    platform::SetDataDir(home / "data");
    return RUN_ALL_TESTS();
}
