// The tools' process pool: answers come back in job order whichever child ran them, and a child
// that dies loses only its own unanswered jobs, with the reason.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <signal.h>
#include <unistd.h>

#include "app/cli/ProcessPool.h"

using Orlix::cli::RunInProcesses;

namespace {

TEST(ProcessPool, AnswersComeBackInJobOrderAndRunInChildrenWhenTheresMoreThanOneWorker) {
    const pid_t parent = ::getpid();
    struct Case {
        int jobs, workers;
        bool inChildren;
    };
    for (const Case c : {Case{7, 3, true}, Case{5, 1, false}, Case{1, 8, false}, Case{3, 40, true}, Case{0, 4, false}}) {
        const auto result = RunInProcesses(c.jobs, c.workers, [parent](int job) {
            return std::to_string(job * job) + (::getpid() == parent ? "here" : "child");
        });
        EXPECT_TRUE(result.failure.empty()) << result.failure;
        ASSERT_EQ(result.answers.size(), static_cast<std::size_t>(c.jobs));
        for (int job = 0; job < c.jobs; ++job) {
            ASSERT_TRUE(result.answers[job].has_value()) << "job " << job;
            EXPECT_EQ(*result.answers[job], std::to_string(job * job) + (c.inChildren ? "child" : "here"));
        }
    }
}

TEST(ProcessPool, AnswersLargerThanAPipeArriveWhole) {
    const auto result = RunInProcesses(4, 2, [](int job) { return std::string(300000, static_cast<char>('a' + job)); });
    ASSERT_TRUE(result.failure.empty()) << result.failure;
    for (int job = 0; job < 4; ++job) {
        ASSERT_TRUE(result.answers[job].has_value());
        EXPECT_EQ(*result.answers[job], std::string(300000, static_cast<char>('a' + job)));
    }
}

TEST(ProcessPool, AChildThatDiesLosesItsOwnJobOnlyAndSaysWhy) {
    const auto result = RunInProcesses(6, 3, [](int job) {
        if (job == 4) {
            ::kill(::getpid(), SIGKILL);
        }
        return std::string("done ") + std::to_string(job);
    });
    EXPECT_NE(result.failure.find("was stopped by signal 9"), std::string::npos) << result.failure;
    EXPECT_FALSE(result.answers[4].has_value());
    std::set<int> answered;
    for (int job = 0; job < 6; ++job) {
        if (result.answers[job]) {
            EXPECT_EQ(*result.answers[job], "done " + std::to_string(job));
            answered.insert(job);
        }
    }
    // What the dead child answered before stays answered, and the jobs it never took ran elsewhere.
    EXPECT_EQ(answered, (std::set<int>{0, 1, 2, 3, 5}));
}

}  // namespace
