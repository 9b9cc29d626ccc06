// One fragment of a composed text: a translation term, or a plain string written as it is.
//
// A term may hold the place of a value ("LEVEL {0} FINISHED!"): `argument`, never translated, is
// written in place of every "{0}" of the fragment's text in whatever language it is rendered, so
// each translation puts the value where its word order wants it.
#pragma once

#include <string>
#include <utility>

namespace Orlix {

struct LocalizeContent {
    std::string content;
    bool isLocalize = true;
    std::string argument;  // fills "{0}"; empty leaves the text as it is

    LocalizeContent() = default;
    LocalizeContent(std::string text, bool localize) : content(std::move(text)), isLocalize(localize) {}
    LocalizeContent(std::string text, bool localize, std::string value)
        : content(std::move(text)), isLocalize(localize), argument(std::move(value)) {}

    bool operator==(const LocalizeContent&) const = default;
};

}  // namespace Orlix
