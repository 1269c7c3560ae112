// FileUtils: search-path lookup, reads of text and bytes, atomic writes, missing files.
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path() + "/";
        files = FileUtils::getInstance();
        files->setAssetsRoot(dir + "assets");
    }
    void TearDown() override { FileUtils::destroyInstance(); }
    void put(const std::string& rel, const std::string& text)
    {
        ASSERT_TRUE(files->writeStringToFile(text, dir + rel));
    }
    std::vector<std::string> listDir(const std::string& path)
    {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(path.c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_name[0] != '.') names.push_back(e->d_name);
            ::closedir(d);
        }
        return names;
    }
    testsupport::Sandbox sandbox{"grabbaroo-io"};
    std::string dir;
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, RelativeNamesResolveThroughTheSearchPathsInOrder)
{
    put("assets/ui/a.png", "root");
    put("assets/ui_kr/a.png", "korean");
    put("assets/ui_kr/only.png", "k");
    put("other/b.txt", "b");
    EXPECT_EQ(files->getAssetsRoot(), dir + "assets/");
    EXPECT_EQ(files->fullPathForFilename("ui/a.png"), dir + "assets/ui/a.png");

    files->addSearchPath("ui_kr");  // relative to the assets root, searched after it
    files->addSearchPath(dir + "other");
    EXPECT_EQ(files->fullPathForFilename("only.png"), dir + "assets/ui_kr/only.png");
    EXPECT_EQ(files->fullPathForFilename("b.txt"), dir + "other/b.txt");
    files->addSearchPath("ui_kr", true);  // in front: its a.png wins from now on
    put("assets/ui_kr/ui/a.png", "front");
    EXPECT_EQ(files->getStringFromFile("ui/a.png"), "front");

    files->setSearchPaths({dir + "other/", "ui"});
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{dir + "other/", dir + "assets/ui/"}));
    EXPECT_EQ(files->fullPathForFilename("a.png"), dir + "assets/ui/a.png");
    EXPECT_EQ(files->fullPathForFilename("only.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // An absolute name is taken as it is, found or not.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_FALSE(files->isFileExist("/no/such/file"));
    EXPECT_TRUE(files->isFileExist(dir + "other/b.txt"));
    EXPECT_FALSE(files->isFileExist(dir + "other"));  // a folder is not a file
    EXPECT_TRUE(files->isDirectoryExist(dir + "other"));
}

TEST_F(FileUtilsTest, ReadsGiveTextAndExactBytes)
{
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    put("assets/pic.bin", bytes);
    put("assets/empty.txt", "");
    auto data = files->getDataFromFile("pic.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files->getStringFromFile("pic.bin"), bytes);
    engine::LogCapture log;
    EXPECT_EQ(files->getStringFromFile("empty.txt"), "");
    EXPECT_TRUE(log.lines().empty());  // an empty file is not an error
}

TEST_F(FileUtilsTest, AMissingFileLogsOneLineNamingItAndGivesAnEmptyResult)
{
    engine::LogCapture log;
    EXPECT_EQ(files->getStringFromFile("sound/none.wav"), "");
    EXPECT_TRUE(files->getDataFromFile("none.bin").empty());
    EXPECT_TRUE(files->getValueMapFromFile("shapedata/none.plist").empty());
    EXPECT_TRUE(files->getValueVectorFromFile("none.plist").empty());
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.contains("sound/none.wav"));
    EXPECT_TRUE(log.contains("none.bin"));
    EXPECT_TRUE(log.contains("shapedata/none.plist"));
}

TEST_F(FileUtilsTest, WritesReplaceTheFileAtomicallyAndCreateFolders)
{
    files->setWritablePath(dir + "data");
    EXPECT_EQ(files->getWritablePath(), dir + "data/");
    std::string target = files->getWritablePath() + "deep/er/save.txt";
    ASSERT_TRUE(files->writeStringToFile("old", target));
    // A reader that had the old file open keeps reading the old content: the new one arrives by
    // rename, never by rewriting the old file in place.
    std::ifstream reader(target);
    ASSERT_TRUE(files->writeDataToFile(std::vector<uint8_t>{'n', 'e', 'w', 0}, target));
    std::string seen((std::istreambuf_iterator<char>(reader)), {});
    EXPECT_EQ(seen, "old");
    EXPECT_EQ(files->getStringFromFile(target), std::string("new\0", 4));
    // No temporary file is left beside it.
    EXPECT_EQ(listDir(dir + "data/deep/er"), std::vector<std::string>{"save.txt"});

    engine::LogCapture log;
    EXPECT_FALSE(files->writeStringToFile("x", dir + "data/"));
    put("blocker", "a file where a folder should be");
    EXPECT_FALSE(files->writeStringToFile("x", dir + "blocker/inside.txt"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(FileUtilsTest, RenameRemoveAndCreateDirectory)
{
    EXPECT_TRUE(files->createDirectory(dir + "a/b/c"));
    EXPECT_TRUE(files->createDirectory(dir + "a/b/c"));  // already there is fine
    EXPECT_TRUE(files->isDirectoryExist(dir + "a/b/c"));
    put("a/x.txt", "x");
    EXPECT_TRUE(files->renameFile(dir + "a/x.txt", dir + "a/y.txt"));
    EXPECT_FALSE(files->isFileExist(dir + "a/x.txt"));
    EXPECT_EQ(files->getStringFromFile(dir + "a/y.txt"), "x");
    EXPECT_TRUE(files->removeFile(dir + "a/y.txt"));
    EXPECT_FALSE(files->isFileExist(dir + "a/y.txt"));
    engine::LogCapture log;
    EXPECT_FALSE(files->removeFile(dir + "a/y.txt"));
    EXPECT_FALSE(files->renameFile(dir + "a/none", dir + "a/z"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(FileUtilsTest, AFileFoundOnceIsNotFoundAfterItIsRemoved)
{
    put("assets/gone.txt", "x");
    EXPECT_TRUE(files->isFileExist("gone.txt"));
    ASSERT_TRUE(files->removeFile(dir + "assets/gone.txt"));
    EXPECT_FALSE(files->isFileExist("gone.txt"));
    EXPECT_EQ(files->fullPathForFilename("gone.txt"), "");
}

} // namespace

TEST_F(FileUtilsTest, TemporaryFilesAreFreshUnguessableAndNeverWrittenThroughALink)
{
    // Two temporaries for one target get different names and are created new, empty and owned by us.
    std::string a, b;
    int fa = FileUtils::createTempFileBeside(dir + "save.bin", a);
    int fb = FileUtils::createTempFileBeside(dir + "save.bin", b);
    ASSERT_GE(fa, 0);
    ASSERT_GE(fb, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(dir + "save.bin.tmp-", 0), 0u) << a;
    ::close(fa);
    ::close(fb);
    ::unlink(a.c_str());
    ::unlink(b.c_str());

    // A target that is a symlink is replaced by the new file; what it pointed at stays untouched.
    put("outside.txt", "keep me");
    ASSERT_EQ(::symlink((dir + "outside.txt").c_str(), (dir + "link.txt").c_str()), 0);
    ASSERT_TRUE(files->writeStringToFile("new", dir + "link.txt"));
    EXPECT_EQ(files->getStringFromFile(dir + "outside.txt"), "keep me");
    EXPECT_EQ(files->getStringFromFile(dir + "link.txt"), "new");
    struct stat st;
    ASSERT_EQ(::lstat((dir + "link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    // A folder that cannot be written gives no descriptor and one line.
    engine::LogCapture log;
    std::string none;
    EXPECT_LT(FileUtils::createTempFileBeside("/proc/self/x", none), 0);
    EXPECT_TRUE(log.contains("cannot write /proc/self/x"));
    EXPECT_EQ(listDir(dir.substr(0, dir.size() - 1)).size(), 2u) << "no temporary left behind";
}
