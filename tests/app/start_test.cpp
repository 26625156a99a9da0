// SPDX-License-Identifier: GPL-3.0-or-later
// The start routine's settings step, through the real program with a private
// XDG folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "program_home.h"

#include "../clock/clock_fakes.h"
#include "app/application.h"
#include "io/file_set.h"
#include "scoresheet/game_record.h"
#include "settings/settings_record.h"

namespace {

using StartTest = ProgramHome;

TEST_F(StartTest, FirstStartCreatesTheSettingsFile) {
  QProcess p;
  Start(p);
  WaitFor([&] { return QFileInfo::exists(SettingsFile()); }, 20000);
  EXPECT_EQ(p.state(), QProcess::Running);
  QFile f(SettingsFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
  const auto record = kronopax::settings::SettingsRecord::Decode({data, data + bytes.size()});
  EXPECT_EQ(record.Encode().size(), static_cast<std::size_t>(bytes.size()));
  EXPECT_EQ(record.At(2), kronopax::settings::Slot{int16_t{20}});
  EXPECT_EQ(record.At(kronopax::settings::kLanguageSlot), kronopax::settings::Slot{int32_t{2}});
  Stop(p);
}

TEST_F(StartTest, SettingsFileThatCanNeitherBeFoundNorCreatedEndsTheStart) {
  // A plain file where the settings folder belongs.
  QDir().mkpath(home_.path() + "/config");
  QFile blocker(home_.path() + "/config/kronopax");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  QProcess p;
  Start(p);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1);
  const QString err = QString::fromUtf8(p.readAllStandardError());
  const QStringList lines = err.split('\n', Qt::SkipEmptyParts).filter("settings file");
  ASSERT_EQ(lines.size(), 1) << err.toStdString();
  EXPECT_TRUE(lines[0].contains(SettingsFile())) << err.toStdString();
  EXPECT_TRUE(Log().contains("#Message: 22677"));
}

// A save killed after its journal was written, and the leftover of another
// that never got so far: the start finishes the one and removes the other
// before any window reads the folder.
TEST_F(StartTest, TheStartFinishesASaveCutShortAndRemovesItsLeftovers) {
  const QString games = home_.path() + "/data/kronopax/SavedGames/";
  ASSERT_TRUE(QDir().mkpath(games));
  const auto put = [&](const QString& name, const QByteArray& bytes) {
    QFile f(games + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  const auto read = [&](const QString& name) {
    QFile f(games + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  };
  put("game.bin", "old clock");
  {
    kronopax::io::FileSet set(games.toStdString());
    set.Write("game.bin", "new clock");
    set.Write("game.txt", "new board");
    // Two files written aside, then the journal: stopped right after it.
    EXPECT_FALSE(set.Commit([](int step) { return step < 3; }));
  }
  put("other.bin.tmp-99-0", "half a save");
  ASSERT_EQ(read("game.bin"), "old clock");

  QProcess p;
  Start(p);
  const auto settled = [&] {
    return QDir(games).entryList(QDir::Files | QDir::Hidden) == QStringList{"game.bin", "game.txt"};
  };
  EXPECT_TRUE(WaitFor(settled, 20000))
      << QDir(games).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
  EXPECT_EQ(read("game.bin"), "new clock");
  EXPECT_EQ(read("game.txt"), "new board");
  Stop(p);
}

// The started program's clock records every press, with or without a
// score-sheet window: a game played without one has unknown moves, so its
// movetext is incomplete (and the export refuses it).
TEST_F(StartTest, ThePressesOfAGameWithoutTheScoreSheetAreInTheMovetext) {
  kronopax::clock::testing::FakeMessages messages;
  const std::string home = home_.path().toStdString();
  kronopax::app::Application app({home + "/data", home + "/state", home + "/config"}, messages);
  ASSERT_EQ(app.RunStartRoutine(), kronopax::app::Application::StartResult::Run);
  kronopax::clock::ClockEngine& engine = app.Clock();
  app.Setup().ReloadTimeControl(engine);
  for (int press = 0; press < 3; ++press) engine.PressClock(engine.RunningPlayer());
  const kronopax::scoresheet::Movetext& moves =
      kronopax::scoresheet::GameRecord::MovetextOf(engine);
  EXPECT_EQ(moves.Recorded, "1. ?? ?? ");
  EXPECT_FALSE(moves.Complete);
}

}  // namespace
