// The product-analytics back-end: every event but those on its ignore list goes to the
// product-analytics SDK, named with spaces and "-" turned into "_", with the level as its value (when
// the event carries one), the currency "USD" and only the parameters of the SDK's three kinds.
//
// Until its SDK set-up reports ready it keeps events and user properties in memory (a later value of
// a property replaces an earlier one); PushCachedEvents sends them once it is. The queue has no size
// limit and is lost with the process. While IsDisable is set (the remote switch) nothing is sent,
// queued or cached. Main thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "analytics/AnalyticEventData.h"
#include "services/IAnalyticEvent.h"

namespace Orlix {

class ISetUpSdkService;

}  // namespace Orlix

namespace sdk {
class ProductAnalyticsLog;
}

namespace Orlix {

class FirebaseAnalyticModule final : public IAnalyticEvent {
public:
    // The set-up and the SDK are borrowed and must outlive the module; listIgnore names the events
    // not to send, compared with the name as pushed.
    FirebaseAnalyticModule(ISetUpSdkService& firebaseSDK, std::vector<std::string> listIgnore);
    FirebaseAnalyticModule(ISetUpSdkService& firebaseSDK, std::vector<std::string> listIgnore,
                           sdk::ProductAnalyticsLog& sdk);

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;

    std::size_t CachedEventCount() const { return m_ListCachedEvents.size(); }

    // The name as the SDK gets it: every space and every "-" replaced by "_".
    static std::string NormaliseName(const std::string& eventName);

private:
    std::vector<AnalyticEventData> m_ListCachedEvents;
    ISetUpSdkService& m_FirebaseSDK;
    std::map<std::string, std::string> m_CacheSetProperty;
    std::vector<std::string> m_ListIgnoredEvent;
    sdk::ProductAnalyticsLog& m_Sdk;
};

}  // namespace Orlix
