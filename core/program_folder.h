#pragma once

#include <filesystem>

namespace vorq {

// The folder of the running program; data/ lies below it.
std::filesystem::path ProgramFolder();

}  // namespace vorq
