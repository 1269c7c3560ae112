// screens_sheet: lays screenshots out on one contact sheet, in the order given, each scaled down with its
// name underneath, so a whole pass over the game can be reviewed in one picture.
//
//   screens_sheet -o SHEET.png [-t TITLE] [-c COLUMNS] [-s SCALE] SHOT.png...
//
// A shot that cannot be read gets a red cell saying so: a missing screen must show, not vanish.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Defaults for a run that names only the output and the shots. `scale` applies to the first
// readable shot, and the cell size follows from it.
struct Options {
    std::string out;
    std::string title = "grabbaroo";
    int columns = 8;
    double scale = 1.0 / 3.0;
    std::vector<std::string> shots;
};

// Returns false after printing the reason or the usage, and main then exits with 2. Options and
// shots may be mixed; shots keep their order.
bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the value, so the loop does not read it again as a shot. A null result
        // means the message has already been printed.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "screens_sheet: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "-o") {
            const char* v = value("-o");
            if (!v) return false;
            o.out = v;
        } else if (a == "-t") {
            const char* v = value("-t");
            if (!v) return false;
            o.title = v;
        } else if (a == "-c") {
            const char* v = value("-c");
            if (!v) return false;
            o.columns = std::atoi(v);
        } else if (a == "-s") {
            const char* v = value("-s");
            if (!v) return false;
            o.scale = std::atof(v);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "screens_sheet: unknown option %s\n", a.c_str());
            return false;
        } else {
            o.shots.push_back(a);
        }
    }
    // atoi and atof return 0 for text that is not a number, so a bad -c or -s is caught here as
    // well. The later layout relies on at least one shot and one column, since it divides by the
    // column count.
    if (o.out.empty() || o.shots.empty() || o.columns < 1 || o.scale <= 0 || o.scale > 1) {
        std::fputs("usage: screens_sheet -o SHEET.png [-t TITLE] [-c COLUMNS] [-s SCALE] SHOT.png...\n", stderr);
        return false;
    }
    return true;
}

// The cell label: the file name without folder and extension.
std::string stem(const std::string& path)
{
    // The folder is cut off first so that a dot in its name cannot be taken for the extension:
    // "a.b/shot" gives "shot", and "a/shot.x.png" gives "shot.x".
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// (x, y) is the left end of the baseline, so the letters rise above y.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, double r, double g, double b)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) return 2;

    // Cells take the size of the first readable shot; a shot of another window shape is fitted into its cell whole,
    // centred, so a wide window's bars show as they do on screen.
    int shotW = 640, shotH = 1136;
    for (const std::string& s : o.shots) {
        // Cairo returns a surface in an error state, not null, when the file cannot be read. It
        // must be destroyed in both cases.
        cairo_surface_t* img = cairo_image_surface_create_from_png(s.c_str());
        bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
        if (ok) {
            shotW = cairo_image_surface_get_width(img);
            shotH = cairo_image_surface_get_height(img);
        }
        cairo_surface_destroy(img);
        if (ok) break;
    }
    // A 640 by 1136 shot at one third gives cells of 213 by 379.
    const int cellW = int(std::lround(shotW * o.scale)), cellH = int(std::lround(shotH * o.scale));
    const int gap = 8, labelH = 22, top = 44;
    // With fewer shots than columns the sheet shrinks to fit. The row count rounds up: 10 shots in
    // 8 columns need 2 rows.
    const int cols = std::min<int>(o.columns, int(o.shots.size()));
    const int rows = int((o.shots.size() + size_t(cols) - 1) / size_t(cols));
    // For that example the sheet is 8 + 8 * 221 = 1776 wide and 44 + 2 * 409 + 8 = 870 high.
    const int sheetW = gap + cols * (cellW + gap), sheetH = top + rows * (cellH + labelH + gap) + gap;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.2);
    cairo_paint(cr);
    text(cr, o.title + "  (" + std::to_string(o.shots.size()) + " screens)", gap, 30, 22, 1, 1, 1);

    int missing = 0;
    for (size_t i = 0; i < o.shots.size(); ++i) {
        // Shots fill row by row. With 8 columns and the cells above, i = 9 lands in column 1 of
        // row 1, at x = 229 and y = 453.
        const double x = gap + double(i % size_t(cols)) * (cellW + gap);
        const double y = top + double(i / size_t(cols)) * (cellH + labelH + gap);
        cairo_surface_t* img = cairo_image_surface_create_from_png(o.shots[i].c_str());
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
            // The smaller ratio keeps the whole shot visible. A 1136 by 640 shot in a 213 by 379
            // cell gets 0.1875, so it is drawn 213 by 120 with bars above and below.
            const double fit = std::min(cellW / iw, cellH / ih);
            cairo_save(cr);
            cairo_rectangle(cr, x, y, cellW, cellH);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.36);
            cairo_paint(cr);
            // The move comes before the scaling so that its offset counts in sheet pixels.
            cairo_translate(cr, x + (cellW - iw * fit) / 2, y + (cellH - ih * fit) / 2);
            cairo_scale(cr, fit, fit);
            // Cairo fixes the source to the transform in force when it is set, so this has to
            // follow the translate and scale. The filter belongs to that source and must be set
            // after it.
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            ++missing;
            cairo_set_source_rgb(cr, 0.6, 0.1, 0.1);
            cairo_rectangle(cr, x, y, cellW, cellH);
            cairo_fill(cr);
            text(cr, "missing", x + 10, y + cellH / 2.0, 18, 1, 1, 1);
        }
        cairo_surface_destroy(img);
        // The label is drawn for missing shots too, so the red cell shows which file failed.
        text(cr, stem(o.shots[i]), x, y + cellH + 16, 12, 0.9, 0.9, 0.86);
    }
    cairo_destroy(cr);
    // The status is kept so the surface can be released before the result is checked.
    cairo_status_t written = cairo_surface_write_to_png(sheet, o.out.c_str());
    cairo_surface_destroy(sheet);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "screens_sheet: cannot write %s\n", o.out.c_str());
        return 1;
    }
    if (missing) std::fprintf(stderr, "screens_sheet: %d of %zu shots missing in %s\n", missing, o.shots.size(), o.out.c_str());
    // Missing shots give exit code 1 even though the sheet has been written; a failed write gives
    // 1 as well.
    return missing ? 1 : 0;
}
