/*
 * Turns a UTF-8 label into positioned glyph runs and inline sprites, and paints the glyph runs
 * into a bitmap. LayoutText decodes and tokenizes the text into items, picks line breaks as index
 * ranges over that item list, then walks each range to place its items on a common baseline.
 * Widths and line ranges refer to items by index, so the list must not change once it is built.
 * RasterizeText works from the finished result alone; a run stores a face number rather than a
 * font, so it needs the same FontLibrary and pixel size the layout was made with.
 */
#include "engine/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/render/SpriteKit.h"

namespace engine {

namespace {

// Decides where a Word item must be cut, not which font is used. The first range includes the
// ideographic space U+3000, which Tokenize therefore treats as a one-character word: it keeps its
// width at a line end, where ordinary spaces are trimmed.
bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x3400 && c <= 0x9FFF) ||  // CJK ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0x1100 && c <= 0x11FF) ||  // hangul jamo
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF);    // full-width forms
}

// A Break takes a slot in the item list but belongs to no line: the line before it ends at its
// index and the next starts one past it.
enum class ItemKind { Word, Space, Sprite, Break };

// The smallest unit line breaking moves; an item is never split. Tokenize fills width for words
// and spaces only. A sprite's stays 0 here because its size depends on the base font's ascent,
// which LayoutText applies in its own widths array.
struct Item {
    ItemKind kind = ItemKind::Word;
    std::u32string text;
    int face = 0;
    Rgba8 color;
    float width = 0.0f;
    std::string spriteName;
    int spriteIndex = 0;
};

// Result of ParseTag. The caller skips ahead by length; name and index matter only for Sprite,
// color only for Color. An omitted index stays 0, the first frame.
struct Tag {
    enum { Sprite, Color, ColorEnd, Break } kind;
    std::size_t length = 0;  // code points the tag spans, including the angle brackets
    std::string name;
    int index = 0;
    Rgba8 color;
};

// Yields exactly one char per code point. The '?' put in for a non-ASCII character occurs in no
// tag keyword, so such text cannot match one by accident.
std::string Ascii(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        out.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    return out;
}

// Recognises a tag starting at text[pos] == '<'.
std::optional<Tag> ParseTag(const std::u32string& text, std::size_t pos) {
    // Returning nullopt makes the caller draw the '<' as text and go on with the next character.
    // In "a < b <br>" the first '<' pairs with the final '>' and its body " b <br" matches
    // nothing, yet the real tag is still found when the scan reaches the second '<'.
    const std::size_t close = text.find(U'>', pos);
    if (close == std::u32string::npos) {
        return std::nullopt;
    }
    const std::string body = Ascii(std::u32string_view(text).substr(pos + 1, close - pos - 1));
    Tag tag{};
    tag.length = close - pos + 1;
    if (body == "br") {
        tag.kind = Tag::Break;
        return tag;
    }
    if (body == "/color") {
        tag.kind = Tag::ColorEnd;
        return tag;
    }
    if (body.rfind("color=", 0) == 0) {
        std::string value = body.substr(6);
        // Quotes round the colour are optional. The length test stops a lone quote from counting
        // as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        auto c = ParseHexColor(value);
        if (!c) {
            return std::nullopt;
        }
        tag.kind = Tag::Color;
        tag.color = *c;
        return tag;
    }
    // <sprite="name" index=0> or <sprite name="name" index=0>
    std::size_t p = 0;
    // p becomes the offset of the name's first character, which is the length of the matched
    // prefix: 8 or 13.
    if (body.rfind("sprite=\"", 0) == 0) {
        p = 8;
    } else if (body.rfind("sprite name=\"", 0) == 0) {
        p = 13;
    } else {
        return std::nullopt;
    }
    const std::size_t endQuote = body.find('"', p);
    if (endQuote == std::string::npos || endQuote == p) {
        return std::nullopt;
    }
    tag.kind = Tag::Sprite;
    tag.name = body.substr(p, endQuote - p);
    // Searching from the closing quote keeps a sprite name that itself contains "index=" from
    // being read as the attribute.
    const std::size_t idx = body.find("index=", endQuote);
    if (idx != std::string::npos) {
        const char* first = body.data() + idx + 6;
        const char* last = body.data() + body.size();
        // from_chars stops at the first non-digit, so "index=2 /" gives 2. No digits, a value too
        // large for int, or a negative one rejects the whole tag, which then shows as text.
        if (std::from_chars(first, last, tag.index).ec != std::errc{} || tag.index < 0) {
            return std::nullopt;
        }
    }
    return tag;
}

