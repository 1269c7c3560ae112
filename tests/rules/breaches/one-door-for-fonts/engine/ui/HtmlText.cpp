// Opens a new font at a fixed 16 points on each call, null on failure.
TTF_Font* HtmlText::face(const char* path) { return TTF_OpenFont(path, 16); }
