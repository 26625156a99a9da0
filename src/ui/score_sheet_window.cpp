// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/score_sheet_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

#include "clock/face_scale.h"
#include "services/platform.h"
#include "services/resource_picture.h"
#include "texts/text_bases.h"
#include "ui/deferred_delete.h"
#include "ui/fonts.h"
#include "ui/scaled_face.h"
#include "ui/twips.h"

namespace kronopax::ui {

namespace {

using scoresheet::PieceCode;
using scoresheet::SquareIndex;
namespace sl = scoresheet::layout;

using services::Q;

// A piece picture's tool tip names the piece its code stands for.
QString PieceTip(const texts::TextTable& table, int languageIndex, const std::string& code) {
  // A code that is not two characters long, or that has no name in the table, is shown as it
  // stands.
  const int name = code.size() == 2 ? texts::PieceNameBase(code[0], code[1]) : 0;
  return Q(name == 0 ? code : table.Lookup(name, languageIndex));
}

// Red is in the lowest byte, the reverse of the usual RGB hex order: 255 is pure red, and 0xFF0000
// is pure blue.
QColor FromColourValue(int32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QRect TwipRect(const scoresheet::Rect& r) { return ui::TwipRect(r.Left, r.Top, r.Width, r.Height); }

// Mouse positions handed to the model are twips inside the control, at the
// factor the face is drawn.
int TwipsOf(double pixels) {
  // Divides by the scale in force, so the caller needs a ScaleScope: at factor 2, a point 10
  // pixels in gives the same twips as one 5 pixels in at factor 1.
  return static_cast<int>(std::lround(pixels * kTwipsPerPixel / CurrentScale()));
}

int ModelButtons(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? scoresheet::kLeftButton : 0) |
         (buttons & Qt::RightButton ? scoresheet::kRightButton : 0) |
         (buttons & Qt::MiddleButton ? 4 : 0);
}

// Each picture is drawn once per size; the board asks for the same few often.
QPixmap Picture(const std::string& code, qreal devicePixelRatio) {
  static QHash<QString, QPixmap> cache;
  const QSize size(Px(sl::kPictureSize), Px(sl::kPictureSize));
  // The key holds the pixel ratio as well as the size, because a window moved to another screen
  // can need a different rendering at the same logical size. The width is enough, as the pictures
  // are square.
  const QString key =
      QStringLiteral("%1/%2/%3").arg(Q(code)).arg(size.width()).arg(devicePixelRatio);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.insert(key, SharpPicture(Q(code), size, devicePixelRatio));
  return *it;
}

const QCursor& HandCursor() {
  static const QCursor cursor = services::LoadResourceCursor(QStringLiteral("HandPointBlue.cur"));
  return cursor;
}

// The window's face at its normal size, in twips.
constexpr int kSheetWidth = 9015, kSheetHeight = 3105;

// The piece a tray of the slot arrays shows, and where each tray's slots stand.
scoresheet::Piece TrayPiece(size_t colour, size_t kind) {
  return {PlayerAt(colour), scoresheet::kTrayRoles[kind]};
}
int TraySlotLeft(int kind, int slot) {
  static constexpr std::array<int, 4> kFirst{120, 480, 1200, 1920};
  return kind == 4 ? 120 + 360 * slot : kFirst[static_cast<size_t>(kind)] + 360 * slot;
}
int TraySlotTop(int colour, int kind) {
  const int top = kind == 4 ? 1800 : 1440;
  return colour == 0 ? top : top + 840;
}

void PaintBackground(QWidget* w, const QColor& back) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, back);
  w->setPalette(pal);
}

}  // namespace

