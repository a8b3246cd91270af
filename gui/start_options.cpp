/*
 * Reads the command line into StartOptions and sets up the start that follows. ParseStartOptions
 * checks the options in a fixed order and stops at the first fault, answering Error or Help with
 * the text to show, or Run with the options filled. It leans on the helpers of the unnamed
 * namespace for map lookup, commander kinds, help and error texts, and the network options. The
 * remaining functions serve the start itself: seeding the generator, watching for screenshot
 * requests, refusing a start, preparing the application, and setting up a game. For a game,
 * PrepareGame or PreparePlayers runs before the board shows, and BeginPlay runs once it is up.
 */
#include "gui/start_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "actions/gui/board_window.h"
#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/board_zoom.h"
#include "core/gui/app_fonts.h"
#include "core/gui/qt_translations.h"
#include "core/map_format.h"
#include "core/music.h"
#include "core/text_file.h"
#include "core/version.h"
#include "net/join_code.h"
#include "net/net_address.h"
#include "players/player_kinds.h"
#include "replay/replay_format.h"
#include "setup/map_making.h"
#include "setup/title_board.h"

namespace vorq {

namespace {

// A map given on the command line: as typed from the working folder; else from the folder
// that holds the game's data (the program's folder in the build tree, so "data/Kasen.tvm"
// is found from anywhere); else a map of the game's data or of the user's folder (where the
// map editor saves) by its file name.
std::filesystem::path FindMap(const QString& given, const Game& game) {
  // cleanPath folds "." and ".." parts, so "maps/../data/Kasen.tvm" is tried as "data/Kasen.tvm";
  // a file found from the working folder is answered as an absolute path.
  const std::filesystem::path typed = QDir::cleanPath(given).toStdString();
  if (std::filesystem::exists(typed)) return std::filesystem::absolute(typed);
  // An absolute path that does not exist has no other place to look, and an empty path means not
  // found.
  if (typed.is_absolute()) return {};
  // The order decides which of two same-named files wins: beside the data folder, then inside it,
  // then the user's folder. A match is answered as the joined path, not made absolute.
  for (const auto& folder : {game.DataDir().parent_path(), game.DataDir(), game.UserDir()}) {
    const auto beside = folder / typed;
    if (std::filesystem::exists(beside)) return beside;
  }
  return {};
}

bool KindOf(const QString& text, const Game& game, int& kind, QString& message) {
  // Surrounding blanks are dropped, so " miskel " reads as miskel; kind is written only on
  // success.
  const auto k = ParsePlayerKind(text.trimmed().toStdString());
  if (!k) {
    message =
        QStringLiteral(
            "「%1」という指揮官はいません。human, computer, miskel, dravel, planner "
            "（人間, コンピュータ, ミスケル艦長代行, ドラベル将軍, 作戦参謀）から選んでください。")
            .arg(text);
    return false;
  }
  // A person is always accepted. Any other kind needs a player object at its own index in
  // game.Players, or it is refused by name.
  if (*k != Person && game.Players[static_cast<size_t>(*k)] == nullptr) {
    message = QStringLiteral("「%1」はまだ指揮を執れません。別の指揮官を選んでください。")
                  .arg(QString::fromUtf8(PlayerKindName(*k)));
    return false;
  }
  kind = *k;
  return true;
}

// The help text, in Japanese like everything else the game says (Qt's own help text is
// English).
QString HelpText(const QString& description, const QList<QCommandLineOption>& options) {
  QStringList lines{QStringLiteral("使い方: Vorq [オプション]"), QString(), description, QString(),
                    QStringLiteral("オプション:")};
  for (const QCommandLineOption& o : options) {
    if (o.flags() & QCommandLineOption::HiddenFromHelp) continue;
    QStringList names;
    for (const QString& n : o.names())
      names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString head = names.join(QStringLiteral(", "));
    if (!o.valueName().isEmpty()) head += QLatin1Char(' ') + o.valueName();
    // A width of -14 left-aligns the head and pads it to 14 characters: "--map FILE" (10) gets
    // four spaces before its description. A longer head is not cut and simply pushes the
    // description right.
    lines << QStringLiteral("  %1  %2").arg(head, -14).arg(o.description());
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Why the command line could not be read, in the game's words rather than Qt's: an option
// the game does not know, or one whose value is missing.
QString ParseError(const QCommandLineParser& parser, const QStringList& args,
                   const QList<QCommandLineOption>& options) {
  // Unknown options are reported first, all of them in one message, before any missing value is
  // looked for.
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    QStringList shown;
    for (const QString& n : unknown)
      shown << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    return QStringLiteral("「%1」というオプションはありません。")
        .arg(shown.join(QStringLiteral("」「")));
  }
  for (const QCommandLineOption& o : options) {
    if (o.valueName().isEmpty()) continue;
    for (const QString& n : o.names()) {
      // A missing value is recognised only when the line ends with the long form of a valued
      // option, as in "Vorq --load". Every other failure gets the general message below.
      if (!args.isEmpty() && args.last() == QStringLiteral("--") + n) {
        return QStringLiteral("「--%1」の後に %2 がありません。").arg(n, o.valueName());
      }
    }
  }
  return QStringLiteral("コマンドラインを読めません。");
}

// Holds references only, so the parser and the options it names must outlive it; ParseStartOptions
// builds it from its own locals.
struct NetworkParse {
  const QCommandLineParser& parser;
  const QCommandLineOption& host;
  const QCommandLineOption& join;
  const QCommandLineOption& code;
  const QCommandLineOption& blue;
  const QCommandLineOption& red;
};

// --host, --join and --code: which go together, and the values read strictly. The host plays
// the side a person is given on (BLUE unless --red human); the guest takes the map and the
// sides from the host, so it is given neither.
bool ReadNetworkOptions(const NetworkParse& n, const QList<QCommandLineOption>& games,
                        StartOptions& options, QString& message) {
  const QCommandLineParser& p = n.parser;
  // The caller comes here when any of --host, --join or --code is set, so --code alone ends at the
  // second check.
  if (p.isSet(n.host) && p.isSet(n.join)) {
    message = QStringLiteral("--host と --join は一緒には使えません。");
    return false;
  }
  if (!p.isSet(n.host) && !p.isSet(n.join)) {
    message = QStringLiteral("--code は --host か --join と一緒に使います。");
    return false;
  }
  if (p.isSet(n.code)) {
    // The code is stored in its normalised form; a code that does not normalise is refused with
    // the allowed characters shown.
    const auto c = net::NormalizeCode(p.value(n.code).toStdString());
    if (!c) {
      message = QStringLiteral("参加コードは %1 の文字で 8 文字以上です: %2")
                    .arg(QString::fromUtf8(net::kCodeAlphabet), p.value(n.code));
      return false;
    }
    options.JoinCode = *c;
  }
  const QString which = p.isSet(n.host) ? QStringLiteral("--host") : QStringLiteral("--join");
  // games holds the options that name a game of their own. A guest additionally may not pick
  // sides, since it takes them from the host.
  QList<QCommandLineOption> refused = games;
  if (p.isSet(n.join)) refused << n.blue << n.red;
  for (const QCommandLineOption& o : refused) {
    // Each option checked here has a single name, so its last name is the one typed after "--".
    const QString name = o.names().last();
    // The host may choose its map, a generated one or a save slot's game as it stands; a
    // replay is no new network game.
    if (p.isSet(n.host) && (name == QStringLiteral("map") || name == QStringLiteral("generate") ||
                            name == QStringLiteral("load")))
      continue;
    // --campaign gets its own reason for a host; for a guest it falls to the general refusal
    // below, like --replay does for both.
    if (p.isSet(n.host) && name == QStringLiteral("campaign") && p.isSet(o)) {
      message = QStringLiteral(
          "キャンペーンの戦いはネット対戦にできません（キャンペーンの進み具合はあなた自身のもの"
          "です）。");
      return false;
    }
    if (p.isSet(o)) {
      message = QStringLiteral("%1 と --%2 は一緒には使えません。").arg(which, o.names().last());
      return false;
    }
  }
  // The guest's path ends here with AtTitle false. The address is checked before the presence of
  // --code, so a bad address is reported first.
  if (p.isSet(n.join)) {
    const auto at = net::ReadHostAndPort(p.value(n.join).trimmed().toStdString());
    if (!at) {
      message = QStringLiteral(
                    "--join は「アドレス:ポート」で指定してください（ポートは 1〜65535、IPv6 "
                    "のアドレスは [ ] で囲みます）: %1")
                    .arg(p.value(n.join));
      return false;
    }
    if (!p.isSet(n.code)) {
      message = QStringLiteral("--join には --code（ホストの参加コード）が必要です。");
      return false;
    }
    options.JoinHost = at->Host;
    options.JoinPort = at->Port;
    options.AtTitle = false;
    return true;
  }
  // The host's path. Port 0 is accepted and, per the option's help, means any free port.
  const auto port = net::ReadListenPort(p.value(n.host).trimmed().toStdString());
  if (!port) {
    message =
        QStringLiteral("--host のポートは 0 から 65535 までの整数です: %1").arg(p.value(n.host));
    return false;
  }
  // The host names only its own side, so both --blue and --red together are refused.
  if (p.isSet(n.blue) && p.isSet(n.red)) {
    message =
        QStringLiteral("ネット対戦では --blue human か --red human で自分の陣営だけを選びます。");
    return false;
  }
  // --red makes the host RED, otherwise BLUE. That side's kind, as --blue/--red already set it,
  // must be Person: "--host 5000 --red computer" fails here.
  const int side = p.isSet(n.red) ? kRed : kBlue;
  if (options.Kinds[static_cast<size_t>(side)] != Person) {
    message = QStringLiteral("ネット対戦では自分の陣営を human（人間）で指揮します。");
    return false;
  }
  options.HostPort = *port;
  options.NetSide = side;
  return true;
}

}  // namespace

// Help and version answer Help before any other value is looked at; every check that fails answers
// Error with message set.
StartParse ParseStartOptions(const QStringList& args, const Game& game, StartOptions& options,
                             QString& message) {
  QCommandLineParser parser;
  const QString description = QStringLiteral(
      "Vorq — BLUE と RED の六角盤の戦い。オプションなしで起動するとタイトル画面から"
      "始まります。オプションを付けるとタイトルを飛ばしてすぐに戦いを始めます（マップを"
      "指定しなければ「半島での戦い」）。");
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("この説明を表示します。"));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("バージョンを表示します。"));
  const QCommandLineOption map(QStringLiteral("map"),
                               QStringLiteral("FILE のマップ（*.tvm）ですぐに戦いを始めます。"),
                               QStringLiteral("FILE"));
  const QCommandLineOption blue(
      QStringLiteral("blue"),
      QStringLiteral(
          "BLUE 軍の指揮官: human（人間）, computer（コンピュータ）, miskel（ミスケル艦長代行）, "
          "dravel（ドラベル将軍）, planner（作戦参謀）。既定は human。"),
      QStringLiteral("KIND"));
  const QCommandLineOption red(
      QStringLiteral("red"),
      QStringLiteral("RED 軍の指揮官。KIND は --blue と同じ。既定は human。"),
      QStringLiteral("KIND"));
  QCommandLineOption load(QStringLiteral("load"),
                          QStringLiteral("セーブスロット N（0〜9）の戦いを続けます。N が auto "
                                         "ならオートセーブから再開します。"),
                          QStringLiteral("N"));
  QCommandLineOption shot(QStringLiteral("screenshot"),
                          QStringLiteral("起動後にウィンドウの画像を FILE に保存して終わります。"),
                          QStringLiteral("FILE"));
  shot.setFlags(QCommandLineOption::HiddenFromHelp);
  QCommandLineOption shots(
      QStringLiteral("shots"),
      QStringLiteral("FOLDER に request が置かれるたびに画面全体の画像を保存します。"),
      QStringLiteral("FOLDER"));
  shots.setFlags(QCommandLineOption::HiddenFromHelp);
  const QCommandLineOption generate(
      QStringLiteral("generate"),
      QStringLiteral("難易度 DIFFICULTY（0〜1000、500 より大きいほど BLUE 軍有利）と番号 SEED "
                     "から作ったマップですぐに戦いを始めます。例: --generate 500:1234"),
      QStringLiteral("DIFFICULTY:SEED"));
  const QCommandLineOption campaign(
      QStringLiteral("campaign"),
      QStringLiteral("キャンペーンの地域 REGION（0 敵首都〜10 最初の戦い）の戦いをすぐに始めます。"
                     "BLUE があなた、RED がドラベル将軍です。"),
      QStringLiteral("REGION"));
  const QCommandLineOption seed(
      QStringLiteral("seed"),
      QStringLiteral("乱数を時計ではなく N から始めます。同じ N で同じ操作をすれば同じ戦いが"
                     "もう一度起こるので、不具合を報告するときに N を添えてください。"),
      QStringLiteral("N"));
  const QCommandLineOption zoom(
      QStringLiteral("zoom"),
      QStringLiteral("盤と右のパネルを PERCENT %（100〜300）の大きさで表示します。今回の起動"
                     "だけで、設定の「拡大表示」は変わりません。"),
      QStringLiteral("PERCENT"));
  const QCommandLineOption replayFile(
      QStringLiteral("replay"),
      QStringLiteral("リプレイ FILE（replays フォルダの *.vrp）を盤で再生します。"),
      QStringLiteral("FILE"));
  const QCommandLineOption host(
      QStringLiteral("host"),
      QStringLiteral("ポート PORT でネット対戦の相手を待ちます（0 なら空いているポート）。"
                     "BLUE 軍（--red human なら RED 軍）を指揮し、マップは --map か --generate "
                     "で選びます。--load N ならセーブスロット N の戦いをその局面から続けます。"),
      QStringLiteral("PORT"));
  const QCommandLineOption join(
      QStringLiteral("join"),
      QStringLiteral("HOST のポート PORT で待っているネット対戦に参加します。--code が必要です。"),
      QStringLiteral("HOST:PORT"));
  const QCommandLineOption code(
      QStringLiteral("code"),
      QStringLiteral("ネット対戦の参加コード C（8 文字以上）。ホストが省くと新しく作ります。"),
      QStringLiteral("C"));
  // The player's options, then the two hidden ones for checks.
  const QList<QCommandLineOption> play{help,     version, map,  generate,   blue, red,  load,
                                       campaign, seed,    zoom, replayFile, host, join, code};
  // The hidden options are parsed like the others; HelpText leaves them out of the listing.
  const QList<QCommandLineOption> all = play + QList<QCommandLineOption>{shot, shots};
  parser.addOptions(all);
  const QString helpText = HelpText(description, all);

