/*
 * Loads the reach library on first use and keeps each function pointer in an atomic slot. Calls
 * take a lock-free acquire load, and only an unbound slot goes to Bind, which opens the file once
 * under the mutex and looks the name up. ReachOf gives a Game one shared object per library folder
 * and stores it in game.Reach.
 */
#include "core/reach_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <string>
#include <system_error>

namespace vorq {

ReachLibrary::ReachLibrary(const std::filesystem::path& folder)
    : m_file(folder / kReachLibraryFile) {}

ReachLibrary::~ReachLibrary() {
  if (m_handle != nullptr) dlclose(m_handle);
}

HexReachFunction ReachLibrary::Bind(const char* name, std::atomic<HexReachFunction>& slot) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Another thread may have bound this slot while this one waited for the lock; its pointer is
  // returned without a second lookup.
  if (auto f = slot.load(std::memory_order_acquire)) return f;
  if (m_handle == nullptr) {
    // A full path: the loader looks nowhere else. A failed load is tried again at the next
    // call, so nothing is remembered from it.
    m_handle = dlopen(m_file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
      std::error_code ec;
      // This overload takes an error code instead of throwing, so only the message tells a file
      // that fails to load from one that is absent.
      const bool present = std::filesystem::exists(m_file, ec);
      throw FatalError("移動計算ライブラリ「" + m_file.string() +
                       (present ? "」を読み込めません。" : "」が見つかりません。") +
                       "ゲームを終了します。");
    }
  }
  auto f = reinterpret_cast<HexReachFunction>(dlsym(m_handle, name));
  if (f == nullptr) {
    throw FatalError("移動計算ライブラリ「" + m_file.string() + "」に関数「" + name +
                     "」が見つかりません。ゲームを終了します。");
  }
  // The release store pairs with the callers' acquire loads, so a thread that sees the pointer
  // also sees the opened library.
  slot.store(f, std::memory_order_release);
  return f;
}

void ReachLibrary::ToComeArea(int32_t* cost, int32_t* result, const int32_t* block,
                              const int32_t* exclude, int32_t w, int32_t h, int32_t start,
                              int32_t maxCost) {
  auto f = m_toCome.load(std::memory_order_acquire);
  if (f == nullptr) f = Bind("ToComeArea", m_toCome);
  f(cost, result, block, exclude, w, h, start, maxCost);
}

void ReachLibrary::ToGoArea(int32_t* cost, int32_t* result, const int32_t* block,
                            const int32_t* exclude, int32_t w, int32_t h, int32_t start,
                            int32_t maxCost) {
  auto f = m_toGo.load(std::memory_order_acquire);
  if (f == nullptr) f = Bind("ToGoArea", m_toGo);
  f(cost, result, block, exclude, w, h, start, maxCost);
}

ReachLibrary& ReachOf(Game& game) {
  if (game.Reach != nullptr) return *game.Reach;
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::unique_ptr<ReachLibrary>> libraries;
  std::lock_guard<std::mutex> lock(mutex);
  auto& library = libraries[game.Dirs.Library];
  if (!library) library = std::make_unique<ReachLibrary>(game.Dirs.Library);
  game.Reach = library.get();
  return *library;
}

}  // namespace vorq
