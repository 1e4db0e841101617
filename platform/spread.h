// Work on many independent items at once: a few threads that wait between calls, and the caller itself.
// Private to the drives; the work must touch nothing but its own item and the host.
#pragma once

#include <cstddef>
#include <functional>

namespace machine::storage {

// Calls `work` for each index below `count`, in no particular order, and returns when every call has
// returned. A small count, a single processor or a process forked from the one that made the threads does
// it all in the calling thread.
void spread(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace machine::storage
