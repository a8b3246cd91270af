/*
 * Writes and reads the three kinds of replay line, each a flat JSON-style object on one line: a
 * header with format, rules, map and start position, one entry per action keyed by "t" and "a",
 * and an ending whose "a" is "over". LineWriter builds the text and AppendQuoted escapes it. On
 * reading, ParseLine runs Parser over a length-checked line into an Object, and Fields checks each
 * key's type and range while HeaderFrom, EntryFrom and EndingFrom fill the structs. ReadReplay
 * splits the text into lines and dispatches each by its position and its "a" value.
 */
#include "replay/replay_format.h"

#include <cstdio>
#include <limits>
#include <map>
#include <variant>

#include "core/text_file.h"

namespace vorq::replay {

namespace {

// --- writing ---

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  out += '"';
}

class LineWriter {
 public:
  LineWriter() { m_out = "{"; }
  LineWriter& Int(std::string_view key, int64_t v) {
    Key(key);
    m_out += std::to_string(v);
    return *this;
  }
  LineWriter& Text(std::string_view key, std::string_view v) {
    Key(key);
    AppendQuoted(m_out, v);
    return *this;
  }
  LineWriter& Ints(std::string_view key, const std::vector<int64_t>& v) {
    Key(key);
    m_out += '[';
    for (size_t k = 0; k < v.size(); ++k) {
      if (k > 0) m_out += ',';
      m_out += std::to_string(v[k]);
    }
    m_out += ']';
    return *this;
  }
  LineWriter& Texts(std::string_view key, const std::vector<std::string>& v) {
    Key(key);
    m_out += '[';
    for (size_t k = 0; k < v.size(); ++k) {
      if (k > 0) m_out += ',';
      AppendQuoted(m_out, v[k]);
    }
    m_out += ']';
    return *this;
  }
  std::string Done() { return m_out + "}"; }

 private:
  void Key(std::string_view key) {
    // The buffer holds just "{" before the first key, so only later keys get a leading comma.
    if (m_out.size() > 1) m_out += ',';
    AppendQuoted(m_out, key);
    m_out += ':';
  }
  std::string m_out;
};

// --- reading: one flat object of numbers, texts and lists of either ---

using Value = std::variant<int64_t, std::string, std::vector<int64_t>, std::vector<std::string>>;
using Object = std::map<std::string, Value, std::less<>>;

// Item fails once a list already holds this many items, so a list never grows beyond it.
constexpr size_t kMaxListItems = 1024;

class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  // The grammar is narrower than JSON: one object with string keys, no nesting, blanks only spaces
  // and tabs, and values that are integers, strings or lists of one of them.
  std::optional<Object> Parse(std::string& error) {
    Object out;
    Blanks();
    if (!Eat('{')) return Fail(error, "「{」で始まっていません");
    Blanks();
    if (Eat('}')) return End(out, error);
    for (;;) {
      Blanks();
      std::string key;
      if (!Text(key)) return Fail(error, "項目名が読めません");
      Blanks();
      if (!Eat(':')) return Fail(error, "「:」がありません");
      Blanks();
      Value v;
      if (!Item(v)) return Fail(error, "「" + key + "」の値が読めません");
      // emplace fails for a key already present, so a repeated key fails the whole line instead of
      // one value overriding the other.
      if (!out.emplace(std::move(key), std::move(v)).second)
        return Fail(error, "同じ項目が二度あります");
      Blanks();
      if (Eat('}')) return End(out, error);
      if (!Eat(',')) return Fail(error, "「,」か「}」がありません");
    }
  }

