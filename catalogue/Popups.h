// Where a popup's pieces stand: offsets from the centre of its panel, which the scenes put at the centre of the
// screen, in design units with y up. The scenes place the pieces there, the generator's review mock-ups assemble
// the same popups from them, and the asset checks hold the panel pictures to them.
#pragma once

namespace catalogue::popup {

// A titled panel (the prize, the crane and toy lists, the collection, the unlock, the draw result, the bonus
// room): its title above the centre, its closing button below.
inline constexpr float kTitleY = 395;
inline constexpr float kCloseY = -402;
// The bonus room's panel: the room's name, then an OK button a little lower than the usual closing button.
inline constexpr float kBonusRoomNameY = -352;
inline constexpr float kBonusRoomCloseY = -412;

// One toy or crane on show: its picture, its grade stars side by side, the lines of text under it (name, then
// value, or level then power) and the arrows either side of them; a list's count of caught toys on top.
inline constexpr float kArtY = 150;
inline constexpr float kStarsY = 64;
inline constexpr float kStarPitch = 22;
inline constexpr float kFirstLineY = -98;
inline constexpr float kLinePitch = 58;
inline constexpr float kSecondLineY = kFirstLineY - kLinePitch;
inline constexpr float kArrowY = -148;
inline constexpr float kCraneArrowX = 284;
inline constexpr float kToyArrowX = 274;
inline constexpr float kCountY = 320;
// A toy on a select panel's strip (the lobby's collection viewer, play's toy list) is shown as large as fits
// this box, at most kStripToyMaxScale times its picture, so it fills the strip's stage.
inline constexpr float kStripToyW = 180;
inline constexpr float kStripToyH = 190;
inline constexpr float kStripToyMaxScale = 1.6f;
// The prize's window: the caught toy is shown as large as fits this box, whatever its picture's size.
inline constexpr float kPrizeWindowW = 360;
inline constexpr float kPrizeWindowH = 230;
inline constexpr float kPrizeWindowY = kArtY + 20;
// The prize's plate under its window ("ui/prize_plate.png", centred on the value line): the toy's name, its
// value and, a line lower, what became of it (new to the collection, turned into cubes, or no place for it).
inline constexpr float kPrizePlateY = kSecondLineY;
inline constexpr float kPrizeNoteY = kSecondLineY - kLinePitch;
// The special toy's bonus badge, settled beside the value line: clear of the toy at any size.
inline constexpr float kBonusBadgeX = 180;
inline constexpr float kBonusBadgeY = kSecondLineY;

// The prize's NEW mark, tilted over the window's upper right.
inline constexpr float kNewMarkX = 165;
inline constexpr float kNewMarkY = kArtY + 125;

// A room's toy info: its title a little higher, the toy a little higher too, the name and value closer under it,
// the sell button.
inline constexpr float kInfoTitleY = 400;
inline constexpr float kInfoArtY = kArtY + 25;
inline constexpr float kInfoNameY = -15;
inline constexpr float kInfoValueY = -68;
inline constexpr float kInfoSellY = -230;

// The two-offer popups (no gold left, the collection full): two buttons on the right, above and below the
// centre, each inside its row's plate, and the closing button under them.
inline constexpr float kGoldOfferX = 180;
inline constexpr float kFullOfferX = 182;
inline constexpr float kOfferY = 86;
inline constexpr float kOfferCloseY = -249;

// Their texts, left-aligned: the gold offers' two lines, and the four lines of the collection full popup (by
// language: Korean, Japanese, English; English has two sizes, the others one).
inline constexpr float kGoldTextX = -120;
inline constexpr float kBuyGoldTextY = 71;
inline constexpr float kFreeGoldTextY = -101;
inline constexpr float kFullTextX = -230;
struct FullLine {
    float y;
    const char* text[3];
    float englishSize;
};
inline constexpr FullLine kFullLines[4] = {
    {94, {"베이스 구매하러", "ベース購入しに", "GO TO SHOP"}, 50},
    {52, {"상점가기", "店に行く", "To get more bases."}, 40},
    {-78, {"인형 팔러", "蒐集に行くと、", "GO TO COLLECTION"}, 50},
    {-120, {"진열대 가기", "商品を売る", "To sell some toys."}, 40},
};
inline constexpr float kFullTextSize = 30;

// The options popup: its title a little lower, a row of four (the music, effects and notice switches, the
// more button) kSwitchPitch apart, the host's pair (achievements, rankings) and the cloud's (save, load) either
// side of the centre, the closing button, and the speaker under the panel.
inline constexpr float kOptionsTitleY = 297;
inline constexpr float kSwitchRowY = 53;
inline constexpr float kSwitchPitch = 120;
inline constexpr float kPairX = 120;
inline constexpr float kHostPairY = -77;
inline constexpr float kCloudPairY = -207;
inline constexpr float kOptionsCloseY = -362;
inline constexpr float kSpeakerY = -462;
// Where the row's button i (0..3) stands across.
constexpr float switchX(int i) { return (static_cast<float>(i) - 1.5f) * kSwitchPitch; }

// The crane draw's result: the crane's name, and the NEW mark of a crane drawn for the first time.
inline constexpr float kDrawNameY = -40;
inline constexpr float kDrawNewY = -250;

// A question (quit, cloud save and load): no and yes side by side under it.
inline constexpr float kAnswerX = 125;
inline constexpr float kAnswerY = -204;

} // namespace catalogue::popup
