#pragma once

namespace pigmenta {
/// Parses the command line, runs the game (or a tool mode) and returns the exit status.
int RunApp(int argc, char** argv);
}  // namespace pigmenta
