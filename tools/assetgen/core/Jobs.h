#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Output.h"

namespace assetgen {

struct Context {
    Output& out;
    std::filesystem::path descriptions;
};

// One independent piece of generation (usually one file or one sheet). cost is a rough guess
// of its run time; the costliest jobs start first so threads finish together.
struct Job {
    std::string name;
    double cost = 1;
    std::function<void(const Context&)> run;
};

using JobList = std::vector<Job>;

// Runs every job on up to `threads` threads; gives the failures as "job: problem" lines.
std::vector<std::string> runJobs(JobList jobs, const Context& context, unsigned threads);

}  // namespace assetgen
