// The host's screens drawn over the running scene: a full-screen layer at a very high z that (when modal) takes
// every touch and key press before the game does. Subclasses are the video, the panels and the toast.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Node;
class Sprite;
} // namespace engine

namespace host {

class Overlay {
public:
    enum class Input { Modal, PassThrough };
    // Far above anything a scene of the game uses.
    static constexpr int kBaseZ = 1000000;

    virtual ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Puts the overlay over the running scene, again after the scene was replaced; nothing without a scene.
    void attach(int z);
    // Runs the presses made since the last frame, then advances dt seconds.
    void frame(float dt);
    bool finished() const { return _finished; }
    engine::Node* root() const;

    // The buttons by caption: where they are in design units (an empty rect when there is none), and a
    // press as if tapped (run at the next frame, like a tap). Tests and scripted runs use them.
    engine::Rect buttonRect(const std::string& caption) const;
    bool press(const std::string& caption);
    std::vector<std::string> captions() const;
    // Every text shown, in the order it was added (titles, lines, countdown, captions).
    std::vector<std::string> texts() const;

protected:
    explicit Overlay(Input input, uint8_t dim = 200);
    virtual void tick(float) {}
    // The platform back key while the overlay is on top.
    virtual void onBack() {}
    // Marks the overlay done; the host removes it after this frame.
    void finish() { _finished = true; }

    engine::Size visibleSize() const;
    // The world rectangles of what a note must not cover in the running scene: its menu items and popup title
    // ribbons that show (visible all the way up, not faded out), less those drawn under an open popup's dimmer.
    static std::vector<engine::Rect> buttonsOnScreen();
    engine::LayerColor* addBox(const engine::Rect& rect, const engine::Color4B& color);
    // maxWidth > 0: a longer text is scaled down to that width.
    engine::Label* addLabel(const std::string& text, float size, const engine::Color4B& color, const engine::Vec2& at,
                            float maxWidth = 0);
    void addButton(const std::string& caption, const engine::Rect& rect, const engine::Color4B& color,
                   std::function<void()> onPress);
    // A button on one of the game's blank button pictures (a box of `color` when the picture is missing).
    void addButton(const std::string& caption, const engine::Rect& rect, const std::string& picture,
                   const engine::Color4B& color, std::function<void()> onPress);
    // One of the game's pictures centred at `at`; null when the file is missing.
    engine::Sprite* addPicture(const std::string& path, const engine::Vec2& at, int z = 1);

private:
    struct Button {
        std::string caption;
        engine::Rect rect;
        std::function<void()> onPress;
    };
    int buttonAt(const engine::Vec2& point) const;

    engine::RefPtr<engine::LayerColor> _root;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touches;
    engine::RefPtr<engine::EventListenerKeyboard> _keys;
    std::vector<Button> _buttons;
    std::vector<engine::Label*> _labels;  // children of _root, kept alive by it
    std::vector<std::function<void()>> _pressed;
    std::vector<engine::EventKeyboard::KeyCode> _keysDown;  // pressed while this overlay was on top
    int _downOn = -1;
    bool _finished = false;
};

} // namespace host
