/*
 * Draws debug shapes and figures over the scene and lets F1 and F3 switch them. installOverlays
 * adds a key listener that flips two flags, and hands drawOverlays to the director; drawOverlays
 * reads the flags each time it runs. A caller's own drawing joins the same pass through
 * setTopOverlay. The state is process-wide, so it outlives scene changes.
 */
#include "desktop/Overlays.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/app/Director.h"
#include "engine/base/Redraw.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace desktop {

using namespace engine;

namespace {
bool g_physics = false;
bool g_frames = false;
std::function<void(Renderer*)> g_top;

// Rolling p50 / max over the last second of frames, per phase.
class FrameStats {
public:
    void add(const FrameTimes& t)
    {
        _samples[_next] = t;
        _next = (_next + 1) % _samples.size();
        _count = std::min(_count + 1, _samples.size());
    }
    std::string text() const
    {
        std::string out;
        char line[96];
        // The extra pass at p == Count makes the row of totals. Only the filled part is sorted, so
        // unused zeros cannot pull the figures down. With samples 4, 9 and 5, p50 is v[1] = 5 and
        // the worst is 9.
        for (int p = 0; p <= FrameTimes::Count; ++p) {
            std::array<double, 60> v{};
            for (size_t i = 0; i < _count; ++i) v[i] = p == FrameTimes::Count ? _samples[i].total() : _samples[i].ms[p];
            std::sort(v.begin(), v.begin() + static_cast<long>(_count));
            double p50 = _count ? v[_count / 2] : 0, worst = _count ? v[_count - 1] : 0;
            std::snprintf(line, sizeof line, "%-8s %6.2f %6.2f ms\n",
                          p == FrameTimes::Count ? "frame" : FrameTimes::phaseName(p), p50, worst);
            out += line;
        }
        return out;
    }

private:
    std::array<FrameTimes, 60> _samples{};
    size_t _next = 0;
    size_t _count = 0;
};

void drawOverlays(Renderer* renderer)
{
    Director* director = Director::getInstance();
    if (g_physics && director->getRunningScene()) director->getRunningScene()->drawPhysicsDebug(renderer);
    // Fed before the F3 check, so the panel has history to show the moment it is switched on.
    static FrameStats stats;
    stats.add(director->getLastFrameTimes());
    if (g_top) g_top(renderer);
    if (!g_frames) return;

    // Built once and kept for the process; drawn with the scene's renderer on top of everything.
    static Label* label = [] {
        Label* l = Label::createWithTTF("", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 18);
        l->retain();
        l->setAnchorPoint(Vec2(0, 1));
        l->setTextColor(Color4B(255, 255, 0, 255));
        return l;
    }();
    static LayerColor* panel = [] {
        LayerColor* p = LayerColor::create(Color4B(0, 0, 0, 160), 300, 160);
        p->retain();
        return p;
    }();
    // New text every 15th frame keeps the figures readable; the empty test fills the label on its
    // first showing, whatever the frame number.
    if (director->getTotalFrames() % 15 == 0 || label->getString().empty())
        label->setString("phase     p50    max\n" + stats.text());
    // With a visible height of 1136, top is 1128: the panel spans 964 to 1124 and the text hangs
    // down from 1124.
    float top = director->getVisibleSize().height - 8;
    panel->setPosition(4, top - 164);
    label->setPosition(10, top - 4);
    panel->visit(renderer, AffineTransform::identity(), 0);
    label->visit(renderer, AffineTransform::identity(), 0);
    // The figures are of every frame: while they show, no frame is left undrawn.
    redraw::mark();
}
} // namespace

bool physicsOverlayOn() { return g_physics; }
bool frameOverlayOn() { return g_frames; }
// The function is kept until replaced, so clear it before anything it captures is destroyed.
void setTopOverlay(std::function<void(Renderer*)> draw) { g_top = std::move(draw); }

void installOverlays()
{
    Director* director = Director::getInstance();
    // A second listener would flip each flag twice per press and so undo it.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_F1) g_physics = !g_physics;
        if (code == EventKeyboard::KeyCode::KEY_F3) g_frames = !g_frames;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1000);
    director->setOverlay(drawOverlays);
}

} // namespace desktop
