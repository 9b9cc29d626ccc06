/*
 * Keeps the SDK's state in four process-wide atomics, so calls from several threads need no lock.
 * Init hands a delayed task to RunLater, and that task sets the flag which IsInitialized reads;
 * the tracking switches and the activation count change at once.
 */
#include "sdk/SocialSdk.h"

#include <atomic>

#include "sdk/SdkSettings.h"
#include "sdk/SdkWorker.h"

namespace sdk {

namespace {

std::atomic<bool> g_initialized{false};
std::atomic<int> g_activations{0};
std::atomic<bool> g_tracking{false};
std::atomic<bool> g_idCollection{false};

}  // namespace

bool SocialSdk::IsInitialized() {
    // The settings can force true, and in that case Reset does not make this false.
    return g_initialized.load() || Settings().social.alreadyInitialized;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    const SdkSettings::Social settings = Settings().social;
    // The fail flag is captured now, so settings changed during the delay do not alter the
    // outcome.
    RunLater(settings.latencySeconds, [onInitComplete = std::move(onInitComplete), fail = settings.fail] {
        if (!fail) {
            g_initialized.store(true);
        }
        // Runs on failure too, and after the flag is stored, so the callback can ask IsInitialized
        // how it went.
        if (onInitComplete) {
            onInitComplete();
        }
    });
}

void SocialSdk::ActivateApp() {
    g_activations.fetch_add(1);
}

int SocialSdk::ActivationCount() {
    return g_activations.load();
}

std::string SocialSdk::SdkVersion() {
    return Settings().social.version;
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    g_tracking.store(enabled);
}

void SocialSdk::SetAdvertiserIDCollectionEnabled(bool enabled) {
    g_idCollection.store(enabled);
}

bool SocialSdk::IsAdvertiserTrackingEnabled() {
    return g_tracking.load();
}

bool SocialSdk::IsAdvertiserIDCollectionEnabled() {
    return g_idCollection.load();
}

void SocialSdk::Reset() {
    g_initialized.store(false);
    g_activations.store(0);
    g_tracking.store(false);
    g_idCollection.store(false);
}

}  // namespace sdk
