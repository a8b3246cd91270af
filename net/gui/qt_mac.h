#pragma once

// The session's message authentication code: HMAC-SHA-256 by Qt's QMessageAuthenticationCode.

#include <string_view>

#include "net/wire.h"

namespace vorq::net {

Mac QtHmacSha256(std::string_view key, std::string_view data);

}  // namespace vorq::net
