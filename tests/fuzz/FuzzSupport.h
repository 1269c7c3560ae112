// What the fuzz targets share: a private scratch folder, writing the input to a file there, and an engine with
// the null view (real nodes, textures and scenes, nothing rasterised) over the generated assets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A folder of this process's own, made once; `name` tells the targets' folders apart.
const std::string& scratchDir(const char* name);
// Empties the scratch folder (files an earlier input left, stores moved aside).
void clearScratch(const std::string& dir);
void writeBytes(const std::string& path, const uint8_t* data, size_t size);
// The assets folder: $GRABBAROO_ASSETS, else the one this build generated.
std::string assetsDir();
// FileUtils on the assets and a writable scratch folder, a null view on a fresh director, a virtual clock.
void startEngine(const std::string& writable);
// Ends the director (its scene leaves first) and the view.
void stopEngine();
// Runs n frames of the director.
void frames(int n);
// Writes "key<TAB>type<TAB>value" lines (as --dump-store prints them) into the current store, in one batch;
// a line that is not one is passed over.
void putStoreRows(const uint8_t* data, size_t size);

} // namespace fuzz
