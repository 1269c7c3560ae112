/*
 * Saves a drawn frame as a PNG. captureScreen and captureWindow share capture, which settles the
 * path, asks the director for a rasterised frame and queues a callback; once the frame is drawn,
 * that callback reads the pixels back and hands them to savePNG. The caller learns the result
 * through its own callback, at once if the name is refused.
 */
#include "engine/app/ScreenCapture.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/PictureEncode.h"
#include "engine/renderer/Renderer.h"

namespace engine::utils {

bool savePNG(const std::string& path, const unsigned char* rgba, int width, int height)
{
    // Works on a copy, so the caller's pixels keep their alpha, which is the last byte of each
    // four.
    std::vector<unsigned char> opaque(rgba, rgba + static_cast<size_t>(width) * height * 4);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::string why;
    const std::vector<uint8_t> png = encodePicturePNG(opaque.data(), width, height, why);
    if (png.empty()) {
        logAt(LogLevel::Error, "capture: cannot encode %s: %s", path.c_str(), why.c_str());
        return false;
    }
    // Written to a fresh file beside the target, flushed to the disk and renamed, so a reader (or a crash)
    // never sees half a picture.
    std::string temp;
    int fd = FileUtils::createTempFileBeside(path, temp);
    FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    // fdopen takes over the descriptor only when it succeeds, so here it must be closed by hand.
    if (fd >= 0 && !file) ::close(fd);
    bool ok = false;
    if (file) {
        ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
        // The flush stands before ok so that it runs even after a short write; a failure of either
        // leaves ok false.
        ok = std::fflush(file) == 0 && ok;
        // commitTempFile syncs and closes its own descriptor; the stream closes the original.
        int own = ok ? ::dup(::fileno(file)) : -1;
        std::fclose(file);
        if (own >= 0) {
            ok = FileUtils::getInstance()->commitTempFile(own, temp, path);
        } else {
            ::unlink(temp.c_str());
            ok = false;
        }
    }
    if (!ok) logAt(LogLevel::Error, "capture: cannot write %s", path.c_str());
    return ok;
}

namespace {
void capture(const std::function<void(bool, const std::string&)>& callback, const std::string& fileName, bool sceneOnly)
{
    std::string path;
    if (!fileName.empty() && fileName[0] == '/') {
        path = fileName;
    } else if (fileName.empty() || fileName.find("..") != std::string::npos) {
        // Two dots are refused anywhere in the name, so a..b.png is turned down too.
        logAt(LogLevel::Error, "capture: refused file name '%s'", fileName.c_str());
        if (callback) callback(false, "");
        return;
    } else {
        path = FileUtils::getInstance()->getWritablePath() + fileName;
    }
    Director* director = Director::getInstance();
    director->requestRenderThisFrame();
    // Runs after capture has returned, so the path and the callback are captured by value.
    auto save = [callback, path, sceneOnly] {
        int w = 0, h = 0;
        // The game's own picture is of its stage; the window's shows the bars as the player saw them.
        Renderer* renderer = Director::getInstance()->getRenderer();
        std::vector<unsigned char> pixels = sceneOnly ? renderer->readStagePixels(w, h) : renderer->readPixels(w, h);
        // An empty read counts as a failure: nothing is written and the callback gets false.
        bool ok = !pixels.empty() && savePNG(path, pixels.data(), w, h);
        if (callback) callback(ok, path);
    };
    if (sceneOnly) director->runAfterSceneDraw(save);
    else director->runAfterDraw(save);
}
} // namespace

void captureScreen(const std::function<void(bool, const std::string&)>& callback, const std::string& fileName)
{
    capture(callback, fileName, true);
}

void captureWindow(const std::function<void(bool, const std::string&)>& callback, const std::string& fileName)
{
    capture(callback, fileName, false);
}

} // namespace engine::utils
