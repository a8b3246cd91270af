#pragma once

// Conversion between the Japanese ANSI code page (CP932) of the game's files and the UTF-8
// used everywhere inside. Header-only, so the map editor can share it without linking to the
// game's libraries.

#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace vorq {

namespace detail {
// Converts with iconv; a byte sequence that cannot be converted becomes "?" and is skipped,
// so a damaged file never stops a reader.
inline std::string IconvConvert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      const size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    } else {  // EILSEQ or EINVAL: replace one byte
      if (dstLeft < 1) {
        const size_t used = out.size() - dstLeft;
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dstLeft = out.size() - used;
      }
      *dst++ = '?';
      --dstLeft;
      ++src;
      --srcLeft;
    }
  }
  out.resize(out.size() - dstLeft);
  iconv_close(cd);
  return out;
}
}  // namespace detail

inline std::string Cp932ToUtf8(std::string_view cp932) {
  return detail::IconvConvert(cp932, "UTF-8", "CP932");
}

inline std::string Utf8ToCp932(std::string_view utf8) {
  return detail::IconvConvert(utf8, "CP932", "UTF-8");
}

}  // namespace vorq
