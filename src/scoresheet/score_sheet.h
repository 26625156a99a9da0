// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score sheet: the board on which the players re-enact their moves, the
// two move lists, the announcements and the typed corrections. It lives as
// long as its window: created when the window opens (it then holds no
// position and empty lists), destroyed when the window closes. The window
// draws this model and forwards clicks and keys to it; it decides nothing.
//
// The board is a recorder, not a referee. It enforces the turn and the colour
// of the piece in hand (both read from the clock), that the target is empty
// or an opposing piece, and that a king is never taken. A board move never
// presses the clock: it writes the mover's row and leaves the short-algebraic
// text of the move pending in the game record, which the next press commits.
//
// Geometry is in twips (1/1440 inch): a square is 330 wide, a piece picture
// 240, so a piece stands 45 twips inside its square.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock_engine.h"
#include "core/player.h"
#include "scoresheet/board.h"
#include "scoresheet/game_record.h"
#include "scoresheet/move_list.h"
#include "scoresheet/move_rows.h"
#include "scoresheet/notation.h"
#include "scoresheet/square.h"
#include "scoresheet/typed_move.h"

namespace kronopax::scoresheet {

enum MouseButton : int { kLeftButton = 1, kRightButton = 2 };
enum class HitTarget { kPiece, kSquare };

// Positions in twips, relative to the frame that holds the control.
struct Rect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

namespace layout {
constexpr int kSquareSize = 330;
constexpr int kPictureSize = 240;
// The king pictures above the lists: 15 x 16 pixels of 15 twips.
constexpr int kHeaderIconWidth = 225;
constexpr int kHeaderIconHeight = 240;
// The two lists share a border and leave room on their right for the one
// scroll bar that moves both.
constexpr Rect kWhiteMoveList{30, 360, 1335, 2580};
constexpr Rect kBlackMoveList{1350, 360, 1335, 2580};
// Wide enough for a row number and a box that shows all eight characters.
constexpr Rect kEditPanel{840, 1320, 1725, 750};
// The square's label inside the board frame; White's side at the bottom.
Rect SquareRect(SquareIndex square);
}  // namespace layout

// A picture of one of `Side`'s pieces, standing on `Square`.
struct PieceImageRef {
  Colour Side = Colour::White;
  SquareIndex Square = 0;
  bool operator==(const PieceImageRef&) const = default;
};

// A slot of a captured-piece tray: the piece its tray shows and the slot.
struct TraySlotRef {
  Piece Captured;
  int Slot = 0;
  bool operator==(const TraySlotRef&) const = default;
};

// What is in hand. FromSquare, ToSquare and MoveKind outlive a move; the
// flags say what they mean right now.
struct InputState {
  SquareIndex FromSquare = 0;
  SquareIndex ToSquare = 0;
  MoveKinds MoveKind = kNoMove;
  // The player who picked up a piece from the board, or from a tray.
  ByPlayer<bool> Selected{};
  ByPlayer<bool> TrayPick{};
  bool PromotionPending = false;
  std::optional<PieceImageRef> MovingImage;
  std::optional<PieceImageRef> TargetImage;
  std::optional<TraySlotRef> TrayImage;
  // 'Q', 'R', 'B' or 'N': the promotion picture clicked last; 0 for none.
  char PromotionChoice = 0;
  // The list being written, and the list the context menu opened on.
  std::optional<Player> CurrentMoveList;
  std::optional<Player> ContextList;
};

struct HeaderIcon {
  int Left = 0;
  int Top = 0;
  int BorderStyle = 0;  // 1: the single-line border of the list being edited
};

// The panel over the lists in which a row is corrected by typing.
struct EditPanelState {
  bool Visible = false;
  Rect Area = layout::kEditPanel;
  std::string RowNumberLabel;
  MoveEditBox Box;
  // The list and row being edited (row -1 while none is).
  std::optional<Player> EditedList;
  int EditedRow = -1;
  // The king picture above each player's list.
  ByPlayer<HeaderIcon> Icons{};
};

// The announcement box: four items chosen from a list, never typed into.
struct SayBox {
  static constexpr int kCheck = 0, kMate = 1, kResign = 2, kDraw = 3;
  // Text bases of "Check", "Mate", "Resign" and "Draw".
  static constexpr std::array<int, 4> kItemTextBases{30130, 30140, 30150, 30160};
  int ListIndex = -1;
  // What a key typed into the box becomes: every key is replaced by one that
  // names no item, so typing never chooses an announcement.
  enum class TypedKey { ChoosesNothing };
  static TypedKey FilterKey(int /*key*/) { return TypedKey::ChoosesNothing; }
};

class ScoreSheet {
 public:
  // The light and dark square colours (red + 256 green + 65536 blue).
  static constexpr int32_t kDarkSquares = 8421504;
  static constexpr int32_t kLightSquares = 15790320;

