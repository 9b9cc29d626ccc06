// A dispatcher scene holding the service hub (with test modules whose calls go into the journal)
// and a listener after it, over an in-memory settings store.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MemorySettingsStore.h"
#include "sdk/AdNetworkConsent.h"
#include "sdk/SdkSettings.h"
#include "sdk/SocialSdk.h"
#include "services/AdsMock.h"
#include "services/IAdsService.h"
#include "services/IAnalyticEvent.h"
#include "services/ISetUpSdkService.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"
#include "tests/framework/FrameworkFixture.h"

namespace services_test {

using namespace Orlix;

// A set-up that answers at once with a fixed result.
class InstantSetUp final : public ISetUpSdkService {
public:
    explicit InstantSetUp(bool ok) : m_Ok(ok) {}
    // The state is set before the callback runs, so a callback that asks IsReady or GetState
    // already sees the final answer. The callback runs inside Init, not in a later frame.
    void Init(std::function<void(bool)> callback) override {
        m_State = m_Ok ? SdkState::Initialized : SdkState::FailInit;
        callback(m_Ok);
    }
    SdkState GetState() override { return m_State; }
    bool IsReady() override { return m_State == SdkState::Initialized; }

private:
    bool m_Ok;
    SdkState m_State = SdkState::NotInit;
};

// A back-end that keeps every push.
class RecordingBackend final : public IAnalyticEvent {
public:
    struct Push {
        std::string name;
        float value;
        AnalyticParams param;
    };
    // The list belongs to the fixture and is only pointed to, so it can be read while the hub owns
    // the back-end. It must outlive the back-end.
    explicit RecordingBackend(std::vector<Push>* pushes) : m_Pushes(pushes) {}
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override {
        m_Pushes->push_back({eventName, value, param});
    }
    void SetUserProperty(const std::string& name, const std::string& property) override {
        // Properties share the list with events and are told apart by their prefix, which keeps
        // the order between the two kinds.
        m_Pushes->push_back({"property:" + name, 0.0f, {{"value", property}}});
    }

private:
    std::vector<Push>* m_Pushes;
};

class ServiceHubTest : public framework_test::FrameworkTest {
protected:
    // The SDK settings and consent state are shared by the whole process, so they are reset before
    // each test. The configuration is filled here but can still be changed by a test until Start
    // is called.
    ServiceHubTest() {
        sdk::SetSettings(sdk::SdkSettings{});
        sdk::SocialSdk::Reset();
        sdk::AdNetworkConsent::Reset();
        config = std::make_shared<ServicesConfig>();
        config->emailSupport = "help@orlix.example";
        config->reviewUrl = "https://orlix.example/review";
    }
    ~ServiceHubTest() override { sdk::SetSettings(std::nullopt); }

    // Modules that answer at once and write what they are asked into the journal.
    ServiceModules JournalModules() {
        ServiceModules m;
        // Each factory below copies this helper, which holds a pointer to the fixture. The modules
        // may therefore be used only while the fixture lives.
        auto note = [this](const std::string& what) { journal.push_back("module:" + what); };
        m.firebaseSetUp = [note] {
            note("firebaseSetUp");
            return std::make_unique<InstantSetUp>(true);
        };
        m.facebookAnalytic = [this, note] {
            note("facebookAnalytic");
            return std::make_unique<RecordingBackend>(&pushes);
        };
        m.firebaseAnalytic = [this, note](ISetUpSdkService&, std::vector<std::string> ignored) {
            note("firebaseAnalytic");
            // Kept so that a test can see which event names the hub tells this back-end to skip.
            ignoredByFirebase = std::move(ignored);
            return std::make_unique<RecordingBackend>(&firebasePushes);
        };
        m.adjustAnalytic = [note](AdjustModuleSetUp) {
            note("adjustAnalytic");
            // Returns an empty pointer: the hub has to run without this back-end.
            return std::unique_ptr<IAnalyticEvent>();
        };
        m.facebookSetUp = [note] {
            note("facebookSetUp");
            return std::make_unique<InstantSetUp>(true);
        };
        m.ads = [note](AdsModuleSetUp setUp) {
            note("ads");
            // Answers before the ads module has even been returned, the earliest moment at which
            // the hub can hear it.
            setUp.afterInit(true);
            return std::make_unique<AdsMock>(true);
        };
        return m;
    }

    // The dispatcher's tree: the hub, then a listener "Late" that wakes after it.
    ServicesController* Start(ServiceModules modules) {
        engine::GameObject* root = scene().CreateObject("Dispatcher");
        // Adding a component to an active object would wake it at once. The root stays inactive
        // until the configuration, modules and listener are in place, and SetActive(true) then
        // wakes them together.
        root->SetActive(false);
        auto* hub = root->CreateChild("ServicesController")->AddComponent<ServicesController>();
        hub->servicesConfig = config;
        hub->SetModules(std::move(modules));
        // Added after the hub, so events raised during the hub's awake would be missed by it; the
        // start-up queue is tested against this.
        AddRecorder(root, "Late");
        root->AddComponent<Orlix::EventController>();
        root->SetActive(true);
        return hub;
    }

    std::shared_ptr<ServicesConfig> config;
    // Receives the pushes of the facebookAnalytic back-end; firebasePushes holds those of the
    // other one.
    std::vector<RecordingBackend::Push> pushes;
    std::vector<RecordingBackend::Push> firebasePushes;
    std::vector<std::string> ignoredByFirebase;
};

}  // namespace services_test
