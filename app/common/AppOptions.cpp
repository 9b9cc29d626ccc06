/*
 * Turns command-line words into an AppOptions value and, in separate steps, puts parts of it into
 * force. One table of options drives both the parser and the help text, so a new entry shows up in
 * both. Parsing stops at the first error and returns its text in place of the options. Seed, log
 * level, folders, language and developer mode are applied by one function and the server-time
 * settings by another; the rest, such as the size and the --set pairs, stays in the value for the
 * caller to use.
 */
#include "app/common/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>
#include <vector>

#include "config/Game.h"
#include "dev/DeveloperMode.h"
#include "engine/math/Random.h"
#include "l10n/LocalizationStore.h"
#include "l10n/LocalizationWrapper.h"
#include "online/OnlineConfig.h"
#include "platform/AssetPaths.h"
#include "platform/DataFolder.h"
#include "platform/SystemLanguage.h"

namespace Orlix::app {

namespace {

// An empty valueName does two jobs: the parser then refuses a value for the option, and the help
// text prints the name alone. A reason left in why should not name the option, because the parser
// puts the name in front.
struct OptionEntry {
    std::string_view name;
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    // Stores the value; answers false with a reason for a bad one.
    std::function<bool(AppOptions&, std::string_view value, std::string& why)> apply;
};

// Built by appending: g++ 12 warns falsely (-Wrestrict) on short literal + string chains.
std::string Quoted(std::string_view text, std::string_view tail) {
    // Built one piece at a time into a single string, with the tail placed after the closing quote
    // so callers can pass the rest of the sentence.
    std::string out;
    out.push_back('\'');
    out.append(text);
    out.push_back('\'');
    out.append(tail);
    return out;
}

// Sides of a window or picture: big enough to show something, small enough to allocate.
constexpr int kMinSide = 16;
// A picture of 8192 by 8192 at four bytes a pixel takes 256 MiB.
constexpr int kMaxSide = 8192;

// Accepts a number only if it uses up the whole text: "12x" stops at the x and fails, as do an
// empty text, a leading plus or space, a negative number and one too big for an int. On failure
// out keeps its old value, so callers can pass an option field directly.
bool ParseCount(std::string_view text, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        return false;
    }
    out = value;
    return true;
}

// The table is built on the first call and lives until the program ends, so the parser may keep a
// pointer to an entry. Its order is the order of the help text. The switches return the result of
// their assignment, which is true and so also reports success.
const std::vector<OptionEntry>& Options() {
    static const std::vector<OptionEntry> options = {
        {"--headless", "", "run without a window",
         [](AppOptions& o, std::string_view, std::string&) { return o.headless = true; }},
        {"--frames", "N", "run N frames, then quit",
         [](AppOptions& o, std::string_view v, std::string& why) {
             if (!ParseCount(v, o.frames)) {
                 why = Quoted(v, " is not a whole number of frames");
                 return false;
             }
             return true;
         }},
        {"--fixed-step", "", "advance time by exactly 1/60 s a frame",
         [](AppOptions& o, std::string_view, std::string&) { return o.fixedStep = true; }},
        {"--seed", "N", "seed the game's random source with N (fixed-step runs use 1 by default)",
         [](AppOptions& o, std::string_view v, std::string& why) {
             int seed = 0;
             if (!ParseCount(v, seed)) {
                 why = Quoted(v, " is not a whole number from 0");
                 return false;
             }
             o.seed = seed;
             return true;
         }},
        {"--data-dir", "DIR", "keep the settings and logs in DIR",
         [](AppOptions& o, std::string_view v, std::string& why) {
             if (v.empty()) {
                 why = "the folder name is empty";
                 return false;
             }
             o.dataDir = std::filesystem::path(v);
             return true;
         }},
        {"--assets-dir", "DIR", "read the designer data from DIR",
         [](AppOptions& o, std::string_view v, std::string& why) {
             if (v.empty()) {
                 why = "the folder name is empty";
                 return false;
             }
             o.assetsDir = std::filesystem::path(v);
             return true;
         }},
        {"--log-level", "LEVEL", "lowest level written: log, warning or error",
         [](AppOptions& o, std::string_view v, std::string& why) {
             // Holds no value until ParseLogLevel succeeds, so it must not be read before that
             // check.
             platform::LogLevel level;
             if (!platform::ParseLogLevel(v, level)) {
                 why = Quoted(v, " is not one of log, warning, error");
                 return false;
             }
             o.logLevel = level;
             return true;
         }},
        {"--screenshot", "FILE", "write the last frame as a PNG (with --headless)",
         [](AppOptions& o, std::string_view v, std::string& why) {
             if (v.empty()) {
                 why = "the file name is empty";
                 return false;
             }
             o.screenshot = std::filesystem::path(v);
             return true;
         }},
        {"--size", "WxH", "window or picture size, e.g. 540x960",
         [](AppOptions& o, std::string_view v, std::string& why) {
             // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because
             // "960x2" is not a number. The npos test is needed: without it "540" would pass as
             // 540 by 540, since npos + 1 wraps to 0 and both halves would be the whole text.
             const auto x = v.find('x');
             int w = 0;
             int h = 0;
             if (x == std::string_view::npos || !ParseCount(v.substr(0, x), w) ||
                 !ParseCount(v.substr(x + 1), h) || w < kMinSide || h < kMinSide || w > kMaxSide ||
                 h > kMaxSide) {
                 std::ostringstream reason;  // (string concatenation here trips a GCC 12 false warning)
                 reason << "'" << v << "' is not WIDTHxHEIGHT with sides from " << kMinSide << " to "
                        << kMaxSide;
                 why = reason.str();
                 return false;
             }
             o.width = w;
             o.height = h;
             return true;
         }},
        {"--dev", "", "developer mode: five taps on the level title open the developer menu",
         [](AppOptions& o, std::string_view, std::string&) { return o.developer = true; }},
        {"--autoplay", "", "the game plays itself through the hint solver",
         [](AppOptions& o, std::string_view, std::string&) { return o.autoplay = true; }},
        {"--chaos", "SEED", "play by seeded random input and check the game's invariants every frame",
         [](AppOptions& o, std::string_view v, std::string& why) {
             int seed = 0;
             if (!ParseCount(v, seed)) {
                 why = Quoted(v, " is not a whole number from 0");
                 return false;
             }
             o.chaos = seed;
             return true;
         }},
        {"--levels", "N", "with --autoplay: exit 0 after N won levels (1 if the run ends first)",
         [](AppOptions& o, std::string_view v, std::string& why) {
             // Zero is refused because the check after parsing treats only a count above 0 as a
             // request for --levels.
             if (!ParseCount(v, o.levels) || o.levels == 0) {
                 why = Quoted(v, " is not a whole number of levels above 0");
                 return false;
             }
             return true;
         }},
        {"--set", "NAME=VALUE", "set a feature flag after the A/B tests (repeatable)",
         [](AppOptions& o, std::string_view v, std::string& why) {
             // Only the first equals sign splits, so the value may contain more of them; a missing
             // name is refused here, while an empty value is left for SetField to judge.
             const auto eq = v.find('=');
             if (eq == std::string_view::npos || eq == 0) {
                 why = Quoted(v, " is not NAME=VALUE");
                 return false;
             }
             const std::string_view name = v.substr(0, eq);
             const std::string_view value = v.substr(eq + 1);
             // The flag is tried on a local Game, so a wrong name or value is reported while
             // parsing and not when the flags are set later. What is kept is the text of the pair,
             // added to the end of the list, so repeated --set options stay in the order given.
             Orlix::Game probe;
             if (!probe.GetFieldText(name)) {
                 why = Quoted(name, " is not a feature flag");
                 return false;
             }
             if (!probe.SetField(name, value)) {
                 why = Quoted(value, " is not a value for ");
                 why.append(name);
                 return false;
             }
             o.sets.emplace_back(std::string(name), std::string(value));
             return true;
         }},
        {"--language", "NAME", "play in English, French, German, Japanese or Korean for this run",
         [](AppOptions& o, std::string_view v, std::string& why) {
             const auto& shipped = Orlix::LocalizationStore::ShippedLanguages();
             const auto parsed = platform::ParseSystemLanguage(v);
             // A word that is not a known language becomes an empty name, so the one search below
             // covers both an unknown language and a known one that is not shipped.
             const std::string name = parsed ? platform::LanguageName(*parsed) : std::string();
             if (std::find(shipped.begin(), shipped.end(), name) == shipped.end()) {
                 why = Quoted(v, " is not one of English, French, German, Japanese, Korean");
                 return false;
             }
             o.language = name;
             return true;
         }},
        {"--time-check", "TYPE", "server-time check: AllOffline, AllOnline or Mix (over config/online.json)",
         [](AppOptions& o, std::string_view v, std::string& why) {
             // The field is overwritten before the check, which does no harm: on failure the
             // parser returns the error and drops the whole value.
             o.timeCheck = Orlix::OnlineConfig::ParseTimeCheckType(v);
             if (!o.timeCheck) {
                 why = Quoted(v, " is not one of AllOffline, AllOnline, Mix");
                 return false;
             }
             return true;
         }},
        {"--time-server", "URL", "the server-time address to ask (over config/online.json)",
         [](AppOptions& o, std::string_view v, std::string& why) {
             if (!Orlix::OnlineConfig::IsHttpAddress(v)) {
                 why = Quoted(v, " is not an http: or https: address");
                 return false;
             }
             o.timeServer = std::string(v);
             return true;
         }},
        {"--help", "", "show this text",
         [](AppOptions& o, std::string_view, std::string&) { return o.help = true; }},
    };
    return options;
}

}  // namespace

