/*
 * Checks how file names become full paths and how files are read and written, using real files in
 * a temporary folder that serves as the resource root. Each test writes what it needs there, then
 * asks the shared FileUtils for it. That object outlives the tests, so the fixture's members put
 * its settings and the log echo back when a test ends.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "IoTestHelpers.h"

namespace ink {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    test::QuietLog quiet;
    const test::ResourceFolder folder{{"images", "", "sound"}};
    FileUtils& files = FileUtils::shared();
};

// a.png is in images and in the root, and images is listed first; b.png is in the root and in
// sound, and the root comes first. A name with a folder in it, such as sound/c.wav, goes through
// the same search and is found from the root.
TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    folder.write("images/a.png", "in images");
    folder.write("a.png", "at the root");
    folder.write("b.png", "at the root");
    folder.write("sound/b.png", "in sound");
    folder.write("sound/c.wav", "in sound");

    EXPECT_EQ(files.fullPathForFilename("a.png"), folder / "images/a.png");
    EXPECT_EQ(files.fullPathForFilename("b.png"), folder / "b.png");
    EXPECT_EQ(files.fullPathForFilename("c.wav"), folder / "sound/c.wav");
    EXPECT_EQ(files.fullPathForFilename("sound/c.wav"), folder / "sound/c.wav");
    EXPECT_EQ(files.getStringFromFile("b.png"), "at the root");

    files.addSearchPath(folder.path().string() + "/late");
    folder.write("late/d.txt", "late");
    EXPECT_EQ(files.getStringFromFile("d.txt"), "late");
}

TEST_F(FileUtilsTest, MissingNamesGiveEmptyPathsAndNamedLogLines) {
    // A folder whose name matches must not pass for a file.
    std::filesystem::create_directories(folder.path() / "images/folder.png");
    for (const char* name : {"missing.png", "images/folder.png", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.fullPathForFilename(name), "");
        EXPECT_FALSE(files.isFileExist(name));
        EXPECT_FALSE(files.getFileData(name));
    }
    EXPECT_TRUE(LogBuffer::contains("missing.png: file not found"));
}

TEST_F(FileUtilsTest, AbsolutePathsComeBackAsTheyAre) {
    // The length is given because the first byte is NUL, which would otherwise end the string at
    // once.
    const std::string present = folder.write("x/data.bin", std::string("\0\x01\xff", 3));
    const std::string absent = folder / "nowhere/data.bin";
    EXPECT_EQ(files.fullPathForFilename(present), present);
    EXPECT_EQ(files.fullPathForFilename(absent), absent);
    EXPECT_TRUE(files.isFileExist(present));
    EXPECT_FALSE(files.isFileExist(absent));
    EXPECT_EQ(files.getFileData(present), (std::vector<std::uint8_t>{0, 1, 255}));
    EXPECT_FALSE(files.getStringFromFile(absent));
    EXPECT_TRUE(LogBuffer::contains(absent));
    // A folder named by its absolute path opens but cannot be read.
    EXPECT_FALSE(files.getFileData(folder.path().string()));
}

TEST_F(FileUtilsTest, ARelativeRootNamesTheSameFilesFromAnyWorkingFolder) {
    folder.write("images/a.png", "in images");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path().parent_path());
    files.setResourceRoot(folder.path().filename().string());
    // The root was given as a relative name, so it has to be resolved when it is set; after this
    // move the same name would point elsewhere.
    std::filesystem::current_path("/");
    const std::string full = files.fullPathForFilename("a.png");
    std::filesystem::current_path(before);
    files.setResourceRoot(folder.path().string());
    EXPECT_EQ(std::filesystem::path(full).lexically_normal(), std::filesystem::path(folder / "images/a.png").lexically_normal());
    // Asking again with the full path finds the same file rather than one under the root.
    EXPECT_EQ(files.fullPathForFilename(full), full);
}

TEST_F(FileUtilsTest, EmptyFilesReadAsEmptyNotMissing) {
    folder.write("empty.txt", "");
    EXPECT_EQ(files.getStringFromFile("empty.txt"), "");
}

TEST_F(FileUtilsTest, WritingReplacesTheFileWholeAndMakesFolders) {
    const std::string path = folder / "deep/er/settings.xml";
    ASSERT_TRUE(FileUtils::writeStringToFile("first", path));
    ASSERT_TRUE(FileUtils::writeStringToFile("second", path));
    EXPECT_EQ(files.getStringFromFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A folder cannot be made where a plain file already has the name, so the write must fail and
    // log the path.
    const std::string blocked = folder.write("plain", "a file, not a folder") + "/inside.xml";
    EXPECT_FALSE(FileUtils::writeStringToFile("x", blocked));
    EXPECT_TRUE(LogBuffer::contains("inside.xml"));
}

}  // namespace
}  // namespace ink
