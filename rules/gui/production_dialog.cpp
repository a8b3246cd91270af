/*
 * Builds a non-modal production window with a budget line, a fixed grid of seven rows and a limit
 * notice above one cancel button. Each row shows a picture, name, price, currency, a build button
 * and a data button. The constructor wires each row's buttons to OnProduce and OnShowData by row
 * index. Fill copies a ProductionData snapshot into the widgets, remembers its side and enables or
 * disables rows. Open fills, then sizes, centres and shows only a hidden window, so reopening
 * refreshes it in place. Clicks on a row's picture, name or price act like its data button,
 * through the event filter.
 */
#include "rules/gui/production_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/gui/pictures.h"
#include "core/gui/screen_style.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

// How the dialog tells a side with 99 units that nothing more can be built.
const char* const kLimitText = "ユニットが99部隊に達しているため、生産できません。";

}  // namespace

// The customize hint with only title and close hints asks for a title bar with a close button and
// no minimise or maximise buttons.
ProductionDialog::ProductionDialog(const Pictures& pictures, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_pics(pictures) {
  setObjectName("frmSeisan");
  setWindowTitle(QStringLiteral("ユニット生産"));
  setModal(false);
  setFont(GothicFont(14));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 14, 16, 14);
  outer->setSpacing(10);

  // The budget.
  auto* budget = new QHBoxLayout;
  auto* caption = MakeLabel(this, "lblYosanCaption", QStringLiteral("予算"), GothicFont(16, true),
                            QColor(40, 48, 64));
  lblYosan = MakeLabel(this, "lblYosan", QString(), GothicFont(22, true), QColor(20, 60, 150),
                       Qt::AlignRight | Qt::AlignVCenter);
  // The minimum width keeps the budget figure from shrinking to fit short numbers.
  lblYosan->setMinimumWidth(96);
  auto* unit = MakeLabel(this, "lblYosanUnit", QStringLiteral("ドラクマ"), GothicFont(15),
                         QColor(40, 48, 64));
  budget->addWidget(caption);
  budget->addStretch(1);
  budget->addWidget(lblYosan);
  budget->addWidget(unit);
  outer->addLayout(budget);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(4);
  // The row index doubles as the unit type: callbacks receive i, and Fill reads data.Rows[i] and
  // draws picture i for the same row.
  for (int i = 0; i < 7; ++i) {
    imgSumple[i] = new QLabel(this);
    imgSumple[i]->setObjectName(QStringLiteral("imgSumple%1").arg(i));
    imgSumple[i]->setFixedSize(36, 36);
    imgSumple[i]->setAlignment(Qt::AlignCenter);
    imgSumple[i]->setCursor(Qt::PointingHandCursor);
    Label3[i] = MakeLabel(this, QStringLiteral("Label3%1").arg(i), QString(), GothicFont(15, true),
                          QColor(28, 32, 40));
    Label3[i]->setMinimumWidth(130);
    Label3[i]->setCursor(Qt::PointingHandCursor);
    Label1[i] = MakeLabel(this, QStringLiteral("Label1%1").arg(i), QString(), GothicFont(15),
                          QColor(28, 32, 40), Qt::AlignRight | Qt::AlignVCenter);
    Label1[i]->setMinimumWidth(48);
    Label1[i]->setCursor(Qt::PointingHandCursor);
    m_currency[i] = MakeLabel(this, QStringLiteral("lblDrachma%1").arg(i),
                              QStringLiteral("ドラクマ"), GothicFont(13), QColor(70, 76, 90));
    Command1[i] = new QPushButton(QStringLiteral("生産"), this);
    Command1[i]->setObjectName(QStringLiteral("Command1%1").arg(i));
    Command1[i]->setMinimumWidth(68);
    cmdSeinou[i] = new QPushButton(QStringLiteral("性能"), this);
    cmdSeinou[i]->setObjectName(QStringLiteral("cmdSeinou%1").arg(i));
    cmdSeinou[i]->setMinimumWidth(60);
    // Routes these labels' mouse events to eventFilter; the buttons need no filter since their
    // clicked signals are connected below.
    for (QLabel* l : {imgSumple[i], Label3[i], Label1[i]}) l->installEventFilter(this);
    grid->addWidget(imgSumple[i], i, 0);
    grid->addWidget(Label3[i], i, 1);
    grid->addWidget(Label1[i], i, 2);
    grid->addWidget(m_currency[i], i, 3);
    grid->addWidget(Command1[i], i, 4);
    grid->addWidget(cmdSeinou[i], i, 5);
    // i is captured by value so each button reports its own row; an unset callback makes the click
    // do nothing.
    connect(Command1[i], &QPushButton::clicked, this, [this, i] {
      if (OnProduce) OnProduce(i);
    });
    connect(cmdSeinou[i], &QPushButton::clicked, this, [this, i] {
      // m_side is read at click time, so it is the side from the last Fill (0 before any Fill).
      if (OnShowData) OnShowData(i, m_side);
    });
  }
  outer->addLayout(grid);

  lblSeigen = MakeLabel(this, "lblSeigen", QString::fromUtf8(kLimitText), GothicFont(14, true),
                        QColor(180, 20, 20), Qt::AlignCenter);
  lblSeigen->setWordWrap(true);
  lblSeigen->setStyleSheet(
      "QLabel#lblSeigen { background: #fff1ec; border: 1px solid #e0a090; border-radius: 4px;"
      " padding: 6px; }");
  // Stays hidden until Fill sees UnitLimitReached; the fixed-size layout then grows the window to
  // make room.
  lblSeigen->hide();
  outer->addWidget(lblSeigen);

  auto* bottom = new QHBoxLayout;
  cmdCancel = new QPushButton(QStringLiteral("作らない"), this);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setMinimumWidth(110);
  // Cancel only hides, with no callback, so the widgets survive for the next Open.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::hide);
  bottom->addStretch(1);
  bottom->addWidget(cmdCancel);
  outer->addLayout(bottom);
  // SetFixedSize keeps the window at its layout's size hint and stops the user resizing it.
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

// Expects data.Rows to hold an entry for each of rows 0 to 6.
void ProductionDialog::Fill(const ProductionData& data) {
  m_side = data.Side;
  lblYosan->setText(QString::number(data.Funds));
  for (int i = 0; i < 7; ++i) {
    const ProductionRow& row = data.Rows[i];
    Label3[i]->setText(QString::fromStdString(row.Name));
    Label1[i]->setText(QString::number(row.Price));
    // The picture is regenerated for the current zoom ratio; side is captured by value so a later
    // Fill cannot change this row's picture.
    ZoomPicture(imgSumple[i], [this, side = data.Side, i](double ratio) {
      return UnitPictureAt(m_pics, side, i, 32, ratio);
    });
    // Disabled labels also stop the click-to-data behaviour, because eventFilter checks isEnabled;
    // the data button is never disabled, so it stays usable on every row.
    Label3[i]->setEnabled(row.Enabled);
    Label1[i]->setEnabled(row.Enabled);
    m_currency[i]->setEnabled(row.Enabled);
    // A side with 99 units cannot build, whatever its money.
    Command1[i]->setEnabled(row.Enabled && !data.UnitLimitReached);
  }
  lblSeigen->setVisible(data.UnitLimitReached);
}

// Visibility is read before Fill so an already open dialog keeps the place the user moved it to.
void ProductionDialog::Open(const ProductionData& data) {
  const bool wasVisible = isVisible();
  Fill(data);
  if (!wasVisible) {
    // Sizing comes before centring so the centre is worked out from the new size.
    adjustSize();
    CentreOnScreen(this);
    show();
  }
  // Raised and activated even when already visible, to bring it in front of the board.
  raise();
  activateWindow();
  // Focus goes to the first build button only when asked for and enabled; otherwise it falls to
  // cancel, so it never lands on a disabled button.
  if (data.FocusFirstRow && Command1[0]->isEnabled())
    Command1[0]->setFocus();
  else
    cmdCancel->setFocus();
}

// Acts on release, not press, and only for the left button while the pointer is still over an
// enabled widget: pressing on a name and dragging off before release shows nothing.
bool ProductionDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (me->button() == Qt::LeftButton && w != nullptr && w->isEnabled() &&
        w->rect().contains(me->position().toPoint())) {
      for (int i = 0; i < 7; ++i) {
        if (watched == imgSumple[i] || watched == Label3[i] || watched == Label1[i]) {
          if (OnShowData) OnShowData(i, m_side);
          // Returning true consumes the event; anything unmatched goes on to the base filter.
          return true;
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ProductionDialog::paintEvent(QPaintEvent*) {
  QPainter g(this);
  QLinearGradient back(0, 0, 0, height());
  back.setColorAt(0, QColor(246, 244, 236));
  back.setColorAt(1, QColor(228, 224, 210));
  g.fillRect(rect(), back);
  // Faint rules between the rows.
  g.setPen(QColor(200, 194, 176));
  for (int i = 1; i < 7; ++i) {
    // Each rule sits midway between one row's picture and the next, e.g. bottom 80 and top 84 give
    // y 82, so the rules follow the grid spacing.
    const int y = (imgSumple[i - 1]->geometry().bottom() + imgSumple[i]->geometry().top()) / 2;
    g.drawLine(16, y, width() - 16, y);
  }
  const int y = lblYosan->geometry().bottom() + 6;
  g.setPen(QPen(QColor(120, 110, 90), 1));
  g.drawLine(16, y, width() - 16, y);
}

}  // namespace vorq
