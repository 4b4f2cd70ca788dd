/*
 * Feeds property list text to the parser and compares the resulting Value trees, then checks the
 * writer and files by reading their output back. Several tests build the text with plist(), which
 * adds the XML header and the root element. The log buffer is part of the result: bad input must
 * give null and a line naming the source, which is the parser's second argument, while good input
 * must log nothing.
 */
#include "engine/io/PropertyList.h"

#include <gtest/gtest.h>

#include "IoTestHelpers.h"

namespace ink {
namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

class PropertyListTest : public ::testing::Test {
protected:
    test::QuietLog quiet;
};

TEST_F(PropertyListTest, ReadsEveryTypeAndNesting) {
    const Value root = parsePropertyList(plist(R"(
        <dict>
            <key>name</key><string>hero &amp; co</string>
            <key>count</key><integer> -42 </integer>
            <key>big</key><integer>9007199254740993</integer>
            <key>speed</key><real>2.5</real>
            <key>on</key><true/>
            <key>off</key><false/>
            <key>empty</key><string/>
            <key>when</key><date>2014-03-01T10:00:00Z</date>
            <key>blob</key><data>
                aGVs
                bG8=
            </data>
            <key>frames</key>
            <array>
                <dict><key>frame</key><string>{{0,0},{64,64}}</string></dict>
                <array><integer>1</integer><array/></array>
                <dict/>
            </array>
        </dict>)"), "test");
    EXPECT_EQ(root["name"].asString(), "hero & co");
    EXPECT_EQ(root["count"].getType(), Value::Type::Integer);
    EXPECT_EQ(root["count"].asInt(), -42);
    // This is 2^53 + 1, which a double cannot hold, so the number must stay an integer all the
    // way.
    EXPECT_EQ(root["big"].asInt64(), 9007199254740993);
    EXPECT_EQ(root["speed"].getType(), Value::Type::Real);
    EXPECT_DOUBLE_EQ(root["speed"].asDouble(), 2.5);
    EXPECT_EQ(root["on"], Value(true));
    EXPECT_EQ(root["off"], Value(false));
    EXPECT_EQ(root["empty"], Value(""));
    EXPECT_EQ(root["when"].asString(), "2014-03-01T10:00:00Z");
    // Data stays base64 text; only the line breaks and indentation are dropped.
    EXPECT_EQ(root["blob"].asString(), "aGVsbG8=");
    ASSERT_EQ(root["frames"].size(), 3u);
    EXPECT_EQ(root["frames"][0]["frame"].asString(), "{{0,0},{64,64}}");
    EXPECT_EQ(root["frames"][1][0].asInt(), 1);
    EXPECT_EQ(root["frames"][1][1].getType(), Value::Type::Array);
    EXPECT_EQ(root["frames"][2].getType(), Value::Type::Dictionary);
    EXPECT_TRUE(LogBuffer::lines().empty());
}

TEST_F(PropertyListTest, AnyTopLevelValueIsAllowed) {
    EXPECT_EQ(parsePropertyList(plist("<array><string>a</string></array>"), "t"), Value(ValueVector{Value("a")}));
    EXPECT_EQ(parsePropertyList(plist("<integer>7</integer>"), "t"), Value(7));
}

TEST_F(PropertyListTest, MalformedDocumentsGiveNullAndNameTheSource) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "not a valid XML document"},
        {"not xml at all", "not a valid XML document"},
        {"<!-- only a comment -->", "no root element"},
        {"<plist><dict><key>a</key><string>x</string>", "not a valid XML document"},
        {"<dict><key>a</key><string>x</string></dict>", "root element is not <plist>"},
        {"<plist/>", "holds no value"},
        {"<plist><dict><key>a</key></dict></plist>", "<key>a</key> has no value"},
        {"<plist><dict><string>x</string></dict></plist>", "where a <key> belongs"},
        {"<plist><dict><key>a</key><integer>1.5</integer></dict></plist>", "not a whole number"},
        {"<plist><integer>99999999999999999999</integer></plist>", "not a whole number"},
        {"<plist><integer/></plist>", "not a whole number"},
        {"<plist><real>fast</real></plist>", "not a number"},
        {"<plist><array><string>a</string><color>red</color></array></plist>", "unknown element <color>"},
        {"<plist>\n<array>\n<dict><key>k</key><real>x</real></dict></array></plist>", "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogBuffer::clear();
        EXPECT_TRUE(parsePropertyList(c.text, "images/broken.plist").isNull());
        // One bad document gives exactly one line, and the checks below need it to exist before
        // they index it.
        ASSERT_EQ(LogBuffer::lines().size(), 1u);
        EXPECT_NE(LogBuffer::lines()[0].find("images/broken.plist"), std::string::npos) << LogBuffer::lines()[0];
        EXPECT_NE(LogBuffer::lines()[0].find(c.problem), std::string::npos) << LogBuffer::lines()[0];
    }
}

// A reader that calls itself for each level could run out of stack on 5000 nested arrays. The test
// asks for null and a log line with the source name, and does not tie that line to one reason.
TEST_F(PropertyListTest, DeepNestingIsRefusedNotOverflowed) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    EXPECT_TRUE(parsePropertyList(plist(deep), "deep.plist").isNull());
    EXPECT_TRUE(LogBuffer::contains("deep.plist"));
}

TEST_F(PropertyListTest, WrittenDocumentsReadBackEqual) {
    // These entries are easily lost in writing: markup characters, spaces at the ends, text made
    // only of blanks, an integer beyond a double's precision, a fraction with no short decimal
    // form, and empty lists, maps and strings, which must not turn into one another.
    const Value original(ValueMap{
        {"text", "<tag> & \"quotes\""},
        {"spaced", "  two  spaces  "},
        {"blank", " \n\t "},
        {"number", std::int64_t{-9007199254740993}},
        {"third", 1.0 / 3.0},
        {"flag", true},
        {"list", ValueVector{Value(false), Value(ValueMap{}), Value(ValueVector{}), Value("")}},
        {"nested", ValueMap{{"frame", "{{1,2},{3,4}}"}, {"rotated", false}}},
    });
    const std::string text = writePropertyList(original);
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);
    EXPECT_EQ(parsePropertyList(text, "written"), original);
    EXPECT_TRUE(LogBuffer::lines().empty());
}

TEST_F(PropertyListTest, FilesAreFoundThroughTheSearchPaths) {
    // The sheet is written by its full path but read by its bare name, so it is found only through
    // the images entry.
    const test::ResourceFolder folder({"", "images"});

    const Value sheet(ValueMap{{"frames", ValueMap{{"hero0.png", ValueMap{{"frame", "{{0,0},{8,8}}"}}}}}});
    ASSERT_TRUE(writePropertyListFile(sheet, folder / "images/hero.plist"));
    EXPECT_EQ(readPropertyListFile("hero.plist"), sheet);

    EXPECT_TRUE(readPropertyListFile("missing.plist").isNull());
    EXPECT_TRUE(LogBuffer::contains("missing.plist"));

    // The dictionary and the root are left open, so this file is found but cannot be parsed, and
    // the log has to give that as the reason.
    folder.write("images/bad.plist", "<plist><dict><key>x</key>");
    EXPECT_TRUE(readPropertyListFile("bad.plist").isNull());
    EXPECT_TRUE(LogBuffer::contains("bad.plist: not a valid XML document"));
}

}  // namespace
}  // namespace ink
