// Creates widgets, nodes and the single Registry. A widget whose init refuses is deleted and null
// returned; one that succeeds is autoreleased, so whoever keeps it must retain it.
Widget* Widget::create()
{
    auto* widget = new Widget();
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

Registry* Registry::getInstance()
{
    if (!g_instance) g_instance = new Registry();
    return g_instance;
}

void Registry::destroyInstance()
{
    delete g_instance;
    // Without this the next getInstance would return the freed registry instead of building a new
    // one.
    g_instance = nullptr;
}

Node* Node::create() { return engine::create(new Node(), &Node::init); }
