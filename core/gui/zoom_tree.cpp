/*
 * Zooms hand-laid widget trees. The first time a widget is zoomed, its design geometry, fixed-size
 * flag, font size and any style sheet with lengths are recorded as dynamic properties. Every later
 * zoom recomputes from those recorded values, so repeated zooms never build on one another's
 * rounding. ZoomChildren marks a root with its scale and walks its children depth-first, skipping
 * separate windows and widgets kept by KeepOwnZoom. ZoomAbove finds the scale for any widget by
 * walking up to its window. Labels may carry a PictureSource child that redraws their picture for
 * the zoom times the screen's pixel ratio.
 */
#include "core/gui/zoom_tree.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

#include "core/board_zoom.h"

namespace vorq {

namespace {

// Names of the dynamic properties under which the design values and the zoom are kept on each
// widget.
constexpr const char* kDesignRect = "vorqDesignRect";
constexpr const char* kDesignFont = "vorqDesignFont";    // pixel size, or -point size x 100
constexpr const char* kDesignFixed = "vorqDesignFixed";  // the design had a fixed size
constexpr const char* kDesignStyle = "vorqDesignStyle";
constexpr const char* kDesignWindow = "vorqDesignWindow";  // a whole window's fixed size
constexpr const char* kScale = "vorqZoom";
constexpr const char* kOwnZoom = "vorqOwnZoom";
constexpr const char* kPicture = "vorqZoomPicture";
constexpr const char* kPictureSource = "vorqPictureSource";

// What draws a label's picture for a zoom, kept as a child of the label.
class PictureSource : public QObject {
 public:
  // Parented to the label, so it is deleted with it; its object name lets SourceOf find it again.
  PictureSource(QLabel* label, std::function<QPixmap(double)> draw)
      : QObject(label), Draw(std::move(draw)) {
    setObjectName(QLatin1String(kPictureSource));
  }
  std::function<QPixmap(double)> Draw;
};

PictureSource* SourceOf(const QLabel* label) {
  // Only direct children of the label are searched.
  return dynamic_cast<PictureSource*>(
      label->findChild<QObject*>(QLatin1String(kPictureSource), Qt::FindDirectChildrenOnly));
}

void DrawPicture(QLabel* label, double scale) {
  const PictureSource* source = SourceOf(label);
  if (source == nullptr || !source->Draw) return;
  const double screen = label->devicePixelRatioF();
  // The drawing is asked for device pixels per design pixel: zoom 1.5 on a 2x screen asks for 3.
  QPixmap picture = source->Draw(scale * screen);
  // As large as the zoomed label on the screen, whatever ratio the drawing was marked with.
  picture.setDevicePixelRatio(screen);
  label->setPixmap(picture);
}

QRect ScaledRect(const QRect& r, double scale) {
  // Both edges are zoomed, so neighbours that touch in the design still touch.
  const int left = Zoomed(r.left(), scale), top = Zoomed(r.top(), scale);
  return {left, top, Zoomed(r.left() + r.width(), scale) - left,
          Zoomed(r.top() + r.height(), scale) - top};
}

// Lengths in a style sheet ("1px", "9px") at the scale; a border stays at least one pixel.
QString ScaledStyle(const QString& style, double scale) {
  static const QRegularExpression length(QStringLiteral("(\\d+)px"));
  QString out;
  qsizetype last = 0;
  // Text between the matches is copied unchanged and only the numbers before "px" are replaced.
  for (auto it = length.globalMatch(style); it.hasNext();) {
    const auto m = it.next();
    const int design = m.captured(1).toInt();
    // A zero length stays 0, and any other stays at least 1: "1px" at zoom 0.5 remains "1px".
    const int shown = design == 0 ? 0 : std::max(1, Zoomed(design, scale));
    out +=
        style.mid(last, m.capturedStart() - last) + QString::number(shown) + QStringLiteral("px");
    last = m.capturedEnd();
  }
  return out + style.mid(last);
}

void Record(QWidget* w) {
  // Design values are taken only once, so the zoomed geometry of a later call is never mistaken
  // for the design.
  if (w->property(kDesignRect).isValid()) return;
  w->setProperty(kDesignRect, w->geometry());
  // A widget whose minimum and maximum sizes were equal is given a fixed size again at each zoom.
  w->setProperty(kDesignFixed, w->minimumSize() == w->maximumSize());
  const QFont f = w->font();
  // A pixel font is stored as its pixel size, a point font as minus its point size times 100: 9 pt
  // is stored as -900.
  w->setProperty(kDesignFont,
                 f.pixelSize() > 0 ? f.pixelSize() : -static_cast<int>(f.pointSizeF() * 100));
  // Only a style sheet with lengths follows the zoom; one of colours alone stays the widget's
  // own to change.
  if (w->styleSheet().contains(QStringLiteral("px"))) w->setProperty(kDesignStyle, w->styleSheet());
}

void ApplyFont(QWidget* w, double scale) {
  const int design = w->property(kDesignFont).toInt();
  QFont f = w->font();
  if (design > 0) {
    f.setPixelSize(std::max(1, Zoomed(design, scale)));
  } else if (design < 0) {
    // The recorded -900 at zoom 1.5 gives 13.5 points; a stored 0 leaves the font as it is.
    f.setPointSizeF(-design / 100.0 * scale);
  } else {
    return;
  }
  w->setFont(f);
}

void ApplyGeometry(QWidget* w, double scale) {
  const QRect r = ScaledRect(w->property(kDesignRect).toRect(), scale);
  // The fixed size is set first because setGeometry keeps a widget within its minimum and maximum
  // sizes.
  if (w->property(kDesignFixed).toBool()) w->setFixedSize(r.size());
  w->setGeometry(r);
}

void Apply(QWidget* w, double scale) {
  // Recording comes first, so the design values are captured before font, style or geometry are
  // changed.
  Record(w);
  ApplyFont(w, scale);
  const QString style = w->property(kDesignStyle).toString();
  if (!style.isEmpty()) w->setStyleSheet(ScaledStyle(style, scale));
  ApplyGeometry(w, scale);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    // A label marked by ZoomPicture without a drawing stretches its pixmap whenever the zoom is
    // not 1.
    if (w->property(kPicture).toBool()) label->setScaledContents(scale != 1.0);
    DrawPicture(label, scale);
  }
}

void ZoomTree(QWidget* root, double scale) {
  for (QObject* o : root->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // A window or a widget keeping its own zoom is skipped together with all of its children.
    if (w == nullptr || w->isWindow() || w->property(kOwnZoom).toBool()) continue;
    Apply(w, scale);
    ZoomTree(w, scale);
  }
}

}  // namespace

