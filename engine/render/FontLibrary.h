// The game's fonts: one fallback chain of Debian fonts found through fontconfig, opened with SDL_ttf.
//
// The chain is chosen here and nowhere else: DejaVu Sans (Latin, with the accents of French and
// German), then Noto Sans, then Noto Sans CJK JP and KR (kana, kanji, hangul). Each code point is
// drawn with the first font of the chain that has a glyph for it. Fonts are opened lazily per pixel
// size and kept open for the life of the library. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

struct FontFace {
    std::string family;
    std::filesystem::path file;
    int index = 0;  // face index inside a .ttc collection
};

class FontLibrary {
public:
    // The family names of the fallback chain, in order.
    static const std::vector<std::string>& ChainFamilies();

    // Resolves the chain with fontconfig; a family fontconfig cannot find is left out (logged).
    FontLibrary();
    // Uses exactly these faces (tests, or a game that ships its own fonts).
    explicit FontLibrary(std::vector<FontFace> faces);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::vector<FontFace>& Faces() const { return m_Faces; }
    bool Ok() const { return !m_Faces.empty() && m_TtfReady; }

    // The font of chain entry `face` at `pixelSize` (clamped to 1 … 512); null when it cannot be opened.
    _TTF_Font* Font(int face, int pixelSize);
    // The first chain entry with a glyph for `codePoint` at any size; 0 when none has it (the
    // first font then draws its missing-glyph box).
    int FaceFor(char32_t codePoint);
    // True when some chain font has a glyph for the code point.
    bool HasGlyph(char32_t codePoint);

private:
    std::vector<FontFace> m_Faces;
    std::map<std::pair<int, int>, _TTF_Font*> m_Open;
    std::unordered_map<char32_t, int> m_FaceByCodePoint;
    bool m_TtfReady = false;
    bool m_Fontconfig = false;
    void InitTtf();
};

}  // namespace engine
