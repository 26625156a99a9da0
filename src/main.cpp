// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_main.h"

// Hands the arguments to RunProgram and returns its exit code.
int main(int argc, char* argv[]) { return kronopax::ui::RunProgram(argc, argv); }