void ZoomChildren(QWidget* root, double scale) {
  // A null root or a scale of zero or less changes nothing; the root's own geometry is never
  // changed, only marked.
  if (root == nullptr || scale <= 0) return;
  root->setProperty(kScale, scale);
  ZoomTree(root, scale);
}

double ZoomOf(const QWidget* root) {
  const QVariant v = root != nullptr ? root->property(kScale) : QVariant();
  // Never zoomed, or null, counts as 1.0.
  return v.isValid() ? v.toDouble() : 1.0;
}

double ZoomAbove(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant v = w->property(kScale);
    if (v.isValid()) return v.toDouble();
    // The walk starts at the widget itself and stops at the first window, so a dialog opened from
    // a zoomed window starts at 1.0.
    if (w->isWindow()) break;  // a window's zoom is its own, not its owner's
  }
  return 1.0;
}

void MarkZoom(QWidget* window, double scale) {
  window->setProperty(kScale, scale);
}

void MoveDesign(QWidget* widget, QPoint designTopLeft) {
  QRect r = DesignGeometry(widget);
  // Only the position changes; the design size is kept.
  r.moveTo(designTopLeft);
  SetDesignGeometry(widget, r);
}

void ZoomPicture(QLabel* label) {
  label->setProperty(kPicture, true);
}

void ZoomPicture(QLabel* label, std::function<QPixmap(double ratio)> draw) {
  // Any earlier drawing is replaced, and the stretch flag is cleared because the drawing itself
  // has the zoomed size.
  label->setProperty(kPicture, false);
  label->setScaledContents(false);
  delete SourceOf(label);
  new PictureSource(label, std::move(draw));
  // The picture is drawn at once at the zoom that applies to the label.
  DrawPicture(label, ZoomAbove(label));
}

void KeepOwnZoom(QWidget* widget) {
  widget->setProperty(kOwnZoom, true);
}

void SetDesignGeometry(QWidget* widget, const QRect& design) {
  Record(widget);
  widget->setProperty(kDesignRect, design);
  // Geometry is in the parent's coordinates, so the parent's zoom applies, not the widget's own
  // mark.
  ApplyGeometry(widget, ZoomAbove(widget->parentWidget()));
}

void SetDesignFontSize(QWidget* widget, int pixelSize) {
  Record(widget);
  widget->setProperty(kDesignFont, pixelSize);
  ApplyFont(widget, ZoomAbove(widget->parentWidget()));
}

QRect DesignGeometry(const QWidget* widget) {
  const QVariant v = widget->property(kDesignRect);
  // Before any zoom the current geometry is the design.
  return v.isValid() ? v.toRect() : widget->geometry();
}

void ZoomWindow(QWidget* window, double scale, QSize room) {
  if (window == nullptr || scale <= 0) return;
  if (!window->property(kDesignWindow).isValid()) {
    // The window's size at its first zoom is taken as its design size.
    window->setProperty(kDesignWindow, window->size());
    window->setProperty(kDesignFixed, window->minimumSize() == window->maximumSize());
  }
  const QSize design = window->property(kDesignWindow).toSize();
  // Larger than the screen holds it is not; smaller than designed it is not either.
  if (room.isValid()) {
    // The scale is clamped between 1 and the scale at which the design fits the room: asking for 3
    // where 2 fits gives 2. A room smaller than the design still gives 1.
    scale = std::max(1.0, std::min(scale, FitScale(design.width(), design.height(), room.width(),
                                                   room.height())));
  }
  // Already shown at this scale, the window is left alone, with no resize and no walk over its
  // children.
  if (window->property(kScale).isValid() && ZoomOf(window) == scale) return;
  const QSize shown(Zoomed(design.width(), scale), Zoomed(design.height(), scale));
  if (window->property(kDesignFixed).toBool()) {
    window->setFixedSize(shown);
  } else {
    window->resize(shown);
  }
  ZoomChildren(window, scale);
}

}  // namespace vorq
