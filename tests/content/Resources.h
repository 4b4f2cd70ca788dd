#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The resource folder the build generated, and whole-file reads from it.
inline const std::filesystem::path generatedResources = STICKBRAWL_RESOURCES_DIR;

inline std::string readGenerated(const std::filesystem::path& name) {
    std::ifstream file(name.is_absolute() ? name : generatedResources / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
