/*
 * Checks gift code storage through the CodeStore interface, running the same assertions against
 * SQLite in a temporary folder and PostgreSQL in a throwaway cluster. The parameterised fixture
 * opens one store before a test and can open further ones on the same data, which is how
 * persistence and concurrent use are observed. A second fixture covers PostgreSQL alone: a server
 * restart and a rate limit shared between stores. The time is passed in as an argument, so expiry
 * needs no waiting. Where no cluster can be started, the PostgreSQL tests are skipped and do not
 * fail.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/CodeStore.h"
#include "tests/server/PostgresCluster.h"
#include "tests/support/TempDir.h"

namespace {

using server::CodeStore;
using server::GiftCode;

// A fixed time in seconds handed to Check and Use, so that no expiry result depends on the
// machine's clock.
constexpr std::int64_t kNow = 1'800'000'000;

// Leaves expiresAt, used and revoked at GiftCode's own defaults; a test that needs an expiry sets
// it on the returned value.
GiftCode Code(const std::string& name, std::int64_t gold, std::int32_t level, std::int64_t uses) {
    GiftCode code;
    code.code = name;
    code.gold = gold;
    code.level = level;
    code.uses = uses;
    return code;
}

// The same contract on both databases: every test runs once on SQLite and once on PostgreSQL.
class CodeStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Each PostgreSQL test gets a cluster of its own, so rows of one test cannot reach
        // another. On the SQLite run the pointer stays null.
        if (GetParam() == "postgresql") {
            cluster = std::make_unique<testing_support::PostgresCluster>();
            if (!cluster->Available()) {
                // The skip returns from SetUp before a store is opened; GoogleTest then does not
                // run the test body, which would dereference a null store.
                GTEST_SKIP() << "PostgreSQL tests skipped: " << cluster->Why();
            }
        }
        store = Open();
    }
    // May be called repeatedly: each call opens another store on the same folder or cluster, which
    // is how a test gets a second connection to its data.
    std::unique_ptr<CodeStore> Open() {
        return GetParam() == "postgresql" ? server::OpenCodeStore("", cluster->Url())
                                          : server::OpenCodeStore(dir.Path().string(), "");
    }

    // Members are destroyed in reverse order, so the store closes first, then the cluster stops,
    // and the folder goes last. Keep this order when adding members.
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::PostgresCluster> cluster;
    std::unique_ptr<CodeStore> store;
};

TEST_P(CodeStoreTest, GrantsUntilItsUsesAreSpentAndKeepsThemAcrossReopening) {
    ASSERT_TRUE(store->Add(Code("GIFT", 500, 12, 2)));
    const auto grant = store->Check("GIFT", kNow);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->gold, 500);
    EXPECT_EQ(grant->level, 12);
    EXPECT_TRUE(store->Use("GIFT", kNow));
    // A second connection sees the same data and the schema is not created twice.
    store = Open();
    // One use was spent before the reopening and this is the second of 2, so the next Use is
    // refused. It could pass a third time only if the count had been lost with the first store.
    EXPECT_TRUE(store->Use("GIFT", kNow));
    EXPECT_FALSE(store->Use("GIFT", kNow));
    EXPECT_FALSE(store->Check("GIFT", kNow));
    EXPECT_FALSE(store->Check("gift", kNow)) << "codes match exactly";
    EXPECT_FALSE(store->Use("NOPE", kNow));
}

TEST_P(CodeStoreTest, ExpiredAndRevokedCodesAreRefused) {
    GiftCode expiring = Code("LATE", 10, 0, 5);
    expiring.expiresAt = kNow;
    ASSERT_TRUE(store->Add(expiring));
    ASSERT_TRUE(store->Add(Code("BAD", 10, 0, 5)));
    // A code is valid only while now is below expiresAt: one second earlier is granted, the equal
    // instant is refused.
    EXPECT_TRUE(store->Check("LATE", kNow - 1));
    EXPECT_FALSE(store->Check("LATE", kNow)) << "the expiry instant itself is past";
    EXPECT_FALSE(store->Use("LATE", kNow));

    // Revoke reports whether the code was found, so the unknown name below gives false.
    EXPECT_TRUE(store->Revoke("BAD"));
    EXPECT_FALSE(store->Check("BAD", kNow));
    EXPECT_FALSE(store->Use("BAD", kNow));
    EXPECT_FALSE(store->Revoke("NOPE"));
}

TEST_P(CodeStoreTest, AddRefusesAnExistingCodeAndListIsOrderedByCode) {
    // The quote and the SQL text in the name must be stored as plain data: List still has to find
    // the table and give the name back unchanged.
    GiftCode b = Code("B'; DROP TABLE gift_codes; --", 1, 2, 3);
    b.expiresAt = kNow;
    ASSERT_TRUE(store->Add(b));
    ASSERT_TRUE(store->Add(Code("A", 7, 0, 1)));
    // A refused Add must leave the stored row alone, so List below still shows gold 7 and not 9.
    EXPECT_FALSE(store->Add(Code("A", 9, 9, 9)));
    ASSERT_TRUE(store->Use("A", kNow));
    ASSERT_TRUE(store->Revoke(b.code));

    const std::vector<GiftCode> codes = store->List();
    // "A" was added second but comes first, so the order is by code and not by insertion.
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].code, "A");
    EXPECT_EQ(codes[0].gold, 7);
    EXPECT_EQ(codes[0].used, 1);
    EXPECT_FALSE(codes[0].expiresAt);
    EXPECT_EQ(codes[1].code, b.code);
    EXPECT_EQ(codes[1].level, 2);
    EXPECT_EQ(codes[1].uses, 3);
    EXPECT_EQ(codes[1].expiresAt, kNow);
    EXPECT_TRUE(codes[1].revoked);
}

TEST_P(CodeStoreTest, ConcurrentUsesFromSeveralConnectionsNeverPassTheLimit) {
    ASSERT_TRUE(store->Add(Code("RUSH", 1, 0, 50)));
    constexpr int kThreads = 8;
    constexpr int kUsesPerThread = 25;  // 200 uses in all
    std::atomic<int> granted{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // An exception that left a thread function would end the whole test program, so it is
            // counted here and checked after the join.
            try {
                // Its own connection, as a second server process would have.
                std::unique_ptr<CodeStore> own = Open();
                for (int i = 0; i < kUsesPerThread; ++i) {
                    granted += own->Use("RUSH", kNow) ? 1 : 0;
                }
            } catch (const server::CodeStoreError&) {
                ++failed;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failed.load(), 0);
    // 200 attempts compete for 50 uses: exactly 50 must succeed, neither more through a race nor
    // fewer through lost grants.
    EXPECT_EQ(granted.load(), 50);
    // The stored counter has to agree with the grants the threads saw.
    EXPECT_EQ(store->List().at(0).used, 50);
}

// These strings are both the test name suffix and the values that SetUp and Open compare with; a
// value other than "postgresql" selects SQLite.
INSTANTIATE_TEST_SUITE_P(Databases, CodeStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// PostgreSQL only: what several server processes on one database rely on.
class PostgresCodeStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!cluster.Available()) {
            GTEST_SKIP() << "PostgreSQL tests skipped: " << cluster.Why();
        }
        store = server::OpenCodeStore("", cluster.Url());
    }
    // Declared before the store so that the store closes its connections before the cluster is
    // stopped.
    testing_support::PostgresCluster cluster;
    std::unique_ptr<CodeStore> store;
};

TEST_F(PostgresCodeStoreTest, ARestartOfTheDatabaseFailsNoRequest) {
    ASSERT_TRUE(store->Add(Code("AFTER", 5, 0, 100)));
    // Fill the pool with several connections, all of which the restart kills.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                // The answer does not matter here; the calls only make the store open connections
                // side by side.
                store->Check("AFTER", kNow);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_TRUE(cluster.Restart());
    // More requests than the 8 earlier threads, so that connections left dead in the pool get
    // their turn.
    for (int i = 0; i < 12; ++i) {
        EXPECT_NO_THROW(EXPECT_TRUE(store->Use("AFTER", kNow))) << "request " << i;
    }
    // Each request counts exactly once: a repeat after a lost connection must not spend a second
    // use.
    EXPECT_EQ(store->List().at(0).used, 12);
}

TEST_F(PostgresCodeStoreTest, TheRateLimitIsSharedByEveryStoreOnTheDatabase) {
    // Two stores on one cluster play the part of two server processes.
    const std::unique_ptr<CodeStore> other = server::OpenCodeStore("", cluster.Url());
    // A burst of 3, refilled at 1 a minute: the third taking empties the bucket whichever process
    // takes it.
    EXPECT_EQ(store->TakeToken("81.2.69.1", 1, 3), true);
    EXPECT_EQ(other->TakeToken("81.2.69.1", 1, 3), true);
    EXPECT_EQ(store->TakeToken("81.2.69.1", 1, 3), true);
    // The three tokens went to both stores in turn, so either one must now be refused. At 1 a
    // minute, a new token is a full minute away.
    EXPECT_EQ(other->TakeToken("81.2.69.1", 1, 3), false);
    EXPECT_EQ(store->TakeToken("81.2.69.1", 1, 3), false);
    EXPECT_EQ(other->TakeToken("81.2.69.2", 1, 3), true) << "each client has its own bucket";
    // Refilled at the rate: 600 a minute is one every 100 ms.
    EXPECT_EQ(store->TakeToken("10.0.0.9", 600, 1), true);
    EXPECT_EQ(other->TakeToken("10.0.0.9", 600, 1), false);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // 250 ms is enough for 2.5 tokens at this rate, and one is all this call needs.
    EXPECT_EQ(other->TakeToken("10.0.0.9", 600, 1), true);
}

TEST(CodeStoreOpen, RefusesAnUnknownDatabaseKind) {
    // An unsupported scheme has to fail at opening, not at the first query.
    EXPECT_THROW(server::OpenCodeStore("", "mysql://localhost/codes"), server::CodeStoreError);
}

}  // namespace
