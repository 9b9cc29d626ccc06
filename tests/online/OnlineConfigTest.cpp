// The online addresses file: what it may leave out, and the faults that stop the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "online/OnlineConfig.h"
#include "tests/support/TempDir.h"

namespace {

using Orlix::OnlineConfig;

// The fixture is built anew for each test, so a file written by one is not there for the next.
class OnlineConfigTest : public ::testing::Test {
protected:
    void SetUp() override { path = dir / "online.json"; }
    platform::Result<OnlineConfig> LoadText(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it. Opening it also truncates the file, which lets one test load several
        // texts in turn.
        std::ofstream(path) << text;
        return OnlineConfig::Load(path);
    }

    // A folder of this test's own: parallel runs of the suite never share the file.
    testing_support::TempDir dir;
    std::filesystem::path path;
};

TEST_F(OnlineConfigTest, FieldsLeftOutKeepTheLocalServerAndTrailingSlashesGo) {
    const auto config =
        LoadText(R"({"gameApiServer": "https://api.example//", "logViewerCode": "abcdefghi"})");
    ASSERT_TRUE(config) << config.error();
    // ApiUrl joins the address and a path that brings its own slash; with the two slashes kept,
    // the result would hold three in a row.
    EXPECT_EQ(config->ApiUrl("/helper/get_time_utc"), "https://api.example/helper/get_time_utc");
    EXPECT_EQ(config->geolocationUrl, OnlineConfig{}.geolocationUrl);
    EXPECT_EQ(config->logViewerCode, "abcdefghi");
}

TEST_F(OnlineConfigTest, ABadFileIsRefusedNamingTheFileAndTheField) {
    // A number in place of an address gets the same message as a wrong scheme. The two viewer
    // codes fail for different reasons: the first has nine letters but two capitals, the second
    // only eight letters.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"gameApiServer": "ftp://api.example"})", ": gameApiServer: expected an http: or https: address"},
        {R"({"gameApiServer": 8787})", ": gameApiServer: expected an http: or https: address"},
        {R"({"geolocationUrl": "127.0.0.1/json/"})", ": geolocationUrl: expected an http: or https: address"},
        {R"({"logViewerCode": "OrlixLogs"})", ": logViewerCode: expected nine lower-case letters"},
        {R"({"logViewerCode": "orlixlog"})", ": logViewerCode: expected nine lower-case letters"},
        {R"(["http://127.0.0.1:8787"])", ": expected an object"},
        {R"({"gameApiServer": )", " is not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto config = LoadText(c.text);
        EXPECT_FALSE(config);
        // The message is the path followed by the problem, so the two checks together cover both
        // halves.
        EXPECT_TRUE(config.error().starts_with(path.string())) << config.error();
        EXPECT_NE(config.error().find(c.problem), std::string::npos) << config.error();
    }
    std::filesystem::remove(path);
    const auto missing = OnlineConfig::Load(path);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error(), path.string() + " does not exist");
}

}  // namespace
