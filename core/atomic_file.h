#pragma once

// Replacing a file so that it always holds either its old or its new contents, whatever
// happens while it is written: the bytes go to a temporary file beside the target, are
// flushed to the disk, and only then is the temporary file renamed over the target; the
// folder is flushed as well, so even a power cut right after a save leaves the new file, never
// an empty one. Header-only, so the map editor shares it without linking to the game.
//
// A process killed while it writes leaves its temporary file, "<target>.tmp-XXXXXX", behind.
// Each writer holds a lock on its temporary file, so the next save of the same target can
// tell a dead writer's leftover from a file being written right now, and removes it.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace vorq {

namespace atomic_file_detail {

inline constexpr std::string_view kTempMark = ".tmp-";
inline constexpr size_t kTempLetters = 6;

// Whether a file name is that of a temporary file of target (the plain "<target>.tmp" came
// from earlier versions of the game).
inline bool IsTempOf(const std::string& name, const std::string& target) {
  if (name.size() <= target.size() || name.compare(0, target.size(), target) != 0) return false;
  const std::string_view rest = std::string_view(name).substr(target.size());
  if (rest == ".tmp") return true;
  return rest.size() == kTempMark.size() + kTempLetters &&
         rest.substr(0, kTempMark.size()) == kTempMark;
}

// Removes the temporary files that writers of target left when they were killed. A file whose
// lock is held belongs to a writer still at work and stays.
inline void RemoveLeftovers(const std::filesystem::path& folder, const std::string& target) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    if (!IsTempOf(path.filename().string(), target) || !it->is_regular_file(ec)) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
  }
}

inline std::string RandomLetters() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::string out;
  for (size_t i = 0; i < kTempLetters; ++i)
    out.push_back(kLetters[device() % (sizeof kLetters - 1)]);
  return out;
}

// Creates and locks a fresh temporary file for target; -1 when none can be made.
inline int CreateTemp(const std::filesystem::path& target, std::filesystem::path* temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path path = target;
    path += std::string(kTempMark) + RandomLetters();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Another save may have taken the file for a leftover between its creation and the lock
    // and removed it: then it is no longer the file at this path, and a new one is made.
    struct stat own {};
    struct stat named {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &own) == 0 && ::stat(path.c_str(), &named) == 0 &&
        own.st_ino == named.st_ino && own.st_dev == named.st_dev) {
      *temp = path;
      return fd;
    }
    ::close(fd);
  }
  return -1;
}

inline bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes a rename in folder last. Some file systems cannot flush a folder; the file itself is
// complete by then, so that is no failure.
inline void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace atomic_file_detail

// Replaces target by bytes as described above. False when the file could not be written
// completely; the old file is then left as it was.
inline bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
  namespace d = atomic_file_detail;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  d::RemoveLeftovers(folder, target.filename().string());

  std::filesystem::path temp;
  const int fd = d::CreateTemp(target, &temp);
  if (fd < 0) return false;
  // A replaced file keeps its permissions.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  const bool written =
      d::WriteAll(fd, bytes) && ::fsync(fd) == 0 && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!written) ::unlink(temp.c_str());
  // Closing also gives up the lock; the rename is done by then.
  ::close(fd);
  if (written) d::FlushFolder(folder);
  return written;
}

}  // namespace vorq
