// Copying the content of one open file into another, in the kernel where the host can.
#pragma once

#include <cstdint>

#include "platform/files.h"

namespace machine::files {

// Adds what `from` holds after its position at the position of `to`, and leaves each after what was copied.
// The result counts the bytes added: fewer than there were mean a full disk. The host shares the blocks where
// its file system can, and otherwise copies them without bringing them out of the kernel.
Result<std::int64_t> copyContent(File& from, File& to);

}  // namespace machine::files
