// Review grids: every toy, machine, crane, room and UI picture read back from the output folder and laid
// out with its name, on a checkerboard so transparency shows; and the popups assembled as the scenes do.
#include "Catalog.h"
#include "Gen.h"
#include "Paint.h"
#include "Shapes.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gen {

void writeMockups(const std::string& path);

namespace {

struct Entry {
    std::string file;    // relative to the output folder
    std::string label;
};

void checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 12 < h; ++j)
        for (int i = 0; i * 12 < w; ++i) {
            double v = ((i + j) % 2) ? 0.86 : 0.94;
            cairo_set_source_rgb(cr, v, v, v + 0.02);
            cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Cells of cellW x cellH pixels; each picture is scaled down to fit (never up beyond `maxScale`).
void sheet(const std::string& path, const std::string& title, const std::vector<Entry>& items, int cols, int cellW,
           int cellH, double maxScale)
{
    int rows = int((items.size() + size_t(cols) - 1) / size_t(cols));
    int top = 48, labelH = 30;
    Image img(cols * cellW, top + rows * (cellH + labelH));
    cairo_t* cr = img.cr();
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.26);
    cairo_paint(cr);
    TextLook tl;
    tl.fill = kWhite;
    drawTextLeft(cr, title, 10, 24, Font{24, true}, tl);
    for (size_t i = 0; i < items.size(); ++i) {
        double x = double(i % size_t(cols)) * cellW, y = top + double(i / size_t(cols)) * (cellH + labelH);
        checker(cr, x + 2, y + 2, cellW - 4, cellH - 4);
        Image pic = loadPng(fullPath(items[i].file));
        double s = std::min({maxScale, (cellW - 8.0) / pic.w(), (cellH - 8.0) / pic.h()});
        img.paintCentered(pic, x + cellW / 2.0, y + cellH / 2.0, s);
        TextLook lt;
        lt.fill = hex(0xf4f4ee);
        drawText(cr, items[i].label, x + cellW / 2.0, y + cellH + labelH / 2.0, Font{12, false}, lt, cellW - 6, labelH - 4);
    }
    cairo_surface_write_to_png(img.surface(), path.c_str());
    std::printf("contact sheet: %s\n", path.c_str());
}

// The crane of each type with its physics outlines, open as it drops and closed by 75 degrees around a
// toy, as the play scene swings the arms about their pivots (42 to each side of the body's centre).
void craneShapesSheet(const std::string& path)
{
    const int cellW = 420, cellH = 300;
    Image img(cellW * 2, cellH * kCranes);
    cairo_t* cr = img.cr();
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.97);
    cairo_paint(cr);
    Image body = loadPng(fullPath("crane_leg/70/crane_body.png"));
    Image toy = loadPng(fullPath("toy/1.png"));
    auto outline = [&](const std::vector<Poly>& pieces, Color c) {
        for (const Poly& p : pieces) {
            cairo_new_path(cr);
            path::poly(cr, p);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.9);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    };
    for (int t = 1; t <= kCranes; ++t) {
        for (int closed = 0; closed < 2; ++closed) {
            double bx = cellW * closed + cellW / 2.0, by = cellH * (t - 1) + 110;
            if (closed) img.paintCentered(toy, bx, by + 96);
            img.paintCentered(body, bx, by);
            for (int side = 0; side < 2; ++side) {
                ArmGeometry g = armGeometry(t, side == 0);
                Image arm = loadPng(fullPath("crane_leg/70/" + std::to_string(t) + (side == 0 ? "crane90_left.png" : "crane90_right.png")));
                cairo_save(cr);
                cairo_translate(cr, bx + (side == 0 ? -42 : 42), by);
                cairo_rotate(cr, (closed ? (side == 0 ? -75 : 75) : 0) * M_PI / 180);
                cairo_translate(cr, -g.pivotX, -g.pivotY);
                cairo_set_source_surface(cr, arm.surface(), 0, 0);
                cairo_paint(cr);
                outline(g.pieces, hex(0xff2040));
                cairo_restore(cr);
            }
            cairo_save(cr);
            cairo_translate(cr, bx - body.w() / 2.0, by - body.h() / 2.0);
            outline(craneBodyPieces(), hex(0x0044ff));
            cairo_restore(cr);
            TextLook tl;
            tl.fill = kInk;
            drawTextLeft(cr, std::to_string(t) + (closed ? " closed" : " open"), cellW * closed + 8, cellH * (t - 1) + 16, Font{16, true}, tl);
        }
    }
    cairo_surface_write_to_png(img.surface(), path.c_str());
    std::printf("contact sheet: %s\n", path.c_str());
}