ScoreSheetWindow::ScoreSheetWindow(clock::ClockEngine& engine, const texts::TextTable& table,
                                   int languageIndex, const app::Rgb& formBackColour,
                                   ScoreSheetOwner& owner, QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(std::make_unique<scoresheet::ScoreSheet>(engine)),
      table_(table),
      languageIndex_(languageIndex),
      owner_(owner) {
  setObjectName("ScoreSheetWindow");
  Build(formBackColour);
  observing_ = model_->AddObserver([this] {
    if (calls_.Forwarding()) {
      Redraw();
    } else {
      // After the clock window's repaint of the same press.
      redrawSoon_.Ask();
    }
  });
}

ScoreSheetWindow::~ScoreSheetWindow() { ReleaseModel(); }

void ScoreSheetWindow::Unload::operator()(ScoreSheetWindow* window) const {
  window->hide();
  window->ReleaseModel();
  DeleteLater()(window);
}

void ScoreSheetWindow::ReleaseModel() {
  if (!model_) return;
  // The controls die after the model; nothing they say may reach it.
  for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
  calls_.Close();
  model_.reset();
}

std::string ScoreSheetWindow::Text(int textBase) const {
  return texts::CaptionText(table_.Lookup(textBase, languageIndex_));
}

void ScoreSheetWindow::Build(const app::Rgb& back) {
  const QColor backColour(back.r, back.g, back.b);
  // Any size from the normal one up; the face scales to fit (Relayout).
  setMinimumSize(Px(kSheetWidth), Px(kSheetHeight));
  resize(Px(kSheetWidth), Px(kSheetHeight));
  PaintBackground(this, backColour);

  boardFrame_ = new QFrame(this);
  boardFrame_->setObjectName("BoardFrame");
  boardFrame_->setGeometry(ui::TwipRect(0, 0, 3135, 3015));
  BuildBoard(boardFrame_);

  auto* outer = new QFrame(this);
  outer->setObjectName("ChoicesOuterFrame");
  // The outer frame starts 120 twips above the window and the inner one 120 below the outer's top,
  // so the choices begin level with the window's top edge.
  outer->setGeometry(ui::TwipRect(3120, -120, 3015, 3255));
  auto* inner = new QFrame(outer);
  inner->setObjectName("ChoicesFrame");
  inner->setGeometry(ui::TwipRect(0, 120, 3015, 3015));
  BuildChoices(inner);

  auto* listFrame = new QFrame(this);
  listFrame->setObjectName("MoveListFrame");
  listFrame->setGeometry(ui::TwipRect(6120, 0, 2895, 3135));
  BuildMoveLists(listFrame);
  // Comes last because it records just the widgets that exist by now, at their normal size. Piece
  // labels are created later by DrawBoard, which therefore places them itself at every redraw.
  scaled_.Capture(this);
}

void ScoreSheetWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const clock::FaceScale fit = clock::FitFace(kSheetWidth, kSheetHeight, width(), height());
  // Apply and the full redraw are skipped when neither the factor nor the offset has changed, for
  // instance when a resize ends in the same fit.
  if (fit.Factor == scaled_.Factor() && QPoint(fit.Left, fit.Top) == faceOffset_) return;
  faceOffset_ = QPoint(fit.Left, fit.Top);
  scaled_.Apply(fit.Factor, faceOffset_);
  // The pieces are drawn anew at the new size.
  pieceCodes_.fill(std::string());
  if (model_) Redraw();
}

void ScoreSheetWindow::BuildBoard(QWidget* frame) {
  auto* border = new QFrame(frame);
  border->setObjectName("BoardBorder");
  border->setStyleSheet(QStringLiteral("QFrame#BoardBorder { border: 1px solid black; }"));

  QRect squaresArea;
  for (int file = 1; file <= 8; ++file) {
    for (int rank = 1; rank <= 8; ++rank) {
      const SquareIndex s = scoresheet::MakeSquare(file, rank);
      auto* square = new QLabel(frame);
      square->setObjectName(QStringLiteral("SquareLabels%1").arg(s));
      square->setGeometry(TwipRect(sl::SquareRect(s)));
      square->setAutoFillBackground(true);
      square->setCursor(HandCursor());
      square->installEventFilter(this);
      squares_[static_cast<size_t>(s)] = square;
      squaresArea |= square->geometry();
    }
  }
  // At whole pixels the border's twips fall under the squares on two sides;
  // one pixel around the squares shows it on all four.
  border->setGeometry(squaresArea.adjusted(-1, -1, 1, 1));

  // Files below the board, ranks to its left.
  static constexpr std::array<int, 8> kRankTops{2450, 2100, 1785, 1455, 1125, 795, 480, 135};
  for (int i = 0; i < 16; ++i) {
    auto* label = new QLabel(frame);
    label->setObjectName(QStringLiteral("CoordinateLabels%1").arg(i + 1));
    label->setFont(DejaVuSans(8));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (i < 8) {
      label->setText(QString(QChar('a' + i)));
      label->setGeometry(ui::TwipRect(360 + 330 * i, i == 6 ? 2745 : 2760, 330, 330));
    } else {
      label->setText(QString::number(i - 7));
      label->setGeometry(ui::TwipRect(0, kRankTops[static_cast<size_t>(i - 8)], 330, 330));
    }
  }
}

