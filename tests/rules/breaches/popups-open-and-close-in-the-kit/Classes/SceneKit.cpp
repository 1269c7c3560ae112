// Makes the black picture, and shrinks shown to scale zero in 0.3 seconds with a back-in easing.
engine::Sprite* dim(engine::Node* layer)
{
    engine::Sprite* black = picture("ui/black.png");
    shown->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0.0f)));
}
