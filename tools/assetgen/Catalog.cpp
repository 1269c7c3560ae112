// The catalogue facts the pictures depend on, in the generator's terms.
#include "Catalog.h"

#include "Gen.h"

#include <array>

namespace gen {

// Turns the catalogue's rows into the small records the picture code asks for, by 1-based number.
// Names, kinds, cabinet tints, toy lists and room areas come straight from the catalogue, while
// the palettes for machines and cranes are kept here. Machine and crane records are joined once
// into tables on first use and handed out by reference; toys and rooms are built anew on each
// call.
ToyInfo toyInfo(int toy)
{
    // Unlike the other lookups, a number out of range gives an empty name and a common toy rather
    // than a call to fail.
    if (toy < 1 || toy > kToyCount) return {"", false};
    const catalogue::Toy& row = catalogue::toys[toy - 1];
    return {row.name[catalogue::kEnglish], row.kind == catalogue::kRareToy};
}

namespace {

// Taking the array by reference makes its length part of the type: only exactly three ints
// compile.
Color tint(const int (&c)[3]) { return rgb(c[0], c[1], c[2]); }

} // namespace

const MachineInfo& machineInfo(int m)
{
    // The backdrops' and banners' own palette: sky, ground, accent.
    static const Color kPalette[kMachines][3] = {
        {hex(0x6d8bb0), hex(0x5a6b4a), hex(0x9be15d)},
        {hex(0x3b2350), hex(0x2c2438), hex(0xe0324b)},
        {hex(0x4d5f73), hex(0x6b5a48), hex(0x7de0c8)},
        {hex(0x8ec9f0), hex(0x6aa84f), hex(0xf2c14e)},
        {hex(0xf3b27a), hex(0x7b9a4e), hex(0xffe08a)},
        {hex(0x9d8cf2), hex(0x5f6fb8), hex(0xffd36b)},
        {hex(0xf08a5d), hex(0x7a5c61), hex(0xffe66b)},
        {hex(0x8fd8f2), hex(0x8bd16b), hex(0xffd23f)},
        {hex(0x4b5a78), hex(0x3d4452), hex(0x4ef0c2)},
        {hex(0xffb36b), hex(0x6b7d8f), hex(0xff5470)},
        {hex(0x9fe3ff), hex(0x9be37a), hex(0xffa3c8)},
    };
    // Built on the first call, after kPalette, which it reads. Being static, it keeps returned
    // references valid between calls.
    static const auto k = [] {
        std::array<MachineInfo, kMachines> out{};
        for (int i = 0; i < kMachines; ++i) {
            const catalogue::Machine& row = catalogue::machines[i];
            // Palette row i belongs to machine i + 1, so the rows must stay in catalogue order.
            out[size_t(i)] = {row.name[catalogue::kEnglish], tint(row.colorA), tint(row.colorB),
                              kPalette[i][0], kPalette[i][1], kPalette[i][2]};
        }
        return out;
    }();
    if (m < 1 || m > kMachines) fail("machine out of range");
    return k[size_t(m - 1)];
}

std::span<const int> machineToys(int m)
{
    if (m < 1 || m > kMachines) fail("machine out of range");
    // The span owns nothing; it views the catalogue's own list.
    return catalogue::machineToys[m - 1];
}

const CraneInfo& craneInfo(int c)
{
    // Each crane's body colour and trim.
    static const Color kColours[kCranes][2] = {
        {hex(0xff5a5f), hex(0xffd23f)}, {hex(0x5b7bd5), hex(0xf2f2f2)}, {hex(0xff9a3c), hex(0xfff1dc)},
        {hex(0x3a3450), hex(0xe0324b)}, {hex(0x9aa7b8), hex(0x4ef0c2)}, {hex(0x9fe3ff), hex(0xffffff)},
        {hex(0x8c6cf0), hex(0x8ff0a4)}, {hex(0xff6f91), hex(0xffd23f)}, {hex(0xe8a04c), hex(0xffd23f)},
        {hex(0x9a6b47), hex(0xf5d9b8)},
    };
    static const auto k = [] {
        std::array<CraneInfo, kCranes> out{};
        for (int i = 0; i < kCranes; ++i) {
            const catalogue::Crane& row = catalogue::cranes[i];
            // Values fill the fields by position: name, main, trim.
            out[size_t(i)] = {row.name[catalogue::kEnglish], kColours[i][0], kColours[i][1]};
        }
        return out;
    }();
    if (c < 1 || c > kCranes) fail("crane out of range");
    // Crane 1 is element 0, crane 10 element 9.
    return k[size_t(c - 1)];
}

RoomInfo roomInfo(int r)
{
    if (r < 1 || r > kRooms) fail("room out of range");
    const catalogue::Room& row = catalogue::rooms[r - 1];
    return {row.name[catalogue::kEnglish], row.xMin, row.xMax, row.yMin, row.yMax};
}

} // namespace gen
