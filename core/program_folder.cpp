/*
 * Finds the running program's folder through /proc/self/exe, falling back to the current folder
 * when that link cannot be read.
 */
#include "core/program_folder.h"

#include <system_error>

namespace vorq {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

}  // namespace vorq
