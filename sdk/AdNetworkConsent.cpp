/*
 * Keeps one process-wide state with the key, the subscriber and the started flag. InitializeSdk
 * reads the settings and the generation at the call, then hands AnswerLater a callback that sets
 * the flag and calls the handler. The key must therefore be set before the start, while a handler
 * may still be set or replaced until the answer runs.
 */
#include "sdk/AdNetworkConsent.h"

#include <memory>

#include "sdk/SdkSettings.h"
#include "sdk/SdkWorker.h"

namespace sdk {

namespace {

struct State {
    std::string key;
    AdNetworkConsent::InitializedHandler handler;
    bool initialized = false;
    // Bumped by Reset, so a notification of an earlier start is dropped.
    int generation = 0;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void AdNetworkConsent::SetSdkKey(const std::string& key) {
    TheState().key = key;
}

std::string AdNetworkConsent::SdkKey() {
    return TheState().key;
}

void AdNetworkConsent::SetOnSdkInitialized(InitializedHandler handler) {
    TheState().handler = std::move(handler);
}

void AdNetworkConsent::InitializeSdk() {
    const SdkSettings::Consent settings = Settings().consent;
    if (settings.fail || TheState().key.empty()) {
        return;
    }
    const int generation = TheState().generation;
    AnswerLater(settings.latencySeconds, [generation, dialog = settings.consentDialogState] {
        State& state = TheState();
        // A start made at generation 0 finds 1 here after one Reset and leaves the new state
        // untouched.
        if (state.generation != generation) {
            return;
        }
        state.initialized = true;
        // Copied first: the handler may unsubscribe itself.
        const InitializedHandler handler = state.handler;
        if (handler) {
            handler(SdkConfiguration{dialog});
        }
    });
}

bool AdNetworkConsent::IsInitialized() {
    return TheState().initialized;
}

void AdNetworkConsent::Reset() {
    State& state = TheState();
    state.key.clear();
    state.handler = nullptr;
    state.initialized = false;
    ++state.generation;
}

}  // namespace sdk
