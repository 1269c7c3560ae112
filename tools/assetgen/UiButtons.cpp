// Every button picture: the normal and pushed images (and the disabled or on/off ones where the game
// names them), with labels in the language of their folder.
#include "Gen.h"
#include "UiKit.h"

#include <array>
#include <string>
#include <vector>

namespace gen {

namespace {

using Texts = std::array<const char*, 3>;   // English, Korean, Japanese

constexpr Lang kLangs[3] = {Lang::EN, Lang::KO, Lang::JA};

std::string file(Lang l, const std::string& name) { return std::string(langFolder(l)) + "/" + name + ".png"; }

// name.png and name_pushed.png, in ui/ only or in all three language folders.
void pair(const std::string& name, bool lang, int w, int h, const Texts& t, ButtonStyle st, const std::string& pushedName = "")
{
    for (int i = 0; i < (lang ? 3 : 1); ++i) {
        Lang l = kLangs[i];
        button(w, h, t[size_t(i)], l, Look3::Normal, st).save(file(l, name));
        std::string pn = pushedName.empty() ? name + "_pushed" : pushedName;
        if (l == Lang::JA && name == "btn_cancel") {
            // the Japanese pushed cancel picture is asked for under this spelling
            button(w, h, t[size_t(i)], l, Look3::Pushed, st).save(file(l, "btn_cacel_pushed"));
        }
        button(w, h, t[size_t(i)], l, Look3::Pushed, st).save(file(l, pn));
    }
}

// The play scene's three big buttons: their centres are 54 under the crane name and power labels, so the
// face is a low one at the bottom of the picture, clear of the labels above it.
void playPair(const std::string& name, ButtonStyle st)
{
    constexpr int kW = 170, kH = 110, kFaceH = 84;
    for (Look3 look : {Look3::Normal, Look3::Pushed}) {
        Image img(kW, kH);
        img.paintCentered(button(kW, kFaceH, "", Lang::EN, look, st), kW / 2.0, kH - kFaceH / 2.0, 1.0);
        img.save(file(Lang::EN, look == Look3::Normal ? name : name + "_pushed"));
    }
}

void single(const std::string& name, bool lang, int w, int h, const Texts& t, ButtonStyle st, Look3 look)
{
    for (int i = 0; i < (lang ? 3 : 1); ++i) button(w, h, t[size_t(i)], kLangs[i], look, st).save(file(kLangs[i], name));
}

// The largest text size (up to the button's own) at which every caption fits beside the icon of a w x h button.
double fittingPx(const std::vector<std::string>& captions, Lang l, int w, int h)
{
    const double faceH = h - 6 - 7, faceW = w - 6;  // the candy's inset and depth
    const double room = faceW - 24 - faceH * 0.62 - 4;
    double px = faceH * 0.46;
    for (const std::string& c : captions)
        while (px > 10 && measureText(c, Font{px, true}, l).w > room) px -= 0.5;
    return px;
}

ButtonStyle style(Color face, const std::string& ic = "", double radius = 0)
{
    ButtonStyle s;
    s.face = face;
    s.icon = ic;
    s.radius = radius;
    return s;
}

// A round on/off switch: an icon with a caption; "off" is greyed and struck through.
Image toggle(const std::string& ic, const char* caption, Lang l, bool on, Color face)
{
    int w = 110, h = 114;
    Image img(w, h);
    cairo_t* cr = img.cr();
    Rect f = candy(cr, 4, 4, w - 8, h - 8, face, on ? Look3::Normal : Look3::Disabled, 26, 7);
    icon(cr, ic, f.x + f.w / 2, f.y + f.h * 0.4, f.h * 0.5, on ? kWhite : hex(0xf0f0f0));
    if (!on) {
        cairo_new_path(cr);
        cairo_move_to(cr, f.x + f.w * 0.25, f.y + f.h * 0.68);
        cairo_line_to(cr, f.x + f.w * 0.75, f.y + f.h * 0.12);
        ink(cr, 9);
        cairo_new_path(cr);
        cairo_move_to(cr, f.x + f.w * 0.25, f.y + f.h * 0.68);
        cairo_line_to(cr, f.x + f.w * 0.75, f.y + f.h * 0.12);
        ink(cr, 4.5, hex(0xff5a6e));
    }
    if (*caption) {
        label(cr, caption, f.x + f.w / 2, f.y + f.h * 0.82, 19, l, on ? face : grey(face, 0.85), f.w - 14, 24);
    } else {
        cairo_new_path(cr);
        path::circle(cr, f.x + f.w / 2, f.y + f.h * 0.82, 7);
        fillPlush(cr, on ? hex(0x6dff7a) : hex(0x9a9aa4));
        ink(cr, 2.5);
    }
    return img;
}

// Shop tabs: the selected one stands up bright, the other lies flat and pale.
Image tab(const std::string& ic, const char* text, Lang l, bool selected, Color face)
{
    int w = 152, h = 92;
    Image img(w, h);
    cairo_t* cr = img.cr();
    Color c = selected ? face : mix(grey(face, 0.6), kWhite, 0.25);
    Rect f = candy(cr, 3, selected ? 3 : 10, w - 6, h - (selected ? 6 : 13), c, Look3::Normal, 22, selected ? 8 : 4);
    icon(cr, ic, f.x + 24, f.y + f.h / 2, 28, selected ? kWhite : hex(0xf4f4f4));
    label(cr, text, f.x + 42 + (f.w - 42) / 2, f.y + f.h / 2, 28, l, c, f.w - 54, f.h - 10);
    if (selected) {
        cairo_new_path(cr);
        path::star(cr, w - 16, 14, 9, 4, 5);
        fillSolid(cr, hex(0xffe680));
        ink(cr, 2);
    }
    return img;
}

// A buy button with a dark price plate at the bottom, where the game writes the price in white.
Image priceButton(int w, int h, double plateFromBottom, const char* text, Lang l, Look3 look, Color face, bool owned)
{
    Image img(w, h);
    cairo_t* cr = img.cr();
    double plateH = 40, plateY = h - plateFromBottom - plateH / 2;
    // plate
    cairo_new_path(cr);
    path::rrect(cr, 8, plateY, w - 16, plateH, plateH / 2);
    fillSolid(cr, owned ? hex(0x3d8f4a) : hex(0x3b2f57));
    ink(cr, 3);
    if (!owned) cubeShape(cr, 8 + plateH / 2 + 2, plateY + plateH / 2, plateH * 0.72);
    double faceBottom = plateY - 4;
    Rect f = candy(cr, 3, 3, w - 6, faceBottom - 3, face, look, 22, 7);
    if (owned) {
        icon(cr, "check", f.x + 26, f.y + f.h / 2, 30, kWhite);
        label(cr, text, f.x + 26 + (f.w - 26) / 2 + 4, f.y + f.h / 2, 28, l, face, f.w - 64, f.h - 8);
        icon(cr, "check", w / 2.0, plateY + plateH / 2, 24, hex(0xb8f5c0));
    } else {
        label(cr, text, f.x + f.w / 2, f.y + f.h / 2, 34, l, face, f.w - 20, f.h - 8);
    }
    return img;
}

} // namespace

void registerUiButtons()
{
    addJob("ui/buttons-popup", 1, 4.0, [] {
        pair("btn_ok", true, 220, 86, {"OK", "확인", "OK"}, style(pal::green, "check"));
        pair("btn_done", true, 220, 86, {"DONE", "완료", "完了"}, style(pal::green, "check"));
        pair("btn_yes", true, 220, 86, {"YES", "예", "はい"}, style(pal::green));
        pair("btn_no", true, 220, 86, {"NO", "아니요", "いいえ"}, style(pal::red));
        pair("btn_cancel", true, 220, 86, {"CANCEL", "취소", "キャンセル"}, style(pal::red, "x"));
        pair("btn_use", true, 220, 86, {"USE", "사용", "使う"}, style(pal::green, "crane"));
        pair("btn_usead", true, 220, 86, {"TRY 3 TIMES", "3회 체험", "3回おためし"}, style(pal::purple, "video"));
        pair("btn_sell", true, 220, 86, {"SELL", "판매", "売る"}, style(pal::orange, "cube"));
        pair("btn_go", true, 150, 80, {"GO!", "가기", "行く"}, style(pal::blue, "right"));
        // Blank, for the desktop host's panels, which write their own captions on them.
        pair("host_button", false, 220, 86, {"", "", ""}, style(pal::orange));
        pair("host_button_quiet", false, 220, 86, {"", "", ""}, style(pal::grey));
        pair("btn_costad", true, 150, 86, {"FREE", "무료", "無料"}, style(pal::purple, "video"));
        pair("btn_costcash100", false, 150, 86, {"1000", "", ""}, style(pal::green, "cube"));
        single("btn_costcash100_off", false, 150, 86, {"1000", "", ""}, style(pal::green, "cube"), Look3::Disabled);
    });
    addJob("ui/buttons-lobby", 1, 4.0, [] {
        ButtonStyle big = style(pal::green, "play", 0);
        big.textPx = 46;
        pair("btn_start", true, 300, 110, {"START", "시작", "スタート"}, big);
        ButtonStyle unl = style(pal::orange, "unlock");
        unl.textPx = 42;
        pair("btn_unlock", true, 300, 110, {"UNLOCK", "잠금 해제", "アンロック"}, unl);
        ButtonStyle qs = style(pal::purple, "video");
        qs.textPx = 38;
        pair("btn_quickstart", true, 300, 110, {"QUICK START", "바로 시작", "すぐスタート"}, qs);
        pair("btn_dolls", true, 200, 76, {"DOLLS", "인형", "人形"}, style(pal::pink, "bear"));
        pair("btn_reward", true, 200, 76, {"REWARD", "보상", "報酬"}, style(pal::yellow, "gift"));
        single("btn_rewarddone", true, 200, 76, {"RECEIVED", "받음", "受取済"}, style(pal::yellow, "check"), Look3::Disabled);
        ButtonStyle top = style(pal::purple, "house", 26);
        top.stacked = true;
        pair("btn_room", true, 150, 100, {"ROOM", "룸", "ルーム"}, top);
        top.face = pal::orange;
        top.icon = "cart";
        pair("btn_shop", true, 150, 100, {"SHOP", "상점", "ショップ"}, top);
        pair("btn_options", false, 110, 100, {"", "", ""}, style(pal::blue, "gear", 26));
        pair("btn_admain", false, 110, 100, {"", "", ""}, style(pal::purple, "video", 26));
        pair("btn_back", false, 110, 100, {"", "", ""}, style(pal::blue, "back", 26));
        ButtonStyle share = style(pal::teal, "share", 24);
        share.textPx = 30;
        pair("btn_share", true, 150, 84, {"SHARE", "공유", "シェア"}, share);
    });
    addJob("ui/buttons-options", 1, 4.0, [] {
        // Side by side in the options: one text size for both, the size the longer caption fits at.
        const Texts achievements = {"Achievements", "업적", "実績"}, rankings = {"Rankings", "랭킹", "ランキング"};
        for (int i = 0; i < 3; ++i) {
            const Lang l = kLangs[i];
            const double px = fittingPx({achievements[size_t(i)], rankings[size_t(i)]}, l, 220, 100);
            ButtonStyle a = style(pal::yellow, "trophy", 28), r = style(pal::teal, "podium", 28);
            a.textPx = r.textPx = px;
            for (Look3 look : {Look3::Normal, Look3::Pushed}) {
                const std::string suffix = look == Look3::Normal ? "" : "_pushed";
                button(220, 100, achievements[size_t(i)], l, look, a).save(file(l, "btn_achievements" + suffix));
                button(220, 100, rankings[size_t(i)], l, look, r).save(file(l, "btn_leaderboards" + suffix));
            }
        }
        // Shown in every language from ui/ alone: pictures, no words (a cloud the game goes up to or comes from).
        ButtonStyle save = style(pal::blue, "cloudup", 28), load = style(pal::green, "clouddown", 28);
        save.iconSize = load.iconSize = 84;
        pair("btn_save", false, 220, 100, {"", "", ""}, save);
        pair("btn_load", false, 220, 100, {"", "", ""}, load);
        pair("btn_more", false, 110, 114, {"", "", ""}, style(pal::orange, "news", 26));
        for (int on = 0; on < 2; ++on) {
            const char* state = on ? "on" : "off";
            // one picture for every language: a lamp says on or off instead of a word
            toggle("note", "", Lang::EN, on, pal::pink).save(std::string("ui/btn_bgm_") + state + ".png");
            toggle("speaker", "", Lang::EN, on, pal::blue).save(std::string("ui/btn_sfx_") + state + ".png");
            const Texts cap = on ? Texts{"ON", "켜짐", "オン"} : Texts{"OFF", "꺼짐", "オフ"};
            for (int i = 0; i < 3; ++i)
                toggle("bell", cap[size_t(i)], kLangs[i], on, pal::yellow).save(file(kLangs[i], std::string("btn_noti_") + state));
        }
    });
    addJob("ui/buttons-shop", 1, 4.0, [] {
        // In ui/ the crane tab shows "off" while it is the open tab and the room tab shows "on" while it is;
        // in ui_kr/ and ui_jp/ both tabs show "off" while open.
        const Texts crane = {"CRANE", "크레인", "クレーン"}, room = {"ROOM", "룸", "ルーム"};
        for (int i = 0; i < 3; ++i) {
            Lang l = kLangs[i];
            tab("crane", crane[size_t(i)], l, true, pal::orange).save(file(l, "btn_crane_off"));
            tab("crane", crane[size_t(i)], l, false, pal::orange).save(file(l, "btn_crane_on"));
            bool english = l == Lang::EN;
            tab("house", room[size_t(i)], l, english, pal::purple).save(file(l, "btn_room_on"));
            tab("house", room[size_t(i)], l, !english, pal::purple).save(file(l, "btn_room_off"));
        }
        const Texts buy = {"BUY", "구매", "購入"}, owned = {"OWNED", "보유", "所持"};
        for (int i = 0; i < 3; ++i) {
            Lang l = kLangs[i];
            // the price label sits 63 below the button's centre, 15 right of it
            priceButton(160, 170, 170 / 2.0 - 63, buy[size_t(i)], l, Look3::Normal, pal::green, false).save(file(l, "btn_costcash"));
            priceButton(160, 170, 170 / 2.0 - 63, buy[size_t(i)], l, Look3::Pushed, pal::green, false).save(file(l, "btn_costcash_pushed"));
            priceButton(160, 170, 170 / 2.0 - 63, owned[size_t(i)], l, Look3::Normal, pal::teal, true).save(file(l, "btn_full"));
        }
        const Texts draw = {"DRAW!", "뽑기!", "ガチャ!"};
        for (int i = 0; i < 3; ++i) {
            Lang l = kLangs[i];
            // the price (white) is written 50 below the button's centre
            priceButton(280, 150, 150 / 2.0 - 50, draw[size_t(i)], l, Look3::Normal, pal::pink, false).save(file(l, "btn_gacha"));
            priceButton(280, 150, 150 / 2.0 - 50, draw[size_t(i)], l, Look3::Pushed, pal::pink, false).save(file(l, "btn_gacha_pushed"));
        }
    });
    addJob("ui/buttons-play", 1, 2.0, [] {
        ButtonStyle arrow = style(pal::blue, "left", 30);
        arrow.iconSize = 58;
        playPair("btn_left", arrow);
        arrow.icon = "right";
        playPair("btn_right", arrow);
        ButtonStyle down = style(pal::red, "down", 0);
        down.iconSize = 60;
        playPair("btn_down", down);
        pair("btn_pause", false, 86, 86, {"", "", ""}, style(pal::orange, "pause", 24));
        pair("btn_toylist", false, 86, 86, {"", "", ""}, style(pal::pink, "list", 24));
        // the play HUD is read from ui/ only; copies in the language folders keep every folder complete
        for (const char* n : {"btn_left", "btn_right", "btn_down", "btn_pause", "btn_toylist"})
            for (Lang l : {Lang::KO, Lang::JA}) {
                for (const char* suffix : {"", "_pushed"}) {
                    Image img = loadPng(fullPath(std::string("ui/") + n + suffix + ".png"));
                    img.save(file(l, std::string(n) + suffix));
                }
            }
    });
}

} // namespace gen
