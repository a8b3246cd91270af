#include "core/slot_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/board_setup.h"
#include "core/cp932.h"
#include "core/text_file.h"

namespace vorq::slot {

namespace {

// Bounds of the plain numbers. No game comes near them; they keep a hand-made slot from
// feeding the turn counter or the income a number that would overflow.
constexpr int32_t kMaxTurn = 100'000'000;
constexpr int32_t kMaxLoss = 1'000'000'000;
// Acted holds 0, 1 or a hex distance; its field has two characters.
constexpr int32_t kMaxActed = 99;
constexpr int32_t kMaxStrength = 10;
constexpr int32_t kMaxExperience = 40;
constexpr int kPlayerKinds = kPlayerKindCount;

// A piece of the check text such as "9D99" (a map name may hold one) would make the sum
// overflow; a piece never counts for more than this.
constexpr double kMaxPiece = 1e15;

// Length in bytes of the UTF-8 character starting with byte c.
size_t CharLength(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// Splits UTF-8 text into characters.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> chars;
  size_t i = 0;
  while (i < text.size()) {
    size_t n = CharLength(static_cast<unsigned char>(text[i]));
    if (i + n > text.size()) n = text.size() - i;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

// The short form of a number with the given number of decimals: sign or blank, digits
// without trailing zeros, no zero before the point.
std::string Form(double v, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
  std::string body = buf;
  if (body.find('.') != std::string::npos) {
    while (body.back() == '0') body.pop_back();
    if (body.back() == '.') body.pop_back();
  }
  if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
  const bool negative = v < 0 && body != "0";
  return (negative ? "-" : " ") + body;
}

// A form fits the field when cutting it to the field's width drops nothing but the blank
// before a number that is not negative.
bool Fits(const std::string& form, int width) {
  const size_t w = static_cast<size_t>(width);
  return form.size() <= w || (form.size() == w + 1 && form[0] == ' ');
}

std::string ToField(std::string form, int width) {
  const size_t w = static_cast<size_t>(width);
  if (form.size() < w) return std::string(w - form.size(), ' ') + form;
  return form.substr(form.size() - w);
}

std::string Decimal(int64_t v) {
  return std::to_string(v);
}

int32_t Whole(const std::string& item) {
  return RoundToLong(NumberPrefix(item));
}

// C0 control characters and DEL: NUL, tab, line ends and the like.
bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) {
  return v >= lo && v <= hi;
}

bool IsAscii(std::string_view t) {
  for (char c : t)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string ShortField(double value, int width) {
  if (!std::isfinite(value)) value = 0;
  // The shortest form that reads back as the same single-precision number.
  int exact = -1;
  for (int d = 0; d <= 9 && exact < 0; ++d) {
    const std::string f = Form(value, d);
    if (static_cast<float>(std::strtod(f.c_str(), nullptr)) == static_cast<float>(value)) exact = d;
  }
  if (exact < 0) exact = 9;
  for (int d = exact; d >= 0; --d) {
    const std::string f = Form(value, d);
    if (Fits(f, width)) return ToField(f, width);
  }
  // Not even the whole number fits: the largest or smallest number the field can hold.
  double limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  const double clamped = value < 0 ? -(limit / 10 - 1) : limit - 1;
  return ToField(Form(clamped, 0), width);
}

std::string TerrainText(const Position& s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string t;
  t.reserve(kCells);
  for (int k = 0; k < kCells; ++k) t.push_back(kHex[s.Terrain[k] & 15]);
  return t;
}

std::string UnitText(const Position& s) {
  std::string t;
  for (int side = 0; side < 2; ++side) {
    const int count = s.UnitCount[side];
    t += ShortField(count, kCountWidth);
    for (int i = 1; i <= count && i <= kMaxUnits; ++i) {
      const UnitRec& u = s.Units[side][i];
      t += ShortField(u.Cell, kFieldWidths[0]);
      t += ShortField(u.Type, kFieldWidths[1]);
      t += ShortField(u.Acted, kFieldWidths[2]);
      t += ShortField(u.Strength, kFieldWidths[3]);
      t += ShortField(u.Experience, kFieldWidths[4]);
      t += ShortField(u.Mark, kFieldWidths[5]);
      t += ShortField(u.Feint, kFieldWidths[6]);
    }
  }
  return t;
}

// Map names come from map files, the name generator or the campaign; under the comma
// convention a name with a comma, a line end or blanks at its ends does not read back as a
// plain item, so such a name is written within double quotes, which keeps it exactly. A
// double quote, though, can never be held by a quoted item, nor lead a plain one: only when
// a name needs quotes and holds a double quote does the slot keep a full-width "＂" in its
// place. The name is also passed through the files' code page first, and its control
// characters become blanks and it is cut to the length a slot keeps, so the text the check
// sums are computed from is always the text that reads back: the slot stays sound.
std::string SlotName(std::string_view name, size_t maxLength) {
  const std::string held = Cp932ToUtf8(Utf8ToCp932(name));
  std::string t;
  size_t count = 0;
  for (std::string_view c : Characters(held)) {
    if (count++ == maxLength) break;
    if (c.size() == 1 && IsControl(c[0])) {
      t.push_back(' ');
    } else {
      t += c;
    }
  }
  if (!ReadsBackPlain(t) && t.find('"') != std::string::npos) {
    std::string r;
    for (char c : t) {
      if (c == '"') {
        r += "＂";
      } else {
        r.push_back(c);
      }
    }
    t = r;
  }
  return t;
}

std::string GameCaption(bool campaignGame, std::string_view mapName) {
  return std::string(campaignGame ? kCampaignCaptionPrefix : kCaptionPrefix) + std::string(mapName);
}

bool IsSlotName(std::string_view name, size_t maxLength) {
  for (char c : name)
    if (IsControl(c)) return false;
  return Characters(name).size() <= maxLength;
}

Position PositionOf(const SlotItems& items, const SlotBoard& board) {
  Position p;
  p.TurnNumber = items.TurnNumber;
  p.CurrentSide = items.CurrentSide;
  p.Funds = items.Funds;
  p.BattleStats = items.BattleStats;
  p.Terrain = board.Terrain;
  CountPlaces(p);
  p.Occupant.fill(0);
  for (int side = 0; side < 2; ++side) {
    p.UnitCount[side] = board.UnitCount[side];
    for (int i = 1; i <= board.UnitCount[side]; ++i) {
      const UnitRec& u = board.Units[side][i];
      p.Units[side][i] = u;
      if (u.Strength > 0) p.Occupant[u.Cell] = UnitId(side, i);
    }
  }
  return p;
}

Match MatchOf(const SlotItems& items) {
  Match m;
  m.MapName = items.MapName;
  m.CampaignGame = items.CampaignGame;
  m.RegionIndex = items.RegionIndex;
  m.PlayerChoice = items.PlayerChoice;
  return m;
}

SlotItems ItemsFromState(const Position& s, const Match& match, int remoteSide) {
  SlotItems it;
  it.MapName = SlotName(match.MapName);
  it.Caption = GameCaption(match.CampaignGame != 0, it.MapName);
  it.TurnNumber = s.TurnNumber;
  it.CampaignGame = match.CampaignGame;
  it.RegionIndex = match.RegionIndex;
  it.FormatMark = kFormatMark;
  it.PlayerChoice = match.PlayerChoice;
  if (remoteSide == kBlue || remoteSide == kRed) it.PlayerChoice[remoteSide] = Person;
  it.Funds = s.Funds;
  it.CurrentSide = s.CurrentSide;
  it.BattleStats = s.BattleStats;
  it.TerrainText = TerrainText(s);
  it.UnitText = UnitText(s);
  return it;
}

std::string LabelOf(std::string_view item1) {
  const auto chars = Characters(item1);
  std::string label;
  // A damaged slot's caption never makes a menu item wider than a name can be.
  const size_t end = std::min(chars.size(), size_t{kLabelSkip} + kMaxNameLength);
  for (size_t i = kLabelSkip; i < end; ++i) label += chars[i];
  return label;
}

std::string CheckText(const SlotItems& it) {
  std::string t = it.Caption;
  t += Decimal(it.TurnNumber) + Decimal(it.CampaignGame) + Decimal(it.RegionIndex) +
       Decimal(it.FormatMark);
  t += it.MapName;
  t += Decimal(it.PlayerChoice[0]) + Decimal(it.PlayerChoice[1]);
  t += Decimal(it.Funds[0]) + Decimal(it.Funds[1]) + Decimal(it.CurrentSide);
  for (int side = 0; side < 2; ++side)
    for (int type = 0; type < kUnitTypeCount; ++type) t += Decimal(it.BattleStats[type][side]);
  t += it.TerrainText;
  t += it.UnitText;
  return t;
}

int64_t CheckSum1(std::string_view checkText) {
  const std::string bytes = Utf8ToCp932(checkText);
  int64_t sum = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned b = static_cast<unsigned char>(bytes[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead && i + 1 < bytes.size()) {
      const unsigned b2 = static_cast<unsigned char>(bytes[++i]);
      sum += static_cast<int64_t>((b << 8) | b2) - 65536;
    } else {
      sum += b;
    }
  }
  return sum;
}

double CheckSum2(std::string_view checkText) {
  const auto chars = Characters(checkText);
  double sum = 0;
  for (size_t i = 0; i < chars.size(); i += 4) {
    std::string piece;
    for (size_t j = i; j < i + 4 && j < chars.size(); ++j) piece += chars[j];
    double v = NumberPrefix(piece);
    if (!(v <= kMaxPiece)) v = kMaxPiece;
    if (v < -kMaxPiece) v = -kMaxPiece;
    sum = RoundHalfEven(sum + v) + 0.0;  // + 0.0 turns -0 into 0
  }
  return sum;
}

namespace {
std::string SumText(double s2) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", s2);
  return buf;
}
}  // namespace

std::string WriteSlotText(const SlotItems& items) {
  SlotItems it = items;
  it.Caption = SlotName(it.Caption, kLabelSkip + kMaxNameLength);
  it.MapName = SlotName(it.MapName);
  TextWriter w;
  w.TextLine(it.Caption);
  w.PlainLine(Decimal(it.TurnNumber));
  w.PlainLine(Decimal(it.CampaignGame));
  w.PlainLine(Decimal(it.RegionIndex));
  w.PlainLine(Decimal(it.FormatMark));
  w.TextLine(it.MapName);
  w.PlainLine(Decimal(it.PlayerChoice[0]));
  w.PlainLine(Decimal(it.PlayerChoice[1]));
  w.PlainLine(Decimal(it.Funds[0]));
  w.PlainLine(Decimal(it.Funds[1]));
  w.PlainLine(Decimal(it.CurrentSide));
  // Items 12 on are in quoted form: numbers bare, text within double quotes.
  for (int side = 0; side < 2; ++side)
    for (int type = 0; type < kUnitTypeCount; ++type)
      w.PlainLine(Decimal(it.BattleStats[type][side]));
  w.QuotedLine(it.TerrainText);
  w.QuotedLine(it.UnitText);
  const std::string check = CheckText(it);
  w.PlainLine(Decimal(CheckSum1(check)));
  w.PlainLine(SumText(CheckSum2(check)));
  return w.Text();
}

std::string EmptySlotText() {
  TextWriter w;
  w.QuotedLine(kEmptySlotText);
  return w.Text();
}

namespace {

// The first count items of a slot's text; nullopt when the text holds fewer.
std::optional<std::vector<std::string>> FirstItems(std::string_view text, size_t count) {
  ItemReader reader{std::string(text)};
  std::vector<std::string> items;
  items.reserve(count);
  while (items.size() < count) {
    auto item = reader.Next();
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

// Items 1 to 27 from the items read.
SlotItems ItemsOf(const std::vector<std::string>& items) {
  SlotItems it;
  it.Caption = items[0];
  it.TurnNumber = Whole(items[1]);
  it.CampaignGame = Whole(items[2]);
  it.RegionIndex = Whole(items[3]);
  it.FormatMark = Whole(items[4]);
  it.MapName = items[5];
  it.PlayerChoice = {Whole(items[6]), Whole(items[7])};
  it.Funds = {Whole(items[8]), Whole(items[9])};
  it.CurrentSide = Whole(items[10]);
  for (int side = 0; side < 2; ++side)
    for (int type = 0; type < kUnitTypeCount; ++type)
      it.BattleStats[type][side] = Whole(items[static_cast<size_t>(11 + 7 * side + type)]);
  it.TerrainText = items[25];
  it.UnitText = items[26];
  return it;
}

}  // namespace

std::optional<SlotItems> ReadSlotItems(std::string_view text) {
  const auto items = FirstItems(text, kItemCount);
  if (!items) return std::nullopt;
  SlotItems it = ItemsOf(*items);
  const std::string check = CheckText(it);
  if (NumberPrefix((*items)[27]) != static_cast<double>(CheckSum1(check))) return std::nullopt;
  if (NumberPrefix((*items)[28]) != CheckSum2(check)) return std::nullopt;
  return it;
}

std::optional<SlotItems> ReadUnsignedSlotItems(std::string_view text) {
  const auto items = FirstItems(text, kItemCount - 2);
  if (!items) return std::nullopt;
  return ItemsOf(*items);
}

bool ItemsInRange(const SlotItems& it) {
  if (!IsSlotName(it.Caption, kLabelSkip + kMaxNameLength) || !IsSlotName(it.MapName)) {
    return false;
  }
  if (!InRange(it.TurnNumber, 1, kMaxTurn)) return false;
  if (!InRange(it.CampaignGame, -1, 1)) return false;
  if (!InRange(it.RegionIndex, 0, kRegionCount - 1)) return false;
  if (it.FormatMark != kFormatMark) return false;
  for (int side = 0; side < 2; ++side) {
    if (!InRange(it.PlayerChoice[side], 0, kPlayerKinds - 1)) return false;
    if (!InRange(it.Funds[side], 0, kMaxFunds)) return false;
    for (int type = 0; type < kUnitTypeCount; ++type)
      if (!InRange(it.BattleStats[type][side], 0, kMaxLoss)) return false;
  }
  return InRange(it.CurrentSide, 0, 1);
}

std::optional<SlotBoard> ParseBoard(const SlotItems& it) {
  SlotBoard b;
  const std::string& tt = it.TerrainText;
  if (tt.size() != static_cast<size_t>(kCells)) return std::nullopt;
  for (int k = 0; k < kCells; ++k) {
    const int v = HexDigit(tt[static_cast<size_t>(k)]);
    if (v < 0 || v >= kTerrainCodes) return std::nullopt;
    b.Terrain[k] = v;
  }

  const std::string& ut = it.UnitText;
  if (!IsAscii(ut)) return std::nullopt;
  size_t pos = 0;
  // The next field of the unit text, or nullopt when the text ends before it.
  auto field = [&](int width) -> std::optional<double> {
    if (pos + static_cast<size_t>(width) > ut.size()) return std::nullopt;
    const double v = NumberPrefix(std::string_view(ut).substr(pos, static_cast<size_t>(width)));
    pos += static_cast<size_t>(width);
    return v;
  };
  std::array<bool, kCells> taken{};
  for (int side = 0; side < 2; ++side) {
    const auto count = field(kCountWidth);
    if (!count) return std::nullopt;
    const int32_t n = RoundToLong(*count);
    if (!InRange(n, 0, kMaxUnits)) return std::nullopt;
    b.UnitCount[side] = n;
    for (int i = 1; i <= n; ++i) {
      std::array<double, 7> f{};
      for (size_t j = 0; j < f.size(); ++j) {
        const auto v = field(kFieldWidths[j]);
        if (!v) return std::nullopt;
        f[j] = *v;
      }
      UnitRec u;
      u.Cell = RoundToLong(f[0]);
      u.Type = RoundToLong(f[1]);
      u.Acted = RoundToLong(f[2]);
      u.Strength = RoundToLong(f[3]);
      u.Experience = RoundToLong(f[4]);
      u.Mark = static_cast<float>(f[5]);
      u.Feint = static_cast<float>(f[6]);
      if (!InRange(u.Cell, 0, kCells - 1) || !InRange(u.Type, 0, kUnitTypeCount - 1) ||
          !InRange(u.Acted, 0, kMaxActed) || !InRange(u.Strength, 0, kMaxStrength) ||
          !InRange(u.Experience, 0, kMaxExperience) || !std::isfinite(u.Mark) ||
          !std::isfinite(u.Feint)) {
        return std::nullopt;
      }
      // A cell holds at most one living unit; destroyed ones no longer stand anywhere.
      if (u.Strength > 0) {
        if (taken[static_cast<size_t>(u.Cell)]) return std::nullopt;
        taken[static_cast<size_t>(u.Cell)] = true;
      }
      b.Units[side][static_cast<size_t>(i)] = u;
    }
  }
  if (pos != ut.size()) return std::nullopt;
  return b;
}

std::optional<LoadedSlot> ReadSlot(std::string_view text) {
  auto items = ReadSlotItems(text);
  if (!items || !ItemsInRange(*items)) return std::nullopt;
  auto board = ParseBoard(*items);
  if (!board) return std::nullopt;
  return LoadedSlot{std::move(*items), std::move(*board)};
}

SlotHead ReadHead(std::string_view text) {
  ItemReader reader{std::string(text)};
  SlotHead h;
  if (auto a = reader.Next()) {
    h.Caption = std::move(*a);
    if (auto b = reader.Next()) h.Turn = std::move(*b);
  }
  return h;
}

}  // namespace vorq::slot
