// The window over SDL_Window, which stays inside.
union SDL_Event;
class GLView {
public:
    void setEventFilter(bool (*filter)(const SDL_Event&));
    void* _window = nullptr;  // SDL_Window*
};
