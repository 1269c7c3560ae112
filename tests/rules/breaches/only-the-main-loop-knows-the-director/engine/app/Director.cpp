// Hands out g_director as it stands and creates nothing on demand.
Director* Director::getInstance() { return g_director; }