void ScoreSheetWindow::BuildChoices(QWidget* frame) {
  auto label = [frame](const char* name, QRect rect) {
    auto* l = new QLabel(frame);
    l->setObjectName(name);
    l->setGeometry(rect);
    l->setFont(DejaVuSans(8));
    return l;
  };
  promoteToLabel_ = label("PromoteToLabel", ui::TwipRect(120, 240, 1695, 255));
  sayLabel_ = label("lblSay", ui::TwipRect(2040, 240, 615, 255));
  capturedLabel_ = label("CapturedPiecesLabel", ui::TwipRect(120, 1080, 1695, 255));
  for (int top : {480, 1320}) {
    auto* line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(ui::TwipRect(120, top - 15, 2760, 30));
  }

  static constexpr std::array<int, 4> kPromotionLefts{120, 600, 1080, 1560};
  for (size_t i = 0; i < 4; ++i) {
    const char letter = "QRBN"[i];
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("imgPromotion%1").arg(QChar(letter)));
    picture->setGeometry(ui::TwipRect(kPromotionLefts[i], 600, 240, 240));
    SetFacePicture(picture, Q(std::string{'T', letter}), sl::kPictureSize, sl::kPictureSize);
    picture->setCursor(HandCursor());
    picture->installEventFilter(this);
  }

  sayBox_ = new QComboBox(frame);
  sayBox_->setObjectName("cmbSay");
  sayBox_->setGeometry(ui::TwipRect(2040, 600, 855, 315));
  sayBox_->setFont(DejaVuSans(7.5));
  sayBox_->installEventFilter(this);
  // Only a pick from the opened list gets here: the filter keeps the wheel
  // and the arrow keys of the closed box from choosing.
  connect(sayBox_, &QComboBox::activated, this,
          [this](int item) { calls_.Forward([&] { model_->OnSayClick(item); }); });

  for (int colour = 0; colour < 2; ++colour) {
    for (int kind = 0; kind < 5; ++kind) {
      const scoresheet::Piece tray =
          TrayPiece(static_cast<size_t>(colour), static_cast<size_t>(kind));
      const PieceCode code = scoresheet::CodeOf(tray);
      for (int slot = 0; slot < scoresheet::CapturedTrays::SlotCount(tray); ++slot) {
        auto* picture = new QLabel(frame);
        picture->setObjectName(QStringLiteral("imgCaptured%1%2").arg(Q(code)).arg(slot));
        picture->setGeometry(
            ui::TwipRect(TraySlotLeft(kind, slot), TraySlotTop(colour, kind), 240, 240));
        SetFacePicture(picture, Q(code), sl::kPictureSize, sl::kPictureSize);
        picture->setToolTip(PieceTip(table_, languageIndex_, code));
        picture->setCursor(HandCursor());
        picture->installEventFilter(this);
        picture->hide();
        traySlots_[static_cast<size_t>(colour)][static_cast<size_t>(kind)]
                  [static_cast<size_t>(slot)] = picture;
      }
    }
  }
}

