/*
 * Checks the file-backed host by its effects on a temporary folder. Most tests write through one
 * DesktopHost, let it go and open another on the same folder, so what the second one reports can
 * only have come from disk. Others plant damaged, odd or linked files first, or take the folder
 * away while a host is open, and then look at the values, the files left behind and the log. The
 * lock on the folder is tested with a forked process, and page opening with a small script in
 * place of a browser.
 */
#include "platform/host/DesktopHost.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/IoTestHelpers.h"

namespace fs = std::filesystem;

namespace {

using ink::test::QuietLog;
using ink::test::TempFolder;

// Reads in binary so that bytes are compared as they are on disk. A file that cannot be opened
// gives an empty string, so a check for missing content needs its own test of existence.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Each test has its own folder, shared by the hosts it opens, so opening a second host stands for
// starting the game again.
class DesktopHostTest : public testing::Test {
protected:
    // No page ever opens a real browser from a test.
    DesktopHostSettings quietSettings() const {
        DesktopHostSettings settings;
        // Starting this name is meant to fail, which leads page calls down the path that only
        // logs.
        settings.urlOpener = "stickbrawl-no-such-opener";
        return settings;
    }
    // Every call builds a new host that loads the folder afresh; nothing is carried over from an
    // earlier one in memory.
    DesktopHost openHost() const { return DesktopHost(folder.path(), quietSettings()); }

