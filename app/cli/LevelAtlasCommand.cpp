// orlix-pour-cli level-atlas: one page for designers with every level of a range, its board and how
// the hint solver sees it, and with --json the same figures as one JSON object a line.
#include <chrono>
#include <iostream>
#include <limits>
#include <thread>
#include <unistd.h>

#include "app/cli/CliCommand.h"
#include "app/cli/CliOptions.h"
#include "app/cli/LevelAtlas.h"
#include "app/cli/LevelAtlasPage.h"
#include "config/GameConfigLoader.h"
#include "platform/AtomicFile.h"
#include "services/ABTestApplication.h"

namespace Orlix {

namespace {

// Both the usage line that Fail prints and the command registration at the end take their text
// from here, so a new option has to be added to this string and to the Parse lists.
constexpr const char* kUsage = "level-atlas --from A --to B [--final-flags] --out FILE.html [--json FILE]";
// A range this long takes minutes already; a larger one is most likely a typing mistake.
constexpr int kMaxLevels = 100000;

// Exit status 2 marks a mistake in the arguments. Later failures, such as a config that does not
// load or a file that cannot be written, print without the usage line and return 1.
int Fail(const std::string& error) {
    std::cerr << "level-atlas: " << error << "\nusage: orlix-pour-cli " << kUsage << "\n";
    return 2;
}

// "level-atlas: 420/2000 levels": rewritten in place on a terminal, a line every tenth otherwise.
class Progress {
public:
    // The caller decides what counts as a terminal, since this class only writes to stderr and
    // does not look at it.
    explicit Progress(bool isTerminal) : m_IsTerminal(isTerminal) {}

    void operator()(int done, int total) {
        if (m_IsTerminal) {
            // The carriage return goes back to the line start, so each call overwrites the last
            // one. Only the final call adds a newline, which leaves the summary a line of its own.
            std::cerr << "\rlevel-atlas: " << done << "/" << total << " levels" << (done == total ? "\n" : "")
                      << std::flush;
            return;
        }
        // Integer division gives whole tenths: with 2000 levels, 200 gives 1 and 399 still gives
        // 1, so nothing is printed in between. A jump over several tenths prints one line. An
        // empty total counts as finished and avoids dividing by zero.
        const int tenth = total > 0 ? done * 10 / total : 10;
        if (tenth > m_LastTenth) {
            m_LastTenth = tenth;
            std::cerr << "level-atlas: " << done << "/" << total << " levels\n";
        }
    }

private:
    bool m_IsTerminal;
    int m_LastTenth = 0;
};

// Arguments are all checked before the config is loaded, and the config before the long
// measurement, so a bad call ends quickly. Files are written only after the whole range is
// measured.
int RunLevelAtlas(const std::vector<std::string>& args) {
    const auto options = cli::CliOptions::Parse(args, {"--from", "--to", "--out", "--json"}, {"--final-flags"});
    if (!options) {
        return Fail(options.error());
    }
    // The level number is counter + 1, so a counter stays one below the largest int.
    const auto from = options->Int("--from", 0, std::numeric_limits<std::int32_t>::max() - 1);
    if (!from) {
        return Fail(from.error());
    }
    const auto to = options->Int("--to", 0, std::numeric_limits<std::int32_t>::max() - 1);
    if (!to) {
        return Fail(to.error());
    }
    if (*to < *from) {
        return Fail("--to " + std::to_string(*to) + " is below --from " + std::to_string(*from));
    }
    // The range includes both ends, hence `>=`: 0 to 99999 is exactly 100000 levels and passes, 0
    // to 100000 is refused.
    if (static_cast<long long>(*to) - *from >= kMaxLevels) {
        return Fail("at most " + std::to_string(kMaxLevels) + " levels at a time");
    }
    const std::string out = options->Text("--out");
    if (out.empty()) {
        return Fail("--out FILE.html is required");
    }
    const std::string json = options->Text("--json");
    // An absent --json just means no JSON file, while one given with an empty name is an error.
    if (options->HasValue("--json") && json.empty()) {
        return Fail("--json needs a file name");
    }

    const auto config = GameConfigLoader::LoadDefault();
    if (!config) {
        std::cerr << "level-atlas: " << config.error() << "\n";
        return 1;
    }
    Orlix::Game flags;
    const bool isFinalFlags = options->HasFlag("--final-flags");
    if (isFinalFlags) {
        if (const auto applied = ABTestApplication::ApplyShippedFinalResults(flags); !applied) {
            std::cerr << "level-atlas: " << applied.error() << "\n";
            return 1;
        }
    }

    cli::AtlasSettings settings;
    settings.from = *from;
    settings.to = *to;
    // hardware_concurrency may return 0 when the count is not known, and the measurement needs at
    // least one thread.
    settings.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto started = std::chrono::steady_clock::now();
    Progress progress(isatty(STDERR_FILENO) != 0);
    cli::AtlasPage page;
    // std::ref hands over this very object instead of a copy. It needs no lock because
    // MeasureRange reports on the calling thread.
    page.levels = cli::LevelAtlas::MeasureRange(flags, *config, settings, std::ref(progress));
    page.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    page.bands = cli::LevelAtlas::Bands(flags, *config, *from, *to);
    // The palette follows the same flags as the deal. The page uses a colour's position in this
    // list as the liquid's number.
    page.colors = flags.isColorNightV1 ? config->colorData.colorsNightV1 : config->colorData.colors;
    page.isFinalFlags = isFinalFlags;

    if (const auto written = platform::WriteFileAtomically(out, cli::RenderLevelAtlasPage(page)); !written) {
        std::cerr << "level-atlas: " << written.error() << "\n";
        return 1;
    }
    // The page is already on disk here, so a failed JSON write returns 1 and leaves the page in
    // place.
    if (!json.empty()) {
        std::string lines;
        for (const cli::AtlasLevel& level : page.levels) {
            lines += cli::LevelAtlasJsonLine(level);
            lines += '\n';
        }
        if (const auto written = platform::WriteFileAtomically(json, lines); !written) {
            std::cerr << "level-atlas: " << written.error() << "\n";
            return 1;
        }
    }
    int unsolvable = 0;
    int unknown = 0;
    int failed = 0;
    for (const cli::AtlasLevel& level : page.levels) {
        // A level that was not dealt keeps the default verdict Unknown, so the error is tested
        // first to keep it out of the count without a verdict.
        failed += level.error.empty() ? 0 : 1;
        unsolvable += level.error.empty() && level.verdict == Orlix::Solve::SolveVerdict::Unsolvable ? 1 : 0;
        unknown += level.error.empty() && level.verdict == Orlix::Solve::SolveVerdict::Unknown ? 1 : 0;
    }
    std::cout << "wrote " << out << ": " << page.levels.size() << " levels, " << unsolvable << " unsolvable, "
              << unknown << " without a verdict, " << failed << " not dealt, in " << page.seconds << " s\n";
    // Unsolvable, undecided and undealt levels are findings of the report and do not change the
    // exit status.
    return 0;
}

const cli::Registration kRegistration("level-atlas", cli::Command{kUsage, RunLevelAtlas});

}  // namespace

}  // namespace Orlix
