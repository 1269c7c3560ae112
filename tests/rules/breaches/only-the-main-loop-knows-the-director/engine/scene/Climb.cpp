namespace engine { class Director { public: static Director* getInstance(); }; }
// The Director installs the context this file reads.
float Climb::scale() { return engine::Director::getInstance()->getContentScaleFactor(); }