// Measures the run as a whole, so kerning between its letters is part of the width. An unavailable
// font gives 0, and the run then takes no room on the line.
float Measure(FontLibrary& fonts, const Item& item, int pixelSize) {
    TTF_Font* font = fonts.Font(item.face, pixelSize);
    if (font == nullptr || item.text.empty()) {
        return 0.0f;
    }
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, EncodeUtf8(item.text).c_str(), &w, &h);
    return static_cast<float>(w);
}

// Runs grow one character at a time through push, so widths are measured only after the scan. The
// colour stack starts with the option colour, which is never popped, so colors.back() is valid
// throughout.
std::vector<Item> Tokenize(FontLibrary& fonts, std::string_view utf8, const TextLayoutOptions& o) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<Item> items;
    std::vector<Rgba8> colors{o.color};
    auto push = [&](ItemKind kind, char32_t c, int face) {
        // A character joins the previous item only if kind, face and colour all match. A CJK
        // character stays alone on both sides so a line can wrap next to it: "ab日本" becomes "ab",
        // "日", "本". The kind test comes before text.back() because sprite and break items have
        // empty text.
        const bool extend = kind != ItemKind::Break && !items.empty() && items.back().kind == kind &&
                            items.back().face == face && items.back().color == colors.back() &&
                            !(kind == ItemKind::Word && (IsCjk(c) || IsCjk(items.back().text.back())));
        if (!extend) {
            Item item;
            item.kind = kind;
            item.face = face;
            item.color = colors.back();
            items.push_back(std::move(item));
        }
        if (kind != ItemKind::Break) {
            items.back().text.push_back(c);
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (o.richText && c == U'<') {
            if (auto tag = ParseTag(text, i)) {
                switch (tag->kind) {
                    case Tag::Break:
                        push(ItemKind::Break, c, 0);
                        break;
                    case Tag::Color:
                        colors.push_back(tag->color);
                        break;
                    case Tag::ColorEnd:
                        // A closing tag with no open colour is swallowed without effect.
                        if (colors.size() > 1) {
                            colors.pop_back();
                        }
                        break;
                    case Tag::Sprite: {
                        Item item;
                        item.kind = ItemKind::Sprite;
                        item.spriteName = tag->name;
                        item.spriteIndex = tag->index;
                        item.color = colors.back();
                        items.push_back(std::move(item));
                        break;
                    }
                }
                // The loop's own ++i supplies the last step: for "<br>" at 0 the length is 4, i
                // becomes 3, and the scan resumes at 4.
                i += tag->length - 1;
                continue;
            }
        }
        if (c == U'\n') {
            push(ItemKind::Break, c, 0);
        } else if (c == U' ' || c == U'\t') {
            // A tab counts as one ordinary space. Spaces use face 0 whatever face their neighbours
            // have.
            push(ItemKind::Space, U' ', 0);
        } else if (c == U'\r') {
            // Dropping the carriage return makes "\r\n" a single break.
            continue;
        } else {
            push(ItemKind::Word, c, fonts.FaceFor(c));
        }
    }
    for (Item& item : items) {
        if (item.kind == ItemKind::Word || item.kind == ItemKind::Space) {
            item.width = Measure(fonts, item, o.pixelSize);
        }
    }
    return items;
}

}  // namespace

