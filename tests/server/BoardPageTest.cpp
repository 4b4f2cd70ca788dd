// The web page of the boards as a browser shows it: Debian's chromium, headless, reads the DOM
// and takes screenshots at a desktop's and a phone's width (left in the build folder to look
// at). A name the server would never take, put in the database behind its back, is still only
// text on the page.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <pqxx/pqxx>

#include "server/BoardPage.h"
#include "server/LeaderboardRig.h"

using namespace leaderboard::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSneakyName = "<script>document.title='owned'</script>";

// chromium, headless, with a profile of its own; its standard output given back.
std::string chromium(const std::vector<std::string>& arguments, const fs::path& profile) {
    std::string command = "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run"
                          " --disable-background-networking --disable-component-update --disable-sync"
                          " --user-data-dir='" + profile.string() + "'";
    // Its sandbox cannot start as root (CI runs as root); anyone else keeps it.
    if (::geteuid() == 0) command += " --no-sandbox";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " 2>/dev/null";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

bool isPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, sizeof magic);
    return in && std::string(magic + 1, 3) == "PNG";
}

}  // namespace

TEST(BoardPageEscaping, MarkupInTextIsShownAsText) {
    EXPECT_EQ(escapeHtml(kSneakyName), "&lt;script&gt;document.title=&#39;owned&#39;&lt;/script&gt;");
    EXPECT_EQ(escapeHtml("a \"b\" & c"), "a &quot;b&quot; &amp; c");
    EXPECT_EQ(escapeHtml("Bo-b_2 x"), "Bo-b_2 x");
}

TEST(BoardPageInBrowser, ShowsTheNamesAndScoresAndMarkupAsText) {
    PostgresCluster database;
    const RecordedRun& run = botSurvivalRun(3);
    ServerProcess server(database.url(), {"--workers", "1"});
    ASSERT_TRUE(server.ready());
    httplib::Client client = server.client();
    const std::int64_t id = submitRun(client, run.replay, "Ann", tokenNumber(1)).body["id"];
    ASSERT_EQ(verdictOf(client, id)["state"], "verified");
    {
        pqxx::connection connection(database.url());
        pqxx::work work(connection);
        work.exec_params("INSERT INTO players (name_key, name, token_hash) VALUES ('sneaky', $1, 'x')", kSneakyName);
        work.exec("INSERT INTO runs (name_key, token_hash, address, replay, state, board, level, wave, score,"
                  " signature, finished_at) VALUES ('sneaky', 'x', 'nowhere', '', 'verified', 'survival1', 1, 2, 777,"
                  " 'sneaky', now())");
        work.commit();
    }

    const fs::path folder = fs::path(::testing::TempDir()) / ("board-page-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    const std::string dom = chromium({"--dump-dom", url}, folder / "profile-dom");
    ASSERT_FALSE(dom.empty()) << "chromium gave no DOM";
    EXPECT_NE(dom.find("<title>Stickbrawl leaderboard</title>"), std::string::npos) << "the page's script ran";
    EXPECT_NE(dom.find(">Ann<"), std::string::npos);
    EXPECT_NE(dom.find(">" + std::to_string(run.score) + "<"), std::string::npos);
    EXPECT_NE(dom.find(">777<"), std::string::npos);
    EXPECT_NE(dom.find("&lt;script&gt;document.title='owned'&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(dom.find("<script>"), std::string::npos);
    EXPECT_NE(dom.find("href=\"/api/runs/" + std::to_string(id) + "/replay\""), std::string::npos);
    EXPECT_NE(dom.find("Classic total"), std::string::npos);

    // Left where the build keeps its output, to be looked at.
    for (const auto& [name, size] : {std::pair{"leaderboard-page-desktop.png", "1280,800"},
                                     std::pair{"leaderboard-page-phone.png", "390,844"}}) {
        const fs::path shot = fs::path(STICKBRAWL_TEST_OUTPUT_DIR) / name;
        fs::remove(shot);
        chromium({"--window-size=" + std::string(size), "--hide-scrollbars", "--screenshot=" + shot.string(), url},
                 folder / (std::string("profile-") + name));
        EXPECT_TRUE(isPng(shot)) << shot;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