  if (!parser.parse(args)) {
    message = ParseError(parser, args, all) + QStringLiteral("\n\n") + helpText;
    return StartParse::Error;
  }
  if (parser.isSet(help)) {
    message = helpText;
    return StartParse::Help;
  }
  if (parser.isSet(version)) {
    message = QStringLiteral("Vorq %1\n").arg(QString::fromUtf8(kVersionText));
    return StartParse::Help;
  }
  // Any positional argument is refused, with the help text appended.
  if (!parser.positionalArguments().isEmpty()) {
    message =
        QStringLiteral("知らない引数です: %1\n\n").arg(parser.positionalArguments().join(' ')) +
        helpText;
    return StartParse::Error;
  }
  // Kinds[0] is BLUE and Kinds[1] is RED; a kind stays as it was unless its option is given.
  if (parser.isSet(blue) && !KindOf(parser.value(blue), game, options.Kinds[0], message)) {
    return StartParse::Error;
  }
  if (parser.isSet(red) && !KindOf(parser.value(red), game, options.Kinds[1], message)) {
    return StartParse::Error;
  }
  if (parser.isSet(load)) {
    bool ok = false;
    const QString which = parser.value(load).trimmed();
    const int n = which.toInt(&ok);
    // "auto" in any case is checked before the number, and blanks are trimmed: " 3 " loads slot 3,
    // while "10" is refused.
    if (which.compare(QStringLiteral("auto"), Qt::CaseInsensitive) == 0) {
      options.LoadSlot = kAutosaveSlot;
    } else if (!ok || n < 0 || n > 9) {
      message = QStringLiteral("セーブスロットは 0 から 9 まで、または auto（オートセーブ）です。");
      return StartParse::Error;
    } else {
      options.LoadSlot = n;
    }
  }
  if (parser.isSet(campaign)) {
    bool ok = false;
    const int region = parser.value(campaign).toInt(&ok);
    if (!ok || region < 0 || region > 10) {
      message = QStringLiteral("キャンペーンの地域は 0 から 10 までです。");
      return StartParse::Error;
    }
    options.CampaignRegion = region;
  }
  if (parser.isSet(seed)) {
    bool ok = false;
    // Read as a 64-bit number so out-of-range values are refused rather than wrapped: 3000000000
    // is above INT32_MAX and fails.
    const qlonglong n = parser.value(seed).trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX) {
      message =
          QStringLiteral("乱数の種（--seed）は -2147483648 から 2147483647 までの整数です: %1")
              .arg(parser.value(seed));
      return StartParse::Error;
    }
    options.FixedSeed = static_cast<int32_t>(n);
  }
  if (parser.isSet(zoom)) {
    // ZoomFromArgument answers nothing for a bad value, which is taken as the failure.
    options.Zoom = ZoomFromArgument(parser.value(zoom).toStdString());
    if (!options.Zoom) {
      message = QStringLiteral("拡大率（--zoom）は 100 から 300 までの整数です: %1")
                    .arg(parser.value(zoom));
      return StartParse::Error;
    }
  }
  // An unset option reads as an empty text, so both fields stay empty unless given.
  options.Screenshot = parser.value(shot);
  options.ShotFolder = parser.value(shots);
  if (parser.isSet(host) || parser.isSet(join) || parser.isSet(code)) {
    const NetworkParse n{parser, host, join, code, blue, red};
    if (!ReadNetworkOptions(n, {map, generate, load, campaign, replayFile}, options, message))
      return StartParse::Error;
    // A guest takes its map from the host, so no map option is read; a host goes on so its --map,
    // --generate or --load are handled below.
    if (parser.isSet(join)) return StartParse::Run;
  }
  if (parser.isSet(replayFile)) {
    // --seed and --zoom may go with a replay; every option that would make a game of its own may
    // not.
    const QList<QCommandLineOption> games{map, generate, blue, red, load, campaign};
    for (const QCommandLineOption& o : games) {
      if (parser.isSet(o)) {
        message = QStringLiteral("--replay と --%1 は一緒には使えません。").arg(o.names().last());
        return StartParse::Error;
      }
    }
    // A replay is read whole once here, so a damaged or foreign one is refused before any
    // window opens; the watch reads it again.
    std::string error;
    // The record read here is thrown away and only the path is kept.
    if (!replay::ReadReplayFile(parser.value(replayFile).toStdString(), error)) {
      message = QString::fromStdString(error);
      return StartParse::Error;
    }
    options.ReplayFile = parser.value(replayFile).toStdString();
    options.AtTitle = false;
    return StartParse::Run;
  }
  // Only options that name a game skip the title: --seed or --zoom alone still start there, while
  // a network game never does.
  options.AtTitle = !options.Network() && !parser.isSet(map) && !parser.isSet(generate) &&
                    !parser.isSet(blue) && !parser.isSet(red) && !parser.isSet(load) &&
                    !parser.isSet(campaign);
  // A generated map answers Run before any map file is looked for, so MapFile stays unset.
  if (parser.isSet(generate)) {
    if (parser.isSet(map)) {
      message = QStringLiteral("--map と --generate は一緒には使えません。");
      return StartParse::Error;
    }
    if (!ParseGenerateOption(parser.value(generate).toStdString(), options.Difficulty,
                             options.Seed)) {
      message = QStringLiteral(
                    "--generate は「難易度:番号」で指定してください（難易度は 0〜1000、番号は"
                    "整数）: %1")
                    .arg(parser.value(generate));
      return StartParse::Error;
    }
    options.Generate = true;
    return StartParse::Run;
  }

  std::filesystem::path file;
  if (parser.isSet(map)) {
    file = FindMap(parser.value(map), game);
    if (file.empty()) {
      message = QStringLiteral("マップファイル「%1」が見つかりません。").arg(parser.value(map));
      return StartParse::Error;
    }
  } else {
    // Without --map the title map is used under its fixed name, so only a given map has its name
    // read from the file.
    file = game.DataFile(kTitleMapFile);
    options.MapName = kTitleMapName;
  }
  options.MapFile = file.string();
  if (options.MapName.empty()) {
    // A file that cannot be read within kMaxFileBytes leaves the name empty, and the file name is
    // shown instead below.
    if (auto text = ReadTextFile(file, mapfile::kMaxFileBytes)) {
      options.MapName = mapfile::Parse(*text, mapfile::MissingRows::RepeatLastLine).Name;
    }
  }
  // A map on which a side holds no city would be lost before it starts, or never end.
  if (parser.isSet(map) && !IsPlayableMap(file)) {
    const std::string shown = options.MapName.empty() ? file.filename().string() : options.MapName;
    message = QString::fromStdString(UnplayableMapMessage(shown));
    return StartParse::Error;
  }
  return StartParse::Run;
}

