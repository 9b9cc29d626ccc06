// Writes every text the game composes at run time: fragments (terms and plain strings) are composed
// in the current language, and each label written is remembered with its fragments so that a
// language change re-renders it without being written again.
//
// Class-wide, main thread only. The list holds at most one entry per label, in the order labels
// were first written; entries of destroyed labels are dropped when the list is next walked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Text.h"
#include "l10n/LocalizeContent.h"
#include "l10n/TextTransInfo.h"

namespace Orlix {

class LocalizationWrapper {
public:
    // Composes prefix (plain), term (translated) and suffix (plain), in that order. Note the order
    // of the arguments: suffix before prefix.
    static void Translation(const engine::ObjectHandle<engine::Text>& label, const std::string& term,
                            const std::string& suffix = {}, const std::string& prefix = {});
    static void Translation(const engine::ObjectHandle<engine::Text>& label,
                            std::vector<LocalizeContent> listContent);

    static std::string GetTranslation(const std::string& term);
    static std::string CurrentLanguage();
    // Switches the store when it has `language`; otherwise nothing changes.
    static void ChangeLanguage(const std::string& language);
    // The store's own labels first (forced with isForce), then every remembered entry in order.
    static void LocalizeAll(bool isForce);

    static const std::vector<TextTransInfo>& ListTextTransInfo() { return s_ListTextTransInfo; }
    // Forgets every entry (a new scene, tests).
    static void Clear() { s_ListTextTransInfo.clear(); }

    // A language chosen for this run only (the command line): the start applies it after the
    // player's own, without recording it. Empty for none.
    static void SetRunLanguage(std::optional<std::string> language) { s_RunLanguage = std::move(language); }
    static const std::optional<std::string>& RunLanguage() { return s_RunLanguage; }

    // The text of the fragments in the current language, each "{0}" filled with its argument.
    static std::string Compose(const std::vector<LocalizeContent>& listContent);

private:

    static std::vector<TextTransInfo> s_ListTextTransInfo;
    static std::optional<std::string> s_RunLanguage;
};

}  // namespace Orlix
