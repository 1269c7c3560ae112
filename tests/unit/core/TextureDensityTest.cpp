// Pictures drawn denser than one pixel a unit: a PNG that declares its density in a "grabbaroo-density" text
// chunk keeps its size in units (content size, sprite size, hit tests), so it can be shown scaled up sharp.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Textures made here are autoreleased and no frame runs: each test drains the pool when it ends.
struct DrainAtEnd {
    ~DrainAtEnd() { AutoreleasePool::getInstance().drain(); }
};

// A 40 x 20 picture, the left half opaque, the right half clear, as PNG bytes.
std::vector<uint8_t> halfOpaquePng()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = x < 20 ? 0xff2040ffu : 0u;
    std::vector<uint8_t> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(s, rw, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
}

// The bytes with a tEXt chunk "grabbaroo-density" = value put right after the header chunk.
std::vector<uint8_t> withDensity(std::vector<uint8_t> png, const std::string& value)
{
    const std::string text = std::string("grabbaroo-density") + '\0' + value;
    std::vector<uint8_t> chunk = {0, 0, 0, static_cast<uint8_t>(text.size()), 't', 'E', 'X', 't'};
    chunk.insert(chunk.end(), text.begin(), text.end());
    uint32_t c = 0xffffffffu;
    for (size_t i = 4; i < chunk.size(); ++i) {
        c ^= chunk[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    c ^= 0xffffffffu;
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<uint8_t>(c >> (24 - 8 * i)));
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

TEST(TextureDensity, APlainPictureIsOnePixelAUnit)
{
    DrainAtEnd drain;
    Texture2D* t = Texture2D::createWithImageData(halfOpaquePng(), "plain");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getDensity(), 1.0f);
    EXPECT_EQ(t->getContentSize(), Size(40, 20));
}

TEST(TextureDensity, ADensePictureKeepsItsSizeInUnitsAndItsHitArea)
{
    DrainAtEnd drain;
    Texture2D* t = Texture2D::createWithImageData(withDensity(halfOpaquePng(), "5"), "dense");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 40);
    EXPECT_FLOAT_EQ(t->getDensity(), 5.0f);
    EXPECT_EQ(t->getContentSize(), Size(8, 4));

    Sprite* sprite = Sprite::createWithTexture(t);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    EXPECT_TRUE(sprite->isOpaqueAt(Vec2(1, 2)));
    EXPECT_TRUE(sprite->isOpaqueAt(Vec2(3.9f, 3.9f)));
    EXPECT_FALSE(sprite->isOpaqueAt(Vec2(4.1f, 2)));
    EXPECT_FALSE(sprite->isOpaqueAt(Vec2(7.9f, 0.1f)));
    sprite->setFlippedX(true);
    EXPECT_FALSE(sprite->isOpaqueAt(Vec2(1, 2)));
    EXPECT_TRUE(sprite->isOpaqueAt(Vec2(7, 2)));
}

TEST(TextureDensity, ADensityOutsideOneToEightIsIgnored)
{
    DrainAtEnd drain;
    for (const char* value : {"99", "0.5", "", "many"}) {
        Texture2D* t = Texture2D::createWithImageData(withDensity(halfOpaquePng(), value), std::string("odd ") + value);
        ASSERT_NE(t, nullptr) << value;
        EXPECT_FLOAT_EQ(t->getDensity(), 1.0f) << value;
        EXPECT_EQ(t->getContentSize(), Size(40, 20)) << value;
    }
}

} // namespace