void SeedGenerator(Random& rng, const StartOptions& options) {
  // A fixed seed makes the run repeatable; otherwise the clock seeds it.
  if (options.FixedSeed) {
    rng.FixSeed(*options.FixedSeed);
  } else {
    rng.SeedFromClock();
  }
}

void WatchShotRequests(const QString& folder) {
  // Parented to the application so it lives as long as the program; it polls the folder every 100
  // ms.
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [folder] {
    QFile request(QDir(folder).filePath(QStringLiteral("request")));
    if (!request.open(QIODevice::ReadOnly)) return;
    const QString name = QString::fromUtf8(request.readAll()).trimmed();
    request.close();
    // The request is removed before the grab, so each request is taken once; one with an empty
    // name, or no screen, is dropped without a picture.
    request.remove();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || name.isEmpty()) return;
    // Written aside and renamed, so the picture is whole once it can be seen.
    const QString target = QDir(folder).filePath(name + QStringLiteral(".png"));
    const QString part = target + QStringLiteral(".part");
    // grabWindow(0) takes the whole screen. If saving fails, no rename happens and the target
    // never appears.
    if (screen->grabWindow(0).save(part, "PNG")) QFile::rename(part, target);
  });
  timer->start(100);
}

bool StartedFromDesktop() {
  const bool display =
      !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  // A display is present and stderr is not a terminal: the message would otherwise go unseen, so a
  // box is shown as well.
  return display && isatty(STDERR_FILENO) == 0;
}

