/*
 * Builds the side panel beside the board: the side banner, the turn-end button, funds and turn
 * number, the area flag, the 戦況 star frame, switches and debug controls kept hidden, and the
 * forecast box. Everything is placed at fixed design pixels within a fixed width and the height
 * the caller gives. The setters update the numbers, stars and visibility afterwards. Numbers
 * shrink their font until they fit, and stars take a grid from StarGridFor. Stars and numbers are
 * sized through the design-geometry helpers, so a zoom above the panel scales them too.
 */
#include "actions/gui/side_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "actions/gui/board_geometry.h"
#include "core/board_zoom.h"
#include "core/gui/app_fonts.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

// The labels of the panel are set in a Mincho face; everything else uses the program's font.
QFont Serif(int pixelSize, bool bold) {
  return MinchoFont(pixelSize, bold);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& where, int pixelSize,
                  bool bold, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(where);
  l->setFont(Serif(pixelSize, bold));
  l->setAlignment(align);
  l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  return l;
}

constexpr int kStarSize = 18;
constexpr int kStarRows = 6;
constexpr int kStarTop = 20;     // below the frame's caption
constexpr int kStarMargin = 4;   // left and right within the frame
constexpr int kNumberSize = 20;  // money and turn

// A number that outgrows its place is set smaller rather than losing its leading digits (the
// sizes are the design's; the panel may be shown at a zoom).
void SetNumber(QLabel* label, int value, int pixelSize) {
  const QString text = QString::number(value);
  const double scale = ZoomAbove(label);
  QFont f = label->font();
  int size = pixelSize;
  // Sizes are tried from pixelSize down to 10, each scaled by the zoom above the label, and the
  // first that fits is kept; if none fits, the loop ends at 9. SetDesignFontSize then records the
  // unzoomed size. For example, text 80 pixels wide at 20 px and 70 at 18 px, in a 72-pixel label
  // at scale 1, gets 18.
  for (; size > 9; --size) {
    f.setPixelSize(std::max(1, Zoomed(size, scale)));
    if (QFontMetrics(f).horizontalAdvance(text) <= label->width()) break;
  }
  SetDesignFontSize(label, size);
  label->setText(text);
}

}  // namespace

StarGrid StarGridFor(int count, int width, int height) {
  StarGrid grid;
  // While the default grid holds every star, it is returned unchanged.
  if (count <= grid.PerRow * (height / grid.Size)) return grid;
  // Otherwise sizes shrink from one below the default down to 2, and the first whose rows fit the
  // height wins. For 40 stars in 100×108: size 16 gives 6 per row and 7 rows (112, too tall),
  // while size 15 gives 6 per row and 7 rows (105), so {15, 6}.
  for (int size = grid.Size - 1; size > 1; --size) {
    const int perRow = std::max(1, width / size);
    const int rows = (count + perRow - 1) / perRow;
    if (rows * size <= height) return {size, perRow};
  }
  // When nothing fits, each star is 1 pixel wide with one star per pixel of width.
  return {1, std::max(1, width)};
}

