/* Names SDL_ttf's font type without its header; the struct tag must match the library's own
   typedef. */
typedef struct _TTF_Font TTF_Font;
