// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_windows.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <iostream>
#include <optional>
#include <utility>

#include "app/version.h"
#include "clock/clock_adjustment.h"
#include "games/game_files.h"
#include "games/game_files_dialog_model.h"
#include "games/game_formats.h"
#include "games/pgn_clock.h"
#include "io/replace_file.h"
#include "scoresheet/move_list_print.h"
#include "services/platform.h"
#include "settings/about_box_texts.h"
#include "settings/setup_dialog_model.h"
#include "settings/stored_language.h"
#include "texts/error_reason.h"
#include "texts/text_bases.h"
#include "ui/about_box.h"
#include "ui/adjust_time_dialog.h"
#include "ui/clock_window.h"
#include "ui/deferred_delete.h"
#include "ui/game_files_dialog.h"
#include "ui/more_options_dialog.h"
#include "ui/score_sheet_window.h"
#include "ui/setup_dialog.h"
#include "ui/text_printer.h"

namespace kronopax::ui {

namespace {

// While a dialog of the clock is open the score sheet waits as the clock
// does; the help window, a window of its own, stays usable.
class ScoreSheetWaits {
 public:
  // The guard lives as long as the function that opens the dialog, so the sheet is enabled again
  // on every way out. Without a sheet both ends do nothing.
  explicit ScoreSheetWaits(QWidget* sheet) : sheet_(sheet) {
    if (sheet_) sheet_->setEnabled(false);
  }
  ~ScoreSheetWaits() {
    if (sheet_) sheet_->setEnabled(true);
  }
  ScoreSheetWaits(const ScoreSheetWaits&) = delete;
  ScoreSheetWaits& operator=(const ScoreSheetWaits&) = delete;

