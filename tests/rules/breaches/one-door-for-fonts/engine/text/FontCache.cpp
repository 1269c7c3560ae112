// Opens the font through SDL_ttf at the size asked for; a failure comes back as null.
TTF_Font* FontCache::open(const char* path, int size) { return TTF_OpenFont(path, size); }