 private:
  std::optional<Object> End(Object& out, std::string& error) {
    Blanks();
    if (m_pos != m_text.size()) return Fail(error, "「}」の後に余計な文字があります");
    return std::move(out);
  }
  static std::optional<Object> Fail(std::string& error, const std::string& why) {
    error = why;
    return std::nullopt;
  }
  void Blanks() {
    while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
  }
  bool Eat(char c) {
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }
  bool Number(int64_t& out) {
    const bool negative = Eat('-');
    size_t digits = 0;
    uint64_t v = 0;
    while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
      // At most twelve digits keep v below 10^12, far from any overflow, so the sign can be
      // applied without checks; there is no '+', and a lone '-' fails as zero digits.
      if (++digits > 12) return false;  // nothing in a replay needs more
      v = v * 10 + static_cast<uint64_t>(m_text[m_pos++] - '0');
    }
    if (digits == 0) return false;
    out = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    return true;
  }
  bool Text(std::string& out) {
    if (!Eat('"')) return false;
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos++];
      // The closing quote ends the string, and its length is checked against kMaxLineBytes only
      // here.
      if (c == '"') return out.size() <= kMaxLineBytes;
      // Raw control bytes must come escaped, as AppendQuoted writes them.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_pos >= m_text.size()) return false;
      const char e = m_text[m_pos++];
      // \/ is accepted besides what the writer produces; other JSON escapes such as \n fail.
      if (e == '"' || e == '\\' || e == '/') {
        out += e;
      } else if (e == 'u') {
        // Only the control characters the writer escapes.
        if (m_pos + 4 > m_text.size()) return false;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
          const char h = m_text[m_pos++];
          v <<= 4;
          if (h >= '0' && h <= '9') {
            v |= static_cast<unsigned>(h - '0');
          } else if (h >= 'a' && h <= 'f') {
            v |= static_cast<unsigned>(h - 'a' + 10);
          } else if (h >= 'A' && h <= 'F') {
            v |= static_cast<unsigned>(h - 'A' + 10);
          } else {
            return false;
          }
        }
        if (v >= 0x20) return false;
        out += static_cast<char>(v);
      } else {
        return false;
      }
    }
    return false;
  }
  bool Item(Value& out) {
    if (m_pos >= m_text.size()) return false;
    // The first character picks the type: a quote starts a string, a bracket a list, and anything
    // else must be a number.
    if (m_text[m_pos] == '"') {
      std::string s;
      if (!Text(s)) return false;
      out = std::move(s);
      return true;
    }
    if (m_text[m_pos] == '[') {
      ++m_pos;
      Blanks();
      // The first element decides the list's type: a quote makes a list of strings, anything else
      // a list of integers, and an element of the other kind fails the line.
      if (m_pos < m_text.size() && m_text[m_pos] == '"') {
        std::vector<std::string> list;
        for (;;) {
          std::string s;
          Blanks();
          // The size check comes before push_back, so a list holds at most kMaxListItems items.
          if (!Text(s) || list.size() >= kMaxListItems) return false;
          list.push_back(std::move(s));
          Blanks();
          if (Eat(']')) break;
          if (!Eat(',')) return false;
        }
        out = std::move(list);
        return true;
      }
      std::vector<int64_t> list;
      // "[]", also with blanks inside, parses as an empty integer list because there is no element
      // to tell the type; Fields::Texts accepts it as an empty list of strings.
      if (Eat(']')) {
        out = std::move(list);
        return true;
      }
      for (;;) {
        int64_t v = 0;
        Blanks();
        if (!Number(v) || list.size() >= kMaxListItems) return false;
        list.push_back(v);
        Blanks();
        if (Eat(']')) break;
        if (!Eat(',')) return false;
      }
      out = std::move(list);
      return true;
    }
    int64_t v = 0;
    if (!Number(v)) return false;
    out = v;
    return true;
  }

  std::string_view m_text;
  size_t m_pos = 0;
};

