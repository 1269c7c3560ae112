// screens_upscale IN.png OUT.png: the picture at twice its size (smoothly scaled), for measuring what pictures
// drawn for 2x windows would cost (tools/screens/measure-2x.sh); the game never loads its output.
#include <cairo.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: screens_upscale IN.png OUT.png\n", stderr);
        return 2;
    }
    cairo_surface_t* in = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(in) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "screens_upscale: cannot read %s\n", argv[1]);
        return 1;
    }
    const int w = cairo_image_surface_get_width(in), h = cairo_image_surface_get_height(in);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * w, 2 * h);
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, in, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(out, argv[2]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    cairo_surface_destroy(in);
    if (!ok) std::fprintf(stderr, "screens_upscale: cannot write %s\n", argv[2]);
    return ok ? 0 : 1;
}