// Reads the words from left to right, so a repeated option replaces its earlier value, except
// --set, which adds to a list. Rules between options are checked after the loop, which lets them
// come in any order: "--levels 3 --autoplay" is as good as the reverse.
platform::Result<AppOptions> ParseAppOptions(std::span<const std::string> args) {
    AppOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view inlineValue;
        bool hasInline = false;
        // Cuts at the first equals sign only, so "--set=NAME=VALUE" becomes the option --set with
        // the value NAME=VALUE. The value must be taken before arg is shortened. hasInline is kept
        // apart from the text so that "--data-dir=" counts as an empty value and not as a missing
        // one.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const OptionEntry* entry = nullptr;
        for (const auto& candidate : Options()) {
            if (candidate.name == arg) {
                entry = &candidate;
                break;
            }
        }
        if (entry == nullptr) {
            return platform::Fail("unknown option " + Quoted(args[i], ""));
        }
        std::string_view value;
        if (!entry->valueName.empty()) {
            if (hasInline) {
                value = inlineValue;
            } else if (i + 1 < args.size()) {
                // Moving i on keeps the loop from reading the value as an option; the word is
                // taken as it stands, even when it starts with dashes.
                value = args[++i];
            } else {
                return platform::Fail(std::string(entry->name) + ": needs a value " +
                                      std::string(entry->valueName));
            }
        } else if (hasInline) {
            return platform::Fail(std::string(entry->name) + ": takes no value");
        }
        std::string why;
        if (!entry->apply(out, value, why)) {
            return platform::Fail(std::string(entry->name) + ": " + why);
        }
    }
    // Only the autoplay wins levels on its own: without it a headless run would never end.
    if (out.levels > 0 && !out.autoplay) {
        return platform::Fail("--levels: needs --autoplay");
    }
    // Tests whether a seed was given, not its value, so "--chaos 0" gets these checks too.
    if (out.chaos) {
        if (out.autoplay) {
            return platform::Fail("--chaos: cannot be used with --autoplay");
        }
        // A negative count stands for no --frames; parsing never stores one, as ParseCount refuses
        // negative numbers.
        if (out.frames < 0) {
            return platform::Fail("--chaos: needs --frames");
        }
        if (!out.headless) {
            return platform::Fail("--chaos: needs --headless");
        }
    }
    return out;
}

