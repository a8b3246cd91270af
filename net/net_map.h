#pragma once

// The map of a network game. The host names its map file and a sum of its bytes; the guest
// plays only a file of its own with the very same bytes, so both boards start alike.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace vorq::net {

// FNV-1a over the map file's text; that of an empty text for a file that cannot be read.
uint64_t MapFileSum(const std::filesystem::path& file);

// The guest's copy of the host's map: the file of that name in the first folder that holds
// it with the same sum, else any map file (*.tvm) of the folders with the sum; nullopt when
// none has it.
std::optional<std::filesystem::path> FindMapBySum(const std::vector<std::filesystem::path>& folders,
                                                  std::string_view fileName, uint64_t sum);

}  // namespace vorq::net
