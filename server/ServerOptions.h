#pragma once
// stickbrawl-server's command line.

#include <string>
#include <vector>

#include "server/HttpApi.h"
#include "server/Worker.h"

struct ServerOptions {
    std::string databaseUrl;
    HttpSettings http;
    int workers = 1;
    bool workerOnly = false;  // no HTTP: a worker machine
    WorkerSettings worker;
    bool help = false;
    // A worker's child process: re-simulate the replay on standard input at this width.
    bool verify = false;
    float verifyWidth = 480;
};

struct ServerCommandLine {
    ServerOptions options;
    std::string error;  // non-empty: print it and exit with 2
};

// `defaultResources`: the game content the worker re-simulates with unless --resources names other.
ServerCommandLine parseServerCommandLine(const std::vector<std::string>& arguments, const std::string& defaultResources);
std::string serverUsage();
