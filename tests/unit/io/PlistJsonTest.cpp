// Property lists (XML and binary) and JSON into Value trees; malformed input is one log line and empty.
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <cstdlib>

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One document covers the value kinds the reader must map: nested dictionaries and arrays, empty
// ones, both booleans, a negative integer, one beyond 32 bits, a real, escaped and non-ASCII text,
// data and a date. The tests read it as XML, convert it to binary, and cut it short for the
// malformed cases, so a change here has to be matched in checkShapes.
const char* kShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>metadata</key>
  <dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>32.5</real></dict>
  <key>bodies</key>
  <dict>
    <key>toy1</key>
    <dict>
      <key>anchorpoint</key><string>{ 0.5,0.25 }</string>
      <key>dynamic</key><true/>
      <key>fixed</key><false/>
      <key>offset</key><integer>-12</integer>
      <key>big</key><integer>5000000000</integer>
      <key>name</key><string>곰 &amp; くま</string>
      <key>blob</key><data>AAEC/w==</data>
      <key>made</key><date>2001-01-02T00:00:00Z</date>
      <key>fixtures</key>
      <array>
        <dict><key>polygons</key><array><array><string>{ 1,2 }</string><string>{ 3,4 }</string></array></array></dict>
        <array/>
        <dict/>
      </array>
    </dict>
  </dict>
</dict>
</plist>
)";

// Shared by the XML, binary and in-memory reads, so all three are held to the same values. A
// failed ASSERT leaves only this helper; the calling test carries on.
void checkShapes(const ValueMap& root)
{
    ASSERT_EQ(root.size(), 2u);
    const ValueMap& meta = root.at("metadata").asValueMap();
    EXPECT_EQ(meta.at("format"), Value(1));
    // The type is checked apart from the number, because asDouble alone would not show that the
    // value was stored as a real.
    EXPECT_EQ(meta.at("ptm_ratio").getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(meta.at("ptm_ratio").asDouble(), 32.5);
    const ValueMap& toy = root.at("bodies").asValueMap().at("toy1").asValueMap();
    EXPECT_EQ(toy.at("anchorpoint").asString(), "{ 0.5,0.25 }");
    EXPECT_EQ(toy.at("dynamic"), Value(true));
    EXPECT_EQ(toy.at("fixed"), Value(false));
    EXPECT_EQ(toy.at("offset").asInt(), -12);
    // 5000000000 is above the 32-bit limit of 2147483647, so it has to be read through asInt64.
    EXPECT_EQ(toy.at("big").asInt64(), 5000000000LL);
    EXPECT_EQ(toy.at("name").asString(), "곰 & くま");
    // The base64 text AAEC/w== stands for the bytes 00 01 02 ff. The length 4 is spelled out
    // because the literal starts with a NUL and would otherwise end up empty.
    EXPECT_EQ(toy.at("blob").asString(), std::string("\x00\x01\x02\xff", 4));  // raw bytes, not base64
    // 978307200 is the Unix time of 2001-01-01T00:00:00Z, and one day of 86400 seconds leads to
    // the 2 January in the document.
    EXPECT_DOUBLE_EQ(toy.at("made").asDouble(), 978307200.0 + 86400.0);       // Unix seconds
    const ValueVector& fixtures = toy.at("fixtures").asValueVector();
    ASSERT_EQ(fixtures.size(), 3u);
    const ValueVector& poly = fixtures[0].asValueMap().at("polygons").asValueVector()[0].asValueVector();
    EXPECT_EQ(poly, (ValueVector{Value("{ 1,2 }"), Value("{ 3,4 }")}));
    // An empty array and an empty dictionary must keep their own types and not both turn into a
    // null value.
    EXPECT_EQ(fixtures[1].getType(), Value::Type::VECTOR);
    EXPECT_TRUE(fixtures[1].asValueVector().empty());
    EXPECT_EQ(fixtures[2].getType(), Value::Type::MAP);
}

// Builds the binary form with libplist itself, so no binary sample has to be kept in step with the
// XML text.
std::string toBinary(const std::string& xml)
{
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    // EXPECT is used because an ASSERT returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_NE(root, nullptr);
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(root, &bin, &len);
    // Copied by length, since a binary list contains NUL bytes; the buffer and the tree belong to
    // libplist and are released only after the copy.
    std::string out(bin, len);
    plist_to_bin_free(bin);
    plist_free(root);
    return out;
}

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path() + "/";
        files = FileUtils::getInstance();
        files->setAssetsRoot(dir);
    }
    // FileUtils is a singleton, so it is dropped after each test; otherwise the next one would
    // start with an assets root inside a sandbox that is gone.
    void TearDown() override { FileUtils::destroyInstance(); }
    void put(const std::string& rel, const std::string& bytes) { ASSERT_TRUE(files->writeStringToFile(bytes, dir + rel)); }
    testsupport::Sandbox sandbox{"grabbaroo-plist"};
    std::string dir;
    FileUtils* files = nullptr;
};

