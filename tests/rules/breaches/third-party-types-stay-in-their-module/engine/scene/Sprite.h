/* A sprite refers to its physics body and font by pointer only, so forward declarations are
   enough; both start null. */
struct cpBody;
typedef struct _TTF_Font TTF_Font;
class Sprite {
    cpBody* _body = nullptr;
    TTF_Font* _font = nullptr;
};
