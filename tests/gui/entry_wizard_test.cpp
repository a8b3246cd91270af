// The wizard's settings and menus, the display-size dialog and its restart, and the title's
// guide pages under a key.

#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include "actions/gui/side_panel.h"
#include "core/gui/pictures.h"
#include "gui/entry_fixture.h"
#include "present/unit_guide.h"

namespace vorq::testing {
namespace {

TEST(EntryWizard, TheStoredSwitchesAreReadWhenTheWizardFirstShows) {
  struct Case {
    std::vector<std::string> Stored;
    bool Sound, Battle, Thinking, Bgm;
  };
  const Case cases[] = {
      {{}, true, true, true, true},
      {{"Sound", "false", "Battle", "0", "SikouRutine", "False", "Bgm", "FALSE"},
       false,
       false,
       false,
       false},
      {{"Sound", "no", "Battle", "x", "SikouRutine", "maybe", "Bgm", "1"}, true, false, true, true},
  };
  for (const Case& c : cases) {
    EntryGame e(c.Stored);
    e.Begin();
    e.LeaveTitle();
    StartupWizard& w = e.W();
    EXPECT_EQ(e.s.SoundOn, c.Sound);
    EXPECT_EQ(w.mnuHKoukaon->isChecked(), c.Sound);
    EXPECT_EQ(e.s.BattleDisplay, c.Battle);
    EXPECT_EQ(w.mnuHSentou->isChecked(), c.Battle);
    EXPECT_EQ(e.flow.Board()->Panel()->chkSentou->isChecked(), c.Battle);
    EXPECT_EQ(e.s.ThinkingRoutine != 0, c.Thinking);
    EXPECT_EQ(w.mnuHSikouRutine->isChecked(), c.Thinking);
    // "Bgm" off: no title tune, and both BGM menus without their mark.
    EXPECT_EQ(e.s.BgmChecked, c.Bgm);
    EXPECT_EQ(w.mnuHBgm->isChecked(), c.Bgm);
    EXPECT_EQ(e.flow.Board()->Menus().mnuHBgm->isChecked(), c.Bgm);
    EXPECT_EQ(e.s.BgmState, c.Bgm ? "play" : "nobgm");
  }
}

// Sound effects and the battle display are stored the moment they are switched, from the
// wizard or from the board, so the fresh wizard after a game reads them as they were left.
TEST(EntryWizard, SoundAndBattleSwitchesAreStoredWhenSwitchedAndHoldForTheNextWizard) {
  EntryGame e({"Sound", "False", "Battle", "0"});
  e.Begin();
  e.LeaveTitle();
  ASSERT_FALSE(e.s.SoundOn);
  ASSERT_FALSE(e.s.BattleDisplay);
  const auto stored = [](const char* key) {
    return QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"))
        .value(QLatin1String(key))
        .toString();
  };
  e.W().mnuHKoukaon->trigger();
  e.W().mnuHSentou->trigger();
  EXPECT_EQ(stored("Sound"), QStringLiteral("True"));
  EXPECT_EQ(stored("Battle"), QStringLiteral("1"));
  BoardWindow& board = *e.flow.Board();
  board.Menus().mnuHSound->trigger();
  board.Menus().mnuHSentou->trigger();
  EXPECT_EQ(stored("Sound"), QStringLiteral("False"));
  EXPECT_EQ(stored("Battle"), QStringLiteral("0"));
  board.Menus().mnuHSound->trigger();
  board.Menus().mnuHSentou->trigger();
  // After a game the title comes back with a fresh wizard, which reads the settings again.
  e.flow.LoadTitle();
  e.LeaveTitle();
  EXPECT_TRUE(e.s.SoundOn);
  EXPECT_TRUE(e.s.BattleDisplay);
  EXPECT_TRUE(e.W().mnuHKoukaon->isChecked());
  EXPECT_TRUE(e.W().mnuHSentou->isChecked());
}

// The hidden panel shows both lists whole, each under the name of the side it plays.
TEST(EntryWizard, TheThinkingRoutinePanelShowsBothListsWholeUnderTheirSides) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  StartupWizard& w = e.W();
  w.TogglePanel();
  ASSERT_TRUE(w.PanelOpen());
  const auto place = [&w](const QWidget* c) {
    return QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
  };
  const char* names[2] = {"BLUE軍の思考ルーチン", "RED軍の思考ルーチン"};
  for (int side = 0; side < 2; ++side) {
    const QComboBox* list = w.cmbPlayer[static_cast<size_t>(side)];
    const auto* label = w.findChild<QLabel*>(QStringLiteral("lblSikouRutine%1").arg(side));
    ASSERT_NE(label, nullptr) << side;
    EXPECT_EQ(label->text(), QString::fromUtf8(names[side]));
    EXPECT_TRUE(w.rect().contains(place(list))) << side;
    EXPECT_TRUE(w.rect().contains(place(label))) << side;
    // The label stands right above its own list.
    EXPECT_LE(place(label).bottom(), place(list).top()) << side;
    EXPECT_EQ(place(label).left(), place(list).left()) << side;
  }
}

TEST(EntryWizard, MenusCarryTheirKeysAndActOnTheGame) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  StartupWizard& w = e.W();
  const std::pair<QAction*, const char*> keys[] = {
      {w.mnuHSentou, "F6"}, {w.mnuHBgm, "F7"}, {w.mnuHKoukaon, "F8"}, {w.mnuHReadME, "F1"}};
  for (const auto& [action, key] : keys) {
    EXPECT_EQ(action->shortcut(), QKeySequence(QLatin1String(key))) << key;
  }
  EXPECT_EQ(w.mnuFEnd->text(), QStringLiteral("dizの終了"));
  w.mnuHSentou->trigger();
  EXPECT_FALSE(e.s.BattleDisplay);
  EXPECT_FALSE(w.chkSentou->isChecked());
  EXPECT_FALSE(w.mnuHSentou->isChecked());
  w.mnuHKoukaon->trigger();
  EXPECT_FALSE(e.s.SoundOn);
  EXPECT_FALSE(w.mnuHKoukaon->isChecked());
  w.mnuHSikouRutine->trigger();
  EXPECT_EQ(e.s.ThinkingRoutine, 0);
  EXPECT_FALSE(w.mnuHSikouRutine->isChecked());
  w.mnuHBgm->trigger();
  EXPECT_FALSE(e.s.BgmChecked);
  EXPECT_FALSE(w.mnuHBgm->isChecked());
  w.mnuHVersion->trigger();
  EXPECT_EQ(e.versionBoxes, 1);
  // Emptying the past maps asks its three lines and leaves an empty file.
  ASSERT_EQ(KeepMap(OldMapFile(e.game), {1, 2, "甲"}), KeepResult::Kept);
  w.mnuFDeleteOldMap->trigger();
  EXPECT_EQ(
      e.messages.back(),
      QStringLiteral("｢過去のマップ｣を消去します。\nただし、すでにクリアしたキャンペーンのマップ"
                     "は残ります。\n消去してよろしいですか?"));
  EXPECT_TRUE(ReadOldMaps(OldMapFile(e.game)).Records.empty());
  EXPECT_TRUE(std::filesystem::exists(OldMapFile(e.game)));
}

