/*
 * Builds the fixed-size modal question that follows a generated map: two centred labels over a row
 * of four buttons, each click reaching Pressed with its button's index. ShowMap keeps the map's
 * name, seed and difficulty and writes the question. Pressed disables the dialog, shows "Please
 * wait", repaints, does the button's work and then enables the dialog again. Esc goes through
 * reject into the same path as Cancel.
 */
#include "setup/gui/new_map_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/gui/app_fonts.h"

namespace vorq {

NewMapDialog::NewMapDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmNewMap");
  setWindowTitle(QStringLiteral("新マップ"));
  setModal(true);
  setFixedSize(440, 132);
  for (size_t i = 0; i < 2; ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setAlignment(Qt::AlignCenter);
    // The labels stand 28 px apart: label 0 at y 10, label 1 at y 38.
    Label1[i]->setGeometry(10, 10 + 28 * static_cast<int>(i), 420, 24);
  }
  Label1[0]->setFont(GothicFont(17, true));
  const QString texts[4] = {QStringLiteral("OK"), QStringLiteral("次のマップ"),
                            QStringLiteral("“過去のマップ”に加える"), QStringLiteral("Cancel")};
  const int widths[4] = {70, 90, 170, 70};
  int x = 10;
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(texts[i], this);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    // The buttons run left to right with 4 px gaps: x is 10, 84, 178 and 352, so the row ends at
    // 422 inside the 440 px width.
    b->setGeometry(x, 92, widths[i], 28);
    x += widths[i] + 4;
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, i] { Pressed(i); });
    Command1[static_cast<size_t>(i)] = b;
  }
  // Auto-default is off for every button, so Enter always means OK and never the focused button.
  Command1[0]->setDefault(true);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void NewMapDialog::ShowMap(const QString& name, int32_t seed, int difficulty) {
  m_name = name;
  m_seed = seed;
  m_difficulty = difficulty;
  Label1[0]->setText(QStringLiteral("\"") + name + QStringLiteral("\""));
  Label1[1]->setText(QStringLiteral("このマップでよろしいですか？"));
}

void NewMapDialog::Pressed(int button) {
  setEnabled(false);
  Label1[0]->setText(QStringLiteral("Please wait"));
  Label1[1]->clear();
  // Input events are excluded, so "Please wait" is painted before slow work while clicks and keys
  // stay queued.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  switch (button) {
    case 0:
      accept();
      break;
    case 1:
      if (OnNext) OnNext();
      // Nothing resets the labels here; they keep "Please wait" until ShowMap is called again.
      break;
    case 2:
      // Once kept, the question stands again over the same map.
      if (OnKeep) OnKeep();
      ShowMap(m_name, m_seed, m_difficulty);
      break;
    default:
      // The base reject is called because the override calls Pressed(3), which would never end.
      QDialog::reject();
      break;
  }
  setEnabled(true);
}

void NewMapDialog::reject() {
  // Esc is Cancel.
  Pressed(3);
}

}  // namespace vorq
