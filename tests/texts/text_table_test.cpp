// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "texts/error_reason.h"
#include "texts/ordinal.h"
#include "texts/text_bases.h"
#include "texts/text_table.h"

namespace kronopax::texts {
namespace {

// Checks the built-in text table and the helpers that pick texts from it. A text's id is its row's
// base plus the language index, 1 for Turkish, 2 for English and 3 for French, so most tests walk
// a list of bases and look up each language in turn. AllTextBases is the yardstick: the table, the
// English list below and the stored texts.tsv must all cover exactly those bases. Other tests join
// texts around a value, as captions and messages do, or search the help pages for them. The rest
// cover ordinals, piece names, error reasons and the shared index tables. The table is only read,
// so the tests can run in any order.
const TextTable& Table() { return TextTable::Builtin(); }

TEST(TextTable, ParsesRowsKeepingBlanksAndSkippingBadRows) {
  // The first data row ends in CR LF, the second has a base that is not a number, and the third
  // has only two texts. Only the first may survive.
  const TextTable t = TextTable::Parse(
      "base\tturkish\tenglish\tfrench\n"
      "30190\t Saat : \t Hour(s) : \t Heure(s)\r\n"
      "oops\ta\tb\tc\n"
      "30200\tonly\ttwo\n");
  EXPECT_EQ(t.Lookup(30190, kTurkish), " Saat : ");
  EXPECT_EQ(t.Lookup(30190, kEnglish), " Hour(s) : ");
  // 30193 is 30190 + 3, the French text. It is the last cell of its row, so a carriage return left
  // on by the parser would show up here.
  EXPECT_EQ(t.Text(30193), " Heure(s)");
  // 30202 would be the English text of the row with a missing cell. That row has to be dropped
  // whole, not stored with the texts it does have.
  EXPECT_FALSE(t.Has(30202));
  // Size counts texts, not rows: one good row gives three.
  EXPECT_EQ(t.Size(), 3u);
}

// The rows whose Turkish and French wording is fixed, the About box labels in
// Turkish, and the names that read the same in every language.
TEST(TextTable, LooksUpEachLanguageAtBasePlusLanguageIndex) {
  // A null french means the French wording is not pinned here, and the loop then leaves it out.
  struct Row {
    int base;
    const char* turkish;
    const char* english;
    const char* french;
  };
  const Row rows[] = {
      {22030, "Duraklat", "Pause", "Pause"},
      {30190, " Saat : ", " Hour(s) : ", " Heure(s) : "},
      {30280, "OYUN / DAKIKA", "MINUTE(s) PER GAME", "MINUTE(s) PAR PARTIE"},
      {33010, "SAAT TIPI", "CLOCK TYPE", "TYPE DE PENDULE"},
      {33140, "SS : DD", "HH : MM", "HH : MM"},
      {33240, "Saati Çevir", "Turn Clock", "Inverser la pendule"},
      {40030, "Bu islem saati baslangiç durumuna getirecektir. Devam etmek istiyor musunuz?",
       "This will Reset the clock. Do you want to continue anyway?",
       "La pendule va être remise à son état initial. Voulez-vous continuer ?"},
      {39050, "Kopyalama Haklari :", "Copyright Notice :", nullptr},
      {39060, "Program Ismi :", "Program Name :", nullptr},
      {39070, "Versiyon :", "Version :", nullptr},
      {39080, "Ticari Markalar :", "Legal Trademarks :", nullptr},
      {10100, "KRONOPAX", "KRONOPAX", "KRONOPAX"},
      {10200, "SCORIX", "SCORIX", "SCORIX"},
      {35020, "\\KRONOPAX.chm", "\\KRONOPAX.chm", "\\KRONOPAX.chm"},
  };
  // Each wording is read both by base and language and by the finished id, so the two ways in
  // cannot drift apart. For 22030, "Duraklat" must also be text 22031 and "Pause" text 22032.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.base);
    EXPECT_EQ(Table().Lookup(r.base, kTurkish), r.turkish);
    EXPECT_EQ(Table().Text(r.base + 1), r.turkish);
    EXPECT_EQ(Table().Lookup(r.base, kEnglish), r.english);
    EXPECT_EQ(Table().Text(r.base + 2), r.english);
    if (r.french) {
      EXPECT_EQ(Table().Lookup(r.base, kFrench), r.french);
    }
  }
}

// Unlike other rows, this one holds no translations: each column names its own language in that
// language. The ids are checked through LanguageNameId and again as plain numbers, so a change to
// the helper alone is noticed.
TEST(TextTable, LanguageNamesSitAtTheirFixedIds) {
  EXPECT_EQ(Table().Text(LanguageNameId(kTurkish)), "Türkçe");
  EXPECT_EQ(Table().Text(LanguageNameId(kEnglish)), "English");
  EXPECT_EQ(Table().Text(LanguageNameId(kFrench)), "Français");
  EXPECT_EQ(Table().Text(33001), "Türkçe");
  EXPECT_EQ(Table().Text(33002), "English");
  EXPECT_EQ(Table().Text(33003), "Français");
  // The product name is read at this one id whatever the language.
  EXPECT_EQ(Table().Text(10102), "KRONOPAX");
}

// Has proves that an entry exists even where its text is empty, which Lookup alone would not show.
// The size check at the end then catches extra rows: with every expected id present, a surplus
// text makes the total exceed three per base.
TEST(TextTable, EveryBaseTheProgramReadsHasThreeTexts) {
  for (int base : AllTextBases()) {
    SCOPED_TRACE(base);
    for (int language : {kTurkish, kEnglish, kFrench}) {
      EXPECT_TRUE(Table().Has(TextId(base, language))) << "language " << language;
      // Turkish puts the ordinal first ("40. hamleden sonra"): nothing goes before it.
      const bool emptyOnPurpose =
          language == kTurkish && (base == kAfterMovePrefix || base == kSecondPeriodPrefix);
      // The comparison works both ways: a text missing elsewhere fails, and so does a Turkish
      // prefix that is no longer empty.
      EXPECT_EQ(Table().Lookup(base, language).empty(), emptyOnPurpose) << "language " << language;
    }
  }
  // ...and it holds nothing the program does not read.
  EXPECT_EQ(Table().Size(), 3 * AllTextBases().size());
}

TEST(TextTable, EnglishTextsAreExact) {
  struct Row {
    int base;
    const char* english;
  };
  // These are the texts as stored, so ampersands are still doubled and blanks at either end count
  // as part of the text. The order of the rows does not matter to the checks, but a new base needs
  // a row here.
  const Row rows[] = {
      {10100, "KRONOPAX"},
      {10150, "FILE MANAGEMENT"},
      {10200, "SCORIX"},
      {10300, "SETUP"},
      {11010, "OK"},
      {11080, "LOAD"},
      {11090, "SAVE"},
      {11100, "DELETE"},
      {11110, "HELP"},
      {11120, "CANCEL"},
      {11140, "DEFAULT"},
      {11180, "CLOSE"},
      {11190, "BLITZ"},
      {21000, "Game"},
      {21020, "Start"},
      {21030, "Scorix"},
      {21040, "Load"},
      {21050, "Save"},
      {21060, "Delete"},
      {21070, "Print"},
      {21080, "Exit"},
      {21090, "Show"},
      {21100, "Close"},
      {22000, "Clock"},
      {22020, "Reset"},
      {22030, "Pause"},
      {22040, "Setup"},
      {22050, "Resume"},
      {24000, "Help"},
      {24020, "KRONOPAX Contents"},
      {24030, "About..."},
      {30100, "Captured Pieces"},
      {30110, "Promote to..."},
      {30120, "Say"},
      {30130, "Check"},
      {30140, "Mate"},
      {30150, "Resign"},
      {30160, "Draw"},
      {30170, "Pause"},
      {30180, "Resume"},
      {30190, " Hour(s) : "},
      {30200, " Min(s)"},
      {30205, " Sec(s)"},
      {30210, "Time per game"},
      {30220, "First "},
      {30230, " moves"},
      {30240, "After "},
      {30250, " move"},
      {30260, "Bonus time"},
      {30270, "Reset"},
      {30275, "Move Number"},
      {30280, "MINUTE(s) PER GAME"},
      {30290, "MINUTE(s) PER MOVES"},
      {30300, "FISCHER TIMER"},
      {30310, "HOURGLASS"},
      {30400, "Edit Move"},
      {30410, "Print Move List"},
      {30420, "Delete Last Move"},
      {30430, " (Loaded Game)"},
      {32010, " Saved Game(s) :"},
      {32020, " Selected Game :"},
      {33010, "CLOCK TYPE"},
      {33020, " Select Clock Type :"},
      {33030, "SCORIX && MOVE NUMBER"},
      {33040, "Open SCORIX"},
      {33050, "Move amount for first part of the game :"},
      {33060, "PLAYER NAME && TIME VALUES"},
      {33070, " White Player Name :"},
      {33080, " Black Player Name :"},
      {33090, "Time for first "},
      {33100, " moves"},
      {33110, "Time for after "},
      {33120, " move"},
      {33130, "Bonus time for each move"},
      {33140, "HH : MM"},
      {33150, "MM : SS"},
      {33160, "Time for complete game"},
      {33170, "Hour(s) : Minute(s)"},
      {33180, "Minute(s) : Second(s)"},
      {33190, "SOUND"},
      {33200, "Button Sound :"},
      {33204, "Flag Sound :"},
      {33210, "Preview"},
      {33220, "MISCELLANEOUS"},
      {33230, "Show Move Number"},
      {33240, "Turn Clock"},
      {33250, "Count Time Down"},
      {33300, "White"},
      {33310, "Black"},
      {33320, "Date"},
      {33330, "No Sound"},
      {33340, "Button Pushed"},
      {33350, "Click"},
      {33360, "Typewriter"},
      {33370, "Trak"},
      {33500, "No Sound"},
      {33510, "Flag"},
      {33520, "Clap"},
      {33530, "Cash"},
      {33540, "Glass"},
      {33550, "Tada"},
      {35010, "Help for KRONOPAX"},
      {35020, "\\KRONOPAX.chm"},
      {37400, "LANGUAGE"},
      {39050, "Copyright Notice :"},
      {39060, "Program Name :"},
      {39070, "Version :"},
      {39080, "Legal Trademarks :"},
      {40010, "Can not kill the timer."},
      {40020, "Timer can not be created."},
      {40030, "This will Reset the clock. Do you want to continue anyway?"},
      {40034,
       "Closing SCORIX will reset board position and written moves. Do you want to continue?"},
      {40040, "Timer not created. Ending program."},
      {40050, "The setup could not be saved: "},
      {40100, "To begin to a new game, "},
      {40110, "push :: Button, "},
      {40120, "select START from Game Menu [Ctrl+T], "},
      {40130, "keySPACE from keyboard or, "},
      {40140, "Left  |  Right buttons of the mouse."},
      {40150, "To continue, first RESET [Ctrl+R] the clock from Clock Menu."},
      {40160, "To change the clock settings, select SETUP [Ctrl+S] from Clock Menu."},
      {40170, "Then to begin a new game, "},
      {40180, "Or,"},
      {40310, "Select a game from the list to load."},
      {40320, "Game "},
      {40330, " will be loaded."},
      {40340, " could not be found."},
      {40350, "Enter a name to textbox to save your game."},
      {40360, "The game named "},
      {40370, " already exists. Do you want to overwrite?"},
      {40380, "The game will be saved as : "},
      {40390, "Select a game from the list to delete."},
      {40400, "Saved game "},
      {40410, " will be deleted."},
      {40420, " could not be found"},
      {40430, "The game could not be saved: "},
      {40440, "These files of the game could not be read and were skipped: "},
      {40450,
       "The game was not loaded; the game on the board stays as it was. Its clock file is "
       "damaged: "},
      {40455, "the file is missing"},
      {40460, "the file cannot be read"},
      {40465, "the file is empty"},
      {40470, "the file ends before the clock record is complete"},
      {40475, "the file holds a value of an unknown type"},
      {40480, " SCORIX is closed, so the saved board and move lists of this game will be removed."},
      {40485, "The game could not be deleted: "},
      {40500, "The last game was interrupted. Resume it?"},
      {40510, "Interrupted Game"},
      {40520, "Recovered Game"},
      {40530,
       "The interrupted game could not be read. Its files were kept among the saved games as: "},
      {40540,
       "The interrupted game could not be kept among the saved games; it stays where it is and is "
       "offered again at the next start: "},
      {45010, "Timer"},
      {45020, "Reset Clock"},
      {45030, "Information"},
      {45034, "Close Scorix Query"},
      {45090, "LOAD Information"},
      {45100, "SAVE Information"},
      {45110, "DELETE Information"},
      {46000, "White queen"},
      {46010, "White rook"},
      {46020, "White bishop"},
      {46030, "White knight"},
      {46040, "White pawn"},
      {46050, "Black queen"},
      {46060, "Black rook"},
      {46070, "Black bishop"},
      {46080, "Black knight"},
      {46090, "Black pawn"},
      {46100, "there is no space left on the disk"},
      {46110, "access is denied"},
      {46120, "part of the path is not a folder"},
      {46130, "the file or folder does not exist"},
      {46140, "system error, code "},
      {47000, "DELAY"},
      {47005, "BRONSTEIN"},
      {47010, "Delay "},
      {47015, "Adjust Time..."},
      {47020, "ADJUST TIME"},
      {47025, "Time (h:mm:ss):"},
      {47030, "Move number:"},
      {47035,
       "Enter each time as h:mm:ss (at most 99:59:59) and each move number from 0 to 9999; "
       "White's number must equal Black's or be one more."},
      {47040, "Export PGN..."},
      {47045, "Copy PGN"},
      {47050, "Live PGN File..."},
      {47055, "PGN files (*.pgn)"},
      {47060, "The PGN file could not be written: "},
      {47070, "Delay for each move"},
      {47065, "This game has no PGN: some moves were not recorded."},
      {47100, "Full Screen"},
      {47110, "More Options..."},
      {47120, "MORE OPTIONS"},
      {47130, "Warn when this many seconds are left (0 = off):"},
      {47140, "Play a short sound at the warning"},
  };
  // Collects the bases listed above, so that the second loop can find a base that was added to the
  // program without its English wording being pinned here.
  std::set<int> seen;
  for (const Row& r : rows) {
    EXPECT_EQ(Table().Lookup(r.base, kEnglish), r.english) << "base " << r.base;
    seen.insert(r.base);
  }
  // Every base the program reads is in the list above, save the language names.
  for (int base : AllTextBases()) {
    // The language names are left out because their English column holds only "English"; they have
    // a test of their own above.
    if (base != kLanguageNames) {
      EXPECT_EQ(seen.count(base), 1u) << "base " << base;
    }
  }
}

// A translation has a blank at either end exactly where its English text has
// one: captions and messages are joined end to end. The Turkish texts that
// stand before an ordinal are empty, so they end in no blank.
TEST(TextTable, TranslationsKeepTheBlanksTheJoinsNeed) {
  // The empty check comes first because front() and back() must not be called on an empty string.
  auto leads = [](const std::string& s) { return !s.empty() && s.front() == ' '; };
  auto trails = [](const std::string& s) { return !s.empty() && s.back() == ' '; };
  for (int base : AllTextBases()) {
    const std::string english = Table().Lookup(base, kEnglish);
    for (int language : {kTurkish, kFrench}) {
      SCOPED_TRACE(testing::Message() << "base " << base << " language " << language);
      const std::string text = Table().Lookup(base, language);
      // Without this, the empty Turkish prefixes would fail, since the English "After " ends in a
      // blank and they cannot.
      if (text.empty()) continue;
      // Equality also catches a surplus blank, not just a missing one. The English " Hour(s) : "
      // has a blank at both ends, and so must " Saat : ".
      EXPECT_EQ(leads(text), leads(english)) << '"' << text << '"';
      EXPECT_EQ(trails(text), trails(english)) << '"' << text << '"';
    }
  }
}

// A single "&" would turn the next letter into an access key.
TEST(TextTable, AmpersandsComeInPairs) {
  for (int base : AllTextBases()) {
    for (int language : {kTurkish, kEnglish, kFrench}) {
      const std::string text = Table().Lookup(base, language);
      // Length of the current unbroken run of ampersands.
      size_t run = 0;
      // The added full stop ends a run that reaches the end of the text. Without it, a text ending
      // in "&" would never have that run checked.
      for (char c : text + '.') {
        if (c == '&') {
          ++run;
        } else {
          // In "SCORIX && MOVE NUMBER" the run is 2 when the blank after it is reached, which
          // passes; a lone "&" gives 1 and fails. Ordinary letters arrive with a run of 0.
          EXPECT_EQ(run % 2, 0u) << "base " << base << ": \"" << text << '"';
          run = 0;
        }
      }
    }
  }
}

TEST(TextTable, JoinedCaptionsReadWholeInEveryLanguage) {
  // Adds nothing between the parts, so each blank in the result has to come from the table or the
  // value.
  auto join = [](int language, int before, const std::string& value, int after) {
    return Table().Lookup(before, language) + value + Table().Lookup(after, language);
  };
  // The ordinals come from Ordinal itself, so these rows also prove that its endings fit the texts
  // around them.
  const std::string th40 = Ordinal(40, kEnglish), e40 = Ordinal(40, kFrench),
                    tr40 = Ordinal(40, kTurkish);
  struct Row {
    int language;
    int before;
    std::string value;
    int after;
    const char* joined;
  };
  // Word order differs by language, which is why both a prefix and a suffix exist. English splits
  // as "After " + "40th" + " move", while Turkish is an empty prefix + "40." + " hamleden sonra".
  // The number 1 is tried in French because it alone takes "er".
  const Row rows[] = {
      {kEnglish, kFirstPeriodPrefix, "40", kFirstPeriodSuffix, "Time for first 40 moves"},
      {kTurkish, kFirstPeriodPrefix, "40", kFirstPeriodSuffix, "Ilk 40 hamle için süre"},
      {kFrench, kFirstPeriodPrefix, "40", kFirstPeriodSuffix, "Temps pour les 40 premiers coups"},
      {kEnglish, kSecondPeriodPrefix, th40, kSecondPeriodSuffix, "Time for after 40th move"},
      {kTurkish, kSecondPeriodPrefix, tr40, kSecondPeriodSuffix, "40. hamleden sonraki süre"},
      {kFrench, kSecondPeriodPrefix, e40, kSecondPeriodSuffix, "Temps après le 40e coup"},
      {kFrench, kSecondPeriodPrefix, Ordinal(1, kFrench), kSecondPeriodSuffix,
       "Temps après le 1er coup"},
      {kEnglish, kFirstMovesPrefix, "40", kFirstMovesSuffix, "First 40 moves"},
      {kTurkish, kFirstMovesPrefix, "40", kFirstMovesSuffix, "Ilk 40 hamle"},
      {kFrench, kFirstMovesPrefix, "40", kFirstMovesSuffix, "Les 40 premiers coups"},
      {kEnglish, kAfterMovePrefix, th40, kAfterMoveSuffix, "After 40th move"},
      {kTurkish, kAfterMovePrefix, tr40, kAfterMoveSuffix, "40. hamleden sonra"},
      {kFrench, kAfterMovePrefix, e40, kAfterMoveSuffix, "Après le 40e coup"},
      {kEnglish, kHoursUnit, "20", kMinutesUnit, " Hour(s) : 20 Min(s)"},
      {kTurkish, kHoursUnit, "20", kMinutesUnit, " Saat : 20 Dakika"},
      {kFrench, kHoursUnit, "20", kMinutesUnit, " Heure(s) : 20 min"},
      {kEnglish, kGamePrefix, "Anna-Ben", kWillBeLoadedSuffix, "Game Anna-Ben will be loaded."},
      {kTurkish, kGamePrefix, "Anna-Ben", kWillBeLoadedSuffix, "Oyun Anna-Ben yüklenecek."},
      {kFrench, kGamePrefix, "Anna-Ben", kWillBeLoadedSuffix,
       "La partie Anna-Ben va être chargée."},
      {kEnglish, kGameNamedPrefix, "x", kAlreadyExistsSuffix,
       "The game named x already exists. Do you want to overwrite?"},
      {kTurkish, kGameNamedPrefix, "x", kAlreadyExistsSuffix,
       "Adi x olan oyun zaten var. Üzerine yazmak istiyor musunuz?"},
      {kEnglish, kGamePrefix, "x", kNotFoundNoStopSuffix, "Game x could not be found"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(join(r.language, r.before, r.value, r.after), r.joined);
  }
}

// The help pages quote the saved-games and recovery messages and the reasons
// of a failed save as the program shows them: a text changed in the table
// must be changed on its page too.
TEST(TextTable, TheHelpPagesQuoteTheGameFileMessagesAsTheTableHasThem) {
  // A message or reason quoted on the help pages belongs in this list; one that is left out can
  // change in the table without this test noticing.
  const int bases[] = {kGameNotSavedMessage,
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
                       kNoSpaceReason,
                       kNoPermissionReason,
                       kNotAFolderReason,
                       kMissingReason,
                       kOtherErrorReason};
  struct Page {
    int language;
    const char* page;
    const char* name;  // the word the page puts where the game's name goes
  };
  for (const auto& [language, page, name] :
       {Page{kTurkish, "tr", "ad"}, Page{kEnglish, "en", "name"}, Page{kFrench, "fr", "nom"}}) {
    SCOPED_TRACE(page);
    // KRONOPAX_SOURCE_DIR has to be a string literal, since it is joined to the path at compile
    // time. For Turkish the path ends in resources/help/help_tr.html.
    std::ifstream in(std::string(KRONOPAX_SOURCE_DIR "/resources/help/help_") + page + ".html");
    std::stringstream html;
    html << in.rdbuf();
    const std::string text = html.str();
    // A page that could not be opened gives an empty string. Stopping here reports that once
    // instead of failing for every base.
    ASSERT_FALSE(text.empty());
    for (int base : bases) {
      // This is a plain search of the raw HTML, so the page must hold each text unbroken: a tag, a
      // line break or a character entity inside the quoted words would hide it.
      EXPECT_NE(text.find(Table().Lookup(base, language)), std::string::npos) << "base " << base;
    }
    // The overwrite question as it reads with the removal warning added.
    const std::string overwrite = Table().Lookup(kGameNamedPrefix, language) + name +
                                  Table().Lookup(kAlreadyExistsSuffix, language) +
                                  Table().Lookup(kSavedBoardRemovedSuffix, language);
    // The question and the warning are searched for as one string, so the page must show them
    // together and in this order. In English it starts "The game named name already exists."
    EXPECT_NE(text.find(overwrite), std::string::npos) << overwrite;
  }
}

TEST(Ordinal, EachLanguageWritesItsOwn) {
  struct Row {
    int number;
    const char* english;
    const char* french;
    const char* turkish;
  };
  // English needs the most cases: 11, 12 and 13 take "th", and so do 111 and 112, while 21, 22, 23
  // and 101 go back to "st", "nd" and "rd". French gives "er" to 1 only, so 21 is "21e". Turkish
  // adds a full stop to every number.
  const Row rows[] = {
      {1, "1st", "1er", "1."},        {2, "2nd", "2e", "2."},
      {3, "3rd", "3e", "3."},         {4, "4th", "4e", "4."},
      {11, "11th", "11e", "11."},     {12, "12th", "12e", "12."},
      {13, "13th", "13e", "13."},     {21, "21st", "21e", "21."},
      {22, "22nd", "22e", "22."},     {23, "23rd", "23e", "23."},
      {40, "40th", "40e", "40."},     {101, "101st", "101e", "101."},
      {111, "111th", "111e", "111."}, {112, "112th", "112e", "112."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.number);
    EXPECT_EQ(Ordinal(r.number, kEnglish), r.english);
    EXPECT_EQ(Ordinal(r.number, kFrench), r.french);
    EXPECT_EQ(Ordinal(r.number, kTurkish), r.turkish);
  }
}

TEST(PieceNames, EachTrayCodeHasItsName) {
  struct Row {
    const char* code;
    const char *turkish, *english, *french;
  };
  const Row rows[] = {
      {"WQ", "Beyaz vezir", "White queen", "Dame blanche"},
      {"WN", "Beyaz at", "White knight", "Cavalier blanc"},
      {"WP", "Beyaz piyon", "White pawn", "Pion blanc"},
      {"BR", "Siyah kale", "Black rook", "Tour noire"},
      {"BB", "Siyah fil", "Black bishop", "Fou noir"},
      {"BP", "Siyah piyon", "Black pawn", "Pion noir"},
  };
  for (const Row& r : rows) {
    // The first letter is the colour and the second the kind. "B" means black in one place and
    // bishop in the other, so "BB" is the black bishop and swapping the arguments would name the
    // wrong piece.
    const int base = PieceNameBase(r.code[0], r.code[1]);
    EXPECT_EQ(Table().Lookup(base, kTurkish), r.turkish) << r.code;
    EXPECT_EQ(Table().Lookup(base, kEnglish), r.english) << r.code;
    EXPECT_EQ(Table().Lookup(base, kFrench), r.french) << r.code;
  }
  // Every tray code has a name of its own; a king or a stray code has none.
  std::set<int> bases;
  // Two colours times five kinds give ten codes. The set drops duplicates, so a size of ten proves
  // that no two pieces share a name.
  for (char colour : {'W', 'B'})
    for (char kind : {'Q', 'R', 'B', 'N', 'P'}) bases.insert(PieceNameBase(colour, kind));
  EXPECT_EQ(bases.size(), 10u);
  // 0 is the answer for a code without a name, so no real piece may get it.
  EXPECT_EQ(bases.count(0), 0u);
  EXPECT_EQ(PieceNameBase('W', 'K'), 0);
  // The kind is valid here but the colour is not, so both letters have to be checked.
  EXPECT_EQ(PieceNameBase('O', 'P'), 0);
}

TEST(ErrorReason, EachSystemErrorGetsItsText) {
  struct Row {
    std::error_code error;
    int base;
  };
  // The same errno value can arrive in either category: std::make_error_code gives the generic
  // one, while file system calls usually report the system one. Several rows use both, because
  // comparing only with an exact code of one category would miss the other.
  const auto generic = [](int e) { return std::error_code(e, std::generic_category()); };
  const auto system = [](int e) { return std::error_code(e, std::system_category()); };
  // A full quota and a file that is too large count as no space, and a read-only file system
  // counts as denied access. Whatever has no reason of its own, the empty error code included,
  // falls to kOtherErrorReason.
  const Row rows[] = {
      {generic(ENOSPC), kNoSpaceReason},      {system(ENOSPC), kNoSpaceReason},
      {generic(EDQUOT), kNoSpaceReason},      {generic(EFBIG), kNoSpaceReason},
      {generic(EACCES), kNoPermissionReason}, {system(EACCES), kNoPermissionReason},
      {generic(EPERM), kNoPermissionReason},  {generic(EROFS), kNoPermissionReason},
      {generic(ENOTDIR), kNotAFolderReason},  {system(ENOTDIR), kNotAFolderReason},
      {generic(ENOENT), kMissingReason},      {system(ENOENT), kMissingReason},
      {generic(EIO), kOtherErrorReason},      {generic(EISDIR), kOtherErrorReason},
      {std::error_code(), kOtherErrorReason},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ErrorReasonBase(r.error), r.base) << r.error.message();
  }
}

TEST(ErrorReason, TheNoticeReadsInTheProgramsLanguage) {
  const auto error = [](std::errc e) { return std::make_error_code(e); };
  struct Row {
    int language;
    std::error_code error;
    const char* text;
  };
  // The table's reasons carry no full stop, so ErrorReasonText has to add it. The general reason
  // also gets the number: "system error, code " + 5 + "." for EIO. The 5 and 21 are the errno
  // values of EIO and EISDIR on Linux.
  const Row rows[] = {
      {kEnglish, error(std::errc::no_space_on_device), "there is no space left on the disk."},
      {kFrench, error(std::errc::permission_denied), "l'accès est refusé."},
      {kTurkish, error(std::errc::not_a_directory), "yolun bir parçasi klasör degil."},
      {kFrench, error(std::errc::no_such_file_or_directory),
       "le fichier ou le dossier n'existe pas."},
      {kEnglish, std::error_code(EIO, std::generic_category()), "system error, code 5."},
      {kTurkish, std::error_code(EIO, std::system_category()), "sistem hatasi, kod 5."},
      {kFrench, std::error_code(EISDIR, std::generic_category()), "erreur système, code 21."},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ErrorReasonText(Table(), r.language, r.error), r.text);
  }
}