std::string bytesOf(const std::string& rel)
{
    std::ifstream in(fullPath(rel), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pictures of a folder of the output, by name.
std::vector<std::string> pngsIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code err;
    for (const auto& e : std::filesystem::directory_iterator(fullPath(folder), err)) {
        std::string n = e.path().filename().string();
        if (n.size() > 4 && n.substr(n.size() - 4) == ".png") names.push_back(n);
    }
    // The folder's own order is the file system's: sort so the sheet reads the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void writeContactSheets(const std::string& path)
{
    std::string stem = path;
    if (stem.size() > 4 && stem.substr(stem.size() - 4) == ".png") stem = stem.substr(0, stem.size() - 4);

    std::vector<Entry> toys;
    for (int t = 1; t <= kToyCount; ++t) {
        if (t > kRealToys + 1) break;   // the placeholders are all the same picture
        std::string name = t <= kRealToys ? toyInfo(t).name : "238-300";
        toys.push_back({"toy/" + std::to_string(t) + ".png", std::to_string(t) + " " + name + (toyInfo(t).rare ? " *" : "")});
    }
    sheet(stem + "-toys.png", "Toys (* rare)", toys, 20, 110, 120, 1.0);

    std::vector<Entry> machines;
    for (int m = 1; m <= kMachines; ++m) {
        machines.push_back({"machine/machine_color" + std::to_string(m) + ".png", std::to_string(m) + " card"});
        machines.push_back({"machine/machine_black" + std::to_string(m) + ".png", std::to_string(m) + " locked"});
        machines.push_back({"machine_illu/bg" + std::to_string(m) + ".png", std::to_string(m) + " backdrop"});
        machines.push_back({"machine_banner/banner" + std::to_string(m) + ".png", std::to_string(m) + " banner"});
    }
    for (const char* f : {"machine_in", "machine_in1", "machine_cover", "machine_cover1", "machine_controller"})
        machines.push_back({std::string("machine_illu/") + f + ".png", f});
    sheet(stem + "-machines.png", "Machines", machines, 8, 240, 300, 1.0);

    std::vector<Entry> cranes;
    for (int c = 1; c <= kCranes; ++c) {
        std::string n = std::to_string(c);
        cranes.push_back({"crane_leg/crane" + n + ".png", n + " list"});
        cranes.push_back({"crane_leg/70/" + n + "crane_cover.png", n + " cover"});
        cranes.push_back({"crane_leg/70/" + n + "crane90_left.png", n + " left"});
        cranes.push_back({"crane_leg/70/" + n + "crane90_right.png", n + " right"});
        cranes.push_back({"crane_leg/70/" + n + "crane_long.png", n + " rope"});
    }
    cranes.push_back({"crane_leg/70/crane_body.png", "body"});
    sheet(stem + "-cranes.png", "Cranes", cranes, 10, 200, 230, 1.0);
    craneShapesSheet(stem + "-crane-shapes.png");

    std::vector<Entry> rooms;
    for (int r = 1; r <= kRooms; ++r) rooms.push_back({"room/room" + std::to_string(r) + ".png", std::to_string(r) + " " + roomInfo(r).name});
    rooms.push_back({"room/room_bg.png", "room_bg"});
    for (int r = 1; r <= 10; ++r) rooms.push_back({"ui/shoplist_room" + std::to_string(r) + ".png", "shop row " + std::to_string(r)});
    sheet(stem + "-rooms.png", "Rooms", rooms, 8, 240, 330, 1.0);

    // Every UI picture of the three language folders.
    std::vector<Entry> ui;
    for (const char* folder : {"ui", "ui_kr", "ui_jp", "webview", "particle/crane", "title"})
        for (const std::string& n : pngsIn(folder)) ui.push_back({std::string(folder) + "/" + n, std::string(folder) + "/" + n});
    sheet(stem + "-ui.png", "UI", ui, 12, 200, 180, 1.0);

    // Every picture of the language folders side by side in English, Korean and Japanese: each must speak its
    // own language (a copy of the English one is marked).
    std::vector<Entry> languages;
    for (const std::string& n : pngsIn("ui_kr")) {
        const std::string en = "ui/" + n, ko = "ui_kr/" + n, ja = "ui_jp/" + n;
        const std::string english = bytesOf(en);
        languages.push_back({en, en});
        languages.push_back({ko, bytesOf(ko) == english ? "ko SAME AS ENGLISH" : "ko"});
        languages.push_back({ja, bytesOf(ja) == english ? "ja SAME AS ENGLISH" : "ja"});
    }
    sheet(stem + "-languages.png", "Pictures with words: English, Korean, Japanese", languages, 12, 200, 180, 1.0);
    writeMockups(stem + "-popups.png");
}

} // namespace gen