// Each failure emits one U+FFFD and advances a single byte, so a damaged sequence cannot swallow
// good text after it. For E4 BD 41 the lead byte fails at 41, BD then fails as a stray
// continuation byte, and 41 still decodes as 'A'.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end of the
        // input never reads past it.
        bool ok = i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (cb & 0x3F);
            }
        }
        // Rejects a code point spelled with more bytes than it needs. C0 BC would otherwise decode
        // to '<' and could open a tag.
        const bool overlong =
            (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Packs six bits into each continuation byte: U+20AC becomes E2 82 AC. Input is not validated
// here; DecodeUtf8 lets through neither surrogates nor values above U+10FFFF, so its output
// encodes correctly.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Works in passes: tokenize, size the sprites, break lines, place items, then shift lines if there
// is no wrap width. Missing fonts give a result with no lines, whereas empty text still gives one
// line of normal height.
TextLayoutResult LayoutText(FontLibrary& fonts, std::string_view text, const TextLayoutOptions& o,
                            const SpriteAspect& spriteAspect) {
    TextLayoutResult result;
    if (!fonts.Ok()) {
        return result;
    }
    const std::vector<Item> items = Tokenize(fonts, text, o);
    TTF_Font* base = fonts.Font(0, o.pixelSize);
    if (base == nullptr) {
        return result;
    }
    // Sprites are as tall as the base face's ascent and stand on the baseline, so they never make
    // a line taller.
    const float spriteHeight = static_cast<float>(TTF_FontAscent(base));
    std::vector<float> widths(items.size(), 0.0f);
    for (std::size_t i = 0; i < items.size(); ++i) {
        widths[i] = items[i].width;
        if (items[i].kind == ItemKind::Sprite) {
            float aspect = spriteAspect ? spriteAspect(items[i].spriteName, items[i].spriteIndex) : 1.0f;
            // Written as a negated comparison so that NaN also falls back to a square.
            if (!(aspect > 0.0f)) {
                aspect = 1.0f;
            }
            widths[i] = spriteHeight * aspect;
        }
    }

    // Greedy line breaking into [begin, end) ranges of items.
    const bool wrapping = o.wrap && o.maxWidth > 0.0f;
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t start = 0;
    float x = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == ItemKind::Break) {
            lines.emplace_back(start, i);
            start = i + 1;
            x = 0.0f;
            continue;
        }
        // The x > 0 test lets an item wider than maxWidth stay on a line of its own instead of
        // wrapping forever. Spaces never cause a wrap. With maxWidth 100 and widths 60, 10
        // (space), 50, the last item would reach 120, so the lines are [0,2) and [2,3).
        if (wrapping && items[i].kind != ItemKind::Space && x > 0.0f && x + widths[i] > o.maxWidth) {
            lines.emplace_back(start, i);
            start = i;
            x = 0.0f;
        }
        // Also applies after an explicit break. The first line keeps its leading spaces, because
        // lines is still empty there.
        if (x == 0.0f && items[i].kind == ItemKind::Space && i == start && !lines.empty()) {
            start = i + 1;  // a wrapped line does not begin with the space it wrapped at
            continue;
        }
        x += widths[i];
    }
    // Added unconditionally, so there is at least one line, and text ending in a break gets an
    // empty last one.
    lines.emplace_back(start, items.size());

    float top = 0.0f;
    for (const auto& [b, e] : lines) {
        // Line metrics from every face on the line, so CJK glyphs with taller ascents fit.
        int ascent = TTF_FontAscent(base);
        // SDL_ttf reports descent as a negative number, hence the sign change. Starting from the
        // base face gives empty lines a height.
        int descent = -TTF_FontDescent(base);
        int skip = TTF_FontLineSkip(base);
        std::size_t last = e;
        // Trimming also keeps centred and right-aligned text from being pushed aside by invisible
        // width.
        while (last > b && items[last - 1].kind == ItemKind::Space) {
            --last;  // trailing spaces take no room
        }
        float lineWidth = 0.0f;
        for (std::size_t i = b; i < last; ++i) {
            lineWidth += widths[i];
            if (items[i].kind == ItemKind::Word) {
                if (TTF_Font* f = fonts.Font(items[i].face, o.pixelSize)) {
                    ascent = std::max(ascent, TTF_FontAscent(f));
                    descent = std::max(descent, -TTF_FontDescent(f));
                    skip = std::max(skip, TTF_FontLineSkip(f));
                }
            }
        }
        // Spacing scales the whole line, while the baseline below uses the unscaled ascent, so the
        // extra room falls under the text. Skip 40, ascent 30, descent 8 and spacing 1.5 give 60.
        const float lineHeight = static_cast<float>(std::max(skip, ascent + descent)) * o.lineSpacing;
        const float blockWidth = wrapping ? o.maxWidth : 0.0f;
        result.lineWidths.push_back(lineWidth);
        float pen = 0.0f;
        if (wrapping) {
            if (o.align == TextHAlign::Center) {
                pen = (blockWidth - lineWidth) * 0.5f;
            } else if (o.align == TextHAlign::Right) {
                pen = blockWidth - lineWidth;
            }
        }
        // Every face hangs from this one baseline. With ascents 30 and 36 on a line, the baseline
        // is 36 below the top and the runs start at y 6 and y 0.
        const float baseline = top + static_cast<float>(ascent);
        for (std::size_t i = b; i < last; ++i) {
            const Item& item = items[i];
            if (item.kind == ItemKind::Word) {
                TTF_Font* f = fonts.Font(item.face, o.pixelSize);
                const float faceAscent = f != nullptr ? static_cast<float>(TTF_FontAscent(f)) : 0.0f;
                result.glyphs.push_back(
                    {EncodeUtf8(item.text), item.face, item.color, pen, baseline - faceAscent, widths[i]});
            } else if (item.kind == ItemKind::Sprite) {
                result.sprites.push_back({item.spriteName, item.spriteIndex, pen, baseline - spriteHeight,
                                          widths[i], spriteHeight});
            }
            pen += widths[i];
        }
        top += lineHeight;
        result.width = std::max(result.width, wrapping ? blockWidth : lineWidth);
    }
    result.height = top;
    result.lineCount = static_cast<int>(lines.size());

    // Without a wrap width, alignment is relative to the widest line.
    if (!wrapping && o.align != TextHAlign::Left) {
        std::size_t glyph = 0;
        std::size_t sprite = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const float shift =
                (result.width - result.lineWidths[l]) * (o.align == TextHAlign::Center ? 0.5f : 1.0f);
            const auto [b, e] = lines[l];
            for (std::size_t i = b; i < e; ++i) {
                if (items[i].kind == ItemKind::Word && glyph < result.glyphs.size()) {
                    result.glyphs[glyph++].x += shift;
                } else if (items[i].kind == ItemKind::Sprite && sprite < result.sprites.size()) {
                    result.sprites[sprite++].x += shift;
                }
            }
        }
    }
    return result;
}