// Typed access to an object read from a line; every failure names the item.
class Fields {
 public:
  // Every accessor sets the error through Bad and returns false on failure, so callers chain them
  // with || and stop at the first bad key.
  Fields(const Object& o, std::string& error) : m_o(o), m_error(error) {}
  bool Has(std::string_view key) const { return m_o.find(key) != m_o.end(); }
  bool Int(std::string_view key, int64_t lo, int64_t hi, int64_t& out) {
    const auto it = m_o.find(key);
    const auto* v = it == m_o.end() ? nullptr : std::get_if<int64_t>(&it->second);
    // A missing key, a value of another type and a value outside lo..hi all fail alike.
    if (v == nullptr || *v < lo || *v > hi) return Bad(key);
    out = *v;
    return true;
  }
  template <typename T>
  bool Int32(std::string_view key, int64_t lo, int64_t hi, T& out) {
    int64_t v = 0;
    if (!Int(key, lo, hi, v)) return false;
    // The cast narrows without a check after the range test, so lo..hi must fit in T.
    out = static_cast<T>(v);
    return true;
  }
  bool Text(std::string_view key, std::string& out, size_t maxBytes = kMaxTextBytes) {
    const auto it = m_o.find(key);
    const auto* v = it == m_o.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (v == nullptr || v->size() > maxBytes) return Bad(key);
    out = *v;
    return true;
  }
  bool Hex(std::string_view key, uint64_t& out) {
    std::string t;
    if (!Text(key, t)) return false;
    // ParseHex64 needs exactly 16 lowercase hex digits, the form Hex64 writes.
    const auto v = ParseHex64(t);
    if (!v) return Bad(key);
    out = *v;
    return true;
  }
  bool Ints(std::string_view key, size_t count, int64_t lo, int64_t hi, std::vector<int64_t>& out) {
    const auto it = m_o.find(key);
    const auto* v = it == m_o.end() ? nullptr : std::get_if<std::vector<int64_t>>(&it->second);
    if (v == nullptr || v->size() != count) return Bad(key);
    for (const int64_t x : *v)
      if (x < lo || x > hi) return Bad(key);
    out = *v;
    return true;
  }
  bool Texts(std::string_view key, std::vector<std::string>& out) {
    const auto it = m_o.find(key);
    if (it == m_o.end()) return Bad(key);
    // LineWriter::Texts writes an empty list as "[]", which Parser reads as an empty integer list;
    // that is taken here as no lines.
    if (const auto* e = std::get_if<std::vector<int64_t>>(&it->second); e && e->empty()) {
      out.clear();
      return true;
    }
    const auto* v = std::get_if<std::vector<std::string>>(&it->second);
    if (v == nullptr || v->size() > kMaxMapLines) return Bad(key);
    for (const auto& s : *v)
      if (s.size() > kMaxTextBytes) return Bad(key);
    out = *v;
    return true;
  }
  bool Bad(std::string_view key) {
    m_error = "「" + std::string(key) + "」がないか、読めない値です";
    return false;
  }

 private:
  const Object& m_o;
  std::string& m_error;
};

constexpr int64_t kMaxTurn = 1'000'000;
constexpr int64_t kMaxMoney = kMaxFunds;
constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();

// A word's index is the enum value: KindWord and KindOfWord map player kinds by position, and
// HeaderFrom and HeaderLine convert MapSource to and from its index, so the order must follow the
// enums.
const char* const kKindWords[] = {"human", "computer", "miskel", "dravel", "planner"};
const char* const kSourceWords[] = {"file", "generated", "region", "position"};

struct ActionName {
  ActionKind Kind;
  const char* Word;
  const char* A;  // the key of the first value, nullptr none
  const char* B;
};
// The keys the lines name their values by.
constexpr ActionName kActionNames[] = {
    {ActionKind::Move, "move", "cell", "unit"},
    {ActionKind::Attack, "attack", "enemy", nullptr},
    {ActionKind::Decline, "decline", nullptr, nullptr},
    {ActionKind::Produce, "produce", "cell", "type"},
    {ActionKind::TurnEnd, "end", nullptr, nullptr},
    {ActionKind::CellPress, "cell", "cell", "right"},
    {ActionKind::UnitPress, "unit", "id", "right"},
    {ActionKind::Build, "build", "type", nullptr},
    {ActionKind::Player, "player", "side", "kind"},
};

const ActionName& NameOf(ActionKind kind) {
  for (const ActionName& n : kActionNames)
    if (n.Kind == kind) return n;
  // A kind missing from the table is written with the first row's word and keys.
  return kActionNames[0];
}

std::optional<Object> ParseLine(std::string_view line, std::string& error) {
  // The length is checked before any parsing, so Parser never sees a line longer than
  // kMaxLineBytes.
  if (line.size() > kMaxLineBytes) {
    error = "行が長すぎます";
    return std::nullopt;
  }
  return Parser(line).Parse(error);
}

