/*
 * Checks a log that buffers JSON records, appends them to a file one per line and rotates that
 * file by size, together with the reader that joins the current and rotated files again. The tests
 * number their records, so order, gaps and losses show up as plain lists of integers. Writing is
 * driven by explicit flushes or by destruction, which keeps the background flusher out of the
 * results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/JsonLinesLog.h"
#include "sdk/JsonLinesReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using sdk::JsonLinesLog;
using testing_support::LogCapture;
using testing_support::TempDir;

// A log that only writes when told to.
JsonLinesLog::Limits Manual(std::uintmax_t maxBytes = 5u * 1024u * 1024u) {
    JsonLinesLog::Limits limits;
    limits.maxBytes = maxBytes;
    // An hour is far longer than a test runs, so the periodic flush never interferes.
    limits.flushPeriod = std::chrono::hours(1);
    return limits;
}

nlohmann::ordered_json Numbered(int n) {
    // The padding gives lines a nearly constant size. In compact JSON a two-digit record takes 37
    // characters plus the line end, 38 bytes.
    return nlohmann::ordered_json{{"n", n}, {"pad", std::string(20, 'x')}};
}

std::vector<int> Numbers(const sdk::JsonLines& read) {
    std::vector<int> out;
    for (const auto& line : read.lines) {
        out.push_back(line.at("n").get<int>());
    }
    return out;
}

TEST(JsonLinesLog, BuffersUntilFlushedAndReadsBackInOrder) {
    TempDir dir;
    JsonLinesLog log(dir / "a" / "product.jsonl", Manual());
    log.Append(Numbered(1));
    log.Append(Numbered(2));
    // Neither the file nor its folder "a" was made beforehand; the first flush has to create both.
    EXPECT_FALSE(std::filesystem::exists(log.Path()));
    log.Flush();
    log.Append(Numbered(3));
    log.Flush();
    EXPECT_EQ(Numbers(sdk::ReadJsonLinesWithRotations(log.Path())), (std::vector<int>{1, 2, 3}));
}

TEST(JsonLinesLog, DestructionWritesWhatIsBuffered) {
    TempDir dir;
    {
        JsonLinesLog log(dir / "social.jsonl", Manual());
        log.Append(Numbered(7));
    }
    EXPECT_EQ(Numbers(sdk::ReadJsonLinesWithRotations(dir / "social.jsonl")), std::vector<int>{7});
}

TEST(JsonLinesLog, RotatesBeforeTheLimitAndKeepsThreeOldFiles) {
    TempDir dir;
    // Five 38-byte lines fit in 200 bytes and a sixth does not, so the current file and three old
    // ones keep about 20 of the 60 records.
    const std::uintmax_t limit = 200;
    JsonLinesLog log(dir / "x.jsonl", Manual(limit));
    for (int n = 0; n < 60; ++n) {
        log.Append(Numbered(n));
        // Most flushes carry seven lines, about 260 bytes, which is more than one file may hold,
        // so rotation has to happen inside a batch as well as between batches.
        if (n % 7 == 0) {
            log.Flush();
        }
    }
    log.Flush();

    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(std::filesystem::exists(log.RotatedPath(n))) << n;
        EXPECT_LE(std::filesystem::file_size(log.RotatedPath(n)), limit);
    }
    EXPECT_FALSE(std::filesystem::exists(log.RotatedPath(4)));
    EXPECT_LE(std::filesystem::file_size(log.Path()), limit);

    // What is kept is the newest run of lines, without a gap, ending with the last one.
    const std::vector<int> kept = Numbers(sdk::ReadJsonLinesWithRotations(log.Path()));
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), 60u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // With 18 records kept, for example, the list must run from 42 to 59.
        EXPECT_EQ(kept[i], 60 - static_cast<int>(kept.size()) + static_cast<int>(i));
    }
}

TEST(JsonLinesLog, CountsAFileLeftByAnEarlierRun) {
    TempDir dir;
    {
        std::ofstream old(dir / "x.jsonl");
        // These 191 bytes are under the limit, but one more record would pass it. The log must
        // count the existing size and rotate before its first write.
        old << std::string(190, ' ') << "\n";
    }
    JsonLinesLog log(dir / "x.jsonl", Manual(200));
    log.Append(Numbered(1));
    log.Flush();
    EXPECT_TRUE(std::filesystem::exists(log.RotatedPath(1)));
    EXPECT_EQ(Numbers(sdk::ReadJsonLinesWithRotations(log.Path())), std::vector<int>{1});
}

TEST(JsonLinesLog, AWriteFailureIsReportedOnceAndRecovers) {
    TempDir dir;
    // The log's folder is taken by a plain file, so nothing can be written.
    { std::ofstream blocker(dir / "analytics"); }
    JsonLinesLog log(dir / "analytics" / "x.jsonl", Manual());
    LogCapture capture;
    for (int n = 0; n < 3; ++n) {
        log.Append(Numbered(n));
        log.Flush();
    }
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("x.jsonl"), std::string::npos);

    std::filesystem::remove(dir / "analytics");
    log.Append(Numbered(9));
    log.Flush();
    // Only record 9 is there: the records from the failed flushes are dropped, not kept for a
    // later try.
    EXPECT_EQ(Numbers(sdk::ReadJsonLinesWithRotations(log.Path())), std::vector<int>{9});
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(JsonLinesReader, SkipsAndCountsBrokenLines) {
    TempDir dir;
    {
        std::ofstream file(dir / "x.jsonl");
        // The three bad lines are an array, which is valid JSON but not a record, the plain text,
        // and the cut last line. The blank line is skipped without being counted.
        file << "{\"n\":1}\n[1,2]\nnot json\n\n{\"n\":2}\n{\"n\":3,\"cut";
    }
    const sdk::JsonLines read = sdk::ReadJsonLinesWithRotations(dir / "x.jsonl");
    EXPECT_EQ(Numbers(read), (std::vector<int>{1, 2}));
    EXPECT_EQ(read.badLines, 3);
}

}  // namespace
