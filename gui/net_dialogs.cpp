/*
 * Builds the host's and the guest's network dialogs from shared helpers: named line edits, a
 * hidden red error label and an OK/Cancel box whose OK leads to each dialog's overridden accept.
 * Each accept gathers the fields into a form for ReadJoinForm or ReadHostForm. A refusal is
 * written into the error label and the dialog stays open, while a form that reads becomes Choice()
 * and closes the dialog. In the host's dialog the difficulty box is enabled only for offers of
 * generated maps.
 */
#include "gui/net_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vorq {

namespace {

constexpr int kDialogWidth = 380;  // room for an IPv6 address and the hints in the fields

// Each field gets an object name, so it can be looked up by that name with findChild.
QLineEdit* Field(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* f = new QLineEdit(text, parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setPlaceholderText(hint);
  return f;
}

// Stays hidden until Tell puts a refusal in it; word wrap lets a long message grow downwards
// rather than widen the dialog.
QLabel* ErrorLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QStringLiteral("error"));
  l->setStyleSheet(QStringLiteral("color: #b00000;"));
  l->setWordWrap(true);
  l->hide();
  return l;
}

QPushButton* Buttons(QDialog* dialog, QVBoxLayout* layout, const QString& ok) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* okButton = box->button(QDialogButtonBox::Ok);
  okButton->setText(ok);
  box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  // accept is virtual, so this reaches the dialogs' own accept, and OK runs the form check instead
  // of closing at once.
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(box);
  return okButton;
}

void Tell(QLabel* label, const std::string& error) {
  label->setText(QString::fromStdString(error));
  label->show();
}

std::string Text(const QLineEdit* f) {
  return f->text().toStdString();
}

}  // namespace

NetJoinDialog::NetJoinDialog(const QString& name, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ネット対戦に参加する"));
  setMinimumWidth(kDialogWidth);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Address = Field(this, "address", {}, QStringLiteral("例: 192.168.1.20"));
  Port = Field(this, "port", QString::number(net::kDefaultPort), {});
  Code = Field(this, "code", {}, QStringLiteral("ホストの画面の参加コード"));
  Name = Field(this, "name", name, {});
  form->addRow(QStringLiteral("ホストのアドレス"), Address);
  form->addRow(QStringLiteral("ポート"), Port);
  form->addRow(QStringLiteral("参加コード"), Code);
  form->addRow(QStringLiteral("あなたの名前"), Name);
  layout->addLayout(form);
  Error = ErrorLabel(this);
  layout->addWidget(Error);
  Ok = Buttons(this, layout, QStringLiteral("参加する"));
}

void NetJoinDialog::accept() {
  std::string error;
  m_choice = net::ReadJoinForm({Text(Address), Text(Port), Text(Code), Text(Name)}, error);
  // On a refusal m_choice is left empty and the dialog stays open with the message shown.
  if (!m_choice) return Tell(Error, error);
  QDialog::accept();
}

NetHostDialog::NetHostDialog(const QString& name, const std::vector<HostOffer>& offers, int first,
                             QWidget* parent)
    : QDialog(parent), m_offers(offers) {
  setWindowTitle(QStringLiteral("ネット対戦をホストする"));
  setMinimumWidth(kDialogWidth);
  // The number of preset offers is passed on in the form as PresetCount.
  for (const HostOffer& o : offers)
    if (o.From == net::HostFrom::Preset) ++m_presets;
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Offers = new QComboBox(this);
  Offers->setObjectName(QStringLiteral("offers"));
  for (const HostOffer& o : offers) Offers->addItem(QString::fromStdString(o.Text));
  // An out-of-range first keeps the combo box's own choice, which is the first line when there is
  // one.
  if (first >= 0 && first < Offers->count()) Offers->setCurrentIndex(first);
  Difficulty = new QSpinBox(this);
  Difficulty->setObjectName(QStringLiteral("difficulty"));
  Difficulty->setRange(0, 1000);
  Difficulty->setSingleStep(50);
  Difficulty->setValue(500);
  Difficulty->setToolTip(QStringLiteral("500 より大きいほど BLUE 軍有利"));
  Side = new QComboBox(this);
  Side->setObjectName(QStringLiteral("side"));
  Side->addItems({QStringLiteral("BLUE軍"), QStringLiteral("RED軍")});
  Port = Field(this, "port", QString::number(net::kDefaultPort), {});
  Code = Field(this, "code", {}, QStringLiteral("空なら新しく作ります"));
  Name = Field(this, "name", name, {});
  form->addRow(QStringLiteral("戦い"), Offers);
  form->addRow(QStringLiteral("難易度（マップ生成）"), Difficulty);
  form->addRow(QStringLiteral("あなたの軍"), Side);
  form->addRow(QStringLiteral("ポート"), Port);
  form->addRow(QStringLiteral("参加コード"), Code);
  form->addRow(QStringLiteral("あなたの名前"), Name);
  layout->addLayout(form);
  Error = ErrorLabel(this);
  layout->addWidget(Error);
  Ok = Buttons(this, layout, QStringLiteral("ホストする"));
  // Difficulty only matters for a generated map, so choosing a Slot offer, for example, greys it
  // out. It runs once here so the first offer sets it, then again on every change.
  auto generated = [this] {
    const int i = Offers->currentIndex();
    Difficulty->setEnabled(i >= 0 &&
                           m_offers[static_cast<size_t>(i)].From == net::HostFrom::Generated);
  };
  connect(Offers, &QComboBox::currentIndexChanged, this, generated);
  generated();
}

void NetHostDialog::accept() {
  net::HostForm f;
  f.Port = Text(Port);
  f.Code = Text(Code);
  f.Name = Text(Name);
  // 0 is BLUE and 1 is RED, following the order of the items added above.
  f.Side = Side->currentIndex();
  f.PresetCount = m_presets;
  f.Difficulty = Difficulty->value();
  const int i = Offers->currentIndex();
  // With an empty list the index is -1, and the source fields keep HostForm's defaults.
  if (i >= 0) {
    const HostOffer& o = m_offers[static_cast<size_t>(i)];
    f.From = o.From;
    // The offer's Index lands in Preset or Slot by its source, and the other gets -1; e.g. {Slot,
    // 2} gives Preset -1, Slot 2 and BoardAllowed false.
    f.Preset = o.From == net::HostFrom::Preset ? o.Index : -1;
    f.Slot = o.From == net::HostFrom::Slot ? o.Index : -1;
    f.BoardAllowed = o.From == net::HostFrom::Board;
  }
  std::string error;
  m_choice = net::ReadHostForm(f, error);
  if (!m_choice) return Tell(Error, error);
  QDialog::accept();
}

}  // namespace vorq
