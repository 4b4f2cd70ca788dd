/*
 * Writes files under one root folder and records their names, so that leftovers of an earlier run
 * can be deleted. The write methods go through claim, which registers the name under the lock; the
 * disk write follows outside it, so threads can write different files at once. finish must come
 * after the last write, because it compares the names with the old manifest and then replaces it.
 */
#include "core/Output.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr const char* manifestName = ".assetgen-files";

void writeFile(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing brings out errors such as a full disk while they can still be reported. A failed
    // open ends here too.
    if (!file.flush()) throw std::runtime_error(path.string() + ": cannot write the file");
}

}  // namespace

Output::Output(std::filesystem::path root) : root_(std::move(root)) {
    std::filesystem::create_directories(root_);
}

std::filesystem::path Output::claim(std::string_view name) {
    {
        std::lock_guard lock(mutex_);
        if (!written_.emplace(name).second)
            throw std::runtime_error(std::string(name) + ": generated twice");
    }
    std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

void Output::writeText(std::string_view name, std::string_view text) {
    writeBytes(name, text.data(), text.size());
}

void Output::writeBytes(std::string_view name, const void* data, size_t size) {
    writeFile(claim(name), data, size);
}

void Output::copyFile(std::string_view name, const std::filesystem::path& source) {
    const std::string bytes = readTextFile(source);
    writeBytes(name, bytes.data(), bytes.size());
}

void Output::finish() {
    std::lock_guard lock(mutex_);
    const std::filesystem::path manifest = root_ / manifestName;
    if (std::filesystem::exists(manifest)) {
        std::istringstream previous(readTextFile(manifest));
        // Only names in the old manifest can be removed, so files added by hand stay. If it lists
        // a and b and this run made b and c, a goes.
        for (std::string name; std::getline(previous, name);)
            if (!name.empty() && !written_.count(name)) std::filesystem::remove(root_ / name);
    }
    std::string listing;
    for (const std::string& name : written_) listing += name + "\n";
    writeFile(manifest, listing.data(), listing.size());
}

size_t Output::fileCount() const {
    std::lock_guard lock(mutex_);
    return written_.size();
}

std::string readTextFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path.string() + ": cannot open the file");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace assetgen
