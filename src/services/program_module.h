// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own modules: parts built on Qt libraries that a start has no
// use for (the audio output, printing), loaded at their first need so that
// those libraries cost the start nothing.

#include <QFunctionPointer>
#include <QString>

namespace kronopax::services {

// The C function `symbol` of the module `file` (as "libkronopax_sound.so"),
// looked for beside the installed program, then, for a program that runs
// from its build tree, in that tree; nullptr when neither has it. A module is never
// unloaded.
QFunctionPointer ResolveProgramModule(const QString& file, const char* symbol);

}  // namespace kronopax::services
