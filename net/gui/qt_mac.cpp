/*
 * Computes an HMAC-SHA-256 of data under key through Qt's QMessageAuthenticationCode and returns
 * the digest as a Mac.
 */
#include "net/gui/qt_mac.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <cstring>

namespace vorq::net {

Mac QtHmacSha256(std::string_view key, std::string_view data) {
  // fromRawData wraps the views' bytes without copying them; the hash finishes before the call
  // returns, while the views are still alive.
  const QByteArray digest = QMessageAuthenticationCode::hash(
      QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())),
      QByteArray::fromRawData(key.data(), static_cast<qsizetype>(key.size())),
      QCryptographicHash::Sha256);
  Mac out{};
  std::memcpy(out.data(), digest.constData(), out.size());
  return out;
}

}  // namespace vorq::net