  // Registers itself with the clock's game record for as long as it exists.
  explicit ScoreSheet(clock::ClockEngine& engine);
  ~ScoreSheet();
  ScoreSheet(const ScoreSheet&) = delete;
  ScoreSheet& operator=(const ScoreSheet&) = delete;

  // The model's part of the window's load: the edit panel closed, the piece
  // inset, the square colours, the initial position, ready to record, and the
  // first announcement item selected (which runs the announcement as well).
  void Load();
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const { return visible_; }
  // The game's record: the movetext and the pending move.
  GameRecord& Record() { return record_; }
  const GameRecord& Record() const { return record_; }
  // Moves are written only once the load has marked the sheet ready.
  bool ReadyToRecord() const { return ready_; }

  // What a change of the sheet marks in the notice of its action.
  static constexpr clock::Changes kSheetChanges =
      clock::Change::Board | clock::Change::Lists | clock::Change::Movetext;
  // Observers hear the notices that change the sheet (its board, lists or the
  // pending move), a press's padding of the lists included, once an action.
  clock::Subscription AddObserver(std::function<void()> observer);

  // ---- Board and position ----
  const Board& Position() const { return board_; }
  std::optional<Piece> PieceAt(SquareIndex square) const { return board_.PieceAt(square); }
  // For an empty square: a new picture of `piece` on it.
  void PlacePiece(SquareIndex square, Piece piece);
  // For an empty square: a board file's cell, the piece its code names or
  // else the code as it is (see Board::ForeignCode).
  void PlaceCode(SquareIndex square, const PieceCode& code);
  void ClearSquare(SquareIndex square);
  // Moves the piece of FromSquare to the empty ToSquare (MovingImage and
  // TargetImage set by the caller).
  void MovePiece();
  void ResetBoard();
  // Both colours as decimal text; a1 (file + rank even) is dark.
  void ColourSquares(const std::string& dark, const std::string& light);
  int32_t SquareColour(SquareIndex square) const;
  void ComputePieceInset();
  int PieceInset() const { return pieceInset_; }
  // (square - picture) / 2, halves rounded to the even neighbour.
  static int PieceInsetFor(int squareWidth, int pictureWidth);
  void ClearSelection();
  // A click at (x, y) twips inside the square's label: the piece's picture
  // when the square holds a piece and the point lies on it, else the square.
  HitTarget HitTest(SquareIndex square, int x, int y) const;
  // The click the window forwards: hit test, then the piece or square handler.
  void OnBoardClick(SquareIndex square, int x, int y);

  const InputState& Input() const { return input_; }
  InputState& Input() { return input_; }

  // ---- Move input ----
  // A click on the picture of a piece of `side` standing on `square`.
  void OnPieceClick(Colour side, SquareIndex square);
  void OnSquareClick(SquareIndex square);

  // ---- Special moves and trays ----
  const CapturedTrays& Trays() const { return trays_; }
  void ShowTaken(Piece piece);
  // 'Q', 'R', 'B' or 'N'.
  void OnPromotionPictureClick(char letter);
  // A click on a visible slot of the tray that shows `piece`.
  void OnTrayClick(Piece piece, int slot);

