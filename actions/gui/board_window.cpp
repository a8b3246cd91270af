/*
 * Builds the main game window and connects it to the game. The board and the side panel sit in a
 * fixed-size client widget, which is centred in a scroll area so that WindowZoom can scale it.
 * Presses on cells and units become Perform calls marked as a person's, and the panel's buttons
 * and lists call the turn-cycle operations. A single-shot turn-end timer calls
 * TurnEndTimerExpired, and a repeating 100 ms music timer drives LoopMusic. Minimising turns the
 * display off and restoring turns it back on. The close box only marks the game as closing, while
 * CloseFromProgram closes every window and quits.
 */
#include "actions/gui/board_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <algorithm>

#include "actions/perform.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/board_notes.h"
#include "core/gui/user_settings.h"
#include "core/gui/zoom_tree.h"
#include "core/music.h"
#include "core/slot_format.h"

namespace vorq {

namespace {

// Side 0 gets a dark blue, and any other value gets a dark red.
QColor PanelColour(int side) {
  return side == 0 ? QColor(0, 0, 160) : QColor(160, 0, 0);
}

// The palette colour is painted behind the widget's children only because auto-fill is switched
// on.
void Paint(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// The order of steps matters: the widgets exist before their signals are connected, the menus
// exist before SyncSwitches reads them, and the zoom opens last so that ShowAtFrame finds the
// board and both notes already built.
BoardWindow::BoardWindow(Game& game, const Pictures& pictures, QWidget* parent)
    : QMainWindow(parent), m_game(game), m_pics(pictures), m_geo(game.S.Tumeru) {
  setObjectName("frmMain");
  setWindowTitle(QStringLiteral("diz"));
  const QPixmap icon = m_pics.Load(QStringLiteral("icon.png"));
  // A picture that fails to load leaves the platform's default icon.
  if (!icon.isNull()) setWindowIcon(QIcon(icon));
  setFocusPolicy(Qt::StrongFocus);

  // The client keeps the board's design size, and WindowZoom applies any scaling afterwards.
  const QSize client = m_geo.ClientSize();
  m_client = new QWidget;
  m_client->setObjectName("frmMainClient");
  m_client->setFixedSize(client);
  m_board = new BoardWidget(m_pics, m_geo, m_client);
  m_panel = new SidePanel(client.height(), m_pics.Tile(0, true), m_client);
  m_panel->move(m_geo.PanelLeft(), 0);

  m_scroll = new QScrollArea;
  m_scroll->setObjectName("scrBoard");
  m_scroll->setFrameShape(QFrame::NoFrame);
  // Without resizing, the scroll area scrolls a client larger than the window and centres one that
  // is smaller.
  m_scroll->setWidgetResizable(false);
  m_scroll->setAlignment(Qt::AlignCenter);
  m_scroll->setWidget(m_client);
  setCentralWidget(m_scroll);
  SetPanelColour(0);

  // Armed, this timer fires once after 10 ms unless SetTurnEndInterval changes the wait.
  m_timers.TurnEnd.setSingleShot(true);
  m_timers.TurnEnd.setInterval(10);
  connect(&m_timers.TurnEnd, &QTimer::timeout, this, [this] { TurnEndTimerExpired(m_game); });
  // The music timer repeats every 100 ms but is not started here; SetMusicTimer starts it.
  m_timers.Music.setInterval(100);
  connect(&m_timers.Music, &QTimer::timeout, this, &BoardWindow::OnMusicTick);

  connect(m_board, &BoardWidget::CellPressed, this, [this](int cell, Qt::MouseButton b) {
    // The right button maps to 1 and any other button to 0, so a left press on cell 12 performs
    // {CellPress, 12, 0}.
    Perform(m_game, {ActionKind::CellPress, cell, b == Qt::RightButton ? 1 : 0}, Presser::Person);
  });
  connect(m_board, &BoardWidget::UnitPressed, this, [this](int id, Qt::MouseButton b) {
    Perform(m_game, {ActionKind::UnitPress, id, b == Qt::RightButton ? 1 : 0}, Presser::Person);
  });
  connect(m_board, &BoardWidget::Hovered, this, &BoardWindow::OnHover);
  // An interval of 0 fires once control is back in the event loop, after the current event has
  // finished.
  m_hints.Gather.setSingleShot(true);
  m_hints.Gather.setInterval(0);
  connect(&m_hints.Gather, &QTimer::timeout, this, &BoardWindow::RefreshHints);
  connect(m_board, &BoardWidget::Changed, this, &BoardWindow::ScheduleHints);
  connect(m_board, &BoardWidget::KeyPressed, this, &BoardWindow::OnKey);

  connect(m_panel->cmdTurnEnd, &QPushButton::clicked, this, [this] { EndTurn(m_game); });
  connect(m_panel->Command3, &QPushButton::clicked, this, [this] { PressStop(m_game); });
  for (int side = 0; side < 2; ++side) {
    // QComboBox::activated is emitted only for a user's choice, not for setCurrentIndex, so
    // SyncPlayerLists never reaches ChangePlayer; choosing the player already in place also does
    // nothing.
    connect(m_panel->cmbPlayer[static_cast<size_t>(side)], &QComboBox::activated, this,
            [this, side](int choice) {
              if (choice != m_game.S.PlayerChoice[static_cast<size_t>(side)]) {
                ChangePlayer(m_game, side, choice);
              }
            });
  }
  connect(m_panel->chkHyouji, &QCheckBox::toggled, this, &BoardWindow::SetDisplay);
  // This connection is made before the menus exist, so the menu item is only updated once m_menus
  // is set.
  connect(m_panel->chkSentou, &QCheckBox::toggled, this, [this](bool on) {
    m_game.S.BattleDisplay = on;
    if (m_menus) m_menus->mnuHSentou->setChecked(on);
  });

  m_watch = new BoardWatch(m_game, m_board, this);
  // The destructor clears this registration only while it still points at this watch.
  m_game.Watch = m_watch;
  m_savedNote = new BoardNote(m_board, QStringLiteral("lblSaved"), true);
  m_hints.StartNote = new BoardNote(m_board, QStringLiteral("lblHint"), false);
  m_hints.StartOn = ReadTruth(ReadStoredSetting(kStartHintKey), true);
  m_board->SetAreaLook(ReadMoveAreaLook(ReadStoredSetting(kMoveAreaKey)));
  // Under the standard look, the panel flag shows tile 0 drawn lit, replacing the picture given to
  // the panel.
  if (m_board->AreaLook() == kAreaStandard) {
    m_panel->imgNega0->setPixmap(
        BoardWidget::StandardLit(m_pics.Tile(0, false))
            .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }

  // Each zoom chosen is stored as text under kZoomKey, and every frame shown is passed on to
  // ShowAtFrame.
  m_zoom = new WindowZoom(
      *this, *m_scroll, *m_client, client,
      {.Store = [](int zoom) { StoreUserSetting(kZoomKey, ZoomText(zoom)); },
       .Shown = [this](const ZoomFrame& f, bool rescaled) { ShowAtFrame(f, rescaled); }});
  m_menus = new BoardMenus(*this, m_game);
  SyncSwitches();
  SyncPlayerLists();
  m_zoom->Open(ReadZoom(ReadStoredSetting(kZoomKey)));
  m_board->setFocus();
}

BoardWindow::~BoardWindow() {
  // A watch registered later by another window is left in place.
  if (m_game.Watch == m_watch) m_game.Watch = nullptr;
  m_timers.TurnEnd.stop();
  m_timers.Music.stop();
  m_hints.Gather.stop();
}

void BoardWindow::SetPanelColour(int side) {
  // The panel's colour lies behind the board as well.
  Paint(m_client, PanelColour(side));
  // The viewport is painted too, so the margins around a centred board match the panel.
  Paint(m_scroll->viewport(), PanelColour(side));
}

void BoardWindow::SetGameEnabled(bool enabled) {
  // The flag is set before the refresh is scheduled, so the hints see the new state. Disabling the
  // scroll area and the menu bar blocks the mouse and the menus, while the window itself keeps
  // taking keys.
  m_game.S.WindowEnabled = enabled;
  ScheduleHints();
  m_scroll->setEnabled(enabled);
  menuBar()->setEnabled(enabled);
  if (enabled) {
    m_board->setFocus();
  } else {
    setFocus();  // keys still arrive, and send the window behind the others
  }
}

void BoardWindow::RevealCell(int cell) {
  // ensureVisible takes a centre point and x/y margins. With half the size plus one, a 48×48 rect
  // centred at (300, 200) keeps 25 pixels around its centre in view.
  const QRect r = m_board->Shown(m_geo.SpriteRect(cell));
  m_scroll->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
}

void BoardWindow::ArmTurnEndTimer(bool armed) {
  if (armed) {
    // QTimer::start on an active timer restarts its wait.
    m_timers.TurnEnd.start();
  } else {
    m_timers.TurnEnd.stop();
  }
}

void BoardWindow::SetTurnEndInterval(int ms) {
  // Qt restarts an active timer whose interval is set.
  m_timers.TurnEnd.setInterval(ms);
}

void BoardWindow::SetMusicTimer(bool running) {
  if (running) {
    // Starting only when idle keeps a running timer from pushing its next tick back by a full
    // interval.
    if (!m_timers.Music.isActive()) m_timers.Music.start();
  } else {
    m_timers.Music.stop();
  }
}

void BoardWindow::ShowBoardMenu() {
  m_menus->ShowPopUp();
}

void BoardWindow::SetVersionBox(std::function<void()> show) {
  m_menus->OfferVersionBox(std::move(show));
}

void BoardWindow::RestoreNormal() {
  // A maximised window is the person's choice of size now that the board follows the window;
  // only a minimised one comes back.
  if (isMinimized()) showNormal();
}

// The board, the client's children, both notes and the window mark all follow the frame's scale,
// but OnScaleChanged is told only when the scale really changed.
void BoardWindow::ShowAtFrame(const ZoomFrame& frame, bool rescaled) {
  m_board->SetScale(frame.Scale);
  ZoomChildren(m_client, frame.Scale);
  m_savedNote->SetScale(frame.Scale);
  m_hints.StartNote->SetScale(frame.Scale);
  MarkZoom(this, frame.Scale);
  if (rescaled && OnScaleChanged) OnScaleChanged(frame.Scale);
}

void BoardWindow::SyncPlayerLists() {
  for (int side = 0; side < 2; ++side) {
    QComboBox* list = m_panel->cmbPlayer[static_cast<size_t>(side)];
    if (auto* model = qobject_cast<QStandardItemModel*>(list->model())) {
      // Item 0 stays enabled; items 1 to kPlayerKindCount−1 follow m_game.Players. The cast
      // succeeds with QComboBox's default item model.
      for (int k = 1; k < kPlayerKindCount; ++k) {
        if (auto* item = model->item(k)) item->setEnabled(m_game.Players[static_cast<size_t>(k)]);
      }
    }
    list->setCurrentIndex(m_game.S.PlayerChoice[static_cast<size_t>(side)]);
  }
}

void BoardWindow::SetDisplay(bool on) {
  vorq::SetDisplay(m_game, on);
  // When toggled calls in here, the box already matches, so setChecked is skipped and the call
  // does not loop.
  if (m_panel->chkHyouji->isChecked() != on) m_panel->chkHyouji->setChecked(on);
  if (!on) return;
  // Nothing was drawn while the window lay minimised: show every living unit again.
  const GameState& s = m_game.S;
  for (int side = 0; side < 2; ++side) {
    // Unit indexes start at 1 and are bounded by both UnitCount and kMaxUnits; a unit with
    // Strength 0 or less stays hidden.
    for (int i = 1; i <= s.UnitCount[static_cast<size_t>(side)] && i <= kMaxUnits; ++i) {
      const UnitRec& u = s.Units[static_cast<size_t>(side)][static_cast<size_t>(i)];
      if (u.Strength <= 0) continue;
      m_board->ShowUnit(UnitId(side, i), true);
      m_board->SetMarker(UnitId(side, i), u.Strength, true);
    }
  }
  for (int n = 1; n <= s.DoneCount && n <= 100; ++n) m_board->ShowDone(n, true);
}

void BoardWindow::OnHover(int id, int cell) {
  GameState& s = m_game.S;
  if (s.IsComputer(s.CurrentSide)) {
    m_board->HideCursor();
    return;
  }
  // A negative id counts as 0, so the forecast is worked out again only when the hovered unit
  // changes.
  if (m_hints.HoverId != std::max(id, 0)) {
    m_hints.HoverId = std::max(id, 0);
    RefreshForecast();
  }
  if (id > 0) {
    // A unit is kept in HoverCell as kHoverUnitOffset + id, so hovering the same unit again
    // returns early.
    if (s.HoverCell == kHoverUnitOffset + id) return;
    const int selected = SelectedIndex(s);
    const int side = SideOfId(id), index = IndexOfId(id);
    int target = s.Units[static_cast<size_t>(side)][static_cast<size_t>(index)].Cell;
    // The current side's selected unit shows its cursor at PendingCell instead of the cell it is
    // recorded at.
    if (selected > 0 && id == UnitId(s.CurrentSide, selected)) target = s.PendingCell;
    m_board->ShowCursorAt(target);
    s.HoverCell = kHoverUnitOffset + id;
  } else if (cell >= 0) {
    if (cell == s.HoverCell) return;
    m_board->ShowCursorAt(cell);
    s.HoverCell = cell;
  } else {
    // Over the background: the cursor goes, and comes back on the next cell entered.
    m_board->HideCursor();
    s.HoverCell = -1;
  }
}

void BoardWindow::OnKey(QKeyEvent* event) {
  const int key = event->key();
  // The range F5 to F9 is left to the menu shortcuts.
  if (key >= Qt::Key_F5 && key <= Qt::Key_F9) return;  // the menu items take these
  // While no game runs the rules send the window behind the others.
  CursorKey k = CursorKey::Other;
  switch (key) {
    case Qt::Key_Up:
      k = CursorKey::Up;
      break;
    case Qt::Key_Down:
      k = CursorKey::Down;
      break;
    case Qt::Key_Left:
      k = CursorKey::Left;
      break;
    case Qt::Key_Right:
      k = CursorKey::Right;
      break;
    case Qt::Key_Space:
      k = CursorKey::Space;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      k = CursorKey::Enter;
      break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      return;  // a modifier alone is the start of a chord, not a key of its own
    default:
      break;
  }
  // Any key not matched above reaches the rules as CursorKey::Other.
  CursorKeyPressed(m_game, k);
  // The keyboard cursor points at a unit as the mouse does.
  const GameState& s = m_game.S;
  // The cell is range-checked before it indexes Occupant.
  if (s.CursorCell >= 0 && s.CursorCell < kCells) {
    m_hints.HoverId = s.Occupant[static_cast<size_t>(s.CursorCell)];
    RefreshForecast();
  }
}

void BoardWindow::keyPressEvent(QKeyEvent* event) {
  OnKey(event);
  // Accepted, the key goes no further to parent widgets.
  event->accept();
}

void BoardWindow::changeEvent(QEvent* event) {
  // The base class handles the event first, and only window-state changes go on from here.
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const GameState& s = m_game.S;
  if (isMinimized()) {
    // m_minimised makes the display switch off once per minimise and on once per restore, however
    // many state events arrive.
    if (m_minimised) return;
    m_minimised = true;
    SetDisplay(false);
    // For example, turn 12 on side 1 titles the window "12ターン：RED".
    setWindowTitle(QString::number(s.TurnNumber) + QStringLiteral("ターン：") +
                   (s.CurrentSide == 0 ? QStringLiteral("BLUE") : QStringLiteral("RED")));
  } else if (m_minimised) {
    m_minimised = false;
    SetDisplay(true);
    // With no map name, the title falls back to "diz".
    setWindowTitle(s.MapName.empty()
                       ? QStringLiteral("diz")
                       : QString::fromStdString(slot::GameCaption(s.CampaignGame != 0, s.MapName)));
  }
}

void BoardWindow::OnMusicTick() {
  // LoopMusic closes the program once the close box has asked for it.
  LoopMusic(m_game);
}

void BoardWindow::StoreSetting(const char* key, const QString& value) {
  StoreUserSetting(key, value.toStdString());
}

void BoardWindow::closeEvent(QCloseEvent* event) {
  // A close started by the program is accepted; the close box is refused, so the window stays open
  // until the closing sequence finishes it.
  if (m_closingFromProgram) {
    event->accept();
    return;
  }
  UserClose();
  event->ignore();
  // This path leaves Closing at −1, whereas UserClose alone leaves it at 1.
  m_game.S.Closing = -1;
}

void BoardWindow::UserClose() {
  // The close box: a computer player still thinking gives up first; the music timer closes
  // the window on its next tick.
  GameState& s = m_game.S;
  s.StopRequested = kTrue;
  s.Closing = 1;
  ClosingMusic(m_game);
  // Sound is stored as "True"/"False", and Battle as "1"/"0".
  StoreSetting("Sound", s.SoundOn ? QStringLiteral("True") : QStringLiteral("False"));
  StoreSetting("Battle",
               m_panel->chkSentou->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void BoardWindow::CloseFromProgram() {
  // close() below raises closeEvent again, and the flag makes that event accepted and keeps this
  // body from running twice.
  if (m_closingFromProgram) return;
  m_closingFromProgram = true;
  // Whatever still runs (a computer player, a battle) gives up at its next look.
  m_game.S.StopRequested = kTrue;
  // A Closing value already set, such as −1 from the close box, is kept.
  if (m_game.S.Closing == 0) m_game.S.Closing = 1;
  m_timers.TurnEnd.stop();
  m_timers.Music.stop();
  QApplication::restoreOverrideCursor();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // This window and hidden windows are skipped; this window closes last.
    if (w == this || !w->isVisible()) continue;
    w->close();
    w->hide();  // the screens without a close box refuse close(); they go all the same
  }
  close();
  // QApplication::quit ends the event loop, which ends the program.
  QApplication::quit();
}

}  // namespace vorq
