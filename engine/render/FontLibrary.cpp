/*
 * Finds the installed fonts of a fixed family list, opens them on demand and picks one for each
 * code point. The constructor fills m_Faces, whose indexes then serve as face numbers in Font and
 * FaceFor. FaceFor probes the faces through Font, and HasGlyph reads the answer FaceFor stored.
 * Both lookups cache their results, failures included, so the face list must not change after
 * construction.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace engine {

namespace {

// Probe size for glyph coverage; coverage does not depend on size.
constexpr int kProbeSize = 16;

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Asks fontconfig for `family`; fails when it only offers a substitute of another family.
bool FindFace(const std::string& family, FontFace& out) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // These two calls complete the pattern with configured rules and defaults, which FcFontMatch
    // needs before it is called.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return false;
    }
    bool found = false;
    FcChar8* file = nullptr;
    int index = 0;
    // A font can carry several family names, so each is compared, ignoring case, until the index
    // runs out. No equal name means fontconfig offered a substitute.
    for (int i = 0;; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, i, &name) != FcResultMatch) {
            break;
        }
        if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) {
            found = true;
            break;
        }
    }
    if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file string belongs to match, so it is copied into the face before match is
        // destroyed. On failure out stays untouched.
        out = FontFace{family, reinterpret_cast<const char*>(file), index};
    } else {
        found = false;
    }
    FcPatternDestroy(match);
    return found;
}

// FcInit/FcFini are process-wide; the last library to go releases fontconfig's caches.
int g_FontconfigUsers = 0;

}  // namespace

const std::vector<std::string>& FontLibrary::ChainFamilies() {
    // The order is the priority: FaceFor takes the first face with the glyph.
    static const std::vector<std::string> families = {"DejaVu Sans", "Noto Sans", "Noto Sans CJK JP",
                                                      "Noto Sans CJK KR"};
    return families;
}

FontLibrary::FontLibrary() {
    if (FcInit() == FcFalse) {
        m_Fontconfig = false;
        platform::LogError("fontconfig could not start; no text will be drawn");
    } else {
        m_Fontconfig = true;
        // Counted only after FcInit succeeded; m_Fontconfig records that this object owes the
        // matching decrement.
        ++g_FontconfigUsers;
        for (const std::string& family : ChainFamilies()) {
            FontFace face;
            if (FindFace(family, face)) {
                m_Faces.push_back(face);
            } else {
                platform::Log("Font family '" + family + "' not installed; left out of the fallback chain");
            }
        }
    }
    if (m_Faces.empty()) {
        platform::LogError("No font of the fallback chain is installed (fonts-dejavu-core, fonts-noto-cjk)");
    }
    InitTtf();
}

// Leaves m_Fontconfig false, so the destructor does not touch the fontconfig count.
FontLibrary::FontLibrary(std::vector<FontFace> faces) : m_Faces(std::move(faces)) {
    InitTtf();
}

void FontLibrary::InitTtf() {
    if (TTF_Init() != 0) {
        platform::LogError(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    // Set only on success, so that TTF_Quit pairs with a TTF_Init that worked and Font returns
    // null otherwise.
    m_TtfReady = true;
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, as they must not outlive the library that opened them.
    for (auto& [key, font] : m_Open) {
        TTF_CloseFont(font);
    }
    if (m_TtfReady) {
        TTF_Quit();  // reference counted by SDL_ttf
    }
    if (m_Fontconfig && --g_FontconfigUsers == 0) {
        FcFini();
    }
}

TTF_Font* FontLibrary::Font(int face, int pixelSize) {
    if (!m_TtfReady || face < 0 || face >= static_cast<int>(m_Faces.size())) {
        return nullptr;
    }
    // Clamped before the key is built, so sizes 600 and 512 share one entry. The returned font
    // stays owned by this library; callers must not close it.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(face, pixelSize);
    auto it = m_Open.find(key);
    if (it != m_Open.end()) {
        return it->second;
    }
    const FontFace& f = m_Faces[static_cast<std::size_t>(face)];
    TTF_Font* font = TTF_OpenFontIndex(f.file.string().c_str(), pixelSize, f.index);
    if (font == nullptr) {
        platform::LogError("Cannot open font " + f.file.string() + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    m_Open[key] = font;  // a failure is remembered too, so it is logged once
    return font;
}

int FontLibrary::FaceFor(char32_t codePoint) {
    auto it = m_FaceByCodePoint.find(codePoint);
    if (it != m_FaceByCodePoint.end()) {
        return it->second;
    }
    // The cache stores -1 when no face has the glyph, while the caller gets 0. That keeps "drawn
    // by face 0" apart from "missing everywhere".
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(m_Faces.size()); ++i) {
        TTF_Font* font = Font(i, kProbeSize);
        if (font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0) {
            chosen = i;
            break;
        }
    }
    m_FaceByCodePoint[codePoint] = chosen;
    return chosen < 0 ? 0 : chosen;
}

bool FontLibrary::HasGlyph(char32_t codePoint) {
    // Called for its cache entry, not its result, which is 0 in both cases. Without it, the lookup
    // below would insert 0 for a new code point and report a glyph.
    FaceFor(codePoint);
    return m_FaceByCodePoint[codePoint] >= 0;
}

}  // namespace engine
