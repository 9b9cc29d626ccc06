#include "config/GameConfigLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Orlix;

namespace {

class GameConfigLoaderFile : public ::testing::Test {
protected:
    void SetUp() override {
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
    std::string error;
    EXPECT_TRUE(GameConfigLoader::LoadDefault(error).has_value()) << error;
}

TEST_F(GameConfigLoaderFile, MissingOrBrokenFilesNameThePath) {
    std::string error;
    const auto missing = m_Dir / "absent.json";
    EXPECT_FALSE(GameConfigLoader::LoadFile(missing, error).has_value());
    EXPECT_EQ(error.rfind(missing.string() + ": does not exist", 0), 0u) << error;

    const auto broken = m_Dir / "broken.json";
    std::ofstream(broken) << "{\"colorData\": ";
    EXPECT_FALSE(GameConfigLoader::LoadFile(broken, error).has_value());
    EXPECT_EQ(error.rfind(broken.string() + ": not valid JSON", 0), 0u) << error;

    EXPECT_FALSE(GameConfigLoader::LoadFile(m_Dir, error).has_value());
    EXPECT_EQ(error.rfind(m_Dir.string() + ":", 0), 0u) << error;
}
