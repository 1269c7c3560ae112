// Closing runs a 0.3-second shrink of the panel to scale zero; opening makes the shade, panel and
// bar pictures and gets one more from popup.open.
void ShopScene::closeByHand()
{
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.0f), nullptr));
}

void ShopScene::openByHand()
{
    engine::Sprite* shade = kit::picture("ui/black.png");
    engine::Sprite* panel = engine::Sprite::create("ui/black_won.png");
    engine::Sprite* bar = kit::picture("webview/blackbar_logover.png");
    engine::Sprite* shown = popup.open("ui/black_won.png", 1.0f);
}
