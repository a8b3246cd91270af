#pragma once

// The way into a game through the real windows: the start flow on a program folder of its
// own (the real unit table, maps and pictures; slots, kept maps and settings apart), with
// every message box and question of the view and the wizard answered and recorded.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "actions/gui/board_window.h"
#include "core/board_setup.h"
#include "core/game.h"
#include "core/program_folder.h"
#include "core/random.h"
#include "core/reach_library.h"
#include "core/watch_pace.h"
#include "gui/qt_game_view.h"
#include "gui/start_flow.h"
#include "players/player_kinds.h"
#include "present/gui/title_window.h"
#include "setup/gui/new_map_dialog.h"
#include "setup/gui/startup_wizard.h"
#include "support/test_support.h"

namespace vorq::testing {

struct EntryGame {
  // The files of the data folder a game needs; the pictures are shared with the build.
  explicit EntryGame(const std::vector<std::string>& settings = {}) {
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder() / "data")) {
      const auto ext = entry.path().extension();
      if (ext == ".tvm" || ext == ".dat") {
        std::filesystem::copy_file(entry.path(), data / entry.path().filename());
      }
    }
    std::filesystem::create_directory_symlink(ProgramFolder() / "data" / "img", data / "img");
    game.Dirs = FoldersBesideProgram(folder.Path());
    game.Reach = &reach;  // the library beside the test program
    {
      QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
      store.clear();
      // The computer's units jump to their cells, as in every window test.
      store.setValue(QString::fromLatin1(kComputerMovesKey), QStringLiteral("0"));
      for (size_t i = 0; i + 1 < settings.size(); i += 2) {
        store.setValue(QString::fromStdString(settings[i]),
                       QString::fromStdString(settings[i + 1]));
      }
    }
    LoadUnitTypes(game);
    view.AnswerForTests = [this](const QString& text) {
      messages.push_back(text);
      return true;
    };
    flow.OnWizardBuilt = [this](StartupWizard& w) {
      w.ShowMessage = [this](const QString& text) { messages.push_back(text); };
      w.AskYesNo = [this](const QString& text) {
        messages.push_back(text);
        return true;
      };
      w.AskYesNoCancel = [this](const QString& text) {
        messages.push_back(text);
        return restartAnswer;
      };
      w.AskText = [this](const QString&, const QString& prompt,
                         const QString& start) -> std::optional<QString> {
        messages.push_back(prompt);
        inputStart = start;
        return typed;
      };
      w.ShowVersionBox = [this] { ++versionBoxes; };
      w.RunNewMap = [this](NewMapDialog& d) {
        ++newMapQuestions;
        return answerNewMap ? answerNewMap(d) : static_cast<int>(QDialog::Rejected);
      };
    };
  }
  ~EntryGame() { flow.Board()->hide(); }

  void Begin() {
    flow.Begin(StartOptions{});
    (void)QTest::qWaitForWindowExposed(flow.Title());
  }
  // A key on the title's name page.
  void LeaveTitle() {
    QTest::keyClick(flow.Title(), Qt::Key_Space);
    ASSERT_NE(flow.Wizard(), nullptr);
  }
  StartupWizard& W() { return *flow.Wizard(); }
  void Click(QPushButton* b) {
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Chooses the preset map of that name in the list (each change shows it on the board).
  void ChooseMap(const QString& name) {
    const int i = W().cmbMapSelect->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    W().cmbMapSelect->setCurrentIndex(i);
  }

  TempFolder folder;
  QtGameView view;
  Random rng;
  Game game{view, rng, ProgramFolder()};
  ReachLibrary reach{ProgramFolder()};
  ComputerPlayers players{game};
  StartFlow flow{game, view};
  GameState& s = game.S;
  std::vector<QString> messages;
  std::optional<QString> typed;  // the display-size input box's answer
  QString inputStart;
  int restartAnswer = QMessageBox::No;
  int versionBoxes = 0;
  // Presses the buttons of the question after a generated map; Cancel when unset.
  std::function<int(NewMapDialog&)> answerNewMap;
  int newMapQuestions = 0;
};

}  // namespace vorq::testing
