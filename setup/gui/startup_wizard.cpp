/*
 * Builds and drives the start-up wizard, a fixed-width window whose rows of buttons, lists and
 * difficulty bar sit on one tall panel that slides inside a viewport, so only the current step's
 * row is seen. Every control is entered in m_controls under a wizard::Control. A press goes to
 * m_steps, which answers with a Move; Perform carries out the move's action and usually calls
 * GoToStep, which enables only that step's controls, writes the prompt, moves the panel and
 * redraws the group marks. The first ShowWizard runs the load sequence, later calls only show the
 * window again, and the program hears of every outcome through the On… callbacks.
 */
#include "setup/gui/startup_wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "actions/gui/board_window.h"
#include "actions/save_slots.h"
#include "core/autosave.h"
#include "core/music.h"
#include "core/text_file.h"
#include "players/player_kinds.h"
#include "rules/campaign_progress.h"
#include "setup/wizard_start.h"

namespace vorq {

namespace {

using wizard::Control;

// The client width in pixels; the routine panel splits it into two halves.
constexpr int kWidth = 480;
constexpr int kPromptHeight = 28;  // the prompt line above the viewport
constexpr int kRowInset = 14;      // a row's controls sit this far below the row's top
// The thinking-routine panel: a side's name over its list. The open window's height
// (wizard::kPanelOpenTwips) leaves room for both below the row.
constexpr int kPanelLabelHeight = 18;
constexpr int kPanelListHeight = 24;

// The eight buttons of the game-type, army and map-source groups. Only these are checkable,
// watched for hover, and have their checked state taken from the marks in m_steps.
bool IsGroupButton(Control c) {
  switch (c) {
    case Control::Watch:
    case Control::OnePlayer:
    case Control::TwoPlayers:
    case Control::Red:
    case Control::Blue:
    case Control::PastMaps:
    case Control::GenerateMap:
    case Control::PresetMaps:
      return true;
    default:
      return false;
  }
}

// Integer division, so any remainder of a pixel is dropped.
int Pixels(int twips) {
  return twips / wizard::kTwipsPerPixel;
}

// Places a 25 px high button in panel row `row`: its top is the row number times the row pitch in
// pixels, plus kRowInset.
QPushButton* Button(QWidget* parent, const QString& name, const QString& text, int x, int row,
                    int width) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(x, Pixels(wizard::kRowPitchTwips) * row + kRowInset, width, 25);
  b->setAutoDefault(true);
  return b;
}

}  // namespace

