// The home folder, which holds drive C:, and the installation that it is filled from.
#pragma once

#include <string>

namespace launcher {

struct Installation {
    std::string programs;      // our executables
    std::string shippedFiles;  // what a new drive C: holds

    static Installation under(const std::string& prefix);
    // The one that this executable belongs to.
    static Installation own();
};

// Copies what the drive lacks and overwrites nothing. Throws std::runtime_error when it cannot.
void addShippedFiles(const std::string& shippedFiles, const std::string& drive);

// Makes the home and keeps every other launcher out of it. Throws std::runtime_error when it cannot.
class HomeLock {
public:
    explicit HomeLock(const std::string& home);
    ~HomeLock();
    HomeLock(const HomeLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace launcher
