// Unbinds the active texture unit's 2D texture by binding name 0.
void Blur::apply() { ::glBindTexture(GL_TEXTURE_2D, 0); }