SidePanel::SidePanel(int height, const QPixmap& areaFlag, QWidget* parent) : QWidget(parent) {
  setObjectName("picPanel");
  const int w = BoardGeometry::kPanelWidth;
  setFixedSize(w, height);
  // Four pixels of margin are left on each side of every control.
  const int inner = w - 8;

  lblTurn = new QLabel(QStringLiteral("BLUE"), this);
  lblTurn->setObjectName("lblTurn");
  lblTurn->setGeometry(4, 8, inner, 44);
  lblTurn->setAlignment(Qt::AlignCenter);
  lblTurn->setFont(Serif(30, true));
  // Auto-fill paints the white background that SetSide sets behind the banner.
  lblTurn->setAutoFillBackground(true);

  cmdTurnEnd = new QPushButton(QStringLiteral("ターン終了  F5"), this);
  cmdTurnEnd->setObjectName("cmdTurnEnd");
  cmdTurnEnd->setGeometry(4, 62, inner, 30);
  // NoFocus keeps the keys with the board when a button is clicked.
  cmdTurnEnd->setFocusPolicy(Qt::NoFocus);

  lblYosan = MakeLabel(this, QStringLiteral("1000"), QRect(4, 104, 72, 24), kNumberSize, true,
                       Qt::AlignRight | Qt::AlignVCenter);
  lblYosan->setObjectName("lblYosan");
  MakeLabel(this, QStringLiteral("ドラクマ"), QRect(80, 104, 52, 24), 13, false,
            Qt::AlignLeft | Qt::AlignVCenter);

  MakeLabel(this, QStringLiteral("第"), QRect(4, 136, 26, 24), 15, false,
            Qt::AlignRight | Qt::AlignVCenter);
  lblTurnNum = MakeLabel(this, QStringLiteral("1"), QRect(32, 136, 44, 24), kNumberSize, true,
                         Qt::AlignCenter);
  lblTurnNum->setObjectName("lblTurnNum");
  MakeLabel(this, QStringLiteral("ターン"), QRect(80, 136, 52, 24), 15, false,
            Qt::AlignLeft | Qt::AlignVCenter);

  imgNega0 = new QLabel(this);
  imgNega0->setObjectName("imgNega0");
  imgNega0->setPixmap(areaFlag.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  imgNega0->setGeometry(inner - 12, 164, 16, 16);
  imgNega0->setScaledContents(true);
  imgNega0->setToolTip(QStringLiteral("移動範囲を表示中"));
  imgNega0->hide();

  fraSenkyou = new QGroupBox(QStringLiteral("戦況"), this);
  fraSenkyou->setObjectName("fraSenkyou");
  fraSenkyou->setFont(Serif(13, false));
  // The frame holds kStarRows rows of kStarSize pixels, plus 30 for its caption and border.
  fraSenkyou->setGeometry(4, 176, inner, kStarRows * kStarSize + 30);
  fraSenkyou->setStyleSheet(
      QStringLiteral("QGroupBox { color: white; background: rgb(24, 24, 32); border: 1px solid "
                     "rgba(255,255,255,160); margin-top: 9px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"));

  // The switches live here out of sight; the menus and the window drive them.
  chkHyouji = new QCheckBox(QStringLiteral("表示"), this);
  chkHyouji->setObjectName("chkHyouji");
  chkHyouji->setChecked(true);
  chkHyouji->setFocusPolicy(Qt::NoFocus);
  // chkHyouji, lblCommander and the first player list share y 318, and all of them start hidden.
  chkHyouji->setGeometry(4, 318, inner, 20);
  chkHyouji->hide();
  chkSentou = new QCheckBox(QStringLiteral("戦闘の表示  F6"), this);
  chkSentou->setObjectName("chkSentou");
  chkSentou->setChecked(true);
  chkSentou->setFocusPolicy(Qt::NoFocus);
  chkSentou->setGeometry(4, 338, inner, 20);
  chkSentou->hide();

  lblCommander = MakeLabel(this, QStringLiteral("青軍指揮官"), QRect(4, 318, inner, 18), 12, false,
                           Qt::AlignLeft | Qt::AlignVCenter);
  lblCommander->hide();
  for (int side = 0; side < 2; ++side) {
    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("cmbPlayer%1").arg(side));
    list->addItems({QStringLiteral("人間"), QStringLiteral("コンピュータ"),
                    QStringLiteral("ミスケル艦長代行"), QStringLiteral("ドラベル将軍"),
                    QStringLiteral("作戦参謀")});
    // The two player lists stand at y 318 and 346.
    list->setGeometry(4, 318 + 28 * side, inner, 24);
    list->setFocusPolicy(Qt::NoFocus);
    list->setToolTip(side == 0 ? QStringLiteral("BLUE") : QStringLiteral("RED"));
    list->hide();
    cmbPlayer[static_cast<size_t>(side)] = list;
  }
  Command3 = new QPushButton(QStringLiteral("STOP"), this);
  Command3->setObjectName("Command3");
  Command3->setGeometry(4, 374, inner, 26);
  Command3->setFocusPolicy(Qt::NoFocus);
  Command3->hide();

  // Below 戦況 where the panel is high enough; a short panel (small tiles) lets the frame
  // cover the lower part of 戦況 while it is shown.
  fraYosoku = new ForecastBox(inner, this);
  // The forecast box's y is held between 0 and 318: a panel 400 high puts it at min(318,
  // 400−128−4) = 268.
  fraYosoku->move(4, std::max(0, std::min(318, height - ForecastBox::kHeight - 4)));
  SetSide(0);
}

