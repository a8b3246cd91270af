#include "players/miskel/politics.h"

#include <utility>

namespace vorq {

const std::array<const char*, 8> kMiskelNameLetters = {"ミ", "ス", "ケ", "ル",
                                                       "艦", "長", "代", "行"};
const std::array<const char*, 3> kCeremonyButtons = {"承認する", "リコールする", "反乱する"};

namespace {

constexpr int kLetterMs = 300;
constexpr int kBigLetterMs = 500;
constexpr int kAnswerWaitMs = 3000;
constexpr int kEventWaitMs = 3000;
constexpr int kEventAnsweredMs = 1000;
constexpr int kEventSilentMs = 2000;
// How long the turn's end is held back while a scene is open; the scene closes before.
constexpr int kCeremonyHoldMs = 10000;
constexpr int kEventHoldMs = 6200;
constexpr int kTurnEndMs = 10;

struct CeremonyAnswer {
  const char* Message;
  int Unrest;
};
constexpr CeremonyAnswer kCeremonyAnswers[3] = {
    {"就任が承諾されました", 0},
    {"非常時につき解任出来ません", 0},
    {"指令系統が麻痺しました", 1},
};

// The opinion event by the state of unrest: the people's mood, the two answers and what
// each answer brings.
struct EventRow {
  const char* Opinion;
  const char* Button[2];
  const char* Outcome[2];
  int Unrest[2];
};
constexpr EventRow kEvents[2] = {
    {"民衆が戦火に苦しんでいる",
     {"ごまかす", "無関心"},
     {"愚民の不満をうまくそらした", "反乱が起こった"},
     {0, 1}},
    {"反乱のため戦線は大混乱です",
     {"鎮圧する", "諦める"},
     {"軍は機能を回復した", "指揮系統は麻痺しています"},
     {0, 1}},
};

}  // namespace

void HeadlessPoliticsView::ShowScene(const PoliticsScene& scene) {
  if (Recording) {
    if (scene.Open != m_last.Open) {
      Log.push_back(!scene.Open ? "close" : scene.Event ? "open event" : "open ceremony");
    }
    if (scene.MessageShown && scene.Message != m_last.Message) {
      Log.push_back("message " + scene.Message);
    }
    if (scene.OpinionShown && scene.Opinion != m_last.Opinion) {
      Log.push_back("opinion " + scene.Opinion);
    }
    if (scene.BigShown[1] && scene.Big != m_last.Big) {
      Log.push_back("big " + scene.Big[0] + scene.Big[1]);
    }
  }
  m_last = scene;
}

void HeadlessPoliticsView::RunScene(MiskelPolitics& politics) {
  if (RunAtOnce) politics.RunToEnd();
}

void HeadlessPoliticsView::SetTurnEndInterval(int ms) {
  if (Recording) Log.push_back("turn-end " + std::to_string(ms));
}

MiskelPolitics::MiskelPolitics(std::function<void(int)> paralyse)
    : m_paralyse(std::move(paralyse)) {}

void MiskelPolitics::SetView(PoliticsView* view) {
  m_view = view != nullptr ? view : &m_headless;
}

void MiskelPolitics::Start(TimerId id, int interval) {
  Timer& t = m_timers[id];
  t.Interval = interval > 0 ? interval : 1;
  t.Running = true;
  t.Due = m_now + t.Interval;
}

void MiskelPolitics::Stop(TimerId id) {
  m_timers[id].Running = false;
}

void MiskelPolitics::Changed() {
  m_view->ShowScene(m_scene);
}

void MiskelPolitics::StartCeremony() {
  Unrest = 0;
  m_view->SetTurnEndInterval(kCeremonyHoldMs);
  // Everything hidden; the letters, the big letters and the buttons appear one after another.
  m_scene = PoliticsScene{};
  m_scene.Big = {"就", "任"};
  for (int id = 0; id < TimerCount; ++id) Stop(static_cast<TimerId>(id));
  m_timers[BigLetterTimer].Interval = kBigLetterMs;
  m_timers[AnswerTimer].Interval = kAnswerWaitMs;
  m_counter = 0;
  m_scene.Open = true;
  Changed();
  Start(LetterTimer, kLetterMs);
  m_view->RunScene(*this);
}

void MiskelPolitics::StartPoliticsEvent() {
  // The short window shows nothing of the ceremony: only the people's mood and two answers.
  m_scene = PoliticsScene{};
  m_scene.Event = true;
  for (int id = 0; id < TimerCount; ++id) Stop(static_cast<TimerId>(id));
  m_paralyse(Unrest);
  const EventRow& row = kEvents[Unrest != 0 ? 1 : 0];
  m_scene.Opinion = row.Opinion;
  m_scene.OpinionShown = true;
  for (int k = 0; k < 2; ++k) {
    m_scene.EventButton[static_cast<size_t>(k)] = row.Button[k];
    m_scene.EventButtonShown[static_cast<size_t>(k)] = true;
    m_scene.EventButtonEnabled[static_cast<size_t>(k)] = true;
  }
  m_view->SetTurnEndInterval(kEventHoldMs);
  m_scene.Open = true;
  Changed();
  Start(EventTimer, kEventWaitMs);
  m_view->RunScene(*this);
}

void MiskelPolitics::PressCeremonyButton(int k) {
  if (k < 0 || k > 2 || !m_scene.Open || m_scene.Event) return;
  if (!m_scene.ButtonEnabled[static_cast<size_t>(k)]) return;
  const CeremonyAnswer& a = kCeremonyAnswers[k];
  m_scene.Message = a.Message;
  m_scene.MessageShown = true;
  m_scene.ButtonEnabled = {false, false, false};
  Stop(LetterTimer);
  Stop(BigLetterTimer);
  Stop(AnswerTimer);
  Unrest = a.Unrest;
  if (a.Unrest != 0) {
    // The commander has fallen: the big letters read 失脚.
    m_scene.Big = {"失", "脚"};
    m_scene.BigShown = {true, true};
  }
  Changed();
  // The next tick of the answer timer closes the scene.
  Start(AnswerTimer, kAnswerWaitMs);
}

void MiskelPolitics::PressEventButton(int k) {
  if (k < 0 || k > 1 || !m_scene.Open || !m_scene.Event) return;
  if (!m_scene.EventButtonEnabled[static_cast<size_t>(k)]) return;
  const EventRow& row = kEvents[Unrest != 0 ? 1 : 0];
  m_scene.Opinion = row.Outcome[k];
  m_scene.EventButtonEnabled = {false, false};
  Unrest = row.Unrest[k];
  m_paralyse(Unrest);
  Changed();
  Start(EventTimer, kEventAnsweredMs);
}

void MiskelPolitics::CeremonyLetterTick() {
  m_scene.NameShown[static_cast<size_t>(m_counter)] = true;
  ++m_counter;
  if (m_counter >= static_cast<int>(kMiskelNameLetters.size())) {
    Stop(LetterTimer);
    Start(BigLetterTimer, kBigLetterMs);
    m_counter = 0;
  }
  Changed();
}

void MiskelPolitics::CeremonyBigLetterTick() {
  m_scene.BigShown[static_cast<size_t>(m_counter)] = true;
  ++m_counter;
  if (m_counter >= 2) {
    // 任 stands: now the person may answer.
    Stop(BigLetterTimer);
    Start(AnswerTimer, kAnswerWaitMs);
    m_scene.ButtonShown = {true, true, true};
    m_scene.ButtonEnabled = {true, true, true};
  }
  Changed();
}

void MiskelPolitics::CeremonyAnswerTick() {
  if (m_scene.ButtonEnabled[0]) {
    // No answer: silence is taken as approval, and the scene waits once more.
    m_scene.Message = "沈黙は承認とみなします";
    m_scene.MessageShown = true;
    Unrest = 0;
    m_scene.ButtonEnabled = {false, false, false};
    Start(AnswerTimer, kAnswerWaitMs);
    Changed();
    return;
  }
  m_paralyse(Unrest);
  CloseScene();
}

void MiskelPolitics::EventTick() {
  if (m_scene.EventButtonEnabled[0]) {
    // Nobody answered the people: things stay as they are.
    m_scene.Opinion = "現状は何も変わらない";
    m_scene.EventButtonEnabled = {false, false};
    Start(EventTimer, kEventSilentMs);
    Changed();
    return;
  }
  CloseScene();
}

void MiskelPolitics::CloseScene() {
  for (int id = 0; id < TimerCount; ++id) Stop(static_cast<TimerId>(id));
  m_view->SetTurnEndInterval(kTurnEndMs);
  m_scene.Open = false;
  Changed();
}

void MiskelPolitics::Tick(TimerId id) {
  switch (id) {
    case LetterTimer:
      CeremonyLetterTick();
      break;
    case BigLetterTimer:
      CeremonyBigLetterTick();
      break;
    case AnswerTimer:
      CeremonyAnswerTick();
      break;
    case EventTimer:
      EventTick();
      break;
    default:
      break;
  }
}

void MiskelPolitics::Advance(int64_t ms) {
  // The clock comes late when the window was kept busy. A late timer fires once, now, and
  // ticks again an interval later; the ticks it missed are not made up, so the person still
  // sees every letter and has the time to answer. A timer started by a tick counts from now.
  m_now += ms > 0 ? ms : 0;
  for (;;) {
    int next = -1;
    for (int id = 0; id < TimerCount; ++id) {
      const Timer& t = m_timers[static_cast<size_t>(id)];
      if (t.Running && t.Due <= m_now && (next < 0 || t.Due < m_timers[next].Due)) next = id;
    }
    if (next < 0) break;
    Timer& t = m_timers[static_cast<size_t>(next)];
    t.Due = t.Due + t.Interval > m_now ? t.Due + t.Interval : m_now + t.Interval;
    Tick(static_cast<TimerId>(next));
  }
}

void MiskelPolitics::RunToEnd() {
  // A scene closes after a handful of ticks; the bound only guards against a scene that
  // could never close.
  for (int guard = 0; m_scene.Open && guard < 100; ++guard) {
    int64_t due = -1;
    for (const Timer& t : m_timers) {
      if (t.Running && (due < 0 || t.Due < due)) due = t.Due;
    }
    if (due < 0) break;
    Advance(due - m_now);
  }
}

}  // namespace vorq
