// orlix-pour-cli inspect-save: shows what a data folder's settings file holds, decrypted.
#include <iostream>

#include "app/cli/CliCommand.h"
#include "app/cli/CliOptions.h"
#include "platform/DataFolder.h"
#include "player/SaveReader.h"
#include "services/ServiceData.h"
#include "services/ServicesController.h"

namespace Orlix {

namespace {

// Prints the player and service records of a settings file as one JSON object, or only its key
// list with --keys. Run parses the options, has SaveReader load the file, then asks it for each
// record; the service record also passes through AsServiceData. Results go to standard output and
// remarks to standard error, so the JSON can be piped. Exit codes are 2 for wrong usage, 1 for
// unreadable data and 0 otherwise, including when nothing is stored.
int Usage(const std::string& problem) {
    std::cerr << "inspect-save: " << problem
              << "\nusage: orlix-pour-cli inspect-save [--data-dir DIR] [--keys]\n";
    return 2;
}

// The service record as the game reads it: every field in its order, defaults for missing members.
platform::OrderedJson AsServiceData(const platform::OrderedJson& stored, int& status) {
    ServiceData record;
    std::string error;
    if (!platform::FromJsonValue(stored, record, error, ServicesController::SERVICE_DATA_KEY)) {
        std::cerr << "inspect-save: the service record does not fit its fields: " << error << "\n";
        // Only ever raises the status, so an earlier failure is kept. The record is still shown,
        // in its stored form.
        status = 1;
        return stored;
    }
    return platform::ToJsonValue(record);
}

int Run(const std::vector<std::string>& args) {
    std::string error;
    const auto options = cli::CliOptions::Parse(args, {"--data-dir"}, {"--keys"});
    if (!options) {
        return Usage(options.error());
    }
    // Tells an option given with an empty value from one left out; only the latter selects the
    // default folder.
    if (options->HasValue("--data-dir") && options->Text("--data-dir").empty()) {
        return Usage("--data-dir needs a folder");
    }
    std::filesystem::path dataDir = options->Text("--data-dir");
    const bool keys = options->HasFlag("--keys");
    // Reading must not create the default folder as a side effect.
    if (dataDir.empty()) {
        dataDir = platform::DefaultDataDir();
    }

    SaveReader reader;
    switch (reader.Load(dataDir / "settings.json", error)) {
        case SaveReader::Status::NoFile:
            std::cout << error << "; no player record or service record is stored\n";
            return 0;
        case SaveReader::Status::BadData:
            std::cerr << "inspect-save: " << error << "\n";
            return 1;
        case SaveReader::Status::Ok:
            // A successful load can still carry a message: the main file was unusable and the
            // backup was read.
            if (!error.empty()) {
                std::cerr << "inspect-save: " << error << "; reading the backup generation\n";
            }
            break;
    }

    if (keys) {
        for (const auto& line : reader.Keys()) {
            std::cout << line.key << "\t" << line.kind << (line.note.empty() ? "" : "\t" + line.note) << "\n";
        }
        return 0;
    }

    platform::OrderedJson out = platform::OrderedJson::object();
    int status = 0;
    for (const char* key : {"PlayerData", "ServiceData"}) {
        std::optional<platform::OrderedJson> record;
        std::string source;
        switch (reader.SecureRecord(key, record, error, source)) {
            case SaveReader::Status::Ok:
                std::cerr << "inspect-save: " << key << " read from " << source << "\n";
                // string_view compares the text; comparing the two char pointers would test
                // addresses.
                out[key] = std::string_view(key) == ServicesController::SERVICE_DATA_KEY
                               ? AsServiceData(*record, status)
                               : std::move(*record);
                break;
            case SaveReader::Status::NoFile:
                std::cerr << "inspect-save: no " << key << " is stored\n";
                // A null keeps the key in the output, so both records appear whether stored or
                // not.
                out[key] = nullptr;
                break;
            case SaveReader::Status::BadData:
                std::cerr << "inspect-save: " << error << "\n";
                out[key] = nullptr;
                status = 1;
                break;
        }
    }
    // The replace handler substitutes invalid UTF-8 bytes; the default handler would throw on
    // them.
    std::cout << out.dump(2, ' ', false, platform::OrderedJson::error_handler_t::replace) << "\n";
    return status;
}

const cli::Registration registration("inspect-save", {"inspect-save [--data-dir DIR] [--keys]", Run});

}  // namespace

}  // namespace Orlix