std::optional<Header> HeaderFrom(const Object& o, std::string& error, bool& whole) {
  Fields f(o, error);
  Header h;
  whole = true;
  if (!f.Int32("vorq_replay", 0, kI32Max, h.Format)) {
    error = "Vorq のリプレイではありません";
    return std::nullopt;
  }
  if (h.Format != kFormatVersion) {
    error = "リプレイの形式（第" + std::to_string(h.Format) + "版）が読めません。この Vorq は第" +
            std::to_string(kFormatVersion) + "版の形式を読みます";
    return std::nullopt;
  }
  if (!f.Int32("rules", 0, kI32Max, h.Rules)) return std::nullopt;
  if (h.Rules != kRulesVersion) {
    error = "このリプレイはルール第" + std::to_string(h.Rules) +
            "版で記録されたため再生できません（この Vorq のルールは第" +
            std::to_string(kRulesVersion) + "版です）";
    return std::nullopt;
  }
  whole = false;
  std::string source;
  if (!f.Hex("unit_table", h.UnitTable) || !f.Text("map", source) ||
      !f.Text("map_name", h.MapName) || !f.Text("date", h.Date))
    return std::nullopt;
  bool known = false;
  // The index of the matching word becomes the MapSource value; a word not among the four fails on
  // "map".
  for (int k = 0; k < 4; ++k) {
    if (source == kSourceWords[k]) {
      h.Source = static_cast<MapSource>(k);
      known = true;
    }
  }
  // The comma operator sets the error through Bad, then returns nullopt.
  if (!known) return f.Bad("map"), std::nullopt;
  // Which further keys are required depends on the source, as HeaderLine writes them for each.
  if (h.Source == MapSource::File && !f.Texts("map_text", h.MapText)) return std::nullopt;
  if (h.Source == MapSource::Generated || h.Source == MapSource::Region) {
    if (!f.Int32("difficulty", 0, 1000, h.Difficulty) || !f.Int32("seed", kI32Min, kI32Max, h.Seed))
      return std::nullopt;
  }
  if (h.Source == MapSource::Region && !f.Int32("region", 0, kRegionCount - 1, h.Region))
    return std::nullopt;
  for (int side = 0; side < 2; ++side) {
    std::string word;
    const char* key = side == kBlue ? "blue" : "red";
    if (!f.Text(key, word)) return std::nullopt;
    const auto kind = KindOfWord(word);
    if (!kind) return f.Bad(key), std::nullopt;
    h.Players[static_cast<size_t>(side)] = *kind;
  }
  std::vector<int64_t> funds, stats;
  if (!f.Int32("campaign", -1, 1, h.CampaignGame) || !f.Int32("turn", 1, kMaxTurn, h.Turn) ||
      !f.Int32("side", 0, 1, h.Side) || !f.Ints("funds", 2, 0, kMaxMoney, funds) ||
      !f.Ints("battle_counts", 2 * kUnitTypeCount, 0, kI32Max, stats) ||
      !f.Text("terrain", h.Terrain, kCells) || !f.Text("units", h.Units, kMaxLineBytes) ||
      !f.Hex("rng", h.Rng))
    return std::nullopt;
  h.Funds = {static_cast<int32_t>(funds[0]), static_cast<int32_t>(funds[1])};
  // battle_counts is BattleStats laid out row by row, two counts per unit type, so type t for side
  // s sits at 2*t+s; e.g. type 3 for side 1 is item 7.
  for (int t = 0; t < kUnitTypeCount; ++t)
    for (int side = 0; side < 2; ++side)
      h.BattleStats[static_cast<size_t>(t)][static_cast<size_t>(side)] =
          static_cast<int32_t>(stats[static_cast<size_t>(2 * t + side)]);
  return h;
}

// The values an action may carry: wide enough for every press a person can make, narrow
// enough that nothing is ever out of the game's reach.
bool ActionValue(Fields& f, const char* key, int32_t& out) {
  // An action with no first or second value leaves that field as it was.
  if (key == nullptr) return true;
  const std::string_view k = key;
  if (k == "kind") {
    std::string word;
    if (!f.Text(key, word)) return false;
    const auto kind = KindOfWord(word);
    if (!kind) return f.Bad(key);
    out = *kind;
    return true;
  }
  // Keys with no limit of their own, such as "enemy", "unit" and "id", take 0..999, while "cell"
  // goes up to kNoCell inclusive.
  int64_t hi = 999;
  if (k == "cell") hi = kNoCell;
  if (k == "right" || k == "side") hi = 1;
  if (k == "type") hi = kUnitTypeCount - 1;
  return f.Int32(key, 0, hi, out);
}

