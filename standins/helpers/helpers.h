// The suite's launchers of outside programs. Each runs the program it is given and passes its exit code on.
//
//     EXEC [@batch] program arguments      the batch file loads the speech aids
//     SHELL, XUNZIP, XFORMAT program# arguments
//
// What the suite writes into their markers is for a speech driver of their own, which they do not need here.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace helpers {

// Does the work of the program of that name, and returns its exit code.
int start(std::string_view name, std::span<const std::string> words);

}  // namespace helpers
