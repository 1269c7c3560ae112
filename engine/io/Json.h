// JSON text into Value trees (objects -> ValueMap, arrays -> ValueVector, null -> a null Value).
// Nothing throws: bad text logs one line naming its source and gives a null Value.
#pragma once

#include "engine/base/Value.h"

#include <string>

namespace engine::Json {

// `what` names the text in the log line (a file name, "skeleton", ...).
Value parse(const std::string& text, const std::string& what = "JSON text");
// Reads the file through FileUtils; a missing file is the one line FileUtils logs and a null Value.
Value parseFile(const std::string& filename);

} // namespace engine::Json
