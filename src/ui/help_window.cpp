// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_window.h"

#include <QFile>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "services/resource_picture.h"

namespace kronopax::ui {

// Shows the help pages in one window that is used again while it is on the screen. HelpPagePath
// turns a language index into a resource path, HelpWindow displays that page, and HelpWindowOwner
// either brings the shown window forward or builds a new one. Index 1 gives "tr", 3 gives "fr" and
// other values "en". The language and the title are read only when a window is built, so a window
// already open keeps the ones it started with.
QString HelpPagePath(int languageIndex) {
  const char* code = languageIndex == 1 ? "tr" : languageIndex == 3 ? "fr" : "en";
  const QString page = QStringLiteral(":/help/help_%1.html").arg(QLatin1String(code));
  return QFile::exists(page) ? page : QStringLiteral(":/help/help_en.html");
}

HelpWindow::HelpWindow(const QString& title, const QString& page, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName("HelpWindow");
  setWindowTitle(title);
  setWindowIcon(services::LoadResourceIcon("AS"));
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenExternalLinks(true);
  browser_->document()->setDocumentMargin(12);
  // QFile takes ":/help/help_fr.html", while a URL needs the scheme in front:
  // "qrc:/help/help_fr.html".
  browser_->setSource(QUrl(QStringLiteral("qrc") + page));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(720, 640);
}

HelpWindowOwner::HelpWindowOwner(const texts::ProgramLanguage& language, const std::string& title,
                                 const QWidget* clockWindow)
    : language_(language), title_(title), clockWindow_(clockWindow) {}

HelpWindowOwner::~HelpWindowOwner() {
  window_.reset();
  DeleteLetGoWindowsNow();
}

HelpWindow* HelpWindowOwner::Window() const {
  // A window the user has closed is no window.
  return window_ && window_->isVisible() ? window_.get() : nullptr;
}

void HelpWindowOwner::Open() {
  if (HelpWindow* shown = Window()) {
    shown->showNormal();
    shown->raise();
    shown->activateWindow();
    return;
  }
  window_.reset(new HelpWindow(QString::fromStdString(title_), HelpPagePath(language_.Index())));
  PlaceOverClock();
  window_->show();
}

void HelpWindowOwner::PlaceOverClock() {
  if (clockWindow_ == nullptr) return;
  QScreen* screen = clockWindow_->screen();
  if (screen == nullptr) return;
  // Centred on the clock, and whole on its screen however small that is.
  const QRect room = screen->availableGeometry();
  window_->resize(window_->size().boundedTo(room.size()));
  QRect placed(QPoint(), window_->size());
  placed.moveCenter(clockWindow_->frameGeometry().center());
  // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919 a window 720
  // wide may start from 0 to 1200. Without the shrink above, a window wider than the screen would
  // put the upper bound below the lower one, which std::clamp does not allow.
  placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
  window_->move(placed.topLeft());
}

void HelpWindowOwner::Close() {
  if (window_) window_->close();
}

}  // namespace kronopax::ui
