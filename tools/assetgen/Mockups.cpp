// Review mock-ups: the popups and lists put together from the written pictures at the offsets the scenes
// use (panel children relative to half the panel's size, y up), with stand-in labels, so that overlaps,
// clipping and unreadable text show on one sheet.
#include "Catalog.h"
#include "Gen.h"
#include "Paint.h"
#include "Text.h"

#include "catalogue/Popups.h"

#include <cstdio>
#include <string>

namespace gen {

namespace {

namespace popup = catalogue::popup;

// The design size in units, kept as double for the layout sums; Screen casts it to whole pixels
// for its image.
constexpr double kW = 640, kH = 1136;

// The toys, crane and room the mock-ups show.
constexpr int kPrizeToy = 84, kInfoToy = 162, kListMachine = 5, kListCrane = 3, kBonusRoom = 18;

// Picks the column of the catalogue's name tables. Any language other than Korean or Japanese gets
// English.
int catalogueLang(Lang l) { return l == Lang::KO ? catalogue::kKorean : l == Lang::JA ? catalogue::kJapanese : catalogue::kEnglish; }
// Toy numbers start at 1 and table rows at 0, so toy 84 reads toys[83]. The number is not
// range-checked.
const catalogue::Toy& toyRow(int toy) { return catalogue::toys[toy - 1]; }
std::string cubes(int toy) { return std::to_string(toyRow(toy).cubeValue) + " Cubes"; }

// One mock-up: a full-size canvas and the language that selects its folder, font and text. Later
// calls paint over earlier ones, so the call order in the functions below is the layer order.
struct Screen {
    Image img{int(kW), int(kH)};
    Lang lang = Lang::EN;
    std::string dir(const std::string& name) const { return std::string(langFolder(lang)) + "/" + name; }

