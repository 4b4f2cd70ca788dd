#pragma once
// Crash-safe handling of the desktop host's files: a save never leaves half a file behind, and
// a file that cannot be read is kept aside for the player instead of being overwritten.

#include <filesystem>
#include <string>
#include <string_view>

#include <tinyxml2.h>

// Replaces the file at `path` with `contents` through a temporary file in the same folder
// that is synced and renamed over it, so a crash at any moment leaves the whole old or the
// whole new file. A symbolic link at `path` is followed: the file it names is replaced, and
// the link stays. Logs the reason and returns false when the file could not be written; the
// reason, in words, goes to `problem` too when one is given.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* problem = nullptr);

// writeFileAtomically with what `printer` printed.
bool writeXmlFile(const std::filesystem::path& path, const tinyxml2::XMLPrinter& printer,
                  std::string* problem = nullptr);

// Deletes the temporary files that writes to `path` interrupted by a crash left behind.
void removeStaleTemporaries(const std::filesystem::path& path);

// Parses the XML file at `path` whose root element must be `rootName`. False when there is no
// such file, or when it is there but unreadable: that file is then renamed to
// "<name>.broken-<time>" (never over an earlier one) with a log line naming both paths.
bool loadXmlFile(const std::filesystem::path& path, const char* rootName, tinyxml2::XMLDocument& document);