// The message always goes to stderr. The QApplication made here only carries the box, so this must
// run before any other application object exists; 2 is the exit status to return.
int RefuseStart(int& argc, char** argv, const QString& message) {
  std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
  if (StartedFromDesktop()) {
    QApplication app(argc, argv);
    PrepareApplication(app);
    QMessageBox::critical(nullptr, QStringLiteral("Vorq"), message);
  }
  return 2;
}

void PrepareApplication(QApplication& app) {
  // Qt builds its default settings locations from the organisation and application names.
  QApplication::setOrganizationName(QStringLiteral("DravelSoft"));
  QApplication::setApplicationName(QStringLiteral("Vorq"));
  // The desktop entry the window belongs to, so the desktop shows its name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("jp.dravelsoft.Vorq"));
  InstallJapaneseFonts();
  InstallQtJapanese(app);
}

void PrepareGame(Game& game, BoardWindow& window, const StartOptions& options) {
  ResetGame(game);
  // The file is put in the state first, since LoadMapFile is given only the map's name.
  game.S.MapFile = options.MapFile;
  LoadMapFile(game, options.MapName);
  PreparePlayers(game, window, options);
}

void PreparePlayers(Game& game, BoardWindow& window, const StartOptions& options) {
  GameState& s = game.S;
  // The choices are copied before the lists are synced, so the lists show them.
  s.PlayerChoice = options.Kinds;
  window.SyncPlayerLists();
  // The tune as on the way from the title: the march of BLUE, unless music is switched off.
  TitleMusic(game, options.Bgm);
  GameStartMusic(game);
  window.SyncSwitches();
  // Input is enabled both in the state and in the view.
  s.WindowEnabled = true;
  game.View.SetWindowEnabled(true);
}

void BeginPlay(Game& game, BoardWindow& window, const StartOptions& options) {
  // An empty or damaged slot says so and leaves the map set up: the game starts as it would
  // have without the slot.
  if (options.LoadSlot >= 0 && LoadSlot(game, options.LoadSlot, false)) {
    window.SyncPlayerLists();
    return;
  }
  // BLUE moves first: a computer BLUE is handed the turn, while a person BLUE gets the turn-start
  // hook if one is set.
  if (game.S.IsComputer(kBlue)) {
    HandOverTurn(game);
  } else if (game.TurnStartHook) {
    game.TurnStartHook(game);  // BLUE's first turn is a person's turn start like any other
  }
}

}  // namespace vorq