Bitmap RasterizeText(FontLibrary& fonts, const TextLayoutResult& layout, int pixelSize, int* left) {
    if (left != nullptr) {
        *left = 0;
    }
    if (layout.glyphs.empty()) {
        return {};
    }
    // Glyphs may reach a little past their advance (italics, accents): keep a few pixels spare.
    const int spare = 2 + pixelSize / 8;
    float x0 = layout.glyphs.front().x;
    float x1 = x0;
    for (const LaidGlyphs& run : layout.glyphs) {
        x0 = std::min(x0, run.x);
        x1 = std::max(x1, run.x + run.width);
    }
    // At pixel size 32 the spare is 6. Runs from x 150 to 250 in a box 400 wide give origin 144
    // and width min(400, 256) - 144 = 112.
    const int origin = std::max(0, static_cast<int>(std::floor(x0)) - spare);
    const int w = std::min(static_cast<int>(std::ceil(std::max(layout.width, x1))),
                           static_cast<int>(std::ceil(x1)) + spare) -
                  origin;
    const int h = static_cast<int>(std::ceil(layout.height));
    // A layout with no area or one past 8192 on either side gives an empty bitmap, with *left
    // still 0.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        return {};
    }
    if (left != nullptr) {
        *left = origin;
    }
    Bitmap out(w, h);
    for (const LaidGlyphs& run : layout.glyphs) {
        TTF_Font* font = fonts.Font(run.face, pixelSize);
        if (font == nullptr) {
            continue;
        }
        const SDL_Color color{run.color.r, run.color.g, run.color.b, run.color.a};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), color);
        if (surface == nullptr) {
            continue;
        }
        // The copy below reads 32-bit ARGB words. When no conversion is needed both pointers name
        // the same surface, which is why argb is freed separately only if it differs.
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb != nullptr) {
            Bitmap glyphs(argb->w, argb->h);
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                // Rows are copied one by one because pitch is in bytes and may include padding
                // beyond the row's pixels.
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * argb->pitch);
                std::copy(row, row + argb->w,
                          glyphs.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
            }
            SDL_UnlockSurface(argb);
            out.BlendBitmap(glyphs, static_cast<int>(std::lround(run.x)) - origin,
                            static_cast<int>(std::lround(run.y)));
            if (argb != surface) {
                SDL_FreeSurface(argb);
            }
        }
        SDL_FreeSurface(surface);
    }
    return out;
}

}  // namespace engine
