// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text bases the program reads, by window. Code cites these names; the
// numbers themselves are fixed because the stored table is addressed by them.
// A base holds three texts: base + 1 Turkish, base + 2 English, base + 3 French.

#include <array>
#include <cstddef>
#include <span>

namespace kronopax::texts {

// Window captions.
inline constexpr int kClockWindowCaption = 10100;  // also the product name
// The id looked up is the base plus the language index, so this caption is 10151 in Turkish, 10152
// in English and 10153 in French.
inline constexpr int kGameFilesDialogCaption = 10150;
inline constexpr int kScoreSheetWindowCaption = 10200;
inline constexpr int kSetupDialogCaption = 10300;

// Buttons of the setup dialog and the game files dialog.
inline constexpr int kOkButton = 11010;
inline constexpr int kLoadButton = 11080;
inline constexpr int kSaveButton = 11090;
inline constexpr int kDeleteButton = 11100;
inline constexpr int kHelpButton = 11110;
inline constexpr int kCancelButton = 11120;
// A new base needs a number at least four above its lower neighbour and four below its upper one.
// Between kCancelButton (11120) and this one, 11130 would do, and in kAllTextBases it would have
// to stand between the two.
inline constexpr int kDefaultButton = 11140;
inline constexpr int kCloseButton = 11180;
inline constexpr int kBlitzButton = 11190;

// Clock window menus.
inline constexpr int kGameMenu = 21000;
inline constexpr int kGameStartItem = 21020;
// Game and score-sheet entries are interleaved in the 21000s, so a number does not tell which menu
// an entry belongs to. Choose an entry by its name, not by a range of numbers.
inline constexpr int kScoreSheetMenu = 21030;
inline constexpr int kGameLoadItem = 21040;
inline constexpr int kGameSaveItem = 21050;
inline constexpr int kGameDeleteItem = 21060;
inline constexpr int kScoreSheetPrintItem = 21070;
inline constexpr int kGameExitItem = 21080;
inline constexpr int kScoreSheetShowItem = 21090;
inline constexpr int kScoreSheetCloseItem = 21100;
inline constexpr int kClockMenu = 22000;
inline constexpr int kClockResetItem = 22020;
inline constexpr int kClockPauseItem = 22030;
inline constexpr int kClockSetupItem = 22040;
inline constexpr int kClockResumeItem = 22050;  // the pause item while paused
inline constexpr int kHelpMenu = 24000;
inline constexpr int kHelpContentsItem = 24020;
inline constexpr int kHelpAboutItem = 24030;

// Score-sheet window: labels, the announcement box and the move-list menu.
inline constexpr int kCapturedPiecesLabel = 30100;
inline constexpr int kPromoteToLabel = 30110;
inline constexpr int kSayLabel = 30120;
inline constexpr int kSayCheck = 30130;
// The rows of the announcement box lie 10 apart, from 30130 to 30160, but kSayEntries alone fixes
// their order on screen. A row is found there by its index: row 1 is this one, with the English
// text at 30142.
inline constexpr int kSayMate = 30140;
inline constexpr int kSayResign = 30150;
inline constexpr int kSayDraw = 30160;
inline constexpr int kEditMoveItem = 30400;
inline constexpr int kPrintMoveListItem = 30410;
inline constexpr int kDeleteLastMoveItem = 30420;
// The announcement box rows, top to bottom.
inline constexpr std::array<int, 4> kSayEntries = {kSayCheck, kSayMate, kSayResign, kSayDraw};

// Clock window tool tips and the pieces they are joined from.
inline constexpr int kPauseTip = 30170;
inline constexpr int kResumeTip = 30180;
// The text brings its own spaces and colon, so the number is joined straight before it: "1" and
// this piece give "1 Hour(s) : ". A translation that drops the outer spaces would run into its
// neighbours.
inline constexpr int kHoursUnit = 30190;  // " Hour(s) : "
inline constexpr int kMinutesUnit = 30200;
// Squeezed in between kMinutesUnit, whose texts end at 30203, and kTimePerGameTip, whose texts
// begin at 30211. Its own take 30206 to 30208.
inline constexpr int kSecondsUnit = 30205;
inline constexpr int kTimePerGameTip = 30210;
// Prefix and suffix stand around the number because each language needs its own words on both
// sides. With N = 40 the English pieces give "First 40 moves"; the space before the number belongs
// to this text.
inline constexpr int kFirstMovesPrefix = 30220;  // "First " & N & " moves"
inline constexpr int kFirstMovesSuffix = 30230;
// Takes the number as an ordinal, not as plain digits, so the language given to Ordinal must be
// the one the two pieces come from. For 40 that is "40th" in English, "40e" in French and "40." in
// Turkish.
inline constexpr int kAfterMovePrefix = 30240;  // "After " & Ordinal(N) & " move"
inline constexpr int kAfterMoveSuffix = 30250;
inline constexpr int kBonusTimeTip = 30260;
inline constexpr int kResetTip = 30270;
// Five above kResetTip and five below kClockTypePerGame: 30276 to 30278 hold its texts, and no
// further base fits on either side.
inline constexpr int kMoveNumberTip = 30275;
// Begins with a space, so it can be put straight behind another text. Its number follows
// kDeleteLastMoveItem (30420), and so does its place in kAllTextBases, although it is declared
// with the tool tips.
inline constexpr int kLoadedGameText = 30430;  // " (Loaded Game)"

// The clock types, in ClockType order.
inline constexpr int kClockTypePerGame = 30280;
inline constexpr int kClockTypePerMoves = 30290;
inline constexpr int kClockTypeFischer = 30300;
inline constexpr int kClockTypeHourglass = 30310;
// Numbered far from the first four types. In kAllTextBases it therefore stands at the start of the
// 47000s and not behind kClockTypeHourglass, where the ascending order would break.
inline constexpr int kClockTypeDelay = 47000;
inline constexpr int kClockTypeBronstein = 47005;
// Look a type's name up here instead of computing it. 30280 + 10 * type is right for types 0 to 3
// only: type 3 gives 30310, but type 4 is 47000 and type 5 is 47005. The index is also the
// position in the setup's clock-type list, which ends at kClockTypeComboLast, so a seventh type
// needs both changed.
inline constexpr std::array<int, 6> kClockTypeNames = {kClockTypePerGame, kClockTypePerMoves,
                                                       kClockTypeFischer, kClockTypeHourglass,
                                                       kClockTypeDelay,   kClockTypeBronstein};

// Game files dialog labels.
inline constexpr int kSavedGamesLabel = 32010;
inline constexpr int kSelectedGameLabel = 32020;

// Setup dialog. The language names sit at the fixed ids 33001 to 33003 and are
// read without the current language, see LanguageNameId.
inline constexpr int kLanguageNames = 33000;
// The setup's texts from here to kCountDownCheck rise with their numbers, and kAllTextBases
// repeats that order, so a base inserted here goes to the same place there.
inline constexpr int kClockTypeFrame = 33010;
inline constexpr int kClockTypePrompt = 33020;
// A single "&" in a Windows or Qt caption marks the shortcut letter, so an "&" that is to be seen
// is written twice in the table.
inline constexpr int kScoreSheetFrame = 33030;  // "SCORIX && MOVE NUMBER"
inline constexpr int kOpenScoreSheetCheck = 33040;
inline constexpr int kMovesPrompt = 33050;
inline constexpr int kPlayerFrame = 33060;
inline constexpr int kWhiteNameCaption = 33070;
inline constexpr int kBlackNameCaption = 33080;
// N is the number of moves, not the list position, which is one less: the default MovesCombo of 39
// stands for 40 and gives "Time for first 40 moves".
inline constexpr int kFirstPeriodPrefix = 33090;  // "Time for first " & N & " moves"
inline constexpr int kFirstPeriodSuffix = 33100;
// Uses the same N as the first-period caption, but as an ordinal. For N = 2 the English caption
// reads "Time for after 2nd move", so the plain digits would be wrong here.
inline constexpr int kSecondPeriodPrefix = 33110;  // "Time for after " & Ordinal(N) & " move"
inline constexpr int kSecondPeriodSuffix = 33120;
// The delay types caption the same column with kDelayEachMoveCaption, so the text has to be chosen
// again whenever the clock type changes.
inline constexpr int kBonusCaption = 33130;
// The period scroll bars hold minutes and the bonus bars seconds, which is why there are two unit
// texts: a value of 90 is "01:30" under both, but means an hour and a half here and a minute and a
// half under kMinutesSecondsUnit.
inline constexpr int kHoursMinutesUnit = 33140;
inline constexpr int kMinutesSecondsUnit = 33150;
inline constexpr int kCompleteGameCaption = 33160;
inline constexpr int kHoursMinutesTip = 33170;
inline constexpr int kMinutesSecondsTip = 33180;
inline constexpr int kSoundFrame = 33190;
inline constexpr int kButtonSoundCaption = 33200;
// Only four above kButtonSoundCaption, the smallest distance the check at the end of this header
// allows: 33201 to 33203 are the three texts of the button sound, and 33204 is the next free
// number.
inline constexpr int kFlagSoundCaption = 33204;
inline constexpr int kPreviewTip = 33210;
inline constexpr int kGeneralFrame = 33220;
inline constexpr int kShowMoveNumberCheck = 33230;
inline constexpr int kTurnClockCheck = 33240;
inline constexpr int kCountDownCheck = 33250;
// Shown by the setup dialog but numbered between kHelpFileName (35020) and kCopyrightCaption
// (39050). kAllTextBases lists it there, away from the other setup texts.
inline constexpr int kLanguageFrame = 37400;

// Headings of the printed move lists.
inline constexpr int kWhiteHeading = 33300;
// The three headings are reached through kMessageTexts as well, where they take the last
// positions, 31 to 33.
inline constexpr int kBlackHeading = 33310;
inline constexpr int kDateHeading = 33320;

// Display names of the sounds, in the order of the sound tables.
inline constexpr std::array<int, 5> kButtonSoundNames = {33330, 33340, 33350, 33360, 33370};
// Indexed by FlagSoundCombo, 0 to 5. The default position 1 gives 33510, so its English name is
// text 33512. Indexing an array with [] checks no range, so a position of -1 (no entry chosen)
// must be kept out before the lookup.
inline constexpr std::array<int, 6> kFlagSoundNames = {33500, 33510, 33520, 33530, 33540, 33550};

// Help.
inline constexpr int kHelpWindowTitle = 35010;
// A file name, the same in every language; no window shows it.
inline constexpr int kHelpFileName = 35020;

// About box caption labels 0 to 3.
inline constexpr int kCopyrightCaption = 39050;
inline constexpr int kProgramNameCaption = 39060;
inline constexpr int kVersionCaption = 39070;
inline constexpr int kTrademarksCaption = 39080;
// The index is the number of the label, so reordering the entries moves the captions on the box.
// Label 2 is 39070, with its English text at 39072.
inline constexpr std::array<int, 4> kAboutCaptions = {kCopyrightCaption, kProgramNameCaption,
                                                      kVersionCaption, kTrademarksCaption};

// Clock messages.
inline constexpr int kCannotKillTimerMessage = 40010;
inline constexpr int kTimerNotCreatedMessage = 40020;
inline constexpr int kResetQueryMessage = 40030;
// Exactly four above kResetQueryMessage, whose French text is 40033. Its own texts end at 40037,
// which leaves kTimerEndingProgramMessage at 40040 untouched.
inline constexpr int kCloseScoreSheetQueryMessage = 40034;
inline constexpr int kTimerEndingProgramMessage = 40040;
// The setup dialog's OK could not write the settings file; the reason follows.
inline constexpr int kSetupNotSavedMessage = 40050;

// Usage hints, joined into the three hint messages.
inline constexpr int kHintBeginGame = 40100;
inline constexpr int kHintPushButton = 40110;
inline constexpr int kHintMenuStart = 40120;
inline constexpr int kHintSpaceKey = 40130;
inline constexpr int kHintMouseButtons = 40140;
inline constexpr int kHintResetFirst = 40150;
inline constexpr int kHintChangeSetup = 40160;
inline constexpr int kHintThenBegin = 40170;
// The hints run in steps of 10 from 40100 to 40180, and their positions in kMessageTexts run along
// with them from 0 to 8.
inline constexpr int kHintOr = 40180;

// Game files messages; the pieces are joined around the game name.
inline constexpr int kLoadNoNameMessage = 40310;
// The space behind the word is part of the text, so the name follows directly: for a game called
// "Final" the message starts with "Game Final".
inline constexpr int kGamePrefix = 40320;  // "Game " & name & ...
inline constexpr int kWillBeLoadedSuffix = 40330;
inline constexpr int kNotFoundSuffix = 40340;  // with a full stop
inline constexpr int kSaveNoNameMessage = 40350;
inline constexpr int kGameNamedPrefix = 40360;
inline constexpr int kAlreadyExistsSuffix = 40370;
inline constexpr int kWillBeSavedAsPrefix = 40380;
inline constexpr int kDeleteNoNameMessage = 40390;
inline constexpr int kSavedGamePrefix = 40400;
inline constexpr int kWillBeDeletedSuffix = 40410;
// A row of its own in the table beside kNotFoundSuffix, so a change of wording in one does not
// reach the other and has to be made in both.
inline constexpr int kNotFoundNoStopSuffix = 40420;  // the delete message has no full stop
// A save or a load that failed; the reason or the files follow.
inline constexpr int kGameNotSavedMessage = 40430;
inline constexpr int kGameNotLoadedWholeMessage = 40440;
// A load refused because the game's .bin is not a whole clock record: the
// message, the file and one of the reasons.
inline constexpr int kGameNotLoadedMessage = 40450;
inline constexpr int kStateFileMissingReason = 40455;
// The reasons lie five apart, which leaves a single unused number behind each one's three texts
// (40459 before this base). No further base fits between them; a new reason needs a number
// elsewhere.
inline constexpr int kStateFileUnreadableReason = 40460;
inline constexpr int kStateFileEmptyReason = 40465;
inline constexpr int kStateFileCutShortReason = 40470;
inline constexpr int kStateFileUnknownTagReason = 40475;
// Added to the overwrite question when a save with the score sheet hidden
// removes the board and lists of the earlier save.
inline constexpr int kSavedBoardRemovedSuffix = 40480;
inline constexpr int kGameNotDeletedMessage = 40485;

// The recovery of a game the last run left unfinished.
inline constexpr int kResumeInterruptedQuestion = 40500;
inline constexpr int kInterruptedGameTitle = 40510;
inline constexpr int kRecoveredGameCaption = 40520;
inline constexpr int kInterruptedUnreadablePrefix = 40530;  // the saved game's name follows
inline constexpr int kInterruptedNotKeptPrefix = 40540;     // the reason follows

// Message box titles.
inline constexpr int kTimerTitle = 45010;
inline constexpr int kResetClockTitle = 45020;
inline constexpr int kInformationTitle = 45030;
// Four above kInformationTitle, so the two use 45031 to 45033 and 45035 to 45037. In the title
// table it comes last, at position 11, and not between its neighbours here.
inline constexpr int kCloseScoreSheetTitle = 45034;
inline constexpr int kLoadTitle = 45090;
inline constexpr int kSaveTitle = 45100;
inline constexpr int kDeleteTitle = 45110;

// Names of the pieces a tray holds, for their tool tips, by colour and kind.
inline constexpr int kWhiteQueenName = 46000;
// PieceNameBase computes these numbers instead of listing them. The names of one colour must stay
// 10 apart in the order queen, rook, bishop, knight, pawn, or a tray's tool tip names the wrong
// piece.
inline constexpr int kWhiteRookName = 46010;
inline constexpr int kWhiteBishopName = 46020;
inline constexpr int kWhiteKnightName = 46030;
inline constexpr int kWhitePawnName = 46040;
// Start of the black names, in the same order and spacing as the white ones. PieceNameBase takes
// this constant as its starting point, so the black block may move as a whole.
inline constexpr int kBlackQueenName = 46050;
inline constexpr int kBlackRookName = 46060;
inline constexpr int kBlackBishopName = 46070;
inline constexpr int kBlackKnightName = 46080;
inline constexpr int kBlackPawnName = 46090;
// The name of a piece by its code's letters ('W' or 'B', then Q R B N P); 0
// for a code without one.
constexpr int PieceNameBase(char colour, char kind) {
  // The colour picks the queen's base, from which the kinds are counted. The letter 'B' means
  // black here and bishop in the next step, so the two arguments must not be swapped. Small
  // letters match nothing.
  const int first = colour == 'W' ? kWhiteQueenName : colour == 'B' ? kBlackQueenName : 0;
  // The queen is step 0, so an unknown kind needs -1 to be told apart from her. A king, 'K', ends
  // up there too, as no name is listed for it.
  const int step = kind == 'Q'   ? 0
                   : kind == 'R' ? 1
                   : kind == 'B' ? 2
                   : kind == 'N' ? 3
                   : kind == 'P' ? 4
                                 : -1;
  // Either part unknown gives 0. Otherwise black knight, 'B' and 'N', is 46050 + 10 * 3 = 46080,
  // which is kBlackKnightName. The result is a base, still without the language index, so a caller
  // must test for 0 before adding one.
  return first == 0 || step < 0 ? 0 : first + 10 * step;
}

// Why a file operation failed, joined after a failure message (see
// error_reason.h); the last one is followed by the error's number.
inline constexpr int kNoSpaceReason = 46100;
inline constexpr int kNoPermissionReason = 46110;
inline constexpr int kNotAFolderReason = 46120;
inline constexpr int kMissingReason = 46130;
// The fallback for a code without a text of its own. With code 5 the notice reads "system error,
// code 5.", so the full stop has to come behind the number and cannot be part of this text.
inline constexpr int kOtherErrorReason = 46140;
// The full-screen item of the clock menu and the setup's "More options" dialog.
inline constexpr int kClockFullScreenItem = 47100;
// The 47100s are declared ahead of the 47010s but are higher, so they close kAllTextBases.
inline constexpr int kMoreOptionsButton = 47110;
inline constexpr int kMoreOptionsCaption = 47120;
inline constexpr int kLowTimeThresholdLabel = 47130;
inline constexpr int kLowTimeSoundCheck = 47140;

// Tournament time controls, the adjustment of the clock and the PGN extras.
inline constexpr int kDelayCaption = 47010;
// From here to kNoPgnNotice the bases lie five apart. Each keeps one unused number behind its
// texts, so an addition to this group has to go behind kDelayEachMoveCaption (47070), where 47075
// is the next in step.
inline constexpr int kClockAdjustItem = 47015;
inline constexpr int kAdjustDialogCaption = 47020;
inline constexpr int kAdjustTimeLabel = 47025;
inline constexpr int kAdjustMoveLabel = 47030;
inline constexpr int kAdjustBadInput = 47035;
inline constexpr int kExportPgnItem = 47040;
inline constexpr int kCopyPgnItem = 47045;
inline constexpr int kLivePgnItem = 47050;
inline constexpr int kPgnFileFilter = 47055;
inline constexpr int kPgnWriteFailed = 47060;
inline constexpr int kNoPgnNotice = 47065;
// The setup's bonus column as the delay types use it.
inline constexpr int kDelayEachMoveCaption = 47070;

// The entries of the shared tables the clock window fills at start-up, in
// table order. Code names an entry; its position matters only to the table.
enum class ClockLabel : std::size_t {
  // Without explicit values the entries count from 0 with no gap. An entry inserted in the middle
  // moves all later ones, so code that addresses the table by bare number would then read a
  // neighbour's text.
  PauseTip,
  ResumeTip,
  HoursUnit,
  MinutesUnit,
  TimePerGameTip,
  FirstMovesPrefix,
  FirstMovesSuffix,
  AfterMovePrefix,
  AfterMoveSuffix,
  BonusTimeTip,
  ResetTip,
  MoveNumberTip,
  // Position 12, although its base (30205) lies right behind that of MinutesUnit at position 3.
  // Position and base are independent; kClockLabelTexts connects them.
  SecondsUnit,
};
// The positions left out (9, 15 to 18) stay empty.
enum class MessageText : std::size_t {
  // The positions are written out because the table has holes and no single formula leads from a
  // position to its base. For 0 to 8 it is 40100 + 10 * position, which already fails at 10, where
  // the base is 40010.
  HintBeginGame = 0,
  HintPushButton = 1,
  HintMenuStart = 2,
  HintSpaceKey = 3,
  HintMouseButtons = 4,
  HintResetFirst = 5,
  HintChangeSetup = 6,
  HintThenBegin = 7,
  HintOr = 8,
  CannotKillTimer = 10,
  TimerNotCreated = 11,
  ResetQuery = 12,
  TimerEndingProgram = 13,
  // This and the entry before it stand in the opposite order to their bases: 13 is 40040 and 14 is
  // 40034.
  CloseScoreSheetQuery = 14,
  // After the hole the positions 19 to 30 follow the game files messages in steps of 10, from
  // 40310 to 40420.
  LoadNoName = 19,
  GamePrefix = 20,
  WillBeLoadedSuffix = 21,
  NotFoundSuffix = 22,
  SaveNoName = 23,
  GameNamedPrefix = 24,
  AlreadyExistsSuffix = 25,
  WillBeSavedAsPrefix = 26,
  DeleteNoName = 27,
  SavedGamePrefix = 28,
  WillBeDeletedSuffix = 29,
  NotFoundNoStopSuffix = 30,
  WhiteHeading = 31,
  BlackHeading = 32,
  // The highest position, which sets the size of kMessageTexts: 33 + 1 = 34 places. An entry
  // behind it needs a larger array.
  DateHeading = 33,
};
// The positions left out (3 to 7) stay empty.
enum class MessageTitle : std::size_t {
  // Positions 0 to 2 and 8 to 10 have the base 45010 + 10 * position, so Load at 8 is 45090.
  // CloseScoreSheet at 11 breaks the pattern with 45034.
  Timer = 0,
  ResetClock = 1,
  Information = 2,
  Load = 8,
  Save = 9,
  Delete = 10,
  CloseScoreSheet = 11,
};

// The text bases of those tables, by entry; 0 marks an entry that stays empty.
inline constexpr std::array<int, 13> kClockLabelTexts = [] {
  // The braces set all places to 0 first, so an entry of the enum that gets no line below still
  // compiles and counts as empty. A new entry therefore needs its line here as well as a larger
  // array.
  std::array<int, 13> b{};
  // Writes by entry, so the order of the lines below does not matter: SecondsUnit puts 30205 at
  // position 12. The cast is needed because a scoped enum does not convert to an index by itself.
  const auto set = [&b](ClockLabel e, int base) { b[static_cast<std::size_t>(e)] = base; };
  set(ClockLabel::PauseTip, kPauseTip);
  set(ClockLabel::ResumeTip, kResumeTip);
  set(ClockLabel::HoursUnit, kHoursUnit);
  set(ClockLabel::MinutesUnit, kMinutesUnit);
  set(ClockLabel::TimePerGameTip, kTimePerGameTip);
  set(ClockLabel::FirstMovesPrefix, kFirstMovesPrefix);
  set(ClockLabel::FirstMovesSuffix, kFirstMovesSuffix);
  set(ClockLabel::AfterMovePrefix, kAfterMovePrefix);
  set(ClockLabel::AfterMoveSuffix, kAfterMoveSuffix);
  set(ClockLabel::BonusTimeTip, kBonusTimeTip);
  set(ClockLabel::ResetTip, kResetTip);
  set(ClockLabel::MoveNumberTip, kMoveNumberTip);
  set(ClockLabel::SecondsUnit, kSecondsUnit);
  // The lambda is called on the spot while compiling, so the finished table is a constant and
  // needs no set-up at start-up. An entry outside the array would stop the build, since such an
  // access is not allowed in a constant expression.
  return b;
}();
inline constexpr std::array<int, 34> kMessageTexts = [] {
  // 29 of the 34 places are filled below. The five others (9 and 15 to 18) keep this 0, which a
  // reader has to test before adding the language index: 0 + 2 would ask for text 2, which belongs
  // to no base.
  std::array<int, 34> b{};
  // Works as in the table above: ResetQuery, entry 12, puts 40030 at position 12, so its English
  // text is 40032.
  const auto set = [&b](MessageText e, int base) { b[static_cast<std::size_t>(e)] = base; };
  set(MessageText::HintBeginGame, kHintBeginGame);
  set(MessageText::HintPushButton, kHintPushButton);
  set(MessageText::HintMenuStart, kHintMenuStart);
  set(MessageText::HintSpaceKey, kHintSpaceKey);
  set(MessageText::HintMouseButtons, kHintMouseButtons);
  set(MessageText::HintResetFirst, kHintResetFirst);
  set(MessageText::HintChangeSetup, kHintChangeSetup);
  set(MessageText::HintThenBegin, kHintThenBegin);
  set(MessageText::HintOr, kHintOr);
  set(MessageText::CannotKillTimer, kCannotKillTimerMessage);
  set(MessageText::TimerNotCreated, kTimerNotCreatedMessage);
  set(MessageText::ResetQuery, kResetQueryMessage);
  set(MessageText::TimerEndingProgram, kTimerEndingProgramMessage);
  set(MessageText::CloseScoreSheetQuery, kCloseScoreSheetQueryMessage);
  set(MessageText::LoadNoName, kLoadNoNameMessage);
  set(MessageText::GamePrefix, kGamePrefix);
  set(MessageText::WillBeLoadedSuffix, kWillBeLoadedSuffix);
  set(MessageText::NotFoundSuffix, kNotFoundSuffix);
  set(MessageText::SaveNoName, kSaveNoNameMessage);
  set(MessageText::GameNamedPrefix, kGameNamedPrefix);
  set(MessageText::AlreadyExistsSuffix, kAlreadyExistsSuffix);
  set(MessageText::WillBeSavedAsPrefix, kWillBeSavedAsPrefix);
  set(MessageText::DeleteNoName, kDeleteNoNameMessage);
  set(MessageText::SavedGamePrefix, kSavedGamePrefix);
  set(MessageText::WillBeDeletedSuffix, kWillBeDeletedSuffix);
  set(MessageText::NotFoundNoStopSuffix, kNotFoundNoStopSuffix);
  set(MessageText::WhiteHeading, kWhiteHeading);
  set(MessageText::BlackHeading, kBlackHeading);
  set(MessageText::DateHeading, kDateHeading);
  return b;
}();
inline constexpr std::array<int, 12> kMessageTitles = [] {
  // Seven titles are filled in and positions 3 to 7 keep the 0. The size of 12 comes from the
  // highest entry, CloseScoreSheet at 11, and not from the number of titles.
  std::array<int, 12> b{};
  const auto set = [&b](MessageTitle e, int base) { b[static_cast<std::size_t>(e)] = base; };
  set(MessageTitle::Timer, kTimerTitle);
  set(MessageTitle::ResetClock, kResetClockTitle);
  set(MessageTitle::Information, kInformationTitle);
  set(MessageTitle::Load, kLoadTitle);
  set(MessageTitle::Save, kSaveTitle);
  set(MessageTitle::Delete, kDeleteTitle);
  set(MessageTitle::CloseScoreSheet, kCloseScoreSheetTitle);
  return b;
}();

// The id of a language's own name, whatever language is in use.
constexpr int LanguageNameId(int languageIndex) { return kLanguageNames + languageIndex; }

// Every base above, ascending. A base the program reads belongs here, so the
// table test finds a caption that lacks a translation.
inline constexpr std::array kAllTextBases = {kClockWindowCaption,
                                             kGameFilesDialogCaption,
                                             kScoreSheetWindowCaption,
                                             kSetupDialogCaption,
                                             kOkButton,
                                             kLoadButton,
                                             kSaveButton,
                                             kDeleteButton,
                                             kHelpButton,
                                             kCancelButton,
                                             kDefaultButton,
                                             kCloseButton,
                                             kBlitzButton,
                                             kGameMenu,
                                             kGameStartItem,
                                             kScoreSheetMenu,
                                             kGameLoadItem,
                                             kGameSaveItem,
                                             kGameDeleteItem,
                                             kScoreSheetPrintItem,
                                             kGameExitItem,
                                             kScoreSheetShowItem,
                                             kScoreSheetCloseItem,
                                             kClockMenu,
                                             kClockResetItem,
                                             kClockPauseItem,
                                             kClockSetupItem,
                                             kClockResumeItem,
                                             kHelpMenu,
                                             kHelpContentsItem,
                                             kHelpAboutItem,
                                             kCapturedPiecesLabel,
                                             kPromoteToLabel,
                                             kSayLabel,
                                             kSayCheck,
                                             kSayMate,
                                             kSayResign,
                                             kSayDraw,
                                             kPauseTip,
                                             kResumeTip,
                                             kHoursUnit,
                                             kMinutesUnit,
                                             kSecondsUnit,
                                             kTimePerGameTip,
                                             kFirstMovesPrefix,
                                             kFirstMovesSuffix,
                                             kAfterMovePrefix,
                                             kAfterMoveSuffix,
                                             kBonusTimeTip,
                                             kResetTip,
                                             kMoveNumberTip,
                                             kClockTypePerGame,
                                             kClockTypePerMoves,
                                             kClockTypeFischer,
                                             kClockTypeHourglass,
                                             kEditMoveItem,
                                             kPrintMoveListItem,
                                             kDeleteLastMoveItem,
                                             kLoadedGameText,
                                             kSavedGamesLabel,
                                             kSelectedGameLabel,
                                             kLanguageNames,
                                             kClockTypeFrame,
                                             kClockTypePrompt,
                                             kScoreSheetFrame,
                                             kOpenScoreSheetCheck,
                                             kMovesPrompt,
                                             kPlayerFrame,
                                             kWhiteNameCaption,
                                             kBlackNameCaption,
                                             kFirstPeriodPrefix,
                                             kFirstPeriodSuffix,
                                             kSecondPeriodPrefix,
                                             kSecondPeriodSuffix,
                                             kBonusCaption,
                                             kHoursMinutesUnit,
                                             kMinutesSecondsUnit,
                                             kCompleteGameCaption,
                                             kHoursMinutesTip,
                                             kMinutesSecondsTip,
                                             kSoundFrame,
                                             kButtonSoundCaption,
                                             kFlagSoundCaption,
                                             kPreviewTip,
                                             kGeneralFrame,
                                             kShowMoveNumberCheck,
                                             kTurnClockCheck,
                                             kCountDownCheck,
                                             kWhiteHeading,
                                             kBlackHeading,
                                             kDateHeading,
                                             kButtonSoundNames[0],
                                             kButtonSoundNames[1],
                                             kButtonSoundNames[2],
                                             kButtonSoundNames[3],
                                             kButtonSoundNames[4],
                                             kFlagSoundNames[0],
                                             kFlagSoundNames[1],
                                             kFlagSoundNames[2],
                                             kFlagSoundNames[3],
                                             kFlagSoundNames[4],
                                             kFlagSoundNames[5],
                                             kHelpWindowTitle,
                                             kHelpFileName,
                                             kLanguageFrame,
                                             kCopyrightCaption,
                                             kProgramNameCaption,
                                             kVersionCaption,
                                             kTrademarksCaption,
                                             kCannotKillTimerMessage,
                                             kTimerNotCreatedMessage,
                                             kResetQueryMessage,
                                             kCloseScoreSheetQueryMessage,
                                             kTimerEndingProgramMessage,
                                             kSetupNotSavedMessage,
                                             kHintBeginGame,
                                             kHintPushButton,
                                             kHintMenuStart,
                                             kHintSpaceKey,
                                             kHintMouseButtons,
                                             kHintResetFirst,
                                             kHintChangeSetup,
                                             kHintThenBegin,
                                             kHintOr,
                                             kLoadNoNameMessage,
                                             kGamePrefix,
                                             kWillBeLoadedSuffix,
                                             kNotFoundSuffix,
                                             kSaveNoNameMessage,
                                             kGameNamedPrefix,
                                             kAlreadyExistsSuffix,
                                             kWillBeSavedAsPrefix,
                                             kDeleteNoNameMessage,
                                             kSavedGamePrefix,
                                             kWillBeDeletedSuffix,
                                             kNotFoundNoStopSuffix,
                                             kGameNotSavedMessage,
                                             kGameNotLoadedWholeMessage,
                                             kGameNotLoadedMessage,
                                             kStateFileMissingReason,
                                             kStateFileUnreadableReason,
                                             kStateFileEmptyReason,
                                             kStateFileCutShortReason,
                                             kStateFileUnknownTagReason,
                                             kSavedBoardRemovedSuffix,
                                             kGameNotDeletedMessage,
                                             kResumeInterruptedQuestion,
                                             kInterruptedGameTitle,
                                             kRecoveredGameCaption,
                                             kInterruptedUnreadablePrefix,
                                             kInterruptedNotKeptPrefix,
                                             kTimerTitle,
                                             kResetClockTitle,
                                             kInformationTitle,
                                             kCloseScoreSheetTitle,
                                             kLoadTitle,
                                             kSaveTitle,
                                             kDeleteTitle,
                                             kWhiteQueenName,
                                             kWhiteRookName,
                                             kWhiteBishopName,
                                             kWhiteKnightName,
                                             kWhitePawnName,
                                             kBlackQueenName,
                                             kBlackRookName,
                                             kBlackBishopName,
                                             kBlackKnightName,
                                             kBlackPawnName,
                                             kNoSpaceReason,
                                             kNoPermissionReason,
                                             kNotAFolderReason,
                                             kMissingReason,
                                             kOtherErrorReason,
                                             kClockTypeDelay,
                                             kClockTypeBronstein,
                                             kDelayCaption,
                                             kClockAdjustItem,
                                             kAdjustDialogCaption,
                                             kAdjustTimeLabel,
                                             kAdjustMoveLabel,
                                             kAdjustBadInput,
                                             kExportPgnItem,
                                             kCopyPgnItem,
                                             kLivePgnItem,
                                             kPgnFileFilter,
                                             kPgnWriteFailed,
                                             kNoPgnNotice,
                                             kDelayEachMoveCaption,
                                             kClockFullScreenItem,
                                             kMoreOptionsButton,
                                             kMoreOptionsCaption,
                                             kLowTimeThresholdLabel,
                                             kLowTimeSoundCheck};

// Hands out a view of the constant array, not a copy. It stays valid as long as the program runs
// and keeps the ascending order.
constexpr std::span<const int> AllTextBases() { return kAllTextBases; }

// Three texts per base must fit before the next base starts.
constexpr bool BasesLeaveRoomForThreeTexts() {
  // Begins at the second base, because each one is compared with the one before it. The last base
  // has no successor, so nothing limits it from above.
  for (std::size_t i = 1; i < kAllTextBases.size(); ++i) {
    // The three texts take base + 1 to base + 3, so the next base may start at base + 4 at the
    // earliest: 33200 and 33204 just pass. A base listed twice gives 0 and one out of order a
    // negative difference, so both fail here too.
    if (kAllTextBases[i] - kAllTextBases[i - 1] < 4) return false;
  }
  return true;
}
// Evaluated while compiling, so a misplaced number stops the build. It looks only at the bases
// listed in kAllTextBases; a new constant is covered once it has been entered there.
static_assert(BasesLeaveRoomForThreeTexts(), "text bases out of order or too close together");

}  // namespace kronopax::texts