StartupWizard::StartupWizard(Game& game, BoardWindow& board, RegionTable regions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_game(game),
      m_board(board),
      m_regions(std::move(regions)) {
  setObjectName("frmStartUp");
  setWindowTitle(QString::fromUtf8(wizard::kCaption));
  setWindowIcon(board.windowIcon());
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_menuBar = new QMenuBar(this);
  layout->setMenuBar(m_menuBar);
  auto* client = new QWidget(this);
  // The client is as tall as the open routine panel needs; the window's own fixed height from
  // SetClientHeight decides how much of it is seen, so the compact height cuts the panel off.
  client->setFixedSize(kWidth, Pixels(wizard::kPanelOpenTwips));
  layout->addWidget(client, 0, Qt::AlignTop | Qt::AlignLeft);

  lblPlayer0 = new QLabel(client);
  lblPlayer0->setObjectName("lblPlayer0");
  lblPlayer0->setGeometry(10, 4, kWidth - 100, 22);
  lblPlayer0->installEventFilter(this);
  cmdCancel = new QPushButton(QStringLiteral("戻る"), client);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setGeometry(kWidth - 84, 2, 76, 24);
  cmdCancel->setAutoDefault(false);
  connect(cmdCancel, &QPushButton::clicked, this, &StartupWizard::Back);

  m_viewport = new QWidget(client);
  m_viewport->setObjectName("picFrame");
  // The viewport is one row high while the panel under it holds nine rows; GoToStep moves the
  // panel up so that the step's row lies in the viewport.
  m_viewport->setGeometry(0, kPromptHeight, kWidth, Pixels(wizard::kViewportTwips));
  m_panel = new QWidget(m_viewport);
  m_panel->setObjectName("picPanel");
  m_panel->setGeometry(0, 0, kWidth, Pixels(wizard::kRowPitchTwips) * 9);
  BuildRows();

  // The thinking-routine panel, below the row: RED's list on the left, BLUE's on the right,
  // each under the name of its side.
  const int labelTop = kPromptHeight + Pixels(wizard::kViewportTwips) + 6;
  const int listTop = labelTop + kPanelLabelHeight + 2;
  const char* sideNames[2] = {"BLUE軍の思考ルーチン", "RED軍の思考ルーチン"};
  for (int side = 0; side < 2; ++side) {
    const int left = side == kRed ? 10 : kWidth / 2 + 6;
    auto* label = new QLabel(QString::fromUtf8(sideNames[side]), client);
    label->setObjectName(QStringLiteral("lblSikouRutine%1").arg(side));
    label->setGeometry(left, labelTop, kWidth / 2 - 16, kPanelLabelHeight);
    auto* list = new QComboBox(client);
    list->setObjectName(QStringLiteral("cmbPlayer%1").arg(side));
    list->setGeometry(left, listTop, kWidth / 2 - 16, kPanelListHeight);
    // cmbPlayer is indexed by side number.
    cmbPlayer[static_cast<size_t>(side)] = list;
  }

  BuildMenus();

  // Every message and question goes through a function member; these defaults use QMessageBox and
  // QInputDialog.
  ShowMessage = [this](const QString& text) {
    QMessageBox::information(this, QStringLiteral("Vorq"), text);
  };
  AskYesNo = [this](const QString& text) {
    return QMessageBox::question(this, QStringLiteral("Vorq"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  // The answer is the QMessageBox::StandardButton value as an int, with Yes as the default button.
  AskYesNoCancel = [this](const QString& text) {
    return static_cast<int>(QMessageBox::question(
        this, QStringLiteral("Vorq"), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
  };
  AskHostOrJoin = [this] {
    QMessageBox box(QMessageBox::Question, QStringLiteral("ネット対戦"),
                    QStringLiteral("ネット対戦をホストしますか、参加しますか？"),
                    QMessageBox::NoButton, this);
    QPushButton* host = box.addButton(QStringLiteral("ホストする"), QMessageBox::AcceptRole);
    QPushButton* join = box.addButton(QStringLiteral("参加する"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.exec();
    // 0 is host and 1 is join; Cancel or closing the box gives -1.
    if (box.clickedButton() == host) return 0;
    return box.clickedButton() == join ? 1 : -1;
  };
  AskText = [this](const QString& title, const QString& prompt,
                   const QString& answer) -> std::optional<QString> {
    bool ok = false;
    const QString text = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, answer, &ok);
    // Cancel gives nullopt, while OK with an empty box still gives an empty string.
    if (!ok) return std::nullopt;
    return text;
  };
}

StartupWizard::~StartupWizard() = default;

void StartupWizard::BuildRows() {
  QWidget* p = m_panel;
  // Three 148 px buttons at x 10, 166 and 322; the last one ends at 470, 10 px from the right
  // edge.
  const auto third = [](int i) { return 10 + i * 156; };
  // Row 0: the game type.
  cmdSelectPlayer[1] =
      Button(p, "cmdSelectPlayer1", QStringLiteral("一人で遊ぶ"), third(0), 0, 148);
  cmdSelectPlayer[2] =
      Button(p, "cmdSelectPlayer2", QStringLiteral("二人で対戦"), third(1), 0, 148);
  cmdSelectPlayer[0] = Button(p, "cmdSelectPlayer0", QStringLiteral("見るだけ"), third(2), 0, 148);
  // Row 1: the army.
  cmdSelectArmy[1] = Button(p, "cmdSelectArmy1", QStringLiteral("BLUE軍"), 10, 1, 226);
  cmdSelectArmy[0] = Button(p, "cmdSelectArmy0", QStringLiteral("RED軍"), 244, 1, 226);
  // Row 3: the map source.
  cmdSelectMap[0] = Button(p, "cmdSelectMap0", QStringLiteral("過去のマップ"), third(0), 3, 148);
  cmdSelectMap[1] = Button(p, "cmdSelectMap1", QStringLiteral("マップ生成"), third(1), 3, 148);
  cmdSelectMap[2] = Button(p, "cmdSelectMap2", QStringLiteral("既定マップ"), third(2), 3, 148);
  // Row 4: the map list.
  cmbMapSelect = new QComboBox(p);
  cmbMapSelect->setObjectName("cmbMapSelect");
  cmbMapSelect->setGeometry(10, Pixels(wizard::kRowPitchTwips) * 4 + kRowInset, 372, 25);
  // Filtered so that Return, Enter or Space on the list acts as pressing the list.
  cmbMapSelect->installEventFilter(this);
  // The list builders block this signal while they refill, so clearing and adding never fire a
  // preview.
  connect(cmbMapSelect, &QComboBox::currentIndexChanged, this, &StartupWizard::PreviewMap);
  cmdMapOk = Button(p, "cmdMapOk", QStringLiteral("OK"), 390, 4, 80);
  // Row 5: the difficulty bar between its two labels, and マップ生成.
  const int row5 = Pixels(wizard::kRowPitchTwips) * 5 + kRowInset;
  lblPlayer1 = new QLabel(QStringLiteral("RED軍有利"), p);
  lblPlayer1->setObjectName("lblPlayer1");
  lblPlayer1->setGeometry(10, row5, 70, 25);
  // The three labels are filtered so that a double-click on any of them opens or closes the
  // routine panel.
  lblPlayer1->installEventFilter(this);
  hsbNanid = new QScrollBar(Qt::Horizontal, p);
  hsbNanid->setObjectName("hsbNanid");
  // The bar starts in the middle, 500 of 0 to 1000; an arrow moves it by 5 and a page by 100.
  hsbNanid->setRange(0, 1000);
  hsbNanid->setSingleStep(5);
  hsbNanid->setPageStep(100);
  hsbNanid->setValue(500);
  hsbNanid->setGeometry(82, row5 + 4, 210, 18);
  lblPlayer2 = new QLabel(QStringLiteral("BLUE軍有利"), p);
  lblPlayer2->setObjectName("lblPlayer2");
  lblPlayer2->setGeometry(298, row5, 80, 25);
  lblPlayer2->installEventFilter(this);
  cmdMakeMap = Button(p, "cmdMakeMap", QStringLiteral("マップ生成"), 380, 5, 90);
  // Row 6: the start, and the never visible battle-display check box.
  Command1 = Button(p, "Command1", QStringLiteral("開   戦"), 140, 6, 200);
  chkSentou = new QCheckBox(QStringLiteral("戦闘の表示"), p);
  chkSentou->setObjectName("chkSentou");
  chkSentou->setChecked(true);
  // Hidden, but still entered in m_controls, so GoToStep can enable or disable it like the others.
  chkSentou->hide();
  // Row 7: how to begin.
  const auto quarter = [](int i) { return 10 + i * 117; };
  cmdLoad[0] = Button(p, "cmdLoad0", QStringLiteral("キャンペーン"), quarter(0), 7, 111);
  cmdLoad[1] = Button(p, "cmdLoad1", QStringLiteral("単発戦"), quarter(1), 7, 111);
  cmdLoad[2] = Button(p, "cmdLoad2", QStringLiteral("ロード"), quarter(2), 7, 111);
  cmdNetwork = Button(p, "cmdNetwork", QStringLiteral("ネット対戦"), quarter(3), 7, 111);
  // Row 8: the saved games.
  cmbSelectLoad = new QComboBox(p);
  cmbSelectLoad->setObjectName("cmbSelectLoad");
  cmbSelectLoad->setGeometry(10, Pixels(wizard::kRowPitchTwips) * 8 + kRowInset, 250, 25);
  cmdReplays = Button(p, "cmdReplays", QStringLiteral("リプレイを見る"), 266, 8, 116);
  cmdPlayLoad = Button(p, "cmdPlayLoad", QStringLiteral("ロード"), 390, 8, 80);

  // Only QPushButtons are connected below; the map list answers through the key filter and the
  // save list is read by LoadChosenSave.
  m_controls = {
      {Control::Campaign, cmdLoad[0]},
      {Control::Single, cmdLoad[1]},
      {Control::Load, cmdLoad[2]},
      {Control::SaveList, cmbSelectLoad},
      {Control::PlayLoad, cmdPlayLoad},
      {Control::Replays, cmdReplays},
      {Control::Network, cmdNetwork},
      {Control::Watch, cmdSelectPlayer[0]},
      {Control::OnePlayer, cmdSelectPlayer[1]},
      {Control::TwoPlayers, cmdSelectPlayer[2]},
      {Control::Red, cmdSelectArmy[0]},
      {Control::Blue, cmdSelectArmy[1]},
      {Control::PastMaps, cmdSelectMap[0]},
      {Control::GenerateMap, cmdSelectMap[1]},
      {Control::PresetMaps, cmdSelectMap[2]},
      {Control::MapList, cmbMapSelect},
      {Control::MapOk, cmdMapOk},
      {Control::Difficulty, hsbNanid},
      {Control::MakeMap, cmdMakeMap},
      {Control::Start, Command1},
      {Control::BattleCheck, chkSentou},
  };
  for (const auto& [control, widget] : m_controls) {
    auto* button = qobject_cast<QPushButton*>(widget);
    if (button == nullptr) continue;
    const Control c = control;
    // The Control is copied into the lambda because the loop's binding does not outlive the loop.
    connect(button, &QPushButton::clicked, this, [this, c] { Pressed(c); });
    if (IsGroupButton(c)) {
      // The buttons of the three groups carry the mark of their group.
      button->setCheckable(true);
      button->installEventFilter(this);
    }
  }
}

// Gives nullptr for a Control that has no widget; GoToStep's focus search depends on this.
QWidget* StartupWizard::Widget(Control c) const {
  const auto it = m_controls.find(c);
  return it == m_controls.end() ? nullptr : it->second;
}

void StartupWizard::SetClientHeight(int twips) {
  // The window's height is the menu bar's preferred height plus the client height asked for, so
  // the taller client widget is cut off below it.
  setFixedSize(kWidth, m_menuBar->sizeHint().height() + Pixels(twips));
}

void StartupWizard::ShowWizard() {
  // Only the first call loads; after that the wizard reappears in the step it was left in.
  if (!m_loaded) {
    m_loaded = true;
    RunLoadSequence();
    return;
  }
  show();
  raise();
  activateWindow();
}

void StartupWizard::RunLoadSequence() {
  LoadCampaignProgress(m_game);
  m_steps.ClearMarks();
  m_game.S.BgmFile = kTitleTune;
  SetClientHeight(wizard::kCompactTwips);
  ApplyStoredSwitches();
  // Centred after SetClientHeight, so width() and height() are those of the compact window.
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  // Built here once; when there are no preset maps its message shows already at start-up.
  BuildPresetList();
  // The word lists and terrain pieces that generated maps are made from.
  m_generator = LoadGeneratorData(m_game.DataDir(), m_generatorError);
  const int kind = DefaultComputerKind(m_game);
  for (QComboBox* list : cmbPlayer) {
    list->clear();
    for (int k = Person; k < kPlayerKindCount; ++k) {
      list->addItem(QString::fromUtf8(PlayerKindName(static_cast<PlayerKind>(k))));
    }
    // The list rows are taken as the kind numbers: computer kinds from BaseComputer on are greyed
    // when not available, and the kinds before them stay enabled.
    if (auto* model = qobject_cast<QStandardItemModel*>(list->model())) {
      for (int k = BaseComputer; k < kPlayerKindCount; ++k) {
        model->item(k)->setEnabled(KindAvailable(m_game, k));
      }
    }
    list->setCurrentIndex(kind);
  }
  show();
  raise();
  activateWindow();
  GoToStep(wizard::kChooseStart);
}

// Every control is disabled first and then only those in the row's Enabled list are enabled again;
// キャンペーン and ネット対戦 stay disabled while their callbacks are unset.
void StartupWizard::GoToStep(int step) {
  m_steps.GoTo(step);
  const wizard::StepRow& row = wizard::RowOf(step);
  for (const auto& [control, widget] : m_controls) widget->setEnabled(false);
  for (Control c : row.Enabled) {
    // キャンペーン waits for the campaign screen.
    if (c == Control::Campaign && !OnCampaign) continue;
    if (c == Control::Network && !OnJoinNetwork) continue;
    Widget(c)->setEnabled(true);
  }
  lblPlayer0->setText(QString::fromStdString(wizard::PromptOf(step, m_game.S.MapName)));
  // Moves the panel up so that this step's row shows in the viewport.
  m_panel->move(0, Pixels(wizard::PanelTopTwips(row.Row)));
  UpdateMarks();
  // The step's own focus; while it waits (キャンペーン without a campaign), the first control
  // of the row that can be used.
  QWidget* focus = Widget(row.Focus);
  // Example: if the step's focus is キャンペーン and OnCampaign is unset, focus goes to the first
  // enabled control in row.Enabled; if none is enabled, focus stays where it was.
  for (size_t i = 0; (focus == nullptr || !focus->isEnabled()) && i < row.Enabled.size(); ++i) {
    focus = Widget(row.Enabled[i]);
  }
  if (focus != nullptr && focus->isEnabled()) focus->setFocus();
}

void StartupWizard::UpdateMarks() {
  for (const auto& [control, widget] : m_controls) {
    if (!IsGroupButton(control)) continue;
    // Every group control is entered with a QPushButton in BuildRows, which this cast relies on.
    static_cast<QPushButton*>(widget)->setChecked(m_steps.IsMarked(control));
  }
}

bool StartupWizard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    for (const auto& [control, widget] : m_controls) {
      if (widget == watched && IsGroupButton(control)) {
        // Hovering a group button lets m_steps change its marks, and the marks are redrawn at
        // once; the event still goes on to the button.
        m_steps.Hover(control);
        UpdateMarks();
      }
    }
  } else if (event->type() == QEvent::MouseButtonDblClick &&
             (watched == lblPlayer0 || watched == lblPlayer1 || watched == lblPlayer2)) {
    TogglePanel();
    return true;
  } else if (event->type() == QEvent::KeyPress && watched == cmbMapSelect) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      Pressed(Control::MapList);
      return true;
    }
  }
  // Events not handled above go on as usual.
  return QDialog::eventFilter(watched, event);
}

void StartupWizard::Pressed(Control c) {
  const wizard::Move move = m_steps.Press(c);
  // Marks are redrawn before Perform so they show the press even for actions that never reach
  // GoToStep, such as loading, generating or starting.
  UpdateMarks();
  Perform(move);
}

void StartupWizard::Perform(const wizard::Move& move) {
  using wizard::Action;
  switch (move.What) {
    case Action::None:
      GoToStep(move.Next);
      break;
    case Action::OpenCampaign:
      if (OnCampaign) {
        // The wizard hides only when there is a campaign screen to open.
        hide();
        OnCampaign();
      }
      break;
    case Action::ListSaves:
      FillSaveList();
      GoToStep(move.Next);
      break;
    case Action::LoadSave:
      LoadChosenSave();
      break;
    case Action::BuildPastList:
      // The step advances only when the past list has entries.
      if (BuildPastList()) GoToStep(move.Next);
      break;
    case Action::BuildPresetList:
      BuildPresetList();
      GoToStep(move.Next);
      break;
    case Action::ConfirmMap:
      ConfirmMap();
      break;
    case Action::Generate:
      MakeMap();
      break;
    case Action::StartGame:
      StartGame();
      break;
    // Here nothing happens; leaving for the title is handled in Back.
    case Action::BackToTitle:
      break;
    case Action::ListReplays:
      if (OnWatchReplays) OnWatchReplays();
      break;
    case Action::ChooseNetwork:
      ChooseNetwork();
      break;
  }
}

void StartupWizard::ChooseNetwork() {
  // With no AskHostOrJoin set the answer is -1 and nothing happens.
  const int which = AskHostOrJoin ? AskHostOrJoin() : -1;
  if (which == 0) {
    // Hosting marks the game as networked and jumps to the army step; joining hands over to
    // OnJoinNetwork and leaves the step as it is.
    m_steps.HostNetwork();
    UpdateMarks();
    GoToStep(wizard::kArmy);
  } else if (which == 1 && OnJoinNetwork) {
    OnJoinNetwork();
  }
}

void StartupWizard::Back() {
  const wizard::Move move = m_steps.Back();
  UpdateMarks();
  // Going back past the first step hides the wizard and hands control back to the program.
  if (move.What == wizard::Action::BackToTitle) {
    hide();
    if (OnBackToTitle) OnBackToTitle();
    return;
  }
  GoToStep(move.Next);
}

void StartupWizard::reject() {
  // Esc is 戻る.
  Back();
}

void StartupWizard::FillSaveList() {
  cmbSelectLoad->clear();
  m_saveSlots.clear();
  m_saveEmpty.clear();
  // One text for each slot file, plus the autosave; wizard::SaveList turns them into the list's
  // lines.
  std::array<std::optional<std::string>, kSlotCount> texts;
  for (int k = 0; k < kSlotCount; ++k)
    texts[static_cast<size_t>(k)] = ReadTextFile(SlotPath(m_game, k));
  for (const wizard::SaveChoice& c : wizard::SaveList(ReadTextFile(AutosavePath(m_game)), texts)) {
    cmbSelectLoad->addItem(QString::fromStdString(c.Text));
    m_saveSlots.push_back(c.Slot);
    // m_saveSlots and m_saveEmpty run in step with the list's rows.
    m_saveEmpty.push_back(c.Empty);
  }
  cmbSelectLoad->setCurrentIndex(0);
}

void StartupWizard::LoadChosenSave() {
  const int line = cmbSelectLoad->currentIndex();
  // A beep for no selection, a row out of range or an empty slot.
  if (line < 0 || line >= static_cast<int>(m_saveSlots.size()) ||
      m_saveEmpty[static_cast<size_t>(line)]) {
    QApplication::beep();
    return;
  }
  if (OnLoadSlot) OnLoadSlot(m_saveSlots[static_cast<size_t>(line)]);
}

bool StartupWizard::BuildPresetList() {
  const QSignalBlocker quiet(cmbMapSelect);
  cmbMapSelect->clear();
  m_presets = ListPresetMaps(m_game.DataDir());
  // 2 marks the list as holding preset maps and 0 as holding past maps; PreviewMap and ConfirmMap
  // choose on this value. It is set even when no presets are found.
  m_listSource = 2;
  if (m_presets.empty()) {
    ShowMessage(QString::fromUtf8(kNoPresetMaps));
    return false;
  }
  auto* model = qobject_cast<QStandardItemModel*>(cmbMapSelect->model());
  for (const PresetMap& m : m_presets) {
    cmbMapSelect->addItem(QString::fromStdString(PresetEntryText(m)));
    // A map that cannot be played stays in the list, greyed, with its reason.
    if (!m.Playable() && model != nullptr)
      model->item(cmbMapSelect->count() - 1)->setEnabled(false);
  }
  // No row is selected, so no map is previewed until the player picks one.
  cmbMapSelect->setCurrentIndex(-1);
  return true;
}

bool StartupWizard::BuildPastList() {
  const QSignalBlocker quiet(cmbMapSelect);
  m_past =
      vorq::BuildPastList(m_game.S.CampaignProgress, m_regions, ReadOldMaps(OldMapFile(m_game)));
  // The message can show even when the list has entries.
  if (const char* message = PastListMessage(m_past)) ShowMessage(QString::fromUtf8(message));
  // When the list is empty, the combo box and m_listSource are left as they were.
  if (m_past.Empty()) return false;
  cmbMapSelect->clear();
  m_listSource = 0;
  for (const std::string& name : m_past.Names) cmbMapSelect->addItem(QString::fromStdString(name));
  cmbMapSelect->setCurrentIndex(-1);
  return true;
}

void StartupWizard::PreviewMap(int index) {
  // Each change of the preset list's selection shows that map on the board at once.
  if (m_listSource != 2 || index < 0 || index >= static_cast<int>(m_presets.size())) return;
  const PresetMap& map = m_presets[static_cast<size_t>(index)];
  if (map.Playable()) LoadPresetMap(m_game, map);
}

void StartupWizard::ConfirmMap() {
  const int index = cmbMapSelect->currentIndex();
  if (index < 0) {
    QApplication::beep();
    return;
  }
  if (m_listSource == 2) {
    if (index >= static_cast<int>(m_presets.size())) return;
    if (!ConfirmPresetMap(m_game, m_presets[static_cast<size_t>(index)])) {
      QApplication::beep();
      return;
    }
  } else {
    // Placements are cleared before a past map is loaded; if loading fails, the wizard stays on
    // this step.
    ClearPlacements(m_game.S);
    if (!LoadPastMap(index)) return;
  }
  GoToStep(wizard::kReady);
}

void StartupWizard::StartGame() {
  // BLUE's choice comes first and RED's second, the order PlayersAtStart takes. Both are read
  // before the wizard hides.
  const std::array<int, 2> lists = {cmbPlayer[kBlue]->currentIndex(),
                                    cmbPlayer[kRed]->currentIndex()};
  hide();
  if (m_steps.GetMarks().Network) {
    // RED軍 stands for side 1, BLUE軍 for side 0.
    if (OnHostNetwork) OnHostNetwork(m_steps.GetMarks().Army == 0 ? 1 : 0);
    return;
  }
  if (OnStartGame) OnStartGame(wizard::PlayersAtStart(m_steps.GetMarks(), lists));
}

void StartupWizard::TogglePanel() {
  m_panelOpen = !m_panelOpen;
  if (m_panelOpen) {
    setWindowTitle(QString::fromUtf8(wizard::kPanelCaption));
    SetClientHeight(wizard::kPanelOpenTwips);
    return;
  }
  setWindowTitle(QString::fromUtf8(wizard::kCaption));
  const int kind = DefaultComputerKind(m_game);
  // Closing the panel puts both lists back to the default kind, so a choice made in it does not
  // last past closing.
  for (QComboBox* list : cmbPlayer) list->setCurrentIndex(kind);
  SetClientHeight(wizard::kCompactTwips);
}

void StartupWizard::CloseFromProgram() {
  // Marks the close as the program's own, so closeEvent lets it through.
  m_closingFromProgram = true;
  close();
}

void StartupWizard::closeEvent(QCloseEvent* event) {
  if (m_closingFromProgram) {
    event->accept();
    return;
  }
  // The close box ends the program.
  event->ignore();
  if (OnUserClose) OnUserClose();
}

}  // namespace vorq