void ScoreSheetWindow::BuildMoveLists(QWidget* frame) {
  // Both lists stand in one scroll area with one scroll bar to their right:
  // row n of White stays beside row n of Black, and no list loses width to
  // a scroll bar of its own. Each list is as tall as its rows.
  const std::array<scoresheet::Rect, 2> rects{sl::kWhiteMoveList, sl::kBlackMoveList};
  const QRect white = TwipRect(rects[0]), black = TwipRect(rects[1]);
  listsArea_ = new QScrollArea(frame);
  listsArea_->setObjectName("MoveListsArea");
  listsArea_->setFrameShape(QFrame::NoFrame);
  listsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  listsArea_->setWidgetResizable(false);
  const int bar = listsArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  listsArea_->setGeometry(white.left(), white.top(), black.right() + 1 - white.left() + bar,
                          white.height());
  auto* lists = new QWidget;
  lists->setObjectName("MoveListsSheet");
  lists->resize(black.right() + 1 - white.left(), white.height());
  listsArea_->setWidget(lists);
  listsArea_->viewport()->setAutoFillBackground(false);
  listsArea_->viewport()->installEventFilter(this);
  lists->setAutoFillBackground(false);
  for (const Player p : kPlayers) {
    const size_t i = Index(p);
    auto* list = new QListWidget(lists);
    list->setObjectName(i == 0 ? "WhiteMoveList" : "BlackMoveList");
    const QRect r = TwipRect(rects[i]);
    list->setGeometry(r.left() - white.left(), 0, r.width(), r.height());
    // The widest rows ("123. d7xd8=Q#") fit whole at this size.
    list->setFont(DejaVuSans(7.5));
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::PreventContextMenu);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::currentRowChanged, this, [this, p](int row) {
      if (row >= 0) calls_.Forward([&] { model_->OnListClick(p, row); });
    });
    lists_[i] = list;
  }

  editPanel_ = new QFrame(frame);
  editPanel_->setObjectName("EditPanel");
  editPanel_->setFrameShape(QFrame::Panel);
  editPanel_->setFrameShadow(QFrame::Raised);
  editPanel_->setGeometry(TwipRect(sl::kEditPanel));
  editPanel_->setAutoFillBackground(true);
  editRowNumberLabel_ = new QLabel(editPanel_);
  editRowNumberLabel_->setObjectName("EditRowNumberLabel");
  editRowNumberLabel_->setGeometry(ui::TwipRect(45, 120, 405, 255));
  editRowNumberLabel_->setFont(DejaVuSans(8));
  editRowNumberLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  moveEditBox_ = new QLineEdit(editPanel_);
  moveEditBox_->setObjectName("MoveEditBox");
  // Wide enough for its eight characters, the widest ones included.
  moveEditBox_->setGeometry(ui::TwipRect(465, 90, sl::kEditPanel.Width - 465 - 60, 315));
  moveEditBox_->setFont(DejaVuSans(8));
  moveEditBox_->installEventFilter(this);
  connect(moveEditBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
    calls_.Forward([&] { model_->OnMoveEditChange(text.toStdString()); });
  });
  okButton_ = new QPushButton(QStringLiteral("OK"), editPanel_);
  okButton_->setObjectName("cmdOK");
  okButton_->setGeometry(ui::TwipRect(465, 450, 540, 255));
  okButton_->setFont(DejaVuSans(7.5));
  connect(okButton_, &QPushButton::clicked, this,
          [this] { calls_.Forward([&] { model_->OnEditOk(); }); });
  cancelEditButton_ = new QPushButton(QStringLiteral("X"), editPanel_);
  cancelEditButton_->setObjectName("CancelEditButton");
  cancelEditButton_->setGeometry(ui::TwipRect(sl::kEditPanel.Width - 60 - 540, 450, 540, 255));
  cancelEditButton_->setFont(DejaVuSans(7.5));
  connect(cancelEditButton_, &QPushButton::clicked, this,
          [this] { calls_.Forward([&] { model_->OnEditCancel(); }); });
  editPanel_->hide();

  for (int i = 0; i < 2; ++i) {
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("ListHeaderIcons%1").arg(i));
    SetFacePicture(icon, i == 0 ? "WK" : "BK", sl::kHeaderIconWidth, sl::kHeaderIconHeight);
    icon->setAlignment(Qt::AlignCenter);
    icon->installEventFilter(this);
    headerIcons_[static_cast<size_t>(i)] = icon;
  }

  moveListMenu_ = new QMenu(this);
  moveListMenu_->setObjectName("MoveListMenu");
  editMoveItem_ = moveListMenu_->addAction(QString());
  editMoveItem_->setObjectName("EditMoveItem");
  connect(editMoveItem_, &QAction::triggered, this,
          [this] { calls_.Forward([&] { model_->EditMove(); }); });
  deleteLastMoveItem_ = moveListMenu_->addAction(QString());
  deleteLastMoveItem_->setObjectName("DeleteLastMoveItem");
  connect(deleteLastMoveItem_, &QAction::triggered, this,
          [this] { calls_.Forward([&] { model_->DeleteLastMove(); }); });
  moveListMenu_->addSeparator();
  printListItem_ = moveListMenu_->addAction(QString());
  printListItem_->setObjectName("PrintListItem");
  // The system's print dialog is always there, so the entry always is too.
  connect(printListItem_, &QAction::triggered, this, [this] { owner_.PrintMoveList(); });
  copyPgnItem_ = moveListMenu_->addAction(QString());
  copyPgnItem_->setObjectName("CopyPgnItem");
  connect(copyPgnItem_, &QAction::triggered, this, [this] { owner_.CopyPgn(); });
}

