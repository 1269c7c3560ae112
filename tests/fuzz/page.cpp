// Any bytes as a news page: HTML, then (after the first NUL) a style sheet it links, then (after the second) a
// picture it shows, through the bounds, the parse, the layout at two zooms and the painting of its top and end.
#include "FuzzSupport.h"

#include <string>

#include "engine/ui/HtmlBounds.h"
#include "engine/ui/HtmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t a = bytes.find('\0');
    const size_t b = a == std::string::npos ? std::string::npos : bytes.find('\0', a + 1);
    const std::string html = bytes.substr(0, a);
    const std::string css = a == std::string::npos ? "" : bytes.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    const std::string picture = b == std::string::npos ? "" : bytes.substr(b + 1);

    engine::boundHtml(html);
    auto resources = std::make_shared<engine::HtmlResources>(1u << 20);
    resources->addStyleSheet("https://fuzz.example/s.css", css);
    if (!picture.empty()) resources->addImage("https://fuzz.example/p.png", picture);
    auto doc = engine::HtmlDocument::create("<link rel=stylesheet href=s.css><img src=p.png>" + html,
                                            "https://fuzz.example/", resources);
    if (!doc) return 0;
    for (float zoom : {1.0f, 2.5f}) {
        const int width = static_cast<int>(320 * zoom);
        const int height = doc->layout(width, static_cast<int>(480 * zoom), zoom);
        doc->paint(0, 0, width, 128);
        doc->paint(0, height > 128 ? height - 128 : 0, width, 128);
        doc->linkAt(width / 2, 20);
    }
    doc->text();
    doc->missingResources();
    return 0;
}
