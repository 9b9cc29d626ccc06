// orlix-pour-cli solve-times: the hint's answer times over the levels the game deals with the shipped
// flags, beside the complete search's alone, as one JSON line (totals, p99 and slowest, states).
#include <nlohmann/json.hpp>

#include <iostream>
#include <limits>

#include "app/cli/CliCommand.h"
#include "app/cli/CliOptions.h"
#include "app/cli/HintSweep.h"

namespace Orlix {

namespace {

constexpr const char* kUsage = "solve-times [--from L] [--to L]  (counters 0 to 1999 unless told)";

int Fail(const std::string& error) {
    std::cerr << "solve-times: " << error << "\nusage: orlix-pour-cli " << kUsage << "\n";
    return 2;
}

// Only the p99 and the maximum are scaled by 1000, so 0.012 s prints as 12 ms; the total stays in
// seconds.
nlohmann::ordered_json TimesJson(const cli::SweepTimes& times) {
    return {{"total_s", times.total}, {"p99_ms", times.p99 * 1000.0}, {"max_ms", times.max * 1000.0},
            {"states", times.states}};
}

int RunSolveTimes(const std::vector<std::string>& args) {
    const auto options = cli::CliOptions::Parse(args, {"--from", "--to"}, {});
    if (!options) {
        return Fail(options.error());
    }
    // One below the largest int, so that even the widest range, 0 to 2147483646, holds 2147483647
    // counters, a number that still fits an int.
    constexpr int kMost = std::numeric_limits<std::int32_t>::max() - 1;
    const auto first = options->HasValue("--from") ? options->Int("--from", 0, kMost) : platform::Result<int>(0);
    if (!first) {
        return Fail(first.error());
    }
    // The value of --from is passed as the lower bound for --to, so it must have been checked
    // before it is dereferenced here.
    const auto last = options->HasValue("--to") ? options->Int("--to", *first, kMost) : platform::Result<int>(1999);
    if (!last) {
        return Fail(last.error());
    }
    const auto boards = cli::DealShippedBoards(*first, *last);
    if (!boards) {
        // Bad options go through Fail, which adds the usage line and gives 2; a failed deal is no
        // usage mistake, so it prints its reason alone and gives 1.
        std::cerr << "solve-times: " << boards.error() << "\n";
        return 1;
    }
    const cli::SweepTimes hint = cli::TimeHints(*boards);
    const cli::SweepTimes complete = cli::TimeCompleteSearch(*boards);
    // The ordered JSON type keeps the keys in the order written here. Both timings cover the same
    // boards, so their totals can be divided: 0.5 s over 2 s gives 0.25. A zero total gives 0.0
    // instead of a division by zero.
    const nlohmann::ordered_json answer = {{"levels", boards->size()},
                                           {"hint", TimesJson(hint)},
                                           {"complete_search", TimesJson(complete)},
                                           {"hint_over_complete", complete.total > 0.0 ? hint.total / complete.total : 0.0}};
    std::cout << answer.dump() << "\n";
    return 0;
}

const cli::Registration kRegistration("solve-times", cli::Command{kUsage, RunSolveTimes});

}  // namespace

}  // namespace Orlix