TEST(EntryWizard, TheDisplaySizeDialogStoresOnlyAnswersWithinItsLimits) {
  struct Case {
    std::optional<QString> Typed;
    int Restart;
    std::optional<QString> Stored;  // "Tumeru" afterwards
    bool TooFar;
  };
  const Case cases[] = {
      {QStringLiteral("-31"), QMessageBox::No, QStringLiteral("31"), false},
      {QStringLiteral("224"), QMessageBox::No, QStringLiteral("-224"), false},
      {QStringLiteral("-32"), QMessageBox::No, std::nullopt, true},
      {QStringLiteral("225"), QMessageBox::No, std::nullopt, true},
      {QStringLiteral("abc"), QMessageBox::No, QStringLiteral("0"), false},
      {QStringLiteral("3"), QMessageBox::Cancel, std::nullopt, false},
      {QString(), QMessageBox::No, std::nullopt, false},
      {std::nullopt, QMessageBox::No, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::string what = c.Typed.value_or(QStringLiteral("(cancelled)")).toStdString();
    EntryGame e;
    e.Begin();
    e.LeaveTitle();
    e.typed = c.Typed;
    e.restartAnswer = c.Restart;
    e.messages.clear();
    e.W().mnuHTumeru->trigger();
    ASSERT_FALSE(e.messages.empty()) << what;
    EXPECT_TRUE(
        e.messages.front().startsWith(QStringLiteral("0を入力するとデフォルトの状態(32*32)で")))
        << what;
    EXPECT_EQ(e.inputStart, QStringLiteral("0")) << what;
    const QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
    EXPECT_EQ(store.contains("Tumeru"), c.Stored.has_value()) << what;
    if (c.Stored) {
      EXPECT_EQ(store.value("Tumeru").toString(), *c.Stored) << what;
    }
    EXPECT_EQ(e.messages.back() == QStringLiteral("そんな無茶な値はやめましょう。"), c.TooFar)
        << what;
    EXPECT_TRUE(e.W().isVisible()) << what;  // no restart without a Yes
  }
}

TEST(EntryWizard, ARestartBuildsEveryWindowAtTheNewSizeAndShowsTheTitleAgain) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  e.typed = QStringLiteral("-8");
  e.restartAnswer = QMessageBox::Yes;
  e.W().mnuHTumeru->trigger();
  QTest::qWait(20);  // the restart runs once the menu's handler is done
  ASSERT_NE(e.flow.GetPictures(), nullptr);
  EXPECT_EQ(e.flow.GetPictures()->TileSize(), 24);
  EXPECT_EQ(e.s.Tumeru, 8);
  ASSERT_NE(e.flow.Title(), nullptr);
  EXPECT_TRUE(e.flow.Title()->isVisible());
  EXPECT_EQ(e.flow.Wizard(), nullptr);  // a fresh one comes with the next key
  EXPECT_EQ(e.s.MapName, "半島での戦い");
  e.LeaveTitle();
  EXPECT_EQ(e.W().Step(), -1);
}

