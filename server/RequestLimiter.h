#pragma once
// Requests a minute from one address, counted by this server process in windows of a minute.
// (Submissions are limited again in the database, per token and per address, across every
// server process: see RunStore::submit.)

#include <chrono>
#include <map>
#include <mutex>
#include <string>

class RequestLimiter {
public:
    explicit RequestLimiter(int perMinute) : perMinute_(perMinute) {}

    // Counts the request; false when the address has had its share of this minute.
    bool admit(const std::string& address, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

private:
    struct Window {
        std::chrono::steady_clock::time_point start;
        int count = 0;
    };

    int perMinute_;
    std::mutex mutex_;
    std::map<std::string, Window> windows_;
};
