// orlix-pour-cli solve: runs the hint solver's search on a board and prints its answer as one JSON line.
//
// Plain: the depth-first search alone. --hint: the game's hint (that search, then the complete
// search within the same budget, 3 s unless --seconds says otherwise) with its whole solution.
// --verdict: the same searches, answered as {"solvable":true|false|null,"states":N,"seconds":T}.
#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/CliCommand.h"
#include "app/cli/CliOptions.h"
#include "app/cli/DealtLevel.h"
#include "board/LevelDataJson.h"
#include "config/Game.h"
#include "config/GameConfigLoader.h"
#include "levels/Solve/BoardShape.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/SolveBoard.h"
#include "levels/Solve/SolveSearch.h"
#include "services/ABTestApplication.h"

namespace Orlix {

namespace {

// Reads a board, runs one of two searches on it and prints a single JSON line. RunSolve turns the
// options into SearchSettings, then takes the level either from the dealing code (--counter) or
// from standard input, and SolveBoard::Load combines level and shape into the tubes that both
// searches work on. --hint and --verdict go through HintSearch and differ only in what is printed;
// otherwise SolveSearch runs alone. Bad options or a bad board exit with 2, failures to load or
// deal with 1, and a printed answer with 0, even when it says there is no solution.
constexpr const char* kUsage =
    "solve [--first|--best|--hint|--verdict] [--max-tries N] [--seconds T] [--capacities 4,4,...] "
    "[--counter L [--final-flags]]"
    "  (without --counter the board is a LevelData JSON on stdin)";

int Fail(const std::string& error) {
    std::cerr << "solve: " << error << "\nusage: orlix-pour-cli " << kUsage << "\n";
    return 2;
}

// "4,4,5": every entry a whole number; nothing for anything else.
std::optional<std::vector<int>> ParseCapacities(const std::string& text) {
    std::vector<int> capacities;
    std::size_t start = 0;
    // `<=` lets the loop visit the empty entry after a trailing comma, so "4," and an empty text
    // are refused. For "4,4,5" the last `end` is 5, `start` becomes 6 and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        int value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // The `ptr` check refuses leftovers such as "4x". Range is not checked here: "0" and "-4"
        // parse as numbers.
        if (first == last || ec != std::errc() || ptr != last) {
            return std::nullopt;
        }
        capacities.push_back(value);
        start = end + 1;
    }
    return capacities;
}

std::optional<float> ParseSeconds(const std::string& text) {
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as !(value > 0) so that "nan", which from_chars accepts, is refused too; the upper
    // limit catches "inf". "0.5" passes, "2s" does not.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !(value > 0.0f) ||
        value > 1e9f) {
        return std::nullopt;
    }
    return value;
}

nlohmann::ordered_json MovesJson(const std::vector<Orlix::Solve::Move>& solution) {
    // Starting from an explicit array makes an empty solution print as [] and not null. Each move
    // becomes a triple such as [0,3,2].
    nlohmann::ordered_json moves = nlohmann::ordered_json::array();
    for (const auto& move : solution) {
        moves.push_back({move.x, move.y, move.countBallMove});
    }
    return moves;
}