TEST(TextBases, SharedTablesListTheirEntriesInOrder) {
  // The position in this list is the index into kClockLabelTexts, so a label added there needs its
  // wording here at the same place. The seconds unit stands last, away from hours and minutes.
  const char* clockLabels[] = {"Pause",  "Resume",      " Hour(s) : ", " Min(s)", "Time per game",
                               "First ", " moves",      "After ",      " move",   "Bonus time",
                               "Reset",  "Move Number", " Sec(s)"};
  for (size_t i = 0; i < kClockLabelTexts.size(); ++i) {
    EXPECT_EQ(Table().Lookup(kClockLabelTexts[i], kEnglish), clockLabels[i]) << "entry " << i;
  }
  // Messages 19 to 30 are the game files texts in steps of ten; 9 and 15 to 18 stay empty.
  for (int i = 19; i <= 30; ++i) EXPECT_EQ(kMessageTexts[i], 40310 + 10 * (i - 19));
  // 0 marks an index without a text. The run before it goes from 40310 at index 19 to 40310 + 10 *
  // 11 = 40420 at index 30.
  for (int i : {9, 15, 16, 17, 18}) EXPECT_EQ(kMessageTexts[i], 0);
  EXPECT_EQ(kMessageTexts[4], 40140);
  EXPECT_EQ(kMessageTexts[14], 40034);
  // This entry reuses the "Date" label from the setup texts, so the numbers in this table cannot
  // be worked out from the index.
  EXPECT_EQ(kMessageTexts[33], 33320);
  // Indexes 3 to 7 have no title and hold 0. Index 11, the question about closing Scorix, is 45034
  // and so breaks the steps of ten.
  const int titles[] = {45010, 45020, 45030, 0, 0, 0, 0, 0, 45090, 45100, 45110, 45034};
  EXPECT_TRUE(std::equal(std::begin(titles), std::end(titles), kMessageTitles.begin()));
}

