// The board window's hints: the forecast of an attack in the side panel and the shading of
// the cells in reach of enemy fire. Both only show what the rules work out.

#include <QAction>
#include <string>

#include "actions/gui/board_window.h"
#include "actions/save_slots.h"
#include "core/autosave.h"
#include "core/board_notes.h"
#include "core/gui/user_settings.h"
#include "rules/danger_zone.h"
#include "rules/forecast.h"

namespace vorq {

void BoardWindow::ScheduleHints() {
  if (!m_hints.Gather.isActive()) m_hints.Gather.start();
}

void BoardWindow::RefreshHints() {
  RefreshForecast();
  RefreshDanger();
  RefreshStartHint();
}

void BoardWindow::RefreshStartHint() {
  if (!PersonHasTurn() || !StartHintShown(m_game.S, m_hints.StartOn)) {
    m_hints.StartNote->Hide();
    return;
  }
  // Its close box switches it off for good, as the menu item does.
  m_hints.StartNote->ShowStaying(QString::fromUtf8(kStartHintText), [this] {
    if (m_hints.StartOn) ToggleStartHint();
  });
}

void BoardWindow::ToggleStartHint() {
  m_hints.StartOn = !m_hints.StartOn;
  m_menus->mnuHHint->setChecked(m_hints.StartOn);
  StoreUserSetting(kStartHintKey, TruthText(m_hints.StartOn));
  RefreshStartHint();
}

void BoardWindow::RefreshForecast() {
  const GameState& s = m_game.S;
  if (!s.ForecastShown || !PersonHasTurn()) {
    m_panel->fraYosoku->Show({});
    return;
  }
  m_panel->fraYosoku->Show(ForecastOnHover(s, m_hints.HoverId, m_hints.Rings));
}

void BoardWindow::RefreshDanger() {
  const GameState& s = m_game.S;
  if (!s.DangerShown || !PersonHasTurn()) {
    m_hints.DangerKnown = false;
    m_board->SetDanger({});
    return;
  }
  DangerKey key;
  key.Occupant = s.Occupant;
  key.Terrain = s.Terrain;
  key.Selected = AttackWaiting(s) ? 0 : s.SelectedUnit;
  key.Side = s.CurrentSide;
  if (m_hints.DangerKnown && key == m_hints.Danger) return;
  try {
    const CellSet shown = ShownDanger(m_game, m_hints.Rings);
    ++m_hints.DangerComputations;
    m_hints.Danger = key;
    m_hints.DangerKnown = true;
    m_board->SetDanger(shown);
  } catch (const FatalError& e) {
    // Without the reach library there is no zone to show; the game itself goes on.
    m_game.S.DangerShown = false;
    m_menus->mnuHKiken->setChecked(false);
    m_board->SetDanger({});
    m_game.View.ShowMessage(e.what());
  }
}

void BoardWindow::SetPlannerThinking(int thinking) {
  m_game.S.PlannerThinking = thinking;
  for (int k = 0; k < 3; ++k)
    m_menus->mnuHSakusenSikou[static_cast<size_t>(k)]->setChecked(thinking == k);
  StoreUserSetting(kPlannerKey, std::to_string(thinking));
}

void BoardWindow::ToggleForecast() {
  GameState& s = m_game.S;
  s.ForecastShown = !s.ForecastShown;
  m_menus->mnuHYosoku->setChecked(s.ForecastShown);
  StoreUserSetting(kForecastKey, TruthText(s.ForecastShown));
  RefreshForecast();
}

void BoardWindow::ToggleDangerZone() {
  GameState& s = m_game.S;
  s.DangerShown = !s.DangerShown;
  m_menus->mnuHKiken->setChecked(s.DangerShown);
  StoreUserSetting(kDangerKey, TruthText(s.DangerShown));
  RefreshDanger();
}

void BoardWindow::ResumeAutosave() {
  LoadSlot(m_game, kAutosaveSlot);
}

}  // namespace vorq
