// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/program_module.h"

#include <gtest/gtest.h>

#include "services/sound_output.h"

namespace kronopax::services {
namespace {

// The modules the program loads at their first need are found, with their
// entry points; an unknown module or name gives nothing.
TEST(ProgramModule, TheModulesAndTheirEntryPointsAreFound) {
  EXPECT_NE(ResolveProgramModule(QStringLiteral("libkronopax_sound.so"), kNewAudioOutputSymbol),
            nullptr);
  EXPECT_NE(ResolveProgramModule(QStringLiteral("libkronopax_print.so"), "kronopax_print_text"),
            nullptr);
  EXPECT_EQ(ResolveProgramModule(QStringLiteral("libkronopax_sound.so"), "no_such_function"),
            nullptr);
  EXPECT_EQ(ResolveProgramModule(QStringLiteral("libkronopax_none.so"), kNewAudioOutputSymbol),
            nullptr);
}

}  // namespace
}  // namespace kronopax::services
