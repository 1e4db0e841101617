// A text as the voice must get it, so that it takes nothing for a command and says numbers as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Texts are UTF-8; positions count characters, from 0.
class Wording {
public:
    explicit Wording(std::string_view original);

    const std::string& text() const { return text_; }
    // Where that character of text() comes from in the original.
    int origin(int position) const;
    int originalLength() const { return origins_.back(); }

private:
    std::string text_;
    std::vector<int> origins_;  // one for each character, and one for the end
};

}  // namespace launcher
