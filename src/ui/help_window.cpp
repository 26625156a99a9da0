// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "services/resource_picture.h"

namespace kronopax::ui {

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
  browser_->setSource(QUrl(QStringLiteral("qrc") + page));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(720, 640);
}

HelpWindowOwner::HelpWindowOwner(const int& languageIndex, const std::string& title)
    : languageIndex_(languageIndex), title_(title) {}

HelpWindowOwner::~HelpWindowOwner() { delete window_.data(); }

HelpWindow* HelpWindowOwner::Window() const {
  // A window the user has closed is on its way out.
  return window_ && window_->isVisible() ? window_.data() : nullptr;
}

void HelpWindowOwner::Open() {
  if (HelpWindow* shown = Window()) {
    shown->showNormal();
    shown->raise();
    shown->activateWindow();
    return;
  }
  delete window_.data();
  window_ = new HelpWindow(QString::fromStdString(title_), HelpPagePath(languageIndex_));
  window_->setAttribute(Qt::WA_DeleteOnClose);
  window_->show();
}

void HelpWindowOwner::Close() {
  if (window_) window_->close();
}

}  // namespace kronopax::ui