 private:
  // Becomes null when the window is destroyed while the dialog is open, so the destructor does not
  // touch a dead widget.
  QPointer<QWidget> sheet_;
};

}  // namespace

// The arguments are kept as references, and help_ takes the language and the title that way too,
// so all of them have to outlive this object. From UseWindows on, the clock window may call back
// into it.
ProgramWindows::ProgramWindows(ClockWindow& clockWindow, clock::ClockEngine& engine,
                               settings::SettingsStore& store, app::AppState& state,
                               const texts::TextTable& table)
    : clockWindow_(clockWindow),
      engine_(engine),
      store_(store),
      state_(state),
      table_(table),
      help_(state.Language, engine.Texts().HelpWindowTitle, &clockWindow) {
  clockWindow_.UseWindows(this);
  // Moves, presses, announcements and results change the PGN; a second or
  // a blink alone does not.
  observing_ = engine_.AddObserver([this](clock::Changes what) {
    // The test is for equality: a notice that carries Times together with another change still
    // refreshes the file.
    if (what != clock::Change::Times) RefreshLivePgn();
  });
  // Qt's own texts follow the language in force.
  qtTexts_.Follow(state_.Language);
}

ProgramWindows::~ProgramWindows() {
  // The link is cut first, so that the clock window cannot ask for a window while the members are
  // going.
  clockWindow_.UseWindows(nullptr);
  scoreSheet_.reset();
  DeleteLetGoWindowsNow();
}

void ProgramWindows::LayoutWindows() { clockWindow_.LayoutWindows(); }

void ProgramWindows::Quit() { clockWindow_.close(); }

void ProgramWindows::CloseForShutdown() {
  // The step runs while the score sheet still exists, because the one RunProgram gives reads the
  // sheet through ScoreSheet(). After the reset below it would find a game without a sheet.
  if (atShutdown_) atShutdown_();
  help_.Close();
  // Needs the living window, so it comes before the reset, and it fills in the options, so it
  // comes before they are stored.
  KeepScoreSheetSize();
  // The program ends: nothing is asked, the sheet goes with it.
  scoreSheet_.reset();
  clockWindow_.StoreWindowOptions();
}

QWidget* ProgramWindows::ScoreSheetWidget() { return scoreSheet_.get(); }

// The close box asks the question of Scorix > Close.
void ProgramWindows::ScoreSheetCloseBox() { clockWindow_.Commands().CloseScoreSheetCommand(); }

bool ProgramWindows::LivePgnOn() const {
  return options_ != nullptr && !options_->LivePgnPath.empty();
}

void ProgramWindows::ShowScoreSheet() {
  if (scoreSheet_ == nullptr) {
    // The language is read again only when the window is built, not when an existing one is shown.
    // A failure is just logged, and the sheet opens in the language state_ holds.
    if (const settings::LocateResult located = settings::ReloadLanguage(store_, state_.Language);
        !located) {
      std::cerr << located.ErrorLine() << std::endl;
    }
    scoreSheet_.reset(new ScoreSheetWindow(engine_, table_, state_.Language.Index(),
                                           state_.FormBackColour, *this));
    if (const settings::ProgramOptions* o = clockWindow_.Options(); o != nullptr) {
      const settings::WindowSize size = o->ScoreSheetWindowSize;
      // A width or height of zero or less counts as no stored size, and the window keeps its own.
      if (size.width > 0 && size.height > 0) scoreSheet_->resize(size.width, size.height);
    }
    scoreSheet_->Load();
  }
  scoreSheet_->show();
  scoreSheet_->raise();
}

void ProgramWindows::KeepScoreSheetSize() {
  settings::ProgramOptions* o = clockWindow_.Options();
  // A maximized or full-screen size is the screen's, not one the user chose; keeping it would
  // overwrite the last normal size.
  if (o == nullptr || scoreSheet_ == nullptr || scoreSheet_->isMaximized() ||
      scoreSheet_->isFullScreen()) {
    return;
  }
  o->ScoreSheetWindowSize = {scoreSheet_->width(), scoreSheet_->height()};
}

void ProgramWindows::UnloadScoreSheet() {
  KeepScoreSheetSize();
  // Gone for everyone at once; the window itself goes last.
  const ScoreSheetWindowPtr sheet = std::move(scoreSheet_);
  // scoreSheet_ is already null here, so what CentreAlone asks through ScoreSheetWidget() sees no
  // sheet. The local pointer lets the window go on return. With no sheet to unload the clock is
  // not moved.
  if (sheet == nullptr) return;
  clockWindow_.CentreAlone();
}

void ProgramWindows::ShowMoreOptions(QWidget* parent) {
  settings::ProgramOptions* options = clockWindow_.Options();
  if (options == nullptr) return;
  MoreOptionsDialog dialog(*options, table_, state_.Language.Index(), parent);
  dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted) return;
  const settings::ProgramOptions chosen = dialog.Chosen();
  // Only the two fields this dialog is for are copied. It worked on its own copy of the options,
  // so assigning the whole record would undo any other option changed while it was open.
  options->LowTimeThresholdSeconds = chosen.LowTimeThresholdSeconds;
  options->LowTimeSound = chosen.LowTimeSound;
  clockWindow_.SaveOptions();
  clockWindow_.Redraw();
}

void ProgramWindows::ShowSetupDialog() {
  settings::SetupDialogModel model(
      settings::SetupDialogPorts{store_, engine_, clockWindow_.Commands(), table_, state_.Language,
                                 [this] { help_.Open(); }},
      state_.OsName);
  SetupDialog dialog(model, state_.FormBackColour, &clockWindow_);
  const settings::LocateResult located = dialog.Load();
  if (!located) {
    // Without its settings file the program cannot go on.
    std::cerr << located.ErrorLine() << std::endl;
    clockWindow_.close();
    // Ends the event loop with code 1, which RunProgram returns as the program's result.
    QCoreApplication::exit(1);
    return;
  }
  // Without options there is nothing for that dialog to edit; ShowMoreOptions would return at
  // once.
  dialog.MoreOptionsButton()->setEnabled(clockWindow_.Options() != nullptr);
  dialog.onMoreOptions = [this, &dialog] { ShowMoreOptions(&dialog); };
  // Only the clock waits for the dialog; the help window stays usable.
  dialog.setWindowModality(Qt::WindowModal);
  const ScoreSheetWaits waits(scoreSheet_.get());
  dialog.exec();
}