// The texts come first, then the model, then a redraw that shows its state. Until this has run the
// labels and menu entries are blank.
void ScoreSheetWindow::Load() {
  setWindowIcon(services::LoadResourceIcon(QStringLiteral("wpicon")));
  setWindowTitle(Q(Text(texts::kScoreSheetWindowCaption)));
  capturedLabel_->setText(Q(Text(texts::kCapturedPiecesLabel)));
  promoteToLabel_->setText(Q(Text(texts::kPromoteToLabel)));
  sayLabel_->setText(Q(Text(texts::kSayLabel)));
  // A menu takes a single & as the mark of a shortcut letter and hides it. Doubled, it is shown as
  // one &, so the text appears as it is in the table.
  editMoveItem_->setText(Q(Text(texts::kEditMoveItem)).replace('&', QStringLiteral("&&")));
  deleteLastMoveItem_->setText(
      Q(Text(texts::kDeleteLastMoveItem)).replace('&', QStringLiteral("&&")));
  printListItem_->setText(Q(Text(texts::kPrintMoveListItem)).replace('&', QStringLiteral("&&")));
  copyPgnItem_->setText(Q(Text(texts::kCopyPgnItem)).replace('&', QStringLiteral("&&")));
  {
    const QSignalBlocker block(sayBox_);
    sayBox_->clear();
    // The entries keep the order of kItemTextBases, since the box hands the chosen position to
    // OnSayClick as it is.
    for (int base : scoresheet::SayBox::kItemTextBases) sayBox_->addItem(Q(Text(base)));
  }
  // Measures the entries just added, so it has to follow the filling of the box.
  FitSayBox();
  model_->Load();
  Redraw();
}

void ScoreSheetWindow::FitSayBox() {
  // The closed box shows each entry whole in the language in use: it grows to
  // the left towards the promotion pictures and takes a smaller type only
  // where that is not enough. The label stays above its left edge.
  const int right = Px(2955) - 1;           // short of the lists
  const int leftmost = Px(1560 + 240) + 3;  // beside the last promotion picture
  QStyleOptionComboBox opt;
  opt.initFrom(sayBox_);
  opt.editable = false;
  opt.frame = true;
  opt.rect = QRect(0, 0, 100, sayBox_->height());
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, sayBox_);
  // The label inside the field keeps one pixel clear on each side.
  const int chrome = opt.rect.width() - field.width() + 2;
  int width = 0;
  for (const double points : {7.5, 7.0, 6.5}) {
    const QFont font = DejaVuSans(points);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int i = 0; i < sayBox_->count(); ++i)
      widest = std::max(widest, metrics.horizontalAdvance(sayBox_->itemText(i)));
    sayBox_->setFont(font);
    width = std::max(widest + chrome, Px(855));
    if (right + 1 - width >= leftmost) break;
  }
  width = std::min(width, right + 1 - leftmost);
  sayBox_->setGeometry(right + 1 - width, sayBox_->y(), width, sayBox_->height());
  sayLabel_->move(sayBox_->x(), sayLabel_->y());
  sayBox_->view()->setMinimumWidth(width);
}

