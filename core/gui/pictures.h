#pragma once

// The picture sets every window copies from: terrain tiles (normal and colour-inverted),
// unit pictures per side, strength numbers, the done marker, side pointers and explosion
// frames, scaled to the board's tile size; and any other picture of data/img.

#include <QPixmap>
#include <QString>
#include <array>
#include <filesystem>

namespace vorq {

// A picture drawn for one pixel per design pixel, made for `ratio` device pixels per design
// pixel and marked with that ratio, so that a painter at that scale puts it on whole pixels.
// It is enlarged to the next whole multiple without smoothing, and brought down to the size
// from there smoothly: each pixel of the picture stays a sharp block with soft seams only where
// the ratio is not whole.
QPixmap ForRatio(const QPixmap& designed, double ratio);

class Pictures {
 public:
  // tumeru: pixels taken off the 32-pixel tile size.
  Pictures(const std::filesystem::path& dataDir, int tumeru);

  int TileSize() const { return m_tile; }  // T = 32 - tumeru

  const QPixmap& Tile(int code, bool highlighted) const;  // T x T
  const QPixmap& TileFull(int code) const;                // 32 x 32 as drawn
  const QPixmap& Unit(int side, int type) const;          // sprite size
  const QPixmap& UnitFull(int side, int type) const;      // 32 x 32 as drawn
  const QPixmap& Number(int strength) const;              // 1..10, sprite size
  const QPixmap& Done() const;
  const QPixmap& Pointer(int side) const;
  const QPixmap& Explosion(int frame) const;  // 0..3
  // Any picture of data/img by file name; a missing file gives an empty pixmap.
  QPixmap Load(const QString& fileName) const;
  // A picture of data/img by its name without ".png" ("capture_city"), for `ratio` device
  // pixels per pixel of its file, chosen from its finer sets as the board's pictures are;
  // marked with the ratio. A missing file gives an empty pixmap.
  QPixmap LoadAt(const QString& name, double ratio) const;
  // The same shown at `shown` design pixels: as many device pixels as that size at the ratio,
  // from the smallest set that reaches them (the 1x file itself where it is that large).
  QPixmap LoadAt(const QString& name, QSize shown, double ratio) const;

  // The board's pictures for `ratio` device pixels per design pixel (the zoom times the
  // screen's pixel ratio), marked with that ratio. They come from the finer sets drawn from the
  // same shapes ("name@2x.png", "name@3x.png"): the smallest set at least as large, brought
  // down smoothly where the ratio lies between sets; where no set is there, from ForRatio.
  QPixmap TileAt(int code, bool highlighted, double ratio) const;
  QPixmap UnitAt(int side, int type, double ratio) const;
  QPixmap NumberAt(int strength, double ratio) const;
  QPixmap DoneAt(double ratio) const;
  QPixmap PointerAt(int side, double ratio) const;
  QPixmap ExplosionAt(int frame, double ratio) const;

 private:
  // `base`: the size of the 1x file the finer sets are drawn from.
  QPixmap Finer(const QString& name, const QPixmap& designed, QSize base, double ratio,
                bool trim) const;

  std::filesystem::path m_dir;
  bool m_trimTiles = false;  // smaller tiles leave out the dividing line at the right and bottom
  int m_tile = 32;
  int m_sprite = 32;  // T, or T + 1 when tumeru > 0
  std::array<QPixmap, 12> m_tiles, m_lit, m_tilesFull;
  std::array<std::array<QPixmap, 7>, 2> m_units, m_unitsFull;
  std::array<QPixmap, 11> m_numbers;
  QPixmap m_done;
  std::array<QPixmap, 2> m_pointers;
  std::array<QPixmap, 4> m_explosion;
};

}  // namespace vorq