TEST(EntryTitle, AKeyOnAGuidePageReturnsToTheNamePageAndASecondOpensTheWizard) {
  EntryGame e;
  e.Begin();
  TitleWindow& t = *e.flow.Title();
  t.SparkleTimer().stop();  // the test drives the ticks
  for (int n = 0; n <= 200; ++n) t.SparkleTick();
  EXPECT_FALSE(t.SparkleTimer().isActive());
  EXPECT_TRUE(t.ScrollTimer().isActive());
  t.ScrollTimer().stop();
  for (int k = 0; k < 60; ++k) t.ScrollTick();  // page 3 of the guide is in view
  EXPECT_EQ(t.CanvasTop(), -3 * t.PageHeight());
  // Page 3 shows the armoured car's description.
  const auto* page3 = t.findChild<QLabel*>(QStringLiteral("lblChrSetumei_3"));
  ASSERT_NE(page3, nullptr);
  EXPECT_TRUE(page3->isVisible());
  EXPECT_EQ(page3->text(), QString::fromStdString(GuideDescription(2)));
  QTest::keyClick(&t, Qt::Key_A);
  EXPECT_EQ(t.CanvasTop(), 0);
  EXPECT_EQ(t.Clock().ScrollStep(), 0);
  EXPECT_FALSE(t.ScrollTimer().isActive());
  EXPECT_TRUE(t.SparkleTimer().isActive());
  EXPECT_EQ(e.flow.Wizard(), nullptr);
  QTest::mouseClick(&t, Qt::LeftButton);
  ASSERT_NE(e.flow.Wizard(), nullptr);
  EXPECT_TRUE(e.W().isVisible());
}

}  // namespace
}  // namespace vorq::testing

namespace vorq::testing {
namespace {

TEST(EntryClose, ClosingTheTitleOrTheWizardByItsCloseBoxEndsTheProgram) {
  for (bool wizard : {false, true}) {
    EntryGame e;
    e.Begin();
    QWidget* closed = e.flow.Title();
    if (wizard) {
      e.LeaveTitle();
      closed = &e.W();
    }
    closed->close();
    EXPECT_FALSE(e.flow.Board()->isVisible()) << wizard;
    EXPECT_FALSE(closed->isVisible()) << wizard;
    EXPECT_NE(e.s.Closing, 0) << wizard;
    // As by the board's close box: the switches are stored.
    const QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
    EXPECT_EQ(store.value("Sound").toString(), QStringLiteral("True")) << wizard;
    EXPECT_EQ(store.value("Battle").toString(), QStringLiteral("1")) << wizard;
  }
}

// Closed at the title, before the wizard has read the switches, the program stores them as the
// player left them, not as switched on.
TEST(EntryClose, ClosingAtTheTitleKeepsTheStoredSwitches) {
  EntryGame e({"Sound", "False", "Battle", "0"});
  e.Begin();
  e.flow.Title()->close();
  EXPECT_NE(e.s.Closing, 0);
  const QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
  EXPECT_EQ(store.value("Sound").toString(), QStringLiteral("False"));
  EXPECT_EQ(store.value("Battle").toString(), QStringLiteral("0"));
}

}  // namespace
}  // namespace vorq::testing