TEST_F(PlistTest, XmlAndBinaryGiveTheSameTreeOfEveryType)
{
    put("shapedata/toyshape.plist", kShapes);
    std::string bin = toBinary(kShapes);
    // Guards the test itself: if the conversion gave XML, both reads would take the same path and
    // the comparison would prove nothing.
    ASSERT_TRUE(plist_is_binary(bin.data(), static_cast<uint32_t>(bin.size())));
    put("shapedata/toyshape1.plist", bin);

    ValueMap xml = files->getValueMapFromFile("shapedata/toyshape.plist");
    checkShapes(xml);
    ValueMap binary = files->getValueMapFromFile("shapedata/toyshape1.plist");
    checkShapes(binary);
    // Comparing whole trees also catches differences in entries that checkShapes does not look at.
    EXPECT_TRUE(Value(xml) == Value(binary));
    checkShapes(files->getValueMapFromData(bin.data(), bin.size()));
}

TEST_F(PlistTest, AnArrayRootReadsAsAVector)
{
    put("list.plist", "<plist><array><integer>1</integer><string>two</string><real>3.5</real></array></plist>");
    ValueVector v = files->getValueVectorFromFile("list.plist");
    EXPECT_EQ(v, (ValueVector{Value(1), Value("two"), Value(3.5)}));
}