    // (x, y) in design units from the bottom-left, like the scenes
    void pic(const std::string& rel, double x, double y, double scale = 1.0, double ax = 0.5, double ay = 0.5)
    {
        // Loads the picture from disk on every call, so the asset must have been written before
        // the sheet is made.
        Image p = loadPng(fullPath(rel));
        // Converts the anchor to the top-left corner that paint expects. ax counts from the left
        // and ay from the bottom: a 100 x 40 picture at (320, 568) with the default anchors lands
        // at left 270, top 548. With ay 0 it stands on y.
        img.paint(p, x - p.w() * scale * ax, (kH - y) - p.h() * scale * (1 - ay), scale);
    }
    // n grade stars side by side, centred on x
    void stars(int n, double x, double y)
    {
        // Offsets are symmetric about x: four stars sit at -1.5, -0.5, 0.5 and 1.5 pitches, and a
        // single star sits on x itself.
        for (int k = 0; k < n; ++k) pic("ui/eff_rankstar.png", x - popup::kStarPitch / 2 * (n - 1) + popup::kStarPitch * k, y);
    }
    // `ui`: the UI font (the same face in every language), else the language's text font
    void text(const std::string& t, double x, double y, double px, Color c, double ax = 0.5, bool ui = false)
    {
        TextLook look;
        look.fill = c;
        // the faces the game's font files hold, at the game's sizes
        Lang face = ui ? Lang::EN : lang;
        std::string family = face == Lang::KO ? "NanumSquareRound" : face == Lang::JA ? "IPAPGothic" : "Yanone Kaffeesatz";
        Font f{px, face == Lang::KO, family};
        // Exact comparison works because callers pass the literals 0, 0.5 and 1. Any value other
        // than 0 and 0.5 is treated as right-aligned.
        if (ax == 0.5) drawText(img.cr(), t, x, kH - y, f, look, 0, 0, lang);
        else if (ax == 0) drawTextLeft(img.cr(), t, x, kH - y, f, look, 0, lang);
        else {
            // Measured with the same font and language as it is drawn, otherwise the right edge
            // would miss x.
            TextBox b = measureText(t, f, lang);
            drawTextLeft(img.cr(), t, x - b.w, kH - y, f, look, 0, lang);
        }
    }
};

// Paints the background and then the dark layer, so whatever a caller adds afterwards stays at
// full brightness.
Screen base(const std::string& background, Lang lang)
{
    Screen s;
    s.lang = lang;
    s.pic(background, kW / 2, kH / 2);
    s.pic("ui/black.png", kW / 2, kH / 2);
    return s;
}

// A titled panel over the dimmed background, as the scenes open one.
Screen titled(const std::string& background, const std::string& panel, const std::string& title, Lang lang,
              double titleY = popup::kTitleY)
{
    Screen s = base(background, lang);
    s.pic(panel, kW / 2, kH / 2);
    // The title comes from the language's folder and is placed titleY above the panel's middle.
    s.pic(s.dir(title), kW / 2, kH / 2 + titleY);
    return s;
}

Screen prizePopup(Lang l)
{
    Screen s = titled("machine_illu/machine_in.png", "ui/black_won.png", "title_get.png", l);
    double cx = kW / 2, cy = kH / 2;
    s.pic("toy/" + std::to_string(kPrizeToy) + ".png", cx, cy + popup::kArtY);
    s.stars(4, cx, cy + popup::kStarsY);
    s.pic("ui/prize_plate.png", cx, cy + popup::kPrizePlateY);
    // Reads the name in the mock-up's own language, so the sheet shows how the longest script fits
    // on the plate.
    s.text(toyRow(kPrizeToy).name[catalogueLang(l)], cx, cy + popup::kFirstLineY, 30, kBlack);
    s.text(cubes(kPrizeToy), cx, cy + popup::kSecondLineY, 30, kBlack);
    s.pic("ui/specialreward.png", cx + popup::kBonusBadgeX, cy + popup::kBonusBadgeY, 1.0 / 5);   // drawn five pixels a unit
    s.pic(s.dir("btn_done.png"), cx, cy + popup::kCloseY);
    return s;
}

Screen craneList(Lang l)
{
    Screen s = titled("machine_illu/machine_in.png", "ui/black_select.png", "title_selectcrane.png", l);
    double cx = kW / 2, cy = kH / 2;
    // Shows cranes 2, 3 and 4 with the chosen one larger. kListCrane therefore needs a neighbour
    // on both sides.
    for (int side = -1; side <= 1; ++side)
        s.pic("crane_leg/crane" + std::to_string(kListCrane + side) + ".png", cx + 290 * side, cy + 110, side == 0 ? 1.2 : 0.8);
    const catalogue::Crane& crane = catalogue::cranes[kListCrane - 1];
    // The crane's name is taken from the English column whatever the language; only the title and
    // the button change.
    s.text(crane.name[catalogue::kEnglish], cx, cy + popup::kFirstLineY, 30, kBlack);
    s.text("Lv. 1", cx, cy + popup::kSecondLineY, 30, kBlack);
    // The third line has no constant of its own: it lies two line pitches under the first.
    s.text("POWER : " + std::to_string(crane.power), cx, cy + popup::kFirstLineY - 2 * popup::kLinePitch, 30, kBlack);
    s.pic("ui/arrow_left.png", cx - popup::kCraneArrowX, cy + popup::kArrowY);
    s.pic("ui/arrow_right.png", cx + popup::kCraneArrowX, cy + popup::kArrowY);
    s.pic(s.dir("btn_use.png"), cx, cy + popup::kCloseY);
    return s;
}

Screen toyList(Lang l)
{
    Screen s = titled("machine_illu/machine_in.png", "ui/black_select.png", "title_dolls.png", l);
    double cx = kW / 2, cy = kH / 2;
    // The loop and the labels below index the first three entries directly, so this machine must
    // have at least three toys.
    const auto toys = machineToys(kListMachine);
    s.text("3/" + std::to_string(toys.size()), cx, cy + popup::kCountY, 30, kBlack);
    for (int i = 0; i < 3; ++i) {
        s.pic("toy/" + std::to_string(toys[size_t(i)]) + ".png", cx + 200 * (i - 1), cy + 100, i == 1 ? 1.0 : 0.8);
        // Gives one, two and one stars, so odd and even rows can both be checked.
        s.stars(1 + (i % 2), cx + 200 * (i - 1), cy + 14);
    }
    // The name and value belong to the middle toy, the one drawn at full size.
    s.text(toyInfo(toys[1]).name, cx, cy + popup::kFirstLineY, 30, kBlack);
    s.text(cubes(toys[1]), cx, cy + popup::kSecondLineY, 30, kBlack);
    s.pic("ui/arrow_left.png", cx - popup::kToyArrowX, cy + popup::kArrowY);
    s.pic("ui/arrow_right.png", cx + popup::kToyArrowX, cy + popup::kArrowY);
    s.pic(s.dir("btn_done.png"), cx, cy + popup::kCloseY);
    return s;
}

Screen goldLess(Lang l)
{
    Screen s = base("machine_illu/machine_in.png", l);
    double cx = kW / 2, cy = kH / 2;
    s.pic(s.dir("black_moregolds.png"), cx, cy);
    // The two offers mirror each other about the panel's middle, one kOfferY above and one below.
    s.pic("ui/btn_costcash100.png", cx + popup::kGoldOfferX, cy + popup::kOfferY);
    s.pic(s.dir("btn_costad.png"), cx + popup::kGoldOfferX, cy - popup::kOfferY);
    s.pic(s.dir("btn_done.png"), cx, cy + popup::kOfferCloseY);
    // Left-aligned in the UI font, with the same English words in all three languages.
    s.text("BUY 500 GOLDs", cx + popup::kGoldTextX, cy + popup::kBuyGoldTextY, 50, kBlack, 0, true);
    s.text("FREE 100 GOLDs", cx + popup::kGoldTextX, cy + popup::kFreeGoldTextY, 50, kBlack, 0, true);
    return s;
}

Screen fullPopup(Lang l)
{
    Screen s = base("machine_illu/machine_in.png", l);
    double cx = kW / 2, cy = kH / 2;
    s.pic(s.dir("popup_full.png"), cx, cy);
    // The panel picture already differs by language, so this popup starts from base and adds no
    // separate title.
    s.pic(s.dir("btn_done.png"), cx, cy + popup::kOfferCloseY);
    s.pic(s.dir("btn_go.png"), cx + popup::kFullOfferX, cy + popup::kOfferY);
    s.pic(s.dir("btn_go.png"), cx + popup::kFullOfferX, cy - popup::kOfferY);
    // English lines carry a size of their own, while Korean and Japanese share one size for all
    // lines.
    for (const popup::FullLine& line : popup::kFullLines)
        s.text(line.text[catalogueLang(l)], cx + popup::kFullTextX, cy + line.y,
               l == Lang::EN ? line.englishSize : popup::kFullTextSize, kBlack, 0);
    return s;
}

Screen confirm(Lang l)
{
    Screen s = base("ui/main_bg.png", l);
    double cx = kW / 2, cy = kH / 2;
    s.pic(s.dir("popup_confirm.png"), cx, cy);
    // The Korean and Japanese sentences need a font that has those glyphs, which Screen::text
    // picks from the language.
    s.text(l == Lang::KO ? "정말 종료 하시겠습니까?" : l == Lang::JA ? "本当に終了しますか?" : "Are you sure you want to quit the app?", cx, cy, 30, kBlack);
    s.pic(s.dir("btn_no.png"), cx - popup::kAnswerX, cy + popup::kAnswerY);
    s.pic(s.dir("btn_yes.png"), cx + popup::kAnswerX, cy + popup::kAnswerY);
    return s;
}

Screen options(Lang l)
{
    Screen s = base("ui/main_bg.png", l);
    double cx = kW / 2, cy = kH / 2;
    s.pic("ui/black_won.png", cx, cy);
    s.pic("ui/sound.png", cx, cy + popup::kSpeakerY);
    s.pic(s.dir("title_options.png"), cx, cy + popup::kOptionsTitleY);
    // One switch is shown on and the next off, so both looks appear on the sheet. switchX gives
    // the positions for slots 0 to 3.
    s.pic("ui/btn_bgm_on.png", cx + popup::switchX(0), cy + popup::kSwitchRowY);
    s.pic("ui/btn_sfx_off.png", cx + popup::switchX(1), cy + popup::kSwitchRowY);
    s.pic(s.dir("btn_noti_on.png"), cx + popup::switchX(2), cy + popup::kSwitchRowY);
    s.pic("ui/btn_more.png", cx + popup::switchX(3), cy + popup::kSwitchRowY);
    s.pic(s.dir("btn_achievements.png"), cx - popup::kPairX, cy + popup::kHostPairY);
    s.pic(s.dir("btn_leaderboards.png"), cx + popup::kPairX, cy + popup::kHostPairY);
    s.pic("ui/btn_save.png", cx - popup::kPairX, cy + popup::kCloudPairY);
    s.pic("ui/btn_load.png", cx + popup::kPairX, cy + popup::kCloudPairY);
    s.pic(s.dir("btn_done.png"), cx, cy + popup::kOptionsCloseY);
    return s;
}

Screen bonusRoom(Lang l)
{
    Screen s = titled("machine_illu/machine_in.png", "ui/black_won.png", "title_getbase.png", l);
    double cx = kW / 2, cy = kH / 2;
    // Scaled to 0.8 and drawn before the name and the button, which therefore stay on top.
    s.pic("room/room" + std::to_string(kBonusRoom) + ".png", cx, cy, 0.8);
    s.text(roomInfo(kBonusRoom).name, cx, cy + popup::kBonusRoomNameY, 30, kBlack);
    s.pic(s.dir("btn_ok.png"), cx, cy + popup::kBonusRoomCloseY);
    return s;
}

Screen unlock(Lang l)
{
    Screen s = titled("ui/main_bg.png", "ui/black_won.png", "title_unlock.png", l);
    double cx = kW / 2, cy = kH / 2;
    s.pic("machine/machine_color8.png", cx, cy);
    // The lock lies over the colour card at the same middle point; the black locked card is not
    // used here.
    s.pic("ui/lock2.png", cx, cy);
    s.pic(s.dir("btn_ok.png"), cx, cy + popup::kCloseY);
    return s;
}

Screen info(Lang l)
{
    // The only caller that passes its own title height; the name, value and sell button have
    // offsets of their own as well.
    Screen s = titled("room/room_bg.png", "ui/black_won.png", "title_info.png", l, popup::kInfoTitleY);
    double cx = kW / 2, cy = kH / 2;
    s.pic("toy/" + std::to_string(kInfoToy) + ".png", cx, cy + popup::kArtY);
    s.stars(2, cx, cy + popup::kStarsY);
    s.text(toyInfo(kInfoToy).name, cx, cy + popup::kInfoNameY, 30, kBlack);
    s.text(cubes(kInfoToy), cx, cy + popup::kInfoValueY, 30, kBlack);
    s.pic(s.dir("btn_sell.png"), cx, cy + popup::kInfoSellY);
    s.pic(s.dir("btn_done.png"), cx, cy + popup::kCloseY);
    return s;
}

Screen shopRooms(Lang l)
{
    // Starts from a plain Screen, not base, because the shop is a full scene and must not be
    // dimmed.
    Screen s;
    s.lang = l;
    s.pic("ui/shop_bg.png", kW / 2, kH / 2);
    s.pic("ui/btn_back.png", kW / 2 - 245, kH / 2 + 498);
    s.pic(s.dir("btn_crane_on.png"), kW / 2 - 101, kH / 2 + 498);
    // English uses the shared ui folder and the other languages their own, with the opposite
    // on/off word in the file name. The gacha screen swaps the words the other way round.
    s.pic(l == Lang::EN ? "ui/btn_room_on.png" : s.dir("btn_room_off.png"), kW / 2 + 61, kH / 2 + 498);
    s.text("200", kW / 2 - 234, kH / 2 + 387, 40, kBlack, 0, true);
    // Right-aligned with ax 1, so this number ends 234 units right of the middle as the other
    // begins 234 units left of it.
    s.text("5000", kW / 2 + 234, kH / 2 + 387, 40, kBlack, 1, true);
    const int rooms[5] = {1, 2, 9, 10, 3};
    for (int i = 0; i < 5; ++i) {
        // The constants add up to 208 above the middle, so the rows sit at y 776, 604, 432, 260
        // and 88.
        double x0 = kW / 2, y0 = kH / 2 + 380 - 172 * i + (10 - 6) * 172 - 820 - 40;
        s.pic("ui/shoplist_room" + std::to_string(rooms[i]) + ".png", x0, y0);
        s.text(roomInfo(rooms[i]).name, x0 - 160, y0 + 30, 30, kBlack, 0);
        // The first row stands for a room already owned: it gets the other button, no price and no
        // badge.
        bool owned = i == 0;
        s.pic(s.dir(owned ? "btn_full.png" : "btn_costcash.png"), x0 + 210, y0);
        // Room numbers start at 1, hence the -1. The price is drawn after the button so that it
        // lies on top.
        if (!owned) s.text(std::to_string(catalogue::rooms[rooms[i] - 1].price), x0 + 210 + 15, y0 - 63, 40, kWhite, 0.5, true);
        if (i > 0) s.pic("ui/notification_big.png", x0 - 300 + 8, y0 - 80 + 141);
    }
    return s;
}

Screen gacha(Lang l)
{
    Screen s;
    s.lang = l;
    s.pic("ui/shop_bg.png", kW / 2, kH / 2);
    s.pic("ui/btn_back.png", kW / 2 - 245, kH / 2 + 498);
    s.pic(l == Lang::EN ? "ui/btn_crane_off.png" : s.dir("btn_crane_off.png"), kW / 2 - 101, kH / 2 + 498);
    s.pic(l == Lang::EN ? "ui/btn_room_off.png" : s.dir("btn_room_on.png"), kW / 2 + 61, kH / 2 + 498);
    s.pic("ui/gachabox1.png", kW / 2, kH / 2 - 83);
    Image g = loadPng(fullPath("ui/gacha.png"));
    // With ay 0 the given y is the picture's bottom edge. Subtracting half its height keeps its
    // middle at y 718 whatever size the file has.
    s.pic("ui/gacha.png", kW / 2, kH / 2 + 150 - g.h() / 2.0, 1.0, 0.5, 0.0);
    s.pic(s.dir("btn_gacha.png"), kW / 2, kH / 2 - 370);
    s.text("1000", kW / 2, kH / 2 - 420, 40, kWhite, 0.5, true);
    s.pic("ui/notification_big.png", kW / 2 - 150, kH / 2 - 370 + 38);
    return s;
}

} // namespace

void writeMockups(const std::string& path)
{
    // All 36 screens are kept at full size until the sheet is painted. Their order here decides
    // their place on it.
    std::vector<Screen> screens;
    for (Lang l : {Lang::EN, Lang::KO, Lang::JA}) {
        screens.push_back(prizePopup(l));
        screens.push_back(craneList(l));
        screens.push_back(toyList(l));
        screens.push_back(goldLess(l));
        screens.push_back(fullPopup(l));
        screens.push_back(confirm(l));
        screens.push_back(options(l));
        screens.push_back(bonusRoom(l));
        screens.push_back(unlock(l));
        screens.push_back(info(l));
        screens.push_back(shopRooms(l));
        screens.push_back(gacha(l));
    }
    // Equal to the number of popups pushed per language, so one row holds one language. Adding a
    // popup means raising this too, or the rows shift.
    const int cols = 12;
    const double scale = 0.4;
    // Truncated to whole pixels: a tile is 256 wide and 454 high.
    int cw = int(kW * scale), ch = int(kH * scale);
    // Rounds the row count up, so a part-filled last row still gets space. 36 screens give (36 +
    // 11) / 12 = 3 rows and a sheet of 3072 x 1362.
    Image sheet(cols * cw, int((screens.size() + cols - 1) / cols) * ch);
    // Index 13 is column 1 of row 1, the Korean crane list, painted at (256, 454).
    for (size_t i = 0; i < screens.size(); ++i) sheet.paint(screens[i].img, double(i % cols) * cw, double(i / cols) * ch, scale);
    cairo_surface_write_to_png(sheet.surface(), path.c_str());
    std::printf("contact sheet: %s\n", path.c_str());
}

} // namespace gen
