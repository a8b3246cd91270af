#include "players/window_place.h"

#include <algorithm>

namespace vorq {

namespace {

long long Overlap(const ScreenRect& a, const ScreenRect& b) {
  const long long w = std::min(a.Right(), b.Right()) - std::max(a.Left, b.Left);
  const long long h = std::min(a.Bottom(), b.Bottom()) - std::max(a.Top, b.Top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The screen a rectangle lies on most; the first when it lies on none.
size_t ScreenOf(const ScreenRect& r, const std::vector<ScreenRect>& screens) {
  size_t best = 0;
  long long most = -1;
  for (size_t i = 0; i < screens.size(); ++i) {
    const long long o = Overlap(r, screens[i]);
    if (o > most) {
      most = o;
      best = i;
    }
  }
  return best;
}

// v moved as little as possible to keep [v, v + size) within [low, high); the low end wins
// when the size does not fit.
int Clamp(int v, int size, int low, int high) {
  return std::max(low, std::min(v, high - size));
}

ScreenRect Fitted(ScreenPoint at, int width, int height, const ScreenRect& screen) {
  return {Clamp(at.X, width, screen.Left, screen.Right()),
          Clamp(at.Y, height, screen.Top, screen.Bottom()), width, height};
}

}  // namespace

WindowPlace PlaceThinkingWindow(const ScreenRect& main, const std::vector<ScreenRect>& screens,
                                int width, int height, int side,
                                std::optional<ScreenPoint> remembered) {
  if (screens.empty()) {
    // Nothing known of the desktop: below the main window, as ever.
    return {{side == 1 ? main.Left : main.Right() - width, main.Bottom()}, PlaceSide::Old};
  }
  const size_t home = ScreenOf(main, screens);
  if (remembered) {
    const ScreenRect wanted{remembered->X, remembered->Y, width, height};
    const ScreenRect r = Fitted(*remembered, width, height, screens[ScreenOf(wanted, screens)]);
    return {{r.Left, r.Top}, PlaceSide::Remembered};
  }

  // The main window's screen first, then the others in their order.
  std::vector<size_t> order{home};
  for (size_t i = 0; i < screens.size(); ++i) {
    if (i != home) order.push_back(i);
  }
  const bool red = side == 1;
  const ScreenPoint wished[3] = {
      {main.Right(), red ? main.Bottom() - height : main.Top},        // right
      {red ? main.Left : main.Right() - width, main.Bottom()},        // below
      {main.Left - width, red ? main.Bottom() - height : main.Top}};  // left
  const PlaceSide sides[3] = {PlaceSide::Right, PlaceSide::Below, PlaceSide::Left};
  for (int k = 0; k < 3; ++k) {
    for (const size_t i : order) {
      const ScreenRect& screen = screens[i];
      // Slide along the main window's edge to fit the screen, never away from the edge.
      ScreenRect r{wished[k].X, wished[k].Y, width, height};
      if (k == 1) {
        r.Left = Clamp(r.Left, width, screen.Left, screen.Right());
      } else {
        r.Top = Clamp(r.Top, height, screen.Top, screen.Bottom());
      }
      // Still beside it: sharing some of the edge, not off past a corner.
      const bool beside = k == 1 ? r.Left < main.Right() && main.Left < r.Right()
                                 : r.Top < main.Bottom() && main.Top < r.Bottom();
      if (beside && screen.Contains(r) && !r.Intersects(main)) {
        return {{r.Left, r.Top}, sides[k]};
      }
    }
  }

  // No room beside it anywhere: below the main window, its foot on the screen's foot.
  const ScreenRect& screen = screens[home];
  const int left = wished[1].X;
  int top = main.Bottom();
  if (top + height > screen.Bottom()) top = std::max(screen.Top, screen.Bottom() - height);
  return {{left, top}, PlaceSide::Old};
}

}  // namespace vorq