void ScoreSheetWindow::Redraw() {
  redrawSoon_.Cancel();
  if (!model_) return;
  const ScaleScope scope(scaled_.Factor());
  const ControlCalls::Drawing drawing(calls_);
  DrawBoard();
  DrawTrays();
  DrawLists();
  DrawEditPanel();
  sayBox_->setCurrentIndex(model_->Say().ListIndex);
}

void ScoreSheetWindow::DrawBoard() {
  const int inset = model_->PieceInset();
  for (int file = 1; file <= 8; ++file) {
    for (int rank = 1; rank <= 8; ++rank) {
      const SquareIndex s = scoresheet::MakeSquare(file, rank);
      const auto at = static_cast<size_t>(s);
      QLabel* square = squares_[at];
      QPalette pal = square->palette();
      const QColor colour = FromColourValue(model_->SquareColour(s));
      if (pal.color(QPalette::Window) != colour) {
        // The code on the square is its caption, never seen: text as background.
        pal.setColor(QPalette::Window, colour);
        pal.setColor(QPalette::WindowText, colour);
        square->setPalette(pal);
      }
      const std::optional<scoresheet::Piece> standing = model_->PieceAt(s);
      const PieceCode code = standing ? scoresheet::CodeOf(*standing) : PieceCode();
      const char colourLetter = code.empty() ? 0 : code.front();
      QLabel*& piece = pieces_[at];
      if (piece != nullptr && (colourLetter == 0 || pieceCodes_[at].front() != colourLetter)) {
        // The click that moved the piece may still be on its way through it.
        piece->hide();
        piece->setObjectName(QString());
        piece->deleteLater();
        piece = nullptr;
        pieceCodes_[at].clear();
      }
      if (colourLetter == 0) continue;
      if (piece == nullptr) {
        piece = new QLabel(boardFrame_);
        piece->setObjectName(
            QStringLiteral("%1PieceImages%2").arg(colourLetter == 'W' ? "White" : "Black").arg(s));
        piece->setCursor(HandCursor());
        piece->installEventFilter(this);
        piece->show();
        piece->raise();
      }
      if (pieceCodes_[at] != code) {
        piece->setPixmap(Picture(code, piece->devicePixelRatioF()));
        pieceCodes_[at] = code;
      }
      const scoresheet::Rect r = sl::SquareRect(s);
      piece->setGeometry(
          ui::TwipRect(r.Left + inset, r.Top + inset, sl::kPictureSize, sl::kPictureSize));
      const std::optional<scoresheet::Piece> tip = model_->Position().TipPiece(s);
      piece->setToolTip(PieceTip(table_, languageIndex_, tip ? scoresheet::CodeOf(*tip) : ""));
    }
  }
}

void ScoreSheetWindow::DrawTrays() {
  const scoresheet::CapturedTrays& trays = model_->Trays();
  for (int colour = 0; colour < 2; ++colour) {
    for (int kind = 0; kind < 5; ++kind) {
      const scoresheet::Piece tray =
          TrayPiece(static_cast<size_t>(colour), static_cast<size_t>(kind));
      for (int slot = 0; slot < scoresheet::CapturedTrays::SlotCount(tray); ++slot) {
        traySlots_[static_cast<size_t>(colour)][static_cast<size_t>(kind)]
                  [static_cast<size_t>(slot)]
                      ->setVisible(trays.Visible(tray, slot));
      }
    }
  }
}

