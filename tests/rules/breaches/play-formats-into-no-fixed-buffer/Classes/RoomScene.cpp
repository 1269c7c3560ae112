// Builds a room's picture path in textBuffer: room 3 gives room/room3.png, and each call
// overwrites the last path.
void RoomScene::showRoom(int room) { std::snprintf(textBuffer, sizeof textBuffer, "room/room%d.png", room); }
