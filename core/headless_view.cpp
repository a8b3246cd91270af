/*
 * Implements the headless view by turning each board, screen or sound call into one short text
 * line through Note, which keeps the line in Log only while Recording is set. Some calls also
 * store what a test may want to inspect: Caption, Stars, Messages, LastProduction with
 * ProductionOpen, and LastResults with ResultsShown. These fields are updated whether or not
 * Recording is on. The questions return Answer at once. NotedSound holds a reference to its view,
 * so tune and effect requests go into the same Log as board effects, in the order they were made.
 */
#include "core/headless_view.h"

namespace vorq {

namespace {
// Decimal text through std::to_string, so -3 gives "-3" and ids and cells appear in the line as
// plain numbers.
std::string N(int v) {
  return std::to_string(v);
}
}  // namespace

// While Recording is false, lines are dropped, but the caller has already updated its own fields
// (Caption, Stars, Messages and the others).
void HeadlessView::Note(const std::string& line) {
  if (Recording) Log.push_back(line);
}

// For example, cell 12 with code 3, highlighted, is noted as "tile 12 3 lit".
void HeadlessView::ShowTile(int cell, int code, bool highlighted) {
  Note("tile " + N(cell) + " " + N(code) + (highlighted ? " lit" : ""));
}
void HeadlessView::PlaceUnit(int id, int side, int type, int cell, int strength, bool showPicture,
                             bool showMarker) {
  Note("place " + N(id) + " side " + N(side) + " type " + N(type) + " cell " + N(cell) +
       " strength " + N(strength) + (showPicture ? " shown" : " hidden") +
       (showMarker ? " marker" : ""));
}
void HeadlessView::MoveUnitPicture(int id, int cell, bool visible) {
  Note("move-picture " + N(id) + " " + N(cell) + (visible ? "" : " hidden"));
}
void HeadlessView::ShowUnitPicture(int id, bool visible) {
  Note(std::string(visible ? "show " : "hide ") + N(id));
}
void HeadlessView::SetStrengthMarker(int id, int strength, bool visible) {
  Note("marker " + N(id) + " " + N(strength) + (visible ? "" : " hidden"));
}
void HeadlessView::DiscardUnitPicture(int id) {
  Note("discard " + N(id));
}
void HeadlessView::ShowExplosion(int id, int frame) {
  Note("explosion " + N(id) + " " + N(frame));
}
void HeadlessView::PlaceDoneMarker(int n, int cell, bool visible) {
  Note("done " + N(n) + " " + N(cell) + (visible ? "" : " hidden"));
}
void HeadlessView::HideDoneMarker(int n) {
  Note("undone " + N(n));
}
// Only side 0 is noted as BLUE; any other value, 1 or otherwise, gives "label RED".
void HeadlessView::SetSideLabel(int side) {
  Note(side == 0 ? "label BLUE" : "label RED");
}
void HeadlessView::SetFunds(int amount) {
  Note("funds " + N(amount));
}
void HeadlessView::SetTurnNumber(int turn) {
  Note("turn " + N(turn));
}
void HeadlessView::SetCaption(const std::string& caption) {
  Caption = caption;
  Note("caption " + caption);
}
// Only the number of marks goes into the line, so three marks give "stars 3"; their colours are
// kept in Stars.
void HeadlessView::ShowStarMarks(const std::vector<StarColour>& marks) {
  Stars = marks;
  Note("stars " + N(static_cast<int>(marks.size())));
}
// Empties Stars and, unlike ShowStarMarks, notes no line.
void HeadlessView::HideStarMarks() {
  Stars.clear();
}
void HeadlessView::ArmTurnEndTimer(bool armed) {
  Note(armed ? "timer armed" : "timer off");
}
void HeadlessView::Pause(int ms) {
  Note("pause " + N(ms));
}
void HeadlessView::Beep() {
  Note("beep");
}
// Every tune request reports Done, so the music code's MciErrorText always holds the Done text
// under this view.
TuneResult HeadlessView::NotedSound::PlayTune(const std::string& file) {
  m_view.Note("tune play " + file);
  return TuneResult::Done;
}
TuneResult HeadlessView::NotedSound::StopTune() {
  m_view.Note("tune stop");
  return TuneResult::Done;
}
void HeadlessView::NotedSound::RestartEndedTune() {
  m_view.Note("tune restart");
}
void HeadlessView::NotedSound::PlayEffect(const std::string& file) {
  m_view.Note("sound " + file);
}
void HeadlessView::ShowMessage(const std::string& text) {
  Messages.push_back(text);
  Note("message " + text);
}
// Both kinds of question add their text to Messages and are noted as "ask <text>". The log does
// not say which kind was asked.
bool HeadlessView::AskOkCancel(const std::string& text) {
  Messages.push_back(text);
  Note("ask " + text);
  return Answer;
}
bool HeadlessView::AskYesNo(const std::string& text) {
  Messages.push_back(text);
  Note("ask " + text);
  return Answer;
}
void HeadlessView::BattleOpen(const BattleSetUpData& data) {
  Note("battle open " + data.Name[0] + " " + data.Name[1] + (data.Gap ? " gap" : ""));
}
void HeadlessView::BattleStage(const std::string& title, const std::string& inputBlue,
                               const std::string& inputRed) {
  Note("battle stage " + title + " " + inputBlue + " " + inputRed);
}
void HeadlessView::BattleValue(int side, const std::string& value) {
  Note("battle value " + N(side) + " " + value);
}
void HeadlessView::BattleFigureFrame(int side, int figure, int frame) {
  Note("battle figure " + N(side) + " " + N(figure) + " " + N(frame));
}
void HeadlessView::BattleFinished(bool personCloses) {
  Note(std::string("battle finished") + (personCloses ? " wait" : ""));
}
void HeadlessView::BattleClose() {
  Note("battle close");
}
void HeadlessView::CaptureScreen(int oldCode, int side, bool personPlays,
                                 const std::function<void()>&) {
  Note("capture " + N(oldCode) + " " + N(side) + (personPlays ? " person" : ""));
}
// ProductionOpen stays true until HideProduction, which clears it without noting a line.
void HeadlessView::ShowProduction(const ProductionData& data) {
  LastProduction = data;
  ProductionOpen = true;
  Note("production " + N(data.Cell));
}
void HeadlessView::HideProduction() {
  ProductionOpen = false;
}
// ResultsShown is set here and nothing in this view clears it.
void HeadlessView::ShowResults(const ResultsData& data) {
  LastResults = data;
  ResultsShown = true;
  Note("results " + N(data.Winner));
}
void HeadlessView::ShowUnitData(int type, int strength, int side, int experience) {
  Note("unit data " + N(type) + " " + N(strength) + " " + N(side) + " " + N(experience));
}
void HeadlessView::ShowEndingRoll() {
  Note("ending");
}
void HeadlessView::ReturnToTitle() {
  Note("title");
}

}  // namespace vorq
