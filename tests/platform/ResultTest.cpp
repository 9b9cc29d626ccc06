/*
 * Checks a result type that holds either a value or an error text, including the case where the
 * value is itself a string.
 */
#include "platform/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A plain string returned here means success; only the wrapper made by Fail marks an error, which
// keeps the two texts apart.
platform::Result<std::string> Echo(bool ok) {
    if (!ok) {
        return platform::Fail("echo.txt: nothing to say");
    }
    return std::string("hello");
}

}  // namespace

TEST(Result, HoldsEitherTheValueOrTheErrorEvenWhenTheValueIsText) {
    const auto good = Echo(true);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, "hello");
    EXPECT_EQ(good->size(), 5u);
    EXPECT_EQ(good.error(), "");

    const auto bad = Echo(false);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error(), "echo.txt: nothing to say");
    EXPECT_EQ(bad.value_or("fallback"), "fallback");

    platform::Result<std::unique_ptr<int>> moved = std::make_unique<int>(7);
    // A unique_ptr cannot be copied, so the result is cast to an rvalue to move the pointer out.
    const std::unique_ptr<int> taken = std::move(moved).value();
    EXPECT_EQ(*taken, 7);

    const platform::Result<void> done = platform::Ok();
    const platform::Result<void> failed = platform::Fail("cannot write /x: Read-only file system");
    EXPECT_TRUE(done);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "cannot write /x: Read-only file system");
}