void ScoreSheetWindow::DrawLists() {
  for (const Player p : kPlayers) {
    QListWidget* widget = lists_[Index(p)];
    const scoresheet::MoveList& list = model_->List(p);
    const std::vector<std::string>& rows = list.Rows();
    while (widget->count() > list.ListCount()) delete widget->takeItem(widget->count() - 1);
    for (int row = 0; row < list.ListCount(); ++row) {
      const QString text = Q(rows[static_cast<size_t>(row)]);
      if (row < widget->count()) {
        if (widget->item(row)->text() != text) widget->item(row)->setText(text);
      } else {
        widget->addItem(text);
      }
    }
    if (widget->currentRow() != list.ListIndex()) widget->setCurrentRow(list.ListIndex());
    if (list.ListIndex() < 0) widget->clearSelection();
  }
  FitListHeights();
  QWidget* sheet = listsArea_->widget();
  for (const Player p : kPlayers) {
    const size_t i = Index(p);
    QListWidget* widget = lists_[i];
    const scoresheet::MoveList& list = model_->List(p);
    // Like a list box, the lists scroll to a selection when it changes, not
    // at every tick of the clock.
    const std::pair<int, int> drawn{list.ListCount(), list.ListIndex()};
    if (drawn != drawnList_[i] && list.ListIndex() >= 0) {
      const QRect row = widget->visualItemRect(widget->item(list.ListIndex()));
      const QPoint centre = widget->viewport()->mapTo(sheet, row.center());
      listsArea_->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 1);
    }
    drawnList_[i] = drawn;
  }
}

// Both lists are as tall as the longer one's rows, at least the area: also
// when the area itself changes size (its first layout comes after the
// window's first drawing), so the lists never stand short of it.
void ScoreSheetWindow::FitListHeights() {
  QWidget* sheet = listsArea_->widget();
  const int rows = std::max(lists_[0]->count(), lists_[1]->count());
  const int rowHeight = lists_[0]->count() > 0   ? lists_[0]->sizeHintForRow(0)
                        : lists_[1]->count() > 0 ? lists_[1]->sizeHintForRow(0)
                                                 : 0;
  const int height =
      std::max(listsArea_->viewport()->height(), rows * rowHeight + 2 * lists_[0]->frameWidth());
  if (sheet->height() != height) {
    sheet->resize(sheet->width(), height);
    for (QListWidget* widget : lists_) widget->resize(widget->width(), height);
  }
}

void ScoreSheetWindow::DrawEditPanel() {
  const scoresheet::EditPanelState& panel = model_->EditPanel();
  editPanel_->setGeometry(TwipRect(panel.Area));
  editRowNumberLabel_->setText(Q(panel.RowNumberLabel));
  const QString text = Q(panel.Box.Text);
  if (moveEditBox_->text() != text) moveEditBox_->setText(text);
  moveEditBox_->setToolTip(Q(panel.Box.ToolTip));
  editPanel_->setVisible(panel.Visible);
  if (panel.Visible) editPanel_->raise();
  // The icons stand over the panel. A raise or a new frame repaints them even
  // when nothing changes, and this runs at every tick of the clock.
  const QObjectList& order = headerIcons_[0]->parentWidget()->children();
  const bool onTop = order.size() >= 2 && order[order.size() - 2] == headerIcons_[0] &&
                     order.back() == headerIcons_[1];
  for (const Player p : kPlayers) {
    const scoresheet::HeaderIcon& icon = panel.Icons[p];
    QLabel* label = headerIcons_[Index(p)];
    label->setGeometry(
        ui::TwipRect(icon.Left, icon.Top, sl::kHeaderIconWidth, sl::kHeaderIconHeight));
    const QFrame::Shape shape = icon.BorderStyle == 1 ? QFrame::Box : QFrame::NoFrame;
    if (label->frameShape() != shape) label->setFrameShape(shape);
    if (!onTop) label->raise();
  }
  if (panel.Visible && !panelShown_) moveEditBox_->setFocus(Qt::OtherFocusReason);
  panelShown_ = panel.Visible;
}

