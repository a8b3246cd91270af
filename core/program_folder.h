#pragma once

#include <filesystem>

namespace vorq {

// The folder of the running program, symbolic links followed; FoldersOf (core/folders.h) finds
// the data and the user's folder from it.
std::filesystem::path ProgramFolder();

}  // namespace vorq
