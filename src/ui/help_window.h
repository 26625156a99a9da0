// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help: a window with the help pages of the current language.
// One owner opens it; asking again brings the same window to the front, and
// once the user has closed it the next request opens a new one.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "texts/program_language.h"
#include "ui/deferred_delete.h"

class QTextBrowser;

namespace kronopax::ui {

// The help page of a LanguageIndex: 1 Turkish, 2 English, 3 French; a page
// that is missing gives the English one.
QString HelpPagePath(int languageIndex);

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(const QString& title, const QString& page, QWidget* parent = nullptr);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

class HelpWindowOwner {
 public:
  // `title` is HelpWindowTitle; it and `language` are read at each opening. A new window opens over
  // `clockWindow` (when there is one), on its screen.
  HelpWindowOwner(const texts::ProgramLanguage& language, const std::string& title,
                  const QWidget* clockWindow = nullptr);
  ~HelpWindowOwner();
  HelpWindowOwner(const HelpWindowOwner&) = delete;
  HelpWindowOwner& operator=(const HelpWindowOwner&) = delete;

  // Help > Contents and the HELP buttons.
  void Open();
  // Shutdown: an open help window closes.
  void Close();
  // The window on the screen, or nullptr.
  HelpWindow* Window() const;

 private:
  void PlaceOverClock();

  const texts::ProgramLanguage& language_;
  const std::string& title_;
  QPointer<const QWidget> clockWindow_;
  // Closed, it stays hidden until the next opening or the owner's end.
  LaterPtr<HelpWindow> window_;
};

}  // namespace kronopax::ui
