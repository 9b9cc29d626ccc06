#include "sdk/SocialSdk.h"

#include <utility>

namespace sdk {

SocialSdk::SocialSdk(std::filesystem::path file) : m_Log(std::move(file)) {}

SocialSdk::~SocialSdk() {
    std::lock_guard lock(m_StartMutex);
    if (m_Start.joinable()) {
        m_Start.join();
    }
}

void SocialSdk::SetStartBehaviour(bool fails, std::chrono::milliseconds latency) {
    std::lock_guard lock(m_StartMutex);
    m_StartFails = fails;
    m_StartLatency = latency;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    std::lock_guard lock(m_StartMutex);
    if (m_Starting.exchange(true)) {
        return;
    }
    if (m_Start.joinable()) {
        m_Start.join();
    }
    m_Start =
        std::thread([this, fails = m_StartFails, latency = m_StartLatency, done = std::move(onInitComplete)] {
            std::this_thread::sleep_for(latency);
            if (!fails) {
                m_Initialized = true;
            }
            m_Starting = false;
            if (done) {
                done();
            }
        });
}

bool SocialSdk::ActivateApp() {
    return LogAppEvent(kActivateAppEvent, std::nullopt, {});
}

bool SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const AnyParams& params) {
    if (!IsInitialized()) {
        return false;
    }
    nlohmann::ordered_json line = MakeSdkLine("event", name);
    line["value"] = valueToSum ? nlohmann::ordered_json(FloatForJson(*valueToSum)) : nlohmann::ordered_json();
    line["params"] = AnyToJson(params);
    m_Log.Append(line);
    return true;
}

bool SocialSdk::LogPurchase(float amount, const std::string& currency, const AnyParams& params) {
    if (!IsInitialized()) {
        return false;
    }
    const double value = FloatForJson(amount);
    nlohmann::ordered_json line = MakeSdkLine("revenue", kPurchaseEvent);
    line["value"] = value;
    line["amount"] = value;
    line["currency"] = currency;
    line["params"] = AnyToJson(params);
    m_Log.Append(line);
    return true;
}

}  // namespace sdk