std::optional<Entry> EntryFrom(const Object& o, std::string_view word, std::string& error) {
  Fields f(o, error);
  Entry e;
  const ActionName* name = nullptr;
  for (const ActionName& n : kActionNames)
    if (word == n.Word) name = &n;
  if (name == nullptr) {
    error = "知らない行動「" + std::string(word) + "」です";
    return std::nullopt;
  }
  e.Act.Kind = name->Kind;
  if (!f.Int32("t", 1, kMaxTurn, e.Turn) || !ActionValue(f, name->A, e.Act.A) ||
      !ActionValue(f, name->B, e.Act.B))
    return std::nullopt;
  if (f.Has("rng")) {
    uint64_t r = 0;
    if (!f.Hex("rng", r)) return std::nullopt;
    e.Rng = r;
  }
  if (e.Act.Kind == ActionKind::TurnEnd && !f.Hex("hash", e.Hash)) return std::nullopt;
  // "t" and "a" always count, plus each value key, "rng" when present and "hash" for a turn end;
  // e.g. a move with rng has 5 keys and a decline without it 2, so any other count means a key
  // that does not belong.
  size_t keys = 2 + (name->A != nullptr) + (name->B != nullptr) + (e.Rng.has_value()) +
                (e.Act.Kind == ActionKind::TurnEnd);
  if (o.size() != keys) {
    error = "余計な項目があります";
    return std::nullopt;
  }
  return e;
}

std::optional<Ending> EndingFrom(const Object& o, std::string& error) {
  Fields f(o, error);
  Ending e;
  if (!f.Int32("t", 1, kMaxTurn, e.Turn) || !f.Int32("winner", -1, 1, e.Winner) ||
      !f.Hex("hash", e.Hash))
    return std::nullopt;
  if (f.Has("rng")) {
    uint64_t r = 0;
    if (!f.Hex("rng", r)) return std::nullopt;
    e.Rng = r;
  }
  // "a", "t", "winner" and "hash", plus "rng" when present.
  if (o.size() != (e.Rng ? 5u : 4u)) {
    error = "余計な項目があります";
    return std::nullopt;
  }
  return e;
}

std::string LineError(size_t number, const std::string& why) {
  return "リプレイの" + std::to_string(number) + "行目が壊れています：" + why;
}

}  // namespace

std::string Hex64(uint64_t v) {
  char buf[20];
  // Always 16 lowercase digits with leading zeros, the only form ParseHex64 accepts; the buffer
  // holds them and the terminator.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::optional<uint64_t> ParseHex64(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  uint64_t v = 0;
  for (const char h : text) {
    v <<= 4;
    if (h >= '0' && h <= '9') {
      v |= static_cast<uint64_t>(h - '0');
    } else if (h >= 'a' && h <= 'f') {
      v |= static_cast<uint64_t>(h - 'a' + 10);
    } else {
      return std::nullopt;
    }
  }
  return v;
}

const char* KindWord(int kind) {
  // nullptr for kinds outside the table; the writers then put "human", which KindOfWord reads back
  // as kind 0.
  return kind >= 0 && kind < kPlayerKindCount ? kKindWords[kind] : nullptr;
}

std::optional<int> KindOfWord(std::string_view word) {
  for (int k = 0; k < kPlayerKindCount; ++k)
    if (word == kKindWords[k]) return k;
  return std::nullopt;
}

std::string HeaderLine(const Header& h) {
  LineWriter w;
  w.Int("vorq_replay", h.Format).Int("rules", h.Rules).Text("unit_table", Hex64(h.UnitTable));
  w.Text("date", h.Date).Text("map", kSourceWords[static_cast<int>(h.Source)]);
  w.Text("map_name", h.MapName);
  if (h.Source == MapSource::File) w.Texts("map_text", h.MapText);
  if (h.Source == MapSource::Generated || h.Source == MapSource::Region)
    w.Int("difficulty", h.Difficulty).Int("seed", h.Seed);
  if (h.Source == MapSource::Region) w.Int("region", h.Region);
  w.Text("blue", KindWord(h.Players[0]) ? KindWord(h.Players[0]) : "human");
  w.Text("red", KindWord(h.Players[1]) ? KindWord(h.Players[1]) : "human");
  w.Int("campaign", h.CampaignGame).Int("turn", h.Turn).Int("side", h.Side);
  w.Ints("funds", {h.Funds[0], h.Funds[1]});
  std::vector<int64_t> stats;
  // Rows of BattleStats are laid end to end, the order HeaderFrom unflattens.
  for (const auto& row : h.BattleStats) stats.insert(stats.end(), row.begin(), row.end());
  w.Ints("battle_counts", stats);
  w.Text("terrain", h.Terrain).Text("units", h.Units).Text("rng", Hex64(h.Rng));
  return w.Done();
}

