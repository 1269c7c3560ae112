// A label's text goes through the engine's text layout: one line per newline, and given a width, as many lines as
// the words need; a font that cannot be opened is drawn with the fallback face instead of leaving the label empty.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/text/FontCache.h"

using namespace engine;

namespace {

const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct DrainAtEnd {
    ~DrainAtEnd() { AutoreleasePool::getInstance().drain(); }
};

} // namespace

TEST(Label, AWidthWrapsTheTextAndNewlinesBreakIt)
{
    DrainAtEnd drain;
    FontPtr face = FontCache::instance().open(kMono, 20);
    ASSERT_NE(face, nullptr);
    const float line = static_cast<float>(face->lineSkip());

    Label* one = Label::createWithTTF("one two three four", kMono, 20);
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->getContentSize().height, line);
    EXPECT_FLOAT_EQ(one->getContentSize().width, static_cast<float>(face->width("one two three four")));

    const float width = static_cast<float>(face->width("one two"));
    Label* wrapped = Label::createWithTTF("one two three four", kMono, 20, Size(width, 0));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, width);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 3 * line);  // "one two", "three", "four"

    Label* lines = Label::createWithTTF("a\n\nb", kMono, 20);
    EXPECT_FLOAT_EQ(lines->getContentSize().height, 3 * line);
    lines->setString("");
    EXPECT_FLOAT_EQ(lines->getContentSize().height, line);  // an empty label keeps a line's height
}

TEST(Label, AFontThatCannotBeOpenedDrawsWithTheFallback)
{
    DrainAtEnd drain;
    LogCapture log;
    Label* label = Label::createWithTTF("Hello", "fonts/NoSuchFont.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 10);
    EXPECT_GT(label->getContentSize().height, 10);
    EXPECT_TRUE(log.contains("cannot open font fonts/NoSuchFont.ttf"));
}
