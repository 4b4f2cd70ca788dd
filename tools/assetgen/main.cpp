// assetgen: writes every picture, sheet, font, sound, music track and data file of the game
// into a resource folder. Same source, same bytes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "content/Content.h"
#include "core/ContactSheet.h"
#include "core/Jobs.h"
#include "engine/core/UsableCpus.h"
#include "core/Output.h"

namespace {

// Turns the command line into a list of asset jobs, runs them on several threads and reports the
// outcome through the exit code: 2 for a wrong command line, 1 when a job fails or an exception is
// caught, 0 otherwise. The content functions queue their work in one JobList, which --only trims
// before runJobs takes it over. The closing steps, finish() and then the contact sheet, come after
// a run without failures.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR --descriptions DIR [--threads N] [--only TEXT] [--contact-sheet PNG]\n"
                 "  --only TEXT          run only the jobs whose name contains TEXT (keeps other files)\n"
                 "  --contact-sheet PNG  afterwards, draw every picture of DIR into one PNG\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace assetgen;
    std::string outDir, descriptions, only, contactSheet;
    // The CPUs this process may use (a CI runner or taskset narrows them), not the machine's.
    unsigned threads = ink::usableCpus();
    // Options come as name and value pairs, so the step is 2 and argv[i + 1] stays in range. A
    // last option without a value is not visited here.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--out") outDir = argv[i + 1];
        else if (option == "--descriptions") descriptions = argv[i + 1];
        else if (option == "--threads") threads = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else if (option == "--only") only = argv[i + 1];
        else if (option == "--contact-sheet") contactSheet = argv[i + 1];
        else return usage();
    }
    // The program name plus whole pairs makes an odd argc, so an even one means a value is
    // missing: `--out DIR --only` gives 4.
    if (argc % 2 == 0 || outDir.empty() || descriptions.empty()) return usage();

    JobList jobs;
    content::addTitleScreen(jobs);
    content::addFonts(jobs);
    content::addSoundEffects(jobs);
    content::addMusic(jobs);
    content::addDataFiles(jobs);
    content::addCampaign(jobs);
    content::addCharacters(jobs);
    content::addObjects(jobs);
    content::addLevelUp(jobs);
    content::addMenus(jobs);
    content::addStageInterface(jobs);
    content::addParticles(jobs);
    content::addStory(jobs);
    content::addBackgrounds(jobs);
    content::addIcon(jobs);
    if (!only.empty()) std::erase_if(jobs, [&](const Job& job) { return job.name.find(only) == std::string::npos; });

    const auto start = std::chrono::steady_clock::now();
    try {
        Output out(outDir);
        const Context context{out, descriptions};
        const auto failures = runJobs(std::move(jobs), context, threads);
        for (const std::string& failure : failures) std::fprintf(stderr, "assetgen: %s\n", failure.c_str());
        if (!failures.empty()) return 1;
        // A filtered run writes a part of the files, so finish() is kept for full runs; the usage
        // text promises that --only keeps the others.
        if (only.empty()) out.finish();
        if (!contactSheet.empty()) writeContactSheet(outDir, contactSheet);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %zu files in %s (%.1f s, %u threads)\n", out.fileCount(), outDir.c_str(), seconds, threads);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
