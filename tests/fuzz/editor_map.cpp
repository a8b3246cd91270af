// A map file as the editor loads it (ロード): every cell shows a palette terrain, and a map
// within the limits saves and then reads the same in the game's reader.

#include <QApplication>
#include <QFile>
#include <QString>

#include "core/cp932.h"
#include "core/map_format.h"
#include "editor/form1.h"
#include "fuzz/fuzz_support.h"

namespace {

// One window for the whole run. It and the application are never destroyed: Qt's own
// clean-up has run by the time the fuzzer ends the program.
vorq::Form1& Editor() {
  static int argc = 1;
  static char name[] = "vorq-fuzz-editor_map";
  static char* argv[] = {name, nullptr};
  static vorq::Form1* form = nullptr;
  if (!form) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    form = new vorq::Form1();
    form->ShowMessage = [](const QString&) {};
  }
  return *form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  Form1& form = Editor();
  const auto file = fuzz::Scratch() / "map.tvm";
  const auto saved = fuzz::Scratch() / "saved.tvm";
  fuzz::WriteFile(file, data, size);
  if (!form.LoadFile(QString::fromStdString(file.string())))
    fuzz::Fail("an existing file was not loaded");
  for (int code : form.Terrain())
    if (code < 0 || code > 11) fuzz::Fail("a cell without a palette terrain");
  if (mapfile::CountCities(form.Terrain()) > mapfile::kMaxCities ||
      mapfile::CountFactories(form.Terrain()) > mapfile::kMaxFactories)
    return 0;
  if (!form.SaveFile(QString::fromStdString(saved.string())))
    fuzz::Fail("a loaded map was not saved");
  QFile back(QString::fromStdString(saved.string()));
  if (!back.open(QIODevice::ReadOnly)) fuzz::Fail("the saved map is gone");
  const QByteArray bytes = back.readAll();
  const auto map = mapfile::Parse(Cp932ToUtf8(std::string_view(bytes.constData(), bytes.size())),
                                  mapfile::MissingRows::RepeatLastLine);
  if (map.Damaged || map.Terrain != form.Terrain())
    fuzz::Fail("the game reads another map than the editor saved");
  return 0;
}
