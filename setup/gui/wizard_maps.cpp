// The wizard's generated maps: a past map made again from its numbers, and マップ生成.

#include "setup/gui/startup_wizard.h"

namespace vorq {

bool StartupWizard::LoadPastMap(int) {
  return false;
}

void StartupWizard::MakeMap() {}

}  // namespace vorq
