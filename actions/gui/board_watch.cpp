/*
 * Steps the turn banner and a computer unit's glide over the board on one timer, and holds the
 * game inside Wait until they are over. TurnBegins and UnitGlides set up their state, start the
 * timer and call Wait, which runs a nested event loop or WaitForTests. Each Tick moves the glide
 * on and fades the banner, then Settle stops the timer once neither runs and quits the loop once
 * nothing waited for remains. An application-wide event filter ends the wait on a key or mouse
 * press in the board's window, and Tick ends it on STOP.
 */
#include "actions/gui/board_watch.h"

#include <QApplication>
#include <QEventLoop>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "actions/gui/board_widget.h"
#include "core/gui/app_fonts.h"
#include "core/gui/user_settings.h"

namespace vorq {

BoardWatch::BoardWatch(Game& game, BoardWidget* board, QObject* parent)
    : QObject(parent), m_game(game), m_board(board) {
  // The pace comes from the stored setting, so it carries over between runs.
  m_moves = ReadComputerMoves(ReadStoredSetting(kComputerMovesKey));
  m_timer.setInterval(kWatchTickMs);
  connect(&m_timer, &QTimer::timeout, this, &BoardWatch::Tick);

  lblTurnBanner = new QLabel(board);
  lblTurnBanner->setObjectName("lblTurnBanner");
  lblTurnBanner->setFont(GothicFont(22, true));
  lblTurnBanner->setAlignment(Qt::AlignCenter);
  // It never takes a click from the board: a person's first click both plays and skips it.
  lblTurnBanner->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_bannerFade = new QGraphicsOpacityEffect(lblTurnBanner);
  lblTurnBanner->setGraphicsEffect(m_bannerFade);
  lblTurnBanner->hide();
  // Filtering the whole application lets presses on the panel and menus of the board's window end
  // a wait too; the destructor removes it.
  qApp->installEventFilter(this);
}

BoardWatch::~BoardWatch() {
  qApp->removeEventFilter(this);
  m_timer.stop();
  // Quitting a loop still running lets a pending Wait return instead of staying inside it.
  if (m_loop) m_loop->quit();
}

void BoardWatch::SetMoves(int moves) {
  // The pace is kept within kMovesInstant to kMovesSlow before it is stored.
  m_moves = std::clamp(moves, kMovesInstant, kMovesSlow);
  StoreUserSetting(kComputerMovesKey, std::to_string(m_moves));
}

bool BoardWatch::BannerShown() const {
  return m_bannerTicks >= 0;
}

void BoardWatch::TurnBegins(int side, int turn) {
  const BannerShow show = TurnBannerShow(m_game.S, side, m_moves);
  // A banner still up from an earlier turn goes, and nothing is waited for.
  if (show == BannerShow::None || !m_board->isVisible()) {
    HideBanner();
    return;
  }
  const bool blue = side == kBlue;
  lblTurnBanner->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: %1; border: 2px solid white; "
                     "padding: 10px 28px; }")
          .arg(blue ? QStringLiteral("rgba(0, 0, 150, 205)")
                    : QStringLiteral("rgba(150, 0, 0, 205)")));
  lblTurnBanner->setText(QString::fromStdString(TurnBannerText(side, turn)));
  lblTurnBanner->adjustSize();
  // Centred on the board: a 600-wide board and a 200-wide label put it at x = 200.
  lblTurnBanner->move((m_board->width() - lblTurnBanner->width()) / 2,
                      (m_board->height() - lblTurnBanner->height()) / 2);
  m_bannerTicks = 0;
  // Only a Waited banner holds the game; any other fades while play goes on.
  m_bannerWaited = show == BannerShow::Waited;
  m_bannerFade->setOpacity(BannerOpacity(0));
  lblTurnBanner->show();
  lblTurnBanner->raise();
  m_timer.start();
  if (m_bannerWaited) Wait();
}

void BoardWatch::UnitGlides(int id, const std::vector<int>& path) {
  // At the instant pace, or with a path of under two cells, the unit is not glided and the game
  // does not wait.
  if (m_moves == kMovesInstant || path.size() < 2 || !m_board->isVisible()) return;
  m_glideId = id;
  m_path = path;
  m_glide = std::make_unique<GlideClock>(static_cast<int>(path.size()), PaceOf(m_moves));
  ShowGlide();
  m_timer.start();
  Wait();
}

void BoardWatch::Wait() {
  m_waiting = true;
  Settle();
  // Settle clears m_waiting when nothing waited for runs, and then no loop is entered.
  if (!m_waiting) return;
  if (WaitForTests) {
    WaitForTests();
  } else {
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
  }
  // Whatever ended the wait (the window closing, a test giving up), the unit is not left
  // half way.
  if (m_glide) EndGlide();
  m_bannerWaited = false;
  m_waiting = false;
}

void BoardWatch::Tick() {
  // STOP, or the window closing: nothing more to watch.
  if (m_waiting && m_game.S.StopRequested != kFalse) {
    Finish();
    return;
  }
  if (m_glide) {
    m_glide->Tick();
    if (m_glide->Done()) {
      EndGlide();
    } else {
      ShowGlide();
    }
  }
  if (m_bannerTicks >= 0) {
    ++m_bannerTicks;
    if (BannerGone(m_bannerTicks)) {
      HideBanner();
    } else {
      m_bannerFade->setOpacity(BannerOpacity(m_bannerTicks));
    }
  }
  Settle();
}

void BoardWatch::Finish() {
  if (m_glide) EndGlide();
  HideBanner();
  Settle();
}

void BoardWatch::Settle() {
  if (!m_glide && m_bannerTicks < 0) m_timer.stop();
  // A banner keeps the wait going only if it was Waited and is still shown.
  const bool waitedFor = m_glide != nullptr || (m_bannerWaited && m_bannerTicks >= 0);
  if (m_waiting && !waitedFor) {
    m_waiting = false;
    if (m_loop) m_loop->quit();
  }
}

void BoardWatch::ShowGlide() {
  const BoardGeometry& geo = m_board->Geometry();
  const size_t leg = static_cast<size_t>(m_glide->Leg());
  const QPoint a = geo.CellPos(m_path[leg]);
  // On the last leg both ends are the final cell, so the unit rests there; with a.x 100, b.x 140
  // and t 0.5 it is drawn at x 120.
  const QPoint b = geo.CellPos(m_path[std::min(leg + 1, m_path.size() - 1)]);
  const double t = m_glide->Along();
  const QPoint at(a.x() + static_cast<int>(std::lround((b.x() - a.x()) * t)),
                  a.y() + static_cast<int>(std::lround((b.y() - a.y()) * t)));
  m_board->SetGlide(m_glideId, at, m_glide->Highlighting());
}

void BoardWatch::EndGlide() {
  m_glide.reset();
  m_board->EndGlide();
}

void BoardWatch::HideBanner() {
  m_bannerTicks = -1;
  lblTurnBanner->hide();
}

bool BoardWatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
  // With nothing running, presses pass on untouched.
  if (!m_waiting && m_bannerTicks < 0) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget == nullptr || widget->window() != m_board->window()) return false;
  // Finish clears m_waiting through Settle, so it is read first.
  const bool waiting = m_waiting;
  Finish();
  // While the game waits the key or the click only ends the wait; on the panel (STOP, the
  // player lists) and the menus it does what it always did as well. A person's own turn is
  // never held up: the banner goes and the press plays.
  if (!waiting) return false;
  return type == QEvent::KeyPress || widget == m_board || m_board->isAncestorOf(widget);
}

}  // namespace vorq
