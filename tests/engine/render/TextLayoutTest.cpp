/*
 * Checks text layout with real fonts: a string and its options go into LayoutText, and the tests
 * read back line counts, line widths, runs of glyphs and inline sprites. The fixture's tests share
 * one font library. Expected widths are ranges, because exact advances depend on the font. The
 * UTF-8 test at the end needs no fonts and stands outside the fixture.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // The library is built on the first call and then kept for the rest of the run, so later tests
    // don't load the fonts again. Changes a test makes to it would be seen by the next one.
    static FontLibrary& Fonts() {
        static FontLibrary fonts;
        return fonts;
    }
};

// The count is of characters with spaces included, not of UTF-8 bytes, since it divides the line's
// width.
struct LanguageSample {
    const char* language;
    const char* text;
    int codePoints;
    bool wide;  // CJK glyphs are about one em wide, Latin ones about half
};

TEST_F(TextLayoutTest, EveryLanguageHasItsGlyphsAndAPlausibleWidth) {
    ASSERT_TRUE(Fonts().Ok());
    const LanguageSample samples[] = {
        {"en", "Pour the water", 14, false},        {"fr", "Verser l'eau déjà là", 20, false},
        {"de", "Gießen Sie über Bäume", 21, false}, {"ja", "水を注いでください", 9, true},
        {"ko", "물을 부어 주세요", 9, true},
    };
    const int size = 40;
    for (const auto& s : samples) {
        for (char32_t c : DecodeUtf8(s.text)) {
            EXPECT_TRUE(Fonts().HasGlyph(c)) << s.language << " U+" << std::hex << static_cast<int>(c);
        }
        TextLayoutOptions o;
        o.pixelSize = size;
        const auto layout = LayoutText(Fonts(), s.text, o);
        // At size 40 the average must be between 24 and 44 pixels for wide scripts and between 12
        // and 30 for Latin. Spaces pull the Korean average down, hence the low lower bound.
        const float perChar = layout.width / static_cast<float>(s.codePoints);
        if (s.wide) {
            EXPECT_GT(perChar, 0.6f * size) << s.language;
            EXPECT_LT(perChar, 1.1f * size) << s.language;
        } else {
            EXPECT_GT(perChar, 0.3f * size) << s.language;
            EXPECT_LT(perChar, 0.75f * size) << s.language;
        }
        EXPECT_EQ(layout.lineCount, 1) << s.language;
        const Bitmap b = RasterizeText(Fonts(), layout, size);
        int inked = 0;
        for (auto p : b.pixels) {
            // Alpha is the top byte, so this counts pixels that are more than half opaque. A
            // layout with good widths but nothing drawn would fail here: 14 characters need more
            // than 280 such pixels.
            inked += (p >> 24) > 128 ? 1 : 0;
        }
        EXPECT_GT(inked, s.codePoints * 20) << s.language;
    }
}

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndCjkAnywhere) {
    TextLayoutOptions o;
    o.pixelSize = 30;
    o.maxWidth = 200;
    const auto latin = LayoutText(Fonts(), "one two three four five six seven", o);
    EXPECT_GE(latin.lineCount, 3);
    for (float w : latin.lineWidths) {
        EXPECT_LE(w, 200.0f);
    }
    // There are no spaces here, so the breaks must fall between characters. At about 30 pixels
    // each, six fit in 200 and a seventh would reach 210, which makes three lines of the 18.
    const auto cjk = LayoutText(Fonts(), "水を注いでください水を注いでください", o);
    EXPECT_GE(cjk.lineCount, 3);
    for (float w : cjk.lineWidths) {
        EXPECT_LE(w, 200.0f);
    }
    o.wrap = false;
    EXPECT_EQ(LayoutText(Fonts(), "one two three four five six seven", o).lineCount, 1);
    // Explicit breaks still count with wrapping off, both the newline and the tag.
    EXPECT_EQ(LayoutText(Fonts(), "one\ntwo<br>three", o).lineCount, 3);
}

TEST_F(TextLayoutTest, AlignmentShiftsShortLines) {
    TextLayoutOptions o;
    o.pixelSize = 30;
    o.maxWidth = 400;
    o.align = TextHAlign::Center;
    const auto centred = LayoutText(Fonts(), "Hi", o);
    // A glyph entry is a run of text, not a letter: both letters share one entry. Its middle must
    // be at 400 / 2 = 200.
    ASSERT_EQ(centred.glyphs.size(), 1u);
    EXPECT_NEAR(centred.glyphs[0].x + centred.glyphs[0].width * 0.5f, 200.0f, 1.0f);
    o.align = TextHAlign::Right;
    const auto right = LayoutText(Fonts(), "Hi", o);
    EXPECT_NEAR(right.glyphs[0].x + right.glyphs[0].width, 400.0f, 1.0f);
}

TEST_F(TextLayoutTest, SpriteTagsBecomeInlineSpritesAndBadTagsStayText) {
    TextLayoutOptions o;
    o.pixelSize = 30;
    // Gives a sprite's width divided by its height, and a negative number for a name it doesn't
    // know.
    const auto aspect = [](const std::string& name, int) { return name == "coin" ? 2.0f : -1.0f; };
    const auto layout = LayoutText(Fonts(), R"(Get 5 <sprite="coin" index=3> now)", o, aspect);
    ASSERT_EQ(layout.sprites.size(), 1u);
    EXPECT_EQ(layout.sprites[0].name, "coin");
    EXPECT_EQ(layout.sprites[0].index, 3);
    EXPECT_NEAR(layout.sprites[0].width, layout.sprites[0].height * 2.0f, 0.01f);
    EXPECT_GT(layout.sprites[0].x, 0.0f);

    const auto plain = LayoutText(Fonts(), R"(a <sprite="coin" index=x> <b>)", o, aspect);
    EXPECT_TRUE(plain.sprites.empty());
    // The text may be split over several runs, so they are joined before the search.
    std::string joined;
    for (const auto& g : plain.glyphs) {
        joined += g.utf8;
    }
    EXPECT_NE(joined.find("<b>"), std::string::npos);

    o.richText = false;
    EXPECT_TRUE(LayoutText(Fonts(), R"(<sprite="coin">)", o, aspect).sprites.empty());
}

TEST_F(TextLayoutTest, ColourTagsColourTheirRun) {
    TextLayoutOptions o;
    o.pixelSize = 30;
    const auto layout = LayoutText(Fonts(), "a<color=#ff0000>b</color>c", o);
    // Each colour change starts a new run, and the closing tag brings back the default white.
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[1].color, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(layout.glyphs[2].color, (Rgba8{255, 255, 255, 255}));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00e9");
    // Each byte that can't be part of a valid sequence gives one replacement character, so a
    // cut-off lead byte gives one and the three surrogate bytes give three. Decoding then goes on,
    // which keeps the x after the overlong pair.
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\x80x"), U"\uFFFD\uFFFDx");          // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("물 水 é")), "물 水 é");
}

}  // namespace
}  // namespace engine
