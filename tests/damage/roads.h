// The roads that a user takes through the suite, each with the files that it reads.
#pragma once

#include <string>
#include <vector>

#include "tests/support/session.h"

namespace damage {

struct Road {
    std::string name;
    // The files to damage, one in each case: DOS paths of samples, of shipped files, or of what one program
    // hands to another on the way.
    std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> samples;  // path and content
    std::string script;
    // Said in this order when nothing is damaged, which shows that the keys still lead where they should.
    std::vector<std::string> heard;
    int assistanceLevel = 3;
    support::Session::Entry entry;  // for a request that none of our programs sends
    std::vector<std::string> arguments;
    // The programs only ask for the size of these files.
    bool neverOpened = false;
};

const std::vector<Road>& roads();

}  // namespace damage
