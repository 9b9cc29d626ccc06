// orlix-pour-cli analytics-report: turns a data folder's analytics logs into one HTML page.
#include <iostream>

#include "analytics/AnalyticsReport.h"
#include "analytics/AnalyticsReportPage.h"
#include "app/cli/CliCommand.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "analytics-report: " << problem
              << "\nusage: orlix-pour-cli analytics-report [--data-dir DIR] --out FILE.html\n";
    return 2;
}

int Run(const std::vector<std::string>& args) {
    std::filesystem::path dataDir;
    std::filesystem::path out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option is accepted only while its path is still empty, so a second --out is reported
        // as an unexpected argument.
        const bool isDataDir = args[i] == "--data-dir" && dataDir.empty();
        const bool isOut = args[i] == "--out" && out.empty();
        if (!isDataDir && !isOut) {
            return Usage("unexpected argument \"" + args[i] + "\"");
        }
        // An empty value is refused because an empty path is what marks an option as not given.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            return Usage(args[i] + " needs a value");
        }
        (isDataDir ? dataDir : out) = args[++i];
    }
    if (out.empty()) {
        return Usage("--out is required");
    }
    // Reading must not create the default folder as a side effect.
    if (dataDir.empty()) {
        dataDir = platform::DefaultDataDir();
    }
    // A path that does not exist also answers false, so it ends here with code 1 and no page is
    // written.
    if (!std::filesystem::is_directory(dataDir)) {
        std::cerr << "analytics-report: " << dataDir.string() << " is not a folder\n";
        return 1;
    }

    const AnalyticsReport report = AnalyticsReport::Build(dataDir);
    if (const auto written = platform::WriteFileAtomically(out, RenderAnalyticsReportPage(report)); !written) {
        std::cerr << "analytics-report: " << written.error() << "\n";
        return 1;
    }
    // The total is only for the summary line, printed once the page is written. Bad lines are
    // reported there and leave the exit code at 0.
    int lines = 0;
    for (const auto& file : report.files) {
        lines += file.lines;
    }
    std::cout << "wrote " << out.string() << ": " << lines << " lines, " << report.levels.size()
              << " levels, " << report.BadLines() << " bad lines skipped\n";
    return 0;
}

// The usage text is a second copy of the one in Usage, so a new option has to be added to both.
const cli::Registration registration("analytics-report",
                                     {"analytics-report [--data-dir DIR] --out FILE.html", Run});

}  // namespace
