#pragma once

// The twelve terrain pictures of the palette and the board, the same tiles the game draws
// (data/img/tile_00.png .. tile_11.png, 32 x 32, with their finer sets tile_00@2x.png and
// tile_00@3x.png). A picture that is missing is drawn as a plain coloured square with its
// code, so the editor still works without them.

#include <QPixmap>
#include <QString>
#include <array>

namespace vorq {

class TerrainPictures {
 public:
  static constexpr int kCodes = 12;
  static constexpr int kSize = 32;

  // folder: where tile_00.png .. tile_11.png lie.
  explicit TerrainPictures(const QString& folder);

  const QPixmap& Picture(int code) const;
  // The picture for `ratio` device pixels per design pixel, marked with that ratio: from the
  // finer sets as the game's board takes them, else the picture enlarged sharply.
  QPixmap PictureAt(int code, double ratio) const;

  static QPixmap StandIn(int code);

 private:
  static int Clamp(int code) { return code >= 0 && code < kCodes ? code : 0; }
  QString m_folder;
  std::array<QPixmap, kCodes> m_pictures;
  // The pictures last made for a ratio, kept while the ratio stays.
  mutable double m_ratio = 0;
  mutable std::array<QPixmap, kCodes> m_atRatio;
};

}  // namespace vorq
