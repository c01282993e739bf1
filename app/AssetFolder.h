#pragma once
// Where the built-in assets are. An installed game keeps them beside the binary, at a fixed place
// relative to it (<prefix>/share/pavolette/assets for <prefix>/bin/pavolette); a binary run from
// its build folder has none there and reads the source tree's.
#include <filesystem>

namespace pv {

// The folder `relative` to the folder of `binary` when it exists, else `fallback`.
std::filesystem::path BuiltInAssetFolder(const std::filesystem::path& binary,
                                         const std::filesystem::path& relative,
                                         const std::filesystem::path& fallback);

// This process's binary (/proc/self/exe); empty when it cannot be told.
std::filesystem::path RunningBinary();

}  // namespace pv
