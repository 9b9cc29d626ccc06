/*
 * Finds theme entries through a map from type to list index, built by the first query. Fill
 * listTheme before that query and leave it unchanged afterwards, because the map is not rebuilt.
 */
#include "shop/ThemeData.h"

#include <string>

#include "framework/Pool.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"

namespace Orlix {

void ThemeData::BuildLookup() const {
    m_Lookup.clear();
    for (std::size_t i = 0; i < listTheme.size(); ++i) {
        // emplace ignores a type that is already present, which lets the first entry win.
        m_Lookup.emplace(static_cast<int>(listTheme[i].themeType), i);
    }
    m_LookupBuilt = true;
}

bool ThemeData::HasTheme(ThemeType themeType) const {
    if (!m_LookupBuilt) {
        BuildLookup();
    }
    return m_Lookup.contains(static_cast<int>(themeType));
}

const ThemeData::Param& ThemeData::GetThemeParamByType(ThemeType themeType) const {
    if (!m_LookupBuilt) {
        BuildLookup();
    }
    auto it = m_Lookup.find(static_cast<int>(themeType));
    if (it != m_Lookup.end()) {
        return listTheme[it->second];
    }
    platform::LogError("ThemeData: no theme of type " + std::to_string(static_cast<int>(themeType)));
    if (!listTheme.empty()) {
        return listTheme.front();
    }
    // Static because the returned reference must outlive the call.
    static const Param kDefault;
    return kDefault;
}

const ThemeData::Param& ThemeData::GetCurrentThemeParam() const {
    return GetThemeParamByType(Orlix::Pool::Get<Orlix::PlayerSecret>()->currentThemeType);
}

}  // namespace Orlix
