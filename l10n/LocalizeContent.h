// One fragment of a composed text: a translation term, or a plain string written as it is.
#pragma once

#include <string>
#include <utility>

namespace Orlix {

struct LocalizeContent {
    std::string content;
    bool isLocalize = true;

    LocalizeContent() = default;
    LocalizeContent(std::string text, bool localize) : content(std::move(text)), isLocalize(localize) {}

    bool operator==(const LocalizeContent&) const = default;
};

}  // namespace Orlix
