#pragma once

#include <filesystem>

namespace assetgen {

// One PNG showing every picture of the resource folder (sheets, screens, font pages) as a
// captioned thumbnail, then every character's movements one frame each at design size on a
// common ground line, for reviewing the whole look at a glance.
void writeContactSheet(const std::filesystem::path& resources, const std::filesystem::path& target);

}  // namespace assetgen