  // ---- Notation ----
  void BuildMoveText(SquareIndex from, SquareIndex to, MoveKinds kind);
  // The SAN disambiguation of the move just made from `from` to `to` (the
  // moved piece now on `to`), judged in the position before the move.
  std::string Disambiguator(char letter, SquareIndex from, SquareIndex to) const;
  const std::string& LongMoveText() const { return longMoveText_; }

  // ---- Move lists ----
  // Player p's moves.
  MoveList& List(Player p) { return lists_[p]; }
  const MoveList& List(Player p) const { return lists_[p]; }
  ByPlayer<MoveList>& Lists() { return lists_; }
  const ByPlayer<MoveList>& Lists() const { return lists_; }
  void RecordMove(SquareIndex from, SquareIndex to, MoveKinds kind);
  void CheckGameEnd();
  // Each list gets placeholder rows up to its player's move number on the clock.
  void PadLists();
  // The context menu's "Delete Last Move" on ContextList.
  void DeleteLastMove();
  // A click in a list selects that row (as the list box does).
  void OnListClick(Player list, int row);
  // A mouse button released over a list; true when the context menu opens
  // (a right click while the edit panel is hidden), ContextList then the list.
  bool OnListMouseUp(Player list, int button);

  // ---- Announcements ----
  const SayBox& Say() const { return say_; }
  void OnSayClick(int item);

  // ---- Typed moves ----
  const EditPanelState& EditPanel() const { return editPanel_; }
  // The context menu's "Edit Move" on ContextList.
  void EditMove();
  // A key for the move edit box; returns it, or 0 when it is discarded.
  int FilterMoveKey(int key);
  // The box's text changed (the window reports every change).
  void OnMoveEditChange(const std::string& text);
  // Types `key` at the end of the box's text.
  void TypeMoveKey(int key);
  void OnEditOk();
  void OnEditCancel();
  void CloseEditPanel();
  // The king picture above `list`'s list dragged by (x, y) twips.
  void OnHeaderIconMouseMove(Player list, int button, int x, int y);
  void DragEditPanel(Player list, int x, int y);

 private:
  // Tells the change in the clock's notice of the action.
  class ChangeScope;
  // What the record does to the sheet when the clock tells it.
  friend class GameRecord;
  // After p's press: his list reaches his move number, its last row selected.
  void PadListAfterPress(Player p);
  // The side to move's flag fell: the result row ends the lists.
  void WriteFlagResult();
  // A click on `square` with a piece (or a tray piece, or a promotion) in
  // hand: a move, a capture, a promotion or a put-back. Both click handlers
  // end here.
  void DropOn(SquareIndex square);
  PendingMove& Pending() { return record_.Moves().Pending; }

  clock::ClockState& Clock() { return engine_.State(); }
  const clock::ClockState& Clock() const { return engine_.State(); }
  Player SideToMove() const { return Clock().WhiteToMove ? Player::White : Player::Black; }
  // The piece in hand still is of the colour its flag says.
  bool PickUpHolds() const;
  void MoveToEmptySquare(Player side);
  void CaptureAttempt();
  bool EnPassant(Player side);
  bool Castling(Player side);
  void PromotionTest(Player side, SquareIndex square);
  void ApplyPromotion();
  void PutBack();
  void Announce(int item);
  void AnnounceCheck(MoveList& list);
  void AnnounceMate(MoveList& list, Player side);
  void AnnounceResult(MoveList& list, int item);
  void RemoveOpponentsLastRow(Player side);
  void ReplaceRow(MoveList& list, int row, const std::string& text);
  void PlaceHeaderIconAboveList(Player list);

  clock::ClockEngine& engine_;
  GameRecord& record_;
  bool visible_ = false;
  bool ready_ = false;
  Board board_;
  CapturedTrays trays_;
  std::array<int32_t, 89> squareColours_{};
  int pieceInset_ = 0;
  InputState input_;
  std::string longMoveText_;
  ByPlayer<MoveList> lists_;
  SayBox say_;
  EditPanelState editPanel_;
};

}  // namespace kronopax::scoresheet
