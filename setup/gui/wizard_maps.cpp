// The wizard's generated maps: マップ生成 with its question, and a past map made again from
// its numbers.

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>

#include "setup/gui/new_map_dialog.h"
#include "setup/gui/startup_wizard.h"
#include "setup/map_making.h"
#include "setup/title_board.h"

namespace vorq {

namespace {

// The busy pointer while a map is made.
class Busy {
 public:
  Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Busy() { QApplication::restoreOverrideCursor(); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

}  // namespace

const GeneratorData* StartupWizard::Generator() {
  if (!m_generator) {
    ShowMessage(QString::fromStdString(m_generatorError));
    return nullptr;
  }
  return &*m_generator;
}

std::optional<int32_t> StartupWizard::GenerateFromBar() {
  const GeneratorData* data = Generator();
  if (data == nullptr) return std::nullopt;
  const int difficulty = hsbNanid->value();
  bool made = false;
  int32_t seed = 0;
  {
    Busy busy;
    seed = WizardSeed(m_game.Rng);
    made = MakeGeneratedMap(m_game, *data, difficulty, seed);
  }
  if (made) return seed;
  // Nothing half-made stays behind the wizard.
  PutTitleBoard(m_game);
  ShowMessage(QString::fromUtf8(kUnusableSeed));
  return std::nullopt;
}

void StartupWizard::MakeMap() {
  setEnabled(false);
  const auto seed = GenerateFromBar();
  if (!seed) {
    setEnabled(true);
    return;
  }
  hide();
  NewMapDialog dialog(parentWidget());
  dialog.ShowMap(QString::fromStdString(m_game.S.MapName), *seed, hsbNanid->value());
  bool lost = false;
  dialog.OnNext = [this, &dialog, &lost] {
    if (const auto next = GenerateFromBar()) {
      dialog.ShowMap(QString::fromStdString(m_game.S.MapName), *next, hsbNanid->value());
    } else {
      // No map left to ask about: back to the difficulty.
      lost = true;
      dialog.done(QDialog::Rejected);
    }
  };
  dialog.OnKeep = [this, &dialog] {
    const OldMapRecord kept{dialog.Seed(), dialog.Difficulty(), dialog.MapName().toStdString()};
    if (const char* message = KeepMessage(KeepMap(OldMapFile(m_game), kept))) {
      ShowMessage(QString::fromUtf8(message));
    }
  };
  const int answer = RunNewMap ? RunNewMap(dialog) : dialog.exec();
  setEnabled(true);
  show();
  // OK goes on to the start; Cancel leaves the map on the board and the wizard at step 5.
  GoToStep(answer == QDialog::Accepted && !lost ? wizard::kReady : wizard::kGenerate);
}

bool StartupWizard::LoadPastMap(int index) {
  const GeneratorData* data = Generator();
  if (data == nullptr) return false;
  bool made = false;
  {
    Busy busy;
    const int campaign = m_past.CampaignEntries();
    if (index < campaign) {
      const int region = m_past.Regions[static_cast<size_t>(index)];
      made = MakeRegionMap(m_game, *data, region, m_regions[static_cast<size_t>(region)]);
    } else if (index - campaign < static_cast<int>(m_past.Records.size())) {
      const OldMapRecord& r = m_past.Records[static_cast<size_t>(index - campaign)];
      made = MakeGeneratedMap(m_game, *data, r.Difficulty, r.Seed);
    }
  }
  if (made) return true;
  PutTitleBoard(m_game);
  ShowMessage(QString::fromUtf8(kUnusableSeed));
  return false;
}

}  // namespace vorq