void ProgramWindows::ShowAbout() {
  const settings::AboutBoxTexts texts =
      settings::LoadAboutBox(store_, table_, state_.Language,
                             settings::VersionInfo{app::kCopyrightNotice, app::kProductName,
                                                   app::kVersionText, app::kTrademarkNotice});
  AboutBox box(texts, state_.FormBackColour, &clockWindow_);
  box.exec();
}

void ProgramWindows::ShowGameFilesDialog(clock::GameFilesMode mode) {
  games::GameFiles files(engine_, clockWindow_.Commands(), store_);
  const std::string folder = state_.Paths.SavedGamesFolder;
  // The score sheet's parts go with the game only while its window exists.
  auto sheet = [this] { return scoreSheet_ != nullptr ? &scoreSheet_->Model() : nullptr; };
  // The callbacks hold files, folder and sheet by reference, so these locals must be declared
  // before the model and the dialog. sheet() is asked anew at each call, so no callback works with
  // a pointer from an earlier one.
  games::GameFilesDialogModel model(
      games::GameFilesDialogPorts{
          engine_.Ports().messages, engine_.Texts(), table_, state_.Language, folder,
          [&](const std::string& name) {
            return files.WriteGameFiles(name, folder, io::Today(), sheet());
          },
          [&](const std::string& name) { return files.LoadGame(name, folder, sheet()); },
          [this] { help_.Open(); }, [&] { return sheet() != nullptr && sheet()->IsVisible(); },
          GameFilesDialog::NameOrder(state_.Language.Index())},
      mode);
  GameFilesDialog dialog(model, state_.FormBackColour, &clockWindow_);
  dialog.Load();
  dialog.PlaceOver(clockWindow_);
  // Only the clock waits for the dialog; the help window stays usable.
  dialog.setWindowModality(Qt::WindowModal);
  const ScoreSheetWaits waits(scoreSheet_.get());
  dialog.exec();
}

void ProgramWindows::PrintMoveList() {
  const io::CalendarDate today = io::Today();
  const std::optional<std::string> text = scoresheet::PrintMoveListText(engine_, today);
  if (text) PrintText(QString::fromStdString(*text), &clockWindow_);
}

namespace {
using services::Q;
// A menu item's text as a title: without its "...".
std::string Title(std::string item) {
  while (!item.empty() && item.back() == '.') item.pop_back();
  // Dots go from the end only: "Export PGN..." gives "Export PGN", and a dot inside the text
  // stays.
  return item;
}
}  // namespace

std::string ProgramWindows::Text(int base) const {
  return texts::CaptionText(table_.Lookup(base, state_.Language.Index()));
}

void ProgramWindows::UseOptions(settings::ProgramOptions& options,
                                std::function<bool()> saveOptions,
                                std::function<void(int32_t, const std::string&)> writeLog) {
  // The pointer is kept, so the options must outlive this object. Until this call options_ is null
  // and changes of the game write no live file; the refresh at the end catches up when the options
  // already name one.
  options_ = &options;
  saveOptions_ = std::move(saveOptions);
  writeLog_ = std::move(writeLog);
  RefreshLivePgn();
}

void ProgramWindows::ShowAdjustTime() {
  if (!clock::CanAdjustTime(engine_.State())) return;
  AdjustTimeDialog dialog(
      engine_, table_, state_.Language.Index(),
      [this](const std::string& line) {
        // writeLog_ is empty until UseOptions has run; an adjustment before that is made without a
        // log entry.
        if (writeLog_) writeLog_(clock::kTimeAdjustedEvent, line);
      },
      &clockWindow_);
  dialog.setWindowModality(Qt::WindowModal);
  const ScoreSheetWaits waits(scoreSheet_.get());
  dialog.exec();
}

