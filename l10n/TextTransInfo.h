// A label the localisation wrapper has written, with the fragments of its current text, so that a
// language change can compose it again.
#pragma once

#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Text.h"
#include "l10n/LocalizeContent.h"

namespace Orlix {

struct TextTransInfo {
    engine::ObjectHandle<engine::Text> textTrans;
    std::vector<LocalizeContent> listContent;
};

}  // namespace Orlix
