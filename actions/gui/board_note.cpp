/*
 * Draws a note over the board, centred at its top or bottom, that either fades on a timer or stays
 * with a close button beside it. Show places the label and its button. ShowFading starts the
 * timer; each Tick lowers the opacity until NoteGone hides the note. ShowStaying keeps a callback
 * that runs once when the close button is pressed. Hide stops the timer and drops that callback.
 */
#include "actions/gui/board_note.h"

#include <QGraphicsOpacityEffect>
#include <QToolButton>
#include <algorithm>

#include "core/board_notes.h"
#include "core/board_zoom.h"
#include "core/gui/app_fonts.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

constexpr int kPadding = 6;
constexpr int kTopGap = 8;

}  // namespace

BoardNote::BoardNote(QWidget* board, const QString& name, bool atTop)
    : QLabel(board), m_atTop(atTop) {
  setObjectName(name);
  KeepOwnZoom(this);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Clicks pass through the label to the board beneath; only the close button takes them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  m_effect = new QGraphicsOpacityEffect(this);
  m_effect->setOpacity(1.0);
  setGraphicsEffect(m_effect);
  cmdClose = new QToolButton(board);
  cmdClose->setObjectName(name + QStringLiteral("Close"));
  cmdClose->setText(QStringLiteral("×"));
  cmdClose->setToolTip(QStringLiteral("このヒントを今後表示しない"));
  cmdClose->setFocusPolicy(Qt::NoFocus);
  cmdClose->hide();
  KeepOwnZoom(cmdClose);
  SetScale(1.0);
  connect(cmdClose, &QToolButton::clicked, this, [this] {
    // The callback is copied before Hide clears m_closed, so it still runs once afterwards.
    const auto closed = m_closed;
    Hide();
    if (closed) closed();
  });
  m_timer.setInterval(kNoteTickMs);
  connect(&m_timer, &QTimer::timeout, this, &BoardNote::Tick);
  hide();
}

void BoardNote::Show(const QString& text, bool closable) {
  setText(text);
  adjustSize();
  const QWidget* board = parentWidget();
  // The close button is a square as tall as the note, so the pair is centred together: on a board
  // 400 wide, a note 200 wide and 30 high gets left (400-200-30)/2 = 85.
  const int closeWidth = closable ? height() : 0;
  const int left = (board->width() - width() - closeWidth) / 2;
  const int gap = Zoomed(kTopGap, ZoomAbove(board));
  move(std::max(0, left), m_atTop ? gap : board->height() - height() - gap);
  if (closable) {
    cmdClose->setGeometry(x() + width(), y(), height(), height());
    cmdClose->show();
    cmdClose->raise();
  } else {
    cmdClose->hide();
  }
  m_effect->setOpacity(1.0);
  show();
  raise();
  if (closable) cmdClose->raise();
}

void BoardNote::ShowFading(const QString& text) {
  m_closed = nullptr;
  m_ticks = 0;
  Show(text, false);
  m_timer.start();
}

void BoardNote::ShowStaying(const QString& text, std::function<void()> closed) {
  m_timer.stop();
  m_closed = std::move(closed);
  // Asking again for the same staying note leaves it where it is, but the new callback still
  // replaces the old one.
  if (isVisible() && this->text() == text && cmdClose->isVisible()) return;
  Show(text, true);
}

void BoardNote::SetScale(double scale) {
  setFont(GothicFont(std::max(1, Zoomed(14, scale)), true));
  setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 170); "
                               "border: %1px solid white; padding: %2px; }")
                    .arg(std::max(1, Zoomed(1, scale)))
                    .arg(Zoomed(kPadding, scale)));
  QFont f = cmdClose->font();
  f.setPixelSize(std::max(1, Zoomed(14, scale)));
  cmdClose->setFont(f);
  // A note on the board stays where it belongs on the board of the new size.
  if (isVisible()) Show(text(), cmdClose->isVisible());
}

void BoardNote::Hide() {
  m_timer.stop();
  m_closed = nullptr;
  hide();
  cmdClose->hide();
}

void BoardNote::Tick() {
  ++m_ticks;
  m_effect->setOpacity(NoteOpacity(m_ticks));
  if (NoteGone(m_ticks)) Hide();
}

double BoardNote::Opacity() const {
  return isVisible() ? m_effect->opacity() : 0.0;
}

}  // namespace vorq