int RunSolve(const std::vector<std::string>& args) {
    // The first list holds options that take a value, the second plain flags; a new option must be
    // added to the right one.
    const auto options =
        cli::CliOptions::Parse(args, {"--max-tries", "--seconds", "--capacities", "--counter"},
                               {"--first", "--best", "--hint", "--verdict", "--final-flags"});
    if (!options) {
        return Fail(options.error());
    }
    int modes = 0;
    for (const char* mode : {"--first", "--best", "--hint", "--verdict"}) {
        modes += options->HasFlag(mode) ? 1 : 0;
    }
    // Giving no mode is allowed and runs the same search as --best.
    if (modes > 1) {
        return Fail("--first, --best, --hint and --verdict exclude each other");
    }
    const bool isHint = options->HasFlag("--hint") || options->HasFlag("--verdict");
    if (options->HasFlag("--final-flags") && !options->HasValue("--counter")) {
        return Fail("--final-flags needs --counter");
    }

    Orlix::Solve::SearchSettings settings;
    settings.isStopOnFirstResult = options->HasFlag("--first") || isHint;
    if (isHint) {
        // Set before --seconds is read, so that an explicit budget replaces this default.
        settings.solveMaxTimeSeconds = Orlix::Solve::SearchSettings::kHintSeconds;
    }
    if (options->HasValue("--max-tries")) {
        const auto tries = options->Int("--max-tries", 0, std::numeric_limits<std::int32_t>::max());
        if (!tries) {
            return Fail(tries.error());
        }
        settings.solveMaxTryCount = *tries;
    }
    if (options->HasValue("--seconds")) {
        // CliOptions reads whole numbers only; the budget may be a fraction.
        const std::string text = options->Text("--seconds");
        const auto seconds = ParseSeconds(text);
        if (!seconds) {
            return Fail("--seconds needs a number of seconds above 0, got '" + text + "'");
        }
        settings.solveMaxTimeSeconds = *seconds;
    }

    LevelData level;
    Orlix::Solve::BoardShape shape;
    if (options->HasValue("--counter")) {
        // The upper limit is one below the largest 32-bit value, so counter + 1 still fits.
        const auto counter = options->Int("--counter", 0, std::numeric_limits<std::int32_t>::max() - 1);
        if (!counter) {
            return Fail(counter.error());
        }
        const auto config = GameConfigLoader::LoadDefault();
        if (!config) {
            std::cerr << "solve: " << config.error() << "\n";
            return 1;
        }
        Orlix::Game game;
        if (options->HasFlag("--final-flags")) {
            // The flags must be applied before ForCounter, which deals the level from this Game.
            if (const auto applied = ABTestApplication::ApplyShippedFinalResults(game); !applied) {
                std::cerr << "solve: " << applied.error() << "\n";
                return 1;
            }
        }
        const auto dealt = cli::DealtLevel::ForCounter(game, *config, *counter);
        if (!dealt) {
            std::cerr << "solve: " << dealt.error() << "\n";
            return 1;
        }
        level = dealt->choice.level;
        // With the covers a hidden-layer level starts with, so the answer pours what the board pours.
        shape = dealt->shape;
    } else {
        // Stream-buffer iterators keep whitespace and NUL bytes as they are, which the check below
        // relies on. The read lasts until end of input.
        const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        // The JSON reader would stop at a NUL byte and ignore whatever follows it.
        if (text.find('\0') != std::string::npos) {
            return Fail("standard input holds a NUL byte");
        }
        // With exceptions turned off, a syntax error comes back as a discarded value, which has to
        // be tested before the JSON is used.
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            return Fail("standard input is not JSON");
        }
        const auto parsed = LevelDataJson::FromJson(json);
        if (!parsed) {
            return Fail("not a level: " + parsed.error());
        }
        // On this path `shape` keeps its default values unless --capacities changes it.
        level = *parsed;
        // A board from outside must be one the game could deal.
        if (const auto consistent = Orlix::Solve::SolveBoard::IsConsistent(level); !consistent) {
            return Fail("inconsistent board: " + consistent.error());
        }
    }
    if (options->HasValue("--capacities")) {
        const std::string text = options->Text("--capacities");
        const auto capacities = ParseCapacities(text);
        if (!capacities) {
            return Fail("--capacities needs whole numbers separated by commas, got '" + text + "'");
        }
        // Replaces the whole list, including one that came with a dealt level. Whether it suits
        // the board is left to Load below.
        shape.capacities = *capacities;
    }

    const auto loaded = Orlix::Solve::SolveBoard::Load(level, shape);
    if (!loaded) {
        return Fail("impossible board: " + loaded.error());
    }
    const std::vector<Orlix::Solve::Tube>& tubes = *loaded;
    // The searches receive tubes and settings but not the shape, so the covers have to be handed
    // over here.
    settings.reveal = shape.reveal;
    if (isHint) {
        const Orlix::Solve::HintAnswer hint = Orlix::Solve::HintSearch::Run(tubes, settings);
        nlohmann::ordered_json answer;
        if (options->HasFlag("--verdict")) {
            // Stays null when the verdict is Unknown; Solved turns it into true and the remaining
            // verdict into false. Inserting the key first also keeps it first in the output.
            answer["solvable"] = nullptr;
            if (hint.verdict != Orlix::Solve::SolveVerdict::Unknown) {
                answer["solvable"] = hint.verdict == Orlix::Solve::SolveVerdict::Solved;
            }
            answer["states"] = hint.states;
            answer["seconds"] = hint.seconds;
        } else {
            // Both tables are indexed by the enum's numeric value, so their order must match the
            // declarations of the enums. A new enumerator needs a new entry, or the lookup runs
            // past the end.
            static const char* const kSources[] = {"none", "search", "fallback", "solved"};
            static const char* const kVerdicts[] = {"unknown", "solved", "unsolvable"};
            // Tells whether there are moves to play, separately from the verdict: an answer
            // without moves gives false here whatever the verdict says.
            answer["result"] = !hint.moves.empty();
            answer["verdict"] = kVerdicts[static_cast<int>(hint.verdict)];
            answer["source"] = kSources[static_cast<int>(hint.source)];
            answer["moves"] = MovesJson(hint.moves);
            answer["tries"] = hint.tryCount;
            answer["states"] = hint.states;
            answer["seconds"] = hint.seconds;
        }
        std::cout << answer.dump() << "\n";
        return 0;
    }
    const Orlix::Solve::SearchResult result = Orlix::Solve::SolveSearch(tubes, settings).Run();
    const nlohmann::ordered_json moves = MovesJson(result.bestSolve);
    // Each inner list is a pair starting with a string, so the JSON library builds an object with
    // the keys in this order.
    const nlohmann::ordered_json answer = {{"result", result.resultCount > 0},
                                           {"moves", moves},
                                           {"tries", result.tryCount},
                                           {"seconds", result.seconds}};
    std::cout << answer.dump() << "\n";
    return 0;
}

// Registers the command during static initialisation, with the same usage text that Fail prints.
const cli::Registration kRegistration("solve", cli::Command{kUsage, RunSolve});

}  // namespace

}  // namespace Orlix