void SidePanel::SetSide(int side) {
  lblTurn->setText(side == 0 ? QStringLiteral("BLUE") : QStringLiteral("RED"));
  QPalette p = lblTurn->palette();
  // The banner stays white, and only the text colour tells the sides apart.
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, side == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0));
  lblTurn->setPalette(p);
}

void SidePanel::SetFunds(int amount) {
  SetNumber(lblYosan, amount, kNumberSize);
}

void SidePanel::SetTurnNumber(int turn) {
  SetNumber(lblTurnNum, turn, kNumberSize);
}

void SidePanel::SetStars(const std::vector<StarColour>& marks) {
  const int count = static_cast<int>(marks.size());
  const int frame = DesignGeometry(fraSenkyou).width();
  const int width = frame - 2 * kStarMargin;
  const StarGrid grid = StarGridFor(count, width, kStarRows * kStarSize);
  // The grid is centred in the frame: a 112-wide frame with 6 stars of 18 per row leaves
  // (112−108)/2 = 2.
  const int left = (frame - grid.PerRow * grid.Size) / 2;
  // Star labels are only ever added, never deleted; those beyond the current count are hidden
  // below.
  while (static_cast<int>(lblStar.size()) < count) {
    auto* star = new QLabel(QStringLiteral("★"), fraSenkyou);
    star->setObjectName(QStringLiteral("lblStar%1").arg(lblStar.size()));
    star->setAlignment(Qt::AlignCenter);
    star->hide();
    lblStar.push_back(star);
  }
  for (size_t i = 0; i < lblStar.size(); ++i) {
    QLabel* star = lblStar[i];
    if (i >= marks.size()) {
      star->hide();
      continue;
    }
    const int n = static_cast<int>(i);
    SetDesignGeometry(star, QRect(left + (n % grid.PerRow) * grid.Size,
                                  kStarTop + (n / grid.PerRow) * grid.Size, grid.Size, grid.Size));
    // The font follows the cell size at 15/18 of it, so 18 gives 15 and 9 gives 7, with a floor of
    // 4.
    SetDesignFontSize(star, std::max(4, grid.Size * 15 / kStarSize));
    // Red and Blue map to their colours, and any other mark is white.
    const QColor c = marks[i] == StarColour::Red    ? QColor(255, 0, 0)
                     : marks[i] == StarColour::Blue ? QColor(0, 0, 255)
                                                    : QColor(255, 255, 255);
    star->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
    star->show();
  }
}

void SidePanel::HideStars() {
  for (auto* s : lblStar) s->hide();
}

void SidePanel::SetTurnEndButton(bool visible, bool enabled) {
  cmdTurnEnd->setVisible(visible);
  cmdTurnEnd->setEnabled(enabled);
}

void SidePanel::ShowAreaFlag(bool shown) {
  imgNega0->setVisible(shown);
}

void SidePanel::ShowDebugControls(bool shown) {
  cmbPlayer[0]->setVisible(shown);
  cmbPlayer[1]->setVisible(shown);
  Command3->setVisible(shown);
}

bool SidePanel::DebugControlsShown() const {
  // isHidden reflects the list's own hide, so the answer holds even while the panel itself is
  // hidden; only the first list is consulted.
  return !cmbPlayer[0]->isHidden();
}

}  // namespace vorq
