#pragma once
// The desktop host's preference file: one XML document, one element per key, named after the
// type of its value:
//
//   <preferences>
//       <int key="launchCount">3</int>
//       <string key="character0">&lt;?xml version="1.0"?&gt;...</string>
//   </preferences>
//
// Keys and values are written as they are where XML carries them exactly. A key or value that
// XML would alter (carriage returns, other control characters, NUL, text of white space only)
// puts the entry in base64 instead, marked encoding="base64".

#include <filesystem>

#include "base/PreferenceHost.h"

// Empty when there is no file; a broken file is set aside (see loadXmlFile). Entries that
// make no sense are skipped with a log line naming the file and line. A key given twice with
// different values keeps the first; the later one is kept as "<key>.duplicate" (then
// "<key>.duplicate-2", ...) with a log line, so neither is lost at the next save.
PreferenceValues readPreferenceFile(const std::filesystem::path& path);

// Atomic; false (with a log line, and the reason in `problem` when given) when the file
// could not be written.
bool writePreferenceFile(const std::filesystem::path& path, const PreferenceValues& values,
                         std::string* problem = nullptr);
