/*
 * Hands out a 36-character identifier that stays the same for as long as its file can be stored
 * and read back. StableIdentifier returns the stored first line when it is well formed, and
 * otherwise makes a new identifier and tries to store it. A request settles its identifier and
 * authorisation at the call; only the answer waits for the latency.
 */
#include "sdk/AdvertisingId.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkWorker.h"

namespace sdk {

namespace {

bool IsIdentifier(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Hex digits of either case pass. The cast is needed because isxdigit is undefined for
        // negative char values.
        if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    return true;
}

std::string NewIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // Here i counts digits, not characters: dashes before digits 8, 12, 16 and 20 land at
        // positions 8, 13, 18 and 23, where IsIdentifier expects them.
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            id += '-';
        }
        id += "0123456789abcdef"[nibble(device)];
    }
    return id;
}

}  // namespace

std::string AdvertisingId::StableIdentifier() {
    const std::filesystem::path file = platform::DataDir() / "sdk" / "advertising_id";
    std::string id;
    if (std::ifstream in(file); in) {
        std::getline(in, id);
        if (IsIdentifier(id)) {
            return id;
        }
    }
    id = NewIdentifier();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // A folder that cannot be made skips the write and ends in the same warning as a failed write.
    const auto written = ec ? platform::Result<void>(platform::Fail(ec.message()))
                            : platform::WriteFileAtomically(file, id + "\n");
    if (!written) {
        platform::LogWarning("advertising identifier not kept: " + written.error());
    }
    return id;
}

void AdvertisingId::RequestAdvertisingIdentifierAsync(
    std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)> callback) {
    const SdkSettings::AdvertisingId settings = Settings().advertisingId;
    // Without authorisation the file is neither read nor made.
    const std::string id = settings.trackingAuthorized ? StableIdentifier() : std::string();
    AnswerLater(settings.latencySeconds,
                [callback = std::move(callback), id, enabled = settings.trackingAuthorized] {
                    if (callback) {
                        callback(id, enabled, "");
                    }
                });
}

}  // namespace sdk
