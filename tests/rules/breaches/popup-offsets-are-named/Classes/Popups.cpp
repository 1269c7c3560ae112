void ByNumber::open(Sprite* panel, const Size& size, float cx, float cy)
{
    title->setPosition(cx, cy + 395);
    mark->setPosition(size.width / 2 + 165, size.height / 2 + popup::kArtY);
    name->setPosition(cx, cy + popup::kFirstLineY);
    // done->setPosition(cx, cy - 402); a comment is not a place
    stripX = cx - scrolled;
    sum = acx + 10;
}