    QuietLog quietLog;
    TempFolder folder;
};

TEST_F(DesktopHostTest, EveryTypeSurvivesANewInstance) {
    {
        // The inner scope ends this host before the next one loads.
        DesktopHost host = openHost();
        host.setInt("launchCount", -42);
        host.setFloat("musicVolume", 0.1f);
        host.setString("character0", "<CharacterData coins=\"10\"/>");
        host.setBool("hasReviewed", true);
        host.setBool("showedStatUpgradeGuide", false);
    }
    DesktopHost host = openHost();
    EXPECT_EQ(host.getInt("launchCount", 0), -42);
    EXPECT_EQ(host.getFloat("musicVolume", 1.0f), 0.1f);  // exact: the file keeps every bit
    EXPECT_EQ(host.getString("character0", ""), "<CharacterData coins=\"10\"/>");
    EXPECT_TRUE(host.getBool("hasReviewed", false));
    EXPECT_FALSE(host.getBool("showedStatUpgradeGuide", true));
    // Types are kept: an int does not read as a float, nor a bool as an int.
    EXPECT_EQ(host.getFloat("launchCount", 9.0f), 9.0f);
    // The key exists but holds a bool, so the default 9 comes back rather than 1.
    EXPECT_EQ(host.getInt("hasReviewed", 9), 9);
    EXPECT_TRUE(ink::LogBuffer::lines().empty());
}

TEST_F(DesktopHostTest, ExtremeNumbersSurvive) {
    {
        DesktopHost host = openHost();
        host.setInt("min", std::numeric_limits<int>::min());
        host.setInt("max", std::numeric_limits<int>::max());
        // The smallest subnormal, about 1.4e-45, is lost if the text has too few digits or the
        // parser rounds it to zero.
        host.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        host.setFloat("huge", -std::numeric_limits<float>::max());
        // Infinity has no digits, so the writer and the reader must agree on a spelling for it.
        host.setFloat("infinite", std::numeric_limits<float>::infinity());
    }
    DesktopHost host = openHost();
    EXPECT_EQ(host.getInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(host.getInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(host.getFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(host.getFloat("huge", 0), -std::numeric_limits<float>::max());
    EXPECT_EQ(host.getFloat("infinite", 0), std::numeric_limits<float>::infinity());
}

TEST_F(DesktopHostTest, AbsentKeysGiveTheDefaults) {
    DesktopHost host = openHost();
    EXPECT_EQ(host.getInt("launchCount", 5), 5);
    EXPECT_EQ(host.getFloat("sfxVolume", 0.5f), 0.5f);
    EXPECT_EQ(host.getString("character1", "empty"), "empty");
    EXPECT_TRUE(host.getBool("hasCompletedMigration", true));
    EXPECT_FALSE(host.contains("launchCount"));
    EXPECT_FALSE(fs::exists(host.preferencesPath())) << "reading alone writes nothing";
}

TEST_F(DesktopHostTest, ContainsAndRemoveAreWrittenThrough) {
    {
        DesktopHost host = openHost();
        host.setFloat("musicVolume", 0.0f);
        host.setInt("launchCount", 3);
        // The key was already saved by the line above, so the removal must reach the file as well,
        // or the key would return with the next host.
        host.remove("launchCount");
        EXPECT_TRUE(host.contains("musicVolume"));
        EXPECT_FALSE(host.contains("launchCount"));
    }
    DesktopHost host = openHost();
    EXPECT_TRUE(host.contains("musicVolume"));
    EXPECT_EQ(host.getFloat("musicVolume", 1.0f), 0.0f);
    EXPECT_FALSE(host.contains("launchCount"));
}

TEST_F(DesktopHostTest, OddKeysAndValuesComeBackExactly) {
    // Each text is hard for XML in its own way: markup characters, a carriage return that parsers
    // turn into a newline, blank text that parsers may drop, and control bytes that XML 1.0 cannot
    // hold at all. The first non-ASCII literal is split because the "e" after \x9F would be read
    // as another hex digit. The explicit length 10 keeps the zero byte and the six letters after
    // it.
    const std::vector<std::string> texts = {
        "",
        "Gr\xC3\xB6\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9F\x98\x80",
        "<&>\"'",
        "]]> <!-- not a comment --> <![CDATA[x]]>",
        "&amp; &#x41;",
        "two\nlines\n",
        "windows\r\nline\rends",
        "   ",
        "\t",
        "\n",
        "  leading and trailing  ",
        std::string("nul\0inside", 10),
        "bell\x07 and escape\x1B",
        std::string(100 * 1024, 'x') + "<end/>",
    };
    {
        DesktopHost host = openHost();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            host.setString("value " + std::to_string(i), texts[i]);
            // The same texts serve as keys, where attribute rules apply: a parser turns a raw
            // newline or tab in an attribute into a space, which would change the key.
            host.setInt("key:" + texts[i], static_cast<int>(i));
        }
    }
    DesktopHost host = openHost();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The default "absent" tells a lost entry from the empty text, which is a valid value.
        EXPECT_EQ(host.getString("value " + std::to_string(i), "absent"), texts[i]) << "value #" << i;
        EXPECT_EQ(host.getInt("key:" + texts[i], -1), static_cast<int>(i)) << "key #" << i;
    }
    // Two entries for each text; a smaller number would mean that two odd keys had become one.
    EXPECT_EQ(host.values().size(), 2 * texts.size());
    EXPECT_TRUE(ink::LogBuffer::lines().empty());
}

TEST_F(DesktopHostTest, OrdinaryTextStaysReadableInTheFile) {
    DesktopHost host = openHost();
    host.setString("character0", "<slot>\n\t<coins>10</coins>\n</slot>");
    const std::string file = readFile(host.preferencesPath());
    // Only the markup characters are escaped. The newline and the tab stay as they are, and the
    // text is not put into base64.
    EXPECT_NE(file.find("<string key=\"character0\">&lt;slot&gt;\n\t&lt;coins&gt;10"), std::string::npos) << file;
}

TEST_F(DesktopHostTest, BrokenFileIsMovedAsideAndDefaultsFollow) {
    // The cut and the wrong-root files both contain a readable launchCount of 3, yet 0 is expected
    // below: a broken file is not used in part.
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        {"not XML", "this is not XML"},
        {"empty", ""},
        {"cut short", "<?xml version=\"1.0\"?>\n<preferences>\n    <int key=\"launchCount\">3</int>\n    <str"},
        {"other root", "<settings><int key=\"launchCount\">3</int></settings>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that exactly one file set aside can be expected.
        TempFolder caseFolder;
        const fs::path file = caseFolder.write("preferences.xml", c.contents);
        // Without this, a line logged for the previous case could satisfy the checks below.
        ink::LogBuffer::clear();

        DesktopHost host(caseFolder.path(), quietSettings());
        EXPECT_EQ(host.getInt("launchCount", 0), 0);
        // The file is moved, not copied: its old name is free again and the next save starts
        // clean.
        EXPECT_FALSE(fs::exists(file));
        const auto aside = filesStartingWith(caseFolder.path(), "preferences.xml.broken-");
        ASSERT_EQ(aside.size(), 1u);
        // The player's data must survive byte for byte, even where the host could not read it.
        EXPECT_EQ(readFile(aside[0]), c.contents);
        EXPECT_TRUE(ink::LogBuffer::contains(file.string()));
        EXPECT_TRUE(ink::LogBuffer::contains(aside[0].string()));

        host.setInt("launchCount", 1);
        // A save after the move works as usual, and a further host reads it without trouble.
        EXPECT_EQ(DesktopHost(caseFolder.path(), quietSettings()).getInt("launchCount", 0), 1);
    }
}

TEST_F(DesktopHostTest, APipeOrAFolderInPlaceOfAFileIsSetAsideWithoutWaiting) {
    for (const char* name : {"preferences.xml", "leaderboard.xml"}) {
        SCOPED_TRACE(name);
        TempFolder caseFolder;
        const fs::path file = caseFolder.path() / name;
        // Opening a pipe for reading blocks until somebody writes to it, so the host has to look
        // at the type of the file before opening it. A host that did not would hang this test.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        ink::LogBuffer::clear();
        DesktopHost host(caseFolder.path(), quietSettings());
        EXPECT_TRUE(ink::LogBuffer::contains(file.string() + " is unreadable (it is not a regular file)"));
        ASSERT_EQ(filesStartingWith(caseFolder.path(), std::string(name) + ".broken-").size(), 1u);
        // Both files are written in each round, so the one whose name the pipe had taken must be
        // usable again.
        host.setInt("launchCount", 1);
        host.updateTopScoreLeaderboard(0, 10);
        EXPECT_EQ(DesktopHost(caseFolder.path(), quietSettings()).getInt("launchCount", 0), 1);
    }
    // A folder of that name goes through the same path with its own reason in the log.
    fs::create_directory(folder.path() / "preferences.xml");
    openHost();
    EXPECT_TRUE(ink::LogBuffer::contains("preferences.xml is unreadable (it is a folder)"));
}

TEST_F(DesktopHostTest, AKeyGivenTwiceKeepsTheFirstValueAndTheOtherBesideIt) {
    folder.write("preferences.xml",
                 "<preferences>\n"
                 "  <string key=\"character0\">good</string>\n"
                 "  <string key=\"character0\">broken</string>\n"
                 "  <string key=\"character0\">third</string>\n"
                 "  <int key=\"launchCount\">4</int>\n"
                 "  <int key=\"launchCount\">4</int>\n"
                 "</preferences>\n");
    DesktopHost host = openHost();
    EXPECT_EQ(host.getString("character0", ""), "good");
    EXPECT_EQ(host.getString("character0.duplicate", ""), "broken");
    EXPECT_EQ(host.getString("character0.duplicate-2", ""), "third");
    EXPECT_EQ(host.getInt("launchCount", 0), 4);
    EXPECT_FALSE(host.contains("launchCount.duplicate")) << "the same value twice is one value";
    EXPECT_TRUE(ink::LogBuffer::contains("preferences.xml, line 3: a second \"character0\" entry"));

    // This save writes the entries out under their new names, so loading again must find them
    // settled and not rename them once more.
    host.setInt("launchCount", 5);
    const DesktopHost again = openHost();
    EXPECT_EQ(again.values().at("character0"), PreferenceValue(std::string("good")));
    EXPECT_EQ(again.values().at("character0.duplicate"), PreferenceValue(std::string("broken")));
}

TEST_F(DesktopHostTest, AnEarlierBrokenFileIsNeverOverwritten) {
    // Each round plants an unreadable file and opens a host, which moves it aside; three rounds in
    // quick succession need three different names.
    for (const std::string contents : {"first", "second", "third"}) {
        folder.write("preferences.xml", contents);
        openHost();
    }
    const auto aside = filesStartingWith(folder.path(), "preferences.xml.broken-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> kept;
    for (const auto& path : aside) kept.push_back(readFile(path));
    // The names need not sort in the order of writing, so the contents are compared as a sorted
    // list.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(DesktopHostTest, NonsenseEntriesAreSkippedAndNamedInTheLog) {
    folder.write("preferences.xml",
              "<preferences>\n"
              "  <int key=\"good\">1</int>\n"
              "  <int key=\"notANumber\">one</int>\n"
              "  <float key=\"trailing\">1.5x</float>\n"
              "  <bool key=\"yes\">YES</bool>\n"
              "  <int>2</int>\n"
              "  <double key=\"unknownType\">2</double>\n"
              "  <string key=\"badBase64\" encoding=\"base64\">***</string>\n"
              "  <string key=\"alsoGood\">fine</string>\n"
              "</preferences>\n");
    DesktopHost host = openHost();
    EXPECT_EQ(host.values().size(), 2u);
    EXPECT_EQ(host.getInt("good", 0), 1);
    EXPECT_EQ(host.getString("alsoGood", ""), "fine");
    for (const int line : {3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(ink::LogBuffer::contains("preferences.xml, line " + std::to_string(line) + ":")) << line;
    // The file is well-formed XML, so bad entries cost only themselves and the file stays in
    // place.
    EXPECT_TRUE(filesStartingWith(folder.path(), "preferences.xml.broken-").empty());
}

TEST_F(DesktopHostTest, AFailedSaveIsLoggedAndTheValueKeptForTheSession) {
    DesktopHost host = openHost();
    // With its folder gone, the open host has nowhere to write.
    fs::remove_all(folder.path());
    host.setInt("launchCount", 2);
    EXPECT_TRUE(ink::LogBuffer::contains("Could not save " + host.preferencesPath().string()));
    // The value lives in memory although the save failed, so the running game goes on with it.
    EXPECT_EQ(host.getInt("launchCount", 0), 2);
}

TEST_F(DesktopHostTest, TheFirstFailedSaveIsToldOnceAndTheLastSaveDecides) {
    DesktopHost host = openHost();
    std::vector<std::string> told;
    // The handler is called with the reason of the failure; told collects the calls so that they
    // can be counted.
    host.setSaveFailedHandler([&told](const std::string& problem) { told.push_back(problem); });
    host.setInt("launchCount", 1);
    EXPECT_EQ(host.saveProblem(), "");

    fs::remove_all(folder.path());
    host.setInt("launchCount", 2);
    host.setInt("launchCount", 3);
    // Two saves failed but one call was made, so a player is not told again at each setter.
    EXPECT_EQ(told, (std::vector<std::string>{"No such file or directory"}));
    EXPECT_EQ(host.saveProblem(), "No such file or directory");

    // With the folder back, the next save writes all values, which clears the problem without
    // another call to the handler.
    fs::create_directories(folder.path());
    host.setInt("launchCount", 4);
    EXPECT_EQ(host.saveProblem(), "") << "everything is on disk again";
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(DesktopHostTest, AWritePastTheFileSizeLimitIsAFailedSave) {
    DesktopHost host = openHost();
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
    // the write fail with an error that the host can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered to 16 bytes, less than the one entry needs. The hard limit
    // stays, since an ordinary process could not raise it again.
    const rlimit small{16, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    host.setInt("launchCount", 2);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Limit and signal are restored before the checks, so that the test program's own output is
    // not held to 16 bytes.
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(host.saveProblem(), "File too large");
    EXPECT_TRUE(filesStartingWith(folder.path(), "preferences.xml.tmp-").empty()) << "no half file is left";
}

TEST_F(DesktopHostTest, LeftoversOfInterruptedSavesAreCleared) {
    // These names imitate temporary files of saves that were killed halfway. Opening a host must
    // clear them for both files and leave a name it does not know alone.
    folder.write("preferences.xml.tmp-abc123", "<preferences>");
    folder.write("leaderboard.xml.tmp-def456", "<leader");
    folder.write("notes.txt", "kept");
    openHost();
    EXPECT_TRUE(filesStartingWith(folder.path(), "preferences.xml.tmp-").empty());
    EXPECT_TRUE(filesStartingWith(folder.path(), "leaderboard.xml.tmp-").empty());
    EXPECT_TRUE(fs::exists(folder.path() / "notes.txt"));
}

// A link to a file kept elsewhere (a synced folder, say) stays a link, and the file it names
// is what each save replaces.
TEST_F(DesktopHostTest, APreferenceFileThatIsALinkStaysOneAndItsTargetIsSaved) {
    TempFolder elsewhere;
    fs::create_directories(elsewhere.path() / "sub");
    const fs::path link = folder.path() / "preferences.xml";
    const struct {
        const char* name;
        fs::path linkTo;   // what preferences.xml names
        fs::path middle;   // a second link on the way, when there is one
        fs::path target;
    } cases[] = {
        {"absolute", elsewhere.path() / "sub" / "a.xml", {}, elsewhere.path() / "sub" / "a.xml"},
        {"relative", fs::relative(elsewhere.path() / "sub" / "b.xml", folder.path()), {}, elsewhere.path() / "sub" / "b.xml"},
        {"a chain", elsewhere.path() / "middle.xml", elsewhere.path() / "middle.xml", elsewhere.path() / "c.xml"},
    };
    // The count runs on through the cases, so they end at 2, 4 and 6, and a value left from an
    // earlier case cannot pass.
    int launches = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link itself and not the file it names; in the first round there is nothing
        // to remove.
        fs::remove(link);
        fs::create_symlink(c.linkTo, link);
        // A relative link is resolved from the folder it lies in, so this one names c.xml beside
        // the middle link and not in the game's folder.
        if (!c.middle.empty()) fs::create_symlink("c.xml", c.middle);
        {
            DesktopHost host = openHost();
            // The first save creates the target, as the link names nothing yet; the second has to
            // replace an existing file.
            host.setInt("launchCount", ++launches);
            host.setInt("launchCount", ++launches);
        }
        EXPECT_TRUE(fs::is_symlink(link));
        if (!c.middle.empty()) {
            EXPECT_TRUE(fs::is_symlink(c.middle));
        }
        // symlink_status does not follow links, so this proves that the target is a real file and
        // not one more link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.target)));
        EXPECT_NE(readFile(c.target).find(">" + std::to_string(launches) + "<"), std::string::npos) << readFile(c.target);
        EXPECT_EQ(openHost().getInt("launchCount", 0), launches);
        // No temporary file may remain in the target's folder either.
        EXPECT_TRUE(filesStartingWith(c.target.parent_path(), c.target.filename().string() + ".tmp-").empty());
    }
}

// Two games on one folder would each write their own copy of the preferences over the
// other's: the second finds it taken, and reads and writes nothing.
TEST_F(DesktopHostTest, ASecondGameOnTheFolderFindsItTakenUntilTheFirstOneEnds) {
    // The host is a temporary that ends with this statement, so none is open in the parent when
    // the child takes the folder.
    openHost().setInt("levelsCompleted", 5);
    // The child sends one byte once its host is open; the parent's read waits for it, so the order
    // is certain without sleeping.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // This host stays alive, and with it the hold on the folder, until the process is killed.
        const DesktopHost game = openHost();
        const char byte = game.folderInUse().empty() ? 'y' : 'n';
        if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const std::string before = readFile(folder.path() / "preferences.xml");
    {
        DesktopHost second = openHost();
        // The message names the process that holds the folder, so its number must be the child's.
        EXPECT_EQ(second.folderInUse(), "another Stickbrawl (process " + std::to_string(first) +
                                            ") is playing on the data folder " + folder.path().string() +
                                            ": only one game at a time may, or one would undo the other's progress");
        // 5 is on disk, but a host that does not own the folder starts from defaults.
        EXPECT_EQ(second.getInt("levelsCompleted", 0), 0) << "nothing is read";
        second.setInt("levelsCompleted", 2);
        second.updateTopScoreLeaderboard(0, 99);
        EXPECT_EQ(readFile(folder.path() / "preferences.xml"), before) << "nothing is written";
        EXPECT_FALSE(fs::exists(folder.path() / "leaderboard.xml"));
    }
    // However the first game ends, the folder is free again.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // SIGKILL ran no destructor in the child, so the hold must end with the process itself and not
    // by cleanup. The wait above makes sure that the process is gone before this host opens.
    DesktopHost next = openHost();
    EXPECT_EQ(next.folderInUse(), "");
    EXPECT_EQ(next.getInt("levelsCompleted", 0), 5);
    // Hosts of one game share the folder.
    EXPECT_EQ(openHost().folderInUse(), "");
}

TEST_F(DesktopHostTest, TheFolderIsCreatedWhenMissing) {
    // Two levels are missing, so creating just the last one would fail.
    const fs::path nested = folder.path() / "a" / "b";
    DesktopHost host(nested, quietSettings());
    host.setBool("hasReviewed", true);
    EXPECT_TRUE(DesktopHost(nested, quietSettings()).getBool("hasReviewed", false));
}

TEST_F(DesktopHostTest, LeaderboardKeepsTheBestScoresOfEachMode) {
    DesktopHostSettings settings = quietSettings();
    settings.leaderboardSize = 3;
    {
        DesktopHost host(folder.path(), settings);
        // With room for three, the list goes from 900, 500, 100 through 900, 500, 300 and 900,
        // 700, 500 to 900, 900, 700. Equal scores each keep a place.
        for (const std::int64_t score : {500, 100, 900, 300, 700, 900}) host.updateTopScoreLeaderboard(0, score);
        // More than 32 bits can hold, so the score must stay 64 bits wide in memory, in the file
        // and in the log.
        host.updateTopScoreLeaderboard(1, 5'000'000'000LL);
        host.updateTopScoreLeaderboard(1, 20);
    }
    DesktopHost host(folder.path(), settings);
    // Modes are ranked apart, and one with fewer scores than the limit is not padded.
    const std::map<int, std::vector<std::int64_t>> expected{{0, {900, 900, 700}}, {1, {5'000'000'000LL, 20}}};
    EXPECT_EQ(host.leaderboard().bestScores(), expected);

    host.showLeaderBoard();
    EXPECT_TRUE(ink::LogBuffer::contains("Leaderboard, classic:"));
    EXPECT_TRUE(ink::LogBuffer::contains("Leaderboard, survival:"));
    EXPECT_TRUE(ink::LogBuffer::contains(" 1. 5000000000"));
}

TEST_F(DesktopHostTest, EmptyLeaderboardSaysSo) {
    DesktopHost host = openHost();
    host.showLeaderBoard();
    EXPECT_TRUE(ink::LogBuffer::contains("no scores yet"));
}

TEST_F(DesktopHostTest, BrokenLeaderboardIsMovedAsideToo) {
    // The score 5 can be read, but the elements around it never close, so the whole file counts as
    // broken and the new list below holds just 10.
    folder.write("leaderboard.xml", "<leaderboard><mode id=\"0\"><score>5");
    DesktopHost host = openHost();
    EXPECT_TRUE(host.leaderboard().bestScores().empty());
    EXPECT_EQ(filesStartingWith(folder.path(), "leaderboard.xml.broken-").size(), 1u);
    host.updateTopScoreLeaderboard(0, 10);
    EXPECT_EQ(DesktopHost(folder.path(), quietSettings()).leaderboard().bestScores().at(0),
              std::vector<std::int64_t>{10});
}

TEST_F(DesktopHostTest, PagesAreLoggedWhenNoOpenerCanRun) {
    DesktopHostSettings settings = quietSettings();
    settings.socialPageUrl = "https://social.example/stickbrawl";
    settings.storePageUrl = "https://store.example/stickbrawl";
    DesktopHost host(folder.path(), settings);
    host.showFBPage();
    host.showAppPage();
    EXPECT_TRUE(ink::LogBuffer::contains("https://social.example/stickbrawl"));
    EXPECT_TRUE(ink::LogBuffer::contains("https://store.example/stickbrawl"));
}

TEST_F(DesktopHostTest, TheOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
    const fs::path received = folder.path() / "received";
    // The script writes the number of its arguments and the first of them, first to a side file
    // and then by a rename. Once "received" exists it is therefore complete, and the wait below
    // cannot read half of it.
    const fs::path opener = folder.write("opener", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + received.string() + ".part'\nmv '" +
                          received.string() + ".part' '" + received.string() + "'\n");
    ::chmod(opener.c_str(), 0755);
    DesktopHostSettings settings;
    settings.urlOpener = opener.string();
    // The space would split the address in a shell, and the two touch commands would leave files
    // behind.
    settings.storePageUrl = "https://store.example/a b?x=1&y=$(touch injected);touch injected2";
    DesktopHost host(folder.path(), settings);
    host.showAppPage();

    // The opener runs on its own; wait for it, without judging how long it takes.
    for (int tries = 0; tries < 500 && !fs::exists(received); ++tries) ::usleep(10'000);
    // The 1 shows that the address came as a single argument, with the dollar sign and the
    // semicolon unchanged.
    EXPECT_EQ(readFile(received), "1|" + settings.storePageUrl);
    // Both the working folder and the game's folder are searched, as a command could have run in
    // either.
    EXPECT_FALSE(fs::exists("injected"));
    EXPECT_FALSE(fs::exists(folder.path() / "injected"));
}

// Sets an environment variable for one scope and puts the old state back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied, because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means that the variable is to be unset for the scope.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable was not set before, which differs from a variable set to an empty
    // string.
    std::optional<std::string> old_;
};

TEST(DesktopHostFolder, FollowsTheDataHomeConvention) {
    const ScopedEnvironment home("HOME", "/home/player");
    // Only an absolute path is taken over. A relative, empty or unset one leads to the folder
    // below HOME, which is why HOME is fixed above.
    const struct {
        const char* dataHome;
        fs::path folder;
    } cases[] = {
        {"/data/home", "/data/home/stickbrawl"},
        {"relative/ignored", "/home/player/.local/share/stickbrawl"},
        {"", "/home/player/.local/share/stickbrawl"},
        {nullptr, "/home/player/.local/share/stickbrawl"},
    };
    for (const auto& c : cases) {
        // Ends with each round, so every case starts from the surrounding environment.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(DesktopHost::defaultFolder(), c.folder) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

}  // namespace
