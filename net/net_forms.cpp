/*
 * Turns the raw text of the join and host dialogs into checked choices. At the first field that
 * fails, it sets error to a Japanese message and returns nullopt. Each reader trims the field and
 * hands it to the net_address and join_code parsers. The order of the checks fixes which message a
 * person sees when several fields are wrong.
 */
#include "net/net_forms.h"

#include "net/join_code.h"
#include "net/net_address.h"

namespace vorq::net {

namespace {

constexpr int kSlots = 11;  // ten slots and the autosave

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ReadName(const std::string& typed, std::string& name, std::string& error) {
  name = CleanPlayerName(typed);
  if (name.empty()) error = "相手に見せる名前を入れてください。";
  return !name.empty();
}

bool ReadCode(const std::string& typed, bool mayBeEmpty, std::string& code, std::string& error) {
  const std::string t = Trimmed(typed);
  // The host may leave the code empty to get a new one; the guest passes mayBeEmpty as false and
  // must type one.
  if (t.empty() && mayBeEmpty) {
    code.clear();
    return true;
  }
  const auto c = NormalizeCode(t);
  if (!c) {
    error = "参加コードは " + std::string(kCodeAlphabet) + " の文字で 8 文字以上です。";
    return false;
  }
  code = *c;
  return true;
}

}  // namespace

std::optional<JoinChoice> ReadJoinForm(const JoinForm& form, std::string& error) {
  std::string address = Trimmed(form.Address);
  if (address.empty()) {
    error = "ホストのアドレスを入れてください。";
    return std::nullopt;
  }
  // An IPv6 address may be typed with or without its brackets.
  if (address.find(':') != std::string::npos && address.front() != '[')
    address = "[" + address + "]";
  // Address and port are rejoined so that ReadHostAndPort checks both together; "::1" with port
  // "7000" becomes "[::1]:7000". An empty port leaves a trailing colon, which Digits refuses.
  const auto at = ReadHostAndPort(address + ":" + Trimmed(form.Port));
  if (!at) {
    error = "アドレスかポートが読めません（ポートは 1〜65535 の整数です）。";
    return std::nullopt;
  }
  JoinChoice c;
  c.Host = at->Host;
  c.Port = at->Port;
  // The name is read only once the code has passed, so error holds the first fault found.
  if (!ReadCode(form.Code, false, c.Code, error) || !ReadName(form.Name, c.Name, error))
    return std::nullopt;
  return c;
}

std::optional<HostChoice> ReadHostForm(const HostForm& form, std::string& error) {
  HostChoice c;
  const auto port = ReadListenPort(Trimmed(form.Port));
  if (!port) {
    error = "ポートは 0 から 65535 までの整数です（0 なら空いているポート）。";
    return std::nullopt;
  }
  c.Port = *port;
  if (!ReadCode(form.Code, true, c.Code, error) || !ReadName(form.Name, c.Name, error))
    return std::nullopt;
  if (form.Side != 0 && form.Side != 1) {
    error = "指揮する軍を選んでください。";
    return std::nullopt;
  }
  c.Side = form.Side;
  c.From = form.From;
  // Only the chosen source's field is checked and copied; the other fields keep HostChoice's
  // defaults.
  switch (form.From) {
    case HostFrom::Preset:
      if (form.Preset < 0 || form.Preset >= form.PresetCount) {
        error = "マップを選んでください。";
        return std::nullopt;
      }
      c.Preset = form.Preset;
      break;
    case HostFrom::Generated:
      if (form.Difficulty < 0 || form.Difficulty > 1000) {
        error = "難易度は 0 から 1000 までです。";
        return std::nullopt;
      }
      c.Difficulty = form.Difficulty;
      break;
    case HostFrom::Slot:
      // kSlots counts the autosave as index 10, so indices 0 to 10 pass.
      if (form.Slot < 0 || form.Slot >= kSlots) {
        error = "セーブデータを選んでください。";
        return std::nullopt;
      }
      c.Slot = form.Slot;
      break;
    case HostFrom::Board:
      if (!form.BoardAllowed) {
        error = "盤の局面は、あなたの手番にだけホストできます。";
        return std::nullopt;
      }
      break;
  }
  return c;
}

}  // namespace vorq::net
