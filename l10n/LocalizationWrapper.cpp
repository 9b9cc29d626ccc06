/*
 * Composes label texts from fragments and remembers the fragments per label, so that LocalizeAll
 * can build the same text again in another language. Terms are looked up in LocalizationStore,
 * which also holds the current language; ChangeLanguage only switches it there, so labels keep
 * their old text until LocalizeAll is called.
 */
#include "l10n/LocalizationWrapper.h"

#include <algorithm>

#include "l10n/LocalizationStore.h"

namespace Orlix {

std::vector<TextTransInfo> LocalizationWrapper::s_ListTextTransInfo;
std::optional<std::string> LocalizationWrapper::s_RunLanguage;

void LocalizationWrapper::Translation(const engine::ObjectHandle<engine::Text>& label,
                                      const std::string& term, const std::string& suffix,
                                      const std::string& prefix) {
    Translation(
        label, {LocalizeContent(prefix, false), LocalizeContent(term, true), LocalizeContent(suffix, false)});
}

void LocalizationWrapper::Translation(const engine::ObjectHandle<engine::Text>& label,
                                      std::vector<LocalizeContent> listContent) {
    engine::Text* text = label.Get();
    if (text == nullptr) {
        return;
    }
    // text is not null here, so entries whose label was destroyed cannot match.
    const auto same = [text](const TextTransInfo& info) { return info.textTrans.Get() == text; };
    auto it = std::find_if(s_ListTextTransInfo.begin(), s_ListTextTransInfo.end(), same);
    if (it == s_ListTextTransInfo.end()) {
        s_ListTextTransInfo.push_back({label, std::move(listContent)});
        // push_back may move the elements, so the iterator is taken anew.
        it = std::prev(s_ListTextTransInfo.end());
    } else {
        it->listContent = std::move(listContent);
    }
    LocalizationStore::FitLabel(*text);
    text->SetText(Compose(it->listContent));
}

std::string LocalizationWrapper::Compose(const std::vector<LocalizeContent>& listContent) {
    std::string result;
    for (const LocalizeContent& part : listContent) {
        std::string text = part.isLocalize ? GetTranslation(part.content) : part.content;
        if (!part.argument.empty()) {
            // The search resumes behind the inserted value, so a value that itself holds "{0}"
            // cannot loop forever. With "LEVEL {0} FINISHED!" and "12" the mark is found at 6 and
            // the search goes on from 8.
            for (auto at = text.find("{0}"); at != std::string::npos;
                 at = text.find("{0}", at + part.argument.size())) {
                text.replace(at, 3, part.argument);
            }
        }
        result += text;
    }
    return result;
}

std::string LocalizationWrapper::GetTranslation(const std::string& term) {
    return LocalizationStore::Instance().Translate(term);
}

std::string LocalizationWrapper::CurrentLanguage() {
    return LocalizationStore::Instance().CurrentLanguage();
}

void LocalizationWrapper::ChangeLanguage(const std::string& language) {
    LocalizationStore::Instance().SetCurrentLanguage(language);
}

void LocalizationWrapper::LocalizeAll(bool isForce) {
    LocalizationStore::Instance().LocalizeTargets(isForce);
    std::erase_if(s_ListTextTransInfo,
                  [](const TextTransInfo& info) { return info.textTrans.Get() == nullptr; });
    // Entries record no language, so all of them are composed again whatever isForce says.
    for (const TextTransInfo& info : s_ListTextTransInfo) {
        info.textTrans.Get()->SetText(Compose(info.listContent));
    }
}

}  // namespace Orlix