// A missing score sheet and a game that yields no PGN end alike: the notice has been shown and the
// result is empty, so callers just return.
std::optional<std::string> ProgramWindows::GamePgnOrNotice(const std::string& title) {
  std::optional<std::string> pgn;
  if (scoreSheet_ != nullptr) {
    const scoresheet::ScoreSheet& sheet = scoreSheet_->Model();
    pgn = games::CurrentGamePgn(engine_.Tc(), engine_.State(), sheet.Record().Moves(),
                                engine_.Options().PlayerNames, sheet.List(Player::White),
                                sheet.List(Player::Black), io::Today());
  }
  if (!pgn) engine_.Ports().messages.Notice(Text(texts::kNoPgnNotice), title);
  return pgn;
}

void ProgramWindows::WarnPgnWrite(const std::string& title, const std::string& path,
                                  const io::FileResult& result) {
  engine_.Ports().messages.Warning(
      Text(texts::kPgnWriteFailed) + path + " (" +
          texts::ErrorReasonText(table_, state_.Language.Index(), result.Error) + ")",
      title);
}

void ProgramWindows::ExportPgn() {
  const std::string title = Title(Text(texts::kExportPgnItem));
  const std::optional<std::string> pgn = GamePgnOrNotice(title);
  if (!pgn) return;
  const QString path = QFileDialog::getSaveFileName(
      &clockWindow_, Q(title), Q(state_.Paths.SavedGamesFolder), Q(Text(texts::kPgnFileFilter)));
  // An empty path means that the user cancelled the file dialog.
  if (path.isEmpty()) return;
  const std::string file = path.toStdString();
  // The text goes out byte for byte, with the \r\n line ends that CopyPgn replaces.
  if (const io::FileResult written =
          io::ReplaceFileAtomically(file, std::vector<uint8_t>(pgn->begin(), pgn->end()));
      !written) {
    WarnPgnWrite(title, file, written);
  }
}

void ProgramWindows::CopyPgn() {
  const std::optional<std::string> pgn = GamePgnOrNotice(Title(Text(texts::kCopyPgnItem)));
  if (!pgn) return;
  // The clipboard's text has the system's line ends.
  QGuiApplication::clipboard()->setText(
      Q(*pgn).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void ProgramWindows::ChooseLivePgn() {
  if (options_ == nullptr) return;
  // The command is a switch, and a path that is not empty means on. With a file in use it clears
  // the path without a dialog; otherwise it asks for one, and a cancelled dialog leaves everything
  // as it was, with nothing saved.
  if (!options_->LivePgnPath.empty()) {
    options_->LivePgnPath.clear();
  } else {
    const std::string title = Title(Text(texts::kLivePgnItem));
    const QString path = QFileDialog::getSaveFileName(
        &clockWindow_, Q(title), Q(state_.Paths.SavedGamesFolder), Q(Text(texts::kPgnFileFilter)));
    if (path.isEmpty()) return;
    options_->LivePgnPath = path.toStdString();
  }
  if (saveOptions_) saveOptions_();
  livePgn_.Forget();
  // Left set from the old path, the flag would keep a failure at the new one from being reported.
  livePgnFailed_ = false;
  RefreshLivePgn();
}

void ProgramWindows::RefreshLivePgn() {
  if (options_ == nullptr || options_->LivePgnPath.empty()) return;
  const scoresheet::ScoreSheet* sheet = scoreSheet_ != nullptr ? &scoreSheet_->Model() : nullptr;
  const io::FileResult result =
      livePgn_.Refresh(options_->LivePgnPath, engine_, sheet, io::Today());
  if (result) {
    // A success arms the warning again: two failures, a success and another failure give two
    // warnings, not three.
    livePgnFailed_ = false;
    return;
  }
  if (livePgnFailed_) return;
  livePgnFailed_ = true;
  // Not from inside the change notice that asked for the refresh.
  QTimer::singleShot(0, &lifetime_, [this, path = options_->LivePgnPath, result] {
    // Path and result are copies, so the warning names the file that failed even if ChooseLivePgn
    // has changed the option before the event loop gets here.
    WarnPgnWrite(Title(Text(texts::kLivePgnItem)), path, result);
  });
}

}  // namespace kronopax::ui