std::string EntryLine(const Entry& e) {
  const ActionName& n = NameOf(e.Act.Kind);
  LineWriter w;
  // Key order is free: the Object map finds each key by name on reading.
  w.Int("t", e.Turn).Text("a", n.Word);
  auto value = [&](const char* key, int32_t v) {
    if (key == nullptr) return;
    if (std::string_view(key) == "kind") {
      w.Text(key, KindWord(v) ? KindWord(v) : "human");
    } else {
      w.Int(key, v);
    }
  };
  value(n.A, e.Act.A);
  value(n.B, e.Act.B);
  if (e.Rng) w.Text("rng", Hex64(*e.Rng));
  if (e.Act.Kind == ActionKind::TurnEnd) w.Text("hash", Hex64(e.Hash));
  return w.Done();
}

std::string EndingLine(const Ending& e) {
  LineWriter w;
  w.Text("a", "over").Int("t", e.Turn).Int("winner", e.Winner);
  if (e.Rng) w.Text("rng", Hex64(*e.Rng));
  return w.Text("hash", Hex64(e.Hash)).Done();
}

std::optional<Header> ReadHeader(std::string_view firstLine, std::string& error) {
  std::string why;
  bool whole = false;
  const auto o = ParseLine(firstLine, why);
  std::optional<Header> h;
  if (o) h = HeaderFrom(*o, why, whole);
  // Another file, format or rules is no damage: that reason stands on its own.
  if (!h) error = whole ? why : LineError(1, why);
  return h;
}

std::optional<Replay> ReadReplay(std::string_view text, std::string& error) {
  if (text.size() > kMaxFileBytes) {
    error = "リプレイが大きすぎます";
    return std::nullopt;
  }
  Replay r;
  size_t number = 0, pos = 0;
  while (pos < text.size()) {
    // Lines are split at '\n' and a trailing '\r' is stripped below, so CR LF and LF files both
    // read; a text ending in a line end gives no empty last line, since the loop stops once pos
    // reaches the end.
    size_t end = text.find('\n', pos);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + (ended ? 1 : 0);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    if (number > kMaxLines) {
      error = "リプレイの行が多すぎます";
      return std::nullopt;
    }
    // The first line must be the header; if it fails, the whole replay fails, with no allowance
    // for a cut-off line.
    if (number == 1) {
      const auto h = ReadHeader(line, error);
      if (!h) return std::nullopt;
      r.Head = *h;
      continue;
    }
    std::string why;
    auto o = ParseLine(line, why);
    std::string word;
    if (o) {
      std::string ignored;
      // Fields' own message is replaced by one naming "a"; a line that did not parse keeps the
      // parser's reason in why.
      if (!Fields(*o, ignored).Text("a", word)) why = "「a」がないか、読めない値です";
    }
    // A line that parses and has an "a" after the ending is damage; one that does not parse fails
    // anyway.
    if (!word.empty() && r.End) why = "ゲームの終わりの後に行があります";
    if (why.empty() && word == "over") {
      if (const auto e = EndingFrom(*o, why)) r.End = *e;
    } else if (why.empty()) {
      if (const auto e = EntryFrom(*o, word, why)) r.Entries.push_back(*e);
    }
    if (!why.empty()) {
      // The program stopped while it wrote its last line: everything before it stands.
      if (!ended && !r.End) break;
      error = LineError(number, why);
      return std::nullopt;
    }
  }
  // Only an empty text gets here with no lines, since any other text yields at least one.
  if (number == 0) {
    error = "リプレイが空です";
    return std::nullopt;
  }
  return r;
}

std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error) {
  const auto bytes = ReadFileBytes(path, kMaxFileBytes);
  if (!bytes) {
    error = "リプレイ「" + path + "」を読めません（ないか、大きすぎます）";
    return std::nullopt;
  }
  // The file is read as CP932 and converted to UTF-8 before parsing, the reverse of what
  // ReplayFile writes.
  return ReadReplay(Cp932ToUtf8(*bytes), error);
}

}  // namespace vorq::replay