bool ScoreSheetWindow::eventFilter(QObject* watched, QEvent* event) {
  const ScaleScope scope(scaled_.Factor());
  if (listsArea_ != nullptr && watched == listsArea_->viewport() &&
      event->type() == QEvent::Resize && lists_[1] != nullptr) {
    FitListHeights();
    return false;
  }
  // Controls send events while the window is still being built.
  if (!model_ || moveListMenu_ == nullptr) return QWidget::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  // A turn of the wheel over the closed box would choose an entry.
  if (watched == sayBox_ && type == QEvent::Wheel) return true;
  if (type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == sayBox_) {
      // On the closed box the arrows and paging keys would choose as well;
      // Alt+Down and F4 still open the list, where a pick announces.
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
          return !(key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        default:
          break;
      }
      // Typed characters never reach the box: they choose nothing.
      return !key->text().isEmpty() && scoresheet::SayBox::FilterKey(key->text().at(0).unicode()) ==
                                           scoresheet::SayBox::TypedKey::ChoosesNothing;
    }
    // Delete edits without typing a character.
    if (watched == moveEditBox_ && !key->text().isEmpty() && key->key() != Qt::Key_Delete) {
      return model_->FilterMoveKey(key->text().at(0).unicode()) == 0;
    }
    return false;
  }

  for (const Player p : kPlayers) {
    const size_t i = Index(p);
    if (watched == headerIcons_[i] && type == QEvent::MouseButtonPress) {
      return true;  // the icon keeps the mouse while a button is held
    }
    if (watched == headerIcons_[i] && type == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int x = TwipsOf(mouse->position().x()), y = TwipsOf(mouse->position().y());
      calls_.Forward(
          [&] { model_->OnHeaderIconMouseMove(p, ModelButtons(mouse->buttons()), x, y); });
      return true;
    }
    QListWidget* list = lists_[i];
    if (watched != list->viewport()) continue;
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (press) {
      // Only the left button on a row selects, as in a list box.
      return mouse->button() != Qt::LeftButton ||
             list->itemAt(mouse->position().toPoint()) == nullptr;
    }
    bool opens = false;
    calls_.Forward([&] { opens = model_->OnListMouseUp(p, ModelButtons(mouse->button())); });
    if (opens) moveListMenu_->popup(mouse->globalPosition().toPoint());
    return mouse->button() != Qt::LeftButton;
  }

  if (type != QEvent::MouseButtonRelease) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !widget->rect().contains(mouse->position().toPoint())) return false;

  for (int file = 1; file <= 8; ++file) {
    for (int rank = 1; rank <= 8; ++rank) {
      const SquareIndex s = scoresheet::MakeSquare(file, rank);
      const auto at = static_cast<size_t>(s);
      if (watched != squares_[at] && watched != pieces_[at]) continue;
      // The model's hit test decides between the piece and its square.
      const QPointF p = squares_[at]->mapFromGlobal(mouse->globalPosition());
      calls_.Forward([&] { model_->OnBoardClick(s, TwipsOf(p.x()), TwipsOf(p.y())); });
      return true;
    }
  }
  const QString name = watched->objectName();
  if (name.startsWith(QLatin1String("imgPromotion"))) {
    calls_.Forward([&] { model_->OnPromotionPictureClick(name.back().toLatin1()); });
    return true;
  }
  for (size_t colour = 0; colour < 2; ++colour) {
    for (size_t kind = 0; kind < 5; ++kind) {
      for (size_t slot = 0; slot < 8; ++slot) {
        if (watched != traySlots_[colour][kind][slot]) continue;
        calls_.Forward(
            [&] { model_->OnTrayClick(TrayPiece(colour, kind), static_cast<int>(slot)); });
        return true;
      }
    }
  }
  return false;
}

void ScoreSheetWindow::closeEvent(QCloseEvent* event) {
  if (event->spontaneous()) {
    // The close box asks as Scorix > Close does; an answer of OK unloads
    // the window from outside.
    event->ignore();
    owner_.ScoreSheetCloseBox();
    return;
  }
  // The application closing its windows asks nothing.
  event->accept();
  owner_.UnloadScoreSheet();
}

void ScoreSheetWindow::showEvent(QShowEvent* event) {
  // Qt has already marked the window visible when this event arrives. The model is told before the
  // base class goes on.
  if (model_) model_->SetVisible(isVisible());
  QWidget::showEvent(event);
}

void ScoreSheetWindow::hideEvent(QHideEvent* event) {
  // A minimised window still counts as shown.
  if (model_) model_->SetVisible(isVisible());
  QWidget::hideEvent(event);
}

}  // namespace kronopax::ui
