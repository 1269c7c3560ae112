// Builds textures from a page file or from bytes in memory, first allocating, then loading; a
// texture whose load is refused is deleted and null returned, so callers must check.
Texture2D* Texture2D::createWithPageFile(const std::string& fullPath)
{
    auto* t = new Texture2D();
    if (!t->openPage(fullPath)) {
        delete t;
        return nullptr;
    }
    return t;
}

Texture2D* Texture2D::createFromMemory(const unsigned char* bytes, size_t size)
{
    auto* t = new Texture2D();
    if (!t->decode(bytes, size)) {
        delete t;
        return nullptr;
    }
    return t;
}
