/*
 * Answers term lookups from per-language tables held in memory and keeps a list of labels to
 * rewrite when the language changes. Tables arrive through LoadTables or SetTable; Translate reads
 * them, falling back to the default language. Switching the language only moves m_Current: managed
 * labels show the new text once LocalizeTargets runs, which finds the outdated ones by the
 * language recorded with each.
 */
#include "l10n/LocalizationStore.h"

#include <algorithm>

#include "platform/AssetPaths.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace Orlix {

LocalizationStore& LocalizationStore::Instance() {
    static LocalizationStore store;
    return store;
}

const std::vector<std::string>& LocalizationStore::ShippedLanguages() {
    static const std::vector<std::string> languages = {"English", "French", "German", "Japanese", "Korean"};
    return languages;
}

std::vector<std::string> LocalizationStore::LoadTables(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    for (const std::string& language : ShippedLanguages()) {
        const std::filesystem::path file = folder / (language + ".json");
        const auto document = platform::LoadJsonFile(file);
        if (!document) {
            errors.push_back("term table: " + document.error());
            continue;
        }
        const auto terms = document->find("terms");
        if (!document->is_object() || terms == document->end() || !terms->is_object()) {
            errors.push_back("term table " + file.string() + ": no \"terms\" object");
            continue;
        }
        std::map<std::string, std::string> table;
        std::string bad;
        for (auto it = terms->begin(); it != terms->end(); ++it) {
            if (!it->is_string()) {
                bad = it.key();
                break;
            }
            table[it.key()] = it->get<std::string>();
        }
        if (!bad.empty()) {
            errors.push_back("term table " + file.string() + ": term \"" + bad + "\" is not a string");
            continue;
        }
        // Stored only after the loop has filled it, so a file rejected above leaves the table the
        // language had before, if any.
        m_Tables[language] = std::move(table);
    }
    return errors;
}

void LocalizationStore::LoadDefaultOnce() {
    if (m_Loaded) {
        return;
    }
    // Set before loading, so a failed load is not tried again on the next call; Reset clears the
    // flag.
    m_Loaded = true;
    for (const std::string& error : LoadTables(platform::AssetPath("l10n"))) {
        platform::LogError(error);
    }
}

// Does not touch m_Loaded, so a first LoadDefaultOnce after this still replaces the table of a
// language whose file loads.
void LocalizationStore::SetTable(const std::string& language, std::map<std::string, std::string> terms) {
    m_Tables[language] = std::move(terms);
}

void LocalizationStore::Reset() {
    m_Tables.clear();
    m_Current = kDefaultLanguage;
    m_Warned.clear();
    m_Managed.clear();
    m_Loaded = false;
}

bool LocalizationStore::HasLanguage(const std::string& language) const {
    return m_Tables.contains(language);
}

bool LocalizationStore::SetCurrentLanguage(const std::string& language) {
    if (!HasLanguage(language)) {
        return false;
    }
    m_Current = language;
    return true;
}

const std::map<std::string, std::string>* LocalizationStore::Table(const std::string& language) const {
    const auto it = m_Tables.find(language);
    return it != m_Tables.end() ? &it->second : nullptr;
}

std::string LocalizationStore::Translate(const std::string& term) {
    if (const auto* table = Table(m_Current)) {
        if (const auto it = table->find(term); it != table->end()) {
            return it->second;
        }
    }
    // emplace reports true only the first time a language and term pair goes in, so a label
    // refreshed often logs once. A current language without a table is warned about in the same
    // way.
    if (m_Warned.emplace(m_Current, term).second) {
        platform::LogWarning("Localization: no " + m_Current + " text for \"" + term + "\"");
    }
    if (const auto* english = Table(kDefaultLanguage)) {
        if (const auto it = english->find(term); it != english->end()) {
            return it->second;
        }
    }
    return term;
}

void LocalizationStore::FitLabel(engine::Text& label) {
    if (!label.bestFit()) {
        // A font size of 40 gives 40 * 0.55 = 22; a size of 20 gives 11, which the floor raises to
        // 16.
        label.SetBestFit(std::max(kFitFloor, label.fontSize() * kFitShare));
    }
}

std::optional<std::string> LocalizationStore::TermOf(const engine::Text* label) const {
    for (const Managed& m : m_Managed) {
        // The handle of a destroyed label answers null, so without the null test a null argument
        // would match such an entry.
        if (label != nullptr && m.label.Get() == label) {
            return m.term;
        }
    }
    return std::nullopt;
}

void LocalizationStore::Manage(const engine::ObjectHandle<engine::Text>& label, std::string term) {
    engine::Text* text = label.Get();
    if (text == nullptr) {
        return;
    }
    FitLabel(*text);
    // Translated before the term is moved into the list below.
    text->SetText(Translate(term));
    const auto same = [&](const Managed& m) { return m.label.Get() == text; };
    if (auto it = std::find_if(m_Managed.begin(), m_Managed.end(), same); it != m_Managed.end()) {
        it->term = std::move(term);
        it->language = m_Current;
        return;
    }
    m_Managed.push_back({label, std::move(term), m_Current});
}

void LocalizationStore::LocalizeTargets(bool isForce) {
    // Must come first: the loop below dereferences each handle without a test.
    std::erase_if(m_Managed, [](const Managed& m) { return m.label.Get() == nullptr; });
    for (Managed& managed : m_Managed) {
        // isForce matters when a table changed under the same language, since the recorded
        // language still matches then.
        if (!isForce && managed.language == m_Current) {
            continue;
        }
        managed.label.Get()->SetText(Translate(managed.term));
        managed.language = m_Current;
    }
}

}  // namespace Orlix
