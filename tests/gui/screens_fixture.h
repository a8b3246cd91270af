/*
 * Builds a game whose view both records calls like the headless view and drives the real Qt screen
 * set, so GUI tests can run game code and then inspect live widgets. TeeView passes each screen
 * call to HeadlessView first, so the record is up to date before the widget reacts, and then to
 * the ScreenSet held in Screens. ScreenGame builds the view, random source, game, pictures, a
 * plain main widget and the screen set in declaration order, then points the view at the screens.
 * Screens starts null and must be set before any forwarded call runs.
 */
#pragma once

// A game whose screens are the real Qt screens of ScreenSet, without the board window: the
// view records like the headless one and passes every screen method on to the screen set.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "core/board_setup.h"
#include "core/gui/pictures.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "gui/screen_set.h"

namespace vorq::testing {

class TeeView : public HeadlessView {
 public:
  ScreenSet* Screens = nullptr;

  void BattleOpen(const BattleSetUpData& d) override {
    HeadlessView::BattleOpen(d);
    Screens->BattleOpen(d);
  }
  void BattleStage(const std::string& t, const std::string& b, const std::string& r) override {
    HeadlessView::BattleStage(t, b, r);
    Screens->BattleStage(t, b, r);
  }
  void BattleValue(int side, const std::string& v) override {
    HeadlessView::BattleValue(side, v);
    Screens->BattleValue(side, v);
  }
  // BattleBanner, BattleWaitClosed and HideProduction go only to the screen set, so the headless
  // record never sees them.
  void BattleBanner(bool shown) override { Screens->BattleBanner(shown); }
  void BattleFigureFrame(int side, int figure, int frame) override {
    HeadlessView::BattleFigureFrame(side, figure, frame);
    Screens->BattleFigureFrame(side, figure, frame);
  }
  void BattleFinished(bool personCloses) override {
    HeadlessView::BattleFinished(personCloses);
    Screens->BattleFinished(personCloses);
  }
  void BattleWaitClosed() override { Screens->BattleWaitClosed(); }
  void BattleClose() override {
    HeadlessView::BattleClose();
    Screens->BattleClose();
  }
  void CaptureScreen(int oldCode, int side, bool personPlays,
                     const std::function<void()>& restart) override {
    HeadlessView::CaptureScreen(oldCode, side, personPlays, restart);
    Screens->CaptureScreen(oldCode, side, personPlays, restart);
  }
  void ShowProduction(const ProductionData& d) override {
    HeadlessView::ShowProduction(d);
    Screens->ShowProduction(d);
  }
  void HideProduction() override { Screens->HideProduction(); }
  void ShowResults(const ResultsData& d) override {
    HeadlessView::ShowResults(d);
    Screens->ShowResults(d);
  }
  // Counts instead of calling the base, so a test can check how many times the results report was
  // dismissed.
  void HideResults() override {
    ++ResultsHidden;
    Screens->HideResults();
  }
  void ShowUnitData(int type, int strength, int side, int experience) override {
    HeadlessView::ShowUnitData(type, strength, side, experience);
    Screens->ShowUnitData(type, strength, side, experience);
  }
  void ShowEndingRoll() override {
    HeadlessView::ShowEndingRoll();
    Screens->ShowEndingRoll();
  }
  // Does not reach the screen set: a return to the title is only recorded and counted, so no title
  // screen opens during a test.
  void ReturnToTitle() override {
    HeadlessView::ReturnToTitle();
    ++TitleReturns;
  }

  // Both counters start at zero for each ScreenGame, so tests compare them with absolute counts.
  int ResultsHidden = 0;
  int TitleReturns = 0;
};

// The game, the picture sets, a stand-in main window and the screens.
struct ScreenGame {
  // Declaration order is construction order. Game takes view and rng, pics needs game.DataDir(),
  // and screens needs game, pics and main, so reordering these members would pass unbuilt objects.
  TeeView view;
  Random rng;
  Game game{view, view, rng, ProgramFolder()};
  // A reference into game.S, so writes through s change the live game state that the screens read.
  GameState& s = game.S;
  Pictures pics{game.DataDir(), 0};
  QWidget main;
  ScreenSet screens{game, pics, &main};

  // Unit types are loaded here because the panels and the report read names, costs and attack
  // values from s.UnitTypes.
  ScreenGame() {
    LoadUnitTypes(game);
    view.Screens = &screens;
    main.setObjectName("frmMain");
    main.resize(400, 300);
  }

  // On a missing child this records a non-fatal failure naming the object and still returns null.
  // TextOf turns that null into an empty string, so the test keeps going and reports every
  // mismatch.
  template <typename T = QLabel>
  static T* Find(QWidget* parent, const QString& name) {
    T* w = parent->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  static QString TextOf(QWidget* parent, const QString& name) {
    QLabel* l = Find(parent, name);
    return l != nullptr ? l->text() : QString();
  }
};

}  // namespace vorq::testing