namespace {
// Reads in binary mode so that NULs and line ends come through unchanged; a file that cannot be
// opened gives an empty string.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST_F(PlistTest, MalformedOrMismatchedFilesLogOneLineNamingTheFile)
{
    // The 2000 nested arrays are properly closed, so depth is the only reason to refuse this list.
    std::string deep;
    for (int i = 0; i < 2000; ++i) deep += "<array>";
    for (int i = 0; i < 2000; ++i) deep += "</array>";
    const struct {
        const char* name;
        std::string bytes;
        // Picks the getter: a root of the wrong kind, such as an array where a map is wanted, must
        // count as an error just like broken text.
        bool wantsVector;
    } cases[] = {
        {"empty.plist", "", false},
        {"text.plist", "this is not a property list", false},
        {"cut.plist", std::string(kShapes).substr(0, 300), false},
        {"cutbin.plist", toBinary(kShapes).substr(0, 60), false},
        {"array.plist", "<plist><array/></plist>", false},  // a dictionary was asked for
        {"dict.plist", "<plist><dict/></plist>", true},     // an array was asked for
        {"deep.plist", "<plist>" + deep + "</plist>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.name, c.bytes);
        // Opened after the file is written, so the single line expected below can only come from
        // the read.
        engine::LogCapture log;
        size_t size = c.wantsVector ? files->getValueVectorFromFile(c.name).size() : files->getValueMapFromFile(c.name).size();
        EXPECT_EQ(size, 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.name)) << log.lines()[0];
    }
    // A damaged binary list with a NUL inside a dictionary key, which libplist's key accessor asserts on, is read
    // as its XML form spells it.
    put("badkey.plist", readBytes(std::string(GRABBAROO_SOURCE_DIR) + "/tests/fuzz/corpus/plist/damaged-dict-key.bplist"));
    EXPECT_EQ(files->getValueMapFromFile("badkey.plist").size(), 4u);

    engine::LogCapture log;
    EXPECT_TRUE(files->getValueMapFromData("junk", 4).empty());
    // A null pointer with length 0 is accepted as input and ends like junk bytes: an empty map and
    // one log line.
    EXPECT_TRUE(files->getValueMapFromData(nullptr, 0).empty());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(JsonTest, TextMapsOntoValues)
{
    Value v = engine::Json::parse(
        R"({"skeleton": {"hash": "x", "width": 640.5}, "bones": [{"name": "root", "length": 0}],
            "n": -3, "big": 18446744073709551615, "flag": true, "none": null, "text": "\u00e9\n"})");
    ASSERT_EQ(v.getType(), Value::Type::MAP);
    const ValueMap& m = v.asValueMap();
    EXPECT_EQ(m.at("skeleton").asValueMap().at("width").asDouble(), 640.5);
    EXPECT_EQ(m.at("bones").asValueVector()[0].asValueMap().at("name").asString(), "root");
    EXPECT_EQ(m.at("bones").asValueVector()[0].asValueMap().at("length"), Value(0));
    EXPECT_EQ(m.at("n"), Value(-3));
    // 18446744073709551615 is 2^64 - 1, while int64 ends at 9223372036854775807.
    EXPECT_EQ(m.at("big").getType(), Value::Type::DOUBLE);  // beyond int64: kept as a real
    EXPECT_EQ(m.at("flag"), Value(true));
    EXPECT_TRUE(m.at("none").isNull());
    EXPECT_EQ(m.at("text").asString(), "\xc3\xa9\n");
    EXPECT_EQ(engine::Json::parse("[1, 2.5, \"a\"]"), Value(ValueVector{Value(1), Value(2.5), Value("a")}));
}

TEST(JsonTest, BadTextLogsOneLineAndGivesNull)
{
    // 5000 opening brackets with 5000 closing ones are well-formed JSON, so only a limit on
    // nesting can turn this text down.
    std::string deep(5000, '[');
    deep += std::string(5000, ']');
    const std::string bad[] = {"", "{", "{\"a\": }", "[1, 2,]", "nul", "{\"a\": 1} trailing", deep};
    for (const std::string& text : bad) {
        engine::LogCapture log;
        // The second argument is the name the log line must carry; the text is cut to 20
        // characters to keep a failure message for the deep case readable.
        EXPECT_TRUE(engine::Json::parse(text, "title.json").isNull()) << text.substr(0, 20);
        ASSERT_EQ(log.lines().size(), 1u) << text.substr(0, 20);
        EXPECT_TRUE(log.contains("title.json"));
    }
}

TEST(JsonTest, FilesAreFoundThroughTheSearchPaths)
{
    testsupport::Sandbox sandbox("grabbaroo-json");
    ASSERT_TRUE(sandbox.ok());
    const std::string& dir = sandbox.path();
    FileUtils* files = FileUtils::getInstance();
    files->setAssetsRoot(dir);
    ASSERT_TRUE(files->writeStringToFile("{\"a\": [true]}", dir + "/spine/title.json"));
    EXPECT_EQ(engine::Json::parseFile("spine/title.json").asValueMap().at("a"), Value(ValueVector{Value(true)}));
    engine::LogCapture log;
    EXPECT_TRUE(engine::Json::parseFile("spine/none.json").isNull());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("spine/none.json"));
    // Without a fixture there is no TearDown, so the singleton is dropped here by hand.
    FileUtils::destroyInstance();
}

} // namespace
