#pragma once

// How a picture drawn at 1x, 2x and 3x from the same shapes ("name.png", "name@2x.png",
// "name@3x.png") is shown at any ratio of device pixels per design pixel (the zoom times the
// screen's pixel ratio). Header-only, so that the map editor, which links nothing of the game,
// draws its tiles by the same rule as the board.

#include <QImage>
#include <QSize>
#include <cmath>
#include <functional>

namespace vorq {

// Device pixels of a design length at a ratio, a part pixel counted whole.
inline int DevicePixels(int designLength, double ratio) {
  return static_cast<int>(std::ceil(designLength * ratio - 1e-6));
}

// A picture brought to a larger size: enlarged to the next whole multiple without smoothing,
// and brought down to the size from there smoothly, so that each of its pixels stays a sharp
// block with soft seams only where the ratio is not whole.
inline QImage SharpScaled(const QImage& image, QSize size) {
  if (image.isNull() || image.size() == size) return image;
  QImage out = image;
  const int whole = (size.width() + image.width() - 1) / image.width();
  if (whole > 1) {
    out = out.scaled(image.width() * whole, image.height() * whole, Qt::IgnoreAspectRatio,
                     Qt::FastTransformation);
  }
  if (out.size() != size) out = out.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return out;
}

// The picture at `size` device pixels from the finer sets of a picture whose 1x file is `base`
// large: the smallest set that reaches the size, brought down smoothly (which keeps the finer
// drawing's detail and spreads the rounding evenly); beyond the 3x set, that one enlarged by
// whole pixels first. `load(k)` reads the k-times set (k = 2, 3); a set missing or not k times
// the base is passed over. `trim` leaves out the set's last column and row (a tile's dividing
// line). A null image when neither set is there.
inline QImage FromFinerSets(const std::function<QImage(int k)>& load, QSize base, QSize size,
                            bool trim = false) {
  for (const int k : {2, 3}) {
    if (base.width() * k < size.width() && k < 3) continue;
    QImage set = load(k);
    if (set.isNull() || set.size() != base * k) continue;
    if (trim) set = set.copy(0, 0, (base.width() - 1) * k, (base.height() - 1) * k);
    if (set.width() < size.width()) return SharpScaled(set, size);
    if (set.size() != size) set = set.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return set;
  }
  return QImage();
}

}  // namespace vorq