// Decodes UTF-8; nullopt for a malformed or overlong sequence.
std::optional<std::vector<uint32_t>> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  // The loop header has no step: the end of the body moves i past the whole sequence.
  for (size_t i = 0; i < s.size();) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the one-byte test below
    // without this cast.
    const auto lead = static_cast<unsigned char>(s[i]);
    // The number of bytes that follow the lead byte. 4 marks a byte that cannot start a sequence,
    // such as a stray continuation byte.
    const size_t extra = lead < 0x80             ? 0
                         : (lead & 0xE0) == 0xC0 ? 1
                         : (lead & 0xF0) == 0xE0 ? 2
                         : (lead & 0xF8) == 0xF0 ? 3
                                                 : 4;
    // The last byte needed is s[i + extra], so it must lie inside the string. A lone 0xC3 at the
    // end gives 0 + 1 >= 1 and is refused.
    if (extra == 4 || i + extra >= s.size()) return std::nullopt;
    // The shift leaves just the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. For "ç", stored as C3 A7, this gives 0xC3 & 0x1F = 3.
    uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each following byte adds six bits. For "ç" that is (3 << 6) | 0x27 = 0xE7.
      cp = (cp << 6) | (next & 0x3Fu);
    }
    constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // A value that would have fitted in fewer bytes is overlong. C0 80 decodes to 0, below the
    // 0x80 that two bytes must reach.
    if (cp < kSmallest[extra]) return std::nullopt;
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The stored file itself: its header, one row of four fields per base in
// ascending order, exactly the program's bases, and Latin-1 letters only so
// that every text shows on a Western European system.
TEST(TextsFile, IsWellFormedAscendingAndLatin1) {
  // Binary mode keeps line ends as they are stored; in text mode Windows would drop the carriage
  // returns that are checked for below.
  std::ifstream in(KRONOPAX_SOURCE_DIR "/resources/texts/texts.tsv", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string file = buffer.str();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.back(), '\n');
  EXPECT_EQ(file.find('\r'), std::string::npos);

  std::istringstream lines(file);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "base\tturkish\tenglish\tfrench");
  std::vector<int> bases;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    size_t start = 0;
    // Each pass takes the cell before the next tab. What follows the last tab is added after the
    // loop, even if empty, so a row with three tabs always gives four cells.
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    ASSERT_EQ(cells.size(), 4u) << line;
    ASSERT_FALSE(cells[0].empty());
    // std::stoi alone is too lenient: it skips leading blanks, takes a sign and stops quietly at
    // the first other character, so "12x" would read as 12. The empty cell is ruled out first
    // because all_of is true for it.
    ASSERT_TRUE(std::all_of(cells[0].begin(), cells[0].end(), [](char c) {
      return c >= '0' && c <= '9';
    })) << line;
    const int base = std::stoi(cells[0]);
    if (!bases.empty()) {
      // Strictly greater, so a repeated base fails as well as one out of order.
      EXPECT_GT(base, bases.back()) << "row " << base << " out of order";
    }
    bases.push_back(base);
    for (size_t c = 1; c < 4; ++c) {
      auto codes = DecodeUtf8(cells[c]);
      // Has to stop the test, since the loop below dereferences the result.
      ASSERT_TRUE(codes) << "base " << base << ": malformed UTF-8";
      for (uint32_t cp : *codes) {
        // This limit is why the Turkish texts write "islem" and "degil" with plain letters: "ş" is
        // U+015F and "ğ" is U+011F, both above 0xFF, while "ç" and "ü" fit.
        EXPECT_LE(cp, 0xFFu) << "base " << base << ": \"" << cells[c] << "\" has U+" << std::hex
                             << cp;
        EXPECT_GE(cp, 0x20u) << "base " << base << ": control character";
      }
    }
  }
  // With both ends given, std::equal compares the lengths too, so a missing or extra row at the
  // end fails. It also means AllTextBases must itself be in ascending order.
  EXPECT_TRUE(std::equal(bases.begin(), bases.end(), AllTextBases().begin(), AllTextBases().end()));
  // What the program carries is this file.
  const TextTable parsed = TextTable::Parse(file);
  // The loop below only asks for bases the program knows; the size shows that neither side holds
  // more.
  EXPECT_EQ(parsed.Size(), Table().Size());
  for (int base : AllTextBases()) {
    for (int language : {kTurkish, kEnglish, kFrench}) {
      EXPECT_EQ(parsed.Lookup(base, language), Table().Lookup(base, language)) << "base " << base;
    }
  }
}

TEST(CaptionText, DoubledAmpersandShowsAsOne) {
  EXPECT_EQ(CaptionText("SCORIX && MOVE NUMBER"), "SCORIX & MOVE NUMBER");
  EXPECT_EQ(CaptionText(Table().Lookup(kScoreSheetFrame, kEnglish)), "SCORIX & MOVE NUMBER");
  // Each pair becomes one mark, so four become two; merging the whole run into a single "&" would
  // be wrong.
  EXPECT_EQ(CaptionText("a &&&& b"), "a && b");
  EXPECT_EQ(CaptionText("no marks"), "no marks");
}

}  // namespace
}  // namespace kronopax::texts
