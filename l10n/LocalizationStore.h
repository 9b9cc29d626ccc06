// The localisation store: term tables per language name, the current language, and the labels whose
// whole text is one term (static captions), which it re-translates itself.
//
// Tables come from assets/l10n/<Language>.json, one object {"terms": {term: text}} per language.
// A term missing in the current language logs one warning per language and term and answers the
// English text; a term English lacks too answers the term itself. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Text.h"

namespace Orlix {

class LocalizationStore {
public:
    static constexpr const char* kDefaultLanguage = "English";

    // The one store of the run.
    static LocalizationStore& Instance();
    // The languages the game ships tables for, English first.
    static const std::vector<std::string>& ShippedLanguages();

    // Reads the table of every shipped language from `folder`; answers one line per table that is
    // missing or malformed, naming the file (those languages are then unknown to the store).
    std::vector<std::string> LoadTables(const std::filesystem::path& folder);
    // Once a run: the tables of the assets' l10n/ folder, each problem logged as an error.
    void LoadDefaultOnce();
    // Replaces one language's table (tools and tests).
    void SetTable(const std::string& language, std::map<std::string, std::string> terms);
    // Drops every table, managed label and warning; back to English.
    void Reset();

    bool HasLanguage(const std::string& language) const;
    const std::string& CurrentLanguage() const { return m_Current; }
    // Switches to `language` when the store has it; false (and no change) otherwise.
    bool SetCurrentLanguage(const std::string& language);
    // The term in the current language (see the class comment for missing terms).
    std::string Translate(const std::string& term);
    // Every term of the language's table, or nullptr for a language the store does not have.
    const std::map<std::string, std::string>* Table(const std::string& language) const;

    // Gives a label that shows a term the fitting rule, unless it has one: its text shrinks down to
    // kFitShare of its font size (never under kFitFloor units), then wraps inside the label.
    static constexpr float kFitShare = 0.55f;
    static constexpr float kFitFloor = 16.0f;
    static void FitLabel(engine::Text& label);

    // Writes the term's translation to the label now and again on every language change; the label
    // gets the fitting rule.
    void Manage(const engine::ObjectHandle<engine::Text>& label, std::string term);
    // The term a managed label shows, or nothing for a label the store does not manage.
    std::optional<std::string> TermOf(const engine::Text* label) const;
    // Re-translates the managed labels: those written in another language, or all with isForce.
    // Labels destroyed since are dropped.
    void LocalizeTargets(bool isForce);

private:
    struct Managed {
        engine::ObjectHandle<engine::Text> label;
        std::string term;
        std::string language;  // the language it was last written in
    };

    std::map<std::string, std::map<std::string, std::string>> m_Tables;
    std::string m_Current = kDefaultLanguage;
    std::set<std::pair<std::string, std::string>> m_Warned;
    std::vector<Managed> m_Managed;
    bool m_Loaded = false;
};

}  // namespace Orlix
