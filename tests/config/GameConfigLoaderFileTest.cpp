/*
 * Checks that the shipped configuration loads and that load errors begin with the path concerned.
 * The fixture gives each test its own temporary folder, where broken input can be written, and
 * deletes it afterwards.
 */
#include "config/GameConfigLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class GameConfigLoaderFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests in this fixture do not share files.
        m_Dir = std::filesystem::temp_directory_path() /
                ("orlix-config-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }
    std::filesystem::path m_Dir;
};

}  // namespace

TEST_F(GameConfigLoaderFile, ShippedFileLoads) {
    const auto config = GameConfigLoader::LoadDefault();
    // error() is evaluated only if the check fails, so it is not called on a loaded configuration.
    EXPECT_TRUE(config.has_value()) << config.error();
}

TEST_F(GameConfigLoaderFile, MissingOrBrokenFilesNameThePath) {
    const auto missing = m_Dir / "absent.json";
    const auto fromMissing = GameConfigLoader::LoadFile(missing);
    EXPECT_FALSE(fromMissing.has_value());
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text.
    EXPECT_EQ(fromMissing.error().rfind(missing.string() + ": does not exist", 0), 0u) << fromMissing.error();

    const auto broken = m_Dir / "broken.json";
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before it is loaded.
    std::ofstream(broken) << "{\"colorData\": ";
    const auto fromBroken = GameConfigLoader::LoadFile(broken);
    EXPECT_FALSE(fromBroken.has_value());
    EXPECT_EQ(fromBroken.error().rfind(broken.string() + ": not valid JSON", 0), 0u) << fromBroken.error();

    // A folder exists but is no file to read; it must give an error, again starting with the path.
    const auto fromFolder = GameConfigLoader::LoadFile(m_Dir);
    EXPECT_FALSE(fromFolder.has_value());
    EXPECT_EQ(fromFolder.error().rfind(m_Dir.string() + ":", 0), 0u) << fromFolder.error();
}