std::string AppUsage(std::string_view program) {
    std::string text = "usage: ";
    text.append(program);
    text.append(" [options]\n");
    for (const auto& entry : Options()) {
        std::string left(2, ' ');
        left.append(entry.name);
        if (!entry.valueName.empty()) {
            left.push_back(' ');
            left.append(entry.valueName);
        }
        // Help starts at column 24: "  --frames N" is 12 characters and gets 12 spaces. A left
        // part of 24 or more gets one space, so the two never run together.
        if (left.size() < 24) {
            left.resize(24, ' ');
        } else {
            left += ' ';
        }
        text.append(left);
        text.append(entry.help);
        text.push_back('\n');
    }
    return text;
}

// Writes the given options into process-wide state; options that were not given mostly leave that
// state alone.
void ApplyAppOptions(const AppOptions& options) {
    // A fixed-step run is seeded even without --seed, so that it can be repeated. With neither
    // option the random state is not touched.
    if (options.seed || options.fixedStep) {
        engine::Random::InitState(options.seed.value_or(kFixedStepSeed));
    }
    if (options.logLevel) {
        platform::SetMinimumLevel(*options.logLevel);
    }
    if (options.assetsDir) {
        platform::SetAssetsDir(*options.assetsDir);
    }
    if (options.dataDir) {
        platform::SetDataDir(*options.dataDir);
    }
    // Called even without --language, unlike the guarded settings around it, so the callee also
    // learns that none was chosen.
    Orlix::LocalizationWrapper::SetRunLanguage(options.language);
    if (options.developer) {
        Orlix::DeveloperMode::SetForced(true);
    }
}

void ApplyOnlineOptions(const AppOptions& options) {
    if (!options.timeCheck && !options.timeServer) {
        return;
    }
    // Starts from a copy of the current configuration, so giving just one of the two options
    // leaves the other setting, and the remaining fields, as they were.
    Orlix::OnlineConfig online = Orlix::OnlineConfig::Get();
    if (options.timeCheck) {
        online.timeCheckType = options.timeCheck;
    }
    if (options.timeServer) {
        online.timeServerUrl = *options.timeServer;
    }
    Orlix::OnlineConfig::Set(std::move(online));
}

}  // namespace Orlix::app
